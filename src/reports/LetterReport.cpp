/*
 * Writes the two one-page letters: the notice to a brother who goes out and the reminder to a
 * visiting speaker. Each drawing function sets up the page, asks its problem function whether
 * there is anything to write, then reads the records and places text at offsets in inches and rows
 * from the body's top and left margin. The notice falls back on the congregation table when a
 * record cannot be read, while the reminder requires the local congregation's and the speaker's
 * records. Day and time come in an odd and an even version, chosen by the parity of the week.
 */
#include "reports/LetterReport.h"

#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSunday = 7;

// Congregation records keep Sunday as 0, but the date formatting takes 0 as the local meeting day;
// this keeps the two meanings apart.
int sundayForZero(int code)
{
    return code >= 1 && code <= kSunday ? code : kSunday;
}

bool readCong(CObDoc& doc, int id, CongRecord& out)
{
    // Cleared first, so that a congregation that is not found leaves zeros rather than stale
    // bytes.
    out = zeroRecord<CongRecord>();
    const auto at = id != 0 ? doc.FindCong(id) : std::nullopt;
    return at && doc.ReadCong(*at, out) != 0;
}

// By the talk table's own index, as the letters take it.
std::string talkNumberByIndex(const CObDoc& doc, int talk)
{
    // Outside 1..255, or without a table entry, the number is empty and the caller's brackets stay
    // with nothing in them.
    const auto at = talk >= 1 && talk <= 255 ? doc.FindTalk(talk) : std::nullopt;
    return at ? getText(doc.talks()[*at].number) : std::string();
}

bool odd(const CObDoc& doc, int week)
{
    return doc.calendar().ParityOfWeek(week) == Parity::Odd;
}

// Draws in the font selected, left and bottom at the point unless said otherwise.
struct Pen
{
    // Held by reference: a Pen must not outlive the surface and context it was made from.
    Surface& target;
    const ReportContext& context;
    void font(int which) { selectFont(target, context, which); }
    void text(int x, int y, const std::string& s, HAlign h = HAlign::Left)
    {
        target.drawText(x, y, s, h, VAlign::Bottom);
    }
    // `s` from x, cut with an ellipsis so that it ends before `end`.
    void fitted(int x, int y, const std::string& s, int end) { text(x, y, fitText(target, s, end - x)); }
    // The sign of the measured width is dropped, so callers can subtract it from a right edge.
    int width(const std::string& s) { return std::abs(target.measure(s).width); }
};

} // namespace

bool readContact(CObDoc& doc, int id, BrotherRecord& record, contact::ContactLines& lines)
{
    // Both outputs are reset before the lookup, so a failed call leaves no lines of an earlier
    // brother.
    record = zeroRecord<BrotherRecord>();
    lines = {};
    const auto at = id != 0 ? doc.FindBrother(id) : std::nullopt;
    if (!at || doc.ReadBrother(*at, record) == 0)
        return false;
    BrotherExtRecord ext;
    doc.ReadExt(record.ext, record.id, ext); // none: only the first phone
    lines = contact::contactLines(record, ext, contact::Whose::Speaker);
    return true;
}

// Returns the first fault found. The records are read with the same helpers that
// DrawIncomingLetter uses, which is why that function ignores their results once this one returns
// empty. A new record the letter cannot do without needs its test here.
std::string incomingLetterProblem(CObDoc& doc, int week)
{
    const HistoryRecord& r = doc.weeks().WeekRecord(week);
    if (r.incoming == 0)
        return "the week has no visiting speaker";
    if (r.talk == 0)
        return "the week has no talk";
    if (!doc.FindCong(doc.localCongregation()))
        return "no local congregation is chosen";
    CongRecord local;
    if (!readCong(doc, doc.localCongregation(), local))
        return "the local congregation's record cannot be read";
    BrotherRecord speaker;
    contact::ContactLines lines;
    if (!readContact(doc, r.incoming, speaker, lines))
        return "the visiting speaker's record cannot be read";
    return {};
}

std::string outgoingNoticeProblem(const CObDoc& doc, int week, int slot)
{
    // The range test comes first because the slot indexes the array; the message gives the slot as
    // passed, counted from 0.
    if (slot < 0 || slot >= kOutgoingSlots || doc.weeks().WeekRecord(week).outSpeaker[slot] == 0)
        return "the week has no outgoing speaker in place " + std::to_string(slot);
    return {};
}

