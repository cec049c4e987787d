/*
 * Turns the brother table and the stored records into list lines, form fields and contact lines,
 * and turns an edited form back into records. A list is built in one pass by listContent: leftOut
 * filters the table, marks are added and counted, and marksLabel and inactiveLabel then show those
 * counts. A save starts with surnameMissing, fills the records through storeForm, asks the
 * document about the name and ends in AddBrother or storeBrother. The state lives in the CObDoc
 * passed in. On a changed congregation the record keeps the old one, because MoveBrother makes
 * that change after the record is stored.
 */
#include "rules/BrotherRules.h"

#include "store/CObDoc.h"
#include "store/DocEntries.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <cstdio>
#include <cstring>

namespace brother {

namespace {
// Counted in each direction, so nearestOutgoingWeek looks at up to 15 weeks.
constexpr int kNearWeeks = 7;

// The limit counts bytes and must not be negative, because the cast to an unsigned size would make
// it huge and nothing would be cut.
std::string cut(const std::string& text, int limit)
{
    return text.size() > std::size_t(limit) ? text.substr(0, limit) : text;
}

std::string withCount(const std::string& text, int count)
{
    return text + " ( " + std::to_string(count) + " )";
}

// The order of the tests matters: the availability chooser returns before the congregation filter
// is looked at, so a filter in the request has no effect there. In outgoing mode a brother stays
// only when both document checks hold. The index must be a valid table position.
bool leftOut(const CObDoc& doc, const ListRequest& q, int index)
{
    const BrotherEntry& b = doc.brothers()[index];
    if (q.mode == kAvailabilityChooser)
        return false; // every brother of every congregation
    if (q.congregation != 0 && b.congregation != q.congregation)
        return true;
    if (q.mode == kNested && b.congregation == q.target)
        return true;
    return q.mode == kOutgoingMode && !(doc.IsLocalOutgoingSpeaker(index) && doc.HasTalk(index, 0));
}

// Week numbers start at 1 and week records at 0, so week 1 is record 0. The first test lets
// callers probe weeks that do not exist: week 3 minus 5 gives -2 and simply counts as no.
bool speaksElsewhere(const CObDoc& doc, int id, int week)
{
    if (week < 1 || !doc.weeks().inWindow(week - 1))
        return false;
    for (const auto s : doc.weeks().WeekRecord(week - 1).outSpeaker)
        if (s == id)
            return true;
    return false;
}
} // namespace

bool isChoosing(int mode)
{
    return mode != 0;
}

int nearestOutgoingWeek(const CObDoc& doc, int id, int week)
{
    // Id 0 is turned away here because it would match an outSpeaker slot that holds 0.
    if (id == 0 || week < 1)
        return 0;
    // For week 10 the order is 10, 9, 11, 8, 12 and so on to 3 and 17; the first hit is the
    // nearest, so the loop can return at once.
    for (int d = 0; d <= kNearWeeks; ++d) {
        if (speaksElsewhere(doc, id, week - d))
            return week - d;
        // At distance 0 both directions are the same week, which has just been tested.
        if (d > 0 && speaksElsewhere(doc, id, week + d))
            return week + d;
    }
    return 0;
}

ListContent listContent(CObDoc& doc, const ListRequest& q)
{
    ListContent out;
    // The availability chooser shows no marks of a week.
    const int week = q.mode == kAvailabilityChooser ? 0 : q.week;
    const int count = static_cast<int>(doc.brothers().size());
    for (int i = 0; i < count; ++i) {
        if (leftOut(doc, q, i))
            continue;
        const BrotherEntry& b = doc.brothers()[i];
        std::string text = doc.BrotherName(i, q.congregation == 0);
        if (b.congregation == 0) {
            // Marks are put in front one after another, so the last one added stands leftmost. A
            // brother without a congregation who is inactive and unavailable reads "* (§) * name".
            text = kMark + text;
            ++out.withoutCongregation;
        }
        if (b.flags & kEntryInactive) {
            text = kInactivePrefix + text;
            ++out.inactive;
        }
        // With week 0 the count of unavailable brothers stays 0 and neither the office word nor a
        // nearby week is added.
        if (week != 0) {
            if (!doc.IsAvailable(b.id, week)) {
                text = kMark + text;
                ++out.unavailable;
            }
            if (q.mode == kOutgoingMode) {
                // The entry keeps the office code shifted inside its flags. Code 1 alone gets the
                // word; an elder, code 2, is listed without one.
                if (((b.flags >> kEntryOfficeShift) & kOfficeMask) == 1)
                    text += " (" + LoadString(str::kServantWord) + ")";
                // The result 0 means no such week and adds nothing. The week found can be the
                // requested week itself, since distance 0 is tried first.
                if (const int near = nearestOutgoingWeek(doc, b.id, week))
                    text += "\t # " + std::string(doc.calendar().FormatWeek(near, 0, 0));
            }
        }
        // The size is read before the line is added, so it is the row this brother is about to
        // take. It differs from i once someone has been left out, and the row stays -1 when the
        // preselected brother is filtered away.
        if (q.preselect != 0 && b.id == q.preselect)
            out.preselectedRow = static_cast<int>(out.lines.size());
        out.lines.push_back({text, i});
    }
    return out;
}

std::string listCaption(int mode)
{
    switch (mode) {
    case 0:
        return LoadString(str::kBrothers);
    case 1:
    case 2:
    case 3:
        // The three captions are found by counting on from kElderCoordinator, so mode 2 takes the
        // next id and mode 3 the one after. Those string ids must stay consecutive and in this
        // order.
        return FormatString(str::kChooseFormat, LoadString(str::kElderCoordinator + mode - 1));
    case 4:
        return FormatString(str::kChooseFormat, LoadString(str::kSpeaker));
    case 5:
        return FormatString(str::kChooseFormat, LoadString(str::kOutgoingSpeaker));
    case 6:
        return FormatString(str::kChooseFormat, LoadString(str::kChairman));
    case 7:
        return FormatString(str::kChooseFormat, LoadString(str::kReader));
    // Modes 100 and 101 end here, as does any number without a case of its own.
    default:
        return LoadString(str::kChooseSpeaker);
    }
}

ListButtons listButtons(int mode, bool hideAdd)
{
    // The edit buttons are spelled here in Windows-1252, while the choosing buttons come from the
    // string table. While choosing, the add button shows in nested mode alone, and hideAdd can
    // still take it away.
    if (!isChoosing(mode))
        return {"&Chanje...", "&F\xE8men", "&Ajoute Fr\xE8", !hideAdd};
    return {"&" + LoadString(str::kChoose), "&" + LoadString(str::kCancel),
            "&" + LoadString(str::kNewSpeaker), mode == kNested && !hideAdd};
}

// The content must come from listContent for the same week, because the week picks which of its
// counts decides visibility. The unavailable text names the week but not the count; the other text
// carries its count.
MarkLabel marksLabel(CObDoc& doc, int week, const ListContent& c)
{
    if (week != 0)
        return {FormatString(str::kUnavailableMark, doc.calendar().FormatWeek(week, kWithYear, 0)),
                c.unavailable > 0};
    return {withCount(LoadString(str::kWithoutCongregation), c.withoutCongregation),
            c.withoutCongregation > 0};
}

std::string inactiveLabel(int count)
{
    return count > 0 ? withCount(kInactivePrefix + LoadString(str::kInactiveWord), count) : std::string();
}

BrotherForm formOf(const BrotherRecord& r, const BrotherExtRecord& ext)
{
    BrotherForm f;
    f.first = getText(r.first);
    f.surname = getText(r.surname);
    f.address1 = getText(r.address1);
    f.address2 = getText(r.address2);
    f.phone1 = getText(r.phone);
    f.phone2 = getText(ext.phone2);
    f.phone3 = getText(ext.phone3);
    f.email = getText(ext.email);
    f.remarks = getText(ext.remarks);
    // Both flags are read from one office code, so they cannot both be true; a code other than 1
    // or 2 leaves both false.
    f.elder = (r.status & kOfficeMask) == 2;
    f.servant = (r.status & kOfficeMask) == 1;
    f.inactive = (r.status & kInactive) != 0;
    f.congregation = r.congregation;
    return f;
}

// The first phone goes into the main record, the other two into the contact record. The records
// must already hold what is to be kept, since fields not named here are left alone.
void storeForm(const BrotherForm& f, BrotherRecord& r, BrotherExtRecord& ext)
{
    setText(r.first, cut(f.first, kNameStored));
    setText(r.surname, cut(f.surname, kNameStored));
    setText(r.address1, cut(f.address1, kAddressStored));
    setText(r.address2, cut(f.address2, kAddressStored));
    setText(r.phone, cut(f.phone1, kPhoneStored));
    setText(ext.phone2, cut(f.phone2, kPhoneStored));
    setText(ext.phone3, cut(f.phone3, kPhoneStored));
    setText(ext.email, cut(f.email, kEmailStored));
    setText(ext.remarks, cut(f.remarks, kRemarksStored));
    r.status = statusByte(r.status, f.elder, f.servant, f.inactive);
    // This writes the form's congregation straight into the record. saveBrother and
    // overwriteBrother put the old number back afterwards so that the move can do its work.
    r.congregation = static_cast<std::uint16_t>(f.congregation);
}

std::uint8_t statusByte(std::uint8_t old, bool elder, bool servant, bool inactive)
{
    const std::uint8_t office = elder ? 2 : servant ? 1 : 0;
    // Clears the office code and the inactive bit before the new values are merged in; without
    // this an old code 1 joined with a new 2 would read as 3.
    const std::uint8_t kept = old & static_cast<std::uint8_t>(~(kOfficeMask | kInactive));
    return static_cast<std::uint8_t>(kept | office | (inactive ? kInactive : 0));
}

bool hasExtText(const BrotherExtRecord& x)
{
    return !isBlank(getText(x.phone2)) || !isBlank(getText(x.phone3)) || !isBlank(getText(x.email)) ||
           !isBlank(getText(x.remarks));
}

void readBrother(CObDoc& doc, int index, BrotherRecord& r, BrotherExtRecord& ext)
{
    // Both records are cleared first, so an index outside the table gives empty records instead of
    // leftovers from the caller.
    r = zeroRecord<BrotherRecord>();
    ext = zeroRecord<BrotherExtRecord>();
    if (index < 0 || index >= static_cast<int>(doc.brothers().size()))
        return;
    if (doc.ReadBrother(index, r)) {
        doc.ReadExt(r.ext, r.id, ext);
        return;
    }
    r = zeroRecord<BrotherRecord>(); // what the slot holds belongs to no one we know
    const BrotherEntry& e = doc.brothers()[index];
    // The sizes are those of the record's fields, so the entry's arrays must be at least as long.
    // The contact record stays zeroed on this path.
    std::memcpy(r.first, e.first, sizeof r.first);
    std::memcpy(r.surname, e.surname, sizeof r.surname);
    std::memcpy(r.talks, e.talks, sizeof r.talks);
    r.id = e.id;
    r.congregation = e.congregation;
    // The office code is shifted down to its place in the status byte, but the inactive bit is
    // copied where it stands. This relies on kEntryInactive and kInactive being the same bit.
    r.status = static_cast<std::uint8_t>(((e.flags >> kEntryOfficeShift) & kOfficeMask) |
                                         (e.flags & kEntryInactive));
}

namespace {

// Call it after storeForm: it reads the name back from the record, so the name checks see the
// shortened text that will be stored, not what was typed.
std::string nameOnForm(const BrotherRecord& r)
{
    return displayName(getText(r.first), getText(r.surname));
}

void addWeeks(CObDoc& doc, int id, const std::vector<int>& weeks)
{
    // The outcome is not passed on, so weeks that could not be added do not make storeBrother
    // fail.
    if (!weeks.empty())
        doc.commitAvailability(id, {}, weeks); // a full table or a failed write has been reported
}

// Stores his record, moves him when `moveTo` names another congregation and adds his unavailable
// weeks, all or nothing.
std::optional<int> storeBrother(CObDoc& doc, int id, const BrotherRecord& r, const BrotherExtRecord& x,
                                std::optional<int> moveTo, const std::vector<int>& weeks)
{
    std::optional<int> stored;
    const bool done = doc.runOperation(SaveOp::SaveBrotherForm, [&] {
        stored = doc.UpdateBrother(id, r, x);
        // The steps after the update use the id it returned, not the id passed in, because the two
        // may differ when the brother had to be added again.
        if (!stored || (moveTo && !doc.MoveBrother(*stored, *moveTo, false)))
            return false;
        addWeeks(doc, *stored, weeks);
        return true;
    });
    // The id may already be set when the move fails, so it counts only if the whole operation
    // succeeded.
    return done ? stored : std::nullopt;
}

FormSave overwriteBrother(CObDoc& doc, int id, const BrotherForm& form, const std::uint8_t (&talks)[32],
                          const std::vector<int>& unavailableWeeks)
{
    const auto index = doc.FindBrother(id);
    if (!index)
        return {FormSave::Failed};
    // Starts from his stored data, so that his roles and the other bits of his status survive the
    // form being copied over them.
    BrotherRecord base;
    BrotherExtRecord baseExt;
    readBrother(doc, *index, base, baseExt);
    BrotherForm f = form;
    f.inactive = form.inactive || (base.status & kInactive) != 0;
    // Must be read before storeForm, which overwrites the congregation in the record.
    const int oldCong = base.congregation;
    storeForm(f, base, baseExt);
    // A form without talks leaves his own talks in place; with at least one talk, the form's set
    // replaces his whole set.
    if (anyTalkBit(talks))
        std::memcpy(base.talks, talks, sizeof base.talks);
    base.congregation = static_cast<std::uint16_t>(oldCong); // the move follows
    // The replace question has been answered: the move asks nothing more.
    const bool moves = form.congregation != 0 && form.congregation != oldCong;
    const auto stored =
        storeBrother(doc, id, base, baseExt, moves ? std::optional<int>(form.congregation) : std::nullopt,
                     unavailableWeeks);
    if (!stored)
        return {FormSave::Failed};
    return {FormSave::Stored, *stored};
}

} // namespace

FormSave addBrother(CObDoc& doc, const BrotherForm& form, const std::uint8_t (&talks)[32],
                    const std::vector<int>& unavailableWeeks)
{
    if (surnameMissing(form.surname))
        return {FormSave::NameMissing};
    BrotherRecord r = zeroRecord<BrotherRecord>();
    BrotherExtRecord x = zeroRecord<BrotherExtRecord>();
    storeForm(form, r, x);
    std::memcpy(r.talks, talks, sizeof r.talks);
    const CObDoc::NewNameCheck check = doc.CheckNewBrotherName(nameOnForm(r));
    if (check.answer == CObDoc::NewNameCheck::Declined)
        return {FormSave::Declined};
    // The form is handed on, not the record built above, because that record started from zeros
    // and lacks what he already has.
    if (check.answer == CObDoc::NewNameCheck::Replace)
        return overwriteBrother(doc, check.id, form, talks, unavailableWeeks);
    // A new brother needs no move: his record already carries the form's congregation, and the
    // weeks go in with the same call.
    const auto id = doc.AddBrother(r, x, unavailableWeeks);
    if (!id)
        return {FormSave::Failed};
    return {FormSave::Stored, *id};
}

FormSave saveBrother(CObDoc& doc, int id, const BrotherForm& form, const std::uint8_t (&talks)[32])
{
    if (surnameMissing(form.surname))
        return {FormSave::NameMissing};
    BrotherRecord r = zeroRecord<BrotherRecord>();
    BrotherExtRecord x = zeroRecord<BrotherExtRecord>();
    const auto index = doc.FindBrother(id);
    if (index)
        readBrother(doc, *index, r, x);
    storeForm(form, r, x);
    // The id is passed along so that his own unchanged name is not taken for another brother's.
    if (!doc.CheckBrotherName(nameOnForm(r), id))
        return {FormSave::NameTaken};
    // Copied without a test, unlike in overwriteBrother: clearing all talks on an edit form is a
    // real change and is stored.
    std::memcpy(r.talks, talks, sizeof r.talks);
    // The congregation on the form is stored with the rest, without a question: MoveBrother takes
    // him out of his old congregation's duties and moves his visits. One who has gone meanwhile is
    // added again as he is.
    const int oldCong = index ? doc.brothers()[*index].congregation : form.congregation;
    r.congregation = static_cast<std::uint16_t>(oldCong);
    // Here 0 counts as a choice too: going from congregation 5 to 0 is a move. When he is no
    // longer in the table both numbers are equal, so no move is asked for.
    const bool moves = form.congregation != oldCong;
    const auto stored =
        storeBrother(doc, id, r, x, moves ? std::optional<int>(form.congregation) : std::nullopt, {});
    if (!stored)
        return {FormSave::Failed};
    return {FormSave::Stored, *stored};
}

bool surnameMissing(const std::string& surname)
{
    return surname.empty() || surname[0] == ' ';
}

std::string displayName(const std::string& first, const std::string& surname)
{
    return first + " " + surname;
}

bool autoCapAllowed(const std::string& code)
{
    // The letters are compared with their case, so "greek" passes this test and is caught by the
    // next one. An empty code passes both and is allowed.
    if (!code.empty() && (code[0] == 'G' || code[0] == 'U' || code[0] == 'f'))
        return false;
    return code != "rus" && code != "turkish" && code != "greek";
}

bool offersAutoCap(const std::string& languageCode)
{
    return languageCode == "eng" || languageCode == "polish";
}

// Accented first letters are left alone. The caret is touched only when the text is cut:
// "christopherjames" becomes "Christopherjam" with the caret at 14.
bool autoCapital(std::string& text, int& caret)
{
    bool changed = false;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
        changed = true;
    }
    if (text.size() > std::size_t(kAutoCapLength)) {
        text.resize(kAutoCapLength);
        caret = kAutoCapLength;
        changed = true;
    }
    return changed;
}

