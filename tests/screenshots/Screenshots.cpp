// Pictures of every window and dialog on small documents, written as NAME.png into the folder
// given on the command line. An artefact for review, not a test: it fails only when a picture
// cannot be written or a window asks a question nobody expected.
#include "ReportPages.h"
#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CObApp.h"
#include "app/CObView.h"
#include "backup/Backup.h"
#include "backup/MemoryFolders.h"
#include "platform/qt/Modal.h"
#include "rules/DutyRules.h"
#include "support/BrotherSupport.h"
#include "support/DocEdits.h"
#include "support/ScheduleSupport.h"
#include "support/TalkHistorySupport.h"
#include "ui/backup/CBackupDlg.h"
#include "ui/brothers/CBrotherDlg.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/brothers/CContactDlg.h"
#include "ui/congregations/CCongChooserDlg.h"
#include "ui/congregations/CCongDetailDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/congregations/CImportDlg.h"
#include "ui/congregations/CMapDlg.h"
#include "ui/duties/COurCongDlg.h"
#include "ui/duties/CRoleListDlg.h"
#include "ui/history/CHistoryEditDlg.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/names/CNameListDlg.h"
#include "ui/options/COptionsDlg.h"
#include "ui/reports/CReportFontDialog.h"
#include "ui/reports/CReportPane.h"
#include "ui/reports/CWeekChooserDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"
#include "ui/schedule/CCongPickDlg.h"
#include "ui/schedule/CCovisit.h"
#include "ui/schedule/CEventDlg.h"
#include "ui/schedule/CSched.h"
#include "ui/schedule/CSpeakerPickDlg.h"
#include "ui/schedule/CTDlg.h"
#include "ui/schedule/CTabPage.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/schedule/CTalkPickDlg.h"
#include "ui/schedule/DutyPage.h"
#include "ui/talks/CTalkDlg.h"
#include "ui/talks/CTalkListDlg.h"
#include "ui/talks/CTopicListDlg.h"
#include "ui/talks/CWishListDlg.h"
#include "ui/widgets/CClickListBox.h"
#include "ui/widgets/CTipListBox.h"
#include "ui/widgets/LineListView.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>

namespace {

// Takes the pictures and keeps the two counts that main turns into its message and exit code. One
// camera is handed by reference through all the functions below. A failure is recorded and the run
// continues, so a single bad window does not cost the remaining pictures.
class Camera
{
  public:
    explicit Camera(QString folder) : m_folder(std::move(folder)) {}

    void take(QWidget& widget, const QString& name)
    {
        // Layout and paint events still waiting in the queue are handled first. Without this a
        // window just shown or changed could be pictured in its former state.
        QApplication::processEvents();
        const QString file = m_folder + "/" + name + ".png";
        // grab() renders the widget itself and not the screen, so it also works for dialogs that
        // were never shown. Several functions below rely on that and only call adjustSize().
        if (widget.grab().save(file))
            ++m_written;
        else
            fail(name, "cannot write " + file.toStdString());
    }
    // A window that asked what nobody expected shows a state the picture should not.
    void check(const ScriptedPrompt& prompt, const QString& name)
    {
        // Each unexpected question counts as a failure of its own. The prompt gathers them over
        // its whole life, so the functions call this once, after their last picture.
        for (const std::string& question : prompt.unexpected())
            fail(name, "asked: " + question);
    }
    // Counts the files saved by take(). Pictures made by pdftoppm do not pass through it.
    int written() const { return m_written; }
    int failures() const { return m_failures; }

    void fail(const QString& name, const std::string& why)
    {
        std::cerr << name.toStdString() << ": " << why << "\n";
        ++m_failures;
    }

