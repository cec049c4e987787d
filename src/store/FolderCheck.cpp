/*
 * Checks the data files for broken lengths, duplicate or misplaced ids, wrong order and references
 * to records that do not exist, and collects the findings without changing anything. checkFolder
 * runs one Checker, which takes the files one after another. Its checks get their bytes through
 * read, which reports length problems itself, and then walk the whole records in them. Ids in the
 * schedule files are looked up in the document rather than in the file bytes, so the document has
 * to be loaded from the same folder first. findingLine turns one finding into a line of text.
 */
#include "store/FolderCheck.h"

#include "platform/Files.h"
#include "store/CObDoc.h"
#include "store/DataFile.h"
#include "store/NameCompare.h"
#include "store/RecordBytes.h"
#include "store/ScheduleRecords.h"
#include "store/StringIds.h"
#include "store/TextField.h"
#include "store/WeekWindow.h"

#include <map>
#include <optional>

namespace {

// Keeps only references to the files and the document, so both must outlive it. One object serves
// one run, because run gives its list of findings away.
class Checker
{
  public:
    Checker(Files& files, const CObDoc& doc) : m_files(files), m_doc(doc) {}

    std::vector<FolderFinding> run()
    {
        checkCongregations();
        checkBrothers();
        checkHistory();
        checkUnavailable();
        checkEvents();
        checkNames<CircuitRecord>(str::kCircuitFile);
        checkNames<HospitalityRecord>(str::kHospitalFile);
        checkNames<TopicRecord>(str::kTopicFile);
        // These two files are checked for length alone: one record for each talk, and a single
        // wish record.
        checkLength(str::kTalkFile, sizeof(TalkRecord), kTalkCount);
        checkLength(str::kWishFile, sizeof(WishRecord), 1);
        // A member is not moved on return by itself; without std::move the whole list would be
        // copied.
        return std::move(m_findings);
    }

  private:
    Files& m_files;
    const CObDoc& m_doc;
    std::vector<FolderFinding> m_findings;

    // `record` is the position in the file counted from 0, which in the slot tables is the slot
    // itself; -1 means the file as a whole.
    void add(const std::string& file, int record, std::string what)
    {
        m_findings.push_back({file, record, std::move(what)});
    }

    // The file's bytes (none when it is missing or cannot be read, which the start-up load
    // reports itself), with a finding when its length is not a whole number of records, or not
    // exactly `exactRecords` of them.
    std::optional<std::string> read(int fileId, std::size_t recordSize, std::size_t exactRecords = 0)
    {
        // An exactRecords of 0 accepts any number of records. An empty file passes even when an
        // exact number is asked for.
        const std::string name = m_doc.DataFileName(fileId);
        if (!m_files.exists(name))
            return std::nullopt;
        std::optional<std::string> bytes = m_files.read(name, kMaxDataFileBytes);
        if (!bytes) {
            add(name, -1, "cannot be read");
            return std::nullopt;
        }
        // A bad length does not end the check: the bytes are still returned, and count leaves out
        // the cut-off tail. With 10-byte records, 25 bytes give this finding and two records to
        // look at.
        if (bytes->size() % recordSize != 0)
            add(name, -1,
                "length " + std::to_string(bytes->size()) + " is not a whole number of " +
                    std::to_string(recordSize) + "-byte records");
        else if (exactRecords && !bytes->empty() && bytes->size() != exactRecords * recordSize)
            add(name, -1,
                "holds " + std::to_string(bytes->size() / recordSize) + " records instead of " +
                    std::to_string(exactRecords));
        return bytes;
    }
    void checkLength(int fileId, std::size_t recordSize, std::size_t exactRecords)
    {
        // The bytes are dropped, as the findings that read adds are all that is wanted.
        read(fileId, recordSize, exactRecords);
    }

    template <class R> static std::size_t count(const std::string& bytes) { return bytes.size() / sizeof(R); }

    // Slots from 1 hold their own id, each once; a key (a congregation's name) names one slot. The
    // file's bytes, for the checks that follow.
    template <class R, class Key>
    std::optional<std::string> checkSlots(int fileId, const char* what, Key keyOf)
    {
        auto bytes = read(fileId, sizeof(R));
        if (!bytes)
            return bytes;
        const std::string name = m_doc.DataFileName(fileId);
        std::map<int, int> slotOfId;
        std::map<std::string, int> slotOfKey;
        // Starts at 1, so the contents of slot 0 are not looked at.
        for (std::size_t slot = 1; slot < count<R>(*bytes); ++slot) {
            const R r = recordAt<R>(*bytes, slot * sizeof(R));
            // An id of 0 marks an unused slot, whose other fields are not compared.
            if (r.id == 0)
                continue;
            const int at = static_cast<int>(slot);
            if (r.id != slot)
                add(name, at, "id " + std::to_string(r.id) + " in slot " + std::to_string(slot));
            // emplace keeps the first entry, so later duplicates name the first slot that held the
            // id. Id 5 in slots 5 and 7 gives two findings for slot 7: the wrong slot, and the id
            // also in slot 5.
            if (const auto [it, fresh] = slotOfId.emplace(r.id, at); !fresh)
                add(name, at, "id " + std::to_string(r.id) + " also in slot " + std::to_string(it->second));
            const std::string key = keyOf(r);
            // Records without a key are left out, or they would all count as duplicates of one
            // another. checkBrothers relies on this to switch the key check off.
            if (key.empty())
                continue;
            if (const auto [it, fresh] = slotOfKey.emplace(key, at); !fresh)
                add(name, at, std::string(what) + " also in slot " + std::to_string(it->second));
        }
        return bytes;
    }

