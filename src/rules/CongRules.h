#pragma once
// The rules of the congregation, circuit and volunteer editors that need no widget: what a
// congregation form shows and stores, its button captions and which buttons show, and the
// captions of the name lists. Qt-free; never shows a message.
#include "rules/FormSave.h"
#include "store/MasterRecords.h"

#include <cstdint>
#include <string>

class CObDoc;

namespace cong {

// Characters an edit accepts, and what the record keeps of them.
constexpr int kNameTyped = 49;
constexpr int kNameStored = 48;
constexpr int kAddress = 40;
constexpr int kPhoneTyped = 15;
constexpr int kPhoneStored = 14;
constexpr int kTime = 9;
constexpr int kMapName = 27;
constexpr int kNameListTyped = 28; // circuits and volunteers

constexpr int kSunday = 6;

// Day index 0..6 (Monday..Sunday) <-> meeting weekday code (1..6 Monday..Saturday, 0 Sunday).
// A code that names no day reads as Sunday.
int weekdayIndexOfCode(std::uint8_t code);
std::uint8_t weekdayCodeOfIndex(int index);
int nextWeekday(int index);
std::string weekdayCaption(int index);

// The texts and days a congregation form shows.
struct CongForm
{
    std::string name, address1, address2, phone1, phone2, timeEven, timeOdd;
    int dayEven = kSunday, dayOdd = kSunday;
};

// What the form shows for `r`: when exactly one of the two times is empty it shows the other.
CongForm congFormOf(const CongRecord& r);
// Copies the form into `r` with the stored limits; the other fields of `r` stay.
void storeCongForm(const CongForm& form, CongRecord& r);

// The record of congregation `id`; when its slot cannot be read, what the table knows of it, so
// a save never writes a record without its id. A zero record when it is not in the table.
CongRecord storedCong(CObDoc& doc, int id);

// An add form: adds the congregation; when its name is already there and the user says Yes, that
// congregation takes the form's data instead and keeps its id, slot and what the add form does
// not show (circuit, coordinators, map). The table is sorted again.
FormSave addCongregation(CObDoc& doc, const CongForm& form);
// An edit form: congregation `working.id` takes the form's data over the working copy (which
// holds the circuit, coordinators and map chosen on the form). One that has gone meanwhile is
// added again.
FormSave saveCongregation(CObDoc& doc, const CongRecord& working, const CongForm& form);

// A name is missing when it is empty or begins with a blank.
bool nameMissing(const std::string& name);
// What the record keeps of a typed name.
std::string storedName(const std::string& typed);
// "Aplike" shows once the name has three characters.
bool showsApply(const std::string& name);

// Which buttons of the details form show.
struct CongButtons
{
    bool brothers, circuit, map, coordinators, navigation, remove, apply;
};
CongButtons congButtons(bool addMode, bool fixed, int brotherCount);

// "<string> - <name>", or the string alone when there is no name.
std::string withName(int stringId, const std::string& name);
std::string brothersCaption(int brotherCount);

} // namespace cong

namespace namelist {

// Mode 0 circuits, 1 hospitality volunteers.
std::string dialogCaption(int mode);
std::string addCaption(int mode);
std::string closeCaption(bool choosing);
// The shown name of a volunteer: without the leading '~' that marks him inactive.
std::string displayName(const std::string& stored);
// What the list shows: the stored name while editing (so the '~' can be seen and changed),
// the shown name while choosing.
std::string listLine(int mode, bool choosing, const std::string& stored);

} // namespace namelist
