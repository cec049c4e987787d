/*
 * Draws speakers with the numbers of their talks, for a chosen congregation or circuit or for the
 * local congregation. Listing decides which brothers belong; SpeakerListDrawing reads their
 * records once, then draw() walks the brother table and prints a name bar, an address line outside
 * the local list, and the talk numbers. The entries share one running row position and page
 * number, so nameLine, addressLine and talkLine must run in that order. talkLine also strikes the
 * talks it shows off a common set, and the local list ends with an entry for what is left.
 */
#include "reports/SpeakerTalksReport.h"

#include "reports/ProgramReport.h"
#include "rules/BrotherRules.h"
#include "store/BrotherRecords.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstdlib>

namespace speaker_list {

// m_congAt turns a congregation id into its table index without a search; -1 marks an id not in
// the table. When two entries carry the same id, the first one keeps the slot.
Listing::Listing(const CObDoc& doc, const Choice& choice) : m_doc(doc), m_choice(choice), m_congAt(65536, -1)
{
    const auto& congs = doc.congs();
    for (int i = 0; i < static_cast<int>(congs.size()); ++i)
        if (m_congAt[congs[i].id] < 0)
            m_congAt[congs[i].id] = i;
}

// Id 0 means no congregation, so it gives -1 just like an id outside the table.
int Listing::congIndex(int id) const
{
    return id > 0 && id < static_cast<int>(m_congAt.size()) ? m_congAt[id] : -1;
}

bool Listing::listed(int brotherIndex) const
{
    const BrotherEntry& b = m_doc.brothers()[brotherIndex];
    if ((b.flags & kEntryInactive) || !anyTalkBit(b.talks))
        return false;
    if (m_choice.cong != 0 && b.congregation != m_choice.cong)
        return false;
    if (m_choice.circuit != 0) {
        const int at = congIndex(b.congregation);
        // A brother whose congregation is not found counts as circuit 0. That never equals the
        // chosen circuit, which is nonzero here, so he is left out.
        if ((at < 0 ? 0 : m_doc.congs()[at].circuit) != m_choice.circuit)
            return false;
    }
    // Outside the local list, a local brother is taken only if he is an outgoing speaker. With no
    // local congregation set (0) this test excludes nobody.
    const int local = m_doc.localCongregation();
    return m_choice.local || local == 0 || b.congregation != local ||
           m_doc.IsLocalOutgoingSpeaker(brotherIndex);
}

// Two blank titles in a row mark the end of the talks, and an index past the table counts as
// blank. A table of 180 titled talks gives 180; a first blank pair at 100 is not above 150, so the
// limit stays 200.
int unassignedScanLimit(const CObDoc& doc)
{
    const auto& talks = doc.talks();
    const auto blank = [&](int i) {
        return i >= static_cast<int>(talks.size()) || isBlank(getText(talks[i].title));
    };
    for (int i = 0; i < 200; ++i)
        if (blank(i) && blank(i + 1))
            return i <= 150 ? 200 : i;
    return 200;
}

// Returns whether text on the bar must be white; without a bar it is false. The bar is as high as
// the taller of the two fonts plus a small margin: at 600 dpi, 7 pixels above the text and 6 below
// the baseline. It leaves the Speaker font selected unless the style is none.
bool drawNameBar(Surface& target, const ReportContext& context, const PageLayout& layout, int baseline)
{
    const GeneralSettings& options = context.doc.options();
    const int style = effectiveBarStyle(options.barStyle, options.barColor);
    if (style == bar_style::kNone)
        return false;
    const int d = knownDpiY(target, context);
    selectFont(target, context, report_font::kText);
    const int textHeight = target.measure("X").height;
    selectFont(target, context, report_font::kSpeaker);
    const int h = std::max(textHeight, target.measure("X").height);
    Rect bar = barSpan(layout, d, options.leftMargin);
    bar.top = baseline - d / 80 - h;
    bar.bottom = baseline + d / 90;
    return drawBar(target, bar, style, options.barColor);
}

std::vector<int> recordsOf(const std::bitset<256>& talks, int limit)
{
    std::vector<int> out;
    // The second bound keeps the index inside the bitset whatever limit is passed.
    for (int j = 0; j < limit && j < 256; ++j)
        if (talks[j])
            out.push_back(j);
    return out;
}

} // namespace speaker_list

