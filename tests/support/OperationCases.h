#pragma once
// One run of each journaled save operation over the small folder, for the suites that make its
// writes fail or kill it part way. Every operation the registry (store/SaveOperations.h) journals
// has at least one case here; OperationCases.EveryJournaledOperationHasACase checks it.
#include "backup/Backup.h"
#include "backup/MemoryFolders.h"
#include "rules/BrotherRules.h"
#include "store/SaveOperations.h"
#include "support/SmallFolder.h"

#include <functional>
#include <ostream>
#include <vector>

struct OperationCase
{
    const char* name;
    SaveOp op;
    std::function<bool(CObDoc&)> run;
};

inline void PrintTo(const OperationCase& c, std::ostream* os)
{
    *os << c.name;
}

inline std::string caseName(const ::testing::TestParamInfo<OperationCase>& param)
{
    return param.param.name;
}

// A set of the folder with one week more in its history and a map picture, restored.
inline bool restoreASet(CObDoc& doc)
{
    MemoryFolders folders;
    const std::string path = "/sets/Omb_25006_0905_06Jan25";
    MemoryFiles& set = folders.memory(path);
    for (const std::string& name : doc.files().list())
        set.put(name, doc.files().read(name, 1 << 24).value_or(""));
    set.put("talk.dat", bytesOfAll(doc.talks()));
    set.put("history.dat", doc.weeks().serialize() + bytesOf(weekOf(1320)));
    set.put("kat.jpg", "JPEG");
    return backup::restoreSet(doc, folders, path, "/sets", {2025, 6, 9, 5, 6, 1}).ok();
}

inline const std::vector<OperationCase>& operationCases()
{
    static const std::vector<OperationCase> cases = {
        {"DeleteLocalCong", SaveOp::DeleteCong, [](CObDoc& d) { return d.DeleteCong(1); }},
        {"DeleteCong", SaveOp::DeleteCong, [](CObDoc& d) { return d.DeleteCong(2); }},
        {"DeleteBrother", SaveOp::DeleteBrother, [](CObDoc& d) { return d.DeleteBrother(2); }},
        {"MoveBrother", SaveOp::MoveBrother, [](CObDoc& d) { return d.MoveBrother(2, 2, true); }},
        {"DeleteCircuit", SaveOp::DeleteCircuit, [](CObDoc& d) { return d.DeleteCircuit(0); }},
        {"DeleteTopic", SaveOp::DeleteTopic, [](CObDoc& d) { return d.DeleteTopic(0); }},
        {"AddBrother", SaveOp::AddBrother,
         [](CObDoc& d) {
             return d
                 .AddBrother(brotherRecord("Lik", "Nwel", 1), extRecord(0, "509-7"),
                             {d.currentWeek() + 2, d.currentWeek() + 3})
                 .has_value();
         }},
        {"UpdateBrother", SaveOp::UpdateBrother,
         [](CObDoc& d) {
             return d.UpdateBrother(1, brotherRecord("An", "Abelar", 2), extRecord(0, "3", "a@b"))
                 .has_value();
         }},
        {"SaveBrotherFormWithAMove", SaveOp::SaveBrotherForm,
         [](CObDoc& d) {
             BrotherRecord r;
             BrotherExtRecord x;
             brother::readBrother(d, *d.FindBrother(2), r, x);
             brother::BrotherForm form = brother::formOf(r, x);
             form.phone1 = "509-3333";
             form.email = "zo@bwa";
             form.congregation = 2;
             return brother::saveBrother(d, 2, form, r.talks).status == FormSave::Stored;
         }},
        {"StoreLocalRoles", SaveOp::StoreLocalRoles,
         [](CObDoc& d) {
             return d.StoreLocalRoles(
                 std::vector<std::uint16_t>(d.localBrothers().size(), kRoleChairman | kRoleReader));
         }},
        {"ImportCongregation", SaveOp::ImportCongregation, importOkay},
        {"Restore", SaveOp::Restore, restoreASet},
        {"CommitWeeks", SaveOp::SaveSchedule,
         [](CObDoc& d) {
             HistoryRecord w = d.WeekRecord(d.currentWeek());
             w.chairman = 3;
             return d.commitWeeks({{d.currentWeek(), w}});
         }},
    };
    return cases;
}

// The cases of every journaled operation but those whose failure keeps the edits in memory (their
// own tests show that).
inline std::vector<OperationCase> reloadingOperationCases()
{
    std::vector<OperationCase> out;
    for (const OperationCase& c : operationCases())
        if (c.op != SaveOp::SaveSchedule)
            out.push_back(c);
    return out;
}
