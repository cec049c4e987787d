/*
 * Answers the talk details dialog and the category editor from the document's tables and hands
 * back texts and results for the dialog to show. A talk keeps its categories as topic ids in a
 * fixed array where 0 means an empty place, while the dialogs work with positions in the topic
 * table, so the code converts between the two. Adding or renaming a category can change positions
 * but not ids, which is why the edit functions remember the id and look its position up again
 * afterwards.
 */
#include "rules/TalkRules.h"

#include "store/CObDoc.h"
#include "store/NameCompare.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <set>

namespace talk {

std::string numberText(const CObDoc& doc, int talk)
{
    const auto& talks = doc.talks();
    // Talk n sits in slot n - 1, so talk 1 reads slot 0. The table may hold fewer entries than
    // kTalkCount, so both limits are tested before indexing.
    if (talk < 1 || talk > kTalkCount || talk > static_cast<int>(talks.size()))
        return {};
    return getText(talks[talk - 1].number);
}

std::string categoriesButtonText(bool editing, const std::string& number)
{
    return LoadString(editing ? str::kShowList : str::kChooseCategory) + " " + LoadString(str::kToChoose) +
           " " + number;
}

namespace {

bool carries(const TalkRecord& t, int id)
{
    // Empty places hold 0, so without the first test an id of 0 would match any talk with a place
    // to spare.
    return id != 0 && std::find(std::begin(t.topics), std::end(t.topics), id) != std::end(t.topics);
}

} // namespace

std::vector<CategoryLine> categoryLines(const CObDoc& doc, const TalkRecord& t, bool editing)
{
    std::vector<CategoryLine> out;
    const auto& topics = doc.topics();
    for (int i = 0; i < static_cast<int>(topics.size()); ++i) {
        const bool own = carries(t, topics[i].id);
        if (editing || own)
            out.push_back({getText(topics[i].name), i, own});
    }
    return out;
}

void storeCategories(const std::vector<TopicRecord>& topics, TalkRecord& t,
                     const std::vector<int>& selectedPositions)
{
    std::vector<int> positions = selectedPositions;
    // Sorting puts the ids in table order and lets unique drop repeats, which would otherwise use
    // up a second place. Selected positions 4, 1, 4 become 1, 4 and fill places 0 and 1.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    // Clearing first removes ids from an earlier, longer selection.
    std::fill(std::begin(t.topics), std::end(t.topics), 0);
    int place = 0;
    // Positions outside the table are skipped, and once all kTalkTopics places are full the
    // remaining ones are dropped without notice.
    for (int p : positions)
        if (p >= 0 && p < static_cast<int>(topics.size()) && place < kTalkTopics)
            t.topics[place++] = topics[p].id;
}

std::vector<DeliveryLine> deliveryLines(CObDoc& doc, int talk)
{
    std::vector<DeliveryLine> out;
    if (talk == 0)
        return out; // every empty week would match
    const WeekWindow& w = doc.weeks();
    // The newest week to look at is the one before the first shown week, but never past the last
    // row held. With base 100, 200 rows and first shown week 250 the scan runs from 249 down to
    // 100; if high falls below the base, the result is empty.
    const int high = std::min(doc.firstShownWeek() - 1, w.base() + w.rowCount() - 1);
    for (int x = high; x >= w.base(); --x)
        if (w.WeekRecord(x).talk == talk)
            out.push_back({doc.calendar().FormatWeek(x + 1, kWithYear, 0), x});
    return out;
}

std::string deliveryCaption(CObDoc& doc, const DeliveryLine& line)
{
    // The record is read again through the line's week index, so the line must come from the week
    // window as it is now. An empty name leaves out its separator too.
    const HistoryRecord& r = doc.weeks().WeekRecord(line.weekIndex);
    std::string caption = line.text;
    const std::string speaker = doc.BrotherNameById(r.incoming, false);
    if (!speaker.empty())
        caption += " - " + speaker;
    const std::string cong = doc.CongNameById(r.cong, false);
    if (!cong.empty())
        caption += " - " + cong;
    return caption;
}

void storeTalkForm(TalkRecord& t, const std::string& number, const std::string& title)
{
    // A shorter text passes through substr whole; a longer one loses its tail, so "S-1234" is
    // stored as "S-123".
    setText(t.number, number.substr(0, kNumberLength));
    setText(t.title, title.substr(0, kTitleLength));
}

} // namespace talk

