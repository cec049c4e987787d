#pragma once
// Rules of the talk details and category dialogs that need no widget: the number text of a talk,
// the categories a talk carries and how a selection fills its 26 places, the weeks it was
// delivered locally, and adding, renaming and deleting categories with their id rule. Qt-free;
// never shows a message: the text a dialog shows is returned.
#include "store/MasterRecords.h"

#include <string>
#include <vector>

class CObDoc;

namespace talk {

constexpr int kNumberLength = 5;
constexpr int kTitleLength = 91;

// "12", "S-3": the number text of talk n (table entry n - 1); empty outside 1..256.
std::string numberText(const CObDoc& doc, int talk);

// Button 1029: "Chwazi yon Ribrik" (view) or "Gade Lis la" (editing), then "Pou Chwazi" and the
// number text, each after a blank.
std::string categoriesButtonText(bool editing, const std::string& number);

struct CategoryLine
{
    std::string name;
    int position; // in the category table
    bool selected;
};
// In category-table order: the view lists the talk's own categories, editing lists them all
// with the talk's ones selected.
std::vector<CategoryLine> categoryLines(const CObDoc& doc, const TalkRecord& t, bool editing);
// Fills the 26 places with the selected categories in list (table) order; the rest become 0.
void storeCategories(const std::vector<TopicRecord>& topics, TalkRecord& t,
                     const std::vector<int>& selectedPositions);

struct DeliveryLine
{
    std::string text; // the date
    int weekIndex;
};
// The weeks from the first shown week back to the oldest held in which `talk` was the visiting
// talk, latest first.
std::vector<DeliveryLine> deliveryLines(CObDoc& doc, int talk);
// Caption for a selected line: the date, " - " and the speaker, " - " and his congregation when
// it is known.
std::string deliveryCaption(CObDoc& doc, const DeliveryLine& line);

// OK, "Apre", "Anvan": the number text (5 characters) and the title (91) into the entry.
void storeTalkForm(TalkRecord& t, const std::string& number, const std::string& title);

} // namespace talk

namespace topic {

constexpr int kNameLength = 45;
constexpr int kLastId = 100;

// The smallest free id 1..99, then 100; 0 when 1..100 are all taken (a second 100 would stand
// for two categories at once).
int freeId(const std::vector<TopicRecord>& topics);

enum class Outcome
{
    Added,
    Renamed,
    Deleted,
    Unchanged, // nothing typed while adding
    Duplicate, // message: the name it clashes with and "Non an deja la."
    Full       // message: the table-full text
};

struct EditResult
{
    Outcome outcome = Outcome::Unchanged;
    int position = -1; // of the added or renamed category after sorting
    int messageId = 0; // of the message to show, 0 = none
    std::string message = {};
    bool written = true; // false: a file could not be written (the document has said so)
};

// OK of the category editor. `position` -1 adds; otherwise the category at that table position
// is renamed, or deleted (and removed from every talk) when the typed name is empty. The typed
// text is cut to 45 characters and trimmed.
EditResult storeTopic(CObDoc& doc, int position, const std::string& typed);

} // namespace topic
