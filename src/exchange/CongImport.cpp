#include "exchange/CongImport.h"

#include "platform/Files.h"
#include "platform/PosixFiles.h"
#include "rules/BrotherRules.h"
#include "rules/CongRules.h"
#include "store/CObDoc.h"
#include "store/NameCompare.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace {

// A text field of the file made safe to use: it ends inside its field, the bytes after its end are
// zero, and control characters (line breaks and the like) become blanks.
template <std::size_t N> void makeSafe(char (&field)[N])
{
    field[N - 1] = 0;
    bool ended = false;
    for (char& c : field) {
        const auto b = static_cast<unsigned char>(c);
        if (ended || b == 0) {
            ended = true;
            c = 0;
        } else if (b < 0x20 || b == 0x7F) {
            c = ' ';
        }
    }
}

void makeSafe(ExchangeHeader& h)
{
    makeSafe(h.name);
    makeSafe(h.address1);
    makeSafe(h.address2);
    makeSafe(h.phone1);
    makeSafe(h.phone2);
    makeSafe(h.timeOdd);
    makeSafe(h.timeEven);
    makeSafe(h.circuit);
}

void makeSafe(ExchangeBrother& b)
{
    makeSafe(b.first);
    makeSafe(b.surname);
    makeSafe(b.address1);
    makeSafe(b.address2);
    makeSafe(b.phone);
    makeSafe(b.phone2);
    makeSafe(b.phone3);
    makeSafe(b.email);
}

std::string cutTo(const std::string& text, std::size_t limit)
{
    return text.size() > limit ? text.substr(0, limit) : text;
}

// What a brother's record keeps of a name from the file: trimmed, cut to the stored width.
std::string storedName(const char* field)
{
    return trimBlanks(cutTo(trimBlanks(field), brother::kNameStored));
}

std::string lookupName(const ExchangeBrother& b)
{
    return brother::displayName(storedName(b.first), storedName(b.surname));
}

bool extTextsPresent(const ExchangeBrother& b)
{
    return !isBlank(b.phone2) || !isBlank(b.phone3) || !isBlank(b.email);
}

bool isSelected(const std::vector<bool>& selected, std::size_t i)
{
    return i < selected.size() && selected[i];
}

// Writes congregation `id` and refreshes its entry only when the write succeeded, so that a refused
// write leaves the table as the file is.
bool storeCong(CObDoc& doc, int id, const CongRecord& r)
{
    const auto index = doc.FindCong(id);
    return index && doc.WriteCongAt(doc.congs()[*index].slot, r) && doc.UpdateCong(id, r);
}

void copyHeader(const ExchangeHeader& h, CongRecord& r)
{
    setText(r.address1, h.address1);
    setText(r.address2, h.address2);
    setText(r.phone1, h.phone1);
    setText(r.phone2, h.phone2);
    setText(r.timeOdd, h.timeOdd);
    setText(r.timeEven, h.timeEven);
}

void copyBrother(const ExchangeBrother& b, int congId, BrotherRecord& r, BrotherExtRecord& ext)
{
    setText(r.address1, b.address1);
    setText(r.address2, b.address2);
    setText(r.phone, b.phone);
    std::memcpy(r.talks, b.talks, sizeof r.talks);
    r.status = b.status;
    r.roles = static_cast<std::uint8_t>(b.roles & ~kExchangeOfficerBits);
    r.congregation = static_cast<std::uint16_t>(congId);
    setText(ext.phone2, b.phone2);
    setText(ext.phone3, b.phone3);
    setText(ext.email, b.email);
}

void takeOfficers(std::uint8_t roles, int id, CongRecord& r)
{
    const auto v = static_cast<std::uint16_t>(id);
    if (roles & kExchangeElderCoordinator)
        r.elderCoordinator = v;
    if (roles & kExchangeTalkCoordinator)
        r.talkCoordinator = v;
    if (roles & kExchangeSecretary)
        r.secretary = v;
}

