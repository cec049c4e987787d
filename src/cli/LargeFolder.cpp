/*
 * Builds the tables of a sample data folder in memory from a fixed number sequence, then writes
 * them file by file. Ids run without gaps, so a reference drawn for one table finds its record in
 * another: brothers point at congregations, weeks at brothers, congregations and volunteers. One
 * Sequence feeds all the draws, so their order is part of the result: adding or moving one changes
 * the values drawn after it. LargeFolderSize sets the counts and `year` the range of weeks.
 */
#include "cli/LargeFolder.h"

#include "platform/Codec.h"
#include "store/Calendar.h"
#include "store/DataFile.h"
#include "store/MasterRecords.h"
#include "store/RecordBytes.h"
#include "store/ScheduleRecords.h"
#include "store/TextField.h"
#include "store/WeekWindow.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kFirstAllocatedId = 30001; // circuit and volunteer ids
constexpr int kMaxTopicId = 99;

// A fixed pseudo-random sequence, so every run writes the same folder.
class Sequence
{
  public:
    // `bound` must be above zero. The state wraps modulo 2^64, and the shift keeps its top 31
    // bits, which vary better than the low bits of such a generator and always fit a non-negative
    // int. next(7) gives 0 to 6.
    int next(int bound)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((m_state >> 33) % static_cast<std::uint64_t>(bound));
    }

  private:
    std::uint64_t m_state = 20251218;
};

// The lengths of these three arrays (16, 14 and 12) are written as plain numbers where they are
// indexed, so adding or removing a name means changing those numbers too.
const char* const kFirst[] = {"Jan",      "Pyè",   "Jak",    "Jozèf", "Samyèl", "Danyèl", "Mak", "Lik",
                              "Emmanuel", "Wilnè", "Frantz", "Rony",  "Wesley", "Jonas",  "Eli", "Tomas"};
const char* const kSurname[] = {"Jozef", "Pyè",     "Jan Batis", "Dorvil", "Lamò",   "Sen Fò", "Desalin",
                                "Bwa",   "Laplant", "Florestal", "Jermen", "Moriso", "Tousen", "Vilnev"};
const char* const kPlace[] = {"Pòtoprens", "Kap Ayisyen", "Jakmèl",    "Okay",  "Gonayiv",  "Jeremi",
                              "Pòdepè",    "Sen Mak",     "Fò Libète", "Lenbe", "Miragwàn", "Kenskòf"};

// The names above are UTF-8 in the source; records hold Windows-1252.
std::string cp(const std::string& utf8)
{
    return utf8ToCp1252(utf8);
}

// Each pair of place and number occurs once: 1 gives the second place with "1", 12 the first place
// with "2", 13 the second place with "2".
std::string congName(int i)
{
    return cp(kPlace[i % 12]) + " " + std::to_string(i / 12 + 1);
}

template <class R> bool save(Files& files, const char* name, const std::vector<R>& records)
{
    return saveWhole(files, name, bytesOfAll(records)).ok;
}

} // namespace

// Both ends of an id range count, hence the + 1: 65535 - 30001 + 1 makes 35535 circuits and as
// many volunteers. The brothers of the unavailable weeks are drawn at random, so two a brother is
// an average.
LargeFolderSize LargeFolderSize::limits()
{
    LargeFolderSize s;
    s.congregations = kMaxSlot;
    s.brothers = kMaxSlot;
    s.weeksInUse = WeekWindow::kRows;
    s.unavailable = 2 * kMaxSlot;
    s.events = WeekWindow::kRows;
    s.eventStep = 1;
    s.circuits = kMaxSlot - kFirstAllocatedId + 1;
    s.volunteers = kMaxSlot - kFirstAllocatedId + 1;
    s.topics = kMaxTopicId;
    return s;
}

