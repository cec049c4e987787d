// Circuits, hospitality volunteers and topics: small name tables with ids.
#include "store/CObDoc.h"

#include "platform/Prompt.h"
#include "store/NameCompare.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <set>

namespace {

// Ids of circuits and volunteers, and of topics.
struct IdRange
{
    int first, last;
};
// Circuits and volunteers are numbered from the same range but each against its own table, so a
// circuit and a volunteer can share an id.
constexpr IdRange kNameListIds{30001, 30999};
constexpr IdRange kTopicIds{1, 99};

// The lowest free id of the range; past its last the search stops and last + 1 is taken.
template <class R> std::uint16_t freeId(const std::vector<R>& table, IdRange range)
{
    // With 30001 and 30003 in use the result is 30002. An id freed by a deletion is given out
    // again, so a deletion must clear what still refers to it.
    std::set<int> used;
    for (const R& r : table)
        used.insert(r.id);
    for (int id = range.first; id <= range.last; ++id)
        if (!used.count(id))
            return static_cast<std::uint16_t>(id);
    return static_cast<std::uint16_t>(range.last + 1);
}

template <class R> std::string nameOfRecord(const R& r, std::size_t)
{
    return getText(r.name);
}

std::string withoutTilde(std::string name)
{
    if (!name.empty() && name[0] == '~')
        name.erase(0, 1);
    return name;
}

} // namespace

void CObDoc::SortCircuits()
{
    sortByName(m_circuits, nameOfRecord<CircuitRecord>);
}

// Volunteers sort by their raw name, '~' included.
void CObDoc::SortVolunteers()
{
    sortByName(m_volunteers, nameOfRecord<HospitalityRecord>);
}

void CObDoc::SortTopics()
{
    sortByName(m_topics, nameOfRecord<TopicRecord>);
}