// A brother who has left a congregation is no longer one of its officers.
void clearOfficers(CongRecord& r, const std::vector<int>& left)
{
    for (const int id : left)
        for (std::uint16_t* field : {&r.elderCoordinator, &r.talkCoordinator, &r.secretary})
            if (*field == id)
                *field = 0;
}

// The file's weeks replace his weeks from the current week up to the file's last one; weeks up to
// the current week are past and left alone. False once the table is full (reported).
bool takeWeeks(CObDoc& doc, int id, const ExchangeBrother& b)
{
    const int current = doc.currentWeek();
    const int last = *std::max_element(std::begin(b.unavailable), std::end(b.unavailable));
    if (last <= current)
        return true;
    std::vector<int> stored; // only the weeks he has: the file's last week may be far away
    doc.UnavailableWeeks(id, static_cast<int>(doc.unavailable().capacity()) + 1, stored);
    for (const int w : stored)
        if (w >= current && w < last)
            doc.RemoveUnavailable(id, w);
    for (const int w : b.unavailable)
        if (w > current && !doc.AddUnavailable(id, w))
            return false;
    return true;
}

} // namespace

ExchangeFile parseExchangeFile(const std::string& bytes)
{
    ExchangeFile out;
    const std::size_t count = std::min(bytes.size() / kExchangeRecordSize, kMaxExchangeRecords);
    if (count == 0)
        return out;
    out.hasHeader = true;
    out.header = recordAt<ExchangeHeader>(bytes, 0);
    makeSafe(out.header);
    out.brothers.reserve(count - 1);
    for (std::size_t i = 1; i < count; ++i) {
        out.brothers.push_back(recordAt<ExchangeBrother>(bytes, i * kExchangeRecordSize));
        makeSafe(out.brothers.back());
    }
    return out;
}

ExchangeRead readExchangeFile(Files& files, const std::string& name)
{
    ExchangeRead out;
    // One byte more than the bound tells a file that is too large from one that fills it.
    const auto bytes = files.read(name, kMaxExchangeFileBytes + 1);
    if (!bytes) {
        out.messageId = str::kImportUnreadable;
        return out;
    }
    if (bytes->size() > kMaxExchangeFileBytes) {
        out.status = ExchangeRead::TooLarge;
        out.messageId = str::kImportTooLarge;
        return out;
    }
    out.status = ExchangeRead::Read;
    out.file = parseExchangeFile(*bytes);
    return out;
}

ExchangeRead readExchangeFile(const std::string& path)
{
    const std::filesystem::path p = std::filesystem::absolute(path);
    PosixFiles folder(p.parent_path().string());
    return readExchangeFile(folder, p.filename().string());
}

CongImport::CongImport(CObDoc& doc, ExchangeFile file) : m_doc(doc), m_file(std::move(file))
{
    if (m_file.hasHeader)
        setName(cutTo(trimBlanks(m_file.header.name), kNameTyped));
    m_detachCong = m_existingCong;
    // A record without a surname names no one (a brother is never stored without one).
    std::erase_if(m_file.brothers, [](const ExchangeBrother& b) { return storedName(b.surname).empty(); });

    for (const ExchangeBrother& b : m_file.brothers)
        m_lines.push_back({{}, lookupName(b), 0});
    findNamesakes();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const ExchangeBrother& b = m_file.brothers[i];
        m_lines[i].text = m_namesakes[m_nameOf[i]].empty() ? m_lines[i].name
                                                           : "* " + brother::displayName(b.first, b.surname);
    }
    for (const PlannedBrother& p : plan(std::vector<bool>(m_lines.size(), true)))
        if (p.action == PlannedBrother::Update)
            m_lines[p.line].existingId = p.id;
    if (m_detachCong != 0) {
        std::unordered_set<std::string> named;
        for (const ImportLine& line : m_lines)
            named.insert(nameKey(line.name));
        for (std::size_t i = 0; i < m_doc.brothers().size(); ++i) {
            const BrotherEntry& e = m_doc.brothers()[i];
            const std::string name = m_doc.BrotherName(static_cast<int>(i), false);
            if (e.congregation == m_detachCong && !named.count(nameKey(name)))
                m_detach.push_back({e.id, name});
        }
    }

    if (const auto index = m_doc.FindCong(m_existingCong))
        m_circuit = m_doc.congs()[*index].circuit;
    if (m_circuit == 0)
        m_circuit = m_doc.CircuitIdByName(m_file.header.circuit);
    if (m_circuit == 0 && !isBlank(m_file.header.circuit))
        m_circuitMissing = FormatString(str::kCircuitNotFound, m_file.header.circuit);
}