std::string meetingTimeSentence(const std::string& time, const std::string& languageCode)
{
    std::string sentence = FormatString(str::kLetterMeetingTime, time);
    if (languageCode != "ptg")
        return sentence;
    // \xE0 is the single byte for à in Latin-1, so the sentence is searched in that encoding. The
    // pattern starts with the blank, which puts the "s" at found + 2.
    const std::string at = " \xE0s 1";
    const std::size_t found = sentence.find(at);
    if (found == std::string::npos || found <= 10)
        return sentence;
    const std::size_t next = found + at.size();
    // The digit after the 1 decides: " às 1:30" loses its s, " às 10:30" keeps it. Only the first
    // match in the sentence is looked at.
    if (next < sentence.size() && sentence[next] >= '0' && sentence[next] <= '2')
        return sentence;
    sentence.erase(found + 2, 1);
    return sentence;
}

std::string weekdayLine(int destinationCode, int localCode)
{
    const int day = sundayForZero(destinationCode);
    if (day == sundayForZero(localCode))
        return {};
    // The weekday names have consecutive string ids from Monday. Destination 6 and local 0 compare
    // as 6 and 7, so the id is kMondayName + 5; destination 0 and local 7 are both Sunday and give
    // no line.
    return "( " + LoadString(str::kMondayName + day - 1) + " )";
}

// Fills each line greedily. With room for 10 equally wide characters, "ab  cde fghijk" gives "ab
// cde" and "fghijk": blanks inside a line are kept, those at the break go. Empty or blank text
// gives no lines.
std::vector<std::string> wrapText(Surface& target, const std::string& text, int width)
{
    const auto fits = [&](const std::string& s) { return std::abs(target.measure(s).width) <= width; };
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        // The next word with the blanks before it; a line begins without them.
        const std::size_t wordStart = text.find_first_not_of(' ', i);
        if (wordStart == std::string::npos)
            break;
        // The last word has no blank after it; min turns the npos of that search into the end of
        // the text.
        const std::size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
        const std::string blanks = line.empty() ? std::string() : text.substr(i, wordStart - i);
        const std::string word = text.substr(wordStart, wordEnd - wordStart);
        if (fits(line + blanks + word)) {
            line += blanks + word;
            i = wordEnd;
            continue;
        }
        // The word is not consumed here. i goes back to its start, so the next pass tries it again
        // on an empty line, without its blanks.
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
            i = wordStart;
            continue;
        }
        // A word wider than a whole line: as much of it as fits, at least one character.
        std::size_t kept = 1;
        // With room for 4 characters "abcdefghij" becomes "abcd", "efgh" and "ij". Starting at 1
        // moves i forward even when not a single character fits; without that the loop would not
        // end.
        while (kept < word.size() && fits(word.substr(0, kept + 1)))
            ++kept;
        lines.push_back(word.substr(0, kept));
        i = wordStart + kept;
        if (i < wordEnd)
            line.clear();
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// A result of 0 means only that the congregation is not in the table; a Sunday meeting comes back
// as 7. letterMail uses the same function, so the e-mail and the notice give the same date.
int noticeDayCode(CObDoc& doc, int week, int congId)
{
    CongRecord dest;
    if (readCong(doc, congId, dest))
        return sundayForZero(odd(doc, week) ? dest.dayOdd : dest.dayEven);
    const auto at = doc.FindCong(congId);
    return at ? sundayForZero(doc.CongMeetingDayCode(*at, week)) : 0;
}