namespace {

using namespace speaker_list;

std::bitset<256> talkBits(const std::uint8_t (&talks)[kTalkBitBytes])
{
    std::bitset<256> bits;
    // The lowest bit of a byte comes first: record 10 is bit 2 of byte 1.
    for (int j = 0; j < 256; ++j)
        bits[j] = (talks[j / 8] >> (j % 8)) & 1;
    return bits;
}

// One object serves one draw(): the page number, the row position and the set of remaining talks
// carry over from entry to entry and are not reset at its start.
class SpeakerListDrawing
{
  public:
    SpeakerListDrawing(Surface& target, const ReportContext& context, const Choice& choice)
        : m_target(target), m_context(context), m_doc(context.doc), m_choice(choice),
          m_listing(context.doc, choice), m_d(knownDpiY(target, context))
    {
        std::vector<int> listed;
        m_recordAt.assign(m_doc.brothers().size(), -1);
        for (int i = 0; i < static_cast<int>(m_doc.brothers().size()); ++i)
            if (m_listing.listed(i)) {
                // The position is taken before the push, so it is the index this brother gets in
                // `listed`. speakerAt uses it to look into m_records, which therefore has to
                // follow the order of `listed`.
                m_recordAt[i] = static_cast<int>(listed.size());
                listed.push_back(i);
            }
        m_records = readBrotherRecords(m_doc, listed);
        m_layout.rowHeight = programRowHeight(target, context);
        PageMetrics(m_layout, target, m_doc.options());
        Layout(m_layout, m_doc.options(), false);
        m_x = m_layout.dpiX;
        m_y = m_layout.dpiY;
        m_r = m_layout.rowHeight;
        m_lm = m_layout.leftMargin;
        // All talks start as unassigned; talkLine clears those a brother gives.
        m_remaining.set();
    }
    int draw();

  private:
    struct Speaker
    {
        int index = -1; // in the brother table; -1 for "Pa Asiye"
        std::string name, congName, address1, address2;
        contact::ContactLines contact;
        // Counts the phones plus the email, so a result above 1 does not prove that there is a
        // second phone. phone() covers that case by returning an empty string.
        int items() const { return int(contact.phones.size()) + (contact.email.empty() ? 0 : 1); }
        std::string phone(int place) const
        {
            return place < int(contact.phones.size()) ? contact.phones[place] : std::string();
        }
    };

    std::string title() const;
    Speaker speakerAt(int index);
    Speaker unassigned() const;
    void beginPage();
    // Every vertical position goes through the current page top and rowY, so a value taken before
    // either of them changes is out of date.
    int row(int offset) const { return m_layout.bodyTopY + m_layout.pageTop + m_layout.rowY + offset; }
    void text(int font, int x, int y, const std::string& s, HAlign h = HAlign::Left, int end = 0);
    void nameLine(const Speaker& s);
    void addressLine(const Speaker& s);
    void congregationBlock();
    void talkLine(const Speaker& s, const std::vector<int>& records);

