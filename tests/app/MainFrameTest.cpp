/*
 * Drives the main window through its menu, toolbar, board and keyboard, and the whole program
 * through start-up and exit on real folders. The window tests build a Frame, act by command, click
 * or key, then compare window state, document tables and recorded dialogs. DialogRecorder rejects
 * each dialog after noting its class; its onOpen callback changes the document in the user's
 * place. An expected prompt must be queued before the action that raises it. After a direct change
 * to the document, the commands and the board buttons need their update calls before a click or
 * trigger can reach them.
 */
#include "app/CAboutDlg.h"
#include "app/CActionBoard.h"
#include "app/CMainFrame.h"
#include "app/CObApp.h"
#include "app/CObView.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/CommandTable.h"
#include "store/StringIds.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <chrono>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Takes UTF-8. The document's texts written as "Jakm\xE8l" use one byte for the accented letter
// and must not go through here, since a lone E8 byte is not valid UTF-8.
QString label(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

struct MenuItem
{
    // Starts with a slash and keeps the & marks of the popup titles, because collectItems builds
    // its paths from the titles as they stand.
    const char* path;
    int command;
    const char* text; // nullptr: a separator
};

// A separator takes up a slot of its own, so a slot's position in the table is also its index in
// the toolbar's actions. Other tests use those indexes.
struct ToolbarSlot
{
    int command;
    const char* tip; // nullptr: a separator
};

// The items of a menu tree as "popup/submenu|id|text" lines, in order; a separator is "popup|-".
void collectItems(const QMenu* menu, const QString& path, QStringList& out)
{
    // An action's object name is its command id in decimal, which is what makes the lines
    // comparable with the expected table. A submenu gives no line for itself; its title shows only
    // in the path of its items.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            out << path + "|-";
        else if (a->menu())
            collectItems(a->menu(), path + "/" + a->menu()->title(), out);
        else
            out << path + "|" + a->objectName() + "|" + a->text();
    }
}

// Records the class of every dialog opened through runModal, and rejects it.
struct DialogRecorder
{
    QStringList opened;
    // Optional. It runs after the class is noted and before the rejection, so whatever it changes
    // in the document is in place when the command goes on.
    std::function<void(QDialog&)> onOpen;
    // Declared last, so the list and the callback exist before the hook is set and outlive it. The
    // hook keeps `this`, so a recorder must not be copied or moved.
    ModalHookScope modal{[this](QDialog& d) {
        opened << d.metaObject()->className();
        if (onOpen)
            onOpen(d);
        return int(QDialog::Rejected);
    }};
};

// A window over a fresh document on in-memory files.
struct Frame
{
    // The window is built on references into `u`, so `u` has to come first: it is then made before
    // the window and destroyed after it.
    UiDoc u;
    CMainFrame frame{*u.doc, u.prompt};
    CActionBoard& board() { return *frame.board(); }
    // Reads the flag as it was last set and works nothing out from the document, so a test that
    // edits the document directly updates the commands first.
    bool enabled(int command) { return frame.action(command)->isEnabled(); }
    bool buttonEnabled(int button) { return board().button(button)->isEnabled(); }
};

// Receives the help page instead of the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    // The URL handler is registered by the name of this slot, as a string, so renaming it breaks
    // the help test only at run time.
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// Qt Test calls each private slot as a test of its own. Each builds its own window or folder, so
// none depends on what another left behind.
class MainFrameTest : public QObject
{
    Q_OBJECT
  private slots:

    void menuHoldsEveryCommandInItsPlace()
    {
        Frame f;
        QStringList items, titles;
        for (QAction* a : f.frame.menuBar()->actions()) {
            titles << a->text();
            // A title without a popup is a command in the bar itself. It is listed among the
            // titles only.
            if (a->menu())
                collectItems(a->menu(), "/" + a->menu()->title(), items);
        }
        // clang-format off
        // A popup's item as {popup/submenu, id, text}; a separator has no text.
        const MenuItem expected[] = {
            {"/&Fichiye", cmd::kPrint, "&Enprime...\tCtrl+P"},
            {"/&Fichiye", cmd::kPrintPreview, "Apèsi Enprime"},
            {"/&Fichiye", cmd::kPrintSetup, "Kongifirasyon Enprime..."},
            {"/&Fichiye", 0, nullptr},
            {"/&Fichiye", cmd::kBuildExchange, "Konstwi Dosye Ekspòtasyon (.c1d)"},
            {"/&Fichiye", cmd::kImportExchange, "Enpòte Dosye Kongregasyon (.c1d)"},
            {"/&Fichiye", cmd::kExportCalendar, "Ekspòte Kalandriye (.ics)"},
            {"/&Fichiye", 0, nullptr},
            {"/&Fichiye/&Anrejistre ak Retabli", cmd::kBackup, "Anrejistre"},
            {"/&Fichiye/&Anrejistre ak Retabli", cmd::kRestore, "Retabli"},
            {"/&Fichiye", 0, nullptr},
            {"/&Fichiye", cmd::kBackToBoard, "Retounen nan Tablo Prensipal"},
            {"/&Fichiye", 0, nullptr},
            {"/&Fichiye", cmd::kClose, "Fèmen"},
            {"/&Edite", cmd::kCongregations, "&Kongregasyon"},
            {"/&Edite", cmd::kBrothers, "&Frè"},
            {"/&Edite", cmd::kOurCongregation, "&Kongregasyon Nou"},
            {"/&Edite", cmd::kTalksWeWant, "&Diskou nou vle"},
            {"/&Edite", cmd::kCircuits, "&Sikonskripsyon"},
            {"/&Edite", cmd::kTalks, "&Diskou"},
            {"/&Edite", 0, nullptr},
            {"/&Edite", cmd::kHistory, "&Istwa"},
            {"/&Edite", cmd::kAvailability, "&Disponibilite"},
            {"/&Pwograme", cmd::kSummary, "&Rezime"},
            {"/&Pwograme", cmd::kLocalTalks, "&Diskou Lokal"},
            {"/&Pwograme", cmd::kChairman, "&Prezidan"},
            {"/&Pwograme", cmd::kHospitality, "&Ospitalite"},
            {"/&Pwograme", cmd::kReader, "&Lektè"},
            {"/&Pwograme", cmd::kOutgoing, "&Oratè kap Soti"},
            {"/&Gade", cmd::kProgram, "&Pwogram"},
            {"/&Gade", cmd::kSpeakerTalks, "&Oratè - Diskou"},
            {"/&Gade", cmd::kTalkSpeakers, "&Diskou - Oratè"},
            {"/&Gade", 0, nullptr},
            {"/&Gade", cmd::kSpeakerHistory, "&Istwa Oratè"},
            {"/&Gade", cmd::kTalkHistory, "&Istwa Diskou"},
            {"/&Gade", cmd::kOutgoingHistory, "&Istwa Diskou Deyò"},
            {"/&Gade", 0, nullptr},
            {"/&Gade", cmd::kTalkDates, "Lis Dat Diskou Yo"},
            {"/&Gade/&Lis Asiyasyon", cmd::kOutgoingNotice, "Avi pou Oratè kap Soti"},
            {"/&Gade/&Lis Asiyasyon", cmd::kIncomingLetter, "Lèt pou Oratè kap Vini"},
            {"/&Gade/&Lis Asiyasyon", cmd::kExchangeList, "Lis Echanj Oratè"},
            {"/&Gade/&Lis Asiyasyon", cmd::kLocalAssignments, "Asiyasyon pou Frè Lokal"},
            {"/&Gade/&Lis Asiyasyon", cmd::kCallList, "Lis pou rele Oratè yo"},
            {"/&Gade/&Lis Asiyasyon", cmd::kOutgoingList, "Lis Oratè kap Soti"},
            {"/&Gade", cmd::kReaderSchedule, "Lektè Toudegad"},
            {"/&Gade", cmd::kLocalTalkSheet, "Tablo Diskou Lokal"},
            {"/&Gade", cmd::kLocalSpeakers, "Oratè Lokal"},
            {"/&Gade", cmd::kCoordinators, "Kowòdonatè Diskou"},
            {"/&Gade", 0, nullptr},
            {"/&Gade", cmd::kSendLetter, "Voye pa Imèl"},
            {"/Po&lis", cmd::kTitleFont, "&Tit"},
            {"/Po&lis", cmd::kDateFont, "&Dat"},
            {"/Po&lis", cmd::kTalkFont, "&Diskou"},
            {"/Po&lis", cmd::kLegendFont, "&Lejand"},
            {"/Po&lis", cmd::kSpeakerFont, "Oratè"},
            {"/Po&lis", cmd::kTextFont, "Tèks"},
            {"/Po&lis", cmd::kSmallFont, "Tèks Piti"},
            {"/Po&lis", 0, nullptr},
            {"/Po&lis", cmd::kDefaultFonts, "Prefere"},
            {"/E&de", cmd::kHelpContents, "&Rezime"},
            {"/E&de", cmd::kHelpIndex, "&Indèks"},
            {"/E&de", cmd::kContextHelp, "&Kontèks Èd"},
            {"/E&de", 0, nullptr},
            {"/E&de", cmd::kCheckFolder, "&Verifye Done yo"},
            {"/E&de", 0, nullptr},
            {"/E&de", cmd::kAbout, "&Enfòmasyon sou Ombry..."},
        };
        // clang-format on
        QStringList wanted;
        // The expected lines are put together in the form collectItems gives. A null text makes a
        // separator, and its 0 in the command column is not used.
        for (const MenuItem& item : expected)
            wanted << label(item.path) + "|" +
                          (item.text ? QString::number(item.command) + "|" + label(item.text) : QString("-"));
        // Comparing whole lists catches a missing, extra, doubled or misplaced item, as well as a
        // changed label or id.
        QCOMPARE(items, wanted);
        QCOMPARE(titles,
                 QStringList({"&Fichiye", "&Edite", "&Pwograme", "&Gade", "Po&lis", "&Opsyon yo", "E&de"}));
        // Index 5 is the sixth title, "&Opsyon yo". It opens no popup, so its id is checked here
        // and not in the table.
        QCOMPARE(f.frame.menuBar()->actions().at(5)->objectName(), QString::number(cmd::kOptions));
        // The "\tCtrl+P" in the item's text does not prove that the key works, so the shortcut is
        // checked by itself.
        QCOMPARE(f.frame.action(cmd::kPrint)->shortcut(), QKeySequence("Ctrl+P"));
    }

    // Each slot as "id:tooltip", "" for a separator; the tooltip is the label without its marks.
    void toolbarHasItsTwentyTwoSlots()
    {
        Frame f;
        // clang-format off
        const ToolbarSlot wanted[] = {
            {cmd::kBackToBoard, "Retounen nan Tablo Prensipal"},
            {0, nullptr},
            {cmd::kBackup, "Anrejistre"},
            {0, nullptr},
            {cmd::kPrint, "Enprime..."},
            {cmd::kPrintPreview, "Apèsi Enprime"},
            {0, nullptr},
            {cmd::kSummary, "Rezime"},
            {cmd::kLocalTalks, "Diskou Lokal"},
            {cmd::kChairman, "Prezidan"},
            {cmd::kHospitality, "Ospitalite"},
            {cmd::kReader, "Lektè"},
            {cmd::kOutgoing, "Oratè kap Soti"},
            {0, nullptr},
            {cmd::kCongregations, "Kongregasyon"},
            {cmd::kBrothers, "Frè"},
            {cmd::kTalks, "Diskou"},
            {cmd::kOurCongregation, "Kongregasyon Nou"},
            {cmd::kTalksWeWant, "Diskou nou vle"},
            {0, nullptr},
            {cmd::kAbout, "Enfòmasyon sou Ombry..."},
            {cmd::kContextHelp, "Kontèks Èd"},
        };
        // clang-format on
        QStringList actual, expected;
        // Both sides use an empty string for a separator. The 22 slots are 17 commands and 5
        // separators, and inserting one moves the later indexes, such as 14 for the congregations
        // and 21 for context help, which other tests use.
        for (const ToolbarSlot& slot : wanted)
            expected << (slot.tip ? QString::number(slot.command) + ":" + label(slot.tip) : QString());
        for (QAction* a : f.frame.commandBar()->actions()) {
            actual << (a->isSeparator() ? QString() : a->objectName() + ":" + a->toolTip());
            if (!a->isSeparator()) {
                QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
                QCOMPARE(a->statusTip(), a->toolTip()); // the fly-by text
            }
        }
        QCOMPARE(actual, expected);
    }