int DrawOutgoingNotice(Surface& target, const ReportContext& context, int week, int slot)
{
    CObDoc& doc = context.doc;
    const GeneralSettings& options = doc.options();
    PageLayout layout;
    PageMetrics(layout, target, options);
    layout.rowHeight = layout.dpiY / 4;
    Layout(layout, options, false);
    drawPageTitle(target, layout, context, LoadString(str::kTalkAssignment));
    // Tested after the title, so a place without a speaker still shows the titled page.
    if (!outgoingNoticeProblem(doc, week, slot).empty())
        return 1; // nobody goes out in that place

    const int X = layout.dpiX, Y = layout.dpiY, R = layout.rowHeight;
    const int T = layout.bodyTopY, Lm = layout.leftMargin, right = kPageWidthTenths * X / 10;
    const int gap = X / 20;
    const HistoryRecord r = doc.weeks().WeekRecord(week);
    const int speakerId = r.outSpeaker[slot], congId = r.outCong[slot], talk = r.outTalk[slot];
    CongRecord dest;
    const bool read = readCong(doc, congId, dest);
    // Without the destination's record its table entry gives the name, the time and the day; a
    // congregation that is not there meets as the local one, at no time shown.
    const auto destAt = doc.FindCong(congId);
    const std::string destName = doc.CongNameById(congId, false);
    // Kept as stored, with 0 for Sunday, because weekdayLine does its own mapping; dateCode below
    // is the mapped one for the date.
    const int destCode = read     ? (odd(doc, week) ? dest.dayOdd : dest.dayEven)
                         : destAt ? doc.CongMeetingDayCode(*destAt, week)
                                  : 0;
    const std::string time = read ? trimBlanks(getText(odd(doc, week) ? dest.timeOdd : dest.timeEven))
                                  : doc.CongMeetingTime(congId, week);
    const auto localAt = doc.FindCong(doc.localCongregation());
    const int localCode = localAt ? doc.CongMeetingDayCode(*localAt, week) : 0;
    const int dateCode = noticeDayCode(doc, week, congId);

    // The date line on its bar.
    Pen pen{target, context};
    // Pen anchors text at its bottom, so B is the lower edge of the date line and the bar reaches
    // up from it.
    const int B = T + Y / 2;
    const std::string date = doc.calendar().FormatWeek(week + 1, kShortMonth | kWithYear, dateCode);
    const std::string speaker = doc.BrotherNameById(speakerId, false);
    const std::string where = destName.empty() ? std::string() : LoadString(str::kInWord) + " " + destName;
    const int style = effectiveBarStyle(options.barStyle, options.barColor);
    bool white = false;
    // The bar is drawn before the text so that the text lies on it. Its height is the larger of
    // the two fonts' heights, which means measuring in both before drawing anything.
    if (style != bar_style::kNone) {
        pen.font(report_font::kTalk);
        const int talkHeight = target.measure(speaker + where).height;
        pen.font(report_font::kDate);
        const int h = std::max(talkHeight, target.measure(date).height);
        const Rect bar{layout.centreX - 4 * X - X / 90 + Lm, B - Y / 90 - h,
                       layout.centreX + 4 * X - 3 * X / 10 + Lm, B + Y / 90};
        white = drawBar(target, bar, style, options.barColor);
    }
    // Called after each font change on the bar; the body selects its font without it.
    const auto colour = [&] {
        if (white)
            target.setTextColor(kWhite);
    };
    // The destination keeps its place at the right; the name ends before it, the date before the name.
    pen.font(report_font::kTalk);
    colour();
    const int whereRight = std::min(Lm + 7 * X + X / 2, right);
    // Leaves the name at least an inch less the gap. With X 300, leftX 0 and whereRight 2250, the
    // destination gets at most 1350, so the name may run from 600 to 885.
    const std::string whereShown = fitText(target, where, whereRight - (layout.leftX + 2 * X) - X);
    pen.text(whereRight, B, whereShown, HAlign::Right);
    pen.fitted(layout.leftX + 2 * X, B, speaker, whereRight - pen.width(whereShown) - gap);
    pen.font(report_font::kDate);
    colour();
    pen.fitted(layout.leftX, B, date, layout.leftX + 2 * X - gap);

    // The body.
    pen.font(report_font::kSpeaker);
    const int top = T + Y - Y / 10;
    const int talkX = Lm + X + X / 3;
    pen.fitted(Lm + X / 10, top, time, talkX - gap);
    if (talk != 0) {
        const std::string title = LoadString(str::kTalk) + " - " + doc.TalkText(talk) + " ( " +
                                  talkNumberByIndex(doc, talk) + " ) ";
        pen.fitted(talkX, top, title, right);
    }
    // With neither record nor table entry destCode is only a default 0, which weekdayLine would
    // take for a Sunday.
    if (read || destAt)
        pen.text(Lm + X / 3, T + Y + Y / 8, weekdayLine(destCode, localCode));

    // Draws one coordinator's column: heading in row 2, name in row 3, up to three phones from row
    // 4. Heading and name are drawn even when his record cannot be read; only the phones depend on
    // it.
    const auto coordinatorColumn = [&](int x, int whose, int coordinatorId, int end) {
        const std::string cong = doc.CongNameById(whose, false);
        pen.fitted(x, T + Y + 2 * R, LoadString(str::kCoordinatorOf) + " ( " + cong + " )", end);
        pen.fitted(x + X / 10, T + Y + 3 * R, doc.BrotherNameById(coordinatorId, false), end);
        BrotherRecord record;
        contact::ContactLines lines;
        if (!readContact(doc, coordinatorId, record, lines))
            return;
        for (std::size_t i = 0; i < lines.phones.size() && i < 3; ++i)
            pen.fitted(x + X / 5, T + Y + (4 + static_cast<int>(i)) * R, lines.phones[i], end);
    };
    CongRecord local;
    const bool localRead = readCong(doc, doc.localCongregation(), local);
    const int localCoordinator = localRead ? local.talkCoordinator
                                 : localAt ? doc.congs()[*localAt].talkCoordinator
                                           : 0;
    const int destCoordinator = read     ? dest.talkCoordinator
                                : destAt ? doc.congs()[*destAt].talkCoordinator
                                         : 0;
    // The left column ends a gap before 4 * X, where the destination's column starts, so long
    // names are cut rather than run into each other.
    coordinatorColumn(Lm + X / 10, doc.localCongregation(), localCoordinator, Lm + 4 * X - gap);
    if (congId != 0)
        coordinatorColumn(Lm + 4 * X, congId, destCoordinator, right);

    // The hall's phones, address and map are taken from the full record alone, so the notice ends
    // here without it.
    if (!read)
        return 1;
    pen.text(Lm + X / 10, T + Y + 8 * R, LoadString(str::kKingdomHall));
    pen.fitted(Lm + 3 * X, T + Y + 8 * R, getText(dest.phone1), Lm + 5 * X - gap);
    pen.fitted(Lm + 5 * X, T + Y + 8 * R, getText(dest.phone2), right);
    pen.fitted(Lm + X / 5, T + Y + 9 * R, getText(dest.address1), right);
    pen.fitted(Lm + X / 5, T + Y + 10 * R, getText(dest.address2), right);
    // The picture takes a box 7 inches wide and 5 high, from 4.5 inches below the body's top,
    // clear of the address rows, which end at 3.5.
    if (const std::string map = trimBlanks(getText(dest.map)); !map.empty())
        target.drawImage({Lm + X / 4, T + 4 * Y + Y / 2, Lm + 7 * X + X / 4, T + 9 * Y + Y / 2}, map);
    return 1;
}