void CongImport::setName(const std::string& name)
{
    m_name = name;
    m_existingCong = m_doc.CongIdByName(cong::storedName(trimBlanks(name))).value_or(0);
}

// One pass over the brother table: every brother whose name is that of some line, in table order.
void CongImport::findNamesakes()
{
    std::unordered_map<std::string, std::size_t> names;
    m_namesakes.clear();
    m_nameOf.clear();
    for (const ImportLine& line : m_lines) {
        const auto [at, added] = names.emplace(nameKey(line.name), m_namesakes.size());
        if (added)
            m_namesakes.emplace_back();
        m_nameOf.push_back(at->second);
    }
    for (std::size_t i = 0; i < m_doc.brothers().size(); ++i) {
        std::string name = m_doc.BrotherName(static_cast<int>(i), false);
        const auto found = names.find(nameKey(name));
        if (found != names.end()) {
            const BrotherEntry& e = m_doc.brothers()[i];
            m_namesakes[found->second].push_back({e.id, e.congregation, std::move(name)});
        }
    }
}

// The brothers the lines of one name take, in turn. Namesakes in the congregation being updated (or
// the one the file's own name finds) are distinct brothers of it, as its own file lists them; of any
// other congregation only the first is taken to be the brother named. Nobody of the name: one brother
// is added (null).
std::vector<const CongImport::Namesake*> CongImport::takers(const std::vector<Namesake>& namesakes) const
{
    for (const int cong : {m_existingCong, m_detachCong}) {
        std::vector<const Namesake*> own;
        for (const Namesake& n : namesakes)
            if (cong != 0 && n.cong == cong)
                own.push_back(&n);
        if (!own.empty())
            return own;
    }
    return {namesakes.empty() ? nullptr : &namesakes.front()};
}

std::vector<PlannedBrother> CongImport::plan(const std::vector<bool>& selected) const
{
    std::vector<std::optional<std::vector<const Namesake*>>> takersOf(m_namesakes.size());
    std::vector<std::size_t> taken(m_namesakes.size(), 0);
    std::vector<PlannedBrother> out;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (!isSelected(selected, i))
            continue;
        const std::size_t n = m_nameOf[i];
        if (!takersOf[n])
            takersOf[n] = takers(m_namesakes[n]);
        const auto& candidates = *takersOf[n];
        PlannedBrother p;
        p.line = i;
        p.name = m_lines[i].name;
        if (taken[n] == candidates.size()) {
            p.action = PlannedBrother::LeaveOut; // every brother of the name is taken already
            p.id = candidates.back() ? candidates.back()->id : 0;
        } else if (const Namesake* found = candidates[taken[n]++]) {
            p.action = PlannedBrother::Update;
            p.id = found->id;
            p.fromCong = found->cong;
            p.name = found->name;
        }
        out.push_back(std::move(p));
    }
    return out;
}