    void checkCongregations()
    {
        // Names are compared through nameKey, so two spellings with the same key count as one
        // name.
        checkSlots<CongRecord>(str::kCongFile, "the same name",
                               [](const CongRecord& r) { return nameKey(getText(r.name)); });
    }

    void checkBrothers()
    {
        // Namesakes in one congregation are real (a father and his son): only ids count here.
        const auto bytes = checkSlots<BrotherRecord>(str::kSpeakerFile, "",
                                                     [](const BrotherRecord&) { return std::string(); });
        const std::string extName = m_doc.DataFileName(str::kExtFile);
        // Read before the test on the speaker bytes, so that a bad length of this file is reported
        // even when the speaker file is missing.
        const auto ext = read(str::kExtFile, sizeof(BrotherExtRecord));
        if (!bytes)
            return;
        const std::string name = m_doc.DataFileName(str::kSpeakerFile);
        for (std::size_t slot = 1; slot < count<BrotherRecord>(*bytes); ++slot) {
            const auto r = recordAt<BrotherRecord>(*bytes, slot * sizeof(BrotherRecord));
            if (r.id == 0 || r.ext == 0)
                continue;
            // Contact record numbers start at 1, so record 1 lies at offset 0. The value 0,
            // meaning no contact record, must be skipped beforehand because it has no offset.
            const std::size_t offset = std::size_t(r.ext - 1) * sizeof(BrotherExtRecord);
            // The whole record has to fit, not just its start. When the contact file is missing,
            // each brother who refers to a contact record gets this finding.
            if (!ext || offset + sizeof(BrotherExtRecord) > ext->size()) {
                add(name, static_cast<int>(slot),
                    "contact record " + std::to_string(r.ext) + " is past the end of " + extName);
                continue;
            }
            const auto x = recordAt<BrotherExtRecord>(*ext, offset);
            // The link has to hold in both directions: the contact record must name this brother
            // as its owner. An owner of 0 means that the record is free.
            if (x.owner != r.id)
                add(name, static_cast<int>(slot),
                    "contact record " + std::to_string(r.ext) +
                        (x.owner == 0 ? std::string(" is free")
                                      : " belongs to brother " + std::to_string(x.owner)));
        }
    }

    // In these lookups 0 means that nobody or nothing is assigned, which is not a finding.
    bool brother(int id) const { return id == 0 || m_doc.FindBrother(id).has_value(); }
    bool cong(int id) const { return id == 0 || m_doc.FindCong(id).has_value(); }
    bool volunteer(int id) const { return id == 0 || m_doc.FindVolunteer(id).has_value(); }
    // Talks are checked by range only, with 0 for no talk and kTalkCount as the highest number.
    static bool talk(int number) { return number >= 0 && number <= kTalkCount; }

    void checkHistory()
    {
        const auto bytes = read(str::kHistoryFile, sizeof(HistoryRecord));
        if (!bytes)
            return;
        const std::string name = m_doc.DataFileName(str::kHistoryFile);
        // History records hold week numbers, which are one higher than week indexes, so the window
        // runs from base + 1 to base + kRows.
        const int first = m_doc.historyBase() + 1, last = m_doc.historyBase() + WeekWindow::kRows;
        int previous = 0;
        for (std::size_t i = 0; i < count<HistoryRecord>(*bytes); ++i) {
            const auto w = recordAt<HistoryRecord>(*bytes, i * sizeof(HistoryRecord));
            const int at = static_cast<int>(i);
            const std::string week = "week " + std::to_string(w.week);
            // Equal weeks are reported too, so the weeks must rise strictly. As previous starts at
            // 0, a first record with week 0 is also a finding.
            if (w.week <= previous)
                add(name, at, week + " after week " + std::to_string(previous));
            // Keeps the highest week so far, so that one low week does not lower the mark: in 10,
            // 5, 7 both 5 and 7 are reported.
            previous = std::max(previous, int(w.week));
            if (w.week < first || w.week > last)
                add(name, at,
                    week + " is outside the window of weeks " + std::to_string(first) + " to " +
                        std::to_string(last));
            // Takes the result of a lookup and adds a finding only when it failed. The ids are
            // checked even for a week outside the window, so one record can give several findings.
            const auto missing = [&](bool found, const std::string& role, int id) {
                if (!found)
                    add(name, at, week + ": " + role + " " + std::to_string(id) + " does not exist");
            };
            missing(brother(w.incoming), "the speaker", w.incoming);
            missing(cong(w.cong), "the speaker's congregation", w.cong);
            missing(talk(w.talk), "talk", w.talk);
            missing(brother(w.chairman), "the chairman", w.chairman);
            missing(brother(w.reader), "the reader", w.reader);
            missing(volunteer(w.host), "the host", w.host);
            // The place number in the text counts from 0, like the arrays.
            for (int s = 0; s < kOutgoingSlots; ++s) {
                const std::string place = "outgoing place " + std::to_string(s) + ": ";
                missing(brother(w.outSpeaker[s]), place + "the speaker", w.outSpeaker[s]);
                missing(cong(w.outCong[s]), place + "the congregation", w.outCong[s]);
                missing(talk(w.outTalk[s]), place + "talk", w.outTalk[s]);
            }
        }
    }