int DrawIncomingLetter(Surface& target, const ReportContext& context, int week)
{
    CObDoc& doc = context.doc;
    const GeneralSettings& options = doc.options();
    PageLayout layout;
    PageMetrics(layout, target, options);
    layout.rowHeight = layout.dpiY / 4;
    Layout(layout, options, false);
    // Unlike the notice, this page has no title, so a week with a fault gives a blank page.
    if (!incomingLetterProblem(doc, week).empty())
        return 1;

    const int X = layout.dpiX, Y = layout.dpiY, R = layout.rowHeight;
    const int T = layout.bodyTopY, Lm = layout.leftMargin, right = kPageWidthTenths * X / 10;
    const int gap = X / 20;
    const HistoryRecord r = doc.weeks().WeekRecord(week);
    CongRecord local;
    readCong(doc, doc.localCongregation(), local);
    BrotherRecord speaker;
    contact::ContactLines speakerLines;
    readContact(doc, r.incoming, speaker, speakerLines);

    Pen pen{target, context};
    pen.font(report_font::kSpeaker);
    target.setTextColor(kBlack);
    const int head = T + Y / 8;
    BrotherRecord coordinator;
    contact::ContactLines lines;
    // The coordinator's record is not among those incomingLetterProblem requires. Without it the
    // letter goes on with no sender block, no map and a signature that lacks a name.
    const bool sender = readContact(doc, local.talkCoordinator, coordinator, lines);
    const std::string coordinatorName = sender ? doc.BrotherNameById(coordinator.id, false) : std::string();
    if (sender) {
        // The address may use the full width when no phone column stands beside it.
        const int addressEnd = lines.phones.empty() ? right : Lm + 5 * X - gap;
        pen.fitted(Lm + X / 3, head + R, coordinatorName, addressEnd);
        pen.fitted(Lm + X / 3, head + 2 * R, getText(coordinator.address1), addressEnd);
        pen.fitted(Lm + X / 3, head + 3 * R, getText(coordinator.address2), addressEnd);
        if (!lines.phones.empty())
            pen.text(Lm + 5 * X, head + R, LoadString(str::kPhone) + ":");
        for (std::size_t i = 0; i < lines.phones.size() && i < 3; ++i)
            pen.fitted(Lm + 6 * X, head + (1 + static_cast<int>(i)) * R, lines.phones[i], right);
        // Shares its row with the letter's date, which starts at the left; the address is aligned
        // to the right edge.
        if (!lines.email.empty())
            pen.text(std::min(Lm + 7 * X, right), head + 4 * R, lines.email, HAlign::Right);
    }
    Calendar& calendar = doc.calendar();
    // The day of writing, taken from the context; the date of the visit is the separate one
    // formatted for the body.
    pen.text(Lm + X / 3, head + 4 * R,
             calendar.FormatDate(todayText(context.today), kWithYear | kUnshifted, 0));

    pen.fitted(Lm + X / 2, head + 4 * R + Y, doc.BrotherNameById(speaker.id, false), right);
    pen.fitted(Lm + X / 2, head + 5 * R + Y, getText(speaker.address1), right);
    pen.fitted(Lm + X / 2, head + 6 * R + Y, getText(speaker.address2), right);
    pen.text(Lm + X / 3, T + Y + Y / 5 + 8 * R, FormatString(str::kDearBrother, getText(speaker.surname)));

    const std::string date = calendar.FormatWeek(week + 1, kWithYear, 0);
    const std::string time = trimBlanks(getText(odd(doc, week) ? local.timeOdd : local.timeEven));
    const std::string body =
        FormatString(str::kLetterVisit, date, doc.TalkText(r.talk)) + " ( #" +
        talkNumberByIndex(doc, r.talk) + " ).  " + meetingTimeSentence(time, doc.languageCode()) +
        LoadString(str::kHallAddress) + getText(local.address1) + ", " + getText(local.address2) + ".  " +
        LoadString(str::kPhone) + ": " + getText(local.phone1) + ".  " + LoadString(str::kLetterLookForward);
    // Whole lines of the box only. A body longer than the room above the closing moves the closing
    // and the signature down below it, as far as the map (or the band's end) leaves room for them;
    // the box ends there, and what does not fit is cut.
    const std::string map = sender ? trimBlanks(getText(local.map)) : std::string();
    // At least 1, so that y still advances and the box can fill up if the measured height is 0.
    const int lineHeight = std::max(1, target.measure("X").height);
    // The lowest point the signature may reach: the map's top edge, or a quarter inch above the
    // end of the page height when there is no map.
    const int limit = !map.empty() ? T + 5 * Y : kPageHeightTenths * Y / 10 - Y / 4;
    // The bottom reserves a line and a half before the closing and one row for the signature. With
    // T 0, Y 300, R 75, lineHeight 50 and a map, the box runs from 1050 to min(1650, 1350), which
    // is six lines.
    const Rect box{Lm + X / 3, T + Y + 10 * R, std::min(Lm + 7 * X, right),
                   std::min(T + 3 * Y + 10 * R, limit - R - lineHeight - lineHeight / 2)};
    int y = box.top;
    for (const std::string& line : wrapText(target, body, box.right - box.left)) {
        if (y + lineHeight > box.bottom)
            break;
        target.drawText(box.left, y, line, HAlign::Left, VAlign::Top);
        y += lineHeight;
    }

    // Continuing those numbers, six lines leave y at 1350: the closing goes to max(1335, 1425) and
    // the signature to 1500, exactly the map's top. Three lines leave y at 1200, and the closing
    // keeps its usual place at 1335. Any change to this spacing must also be made in the box's
    // bottom.
    const int closing = std::max(T + Y + Y / 5 + 13 * R, y + lineHeight + lineHeight / 2);
    pen.text(Lm + X / 3, closing, LoadString(str::kBrotherly));
    const std::string signature = coordinatorName.empty()
                                      ? LoadString(str::kCoordinatorOf) + ", "
                                      : FormatString(str::kCoordinatorSignature, coordinatorName);
    pen.fitted(Lm + X / 3, closing + R,
               signature +
                   FormatString(str::kCongregationOf, doc.CongNameById(doc.localCongregation(), false)),
               right);
    // The top edge, T + 5 * Y, is the same value as limit above; moving one without the other lets
    // the signature and the picture overlap.
    if (!map.empty())
        target.drawImage({Lm + X / 4, T + 5 * Y, Lm + 7 * X + X / 4, T + 10 * Y - Y / 5}, map);
    return 1;
}
