#pragma once
// The rules of the brothers list, the brother form and the contact form that need no widget:
// which brothers a list shows and with which marks, its captions, what the form shows and
// stores, the typing rules of the names and the contact lines. Qt-free; never shows a message.
#include "rules/FormSave.h"
#include "store/MasterRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class CObDoc;

namespace brother {

// Characters an edit accepts, and what the record keeps of them.
constexpr int kNameTyped = 18;
constexpr int kNameStored = 18;
constexpr int kAddressTyped = 39;
constexpr int kAddressStored = 40;
constexpr int kPhoneTyped = 15;
constexpr int kPhoneStored = 14;
constexpr int kEmailTyped = 47;
constexpr int kEmailStored = 45;
constexpr int kRemarksTyped = 45;
constexpr int kRemarksStored = 45;
// With the automatic capital on, a name keeps at most this many characters.
constexpr int kAutoCapLength = 14;
// First name and surname together beyond this: the first name becomes its initial.
constexpr int kNamesLength = 35;

// The list modes besides 0 (edit) and 1..7 (choose).
constexpr int kAvailabilityChooser = 100;
constexpr int kNested = 101;
constexpr int kVisitingMode = 4; // every brother
constexpr int kOutgoingMode = 5;
constexpr int kChairmanMode = 6;
constexpr int kReaderMode = 7;
// Marks of the lines: "(§) " with the section sign of Windows-1252.
inline const std::string kInactivePrefix = "(\xA7) ";
inline const std::string kMark = "* ";

// Every mode but 0 ends on a choice.
bool isChoosing(int mode);

struct ListRequest
{
    int mode = 0;
    int congregation = 0; // filter, 0 = all
    int week = 0;         // week number for availability marks, 0 = none
    int target = 0;       // nested mode: the congregation whose brothers are left out
    int preselect = 0;    // brother id whose line becomes the selection
};

struct ListLine
{
    std::string text;
    int position; // in the brother table (0-based)
};

struct ListContent
{
    std::vector<ListLine> lines;
    int preselectedRow = -1;
    int withoutCongregation = 0;
    int inactive = 0;
    int unavailable = 0;
};

// The lines of the list in brother-table order with their marks.
ListContent listContent(CObDoc& doc, const ListRequest& request);
// The week number nearest to `week` (within seven before or after, the week itself first, an
// earlier week before a later one at the same distance) in which brother `id` speaks elsewhere;
// 0 for none.
int nearestOutgoingWeek(const CObDoc& doc, int id, int week);

std::string listCaption(int mode);
struct ListButtons
{
    std::string choose, close, add;
    bool addVisible;
};
ListButtons listButtons(int mode, bool hideAdd);

struct MarkLabel
{
    std::string text;
    bool visible;
};
// Label 1105: the unavailable mark of the week, or the count of brothers without a congregation.
MarkLabel marksLabel(CObDoc& doc, int week, const ListContent& content);
// Label 1106: "(§) Kanpe ( n )", empty for none.
std::string inactiveLabel(int count);

// What the brother form shows and stores.
struct BrotherForm
{
    std::string first, surname, address1, address2, phone1, phone2, phone3, email, remarks;
    bool elder = false, servant = false, inactive = false;
    int congregation = 0;
};
BrotherForm formOf(const BrotherRecord& r, const BrotherExtRecord& ext);
// Copies the form into the records with the stored limits; talks, roles, the other bits of the
// status byte and every reserved byte stay as they were.
void storeForm(const BrotherForm& form, BrotherRecord& r, BrotherExtRecord& ext);
// Servant code 2 elder (taking precedence) or 1 ministerial servant, the inactive bit, and the
// other bits of `old` unchanged.
std::uint8_t statusByte(std::uint8_t old, bool elder, bool servant, bool inactive);
bool hasExtText(const BrotherExtRecord& ext);

// The record of table entry `index` and his own contact record (someone else's counts as none);
// when his slot cannot be read, what the table knows of him, so that a save stays on him.
void readBrother(CObDoc& doc, int index, BrotherRecord& r, BrotherExtRecord& ext);

// An add form with the talks and unavailable weeks chosen on it: adds him with them; when his
// name ("%s %s") is already there and the user says Yes, that brother takes the form's data
// instead. He keeps his id, slot, contact record and roles, and what the add form leaves as it
// starts (no talks, active, no congregation) leaves his as it is; the weeks join his; a
// congregation chosen on the form moves him there.
FormSave addBrother(CObDoc& doc, const BrotherForm& form, const std::uint8_t (&talks)[32],
                    const std::vector<int>& unavailableWeeks);
// An edit form of brother `id`: refused when another brother has the name; his stored record
// takes the form's data and talks; a changed congregation moves him with them (no question).
FormSave saveBrother(CObDoc& doc, int id, const BrotherForm& form, const std::uint8_t (&talks)[32]);
// A surname that is empty or begins with a blank counts as missing.
bool surnameMissing(const std::string& surname);
std::string displayName(const std::string& first, const std::string& surname); // "%s %s"

// The automatic capital is left out by the languages whose code begins with "G", "U" or "f" and by
// "rus", "turkish" and "greek".
bool autoCapAllowed(const std::string& languageCode);
// The options sheet offers the automatic capital in the builds of "eng" and "polish" only.
bool offersAutoCap(const std::string& languageCode);
// A first letter a-z becomes upper case; a text beyond 14 characters is cut and the caret goes to
// its end. Returns whether the text changed.
bool autoCapital(std::string& text, int& caret);
// The first name kept when the two names together are too long: its initial and a full stop.
std::string fittedFirstName(const std::string& first, const std::string& surname);

std::string congregationCaption(const std::string& name);                // button 5
std::string talksCaption(int talkCount);                                 // button 6
std::string availabilityCaption(bool inactive, bool hasUnavailableWeek); // button 7
int talkCount(const std::uint8_t (&talks)[kTalkBitBytes]);

} // namespace brother

namespace contact {

// Whose lines the contact form shows.
enum class Whose
{
    Coordinator, // the public-talk coordinator of the congregation
    Speaker
};
// The phones (at least 6 characters after trimming, in the first free places) and the e-mail of
// one person: the coordinator's from 6 characters after trimming, the speaker's from 7.
struct ContactLines
{
    std::vector<std::string> phones;
    std::string email;
};
ContactLines contactLines(const BrotherRecord& r, const BrotherExtRecord& ext, Whose whose);
// The address lines the printed lists show: each of the record's two lines that has at least 4
// characters after trimming, in order.
std::vector<std::string> addressLines(const BrotherRecord& r);
// A phone can be dialled with fewer than 16 characters and more than 6 after trimming.
bool dialable(const std::string& phone);
// An address is copied with more than 3 characters and an at sign.
bool copyable(const std::string& email);
// " <string> - <name> ", or " <string> " without a name.
std::string groupCaption(int stringId, const std::string& name);
// The tel: address of a phone: its blanks left out.
std::string telAddress(const std::string& phone);

} // namespace contact