namespace {

// Returns the position of a matching name or -1; an exclude of -1 leaves out nothing. With
// displayName the stored "~Hall" is compared as "Hall", while text is compared as passed.
template <class R>
int findName(const std::vector<R>& table, const std::string& text, int exclude, bool displayName)
{
    const std::string key = nameKey(text);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<int>(i) == exclude)
            continue;
        const std::string name = getText(table[i].name);
        if (nameKey(displayName ? withoutTilde(name) : name) == key)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

namespace {

// Shows the duplicate-name message in an OK box when `text` names another entry.
template <class R>
bool refuseDuplicate(Prompt& prompt, const std::vector<R>& table, const std::string& text, int exclude,
                     bool display)
{
    const int found = findName(table, text, exclude, display);
    if (found < 0)
        return false;
    std::string name = getText(table[found].name);
    if (display)
        name = withoutTilde(name);
    prompt.ask(str::kNameExists, name + " " + LoadString(str::kNameExists) + "\n\n", Prompt::Ok);
    return true;
}

} // namespace

// True means the name is taken and the message was shown, the reverse of CheckCongName, where true
// means it is free.
bool CObDoc::CheckCircuitName(const std::string& text, int exclude)
{
    return refuseDuplicate(m_prompt, m_circuits, text, exclude, false);
}

bool CObDoc::CheckVolunteerName(const std::string& text, int exclude)
{
    return refuseDuplicate(m_prompt, m_volunteers, text, exclude, true);
}

// Overwrites r.id with a free one and returns it, or 0 when the table is full. The id is returned
// because sorting may put the new row anywhere.
int CObDoc::AddCircuit(CircuitRecord r)
{
    if (refuseFull(m_circuits.size(), m_cap.circuits))
        return 0;
    r.id = freeId(m_circuits, kNameListIds);
    m_circuits.push_back(r);
    SortCircuits();
    SaveCircuits();
    return r.id;
}

bool CObDoc::DeleteCircuit(int index)
{
    if (index < 0 || index >= static_cast<int>(m_circuits.size()))
        return false;
    return runOperation(SaveOp::DeleteCircuit, [&] { return deleteCircuitSteps(index); });
}

bool CObDoc::deleteCircuitSteps(int index)
{
    // The steps rely on DeleteCircuit having checked index.
    const std::uint16_t id = m_circuits[index].id;
    for (std::size_t c = 0; c < m_congs.size(); ++c) {
        if (m_congs[c].circuit != id)
            continue;
        // ReadCong fetches the full record, so the write back clears the circuit and keeps the
        // rest.
        CongRecord r;
        if (ReadCong(static_cast<int>(c), r)) {
            r.circuit = 0;
            WriteCongAt(m_congs[c].slot, r);
        }
        m_congs[c].circuit = 0;
    }
    m_circuits.erase(m_circuits.begin() + index);
    // An empty table leaves the file as it was, so the last circuit is removed by writing an empty file.
    return m_circuits.empty() ? saveFile(DataFileName(str::kCircuitFile), {}) : SaveCircuits();
}

int CObDoc::AddVolunteer(HospitalityRecord r)
{
    if (refuseFull(m_volunteers.size(), m_cap.volunteers))
        return 0;
    r.id = freeId(m_volunteers, kNameListIds);
    m_volunteers.push_back(r);
    SortVolunteers();
    SaveVolunteers();
    return r.id;
}

bool CObDoc::DeleteVolunteer(int index)
{
    if (index < 0 || index >= static_cast<int>(m_volunteers.size()))
        return false;
    m_volunteers.erase(m_volunteers.begin() + index);
    return m_volunteers.empty() ? saveFile(DataFileName(str::kHospitalFile), {}) : SaveVolunteers();
}

// Topic ids start at 1: with just the ten built-in topics loaded, the first added one gets 11.
int CObDoc::AddTopic(TopicRecord r)
{
    if (refuseFull(m_topics.size(), m_cap.topics))
        return 0;
    r.id = freeId(m_topics, kTopicIds);
    m_topics.push_back(r);
    SortTopics();
    SaveTopics();
    return r.id;
}

bool CObDoc::DeleteTopic(int index)
{
    if (index < 0 || index >= static_cast<int>(m_topics.size()))
        return false;
    return runOperation(SaveOp::DeleteTopic, [&] { return deleteTopicSteps(index); });
}

bool CObDoc::deleteTopicSteps(int index)
{
    const std::uint16_t id = m_topics[index].id;
    // A talk has several topic fields, and each one holding the id goes back to 0.
    for (TalkRecord& t : m_talks)
        for (auto& topic : t.topics)
            if (topic == id)
                topic = 0;
    m_topics.erase(m_topics.begin() + index);
    // Talks are saved before topics. If that fails the topic file is not written, so talks on disk
    // do not refer to a topic missing from it.
    if (!SaveTalks())
        return false;
    // The empty file also matters at the next load: since it exists, LoadTopics does not bring
    // back the built-in topics.
    return m_topics.empty() ? saveFile(DataFileName(str::kTopicFile), {}) : SaveTopics();
}

// Sorting may move the row, so index can mean another circuit after the call.
bool CObDoc::RenameCircuit(int index, const std::string& name)
{
    if (index < 0 || index >= static_cast<int>(m_circuits.size()))
        return false;
    setText(m_circuits[index].name, name);
    SortCircuits();
    return SaveCircuits();
}

bool CObDoc::RenameVolunteer(int index, const std::string& name)
{
    if (index < 0 || index >= static_cast<int>(m_volunteers.size()))
        return false;
    // The name is stored as passed; a leading '~' is kept and takes part in the sort.
    setText(m_volunteers[index].name, name);
    SortVolunteers();
    return SaveVolunteers();
}

// Also writes built-in topics to the file when they were only in memory, after which LoadTopics
// reads them from there.
bool CObDoc::RenameTopic(int index, const std::string& name)
{
    if (index < 0 || index >= static_cast<int>(m_topics.size()))
        return false;
    setText(m_topics[index].name, name);
    SortTopics();
    return SaveTopics();
}
