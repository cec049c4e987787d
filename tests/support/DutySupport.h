#pragma once
// A small local congregation for the duty and summary suites: brothers Alexis, Baptiste and Charles
// (in table order) may be chairman and reader, Aaron may too but is suspended, Dorval only chairman,
// Etienne belongs to another congregation; hosts are added by the tests. Hospitality and reader
// scheduling are on. Weeks are filled by row of the sheet's window.
#include "support/DocEdits.h"
#include "support/DocFixture.h"

#include "rules/DutyRules.h"
#include "store/Calendar.h"

#include <functional>
#include <string>

class DutyFixture : public DocFixture
{
  public:
    static constexpr int kLocal = 1, kOther = 2;
    static constexpr int kAaron = 1, kAlexis = 2, kBaptiste = 3, kCharles = 4, kDorval = 5, kEtienne = 6;
    static constexpr std::uint8_t kBoth = kRoleChairman | kRoleReader;

  protected:
    void SetUp() override { openWithLocal(kLocal); }

  public: // the tables of cases reach these through a reference
    CObDoc& d() { return *doc; }

    void openWithLocal(int local)
    {
        files.put("cong.dat",
                  slotFile(std::vector{congRecord("P\xF2toprens", kLocal), congRecord("Okap", kOther)}));
        BrotherRecord aaron = brotherRecord("Jean", "Aaron", kLocal, kAaron, kBoth);
        aaron.status = kInactive;
        files.put("speaker.dat",
                  slotFile(std::vector{aaron, brotherRecord("Paul", "Alexis", kLocal, kAlexis, kBoth),
                                       brotherRecord("Rene", "Baptiste", kLocal, kBaptiste, kBoth),
                                       brotherRecord("Marc", "Charles", kLocal, kCharles, kBoth),
                                       brotherRecord("Luc", "Dorval", kLocal, kDorval, kRoleChairman),
                                       brotherRecord("Ricardo", "Etienne", kOther, kEtienne, kBoth)}));
        iniFiles.put("ombry.INI", "[Congregation]\r\nNumber=" + std::to_string(local) + "\r\n");
        open();
        editOptions(*doc, [&](GeneralSettings& o) { o.hospitality = 1; });
        editOptions(*doc, [&](GeneralSettings& o) { o.readers = 1; });
    }
    // Only Alexis, Baptiste and Charles keep their roles, so that rotations are easy to read.
    void onlyThreeCandidates()
    {
        std::vector<std::uint16_t> roles;
        for (const LocalBrotherEntry& l : doc->localBrothers())
            roles.push_back(l.id == kDorval ? 0 : l.roles);
        ASSERT_TRUE(doc->StoreLocalRoles(roles));
    }
    int addHost(const std::string& name)
    {
        return doc->AddVolunteer(namedRecord<HospitalityRecord>(name, 0));
    }

    int first() const { return doc->firstShownWeek() - 1; }
    int x(int row) const { return first() + row; }
    const HistoryRecord& week(int row) { return doc->WeekRecord(x(row)); }
    void fill(int row, const std::function<void(HistoryRecord&)>& change)
    {
        HistoryRecord r = doc->WeekRecord(x(row));
        change(r);
        doc->StoreWeek(x(row), r);
    }
    void clear(int row)
    {
        HistoryRecord r = zeroRecord<HistoryRecord>();
        r.week = static_cast<std::uint16_t>(x(row) + 1);
        doc->StoreWeek(x(row), r);
    }
    void event(int row, std::uint16_t flags)
    {
        fill(row, [flags](HistoryRecord& r) { r.flags = static_cast<std::uint16_t>(r.flags | flags); });
    }
    void hold(int row, Duty duty, int id) { setHolder(*doc, duty, x(row), id); }
    std::vector<int> holders(Duty duty, int rows)
    {
        std::vector<int> out;
        for (int r = 0; r < rows; ++r)
            out.push_back(holderOf(week(r), duty));
        return out;
    }
    std::string date(int row, unsigned options) { return doc->calendar().FormatWeek(x(row) + 1, options, 0); }
};