    void boardCarriesItsButtonsAndPopups()
    {
        Frame f;
        // clang-format off
        const std::vector<std::pair<int, const char*>> buttons{
            {board::kProgram, "Pwogram Aktyèl"}, {board::kSpeakerTalks, "Oratè - Diskou"},
            {board::kTalkSpeakers, "Diskou - Oratè"}, {board::kTalkDates, "Lis Dat Diskou Yo"},
            {board::kNoticesPopup, "Lèt ak Avi"}, {board::kListsPopup, "Lis Asiyasyon"},
            {board::kHistoryPopup, "Istwa"}, {board::kSummary, "Rezime"},
            {board::kLocalTalks, "Diskou Lokal"}, {board::kChairman, "Prezidan"},
            {board::kHospitality, "Ospitalite"}, {board::kReader, "Lektè"},
            {board::kOutgoing, "Oratè kap Soti"}, {board::kCongregations, "Kongregasyon"},
            {board::kBrothers, "Frè"}, {board::kOurCongregation, "Kongregasyon Nou"},
            {board::kTalksWeWant, "Diskou Nou Vle"}, {board::kCircuits, "Sikonskripsyons"},
            {board::kTalks, "Diskou"}, {board::kHistory, "Chanje Istwa"}, {board::kClose, "Fèmen Pwogram"}};
        // clang-format on
        for (const auto& [id, caption] : buttons) {
            QPushButton* b = f.board().button(id);
            QVERIFY2(b, qPrintable(QString::number(id)));
            QCOMPARE(b->text(), label(caption));
        }
        // The loop proves that the listed buttons exist; the equal count, 21, proves that the
        // board has no others.
        QCOMPARE(int(f.board().findChildren<QPushButton*>().size()), int(buttons.size()));

        const std::vector<std::pair<int, QStringList>> popups{
            {board::kNoticesPopup,
             {label("Avi Oratè kap Soti:") + QString::number(cmd::kOutgoingNotice),
              label("Lèt Oratè kap Vini:") + QString::number(cmd::kIncomingLetter)}},
            {board::kListsPopup,
             {label("Lis Echanj Oratè:") + QString::number(cmd::kExchangeList),
              label("Asiyasyon pou Frè Lokal:") + QString::number(cmd::kLocalAssignments),
              label("Lis pou Rele - Oratè kap Vini:") + QString::number(cmd::kCallList),
              label("Lis Oratè kap Soti:") + QString::number(cmd::kOutgoingList)}},
            {board::kHistoryPopup,
             {label("Istwa Oratè:") + QString::number(cmd::kSpeakerHistory),
              label("Istwa Diskou Lokal:") + QString::number(cmd::kTalkHistory),
              label("Istwa Diskou Dèyo:") + QString::number(cmd::kOutgoingHistory)}}};
        for (const auto& [button, wanted] : popups) {
            // The popup is looked up by the id of the button that opens it. Its captions differ in
            // places from those of the menu bar, so the command id is compared along with each
            // text.
            QMenu* menu = f.board().popupMenu(button);
            QVERIFY(menu);
            QStringList actual;
            for (QAction* a : menu->actions())
                actual << a->text() + ":" + a->objectName();
            QCOMPARE(actual, wanted);
        }
    }

    void titleAndDatePane()
    {
        Frame f;
        QCOMPARE(f.frame.windowTitle(), label("Pwogram pou Diskou Piblik - Ombry"));
        // Pane 1 holds the date; pane 0 is the one that takes free text at the end of this test.
        QCOMPARE(f.frame.paneText(1), QString("Jan 06, 2025"));
        QCOMPARE(f.frame.minimumSize(),
                 f.frame.maximumSize()); // the board can be neither sized nor maximized
        // The program's own month names, whatever the system's language.
        QCOMPARE(statusDateText({2026, 12, 19}), std::string("Des 19, 2026"));
        // The day is filled up to two digits, so 9 becomes "09". The month names vary in length,
        // as "Me" shows.
        QCOMPARE(statusDateText({2000, 2, 9}), std::string("Fev 09, 2000"));
        QCOMPARE(statusDateText({2025, 5, 1}), std::string("Me 01, 2025"));
        f.frame.setPaneText(0, "Pare");
        QCOMPARE(f.frame.paneText(0), QString("Pare"));
    }

    // Each rule: the command and board button it governs, and what grants it.
    void enablingFollowsTheDocument()
    {
        struct Rule
        {
            const char* name;
            // 0 means that the rule has no such command or button, and the check then skips that
            // half.
            int command, button;
            std::function<void(UiDoc&)> grant;
        };
        // Two are added because one congregation is not enough to open "Kongregasyon Nou".
        const auto twoCongs = [](UiDoc& u) { u.addCong("Jakmèl"), u.addCong("Okap Nò"); };
        const auto localCong = [](UiDoc& u) { u.doc->WriteLocalCongregation(u.addCong("Jakmèl")); };
        const std::vector<Rule> rules{
            {"our congregation", cmd::kOurCongregation, board::kOurCongregation, twoCongs},
            {"hospitality", cmd::kHospitality, board::kHospitality,
             [](UiDoc& u) { editOptions(*u.doc, [](GeneralSettings& o) { o.hospitality = 1; }); }},
            {"reader", cmd::kReader, board::kReader,
             [](UiDoc& u) { editOptions(*u.doc, [](GeneralSettings& o) { o.readers = 1; }); }},
            {"reader schedule", cmd::kReaderSchedule, 0,
             [](UiDoc& u) { editOptions(*u.doc, [](GeneralSettings& o) { o.readers = 1; }); }},
            {"history", cmd::kHistory, board::kHistory, localCong},
            {"incoming letter", cmd::kIncomingLetter, 0, localCong},
            {"exchange file", cmd::kBuildExchange, 0,
             [&](UiDoc& u) {
                 // The brothers are put into congregations 1 and 2, the ids that the two
                 // congregations just added get in an empty document. An earlier addCong in this
                 // rule would shift them.
                 twoCongs(u);
                 u.addBrother("Jan", "Pyè", 1), u.addBrother("Pòl", "Jozèf", 2);
             }},
            {"chairman", cmd::kChairman, 0,
             [](UiDoc& u) {
                 // The brother is entered before his congregation becomes the local one. The other
                 // order, where he joins afterwards, is covered by the test of the brothers
                 // editor.
                 const int cong = u.addCong("Jakmèl");
                 u.addBrother("Jan", "Pyè", cong);
                 u.doc->WriteLocalCongregation(cong);
             }},
        };
        for (const Rule& rule : rules) {
            // A new window and document for each rule, so that what one rule grants cannot switch
            // on the next one's command.
            Frame f;
            // A failed QVERIFY in here leaves only the lambda. The test is marked as failed, but
            // the loop goes on to the remaining steps and rules.
            const auto check = [&](bool on) {
                if (rule.command)
                    QVERIFY2(f.enabled(rule.command) == on, rule.name);
                if (rule.button)
                    QVERIFY2(f.buttonEnabled(rule.button) == on, rule.name);
            };
            // Checked before the grant as well; otherwise a command that is enabled all the time
            // would pass.
            check(false);
            rule.grant(f.u);
            // The menus bring their items up to date as they open; the board when it is shown.
            for (QMenu* menu : f.frame.menuBar()->findChildren<QMenu*>())
                emit menu->aboutToShow();
            check(true);
            QVERIFY2(f.buttonEnabled(board::kChairman), rule.name); // the board's Prezidan stays usable
        }
    }

