// Lookups over the document's tables. None of them changes anything.
#include "store/CObDoc.h"

#include "store/StringTable.h"
#include "store/TextField.h"

namespace {

// Searches from the front, so of two rows with the same id the first wins. Id 0 stands for no
// reference and finds nothing, even if a row holds 0.
template <class R> std::optional<int> indexOfId(const std::vector<R>& table, int id)
{
    if (id == 0)
        return std::nullopt;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].id == id)
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

std::optional<int> CObDoc::FindCong(int id) const
{
    return m_congIndex.find(m_congs, id);
}

// An index outside the table gives an empty text with no prefix, so callers need no range check of
// their own.
std::string CObDoc::CongName(int index, bool withPrefix) const
{
    if (index < 0 || index >= static_cast<int>(m_congs.size()))
        return {};
    const std::string name = getText(m_congs[index].name);
    return withPrefix ? LoadString(str::kCongregation) + " - " + name : name;
}

std::string CObDoc::CongNameById(int id, bool withPrefix) const
{
    const auto index = FindCong(id);
    return index ? CongName(*index, withPrefix) : std::string();
}

int CObDoc::CongMeetingDayCode(int index, int weekIndex) const
{
    if (index < 0 || index >= static_cast<int>(m_congs.size()))
        return 0;
    const CongEntry& e = m_congs[index];
    return m_calendar.ParityOfWeek(weekIndex) == Parity::Odd ? e.dayOdd : e.dayEven;
}

std::string CObDoc::CongMeetingTime(int id, int weekIndex) const
{
    return CongMeetingTimeByParity(id, m_calendar.ParityOfWeek(weekIndex) == Parity::Odd ? 1 : 0);
}

// Compares the congregation's day code with that of the local one in the same week. The code is
// set on both paths: an unknown id gets the local code and counts as no difference. Without a
// local congregation the local code is 0, so a known one with code 6 differs.
bool CObDoc::MeetingDayDiffers(int id, int weekIndex, int& code) const
{
    const auto local = FindCong(m_options.localCongregation);
    const int localCode = local ? CongMeetingDayCode(*local, weekIndex) : 0;
    const auto index = FindCong(id);
    if (!index) {
        code = localCode;
        return false;
    }
    code = CongMeetingDayCode(*index, weekIndex);
    return code != localCode;
}

std::string CObDoc::CongMeetingTimeByParity(int id, int n) const
{
    const auto index = FindCong(id);
    if (!index)
        return {};
    const CongEntry& e = m_congs[*index];
    // A remainder other than 0 means odd: 1, 3 and -1 pick timeOdd, while 0 and 2 pick timeEven.
    return n % 2 ? getText(e.timeOdd) : getText(e.timeEven);
}

// Id 0 counts the brothers without a congregation, which is what deleteCongSteps leaves behind.
int CObDoc::BrothersOfCong(int id) const
{
    int count = 0;
    for (const BrotherEntry& b : m_brothers)
        count += b.congregation == id;
    return count;
}

std::optional<int> CObDoc::FindBrother(int id) const
{
    return m_brotherIndex.find(m_brothers, id);
}

std::string CObDoc::BrotherName(int index, bool surnameFirst) const
{
    if (index < 0 || index >= static_cast<int>(m_brothers.size()))
        return {};
    const BrotherEntry& b = m_brothers[index];
    const std::string_view first = textView(b.first), surname = textView(b.surname);
    std::string name;
    // The extra 2 is the longer separator, a comma and a space; the other order needs one byte
    // less.
    name.reserve(first.size() + surname.size() + 2);
    if (surnameFirst)
        name.append(surname).append(", ").append(first);
    else
        name.append(first).append(" ").append(surname);
    return name;
}

std::string CObDoc::BrotherNameById(int id, bool surnameFirst) const
{
    const auto index = FindBrother(id);
    return index ? BrotherName(*index, surnameFirst) : std::string();
}

// Compares the exact "surname, first" text that BrotherName builds, so letter case and spaces
// count. When two brothers share a name, the first in table order is returned.
std::optional<int> CObDoc::BrotherIndexByName(const std::string& text) const
{
    for (std::size_t i = 0; i < m_brothers.size(); ++i)
        if (BrotherName(static_cast<int>(i), true) == text)
            return static_cast<int>(i);
    return std::nullopt;
}

