/*
 * Moves congregation data between records and forms and decides what the add and edit forms may
 * store. congFormOf fills a form; on saving, storeCongForm lays it over a full record, so fields
 * the form lacks survive, and the document then adds or updates that record. Both save paths
 * refuse a missing name before asking the document about it, and report the outcome as a FormSave.
 * The remaining functions choose captions and visible buttons for the form and the name lists.
 */
#include "rules/CongRules.h"

#include "store/CObDoc.h"
#include "store/DocEntries.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <cstdio>

namespace cong {

namespace {

std::string cut(const std::string& text, int limit)
{
    return text.size() > std::size_t(limit) ? text.substr(0, limit) : text;
}
} // namespace

int weekdayIndexOfCode(std::uint8_t code)
{
    return dayOffsetOfCode(code);
}

// Indexes 0 to 5 become codes 1 to 6; index 6 and anything out of range become 0, so a bad index
// is stored as Sunday.
std::uint8_t weekdayCodeOfIndex(int index)
{
    return static_cast<std::uint8_t>(index >= 0 && index < kSunday ? index + 1 : 0);
}

int nextWeekday(int index)
{
    return (index + 1) % 7;
}

// Relies on the seven day names following each other in the string table from Monday on.
std::string weekdayCaption(int index)
{
    return LoadString(str::kMondayName + (index >= 0 && index <= kSunday ? index : kSunday));
}

CongForm congFormOf(const CongRecord& r)
{
    CongForm f;
    f.name = getText(r.name);
    f.address1 = getText(r.address1);
    f.address2 = getText(r.address2);
    f.phone1 = getText(r.phone1);
    f.phone2 = getText(r.phone2);
    f.timeEven = getText(r.timeEven);
    f.timeOdd = getText(r.timeOdd);
    // An empty even time beside an odd time of "10:00" gives 10:00 twice; two empty times stay
    // empty. Saving the form writes the filled-in time as well.
    if (f.timeEven.empty())
        f.timeEven = f.timeOdd;
    else if (f.timeOdd.empty())
        f.timeOdd = f.timeEven;
    f.dayEven = weekdayIndexOfCode(r.dayEven);
    f.dayOdd = weekdayIndexOfCode(r.dayOdd);
    return f;
}

void storeCongForm(const CongForm& f, CongRecord& r)
{
    // The cut matters most for names and phones, whose edits accept one character more than the
    // record keeps.
    setText(r.name, cut(f.name, kNameStored));
    setText(r.address1, cut(f.address1, kAddress));
    setText(r.address2, cut(f.address2, kAddress));
    setText(r.phone1, cut(f.phone1, kPhoneStored));
    setText(r.phone2, cut(f.phone2, kPhoneStored));
    setText(r.timeEven, cut(f.timeEven, kTime));
    setText(r.timeOdd, cut(f.timeOdd, kTime));
    r.dayEven = weekdayCodeOfIndex(f.dayEven);
    r.dayOdd = weekdayCodeOfIndex(f.dayOdd);
}

CongRecord storedCong(CObDoc& doc, int id)
{
    CongRecord r = zeroRecord<CongRecord>();
    const auto index = doc.FindCong(id);
    // A successful read returns the whole record. After a failed one, fields not copied from the
    // table entry below, such as addresses and phones, stay zero.
    if (!index || doc.ReadCong(*index, r))
        return r;
    r = zeroRecord<CongRecord>(); // what the slot holds belongs to no one we know
    const CongEntry& e = doc.congs()[*index];
    setText(r.name, getText(e.name));
    setText(r.timeOdd, getText(e.timeOdd));
    setText(r.timeEven, getText(e.timeEven));
    r.id = e.id;
    r.circuit = e.circuit;
    r.elderCoordinator = e.elderCoordinator;
    r.talkCoordinator = e.talkCoordinator;
    r.secretary = e.secretary;
    r.dayOdd = e.dayOdd;
    r.dayEven = e.dayEven;
    return r;
}

FormSave addCongregation(CObDoc& doc, const CongForm& form)
{
    if (nameMissing(form.name))
        return {FormSave::NameMissing};
    // The name is checked as cut to 48 characters, because longer names that differ only after
    // that would be stored alike.
    const CObDoc::NewNameCheck check = doc.CheckNewCongName(storedName(form.name));
    if (check.answer == CObDoc::NewNameCheck::Declined)
        return {FormSave::Declined, check.id};
    const bool replace = check.answer == CObDoc::NewNameCheck::Replace;
    CongRecord r = replace ? storedCong(doc, check.id) : zeroRecord<CongRecord>();
    storeCongForm(form, r);
    std::optional<int> id;
    if (replace) {
        if (doc.UpdateCong(check.id, r))
            id = check.id;
        doc.SortCongs(); // the name may differ in its letters
    } else {
        id = doc.AddCong(r);
    }
    if (!id)
        return {FormSave::Failed};
    return {FormSave::Stored, *id};
}

FormSave saveCongregation(CObDoc& doc, const CongRecord& working, const CongForm& form)
{
    if (nameMissing(form.name))
        return {FormSave::NameMissing};
    if (!doc.CheckCongName(storedName(form.name), working.id))
        return {FormSave::NameTaken};
    if (working.id == 0)
        return {FormSave::Failed}; // the form was never on a congregation
    CongRecord r = working;
    storeCongForm(form, r);
    std::optional<int> id;
    // A congregation no longer in the table goes in through AddCong, and the caller receives the
    // id that call returns.
    if (!doc.FindCong(working.id))
        id = doc.AddCong(r);
    else if (doc.UpdateCong(working.id, r))
        id = static_cast<int>(working.id); // a value: the record is packed
    if (!id)
        return {FormSave::Failed};
    return {FormSave::Stored, *id};
}

bool nameMissing(const std::string& name)
{
    return name.empty() || name[0] == ' ';
}

std::string storedName(const std::string& typed)
{
    return cut(typed, kNameStored);
}

bool showsApply(const std::string& name)
{
    return name.size() >= 3;
}

CongButtons congButtons(bool addMode, bool fixed, int brotherCount)
{
    if (addMode)
        return {false, false, false, false, false, false, false};
    // The coordinators button needs at least one brother, and a fixed form has neither navigation
    // nor removal. Apply starts hidden in both modes; showsApply holds the name test for it.
    return {true, true, true, brotherCount > 0, !fixed, !fixed, false};
}

std::string withName(int stringId, const std::string& name)
{
    return name.empty() ? LoadString(stringId) : LoadString(stringId) + " - " + name;
}

std::string brothersCaption(int brotherCount)
{
    char count[32];
    std::snprintf(count, sizeof count, " ( %d )", brotherCount);
    return LoadString(str::kBrothers) + count;
}

} // namespace cong

namespace namelist {

// The texts without a number are written in Windows-1252 like the numbered ones.
std::string dialogCaption(int mode)
{
    return mode == 1 ? LoadString(str::kHospitality) : "Sikonskripsyons";
}

std::string addCaption(int mode)
{
    return mode == 1 ? LoadString(str::kAddVolunteer) : "Ajoute Yon Sikonskripsyon";
}

std::string closeCaption(bool choosing)
{
    return LoadString(choosing ? str::kCancel : str::kClose);
}

// Removes a single mark: "~~Name" becomes "~Name".
std::string displayName(const std::string& stored)
{
    return !stored.empty() && stored[0] == '~' ? stored.substr(1) : stored;
}

std::string listLine(int mode, bool choosing, const std::string& stored)
{
    return mode == 1 && choosing ? displayName(stored) : stored;
}

} // namespace namelist
