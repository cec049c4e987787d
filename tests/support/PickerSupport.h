#pragma once
// A document for the picker, talk and wish list suites: circuits, congregations and brothers added
// through the document, and weeks set around the first shown week (the current week on
// 6 January 2025). Qt-free.
#include "support/DocFixture.h"

#include <optional>
#include <string>
#include <vector>

// A table index from an add operation, whether it answers with an index (-1 refused) or an optional.
class PickerFixture : public DocFixture
{
  protected:
    void SetUp() override { open(); }

    int C() const { return doc->currentWeek(); }    // week number; week index C - 1 is this week
    int F() const { return doc->firstShownWeek(); } // equals C here

    int addCircuit(const std::string& name) { return doc->AddCircuit(namedRecord<CircuitRecord>(name, 0)); }
    int addCong(const std::string& name, int circuit = 0)
    {
        CongRecord r = congRecord(name);
        r.circuit = static_cast<std::uint16_t>(circuit);
        const auto id = doc->AddCong(r);
        EXPECT_TRUE(id) << name;
        return id.value_or(0);
    }
    // status: 1 ministerial servant, 2 elder, | kInactive for a suspended brother.
    int addBrother(const std::string& first, int cong, std::vector<int> talks, std::uint8_t status = 0,
                   const std::string& remarks = {})
    {
        BrotherRecord r = brotherRecord(first, "Jozef", cong);
        r.status = status;
        for (int t : talks)
            setTalkBit(r.talks, t, true);
        BrotherExtRecord ext = zeroRecord<BrotherExtRecord>();
        setText(ext.remarks, remarks);
        const auto id = doc->AddBrother(r, ext);
        EXPECT_TRUE(id) << first;
        return id.value_or(0);
    }
    int positionOf(int brotherId) const
    {
        for (int i = 0; i < static_cast<int>(doc->brothers().size()); ++i)
            if (doc->brothers()[i].id == brotherId)
                return i;
        return -1;
    }
    int congPositionOf(int congId) const
    {
        for (int i = 0; i < static_cast<int>(doc->congs().size()); ++i)
            if (doc->congs()[i].id == congId)
                return i;
        return -1;
    }
    // Week index x: a visit of `speaker` from `cong` with `talk`.
    void setIncoming(int x, int speaker, int cong, int talk)
    {
        HistoryRecord r = doc->WeekRecord(x);
        r.incoming = static_cast<std::uint16_t>(speaker);
        r.cong = static_cast<std::uint16_t>(cong);
        r.talk = static_cast<std::uint16_t>(talk);
        doc->StoreWeek(x, r);
    }
    void setTalk(int x, int talk) { setIncoming(x, 0, 0, talk); }
    std::string weekText(int week, unsigned options) { return doc->calendar().FormatWeek(week, options, 0); }
};
