/*
 * Checks the scheduling rules as plain function calls: which pages the sheet has, which command
 * opens which page, how rows map to weeks, how a week turns into a line of text, and how events
 * and their permissions behave. The tests that need data create a UiDoc and let
 * buildSampleSchedule fill it, then change single weeks through WeekRecord and compare the
 * returned text or flags. Week indexes count from zero while week numbers are one higher, so many
 * expected values differ by one. Expected names are Windows-1252 bytes, with each accented letter
 * taking one byte.
 */
#include "support/ScheduleSupport.h"

#include "rules/EventRules.h"
#include "rules/ScheduleRules.h"
#include "rules/WeekLines.h"
#include "store/StringTable.h"
#include "ui/widgets/TabStopList.h"

#include <QtTest>

using namespace week_flags;
Q_DECLARE_METATYPE(SheetPage)

namespace {
// The first six bytes of each caption (Windows-1252).
QByteArray pagesText(const std::vector<SheetPage>& pages)
{
    // Page captions are joined into one byte array, so a single comparison covers both the set of
    // pages and their order.
    QByteArrayList names;
    for (const SheetPage p : pages)
        names << QByteArray::fromStdString(pageCaption(p).substr(0, 6));
    return names.join(',');
}
} // namespace

// The rules of the schedule sheet and its event editor that need no widget.
class ScheduleRulesTest : public QObject
{
    Q_OBJECT
  private slots:
    void pagesFollowTheSchedulingOptions_data()
    {
        QTest::addColumn<bool>("hospitality");
        QTest::addColumn<bool>("readers");
        QTest::addColumn<QByteArray>("pages");
        // The cut falls after six bytes, so the outgoing page shows as "Orat\xE8 " with its
        // trailing space; the accented letter counts as one byte.
        QTest::newRow("neither") << false << false << QByteArray("Rezime,Diskou,Prezid,Orat\xE8 ,Asanbl");
        QTest::newRow("readers") << false << true
                                 << QByteArray("Rezime,Diskou,Prezid,Lekt\xE8 ,Orat\xE8 ,Asanbl");
        QTest::newRow("hosts") << true << false << QByteArray("Rezime,Diskou,Prezid,Ospita,Orat\xE8 ,Asanbl");
        QTest::newRow("both") << true << true
                              << QByteArray("Rezime,Diskou,Prezid,Ospita,Lekt\xE8 ,Orat\xE8 ,Asanbl");
    }
    void pagesFollowTheSchedulingOptions()
    {
        QFETCH(bool, hospitality);
        QFETCH(bool, readers);
        QFETCH(QByteArray, pages);
        QCOMPARE(pagesText(sheetPages(hospitality, readers)), pages);
    }

    void commandsOpenOnTheirPage_data()
    {
        QTest::addColumn<bool>("hospitality");
        QTest::addColumn<bool>("readers");
        // Each list holds the expected tab position per command, with -1 where the options leave
        // the page out. An optional page pushes the later ones along: outgoing is at 3 with
        // neither option, at 4 with one and at 5 with both.
        QTest::addColumn<QList<int>>("starts"); // summary, local, chairman, hosts, reader, outgoing
        QTest::newRow("neither") << false << false << QList<int>{0, 1, 2, -1, -1, 3};
        QTest::newRow("readers") << false << true << QList<int>{0, 1, 2, -1, 3, 4};
        QTest::newRow("hosts") << true << false << QList<int>{0, 1, 2, 3, -1, 4};
        QTest::newRow("both") << true << true << QList<int>{0, 1, 2, 3, 4, 5};
    }
    void commandsOpenOnTheirPage()
    {
        QFETCH(bool, hospitality);
        QFETCH(bool, readers);
        QFETCH(QList<int>, starts);
        using namespace cmd;
        // The order must match the columns of "starts", because the loop pairs the two by
        // position.
        const int commands[] = {kSummary, kLocalTalks, kChairman, kHospitality, kReader, kOutgoing};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(startPageOfCommand(commands[i], hospitality, readers), starts[i]);
        // A command number that belongs to no page gives -1, the same answer as for a page that is
        // left out.
        QCOMPARE(startPageOfCommand(32844, hospitality, readers), -1);
    }