std::string fittedFirstName(const std::string& first, const std::string& surname)
{
    // The blank between the names is not counted: 17 and 18 characters make 35 and stay, while 18
    // and 18 make 36 and shorten the first name.
    if (first.empty() || first.size() + surname.size() <= std::size_t(kNamesLength))
        return first;
    return first.substr(0, 1) + ".";
}

std::string congregationCaption(const std::string& name)
{
    return LoadString(str::kCongregation) + " - " + name;
}

std::string talksCaption(int count)
{
    return withCount(LoadString(str::kSeeChooseTalks), count);
}

std::string availabilityCaption(bool inactive, bool hasUnavailableWeek)
{
    // Inactive comes first, so his unavailable weeks are not mentioned.
    if (inactive)
        return LoadString(str::kInactiveWord);
    return LoadString(hasUnavailableWeek ? str::kUnavailableDates : str::kAlwaysAvailable);
}

int talkCount(const std::uint8_t (&talks)[kTalkBitBytes])
{
    return static_cast<int>(talksOf(talks).size());
}

} // namespace brother

namespace contact {

namespace {
constexpr std::size_t kMinPhone = 6;
constexpr std::size_t kMinCoordinatorEmail = 6;
constexpr std::size_t kMinSpeakerEmail = 7;
} // namespace

ContactLines contactLines(const BrotherRecord& r, const BrotherExtRecord& ext, Whose whose)
{
    ContactLines out;
    // Lengths are tested after trimming, but the phone is kept as stored. Short ones leave no gap:
    // with the second phone empty, the third becomes the second line.
    for (const std::string& phone : {getText(r.phone), getText(ext.phone2), getText(ext.phone3)})
        if (trimBlanks(phone).size() >= kMinPhone)
            out.phones.push_back(phone);
    const std::string email = getText(ext.email);
    const std::size_t minEmail = whose == Whose::Coordinator ? kMinCoordinatorEmail : kMinSpeakerEmail;
    if (trimBlanks(email).size() >= minEmail)
        out.email = email;
    return out;
}

std::vector<std::string> addressLines(const BrotherRecord& r)
{
    constexpr std::size_t kMinAddress = 4;
    std::vector<std::string> out;
    for (const std::string& line : {getText(r.address1), getText(r.address2)})
        if (trimBlanks(line).size() >= kMinAddress)
            out.push_back(line);
    return out;
}

bool dialable(const std::string& phone)
{
    // The upper limit counts the phone as written, blanks included, and the lower one counts it
    // trimmed. A phone of exactly 6 characters is therefore listed by contactLines but not
    // dialable.
    return phone.size() < 16 && trimBlanks(phone).size() > 6;
}

bool copyable(const std::string& email)
{
    return email.size() > 3 && email.find('@') != std::string::npos;
}

std::string groupCaption(int stringId, const std::string& name)
{
    return " " + LoadString(stringId) + (name.empty() ? "" : " - " + name) + " ";
}

// Blanks inside the number go too, while other signs stay: "509 12-34" gives "tel:50912-34".
std::string telAddress(const std::string& phone)
{
    std::string out = "tel:";
    for (const char c : phone)
        if (c != ' ')
            out += c;
    return out;
}

} // namespace contact