ImportResult CongImport::preview(const std::vector<bool>& selected) const
{
    ImportResult result;
    if (cong::nameMissing(cong::storedName(trimBlanks(m_name)))) {
        result.status = ImportResult::NameMissing;
        return result;
    }
    result.status = ImportResult::Stored;
    result.congId = m_existingCong;
    result.congAdded = m_existingCong == 0;
    for (PlannedBrother& p : plan(selected)) {
        if (p.action == PlannedBrother::LeaveOut)
            result.leftOut.push_back(std::move(p));
        else
            result.brothers.push_back({p.id, p.name, p.action == PlannedBrother::Add});
    }
    result.detached = m_detach;
    return result;
}

ImportTexts CongImport::texts(const std::vector<bool>& selected) const
{
    ImportTexts t;
    const std::string circuitName = m_doc.CircuitNameById(m_circuit);
    t.circuit = m_circuit != 0 ? circuitName : LoadString(str::kChooseCircuit);
    t.congState = LoadString(m_existingCong != 0 ? str::kCongReplaced : str::kCongAdded);
    int chosen = 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        chosen += isSelected(selected, i) ? 1 : 0;
    int existing = 0, added = 0;
    for (const PlannedBrother& p : plan(selected)) {
        existing += p.action == PlannedBrother::Update ? 1 : 0;
        added += p.action == PlannedBrother::Add ? 1 : 0;
        if (p.action == PlannedBrother::LeaveOut)
            t.leftOut.push_back(FormatString(str::kImportLeftOut, p.name));
    }
    char number[64];
    std::snprintf(number, sizeof number, "%d %s %d ", chosen, LoadString(str::kAmongWord).c_str(),
                  static_cast<int>(m_lines.size()));
    t.chosen = FormatString(str::kBrothersChosen, number);
    // A count of none says nothing rather than "brothers already there".
    if (existing > 0)
        t.existing = FormatString(str::kBrothersExisting, std::to_string(existing) + " ");
    if (added > 0)
        t.added = FormatString(str::kBrothersAdded, std::to_string(added) + " ");
    t.clickOk = LoadString(str::kClickOkToImport);
    t.detachShown = !m_detach.empty();
    if (t.detachShown)
        t.detach = std::to_string(m_detach.size()) + " " +
                   FormatString(str::kBrothersDetached, m_doc.CongNameById(m_detachCong, false));
    return t;
}

// One brother of the file: brother `existingId` updated, or (0) a new one added.
std::optional<ImportedBrother> CongImport::importBrother(const ExchangeBrother& b, int congId, int existingId)
{
    const bool isNew = existingId == 0;
    BrotherRecord r = zeroRecord<BrotherRecord>();
    BrotherExtRecord ext = zeroRecord<BrotherExtRecord>();
    std::optional<int> id;
    if (isNew) {
        setText(r.first, storedName(b.first));
        setText(r.surname, storedName(b.surname));
        copyBrother(b, congId, r, ext);
        id = m_doc.AddBrother(r, extTextsPresent(b) ? ext : zeroRecord<BrotherExtRecord>());
    } else {
        // His names stay as stored; his remarks stay in his contact record.
        brother::readBrother(m_doc, m_doc.FindBrother(existingId).value_or(-1), r, ext);
        copyBrother(b, congId, r, ext);
        id = m_doc.UpdateBrother(existingId, r, ext);
    }
    if (!id)
        return std::nullopt;
    return ImportedBrother{*id, m_doc.BrotherNameById(*id, false), isNew};
}

// The listed brothers leave their congregation; false at the first refused write.
bool CongImport::detachListed(std::vector<DetachLine>& detached)
{
    for (const DetachLine& d : m_detach) {
        const auto index = m_doc.FindBrother(d.id);
        if (!index)
            continue; // gone meanwhile
        BrotherRecord r;
        BrotherExtRecord ext;
        brother::readBrother(m_doc, *index, r, ext);
        r.congregation = 0;
        if (!m_doc.UpdateBrother(d.id, r, ext))
            return false;
        detached.push_back(d);
    }
    return true;
}