    void commandsAreEnabledByTheDocument()
    {
        UiDoc u;
        using namespace cmd;
        // The empty document comes first, since buildSampleSchedule adds the brothers that turn
        // these commands on. Outgoing is enabled even without them, and an unknown command stays
        // disabled.
        QVERIFY(!scheduleCommandEnabled(kChairman, *u.doc)); // no local brothers yet
        QVERIFY(!scheduleCommandEnabled(kHospitality, *u.doc));
        QVERIFY(!scheduleCommandEnabled(kReader, *u.doc));
        QVERIFY(scheduleCommandEnabled(kOutgoing, *u.doc));
        QVERIFY(!scheduleCommandEnabled(12345, *u.doc));
        buildSampleSchedule(u);
        for (const int command : {kSummary, kLocalTalks, kChairman, kHospitality, kReader, kOutgoing})
            QVERIFY(scheduleCommandEnabled(command, *u.doc));
    }

    void windowRowsMapToWeekIndexes()
    {
        // The first argument is the week number of row 0, and the result is a zero-based index:
        // 1306 + 0 - 1 = 1305, and 1306 + 25 - 1 = 1330.
        QCOMPARE(weekIndexOfRow(1306, 0), 1305);
        QCOMPARE(weekIndexOfRow(1306, 25), 1330);
        QCOMPARE(rowOfWeekIndex(1306, 1305), 0);
        QCOMPARE(rowOfWeekIndex(1306, 1330), 25);
        // Index 1331 would be row 26, one past the last row 25, and 1304 lies just before row 0;
        // both give -1.
        QCOMPARE(rowOfWeekIndex(1306, 1331), -1);
        QCOMPARE(rowOfWeekIndex(1306, 1304), -1);
    }