int CObDoc::BrotherIdAt(int index) const
{
    return index >= 0 && index < static_cast<int>(m_brothers.size()) ? m_brothers[index].id : 0;
}

std::string CObDoc::RemarksOf(int index)
{
    if (index < 0 || index >= static_cast<int>(m_brothers.size()))
        return {};
    BrotherExtRecord ext;
    // Remarks are not taken from the table entry: each call goes through ReadExt with the entry's
    // ext and the brother's id, and a failed read gives an empty text.
    if (!ReadExt(m_brothers[index].ext, m_brothers[index].id, ext))
        return {};
    const std::string remarks = getText(ext.remarks);
    // Text of blanks alone counts as no remarks.
    return isBlank(remarks) ? std::string() : remarks;
}

bool CObDoc::HasTalk(int index, int talk) const
{
    if (index < 0 || index >= static_cast<int>(m_brothers.size()))
        return false;
    // Talk 0 is no talk number here but asks whether any talk bit is set.
    return talk == 0 ? anyTalkBit(m_brothers[index].talks) : hasTalkBit(m_brothers[index].talks, talk);
}

bool CObDoc::IsLocalOutgoingSpeaker(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_brothers.size()) ||
        (m_brothers[index].flags & kEntryInactive))
        return false;
    const auto local = FindLocalBrother(m_brothers[index].id);
    return local && (m_local[*local].roles & kRoleOutgoing);
}

std::optional<int> CObDoc::FindLocalBrother(int id) const
{
    return indexOfId(m_local, id);
}

// bit is used as a mask: given two bits at once, an entry with either of them counts once.
int CObDoc::CountLocalWithRole(int bit) const
{
    int count = 0;
    for (const LocalBrotherEntry& l : m_local)
        count += (l.roles & bit) != 0;
    return count;
}

// The text must match exactly, unlike CongIdByName, which compares name keys. 0 means not found.
int CObDoc::CircuitIdByName(const std::string& text) const
{
    for (const CircuitRecord& c : m_circuits)
        if (getText(c.name) == text)
            return c.id;
    return 0;
}

std::string CObDoc::CircuitName(int index) const
{
    return index >= 0 && index < static_cast<int>(m_circuits.size()) ? getText(m_circuits[index].name)
                                                                     : std::string();
}

std::string CObDoc::CircuitNameById(int id) const
{
    return CircuitName(FindCircuit(id).value_or(-1));
}

std::optional<int> CObDoc::FindCircuit(int id) const
{
    return indexOfId(m_circuits, id);
}

std::string CObDoc::VolunteerName(int index, bool raw) const
{
    if (index < 0 || index >= static_cast<int>(m_volunteers.size()))
        return {};
    std::string name = getText(m_volunteers[index].name);
    // Just one leading '~' goes: "~~A" becomes "~A". With raw set the stored name comes back
    // unchanged.
    if (!raw && !name.empty() && name[0] == '~')
        name.erase(0, 1);
    return name;
}

std::string CObDoc::VolunteerNameById(int id) const
{
    return VolunteerName(FindVolunteer(id).value_or(-1), false);
}

std::optional<int> CObDoc::FindVolunteer(int id) const
{
    return indexOfId(m_volunteers, id);
}

// Matches the record's own index field, whereas TalkNumberText goes by position, talk 1 being row
// 0.
std::optional<int> CObDoc::FindTalk(int talk) const
{
    for (std::size_t i = 0; i < m_talks.size(); ++i)
        if (m_talks[i].index == talk)
            return static_cast<int>(i);
    return std::nullopt;
}

std::string CObDoc::TalkNumberText(int talk) const
{
    if (talk < 1 || talk > static_cast<int>(m_talks.size()))
        return {};
    return getText(m_talks[static_cast<std::size_t>(talk - 1)].number);
}

std::string CObDoc::TalkText(int talk, TalkParts parts) const
{
    std::string text;
    if (hasPart(parts, TalkParts::TalkWord))
        text = LoadString(str::kTalk) + " - ";
    // Talk 256 and a zero record are no talks that can be named: they give the prefix alone.
    const auto pos = talk >= 1 && talk <= 255 ? FindTalk(talk) : std::nullopt;
    if (!pos)
        return text;
    text += getText(m_talks[*pos].title);
    // The number part ends in a space: for a talk with number "5" it adds " ( 5 ) ".
    if (hasPart(parts, TalkParts::Number))
        text += " ( " + getText(m_talks[*pos].number) + " ) ";
    return text;
}