std::optional<int> CongImport::storeCongregation(ImportResult& result)
{
    const std::string name = cong::storedName(trimBlanks(m_name));
    int congId = m_doc.CongIdByName(name).value_or(0);
    if (congId == 0) {
        CongRecord fresh = zeroRecord<CongRecord>();
        setText(fresh.name, name);
        const auto added = m_doc.AddCong(fresh);
        if (!added)
            return std::nullopt;
        congId = *added;
        result.congAdded = true;
    }
    result.congId = congId;
    CongRecord r = cong::storedCong(m_doc, congId);
    r.circuit = static_cast<std::uint16_t>(m_circuit);
    copyHeader(m_file.header, r); // name, weekdays and map stay as stored
    if (!storeCong(m_doc, congId, r))
        return std::nullopt;
    return congId;
}

ImportResult CongImport::apply(const std::vector<bool>& selected)
{
    if (cong::nameMissing(cong::storedName(trimBlanks(m_name)))) {
        ImportResult result;
        result.status = ImportResult::NameMissing;
        return result;
    }
    ImportResult result;
    // One batch: each master file is written once, whole, however many brothers come in; the table
    // has room for all of them.
    m_doc.makeRoomForBrothers(static_cast<std::size_t>(std::count(selected.begin(), selected.end(), true)));
    const bool done = m_doc.runOperation(SaveOp::ImportCongregation, [&] {
        return m_doc.runRecordBatch([&] {
            result = applySteps(selected);
            return result.status == ImportResult::Stored;
        });
    });
    if (!done) {
        result.status = ImportResult::Failed;
        result.brothers.clear();
        result.detached.clear();
        result.leftOut.clear();
        result.congAdded = false;
    }
    return result;
}

ImportResult CongImport::applySteps(const std::vector<bool>& selected)
{
    ImportResult result;
    // The plan over the table as it is now, made before anything is stored: what the dialog and
    // the dry run showed.
    setName(m_name);
    findNamesakes();
    const std::vector<PlannedBrother> planned = plan(selected);
    // The congregation decides: when its record is refused nothing else is written.
    const auto congId = storeCongregation(result);
    if (!congId)
        return result;

    bool refused = false;
    bool weeksFull = false;
    CongRecord officers = cong::storedCong(m_doc, *congId);
    const CongRecord before = officers;
    std::map<int, std::vector<int>> left; // congregation -> the brothers who left it
    for (const PlannedBrother& p : planned) {
        if (p.action == PlannedBrother::LeaveOut) {
            result.leftOut.push_back(p);
            continue;
        }
        const ExchangeBrother& b = m_file.brothers[p.line];
        const auto stored = importBrother(b, *congId, p.id);
        if (!stored) {
            refused = true; // the file refuses them all; one message has told it
            break;
        }
        result.brothers.push_back(*stored);
        if (p.fromCong != 0 && p.fromCong != *congId)
            left[p.fromCong].push_back(stored->id); // moved in
        takeOfficers(b.roles, stored->id, officers);
        if (!weeksFull)
            weeksFull = !takeWeeks(m_doc, stored->id, b);
    }
    if (!refused)
        refused = !detachListed(result.detached);
    for (const DetachLine& d : result.detached)
        left[m_detachCong].push_back(d.id);
    for (const auto& [congLeft, ids] : left) {
        if (congLeft == *congId) {
            clearOfficers(officers, ids);
        } else if (m_doc.FindCong(congLeft)) {
            CongRecord old = cong::storedCong(m_doc, congLeft);
            const CongRecord unchanged = old;
            clearOfficers(old, ids);
            if (std::memcmp(&old, &unchanged, sizeof old) != 0 && !storeCong(m_doc, congLeft, old))
                refused = true;
        }
    }
    if (std::memcmp(&before, &officers, sizeof before) != 0 && !storeCong(m_doc, *congId, officers))
        refused = true;
    if (!m_doc.SaveUnavailable())
        refused = true;
    // The local brothers list follows when the operation is complete.
    result.status = refused ? ImportResult::Failed : ImportResult::Stored;
    return result;
}