    void reportModeCommandsAndWindowButtons()
    {
        Frame f;
        const std::vector<int> reportOnly{cmd::kPrint, cmd::kPrintPreview, cmd::kBackToBoard};
        for (int id : reportOnly)
            QVERIFY(!f.enabled(id));
        // Restore goes the opposite way to the three report commands: it is available on the board
        // and disabled while a report is shown.
        QVERIFY(f.enabled(cmd::kRestore));
        f.frame.view()->setMode(ViewMode::Report);
        for (int id : reportOnly)
            QVERIFY(f.enabled(id));
        QVERIFY(!f.enabled(cmd::kRestore));
        // Equal minimum and maximum sizes fix the window to the board. A report lifts that, and
        // the return to the board below must bring it back.
        QVERIFY(f.frame.minimumSize() != f.frame.maximumSize());
        QCOMPARE(f.frame.view()->currentWidget()->objectName(), QString("reportPage"));
        f.frame.action(cmd::kBackToBoard)->trigger();
        QCOMPARE(f.frame.view()->mode(), ViewMode::Board);
        QCOMPARE(f.frame.view()->currentWidget(), static_cast<QWidget*>(f.frame.board()));
        QCOMPARE(f.frame.minimumSize(), f.frame.maximumSize());
        QVERIFY(f.u.prompt.allAsked());
    }

    void closingAReportReturnsToTheBoardThenQuits()
    {
        Frame f;
        f.u.addCong("Jakmèl");
        f.frame.show();
        f.frame.view()->setMode(ViewMode::Report);
        // The first close is refused and only leaves the report: the window stays visible and the
        // tables stay loaded. The second, made from the board, closes the window and frees the
        // tables.
        QVERIFY(!f.frame.close());
        QCOMPARE(f.frame.view()->mode(), ViewMode::Board);
        QVERIFY(f.frame.isVisible());
        QVERIFY(f.u.doc->tablesAllocated());
        QVERIFY(f.frame.close());
        QVERIFY(!f.u.doc->tablesAllocated());
        QVERIFY(f.u.doc->congs().empty());
        QVERIFY(f.u.prompt.allAsked());
    }

    void closingWhilePrintingOrPreviewingIsRefused()
    {
        // Each state must block the close by itself, so each gets its own window and only one of
        // the two flags is set.
        for (bool previewing : {false, true}) {
            Frame f;
            f.frame.show();
            f.frame.view()->setMode(ViewMode::Report);
            (previewing ? f.frame.view()->setPreviewing(true) : f.frame.view()->setPrinting(true));
            // The message is queued under id 0, which says nothing about its wording. The text is
            // therefore compared separately below.
            f.u.prompt.expect(0, Prompt::AnswerOk);
            QVERIFY(!f.frame.close());
            QVERIFY(f.u.prompt.allAsked());
            QCOMPARE(f.u.prompt.asked().back(), std::string("Use Close Button"));
            // Unlike an ordinary close from a report, this one does not even go back to the board.
            QCOMPARE(f.frame.view()->mode(), ViewMode::Report);
            QVERIFY(f.u.doc->tablesAllocated());
        }
    }

    void boardCloseButtonClosesTheWindow()
    {
        Frame f;
        f.frame.show();
        // From the board one click is enough, and it frees the tables just as closing the window
        // does.
        f.board().button(board::kClose)->click();
        QVERIFY(!f.frame.isVisible());
        QVERIFY(!f.u.doc->tablesAllocated());
    }

    // Without a local congregation the command opens nothing, however it arrives; with one the
    // menu item and the board button open the history editor.
    void historyNeedsALocalCongregation()
    {
        Frame f;
        DialogRecorder dialogs;
        // runCommand is used because triggering a disabled action does nothing. This way the
        // command is reached although its item is disabled, and it has to refuse by itself,
        // without a prompt.
        f.frame.runCommand(cmd::kHistory);
        QVERIFY(dialogs.opened.isEmpty());
        QVERIFY(f.u.prompt.asked().empty());
        f.u.doc->WriteLocalCongregation(f.u.addCong("Jakmèl"));
        // The menu actions and the board buttons are refreshed by separate calls. A trigger or a
        // click on one that is still disabled would open no dialog.
        f.frame.updateCommands();
        f.board().updateButtons();
        f.frame.action(cmd::kHistory)->trigger();
        f.board().button(board::kHistory)->click();
        QCOMPARE(dialogs.opened, QStringList({"CHistoryEditDlg", "CHistoryEditDlg"}));
        QVERIFY(f.u.prompt.asked().empty());
    }

    void editorsOpenTheirDialogs()
    {
        Frame f;
        DialogRecorder dialogs;
        f.frame.runCommand(cmd::kCongregations);
        f.frame.runCommand(cmd::kBrothers);
        f.frame.runCommand(cmd::kCircuits);
        f.board().button(board::kCongregations)->click();
        f.board().button(board::kBrothers)->click();
        f.board().button(board::kCircuits)->click();
        // Slot 14 of the toolbar is the congregations button, counted with the separators before
        // it.
        f.frame.commandBar()->actions().at(14)->trigger();
        f.frame.commandBar()->actions().at(2)->trigger(); // the toolbar's backup button
        f.frame.action(cmd::kRestore)->trigger();
        // The names are in calling order: three by command, the same three by board button, then
        // the toolbar's two and the restore item. Backup and restore both open CBackupDlg.
        QCOMPARE(dialogs.opened, QStringList({"CCongListDlg", "CBrotherListDlg", "CNameListDlg",
                                              "CCongListDlg", "CBrotherListDlg", "CNameListDlg",
                                              "CCongListDlg", "CBackupDlg", "CBackupDlg"}));
        QVERIFY(f.u.prompt.allAsked());
    }

