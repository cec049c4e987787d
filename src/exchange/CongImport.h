#pragma once
// The import of a congregation exchange file (.c1d): reading its records safely, the plan the
// import dialog shows (which brothers are new or already there, who leaves the congregation, the
// circuit) and applying it through the document's whole record operations. Qt-free; never shows a
// message itself (the document reports refused writes).
#include "exchange/ExchangeRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CObDoc;
class Files;

// Files beyond this many records are no exchange file and are refused unread.
constexpr std::size_t kMaxExchangeRecords = 65535;
constexpr std::uint64_t kMaxExchangeFileBytes = kMaxExchangeRecords * kExchangeRecordSize;

// The records of one file; every text field ends inside its field and holds no control character.
struct ExchangeFile
{
    bool hasHeader = false; // at least one whole record
    ExchangeHeader header{};
    std::vector<ExchangeBrother> brothers; // records 1..count - 1; a partial last record is dropped
};

struct ExchangeRead
{
    enum Status
    {
        Read,
        Unreadable,
        TooLarge,
    } status = Unreadable;
    ExchangeFile file;
    int messageId = 0; // the message of a refusal
};

ExchangeFile parseExchangeFile(const std::string& bytes);
ExchangeRead readExchangeFile(Files& files, const std::string& name);
// The file at `path` anywhere on the disk, read through the folder it is in.
ExchangeRead readExchangeFile(const std::string& path);

// One brother record of the file as the list shows it.
struct ImportLine
{
    std::string text;   // "%s %s", or "* %s %s" when a brother of that name is there
    std::string name;   // the name he is found and stored by ("%s %s", trimmed and cut)
    int existingId = 0; // the brother the line updates with every line chosen at opening, 0 = none
};

// What the import does with one chosen line of the list.
struct PlannedBrother
{
    enum Action
    {
        Add,
        Update,
        LeaveOut, // an earlier chosen line already takes (or adds) the brother this line finds
    } action = Add;
    std::size_t line = 0; // the line, an index into lines()
    int id = 0;           // the brother the line finds, 0 = a new one
    int fromCong = 0;     // Update: his congregation before the import
    std::string name;     // first name first: as he is stored (Update), else the line's name
};

// A brother of the congregation found under the file's name whom the file no longer names.
struct DetachLine
{
    int id;
    std::string name; // first name first
};

// The texts of the dialog's statics for a selection of the list.
struct ImportTexts
{
    std::string circuit;   // button 1144
    std::string congState; // 1143
    std::string chosen;    // 1138
    std::string existing;  // 1139
    std::string added;     // 1140
    std::string clickOk;   // 1141
    std::string detach;    // 1149
    bool detachShown = false;
    std::vector<std::string> leftOut; // one text per chosen line that is left out
};

struct ImportedBrother
{
    int id;
    std::string name;
    bool added;
};

struct ImportResult
{
    enum Status
    {
        Stored,
        NameMissing, // a blank congregation name: nothing is stored
        Failed,      // a refused write (reported by the document): nothing of the import is stored
    } status = Failed;
    int congId = 0;
    bool congAdded = false;
    std::vector<ImportedBrother> brothers;
    std::vector<PlannedBrother> leftOut; // chosen lines that find a brother an earlier line takes
    std::vector<DetachLine> detached;
};

class CongImport
{
  public:
    // Characters of the congregation name the dialog's edit takes.
    static constexpr int kNameTyped = 49;

    CongImport(CObDoc& doc, ExchangeFile file);

    // The file's brother records that name someone, in file order; line i shows record i.
    const ExchangeFile& file() const { return m_file; }
    const std::vector<ImportLine>& lines() const { return m_lines; }
    const std::vector<DetachLine>& detachList() const { return m_detach; }
    // The congregation the detach list belongs to (found under the file's name at opening).
    int detachCong() const { return m_detachCong; }

    const std::string& name() const { return m_name; }
    // A changed name is looked up again; the detach list and the circuit stay as they are.
    void setName(const std::string& name);
    // The congregation of the current name, 0 = a new one.
    int existingCong() const { return m_existingCong; }

    int circuit() const { return m_circuit; }
    void setCircuit(int id) { m_circuit = id; }
    // Static 1145: the file's circuit name when no circuit of that name was found, else empty.
    const std::string& circuitMissingText() const { return m_circuitMissing; }

    // `selected[i]` tells whether line i is chosen (a shorter vector leaves the rest unchosen).
    ImportTexts texts(const std::vector<bool>& selected) const;
    // What apply(selected) does with each chosen line, in file order. A line finds a brother of its
    // name in the congregation being updated, else (the name was edited) in the congregation the
    // file's own name finds, else the first of that name anywhere (he is moved); namesakes of one
    // congregation are taken one per line. A line that finds a brother an earlier chosen line
    // already takes, or a name an earlier line adds, is left out.
    std::vector<PlannedBrother> plan(const std::vector<bool>& selected) const;
    // What apply(selected) reports, storing nothing (the brothers it would add have id 0).
    ImportResult preview(const std::vector<bool>& selected) const;
    // Adds or updates the congregation and the chosen brothers and detaches the listed ones, all
    // or nothing: a refused write leaves every file (and the document) as before the import.
    ImportResult apply(const std::vector<bool>& selected);

  private:
    ImportResult applySteps(const std::vector<bool>& selected);
    // A brother of the same name as some line, with what the plan needs of him.
    struct Namesake
    {
        int id;
        int cong;
        std::string name; // first name first, as stored
    };

    void findNamesakes();
    std::vector<const Namesake*> takers(const std::vector<Namesake>& namesakes) const;
    std::optional<int> storeCongregation(ImportResult& result);
    std::optional<ImportedBrother> importBrother(const ExchangeBrother& b, int congId, int existingId);
    bool detachListed(std::vector<DetachLine>& detached);

    CObDoc& m_doc;
    ExchangeFile m_file;
    std::vector<ImportLine> m_lines;
    std::vector<std::vector<Namesake>> m_namesakes; // per distinct name of the lines, in table order
    std::vector<std::size_t> m_nameOf;              // line i's entry in m_namesakes
    std::vector<DetachLine> m_detach;
    std::string m_name;
    int m_existingCong = 0;
    int m_detachCong = 0;
    int m_circuit = 0;
    std::string m_circuitMissing;
};