    Surface& m_target;
    const ReportContext& m_context;
    CObDoc& m_doc;
    Choice m_choice;
    Listing m_listing;
    // The listed brothers' records, read once for the whole list, and where each brother's are
    // (by table index; -1 for one the list does not take).
    std::vector<BrotherRecords> m_records;
    std::vector<int> m_recordAt;
    PageLayout m_layout;
    int m_d; // the vertical resolution the view knows for the target
    int m_x = 0, m_y = 0, m_r = 0, m_lm = 0;
    // Stays -1 until the first page is begun; draw() tests for that, and beginPage raises it to 0.
    int m_page = -1;
    bool m_white = false; // text on the current bar is white
    // Talk records not yet shown under a brother; a set bit at the end of the walk belongs under
    // the unassigned entry.
    std::bitset<256> m_remaining;
};

std::string SpeakerListDrawing::title() const
{
    // A chosen congregation names the page by itself, even when a circuit is chosen too.
    if (m_choice.cong != 0)
        return m_doc.CongNameById(m_choice.cong, false);
    std::string t = LoadString(str::kSpeakerWord);
    if (m_choice.circuit != 0 && m_doc.FindCircuit(m_choice.circuit))
        t += " - " + m_doc.CircuitNameById(m_choice.circuit);
    return t;
}

SpeakerListDrawing::Speaker SpeakerListDrawing::speakerAt(int index)
{
    const BrotherEntry& b = m_doc.brothers()[index];
    Speaker s;
    s.index = index;
    s.name = m_doc.BrotherName(index, false);
    if (b.flags & (1u << kEntryOfficeShift))
        s.name += " ( " + LoadString(str::kServantWord) + " )";
    const int at = m_listing.congIndex(b.congregation);
    if (at >= 0)
        s.congName = m_doc.CongName(at, false);
    // Without a record that was found, the contact lines and addresses stay empty and the entry
    // shows only the name, the congregation and the talks.
    if (const int place = m_recordAt[index]; place >= 0 && m_records[place].found) {
        const BrotherRecords& r = m_records[place];
        s.contact = contact::contactLines(r.record, r.ext, contact::Whose::Speaker);
        const std::vector<std::string> address = contact::addressLines(r.record);
        s.address1 = address.size() > 0 ? address[0] : std::string();
        s.address2 = address.size() > 1 ? address[1] : std::string();
    }
    return s;
}

SpeakerListDrawing::Speaker SpeakerListDrawing::unassigned() const
{
    Speaker s;
    s.name = LoadString(str::kUnassigned);
    return s;
}

// Moves to the next page band and draws its title but leaves rowY alone, so the caller must set
// the row where the content goes on.
void SpeakerListDrawing::beginPage()
{
    ++m_page;
    m_layout.pageTop = m_page * kPageHeightTenths / 10 * m_y;
    drawPageTitle(m_target, m_layout, m_context, title());
}

void SpeakerListDrawing::text(int font, int x, int y, const std::string& s, HAlign h, int end)
{
    if (s.empty())
        return;
    selectFont(m_target, m_context, font);
    // The colour is set per text while a bar is light on dark; nameLine puts black back once its
    // bar is done.
    if (m_white)
        m_target.setTextColor(kWhite);
    // A text with an end stops before it, so that it never runs into the next column.
    m_target.drawText(x, y, end > x ? fitText(m_target, s, end - x - m_x / 20) : s, h, VAlign::Bottom);
}

// The second column holds the email when one congregation is listed, since its name is already the
// title, and the congregation's name otherwise. If that column is empty, the speaker's name may
// run on up to the phone.
void SpeakerListDrawing::nameLine(const Speaker& s)
{
    const int b0 = row(-m_d / 4);
    m_white = drawNameBar(m_target, m_context, m_layout, b0);
    const int phoneRight = m_lm + 8 * m_x - m_x / 2;
    const bool oneCong = m_choice.cong != 0;
    const int secondX = oneCong ? m_lm + 3 * m_x : m_lm + 2 * m_x + m_x / 2;
    const std::string second = oneCong ? s.contact.email : s.congName;
    const std::string phone = s.phone(0);
    selectFont(m_target, m_context, report_font::kSpeaker);
    const int phoneLeft = phoneRight - std::abs(m_target.measure(phone).width);
    text(report_font::kSpeaker, m_lm, b0, s.name, HAlign::Left, second.empty() ? phoneLeft : secondX);
    if (!second.empty())
        text(report_font::kText, secondX, b0, second, HAlign::Left, phoneLeft);
    if (s.items() > 0)
        text(report_font::kSpeaker, phoneRight, b0, phone, HAlign::Right);
    // talkLine draws its numbers directly on the surface without setting a colour, so both the
    // flag and the surface must be back to black here.
    m_white = false;
    m_target.setTextColor(kBlack);
}

void SpeakerListDrawing::addressLine(const Speaker& s)
{
    if (s.index >= 0) {
        const int b1 = row(0);
        const int phoneRight = m_lm + 8 * m_x - m_x / 2;
        const std::string phone = s.items() > 1 ? s.phone(1) : std::string();
        selectFont(m_target, m_context, report_font::kText);
        const int phoneLeft = phoneRight - std::abs(m_target.measure(phone).width);
        text(report_font::kText, m_lm + m_x / 10, b1, s.address1, HAlign::Left, m_lm + 3 * m_x);
        text(report_font::kText, m_lm + 3 * m_x, b1, s.address2, HAlign::Left, phoneLeft);
        if (!phone.empty())
            text(report_font::kText, phoneRight, b1, phone, HAlign::Right);
    }
    // The row is used up even for the unassigned entry, which has no address to print.
    m_layout.rowY += m_r;
}

void SpeakerListDrawing::congregationBlock()
{
    const auto at = m_doc.FindCong(m_choice.cong);
    CongRecord hall = zeroRecord<CongRecord>();
    // Without a readable congregation record nothing is drawn and no rows are taken.
    if (!at || m_doc.ReadCong(*at, hall) == 0)
        return;
    const int coordinatorId = m_doc.congs()[*at].talkCoordinator;
    BrotherRecord c = zeroRecord<BrotherRecord>();
    BrotherExtRecord ext = zeroRecord<BrotherExtRecord>();
    std::string coordinatorName;
    // The records start zeroed, so a missing coordinator leaves his fields blank. The extension is
    // read only after the main record, which supplies its position and id.
    if (const auto who = coordinatorId != 0 ? m_doc.FindBrother(coordinatorId) : std::nullopt) {
        coordinatorName = m_doc.BrotherName(*who, false);
        if (m_doc.ReadBrother(*who, c) != 0)
            m_doc.ReadExt(c.ext, c.id, ext);
    }
    const contact::ContactLines lines = contact::contactLines(c, ext, contact::Whose::Speaker);
    const bool contacts = coordinatorId != 0 && (!lines.phones.empty() || !lines.email.empty());
    const auto phone = [&](int place) {
        return contacts && place < int(lines.phones.size()) ? lines.phones[place] : std::string();
    };

    const int w = m_doc.currentWeek() + 1;
    const Calendar& calendar = m_doc.calendar();
    // The meeting time depends on the parity of the week's year. The first time is the one in
    // force, with its year; the second is the other parity's, labelled with the year 52 weeks
    // later.
    const bool odd = calendar.ParityOfWeek(w) == Parity::Odd;
    const std::string time1 = getText(odd ? hall.timeOdd : hall.timeEven) + " ( " +
                              std::to_string(calendar.MeetingYearOfWeek(w)) + " )";
    const std::string time2 = getText(odd ? hall.timeEven : hall.timeOdd) + " ( " +
                              std::to_string(calendar.MeetingYearOfWeek(w + 52)) + " )";

    const int c1 = m_lm + m_x / 10, c2 = m_lm + 3 * m_x, c3 = m_lm + 5 * m_x + m_x / 2;
    const int right = kPageWidthTenths * m_x / 10;
    const auto line = [&](int n) { return m_layout.bodyTopY + m_layout.pageTop + n * m_r + m_r / 2; };
    const auto put = [&](int x, int n, const std::string& s, int end) {
        if (!s.empty())
            text(report_font::kText, x, line(n), s, HAlign::Left, end);
    };
    put(c1, 1, LoadString(str::kKingdomHall), c2);
    // A four-digit year adds 9 characters with its brackets, so the time itself needs at least 4
    // to be drawn. A year without a time is left out.
    if (time1.size() > 12)
        put(c2, 1, time1, c3);
    if (coordinatorId != 0)
        put(c3, 1, coordinatorName, right);
    put(c1, 2, getText(hall.address1), c2);
    if (time2.size() > 15)
        put(c2, 2, time2, c3);
    put(c3, 2, getText(c.address1), right);
    put(c1, 3, getText(hall.address2), c3);
    put(c3, 3, getText(c.address2), right);
    put(c1, 4, getText(hall.phone1), c3);
    put(c3, 4, phone(0), right);
    put(c1, 5, getText(hall.phone2), c2);
    put(c2, 5, contacts ? lines.email : std::string(), c3);
    put(c3, 5, phone(1), right);
    m_layout.rowY += 4 * m_r;
}

void SpeakerListDrawing::talkLine(const Speaker& s, const std::vector<int>& records)
{
    // Computed anew at each use because rowY moves within the loop. draw() has already advanced
    // rowY by a row and a half; this takes it back.
    const auto baseline = [&] { return row(-m_r - m_r / 2); };
    text(report_font::kLegend, m_lm + m_x / 10, baseline(), LoadString(str::kTalkDash));
    selectFont(m_target, m_context, report_font::kSmall);
    const auto& talks = m_doc.talks();
    int k = 0;
    for (int j : records) {
        // A record past the end of the talk table gives an empty number but still takes its place
        // on the line.
        const std::string number = j < int(talks.size()) ? getText(talks[j].number) : std::string();
        m_target.drawText(m_lm + m_x + k * (m_x / 3), baseline(), number, HAlign::Left, VAlign::Bottom);
        // Only a real brother's talks are struck off; the unassigned entry has index -1.
        if (s.index >= 0)
            m_remaining[j] = false;
        if (++k < kNumbersPerLine)
            continue;
        k = 0;
        m_layout.rowY += m_r;
        if (m_layout.rowY > 10 * m_y) {
            // The numbers go on at the top of the next page under the name again, without the label.
            beginPage();
            // With these steps rowY goes from 3 rows to 4 in addressLine and to 5.5 below, so the
            // next numbers stand at 4 rows, the same offset from the name as after a normal start
            // with an address line.
            m_layout.rowY = 3 * m_r;
            nameLine(s);
            addressLine(s);
            // nameLine and addressLine select their own fonts, so the small one must be selected
            // again before more numbers are drawn.
            selectFont(m_target, m_context, report_font::kSmall);
            m_layout.rowY += m_r / 2 + m_r;
        }
    }
}

int SpeakerListDrawing::draw()
{
    const int brothers = static_cast<int>(m_doc.brothers().size());
    if (brothers == 0 && !m_choice.local)
        return 1; // nobody to list: an empty page
    const int scanLimit = m_choice.local ? unassignedScanLimit(m_doc) : 0;
    // The walk goes one step past the table: that extra step is the unassigned entry, which only
    // the local list has. It has to come last, when every listed brother has struck off his talks.
    for (int i = 0; i <= brothers; ++i) {
        const bool last = i == brothers;
        if (last && !m_choice.local)
            break;
        const bool listed = last ? m_remaining.any() : m_recordAt[i] >= 0;
        // The first entry opens the first page; a later page is begun only for an entry it shows.
        if (m_page >= 0 && listed && m_layout.rowY + 2 * m_r > 10 * m_y)
            m_layout.rowY = 0;
        // A rowY of 0 is the signal for a new page. The very first step opens a page even if its
        // brother is not listed, so a list without a match still gives one titled page.
        if (m_page < 0 || (listed && m_layout.rowY == 0)) {
            beginPage();
            if (m_page == 0 && !m_choice.local && m_choice.cong != 0)
                congregationBlock();
        }
        if (!listed)
            continue;
        const Speaker s = last ? unassigned() : speakerAt(i);
        nameLine(s);
        if (!m_choice.local)
            addressLine(s);
        m_layout.rowY += m_r / 2 + m_r;
        const std::vector<int> records =
            last ? recordsOf(m_remaining, scanLimit) : recordsOf(talkBits(m_doc.brothers()[i].talks), 255);
        talkLine(s, records);
        // With a row height of 30, a local entry with one unfilled line of numbers moves down 45
        // and then 40 pixels; an address line adds 30.
        m_layout.rowY += m_r / 3 + m_r;
    }
    return m_page + 1;
}

} // namespace

// A congregation or circuit of 0 sets no limit; when both are given, a brother must match both.
int DrawSpeakerTalks(Surface& target, const ReportContext& context, int cong, int circuit)
{
    return SpeakerListDrawing(target, context, {cong, circuit, false}).draw();
}

// The local flag drops the address lines and adds the unassigned talks at the end.
int DrawLocalSpeakers(Surface& target, const ReportContext& context)
{
    return SpeakerListDrawing(target, context, {context.doc.localCongregation(), 0, true}).draw();
}