    // The menu item and the board button of "Kongregasyon Nou" open its dialog.
    void ourCongregationOpensItsDialog()
    {
        Frame f;
        f.u.addCong("Jakm\xE8l");
        // The command needs a second congregation, so with "Jakm\xE8l" alone both the item and the
        // button would stay disabled.
        f.u.addCong("Okap");
        f.frame.updateCommands();
        f.board().updateButtons();
        DialogRecorder dialogs;
        f.frame.action(cmd::kOurCongregation)->trigger();
        f.board().button(board::kOurCongregation)->click();
        QCOMPARE(dialogs.opened, QStringList({"COurCongDlg", "COurCongDlg"}));
        QVERIFY(f.u.prompt.allAsked());
    }

    // The schedule pages, availability, the talk table and the history views open their dialogs;
    // the board's chairman button opens the sheet even while the menu item is disabled.
    void schedulingCommandsOpenTheirDialogs()
    {
        Frame f;
        DialogRecorder dialogs;
        // runCommand goes straight to each command, so no local congregation or other data has to
        // be set up for them.
        for (const int id : {cmd::kSummary, cmd::kLocalTalks, cmd::kOutgoing, cmd::kAvailability, cmd::kTalks,
                             cmd::kTalkHistory, cmd::kSpeakerHistory, cmd::kOutgoingHistory})
            f.frame.runCommand(id);
        f.board().button(board::kSummary)->click();
        f.board().button(board::kChairman)->click();
        // Availability shows up as CBrotherListDlg: a brother is chosen first, and as the recorder
        // rejects that list, no availability window follows. The local and the outgoing history
        // share one dialog class.
        QCOMPARE(dialogs.opened,
                 QStringList({"CTabSchedule", "CTabSchedule", "CTabSchedule", "CBrotherListDlg",
                              "CTalkListDlg", "CLocalTalkHistoryDlg", "CSpeakerHistoryDlg",
                              "CLocalTalkHistoryDlg", "CTabSchedule", "CTabSchedule"}));
        QVERIFY(f.u.prompt.allAsked());
    }

    // A brother who joins the local congregation in the brothers editor is in the local list
    // afterwards, and the chairman page becomes available.
    void brothersEditorRebuildsTheLocalList()
    {
        Frame f;
        const int cong = f.u.addCong("Jakmèl");
        f.u.doc->WriteLocalCongregation(cong);
        QVERIFY(!f.enabled(cmd::kChairman));
        DialogRecorder dialogs;
        // The brother is added while the editor is open, and the editor is then rejected. The
        // local list must be rebuilt all the same, whatever way the dialog ends. No update call
        // follows, so the command has to refresh the menu state as well.
        dialogs.onOpen = [&](QDialog&) { f.u.addBrother("Jan", "Pyè", cong); };
        f.frame.runCommand(cmd::kBrothers);
        QCOMPARE(int(f.u.doc->localBrothers().size()), 1);
        QVERIFY(f.enabled(cmd::kChairman));
    }

    void newDocumentReloadsAndOpenChangesNothing()
    {
        Frame f;
        f.u.addCong("Jakmèl");
        // This empties the tables in memory only. The congregation is still in the document's
        // in-memory files, and Ctrl+N reads it back from there.
        f.u.doc->FreeTables();
        QVERIFY(f.u.doc->congs().empty());
        // Actions bound to a key are found by object name, "key " followed by the key's text.
        f.frame.findChild<QAction*>("key Ctrl+N")->trigger();
        QCOMPARE(int(f.u.doc->congs().size()), 1);

        DialogRecorder dialogs;
        // The file's bytes are kept to show that Ctrl+O writes nothing. The recorder rejects its
        // file chooser, so no file is chosen either.
        const std::string before = f.u.files.get("cong.dat");
        f.frame.findChild<QAction*>("key Ctrl+O")->trigger();
        QCOMPARE(dialogs.opened, QStringList({"QFileDialog"}));
        QCOMPARE(f.u.files.get("cong.dat"), before);
        QCOMPARE(int(f.u.doc->congs().size()), 1);
        QVERIFY(f.u.prompt.allAsked());
    }

    // Every help command opens the page beside the program: the contents at its top, the index at
    // its list of topics, context help at the topic of what the window shows.
    void helpOpensThePageBesideTheProgram()
    {
        Frame f;
        QCOMPARE(f.frame.helpFile(), QCoreApplication::applicationDirPath() + "/ombry.html");
        // The list is run twice, first without a help page and then with one. The addresses
        // expected in the second round follow this order, so a new entry needs its address at the
        // same position there.
        const std::vector<std::pair<const char*, std::function<void()>>> paths{
            {"F1", [&] { f.frame.findChild<QAction*>("key F1")->trigger(); }},
            {"contents", [&] { f.frame.action(cmd::kHelpContents)->trigger(); }},
            {"index", [&] { f.frame.action(cmd::kHelpIndex)->trigger(); }},
            {"context help", [&] { f.frame.findChild<QAction*>("key Shift+F1")->trigger(); }},
            {"context help in a report",
             [&] {
                 // Context help depends on the view, so the report is shown just for this step.
                 // Going back to the board leaves the window as the next round expects it. Slot 21
                 // is the context help button.
                 f.frame.view()->setMode(ViewMode::Report);
                 f.frame.commandBar()->actions().at(21)->trigger();
                 f.frame.view()->setMode(ViewMode::Board);
             }},
        };
        f.frame.setHelpFile("/nonexistent/ombry.html");
        for (const auto& [name, run] : paths) {
            // One missing-page message is queued for each run, so a path that stays silent is
            // caught by allAsked and reported under its own name.
            f.u.prompt.expect(str::kHelpMissing, Prompt::AnswerOk);
            run();
            QVERIFY2(f.u.prompt.allAsked(), name);
            // The literal is split after \xE8 because a hex escape takes in as many hex digits as
            // follow: the "d" of the next word would become part of the number.
            QCOMPARE(f.u.prompt.asked().back(), std::string("Pa jwenn fichye \xE8"
                                                            "d la:\n/nonexistent/ombry.html"));
        }

        QTemporaryDir dir;
        const QString page = dir.filePath("ombry.html");
        std::ofstream(page.toStdString()) << "<html></html>";
        f.frame.setHelpFile(page);
        UrlCatcher catcher;
        // From here on QDesktopServices hands file: addresses to the catcher. The handler holds
        // for the whole process and points at a local object, so it is removed again before the
        // function ends.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        for (const auto& [name, run] : paths)
            run();
        QDesktopServices::unsetUrlHandler("file");
        const QString file = QUrl::fromLocalFile(page).toString();
        QCOMPARE(catcher.urls, QList<QUrl>({QUrl(file), QUrl(file), QUrl(file + "#endeks"),
                                            QUrl(file + "#tablo"), QUrl(file + "#rapo")}));
        // The five messages come from the round without a page. The second round adds none.
        QCOMPARE(int(f.u.prompt.asked().size()), int(paths.size()));

        // The page that ships beside the program has those sections.
        QFile shipped(QCoreApplication::applicationDirPath() + "/ombry.html");
        // The test page above is empty, so the sections named in the addresses are looked up in
        // the real page. Without them the addresses would open the page but not the topic.
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray html = shipped.readAll();
        for (const char* id : {"endeks", "tablo", "rapo"})
            QVERIFY2(html.contains(QByteArray("id=\"") + id + "\""), id);
    }

