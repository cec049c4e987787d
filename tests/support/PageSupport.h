#pragma once
// A small document for the rules of the editing week pages: three congregations (Jakmèl meets on
// Saturday in odd years and on Monday in even ones), five brothers with a few prepared talks, and
// helpers that fill the weeks of the sheet's window by row.
#include "support/DocFixture.h"

#include "store/Calendar.h"

#include <functional>
#include <initializer_list>
#include <string>

class PageFixture : public DocFixture
{
  protected:
    // Congregation and brother ids (their slots in cong.dat / speaker.dat).
    static constexpr int kLocal = 1, kJakmel = 2, kOkap = 3;
    static constexpr int kCharles = 1, kEtienne = 2, kJoseph = 3, kLouis = 4, kNoel = 5;
    static constexpr int kMissing = 999; // an id no table holds

    void SetUp() override
    {
        files.put("cong.dat",
                  slotFile(std::vector{congRecord("P\xF2toprens Sant", kLocal),
                                       congRecord("Jakm\xE8l", kJakmel, 6, 1), congRecord("Okap", kOkap)}));
        files.put("speaker.dat",
                  slotFile(std::vector{brother("Dieunel", "Charles", kJakmel, kCharles, {12, 40}),
                                       brother("Ricardo", "Etienne", kOkap, kEtienne, {40}),
                                       brother("Wilner", "Joseph", kLocal, kJoseph, {8, 35}),
                                       brother("Frantz", "Louis", kLocal, kLouis, {}),
                                       brother("Emmanuel", "No\xEBl", kOkap, kNoel, {})}));
        open();
    }

    static BrotherRecord brother(const std::string& first, const std::string& surname, int cong, int id,
                                 std::initializer_list<int> talks)
    {
        BrotherRecord r = brotherRecord(first, surname, cong, id);
        for (int t : talks)
            setTalkBit(r.talks, t, true);
        return r;
    }

    // Week index of row `row` of the sheet.
    int first() const { return doc->firstShownWeek() - 1; }
    int x(int row) const { return first() + row; }
    const HistoryRecord& week(int row) const { return doc->WeekRecord(x(row)); }
    // Changes the week of row `row` and stores it, as a page does.
    void fill(int row, const std::function<void(HistoryRecord&)>& change)
    {
        HistoryRecord r = week(row);
        change(r);
        doc->StoreWeek(x(row), r);
    }
    std::string date(int row, unsigned options) { return doc->calendar().FormatWeek(x(row) + 1, options, 0); }
    std::string lineDate(int row) { return date(row, kShortMonth | kWithYear); }
};