bool writeLargeFolder(Files& files, const LargeFolderSize& size, int year)
{
    Sequence seq;
    // A record's position is its id, so the vector has one record more than the count and record 0
    // stays zero. The brothers are laid out the same way.
    std::vector<CongRecord> congs(size.congregations + 1, zeroRecord<CongRecord>());
    for (int id = 1; id <= size.congregations; ++id) {
        CongRecord& c = congs[id];
        setText(c.name, congName(id));
        setText(c.address1, "Ri " + std::to_string(id));
        setText(c.timeOdd, "10:00");
        setText(c.timeEven, "14:00");
        c.id = static_cast<std::uint16_t>(id);
        // Stays within the circuit ids made below: with 100 circuits, congregation 99 gets 30100
        // and congregation 100 gets 30001. The number of circuits must not be zero.
        c.circuit = static_cast<std::uint16_t>(kFirstAllocatedId + id % size.circuits);
        c.dayOdd = static_cast<std::uint8_t>(seq.next(7));
        c.dayEven = static_cast<std::uint8_t>(seq.next(7));
    }

    std::vector<BrotherRecord> brothers(size.brothers + 1, zeroRecord<BrotherRecord>());
    std::vector<BrotherExtRecord> ext;
    for (int id = 1; id <= size.brothers; ++id) {
        BrotherRecord& b = brothers[id];
        setText(b.first, cp(kFirst[seq.next(16)]));
        setText(b.surname, cp(kSurname[seq.next(14)]));
        setText(b.phone, "509-" + std::to_string(30000000 + id));
        // `n` is drawn once, from 3 to 17. A talk drawn twice only sets its bit again, so a
        // brother can end up with fewer talks than `n`.
        for (int k = 0, n = 3 + seq.next(15); k < n; ++k)
            setTalkBit(b.talks, 1 + seq.next(194), true);
        b.status = static_cast<std::uint8_t>(1 + seq.next(2));
        b.roles = kRoleOutgoing | kRoleChairman | kRoleReader;
        b.congregation = static_cast<std::uint16_t>(1 + seq.next(size.congregations));
        b.id = static_cast<std::uint16_t>(id);
        BrotherExtRecord x = zeroRecord<BrotherExtRecord>();
        x.owner = b.id;
        setText(x.email, "fre" + std::to_string(id) + "@example.org");
        ext.push_back(x);
        // Taken after the push, so the reference counts from 1: brother 1 has extended record 1.
        // Even brother 65535 still fits the 16-bit field.
        b.ext = static_cast<std::uint16_t>(ext.size());
    }

    std::vector<CircuitRecord> circuits;
    for (int i = 1; i <= size.circuits; ++i) {
        CircuitRecord c = zeroRecord<CircuitRecord>();
        setText(c.name, "Sikonskripsyon " + std::to_string(i));
        c.id = static_cast<std::uint16_t>(kFirstAllocatedId - 1 + i);
        circuits.push_back(c);
    }
    std::vector<HospitalityRecord> volunteers;
    for (int i = 1; i <= size.volunteers; ++i) {
        HospitalityRecord v = zeroRecord<HospitalityRecord>();
        // Every tenth name starts with "~": volunteer 10 becomes "~Fanmi Jermen 10".
        setText(v.name, std::string(i % 10 == 0 ? "~" : "") + "Fanmi " + cp(kSurname[i % 14]) + " " +
                            std::to_string(i));
        v.id = static_cast<std::uint16_t>(kFirstAllocatedId - 1 + i);
        volunteers.push_back(v);
    }

    const int base = historyBaseOfYear(year);
    std::vector<HistoryRecord> weeks;
    for (int n = 0; n < size.weeksInUse && n < WeekWindow::kRows; ++n) {
        HistoryRecord w = zeroRecord<HistoryRecord>();
        // Row n is stored as base + n + 1, while an event's weekIndex below counts from base
        // itself.
        w.week = static_cast<std::uint16_t>(base + n + 1);
        w.incoming = static_cast<std::uint16_t>(1 + seq.next(size.brothers));
        w.talk = static_cast<std::uint16_t>(1 + seq.next(194));
        // Copied from the drawn brother's record, so speaker and congregation agree; the brothers
        // must therefore be filled before the weeks.
        w.cong = brothers[w.incoming].congregation;
        w.chairman = static_cast<std::uint16_t>(1 + seq.next(size.brothers));
        w.reader = static_cast<std::uint16_t>(1 + seq.next(size.brothers));
        // Volunteer ids start at kFirstAllocatedId, so the draw from 0 is added to it without the
        // 1 that the other references need.
        w.host = static_cast<std::uint16_t>(kFirstAllocatedId + seq.next(size.volunteers));
        w.flags = week_flags::kInUse;
        for (int s = 0; s < 3; ++s) {
            w.outSpeaker[s] = static_cast<std::uint16_t>(1 + seq.next(size.brothers));
            w.outCong[s] = static_cast<std::uint16_t>(1 + seq.next(size.congregations));
            w.outTalk[s] = static_cast<std::uint16_t>(1 + seq.next(194));
        }
        weeks.push_back(w);
    }

    // The unavailable weeks start with the week of 1 January of `year` and spread over the 104
    // weeks from there. The same brother and week may be drawn twice.
    const int currentWeek = WeekOfDate(makeDateText(year - 2000, 1, 1));
    std::vector<BlackoutRecord> blackout;
    for (int i = 0; i < size.unavailable; ++i) {
        BlackoutRecord b = zeroRecord<BlackoutRecord>();
        b.brother = static_cast<std::uint16_t>(1 + seq.next(size.brothers));
        b.week = static_cast<std::uint16_t>(currentWeek + seq.next(104));
        blackout.push_back(b);
    }

    std::vector<SpecialEventRecord> events;
    // A step of zero would put every event in the same week, so the step is at least 1. Events
    // that would fall past the window are dropped: with step 3, event number i sits 3 * i weeks
    // after base.
    const int eventStep = std::max(1, size.eventStep);
    for (int i = 0; i < size.events && i * eventStep < WeekWindow::kRows; ++i) {
        SpecialEventRecord e = zeroRecord<SpecialEventRecord>();
        e.weekIndex = static_cast<std::uint16_t>(base + i * eventStep);
        // One bit for each event, in turn 2, 4 and 8.
        e.flags = static_cast<std::uint16_t>(2u << (i % 3));
        setText(e.name, "Asanble " + std::to_string(i + 1));
        setText(e.title, "Diskou espesyal " + std::to_string(i + 1));
        events.push_back(e);
    }

    WishRecord wish = zeroRecord<WishRecord>();
    // Marks talks 1, 4, 7 and so on up to 193.
    for (int t = 1; t <= 194; t += 3)
        setTalkBit(wish.wanted, t, true);

    std::vector<TopicRecord> topics;
    // The second condition does not change inside the loop: with 10 topics or fewer the list stays
    // empty and the file is skipped, with 99 it holds ids 1 to 99.
    for (int id = 1; id <= size.topics && size.topics > 10; ++id) {
        TopicRecord t = zeroRecord<TopicRecord>();
        setText(t.name, cp("Sijè ") + std::to_string(id));
        t.id = static_cast<std::uint16_t>(id);
        topics.push_back(t);
    }
    if (!topics.empty() && !save(files, "topic.dat", topics))
        return false;

    // The first failed write stops the chain, and the files saved before it stay in the folder.
    return save(files, "cong.dat", congs) && save(files, "speaker.dat", brothers) &&
           save(files, "xtend.dat", ext) && save(files, "circuit.dat", circuits) &&
           save(files, "hospital.dat", volunteers) && save(files, "history.dat", weeks) &&
           save(files, "blackout.dat", blackout) && save(files, "special.dat", events) &&
           saveWhole(files, "wishlist.dat", bytesOf(wish)).ok;
}