    // The panes are the toolbar and the view; F6 and Shift+F6 move the focus between them, and the
    // focus comes back to the button it left.
    void f6MovesTheFocusBetweenToolbarAndView()
    {
        Frame f;
        f.frame.show();
        QApplication::setActiveWindow(&f.frame);
        // Qt reports a focus widget only for the active window, so the keys below would have no
        // target before this.
        QVERIFY(QTest::qWaitForWindowActive(&f.frame));
        // Asks again at each call, so each key goes to the widget that the key before it left in
        // focus.
        const auto focused = [] { return QApplication::focusWidget(); };
        const auto toolButton = [&](int slot) {
            return f.frame.commandBar()->widgetForAction(f.frame.commandBar()->actions().at(slot));
        };
        // This is not the board's first button, so coming back to it shows that the place was
        // remembered and not just set to the start.
        f.board().button(board::kSpeakerTalks)->setFocus();
        QTest::keyClick(focused(), Qt::Key_F6);
        // F6 lands on the first enabled slot.
        QCOMPARE(focused(), toolButton(2)); // slot 0, back to the board, is disabled on the board
        QTest::keyClick(focused(), Qt::Key_Right);
        // Slots 3 and 6 are separators, and 4 and 5 are the two print buttons, which work only in
        // a report.
        QCOMPARE(focused(), toolButton(7)); // past the separator and the disabled print buttons
        QTest::keyClick(focused(), Qt::Key_Left);
        QCOMPARE(focused(), toolButton(2));
        QTest::keyClick(focused(), Qt::Key_Left);
        QCOMPARE(focused(), toolButton(2)); // the first enabled button stays
        QTest::keyClick(focused(), Qt::Key_F6);
        QCOMPARE(focused(), static_cast<QWidget*>(f.board().button(board::kSpeakerTalks)));
        QTest::keyClick(focused(), Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(focused(), toolButton(2));
        QTest::keyClick(focused(), Qt::Key_End);
        QCOMPARE(focused(), toolButton(21));

        DialogRecorder dialogs;
        // The key is sent to slot 7 itself, although End has left the focus on slot 21. Right then
        // moves on to slot 8.
        QTest::keyClick(toolButton(7), Qt::Key_Right);
        QTest::keyClick(focused(), Qt::Key_Return); // slot 8: the local talks page
        QCOMPARE(dialogs.opened, QStringList({"CTabSchedule"}));

        f.frame.view()->setMode(ViewMode::Report); // new window buttons: the window is shown again
        QApplication::setActiveWindow(&f.frame);
        QVERIFY(QTest::qWaitForWindowActive(&f.frame));
        toolButton(0)->setFocus();
        QTest::keyClick(focused(), Qt::Key_F6, Qt::ShiftModifier);
        // A report page may take the focus itself or pass it to a widget inside it; either counts
        // as the view having it.
        QVERIFY(f.frame.view()->currentWidget()->isAncestorOf(focused()) ||
                focused() == f.frame.view()->currentWidget());
        QTest::keyClick(focused(), Qt::Key_F6);
        QCOMPARE(focused(), toolButton(0)); // back to the board is enabled in a report
        QVERIFY(f.u.prompt.allAsked());
    }

    void boardKeyboardNavigation()
    {
        Frame f;
        f.frame.show();
        QApplication::setActiveWindow(&f.frame);
        QVERIFY(QTest::qWaitForWindowActive(&f.frame));
        const auto focused = [] {
            // A board button's object name is its id. With no focus at all the name is empty, so a
            // check fails with a readable difference and no null pointer is used.
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };
        f.board().button(board::kProgram)->setFocus();
        QCOMPARE(focused(), QString::number(board::kProgram));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(focused(), QString::number(board::kSpeakerTalks));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(focused(), QString::number(board::kLocalTalks)); // the same row of the schedule group
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(focused(), QString::number(board::kBrothers));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(focused(),
                 QString::number(board::kTalksWeWant)); // Kongregasyon Nou is disabled with no congregations
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(focused(), QString::number(board::kBrothers));
        // Tab passes over the disabled button just as the Down key did.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), QString::number(board::kTalksWeWant));

        DialogRecorder dialogs;
        // Return must press the button in focus, though no button has been made the default here.
        f.board().button(board::kCongregations)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialogs.opened, QStringList({"CCongListDlg"}));
    }

