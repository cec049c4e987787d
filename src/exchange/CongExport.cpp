#include "exchange/CongExport.h"

#include "exchange/ExchangeRecord.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/Prompt.h"
#include "rules/CongRules.h"
#include "store/CObDoc.h"
#include "store/DataFile.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <cstring>
#include <vector>

namespace {

// Characters no file name may hold here or on Windows, where the file may travel next.
bool forbiddenInFileName(unsigned char c)
{
    if (c < 0x20 || c == 0x7F)
        return true;
    // The five bytes Windows-1252 leaves undefined stand for control characters.
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
        return true;
    return std::strchr("/\\:*?\"<>|", static_cast<char>(c)) != nullptr;
}

std::string fileStem(const std::string& congName)
{
    std::string stem = trimBlanks(congName);
    if (stem.size() > kExchangeStemBytes)
        stem.resize(kExchangeStemBytes);
    for (char& c : stem)
        if (forbiddenInFileName(static_cast<unsigned char>(c)))
            c = '_';
    if (stem.empty())
        return "_";
    if (stem.front() == '.') // no hidden file, and never "." or ".."
        stem.front() = '_';
    return stem;
}

std::uint8_t officerBits(const CongEntry& c, int brotherId)
{
    std::uint8_t bits = 0;
    if (c.elderCoordinator == brotherId)
        bits |= kExchangeElderCoordinator;
    if (c.talkCoordinator == brotherId)
        bits |= kExchangeTalkCoordinator;
    if (c.secretary == brotherId)
        bits |= kExchangeSecretary;
    return bits;
}

std::string headerBytes(CObDoc& doc, const CongEntry& c)
{
    const CongRecord r = cong::storedCong(doc, c.id);
    auto h = zeroRecord<ExchangeHeader>();
    setText(h.name, getText(r.name));
    setText(h.address1, getText(r.address1));
    setText(h.address2, getText(r.address2));
    setText(h.phone1, getText(r.phone1));
    setText(h.phone2, getText(r.phone2));
    setText(h.timeOdd, getText(r.timeOdd));
    setText(h.timeEven, getText(r.timeEven));
    setText(h.circuit, doc.CircuitNameById(r.circuit));
    return bytesOf(h);
}

// The record of brother `index` with his officer bits, or nothing when his record cannot be read.
std::string brotherBytes(CObDoc& doc, int index, std::uint8_t officers, bool talksShown)
{
    BrotherRecord r;
    if (doc.ReadBrother(index, r) == 0)
        return {};
    auto b = zeroRecord<ExchangeBrother>();
    setText(b.first, getText(r.first));
    setText(b.surname, getText(r.surname));
    setText(b.address1, getText(r.address1));
    setText(b.address2, getText(r.address2));
    setText(b.phone, getText(r.phone));
    BrotherExtRecord ext;
    if (r.ext != 0 && doc.ReadExt(r.ext, r.id, ext)) { // only a contact record that is his
        setText(b.phone2, getText(ext.phone2));
        setText(b.phone3, getText(ext.phone3));
        setText(b.email, getText(ext.email));
    }
    if (talksShown)
        std::memcpy(b.talks, r.talks, sizeof b.talks);
    b.status = r.status;
    b.roles = static_cast<std::uint8_t>(r.roles | officers);
    std::vector<int> weeks;
    doc.UnavailableWeeks(r.id, kExchangeUnavailableWeeks, weeks);
    for (std::size_t k = 0; k < weeks.size() && k < std::size(b.unavailable); ++k)
        b.unavailable[k] = static_cast<std::uint16_t>(weeks[k]);
    return bytesOf(b);
}

// Congregation `id`'s file with the number of brother records it holds.
std::pair<std::string, int> exportOf(CObDoc& doc, int id)
{
    const auto index = doc.FindCong(id);
    if (!index)
        return {};
    const CongEntry c = doc.congs()[*index]; // a copy: reading records never changes the table
    const bool local = id == doc.localCongregation();
    std::string out = headerBytes(doc, c);
    int count = 0;
    const auto& brothers = doc.brothers();
    for (int i = 0; i < static_cast<int>(brothers.size()); ++i) {
        const BrotherEntry& e = brothers[i];
        if (e.congregation != id)
            continue;
        const std::uint8_t officers = officerBits(c, e.id);
        // Of the local congregation only its active outgoing speakers give talks elsewhere.
        const bool givesTalks = !local || doc.IsLocalOutgoingSpeaker(i);
        if (!(givesTalks && anyTalkBit(e.talks)) && officers == 0)
            continue;
        const std::string bytes = brotherBytes(doc, i, officers, givesTalks);
        if (bytes.empty())
            continue;
        out += bytes;
        ++count;
    }
    return {std::move(out), count};
}

// String 1293 names the congregation and then its file as "<name>.C1D"; the file is named as it is
// really called, which may differ from the congregation's name in case and in characters.
std::string otherCongMessage(const std::string& congName, const std::string& fileName)
{
    const std::string& pattern = LoadString(str::kCongExported);
    const std::string named = "%1.C1D";
    const auto at = pattern.find(named);
    if (at == std::string::npos)
        return FormatMessage(pattern, congName);
    // The file name goes in as it is, never read as a pattern itself.
    return FormatMessage(pattern.substr(0, at), congName) + fileName +
           FormatMessage(pattern.substr(at + named.size()), congName);
}

} // namespace

std::string exchangeFileName(const std::string& congName)
{
    return fileStem(congName) + kExchangeExtension;
}

std::string exchangeFileOnDisk(const std::string& congName)
{
    return cp1252ToUtf8(exchangeFileName(congName));
}

std::string congExportBytes(CObDoc& doc, int id)
{
    return exportOf(doc, id).first;
}

CongExportResult writeCongExport(CObDoc& doc, Files& files, const std::string& name, int id)
{
    CongExportResult result;
    const auto index = doc.FindCong(id);
    if (!index)
        return result;
    const auto [bytes, count] = exportOf(doc, id);
    result.path = files.fullPath(name);
    // A file that cannot be written is told like every other failed write: no silent success.
    if (!saveWhole(files, name, bytes)) {
        result.messageId = str::kWriteFailed;
        result.message = FormatString(str::kWriteFailed, utf8ToCp1252(result.path));
        return result;
    }
    result.written = true;
    result.brothers = count;
    const std::string shown = utf8ToCp1252(name);
    if (id == doc.localCongregation()) {
        result.messageId = str::kLocalCongExported;
        result.message = FormatString(str::kLocalCongExported, shown) + FormatString(str::kSendFileTo, shown);
    } else {
        result.messageId = str::kCongExported;
        result.message = otherCongMessage(doc.CongName(*index, false), shown);
    }
    return result;
}

CongExportResult ExportCongregation(CObDoc& doc, int id)
{
    const auto index = doc.FindCong(id);
    if (!index)
        return {};
    const std::string name = exchangeFileOnDisk(doc.CongName(*index, false));
    CongExportResult result = writeCongExport(doc, doc.files(), name, id);
    doc.prompt().ask(result.messageId, result.message, Prompt::Ok);
    return result;
}