  private:
    QString m_folder;
    int m_written = 0;
    int m_failures = 0;
};

// The brother's list is one dialog pictured twice, with viewButton() switching it from the grid to
// the list in between. The whole table needs no brother, so it is given a zeroed record.
void talkLists(Camera& camera)
{
    UiDoc u;
    setTalkTitles(*u.doc);
    CTalkListDlg brother(*u.doc, u.prompt, CTalkListDlg::BrotherTalks,
                         brotherRecord("Jean", cp("Batis"), {1, 2, 3, 5, 10, 11, 12, 200}));
    brother.showHoveredTalk(9);
    brother.show();
    camera.take(brother, "talklist_brother_grid");
    brother.viewButton();
    camera.take(brother, "talklist_brother_list");

    CTalkListDlg table(*u.doc, u.prompt, CTalkListDlg::TalkTable, zeroRecord<BrotherRecord>());
    table.show();
    camera.take(table, "talklist_table");
    camera.check(u.prompt, "talk lists");
}

// Covers the past weeks of the local congregation, of the outgoing speakers and of one speaker,
// and the editor for such a week. A row is selected before the picture where the window shows more
// about the chosen week.
void histories(Camera& camera)
{
    UiDoc u;
    const World w = buildWorld(*u.doc);
    CLocalTalkHistoryDlg local(*u.doc, u.prompt, CLocalTalkHistoryDlg::Local);
    local.findChild<LineListView*>(ctl::localTalkHistory::kWeeks)
        ->setCurrentRow(5); // a speaker who came twice
    local.show();
    camera.take(local, "history_local");

    CLocalTalkHistoryDlg outgoing(*u.doc, u.prompt, CLocalTalkHistoryDlg::Outgoing);
    outgoing.show();
    camera.take(outgoing, "history_outgoing");

    CSpeakerHistoryDlg speaker(*u.doc, u.prompt, *u.doc->FindBrother(w.jean));
    speaker.findChild<LineListView*>(ctl::speakerHistory::kWeeks)->setCurrentRow(1);
    speaker.show();
    camera.take(speaker, "history_speaker");

    // A week with a visiting speaker, a chairman and two outgoing speakers, readers and hosts on.
    editOptions(*u.doc, [](GeneralSettings& o) { o.readers = o.hospitality = 1; });
    // Readers and hospitality are switched on and the week is filled before the editor is built,
    // so that it opens on the finished data.
    const int x = u.doc->currentWeek() - 2;
    setIncoming(*u.doc, x, w.wilner, w.okap, 12);
    setOutgoing(*u.doc, x, 0, w.jean, w.okap, 2);
    // Slots 0 and 4 are filled with 1 to 3 empty between them, so the picture shows that a gap
    // does not move a speaker to another slot.
    setOutgoing(*u.doc, x, 4, w.pierre, w.portAuPrince, 4);
    // The record is read after the speakers have been stored. StoreWeek writes the whole record,
    // so a copy taken earlier would wipe them out when the chairman is added.
    HistoryRecord r = u.doc->weeks().WeekRecord(x);
    r.chairman = static_cast<std::uint16_t>(w.fritz);
    u.doc->StoreWeek(x, r);
    CHistoryEditDlg edit(*u.doc, u.prompt);
    edit.show();
    camera.take(edit, "history_edit");
    camera.check(u.prompt, "histories");
}

void brotherLists(Camera& camera)
{
    UiDoc u;
    const int jakmel = addCong(u, "Jakmèl");
    const int okap = addCong(u, "Okap");
    const int gonayiv = addCong(u, "Gonayiv");
    // The fields are first name, surname, congregation, status, roles and talks; those left out at
    // the end take their defaults. The order also matters because ids is filled in parallel and
    // used by position below.
    const BrotherData brothers[] = {
        {"Jan", "Aristid", jakmel, 2, kRoleOutgoing, {5}},
        {"Pòl", "Bazile", jakmel, 1, kRoleOutgoing, {7}},
        {"Mari", "Charles", okap},
        {"Lui", "Dorsainvil", jakmel, kInactive},
        {"Jak", "Fabien", okap, 2},
        {"Eli", "Jozèf", 0},
        {"Woody", "Laroche", jakmel, 0, kRoleOutgoing, {12}},
        {"Wilson", "Pierre-Louis", gonayiv, 2},
        {"Frédéric", "Saint-Fleur", gonayiv},
        {"Makso", "Toussaint", okap, 2},
        {"René", "Valère", jakmel, 0, kRoleOutgoing, {3}},
        {"Ernst", "Vincent", gonayiv},
        {"Jozye", "Zamor", okap},
        {"Samyel", "Beauvais", gonayiv, 2},
        {"Nikola", "Michel", jakmel, 2, kRoleOutgoing, {18}},
    };
    int ids[std::size(brothers)];
    // Keeps the id of each row: ids[1] is Pòl Bazile, ids[6] Woody Laroche and ids[10] René
    // Valère. A row inserted above them would move the marks below to other brothers.
    for (std::size_t i = 0; i < std::size(brothers); ++i)
        ids[i] = addBrother(u, brothers[i]);
    u.doc->WriteLocalCongregation(jakmel);
    CBrotherListDlg all(*u.doc, u.prompt, 0);
    all.adjustSize();
    camera.take(all, "brother_list_edit");

    // Outgoing speakers for a week: one away, one sent out the week after.
    const int week = u.doc->currentWeek() + 4;
    u.doc->AddUnavailable(ids[1], week);
    u.doc->AddUnavailable(ids[10], week);
    // The three brothers marked here belong to the local congregation and have the outgoing role,
    // so they can appear in this list. With anyone else the marks would have nothing to stand
    // beside.
    editWeek(*u.doc, week, [&](HistoryRecord& r) { r.outSpeaker[0] = static_cast<std::uint16_t>(ids[6]); });
    CBrotherListDlg outgoing(*u.doc, u.prompt, 5, jakmel, 0, week); // 5: outgoing speakers
    outgoing.adjustSize();
    camera.take(outgoing, "brother_list_outgoing_marks");
    camera.check(u.prompt, "brother lists");
}

// Pictures the form for one brother and the contact window that puts a speaker beside his
// congregation's coordinator. The coordinator has to be written to the congregation before the
// contact window is built, since that window is given nothing but the speaker's id.
void brotherForms(Camera& camera)
{
    UiDoc u;
    const int cong = addCong(u, "Jakmèl");
    const int id = addBrother(u, {"Jean-Robert",
                                  "Desrosiers",
                                  cong,
                                  2,
                                  0,
                                  {1, 15, 33, 88},
                                  "509 3712-4455",
                                  "509 2813-9090",
                                  "jrdesrosiers@gmail.com",
                                  "Pale kreyòl ak franse"});
    CBrotherDlg brother(*u.doc, u.prompt, nullptr, indexOf(u, id), false);
    // Sets the text in the form's fields only. The dialog is not confirmed, so the brother's
    // record keeps its address as it was.
    editOf(brother, ctl::brother::kAddress1)->setText("Ri Baranquilla 14");
    editOf(brother, ctl::brother::kAddress2)->setText("Jakmèl, Ayiti");
    brother.adjustSize();
    camera.take(brother, "brother_dialog_edit");

    const int okap = addCong(u, "Okap");
    const int coordinator =
        addBrother(u, {"Jak", "Fabien", okap, 2, 0, {}, "3712-4455", "", "jfabien@okap.ht"});
    const int speaker =
        addBrother(u, {"Woody", "Pierre", okap, 0, 0, {}, "12345", "2813-9090", "woody.pierre@gmail.com"});
    // FindCong turns an id into a position in the table, which is what ReadCong and RewriteCong
    // take. Passing the id itself could change another congregation.
    const int position = *u.doc->FindCong(okap);
    CongRecord c;
    // Reads the whole record first, so that the rewrite changes the coordinator and leaves the
    // name and the rest alone.
    u.doc->ReadCong(position, c);
    c.talkCoordinator = static_cast<std::uint16_t>(coordinator);
    u.doc->RewriteCong(position, c);
    CContactDlg contact(*u.doc, u.prompt, speaker);
    // The window is never shown, so no field gains the focus by itself. The call stands in for a
    // click into the e-mail field.
    contact.fieldFocused(editOf(contact, ctl::contact::kSpeakerEmail));
    contact.adjustSize();
    camera.take(contact, "contact_dialog");
    camera.check(u.prompt, "brother forms");
}

// Shows the list, then the detail form for an existing congregation and for a new one. Position 4
// runs through the function: it is the row selected in the list, the record filled in and the form
// opened, and it is Jakmèl because the names are given in alphabetical order.
void congregations(Camera& camera)
{
    UiDoc u;
    for (const char* n : {"Akasya", "Bèlè", "Delmas 31", "Gonayiv", "Jakmèl", "Kenscoff", "Okap", "Pòtoprens",
                          "Sen Mak", "Tigwav"})
        u.addCong(cp(n));
    CCongListDlg list(*u.doc, u.prompt, false, 4);
    camera.take(list, "congregation_list");

    const int jakmel = u.doc->congs()[4].id;
    const int elder = u.addBrother(cp("Jozèf"), cp("Pyè"), jakmel);
    u.addBrother("Jan", "Batis", jakmel);
    const int secretary = u.addBrother(cp("Wilnè"), "Sentil", jakmel);
    CircuitRecord circuit = zeroRecord<CircuitRecord>();
    setText(circuit.name, "Sid 2");
    CongRecord r;
    u.doc->ReadCong(4, r);
    // AddCircuit returns the new circuit's id, and the congregation refers to it by that id. The
    // circuit must therefore be added before the congregation is rewritten.
    r.circuit = static_cast<std::uint16_t>(u.doc->AddCircuit(circuit));
    setText(r.address1, cp("Ri Sen Antwàn 14"));
    setText(r.address2, cp("Jakmèl"));
    setText(r.phone1, "509-3712-4410");
    setText(r.timeEven, "9:00");
    setText(r.timeOdd, "1:30");
    r.dayEven = 0; // Sunday
    r.dayOdd = 6;  // Saturday
    r.elderCoordinator = static_cast<std::uint16_t>(elder);
    r.secretary = static_cast<std::uint16_t>(secretary);
    // Stored before the form is built, so the form opens with the address, times and roles set
    // above.
    u.doc->RewriteCong(4, r);
    CCongDetailDlg edit(*u.doc, u.prompt, &list, 4, false);
    edit.adjustSize();
    camera.take(edit, "congregation_edit");

    // The last argument makes this the form for a new congregation. The three fields are typed in
    // afterwards, and the form is left unconfirmed, so nothing is added to the document.
    CCongDetailDlg add(*u.doc, u.prompt, &list, 0, true);
    add.findChild<QLineEdit*>(ctl::cong::kName)->setText(QStringLiteral("Kafou"));
    add.findChild<QLineEdit*>(ctl::cong::kAddress1)->setText(QStringLiteral("Ri Kafou 12"));
    add.findChild<QLineEdit*>(ctl::cong::kTimeEven)->setText(QStringLiteral("10:00"));
    camera.take(add, "congregation_add");
    camera.check(u.prompt, "congregations");
}

// The congregation chooser of the exchange file: two circuits, the local congregation selected.
void congChooser(Camera& camera)
{
    UiDoc u;
    int circuits[2] = {};
    // The escapes spell accented letters as single bytes. Each is followed by a blank, a letter
    // that is no hex digit or the end of the string, for otherwise the compiler would take the
    // next character into the escape.
    for (int i = 0; const char* name : {"N\xF2 1", "Sid 2"}) {
        CircuitRecord c = zeroRecord<CircuitRecord>();
        setText(c.name, name);
        circuits[i++] = u.doc->AddCircuit(c);
    }
    int local = 0;
    for (int i = 0; const char* n : {"Akasya", "B\xE8l\xE8", "Delmas 31", "Gonayiv", "Jakm\xE8l", "Kenscoff",
                                     "Okap", "P\xF2toprens", "Sen Mak", "Tigwav"}) {
        CongRecord r = zeroRecord<CongRecord>();
        setText(r.name, n);
        // The names go to the two circuits in turn: even places to the first, odd places to the
        // second. Jakmèl is at place 4 and so belongs to the first.
        r.circuit = static_cast<std::uint16_t>(circuits[i++ % 2]);
        // AddCong may return no id. The 0 then stands for none, and local stays 0 unless Jakmèl
        // was added.
        const int id = u.doc->AddCong(r).value_or(0);
        if (std::string(n) == "Jakm\xE8l")
            local = id;
    }
    u.doc->WriteLocalCongregation(local);
    CCongChooserDlg chooser(*u.doc, CongChooserMode::Export);
    camera.take(chooser, "cong_chooser_export");
    camera.check(u.prompt, "congregation chooser");
}

// An exchange file of a congregation already there: one brother new, one found, one left out.
void congregationImport(Camera& camera)
{
    UiDoc u;
    const int jakmel = u.addCong(cp("Jakmèl"));
    u.addBrother("Jan", "Batis", jakmel);
    u.addBrother(cp("Wilnè"), "Sentil", jakmel);
    // The exchange file is built in memory, with its header marked as present, so no file has to
    // be written or parsed for the picture.
    ExchangeFile file;
    file.hasHeader = true;
    file.header = zeroRecord<ExchangeHeader>();
    setText(file.header.name, cp("Jakmèl"));
    setText(file.header.circuit, "Sid 4");
    // Jan Batis is already in the congregation and Jozèf Pyè is not. Mari Lwi is new too, but is
    // deselected below. Wilnè Sentil is known here and missing from the file.
    for (const char* name : {"Jan|Batis", "Jozèf|Pyè", "Mari|Lwi"}) {
        const std::string both = cp(name);
        auto b = zeroRecord<ExchangeBrother>();
        // The bar separates first name and surname. Each text must contain one: without it find()
        // gives npos, and both fields would receive the whole name.
        setText(b.first, both.substr(0, both.find('|')));
        setText(b.surname, both.substr(both.find('|') + 1));
        file.brothers.push_back(b);
    }
    CImportDlg dlg(*u.doc, u.prompt, QStringLiteral("/home/kowodonate/Jakmel.c1d"), file);
    // Item 2 is the third brother of the file. The index depends on the order of the names above.
    dlg.findChild<QListWidget*>(ctl::import::kList)->item(2)->setSelected(false);
    dlg.adjustSize();
    camera.take(dlg, "CImportDlg");
    camera.check(u.prompt, "congregation import");
}

// One dialog class serves both lists, and its mode argument picks the table. The circuits and the
// volunteers are each added before their dialog is built.
void nameLists(Camera& camera)
{
    UiDoc u;
    for (const char* name : {"Nò 1", "Sid Lwès", "Lès"}) {
        CircuitRecord c = zeroRecord<CircuitRecord>();
        setText(c.name, cp(name));
        u.doc->AddCircuit(c);
    }
    CNameListDlg circuits(*u.doc, u.prompt, CNameListDlg::Circuits);
    camera.take(circuits, "circuits_list");

    for (const char* name : {"Mari Jan", "~Jozèf Pyè"}) {
        HospitalityRecord h = zeroRecord<HospitalityRecord>();
        setText(h.name, cp(name));
        u.doc->AddVolunteer(h);
    }
    CNameListDlg volunteers(*u.doc, u.prompt, CNameListDlg::Volunteers);
    camera.take(volunteers, "volunteers_list");
    camera.check(u.prompt, "name lists");
}

void availability(Camera& camera)
{
    UiDoc u;
    const int okap = u.addCong("Okap");
    const int pyer = u.addBrother(cp("Pyè"), cp("Jozèf"), okap);
    const int c = u.doc->currentWeek();
    // One single week and two that follow each other, so the picture shows an isolated mark as
    // well as a run.
    for (const int week : {c + 3, c + 8, c + 9})
        u.doc->AddUnavailable(pyer, week);
    CAvailabilityDlg dlg(*u.doc, u.prompt, pyer, false, false);
    dlg.resize(dlg.sizeHint());
    camera.take(dlg, "CAvailabilityDlg");
    camera.check(u.prompt, "availability");
}

// Walks through every page of the schedule on the sample data and then opens the event editor,
// first on an existing event and then on an empty one. Pictures are numbered by page position, so
// adding or moving a page renames those after it.
void scheduleSheet(Camera& camera)
{
    UiDoc u;
    buildSampleSchedule(u);
    CTabSchedule sheet(*u.doc, u.prompt);
    sheet.show();
    for (int p = 0; p < sheet.pageCount(); ++p) {
        sheet.showPage(p);
        // Pages are told apart by type and not by number. Only the events page gets a row
        // selected, and the other pages skip this.
        if (auto* events = dynamic_cast<CCovisit*>(sheet.page(p)))
            events->list()->setCurrentRow(1);
        camera.take(sheet, QString("schedule_sheet_%1").arg(p));
    }

    // The second event of the sample; the sample must hold at least two, since operator[] does no
    // range check on a standard vector.
    CEventDlg visit(*u.doc, u.prompt, false, u.doc->events().events()[1]);
    visit.show();
    camera.take(visit, "event_editor_visit");
    // A new event starts from a zeroed record, and the flag before it tells the editor that there
    // is nothing stored yet to replace.
    CEventDlg fresh(*u.doc, u.prompt, true, zeroRecord<SpecialEventRecord>());
    fresh.show();
    camera.take(fresh, "event_editor_new");
    camera.check(u.prompt, "schedule sheet");
}

// Pictures the About window, then the main window at three stages: an empty folder, congregations
// entered, and the local one chosen. The last two are the same window, refreshed after the
// document has changed.
void mainWindow(Camera& camera)
{
    CAboutDlg about;
    about.show();
    camera.take(about, "MainFrame_about");

    {
        UiDoc empty; // a new folder: the first steps, "Kongregasyon Nou" not yet a link
        CMainFrame first(*empty.doc, empty.prompt);
        first.show();
        camera.take(first, "MainFrame_board_empty_folder");
        // The check has to happen inside the block, because this document and its prompt end with
        // it. The check at the end of the function looks at the other prompt.
        camera.check(empty.prompt, "main window on an empty folder");
    }

    UiDoc u;
    const int jakmel = u.addCong("Jakm\xE8l");
    u.addCong("Okap N\xF2");
    editOptions(*u.doc, [&](GeneralSettings& o) { o.hospitality = 1; });
    CMainFrame frame(*u.doc, u.prompt);
    frame.show();
    frame.updateCommands();
    camera.take(frame, "MainFrame_board");
    u.doc->WriteLocalCongregation(jakmel); // the first steps go
    // The document was changed from outside the window, so the commands are updated by hand before
    // the picture is taken.
    frame.updateCommands();
    camera.take(frame, "MainFrame_board_local_chosen");
    camera.check(u.prompt, "main window");
}

// The week chooser, the Program in the report view and its print preview of two pages and of 26 weeks.
void reportView(Camera& camera)
{
    UiDoc u;
    buildSampleSchedule(u);
    CWeekChooserDlg chooser(*u.doc, WeekChooserMode::Default);
    chooser.show();
    camera.take(chooser, "week_chooser");

    CMainFrame frame(*u.doc, u.prompt);
    frame.show();
    // The program is given to the pane before the view changes to it, so the report is there when
    // the mode shows it. The start is a record index: currentWeek() - 1 is the current week.
    frame.view()->reportPane()->showProgram(u.doc->currentWeek() - 1, 12);
    frame.view()->setMode(ViewMode::Report);
    frame.resize(840, 900);
    camera.take(frame, "report_view_program");
    // The preview as it opens: every page whole in the window, two side by side or more in rows.
    for (const auto& [weeks, name] :
         {std::pair{16, "print_preview_two_pages"}, {26, "print_preview_26_weeks"}}) {
        // The preview is modal and would wait for a user. The hook takes the dialog over, pictures
        // it and returns a result in the user's place. It acts as long as this object lives, so it
        // is created before the preview is opened. The init capture turns the structured binding
        // into an ordinary variable of the lambda.
        const ModalHookScope preview([&, name = name](QDialog& d) {
            d.resize(1100, 800);
            d.show();
            QApplication::processEvents();
            camera.take(d, name);
            // Rejected closes the preview as if it had been cancelled, so nothing is sent to a
            // printer.
            return int(QDialog::Rejected);
        });
        frame.view()->reportPane()->showProgram(u.doc->currentWeek() - 1, weeks);
        frame.view()->OnFilePrintPreview();
    }
    CReportFontDialog font(frame.view()->reportPane()->fonts().fonts[1], 96, QString::fromUtf8("Polis Tit"));
    font.show();
    camera.take(font, "report_font_dialog");
    // A copy: the changed values reach the dialog but not the document, whose options stay as they
    // were.
    GeneralSettings options = u.doc->options();
    options.readers = 1;
    options.showReader = 1;
    options.barStyle = 4;
    COptionsDlg optionsDlg(options, u.doc->languageCode());
    optionsDlg.show();
    camera.take(optionsDlg, "options_dialog");
    camera.check(u.prompt, "report view");
}

// The program started on a folder of damaged files still opens its window.
void damagedFolder(Camera& camera)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps two runs at the same time out of each other's folder.
    // Anything left by an earlier process with the same id is removed first.
    const fs::path dir =
        fs::temp_directory_path() / ("ombry-shots-" + std::to_string(QCoreApplication::applicationPid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. Unsigned
    // arithmetic wraps at 32 bits by definition, and the shift takes the top byte. The seed is not
    // reset between files, so each one gets different content.
    std::uint32_t seed = 12345;
    for (const char* name : {"cong.dat", "speaker.dat", "talk.dat", "history.dat", "special.dat"}) {
        std::string bytes(777, '\0');
        for (char& b : bytes)
            b = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
        if (std::FILE* f = std::fopen((dir / name).c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    {
        // The block ends the application before its folder is deleted below, so it is not left
        // working on files that are gone.
        ScriptedPrompt prompt;
        CObApp app({dir.string(), (dir / "ombry.INI").string()}, &prompt);
        if (app.InitInstance()) {
            camera.take(*app.mainFrame(), "MainFrame_damaged_folder");
            // The same order as in a normal end of the program: the window is closed first, then
            // the instance exits.
            app.mainFrame()->close();
            app.ExitInstance(0);
        }
        camera.check(prompt, "damaged folder");
    }
    fs::remove_all(dir);
}

// The three pickers on the history views' small world, for the week two weeks on.
void pickers(Camera& camera)
{
    UiDoc u;
    const World w = buildWorld(*u.doc);
    const int x = w.f + 1;
    // Records count weeks from 0, while AddUnavailable and FormatWeek count from 1. So the week at
    // index x is x + 1 here and in the title, but plain x in the requests below. Mixing the two
    // would mark the week before or after.
    u.doc->AddUnavailable(w.rony, x + 1);

    TalkPickRequest talks;
    talks.title = u.doc->calendar().FormatWeek(x + 1, 2, 0);
    talks.talk = 6;
    CTalkPickDlg single(*u.doc, u.prompt, talks);
    single.show();
    camera.take(single, "CTalkPickDlg_single");
    TalkPickRequest wishes;
    wishes.title = "Diskou nou vle";
    // With several talks allowed, the talks come from the set of bits and not from the single
    // number used above.
    wishes.single = false;
    wishes.hideWantedBox = true;
    for (int t : {2, 5, 9, 14})
        setTalkBit(wishes.talkSet, t, true);
    CTalkPickDlg multiple(*u.doc, u.prompt, wishes);
    multiple.show();
    camera.take(multiple, "CTalkPickDlg_multiple");

    SpeakerPickRequest speakers;
    speakers.title = talks.title;
    speakers.week = x;
    // The preselected speaker is the one marked unavailable for this same week, so the picture
    // shows a selection together with its mark.
    speakers.preselect = w.rony;
    CSpeakerPickDlg speaker(*u.doc, u.prompt, speakers);
    speaker.show();
    camera.take(speaker, "CSpeakerPickDlg");

    CongPickRequest congs;
    congs.title = talks.title;
    congs.week = x;
    CCongPickDlg cong(*u.doc, u.prompt, congs);
    cong.show();
    camera.take(cong, "CCongPickDlg");

    // Every talk with a title: more columns than the grid shows, and End brings the last one in.
    std::vector<TalkRecord> titled = u.doc->talks();
    // Only empty titles are filled in, so the titles of the small world stay as they are. The list
    // is a copy and takes effect with commitTalks, which is why this picker is built after it.
    for (TalkRecord& t : titled)
        if (getText(t.title).empty())
            setText(t.title, "Diskou " + getText(t.number));
    u.doc->commitTalks(titled);
    CTalkPickDlg full(*u.doc, u.prompt, TalkPickRequest{});
    full.show();
    camera.take(full, "CTalkPickDlg_full_table");
    full.talkList()->setFocus();
    // The key goes straight to the list. Picturing the dialog before and after shows that the
    // selection moves to the last talk and the grid scrolls with it.
    QTest::keyClick(full.talkList(), Qt::Key_End);
    camera.take(full, "CTalkPickDlg_full_table_end");
    camera.check(u.prompt, "pickers");
}

// The two editing week pages with a week chosen: a planned visit, and a week sending two speakers
// out during an exchange.
void weekPages(Camera& camera)
{
    UiDoc u;
    buildSampleSchedule(u);
    CTabSchedule sheet(*u.doc, u.prompt);
    sheet.show();
    sheet.showPage(1);
    // If the page at this position is of another type, the block is skipped instead of calling
    // into the wrong class. The pictures inside it are then missing without being counted as
    // failures.
    if (auto* local = dynamic_cast<CTabPage*>(sheet.page(1))) {
        local->selectRow(3);
        camera.take(sheet, "CTabPage_unavailable_speaker");
        local->selectRow(0);
        local->chooseCongregationOrExchange(); // the exchange waits for its other week
        camera.take(sheet, "CTabPage_exchange");
        // Ends the exchange still waiting for its other week, so that it does not carry over to
        // the next page.
        local->clearOrCancelExchange();
    }
    // Counted from the end, so that pages added near the front do not shift it.
    const int outgoing = sheet.pageCount() - 2;
    sheet.showPage(outgoing);
    if (auto* out = dynamic_cast<CSched*>(sheet.page(outgoing))) {
        out->selectRow(1);
        out->slotSelected(1);
        camera.take(sheet, "CSched_two_speakers");
        // The exchange starts from row 0. Selecting row 3 while it is pending offers that week as
        // the other side.
        out->selectRow(0);
        out->startOrCancelExchange();
        out->selectRow(3);
        camera.take(sheet, "CSched_exchange_free_slot");
    }
    camera.check(u.prompt, "week pages");
}

// The chairman page during a swap, the reader and hospitality pages, and the summary in both views
// with a week of every state.
void dutyPages(Camera& camera)
{
    UiDoc u;
    const SampleSchedule s = buildSampleSchedule(u);
    CObDoc& doc = *u.doc;
    // Reads the week, lets the caller's function change it and stores it again. The callers
    // therefore name only the fields they set, and the rest of the week survives.
    auto setWeek = [&](int row, auto fill) {
        HistoryRecord r = doc.WeekRecord(s.week(row));
        fill(r);
        doc.StoreWeek(s.week(row), r);
    };
    setWeek(7, [&](HistoryRecord& w) { // complete but not confirmed
        w.incoming = s.etienne, w.talk = 5, w.cong = s.okap, w.requested = s.c;
        w.chairman = s.louis, w.host = s.hostAnne, w.reader = s.joseph;
    });
    setWeek(9, [&](HistoryRecord& w) { w.outSpeaker[0] = s.louis, w.outCong[0] = s.jakmel; }); // no talk
    CTabSchedule sheet(doc, u.prompt);
    sheet.show();
    sheet.showPage(0);
    camera.take(sheet, "CTDlg_summary");
    if (auto* summary = dynamic_cast<CTDlg*>(sheet.page(0))) {
        summary->switchView();
        camera.take(sheet, "CTDlg_summary_pol");
        // Switches back to the first view, since the same sheet goes on to the other pages.
        summary->switchView();
    }
    sheet.showPage(2);
    if (auto* chairman = dynamic_cast<DutyPage*>(sheet.page(2))) {
        chairman->selectRow(8);
        camera.take(sheet, "CChair_open_run");
        chairman->selectRow(0);
        // One call starts the swap and the next cancels it. The second call below is needed so
        // that the page is not left in the middle of a swap.
        chairman->startOrCancelSwap();
        camera.take(sheet, "CChair_swap");
        chairman->startOrCancelSwap();
    }
    sheet.showPage(3);
    camera.take(sheet, "CHosp");
    sheet.showPage(4);
    // Only the row selection depends on the type. The picture is taken in any case, without a
    // selected row if the page is something else.
    if (auto* reader = dynamic_cast<DutyPage*>(sheet.page(4)))
        reader->selectRow(3);
    camera.take(sheet, "CReader_conflict");
    camera.check(u.prompt, "duty pages");
}

// The talk details in both views and the category editor.
void talkDetails(Camera& camera)
{
    UiDoc u;
    const World w = buildWorld(*u.doc);
    setIncoming(*u.doc, w.f - 20, w.rony, w.portAuPrince, 12);
    // Talk 12 is record 11 when the table is counted from 0. The delivery added just above gives
    // it a past date to show.
    CTalkDlg details(*u.doc, u.prompt, 11);
    details.show();
    camera.take(details, "talk_details");
    details.toggleCategories();
    camera.take(details, "talk_details_categories");

    CTopicListDlg topics(*u.doc, u.prompt);
    topics.show();
    camera.take(topics, "topics");
    auto* categories = topics.findChild<QListWidget*>(ctl::topics::kList);
    categories->setFocus();
    // The keys are sent as a user would press them: Down twice moves through the list, and Return
    // then opens the chosen category for editing. Calling the dialog's methods directly would not
    // show that the two are separate steps.
    QTest::keyClick(categories, Qt::Key_Down);
    QTest::keyClick(categories, Qt::Key_Down);
    camera.take(topics, "topics_browsing"); // the keys choose a category without editing it
    QTest::keyClick(categories, Qt::Key_Return);
    camera.take(topics, "topics_editing");
    topics.addTopic();
    camera.take(topics, "topics_adding");
    camera.check(u.prompt, "talk details");
}

// The wish list and its printout: the first printed page as a picture of the PDF.
void wishList(Camera& camera, const QString& folder)
{
    UiDoc u;
    const World w = buildWorld(*u.doc);
    setIncoming(*u.doc, w.f - 30, w.rony, w.portAuPrince, 3);
    WishRecord wishes = u.doc->wishList();
    for (int t : {2, 3, 6, 9, 12, 14, 21, 25, 28})
        setTalkBit(wishes.wanted, t, true);
    // Talks 3 and 12 are wanted and marked high, and talk 25 is marked low below. The other six
    // are in neither set, so the list shows all three priorities.
    for (int t : {3, 12})
        setTalkBit(wishes.high, t, true);
    setTalkBit(wishes.low, 25, true);
    // The bits were set in a copy. They have to be committed before the dialog is built on the
    // document.
    u.doc->commitWishList(wishes);
    CWishListDlg dialog(*u.doc, u.prompt);
    dialog.show();
    camera.take(dialog, "wishlist");

    const QString pdf = folder + "/wishlist_print.pdf";
    // Stands in for the print dialog: it directs the printer to a PDF file and returns true, as if
    // the user had confirmed. Without it print() would wait for an answer.
    dialog.setPrinterChooser([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    dialog.print();
    // With -singlefile only one page is rendered and the name gets no page number. As print()
    // reports nothing here, a PDF that was never written shows up as an error of this call.
    if (QProcess::execute("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf, folder + "/wishlist_print"}) !=
        0)
        camera.fail(QStringLiteral("wishlist_print"), "pdftoppm could not render " + pdf.toStdString());
    QFile::remove(pdf);
    camera.check(u.prompt, "wish list");
}

} // namespace

// The local congregation without and with a choice, and a role list in its views and modes.
void ourCongregation(Camera& camera)
{
    UiDoc u;
    const int jakmel = addCong(u, "Jakmèl");
    addCong(u, "Okap");
    editOptions(*u.doc, [&](GeneralSettings& o) { o.readers = 1; });
    editOptions(*u.doc, [&](GeneralSettings& o) { o.hospitality = 1; });
    COurCongDlg none(*u.doc, u.prompt);
    camera.take(none, "our_congregation_none");

    const BrotherData brothers[] = {
        {"Jan", "Aristid", jakmel, 0, kRoleChairman | kRoleReader | kRoleOutgoing},
        {"Pòl", "Bazile", jakmel, 0, kRoleChairman},
        {"Lui", "Dorsainvil", jakmel, kInactive, kRoleChairman},
        {"Woody", "Laroche", jakmel, 0, kRoleReader},
        {"René", "Valère", jakmel},
    };
    int ids[std::size(brothers)];
    // ids follows the rows above: ids[0] is Jan Aristid, ids[1] Pòl Bazile and ids[3] Woody
    // Laroche. The first two are chairmen and the last is a reader, which the calls below depend
    // on.
    for (std::size_t i = 0; i < std::size(brothers); ++i)
        ids[i] = addBrother(u, brothers[i]);
    u.doc->WriteLocalCongregation(jakmel);
    COurCongDlg local(*u.doc, u.prompt);
    camera.take(local, "our_congregation");

    const int week = u.doc->currentWeek() + 3;
    // The list is opened for the record at index week, which is calendar week week + 1. The
    // absence is entered under the calendar number so that it falls on the same week.
    u.doc->AddUnavailable(ids[1], week + 1);
    CRoleListDlg members(*u.doc, u.prompt, kRoleChairman, CRoleListDlg::Membership, week);
    members.setPreselected(ids[0]);
    camera.take(members, "role_list_members_marks");
    members.toggleView();
    camera.take(members, "role_list_editing");

    setHolder(*u.doc, Duty::Chairman, u.doc->currentWeek() + 2, ids[1]);
    setHolder(*u.doc, Duty::Reader, u.doc->currentWeek() + 5, ids[3]);
    // Built after the holders are set, so the duties just given are there to be shown. It is
    // opened for no particular week, hence the -1.
    CRoleListDlg chooser(*u.doc, u.prompt, kRoleChairman, CRoleListDlg::ChooseOnly, -1);
    camera.take(chooser, "role_list_choose_only");
    camera.check(u.prompt, "our congregation");
}

// The backup dialog in both modes: a backup done, and a restore with its set chosen.
void backupDialogs(Camera& camera)
{
    UiDoc u;
    addCong(u, "Jakmèl");
    MemoryFolders folders;
    folders.add("/home/kowòdonatè/Sovgad");
    u.settings->profile().setString("Sovgad", "Chemen", "/home/kowòdonatè/Sovgad/");
    // Two backups that differ in a single field of their time, which gives the restore dialog more
    // than one set to tell apart.
    for (int minute : {5, 6})
        backup::backupToFolder(*u.doc, folders, "/home/kowòdonatè/Sovgad", false, {2025, 5, 9, minute, 5, 1});
    CBackupDlg backupDlg(*u.doc, u.prompt, folders, CBackupDlg::Backup);
    // A fixed time in place of the clock, so the picture is the same on every run.
    backupDlg.setClock([] { return backup::SetTime{2025, 6, 9, 5, 6, 1}; });
    backupDlg.show();
    camera.take(backupDlg, "backup");
    backupDlg.confirm();
    camera.take(backupDlg, "backup_done");

    // Opened after the confirmed backup and on the same folders, so it lists what is there at that
    // moment.
    CBackupDlg restore(*u.doc, u.prompt, folders, CBackupDlg::Restore);
    restore.show();
    camera.take(restore, "restore");
    auto* sets = restore.findChild<QListWidget*>(ctl::backup::kSets);
    sets->item(0)->setSelected(true);
    camera.take(restore, "restore_set_chosen");
    camera.check(u.prompt, "backup");
}

// A hand-drawn map: streets, the hall and its name, as a coordinator scans or draws one.
std::string sampleMap()
{
    QImage map(700, 500, QImage::Format_RGB32);
    map.fill(QColor(246, 241, 226));
    QPainter p(&map);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 26));
    p.drawLine(0, 260, 700, 220);
    p.drawLine(330, 0, 380, 500);
    p.drawLine(0, 420, 360, 380);
    // Thin lines along both edges of the first street. It is drawn 26 pixels wide around a centre
    // from 260 to 220, so the edges lie 13 above (247 to 207) and 13 below (273 to 233).
    p.setPen(QPen(QColor(190, 180, 160), 2));
    p.drawLine(0, 247, 700, 207);
    p.drawLine(0, 273, 700, 233);
    p.setBrush(QColor(160, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawRect(420, 120, 90, 60);
    p.setPen(Qt::black);
    QFont font("Liberation Sans");
    font.setPixelSize(24);
    p.setFont(font);
    p.drawText(400, 110, QString::fromUtf8("Sal Wayòm"));
    // The painter keeps its own copy of the font. The new size takes effect only with the second
    // setFont().
    font.setPixelSize(18);
    p.setFont(font);
    p.drawText(20, 205, QStringLiteral("Ri Kom\u00e8s"));
    p.drawText(395, 470, QStringLiteral("Wout Kafou"));
    // Painting has to be finished before the image is encoded. The result is returned as raw JPEG
    // bytes, which may contain zeros, so the string's length counts and not a terminator.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    map.save(&buffer, "JPG", 90);
    return bytes.toStdString();
}

// The map dialog with a congregation's map, and without one ("Règ Kat" shown).
void mapDialog(Camera& camera)
{
    UiDoc u;
    // The picture must be among the files before the dialog is built, as the dialog receives just
    // its name.
    u.files.put("jakmel.jpg", sampleMap());
    CMapDlg withMap(u.files, u.prompt, "jakmel.jpg");
    camera.take(withMap, "map_dialog");
    CMapDlg none(u.files, u.prompt, "");
    camera.take(none, "map_dialog_none");
    camera.check(u.prompt, "map dialog");
}

// Runs every function on one camera and returns 0 only if neither the camera nor the reports had a
// failure. Wrong usage returns 2, so a calling script can tell it from a failed picture, which
// returns 1.
int main(int argc, char** argv)
{
    // Must exist before the first widget. It also takes the options meant for Qt out of argc and
    // argv, so the count checked next is what remains for the program itself.
    QApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: ombry_screenshots FOLDER\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    Camera camera(folder);
    // The list holds plain function pointers, so each entry must have the form void(Camera&).
    // Every function builds its own documents, so none needs an earlier one to have run.
    for (const auto& shoot :
         {talkLists, histories, brotherLists, brotherForms, congregations, congregationImport, nameLists,
          availability, scheduleSheet, mainWindow, damagedFolder, pickers, weekPages, dutyPages, talkDetails,
          ourCongregation, reportView, backupDialogs})
        shoot(camera);
    wishList(camera, folder);
    congChooser(camera);
    mapDialog(camera);
    const int reportFailures = reportPages(folder);
    // The number covers the camera's pictures alone. Report pages and the printed wish list are
    // written in addition to it.
    std::cout << camera.written() << " screenshots in " << folder.toStdString() << "\n";
    return camera.failures() == 0 && reportFailures == 0 ? 0 : 1;
}