    void starWinsOverConflictButBothAreSeen()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        // The record is changed before the marks are computed, so this one person gets both
        // reasons at once. The prefix has room for one sign and shows the star, while the two
        // booleans still report both.
        doc.WeekRecord(s.week(3)).outSpeaker[0] = s.noel; // away and also sent out
        const PersonMark away = personMark(doc, s.noel, s.week(3), duty::kIncoming);
        QCOMPARE(away.prefix, std::string("* "));
        QVERIFY(away.star && away.conflict);
        // In week 3 the sample has this brother as chairman and as reader, which is a conflict
        // without a star. In week 0 he has a single duty and gets no mark.
        const PersonMark twice = personMark(doc, s.louis, s.week(3), duty::kChairman);
        QCOMPARE(twice.prefix, std::string("# "));
        QVERIFY(!twice.star && twice.conflict);
        QCOMPARE(personMark(doc, s.louis, s.week(0), duty::kReader).prefix, std::string());
        // Person 0 means that nobody is assigned, so no mark of either sort may appear.
        const PersonMark nobody = personMark(doc, 0, s.week(3), duty::kNone);
        QVERIFY(nobody.prefix.empty() && !nobody.star && !nobody.conflict);
    }

    void weekLinesShowNamesMarksAndEvents()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        auto text = [&](SheetPage p, int r) { return weekLine(doc, p, s.week(r)).text; };
        // The label before the first tab depends on the current week, so it is cut off to keep the
        // expected strings fixed.
        auto after = [&](SheetPage p, int r) {
            const std::string t = text(p, r);
            return t.substr(t.find('\t') + 1); // without the week label
        };
        // The fields are talk, speaker, congregation and the two check columns, " X" when ticked.
        // An unticked box leaves its field empty but keeps the tab, as in week 3 below, so later
        // columns stay in place.
        QCOMPARE(after(SheetPage::LocalTalks, 0), std::string("12\tDieunel Charles\tJakm\xE8l\t X\t X\t"));
        // In an event week the event's name takes the place of the assignment, behind an empty
        // talk field.
        QCOMPARE(after(SheetPage::LocalTalks, 2), std::string("\tAsanble"));
        QCOMPARE(after(SheetPage::LocalTalks, 3), std::string("101\t* Emmanuel No\xEBl\tLey\xF2gann\t\t\t"));
        QVERIFY(weekLine(doc, SheetPage::LocalTalks, s.week(3)).star);
        QCOMPARE(after(SheetPage::Chairman, 3), std::string("  # Frantz Louis"));
        QCOMPARE(after(SheetPage::Reader, 3), std::string("  # Frantz Louis"));
        QVERIFY(weekLine(doc, SheetPage::Reader, s.week(3)).conflict);
        QCOMPARE(after(SheetPage::Chairman, 4), std::string("  Wilner Joseph")); // the visit lets him chair
        QCOMPARE(after(SheetPage::Reader, 4), std::string("  Vizit Siveyan"));   // never a reader in a visit
        QCOMPARE(after(SheetPage::Hospitality, 2), std::string("  Asanble"));
        QCOMPARE(after(SheetPage::Hospitality, 4), std::string("  Marie Ang\xE8le Bastien"));
        QCOMPARE(after(SheetPage::Outgoing, 1),
                 std::string("8\t# Wilner Joseph (+...)\tLey\xF2gann")); // also the reader
        QCOMPARE(after(SheetPage::Outgoing, 4), std::string("\tVizit Siveyan"));
        QCOMPARE(after(SheetPage::Summary, 0),
                 std::string("Dieunel Charles ( 12 )\tWilner Joseph\tMarie Ang\xE8le Bastien\tFrantz Louis\t"
                             "Jean-Baptiste Pierre"));
        // Before the window the week reads as empty.
        const int outside = doc.historyBase() - 3;
        // The cut position comes from a line inside the window, so this comparison relies on both
        // week labels having the same length.
        QCOMPARE(
            weekLine(doc, SheetPage::Chairman, outside).text.substr(text(SheetPage::Chairman, 0).find('\t')),
            std::string("\t  "));
    }

    void kindsBringTheirDefaultPermissions()
    {
        const std::uint16_t all = kKeepChairman | kKeepHost | kKeepReader;
        // Choosing a kind replaces the old permissions instead of adding to them: an assembly and
        // another event start with none, a visit starts with chairman and host.
        QCOMPARE(chooseEventKind(kOverseerVisit | all, kAssembly), kAssembly);
        QCOMPARE(chooseEventKind(kAssembly, kOverseerVisit),
                 std::uint16_t(kOverseerVisit | kKeepChairman | kKeepHost));
        QCOMPARE(chooseEventKind(kOverseerVisit | kKeepChairman, kOtherEvent), kOtherEvent);
        QCOMPARE(eventKindLabel(kAssembly), 1117);
        QCOMPARE(eventKindLabel(kOverseerVisit), 1118);
        QCOMPARE(eventKindLabel(kOtherEvent), 1014);
        // A box the kind hides reads as off, whatever it shows.
        const PermissionBoxes ticked{true, true, true};
        // With all three boxes ticked, an assembly still yields 0 and a visit drops the reader;
        // another event takes the boxes as they are.
        QCOMPARE(permissionsFromBoxes(kAssembly, ticked), std::uint16_t(0));
        QCOMPARE(permissionsFromBoxes(kOverseerVisit, ticked), std::uint16_t(kKeepChairman | kKeepHost));
        QCOMPARE(permissionsFromBoxes(kOtherEvent, ticked), all);
        QCOMPARE(permissionsFromBoxes(kOtherEvent, {false, true, false}), kKeepHost);
        // Without a kind there is no answer about single boxes, yet the group as a whole counts as
        // shown.
        QVERIFY(!permissionBoxesShown(0).has_value());
        QVERIFY(!permissionGroupShown(kAssembly));
        QVERIFY(permissionGroupShown(0));
    }

    void weekBoxCoversTheNext104Weeks()
    {
        UiDoc u;
        const int c = u.doc->currentWeek();
        const auto entries = eventWeekEntries(u.doc->calendar(), c);
        // One prompt entry plus 104 weeks makes 105. Entry n stands for index c + n - 1, so entry
        // 1 gives c and entry 104 gives c + 103.
        QCOMPARE(int(entries.size()), 105);
        QCOMPARE(entries[0], LoadString(str::kChooseWeek));
        QCOMPARE(entries[1], u.doc->calendar().FormatWeek(c + 1, kWithYear | kShortMonth, 0));
        QCOMPARE(eventWeekIndex(c, 1), c); // the week after the current one
        QCOMPARE(eventWeekIndex(c, 104), c + 103);
        QCOMPARE(eventWeekIndex(c, 0), -1);
        QCOMPARE(eventWeekIndex(c, 105), -1);
        // The reverse mapping returns 0 for the current week, whose index is c - 1, because entry
        // 0 is the prompt. Weeks outside the list on either side give -1.
        QCOMPARE(eventWeekEntry(c, c), 1);
        QCOMPARE(eventWeekEntry(c, c - 1), 0); // the current week: "Chwazi Semèn"
        QCOMPARE(eventWeekEntry(c, c - 2), -1);
        QCOMPARE(eventWeekEntry(c, c + 104), -1);
        // The week is checked by its entry, where 0 and -1 both mean none chosen. Flags without an
        // event kind are refused with a different message, and 0 means that the event is accepted.
        QCOMPARE(eventRefusal(0, kAssembly), 1085);
        QCOMPARE(eventRefusal(-1, kAssembly), 1085);
        QCOMPARE(eventRefusal(3, kKeepChairman), 1087);
        QCOMPARE(eventRefusal(3, kOtherEvent), 0);
    }

    void eventTextsAreCutToTheirFields()
    {
        // Both texts are longer than their fields, so the stored lengths show the cut, and the
        // week index next to them must come through unharmed.
        const SpecialEventRecord e = makeEvent(zeroRecord<SpecialEventRecord>(), 1310, kOtherEvent,
                                               std::string(60, 'n'), std::string(120, 't'));
        QCOMPARE(getText(e.name).size(), std::size_t(kEventNameChars));
        QCOMPARE(getText(e.title).size(), std::size_t(kEventTitleChars));
        QCOMPARE(int(e.weekIndex), 1310);
    }

    void conflictQuestionListsWhatGoes()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        // The event keeps the reader, so the question lists the speaker, the chairman and the host
        // but leaves the reader out.
        const auto e = sampleEvent(s.week(0), kOtherEvent | kKeepReader, "Dedikas");
        const std::uint16_t f = EventConflicts(doc.weeks(), e.weekIndex, e.flags);
        const std::string q = eventConflictQuestion(doc, e, f);
        const std::string week = doc.calendar().FormatWeek(s.week(0) + 1, kWithYear, 0);
        QCOMPARE(q, FormatString(str::kScheduleChangeHead, "Dedikas", week) +
                        "* Anile Orat\xE8 Lokal Dieunel Charles *\n" +
                        "* Anile Prezidan Wilner Joseph *\n* Anile Ospitalite Marie Ang\xE8le Bastien *\n\n" +
                        LoadString(str::kScheduleChangeTail) + "\n\n");
        // A person no longer in the tables leaves the placeholder as it stands.
        doc.WeekRecord(s.week(0)).chairman = 999;
        QVERIFY(eventConflictQuestion(doc, e, kConflictChairman).find("* Anile Prezidan %1 *\n") !=
                std::string::npos);
    }

    void tabbedFieldsLandOnTheirStops()
    {
        auto starts = [](int count) {
            const auto got = fieldStarts(count, {100, 200}, 32);
            return QList<int>(got.begin(), got.end());
        };
        // The first field starts at 0 and the next ones at the stops. With the last stop at 200
        // and a step of 32, fields four and five start at 232 and 264.
        QCOMPARE(starts(1), (QList<int>{0}));
        QCOMPARE(starts(3), (QList<int>{0, 100, 200}));
        QCOMPARE(starts(5), (QList<int>{0, 100, 200, 232, 264})); // past the last stop
        // The column is the number of stops at or left of x: 99 is still column 0, 100 already
        // column 1, and a negative x counts as column 0.
        QCOMPARE(columnOfX(-2, {100, 200}), 0);
        QCOMPARE(columnOfX(99, {100, 200}), 0);
        QCOMPARE(columnOfX(100, {100, 200}), 1);
        QCOMPARE(columnOfX(500, {100, 200}), 2);
    }
};

// The include below is needed because the Q_OBJECT class is defined in a .cpp file, so its
// meta-object code has to be compiled together with it.
QTEST_MAIN(ScheduleRulesTest)
#include "ScheduleRulesTest.moc"