    // Only the brother is looked up; the weeks of these records are not checked.
    void checkUnavailable()
    {
        const auto bytes = read(str::kBlackoutFile, sizeof(BlackoutRecord));
        if (!bytes)
            return;
        const std::string name = m_doc.DataFileName(str::kBlackoutFile);
        for (std::size_t i = 0; i < count<BlackoutRecord>(*bytes); ++i) {
            const auto r = recordAt<BlackoutRecord>(*bytes, i * sizeof(BlackoutRecord));
            if (r.brother != 0 && !brother(r.brother))
                add(name, static_cast<int>(i), "brother " + std::to_string(r.brother) + " does not exist");
        }
    }

    void checkEvents()
    {
        const auto bytes = read(str::kSpecialFile, sizeof(SpecialEventRecord));
        if (!bytes)
            return;
        const std::string name = m_doc.DataFileName(str::kSpecialFile);
        // Events hold week indexes, so this is the same window as in checkHistory with both ends
        // one lower.
        const int first = m_doc.historyBase(), last = m_doc.historyBase() + WeekWindow::kRows - 1;
        // Starts at -1 because 0 is a valid week index, unlike week number 0 in the history.
        int previous = -1;
        for (std::size_t i = 0; i < count<SpecialEventRecord>(*bytes); ++i) {
            const auto e = recordAt<SpecialEventRecord>(*bytes, i * sizeof(SpecialEventRecord));
            const int at = static_cast<int>(i);
            const std::string week = "the event of week index " + std::to_string(e.weekIndex);
            // Two events with the same index are reported here as well, which covers the rule of
            // at most one event per week.
            if (int(e.weekIndex) <= previous)
                add(name, at, week + " comes after week index " + std::to_string(previous));
            previous = std::max(previous, int(e.weekIndex));
            if (e.weekIndex < first || e.weekIndex > last)
                add(name, at,
                    week + " is outside the window of week indexes " + std::to_string(first) + " to " +
                        std::to_string(last));
        }
    }

    // Name tables: each id and each name once.
    template <class R> void checkNames(int fileId)
    {
        const auto bytes = read(fileId, sizeof(R));
        if (!bytes)
            return;
        const std::string name = m_doc.DataFileName(fileId);
        std::map<int, int> atOfId;
        std::map<std::string, int> atOfName;
        // These tables have no reserved first record, so the walk starts at 0, and an id need not
        // match its position.
        for (std::size_t i = 0; i < count<R>(*bytes); ++i) {
            const R r = recordAt<R>(*bytes, i * sizeof(R));
            if (r.id == 0)
                continue;
            const int at = static_cast<int>(i);
            if (const auto [it, fresh] = atOfId.emplace(r.id, at); !fresh)
                add(name, at, "id " + std::to_string(r.id) + " also in record " + std::to_string(it->second));
            // Empty names are not skipped here, unlike empty keys in checkSlots: two records that
            // have ids but no names are reported as sharing a name.
            if (const auto [it, fresh] = atOfName.emplace(nameKey(getText(r.name)), at); !fresh)
                add(name, at, "the same name also in record " + std::to_string(it->second));
        }
    }
};

} // namespace

std::vector<FolderFinding> checkFolder(Files& files, const CObDoc& doc)
{
    // The findings come in the order of the checks in run, and within one pass over a file in
    // record order.
    return Checker(files, doc).run();
}

std::string findingLine(const FolderFinding& finding)
{
    // A finding for record 7 reads "name:7: id 5 in slot 7"; one for the whole file leaves the
    // number out, as in "name: cannot be read".
    return finding.file + (finding.record >= 0 ? ":" + std::to_string(finding.record) : std::string()) +
           ": " + finding.what;
}