namespace topic {

int freeId(const std::vector<TopicRecord>& topics)
{
    // Ids can have gaps after deletions, so they are collected first and the lowest gap is taken:
    // 1, 2, 4 gives 3. A result of 0 tells add that the id range is used up.
    std::set<int> used;
    for (const TopicRecord& t : topics)
        used.insert(t.id);
    for (int id = 1; id <= kLastId; ++id)
        if (!used.count(id))
            return id;
    return 0;
}

namespace {

int positionOfId(const CObDoc& doc, int id)
{
    const auto& topics = doc.topics();
    for (int i = 0; i < static_cast<int>(topics.size()); ++i)
        if (topics[i].id == id)
            return i;
    return -1;
}

// The position of another category with the same name, -1 when there is none.
int clash(const CObDoc& doc, const std::string& name, int exclude)
{
    // Both names are compared by their nameKey, not by their raw text. A rename passes its own
    // position as exclude so that it does not clash with itself; adding passes -1, which excludes
    // nothing.
    const std::string key = nameKey(name);
    const auto& topics = doc.topics();
    for (int i = 0; i < static_cast<int>(topics.size()); ++i)
        if (i != exclude && nameKey(getText(topics[i].name)) == key)
            return i;
    return -1;
}

EditResult duplicate(const CObDoc& doc, int found)
{
    EditResult r{Outcome::Duplicate};
    r.messageId = str::kNameExists;
    // The message quotes the stored name, which can differ from the typed one when only the keys
    // are equal.
    r.message = getText(doc.topics()[found].name) + " " + LoadString(str::kNameExists) + "\n\n";
    return r;
}

EditResult add(CObDoc& doc, const std::string& name)
{
    if (name.empty())
        return {Outcome::Unchanged};
    if (const int found = clash(doc, name, -1); found >= 0)
        return duplicate(doc, found);
    // Either limit refuses the addition: no id left in 1 to kLastId, or as many rows as the
    // document allows.
    if (freeId(doc.topics()) == 0 || doc.topics().size() >= doc.capacities().topics) {
        EditResult r{Outcome::Full};
        r.messageId = str::kTableFull;
        r.message = LoadString(str::kTableFull);
        return r;
    }
    TopicRecord record = zeroRecord<TopicRecord>();
    setText(record.name, name);
    const int id = doc.AddTopic(record); // gives the same smallest free id
    EditResult r{Outcome::Added, positionOfId(doc, id)};
    return r;
}

} // namespace

EditResult storeTopic(CObDoc& doc, int position, const std::string& typed)
{
    // The cut comes before the trim, so typed blanks count towards the 45 characters. A text of
    // blanks alone ends up empty and deletes when a position is given, or changes nothing when
    // adding.
    const std::string name = trimBlanks(typed.substr(0, kNameLength));
    if (position < 0)
        return add(doc, name);
    if (position >= static_cast<int>(doc.topics().size()))
        return {Outcome::Unchanged};
    if (name.empty()) {
        EditResult r{Outcome::Deleted};
        r.written = doc.DeleteTopic(position);
        return r;
    }
    if (const int found = clash(doc, name, position); found >= 0)
        return duplicate(doc, found);
    // The id is read before the rename, because afterwards this position may belong to another
    // category.
    const int id = doc.topics()[position].id;
    EditResult r{Outcome::Renamed};
    r.written = doc.RenameTopic(position, name);
    r.position = positionOfId(doc, id);
    return r;
}

} // namespace topic