    // On a new folder the board says what to do first. Its links are reached with Tab and opened
    // with Enter; "Kongregasyon Nou" is a link only once its command opens. Choosing the local
    // congregation takes the steps away, and the window shrinks back to the board without them.
    void firstStepsLeadToTheirWindows()
    {
        Frame f;
        Frame chosen; // the board as it is once a local congregation is set
        chosen.u.doc->WriteLocalCongregation(chosen.u.addCong("Jakm\xE8l"));
        chosen.frame.updateCommands();
        // This window is never shown, so isVisible would be false for any of its widgets.
        // isVisibleTo asks whether the label would appear if the board did.
        QVERIFY(!child<QLabel>(chosen.board(), ctl::board::kFirstSteps)->isVisibleTo(&chosen.board()));

        f.frame.show();
        QApplication::setActiveWindow(&f.frame);
        QVERIFY(QTest::qWaitForWindowActive(&f.frame));
        auto* line = child<QLabel>(f.board(), ctl::board::kFirstSteps);
        QVERIFY(line->isVisible());
        QVERIFY(line->text().contains(label("li louvri l\xC3\xA8 gen omwen de kongregasyon")));
        // The label's text is rich text, so a quotation mark in it reads as &quot; while
        // selectedText below gives the plain character.
        QVERIFY(line->text().contains(label("tit pwovizwa tankou &quot;Diskou Piblik 1&quot;")));
        // A link carries the id of the command it opens. The id missing from the text therefore
        // means that this step is still plain words.
        QVERIFY(!line->text().contains(QString::number(cmd::kOurCongregation)));
        // Tidy: the steps sit whole between the title and the buttons, and only the height grows.
        QVERIFY(line->width() >= line->sizeHint().width() && line->height() >= line->sizeHint().height());
        // The area is mapped into the board's coordinates, and so is each button's below, because
        // geometry() is relative to a widget's own parent.
        const QRect lineArea(line->mapTo(&f.board(), QPoint(0, 0)), line->size());
        QVERIFY(f.board().findChild<QLabel*>("boardTitle")->geometry().bottom() < lineArea.top());
        for (QPushButton* b : f.board().findChildren<QPushButton*>())
            QVERIFY2(!QRect(b->mapTo(&f.board(), QPoint(0, 0)), b->size()).intersects(lineArea),
                     qPrintable(b->objectName()));
        QCOMPARE(f.frame.width(), chosen.frame.width());
        // The window kept in `chosen` is the measure: the same width, but less height, as its
        // board has no steps.
        QVERIFY(f.frame.height() > chosen.frame.height());

        // Carries the id from the congregation list, opened first, to the later dialog that makes
        // it the local one.
        int ours = 0;
        DialogRecorder dialogs;
        // Does what the user would do in each window. Two congregations are entered in the first,
        // which is what allows the next step to open.
        dialogs.onOpen = [&](QDialog& d) {
            if (d.inherits("CCongListDlg")) {
                ours = f.u.addCong("Jakm\xE8l");
                f.u.addCong("Okap");
            } else if (d.inherits("COurCongDlg")) {
                f.u.doc->WriteLocalCongregation(ours);
            }
        };
        // Starts from a known place, so that tabTo reaches the label by Tab alone, as a user
        // would.
        f.board().focusFirstButton();
        QVERIFY(tabTo(line));
        // A link in focus is shown as selected text, so selectedText tells which step the keyboard
        // is on.
        QCOMPARE(line->selectedText(), label("Antre kongregasyon pa w ak omwen yon l\xC3\xB2t kongregasyon"));
        QTest::keyClick(line, Qt::Key_Tab); // past the step that cannot open yet
        QCOMPARE(line->selectedText(), label("Enp\xC3\xB2te tit diskou yo"));
        // Return opens one link and Enter the other, so that both keys are covered.
        QTest::keyClick(line, Qt::Key_Return);
        QTest::keyClick(line, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(line, Qt::Key_Enter);
        QCOMPARE(dialogs.opened, QStringList({"CTalkListDlg", "CCongListDlg"}));

        // Two congregations: the next step is a link now, and the keyboard is on it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(line));
        QCOMPARE(line->selectedText(), label("Chwazi l k\xC3\xB2m \"Kongregasyon Nou\""));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(dialogs.opened, QStringList({"CTalkListDlg", "CCongListDlg", "COurCongDlg"}));
        QVERIFY(!line->isVisible());
        // The whole size must match, not just the hidden label: the window has to give back the
        // height the steps took.
        QCOMPARE(f.frame.size(), chosen.frame.size());
        // The focus was on the label that has gone, so it passes to the first button and the
        // keyboard still works.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.board().button(board::kProgram)));
        QVERIFY(f.u.prompt.allAsked());
    }

    // The steps that go while a report is shown leave the board its size without them on return.
    void boardWithoutFirstStepsFitsWhenItComesBack()
    {
        Frame chosen;
        chosen.u.doc->WriteLocalCongregation(chosen.u.addCong("Jakm\xE8l"));
        chosen.frame.updateCommands();
        Frame f;
        // The congregation exists but is not yet the local one, so the steps are still on the
        // board when its size is taken.
        const int cong = f.u.addCong("Jakm\xE8l");
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        const QSize withSteps = f.frame.size();
        f.frame.view()->setMode(ViewMode::Report);
        // The steps are taken away while the board is hidden behind the report, so the size has to
        // be worked out on the way back.
        f.u.doc->WriteLocalCongregation(cong);
        f.frame.updateCommands();
        f.frame.backToBoard();
        // Catches a window that returns with the size it had before the report.
        QVERIFY(f.frame.size() != withSteps);
        QCOMPARE(f.frame.size(), chosen.frame.size());
    }

    void aboutBox()
    {
        Frame f;
        QStringList texts;
        DialogRecorder dialogs;
        dialogs.onOpen = [&](QDialog& d) {
            // The texts are collected while the dialog exists; only its class name remains once
            // the command is done.
            for (QLabel* l : d.findChildren<QLabel*>())
                texts << l->text();
        };
        f.frame.action(cmd::kAbout)->trigger();
        QCOMPARE(dialogs.opened, QStringList({"CAboutDlg"}));
        QVERIFY(texts.contains("Ombry"));
        QVERIFY(texts.contains(label("Vèsyon 0.1")));
        QVERIFY(texts.contains(label("© Ombry developers")));
    }

    // The program started in a folder without data creates its master files there and writes the
    // report fonts into its settings file at exit.
    void startUpInAnEmptyFolderCreatesTheMasterFiles()
    {
        namespace fs = std::filesystem;
        // The process id keeps test runs at the same time out of each other's folder. What an
        // earlier run with the same id left there is cleared first.
        const fs::path dir =
            fs::temp_directory_path() / ("ombry-frame-" + std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Compared again once the app is gone: the program must leave the process in the folder it
        // was started from.
        const fs::path cwd = fs::current_path();
        {
            ScriptedPrompt prompt;
            CObApp app({dir.string(), (dir / "ombry.INI").string()}, &prompt);
            QVERIFY(app.InitInstance());
            for (const char* name : {"cong.dat", "speaker.dat", "xtend.dat"})
                QVERIFY2(fs::exists(dir / name), name);
            QVERIFY(app.mainFrame()->isVisible());
            QVERIFY(app.mainFrame()->close());
            // ExitInstance hands back the code it is given: 0 here, and 3 below even though saving
            // fails.
            QCOMPARE(app.ExitInstance(0), 0);
            QVERIFY(fs::exists(dir / "ombry.INI"));
            QVERIFY(prompt.allAsked());
        }
        QCOMPARE(fs::current_path(), cwd);

        // Nothing changed in a session: the settings file keeps its bytes and its time at exit, and
        // one that could not be read whole says nothing.
        const auto run = [&](const fs::path& ini) {
            // One session in which nothing is changed. No message is queued, and the list of
            // questions asked must be empty at the end.
            ScriptedPrompt prompt;
            CObApp app({dir.string(), ini.string()}, &prompt);
            QVERIFY(app.InitInstance());
            QVERIFY(app.mainFrame()->close());
            app.ExitInstance(0);
            QVERIFY(prompt.allAsked());
            QVERIFY(prompt.asked().empty());
        };
        const auto readAll = [](const fs::path& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        std::string lf = readAll(dir / "ombry.INI");
        QVERIFY(lf.find("\r\n") != std::string::npos);
        // The program writes its lines with CR LF. Taking out each CR leaves a file that means the
        // same but differs from what the program would write, so any rewrite shows in the bytes.
        std::erase(lf, '\r');
        std::ofstream(dir / "ombry.INI", std::ios::binary) << lf;
        // Two days back is far more than the resolution of file times, so a rewrite during the
        // test cannot leave the same time.
        const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
        fs::last_write_time(dir / "ombry.INI", longAgo);
        run(dir / "ombry.INI");
        QCOMPARE(readAll(dir / "ombry.INI"), lf);
        QVERIFY(fs::last_write_time(dir / "ombry.INI") == longAgo);

        const fs::path big = dir / "big.INI";
        // The filler alone is as long as the limit, so the real settings after it lie past what is
        // read. The size expected afterwards is the filler, one newline and the settings, which
        // shows that the file was neither cut nor added to.
        std::ofstream(big, std::ios::binary) << std::string(kMaxSettingsBytes, ';') << "\n"
                                             << lf; // fonts past the limit
        run(big);
        QCOMPARE(std::uint64_t(fs::file_size(big)), std::uint64_t(lf.size() + kMaxSettingsBytes + 1));
        {
            ScriptedPrompt prompt; // fonts changed in the session are refused there, as always
            CObApp app({dir.string(), big.string()}, &prompt);
            QVERIFY(app.InitInstance());
            // A changed font gives the exit something to save. The file is over the limit, so the
            // save is refused with a message and not attempted on half-read contents.
            app.fonts().fonts[1].height += 2;
            prompt.expect(str::kWriteFailed, Prompt::AnswerOk);
            app.ExitInstance(0);
            QVERIFY(prompt.allAsked());
        }

        // A settings file that cannot be written says so at exit, with its path: a file stands where
        // its folder would be made.
        std::ofstream(dir / "taken") << "x";
        const fs::path lost = dir / "taken" / "ombry.INI";
        {
            ScriptedPrompt prompt;
            CObApp app({dir.string(), lost.string()}, &prompt);
            QVERIFY(app.InitInstance());
            prompt.expect(str::kWriteFailed, Prompt::AnswerOk);
            // The failed save is reported, but the exit code stays the one passed in.
            QCOMPARE(app.ExitInstance(3), 3);
            QVERIFY(prompt.allAsked());
            QCOMPARE(prompt.asked().back(),
                     "Pa kapab mete ajou dosye: " + lost.string() +
                         ".\nRetire atribi li s\xE8lman nan rep\xE8twa a / ranpli oswa jwenn p\xE8misyon pou "
                         "mete ajou dosye ki nan rep\xE8twa sa.");
        }
        fs::remove_all(dir);
    }

    // Damaged files (short, oversized, garbage) start the program all the same; nothing is rewritten
    // at start-up except what a missing file needs.
    void startUpOnDamagedFilesOpensTheWindow()
    {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() /
                             ("ombry-damaged-" + std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const struct
        {
            const char* name;
            // Used twice: to fill the file now and to check later that start-up has not changed
            // its length.
            std::size_t size;
        } damaged[] = {{"cong.dat", 300},   {"speaker.dat", 1000}, {"xtend.dat", 77},    {"talk.dat", 20000},
                       {"topic.dat", 50},   {"circuit.dat", 33},   {"history.dat", 999}, {"blackout.dat", 13},
                       {"wishlist.dat", 5}, {"special.dat", 145},  {"hospital.dat", 31}};
        // A fixed seed gives the same garbage in each run, so a failure can be repeated.
        std::uint32_t seed = 12345;
        for (const auto& d : damaged) {
            std::string bytes(d.size, '\0');
            // The 32-bit state wraps around by unsigned arithmetic, and its top byte is the one
            // used. From 12345 the first state is 3554416254, which gives the byte 211. The state
            // carries on from file to file, so each gets a different stretch.
            for (char& c : bytes)
                c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
            std::FILE* f = std::fopen((dir / d.name).c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        {
            ScriptedPrompt prompt;
            CObApp app({dir.string(), (dir / "ombry.INI").string()}, &prompt);
            QVERIFY(app.InitInstance());
            QVERIFY(app.mainFrame()->isVisible());
            // Checked while the program is running, so it covers start-up and not what is written
            // at exit. Only the sizes are compared.
            for (const auto& d : damaged)
                QCOMPARE(std::uint64_t(fs::file_size(dir / d.name)), std::uint64_t(d.size));
            QVERIFY(app.mainFrame()->close());
            app.ExitInstance(0);
            QVERIFY(prompt.allAsked()); // no message on the way
        }
        // Removed outside the block, after the app and whatever it held open in the folder are
        // gone.
        fs::remove_all(dir);
    }
};

// The .moc file included after this line holds the meta-object code for the Q_OBJECT classes
// defined in this source, UrlCatcher as well as the test class. Without it they do not link.
OMBRY_QT_TEST(MainFrameTest)
#include "MainFrameTest.moc"
