/*
 * Shows one duty's holder for each week of the window and lets the user change the holders. Each
 * edit takes the selected week, calls a rule function that works on the document, then goes
 * through changed() to rebuild the list and return the focus to it. A swap takes two steps:
 * startOrCancelSwap() sets m_swapSource, and the next selection passes it to completeSwap() in
 * rowSelected(). updateControls() decides which controls show from the selected week, the waiting
 * swap and the mark flags, so it has to run after each change to one of these.
 */
#include "ui/schedule/DutyPage.h"

#include "platform/qt/Modal.h"
#include "ui/duties/CRoleListDlg.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/DutyPageRules.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/names/CNameListDlg.h"
#include "ui/widgets/CClickListBox.h"
#include "ui/widgets/PageControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pagectl;

// Runs the role list as a modal dialog. Both a cancelled dialog and an accepted one without a
// brother (id 0) give nullopt, so a value returned here is never 0.
std::optional<int> chooseFromRoleList(CObDoc& doc, Prompt& prompt, const RoleListSetup& setup,
                                      QWidget* parent)
{
    // The dialog takes a mask with one bit per role: roleCode 3 gives 1 << 3 = 8. A setup without
    // a week to mark passes -1.
    CRoleListDlg dialog(doc, prompt, 1 << setup.roleCode, CRoleListDlg::Membership,
                        setup.markWeek.value_or(-1), parent);
    if (setup.preselected != 0)
        dialog.setPreselected(setup.preselected);
    if (runModal(dialog) != QDialog::Accepted || dialog.chosenBrother() == 0)
        return std::nullopt;
    return dialog.chosenBrother();
}

DutyPage::DutyPage(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, Duty duty, QWidget* parent)
    : SchedulePage(doc, prompt, sheet, dutySheetPage(duty), parent), m_duty(duty),
      m_list(new CClickListBox(this))
{
    // The default chooser, which setRoleChooser() can replace. It captures this page, so it must
    // not be called after the page is gone.
    m_roleChooser = [this](const RoleListSetup& setup, QWidget* owner) {
        return chooseFromRoleList(m_doc, m_prompt, setup, owner);
    };
    buildControls();
    // Sets the row without the rowSelected() hook, as the list has no lines yet; rebuild() later
    // shows this row in it.
    setSelectedRow(dutyInitialRow(doc, duty, firstWeekIndex()));
}

void DutyPage::buildControls()
{
    using namespace ctl::duty;
    const DutyTraits& t = dutyTraits(m_duty);
    m_list->setObjectName(kWeeks);
    m_list->setTabStops(dutyPageTabStops());
    m_manual = button(kManual, LoadString(str::kChooseManually), this);
    m_run = button(kRun, {}, this);
    // Without marks, m_swap, m_swapPrompt, m_legend and m_conflict stay null. The other methods
    // test only m_swap before using them, so the four must be created together.
    const bool marks = t.swapPromptText != 0; // the hospitality page has no marks and no swap
    if (marks) {
        m_swap = button(kSwap, {}, this);
        m_swapPrompt = label(kSwapPrompt, this);
        m_legend = label(m_duty == Duty::Reader ? kReaderLegend : kChairmanLegend, this);
        m_legend->setText(toQt(LoadString(t.starLegendText)));
        m_conflict = label(kConflict, this);
        m_conflict->setText(toQt(LoadString(str::kConflictLegend)));
        // Hidden until updateControls() finds a reason to show them, as nothing is known about the
        // weeks before the first rebuild.
        for (QWidget* w : {static_cast<QWidget*>(m_swap), static_cast<QWidget*>(m_swapPrompt),
                           static_cast<QWidget*>(m_legend), static_cast<QWidget*>(m_conflict)})
            w->setVisible(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_manual);
    buttons->addWidget(m_run);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TabStopHeading(m_list, dutyPageHeadings(m_duty), this));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    if (marks) {
        auto* swap = new QHBoxLayout;
        swap->addWidget(m_swap);
        swap->addWidget(m_swapPrompt);
        swap->addStretch();
        auto* legends = new QHBoxLayout;
        legends->addWidget(m_legend);
        legends->addStretch();
        legends->addWidget(m_conflict);
        layout->addLayout(swap);
        layout->addLayout(legends);
    }

    followWeekList(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &DutyPage::chooseManually);
    connect(m_manual, &QPushButton::clicked, this, &DutyPage::chooseManually);
    connect(m_run, &QPushButton::clicked, this, &DutyPage::chooseOrClearRun);
    if (m_swap)
        connect(m_swap, &QPushButton::clicked, this, &DutyPage::startOrCancelSwap);
}

QWidget* DutyPage::firstControl() const
{
    return m_list;
}

// The order matters: showWeekLines() resets and notes the mark flags, updateControls() reads them
// for the legends, and finishRebuild() comes last because it may broadcast a refresh. A waiting
// swap survives the rebuild.
void DutyPage::rebuild(bool fromBroadcast)
{
    ++m_rebuilds;
    showWeekLines(m_list, dutyPageLines(m_doc, m_duty, firstWeekIndex()));
    updateControls();
    finishRebuild(fromBroadcast);
}

// A selection while a swap waits may complete it.
void DutyPage::rowSelected()
{
    // selectRow() can also be called from code, in which case the list does not show the row yet.
    showSelectedRowIn(m_list);
    if (m_swapSource) {
        // completeSwap() returns the source week while the swap still waits and an empty value
        // once it is over. Only then can holders have changed, so the list is rebuilt; rebuild()
        // updates the controls itself.
        m_swapSource = completeSwap(m_doc, m_duty, *m_swapSource, selectedWeek());
        if (!m_swapSource) {
            rebuild(false);
            return;
        }
    }
    updateControls();
}

void DutyPage::updateControls()
{
    const DutyControls c =
        dutyControls(m_doc, m_duty, selectedWeek(), m_swapSource, starSeen(), conflictSeen());
    applyShown(m_run, c.run);
    m_manual->setVisible(c.manual);
    if (!m_swap)
        return; // the hospitality page
    // m_run and m_manual exist for each duty; from here on the controls are those created only
    // with marks.
    applyShown(m_swap, c.swap);
    m_swapPrompt->setText(toQt(c.swapPrompt));
    m_swapPrompt->setVisible(!c.swapPrompt.empty());
    applyShown(m_legend, c.legend);
    applyShown(m_conflict, c.conflict);
}

// Passes false so that an edit that changes the conflict flag is broadcast to the other pages.
void DutyPage::changed()
{
    rebuild(false);
    m_list->setFocus();
}

void DutyPage::chooseOrClearRun()
{
    // One button does both: a week that has a holder gets its run cleared, and a week with holder
    // 0 gets a run chosen.
    const int week = selectedWeek();
    if (holderOf(m_doc.WeekRecord(week), m_duty) != 0)
        clearRun(m_doc, m_duty, week);
    else
        chooseRun(m_doc, m_duty, week);
    changed();
}

void DutyPage::startOrCancelSwap()
{
    // This is a public slot, so it can be called on a page that has no swap button.
    if (!m_swap)
        return;
    // Starting or cancelling only replaces the waiting source week, so updating the controls is
    // enough and the list is not rebuilt.
    m_swapSource = toggleSwap(m_doc, m_duty, m_swapSource, selectedWeek());
    updateControls();
}

// An unavailable brother may be chosen by hand: the list then marks him.
void DutyPage::chooseManually()
{
    const int week = selectedWeek(); // the week is kept by index across the nested dialog
    // A double click on the list gets here even while the button is hidden, so the conditions are
    // tested again.
    if (m_swapSource || !dutyNeeded(m_doc.WeekRecord(week).flags, m_duty))
        return; // as its hidden button: nothing to choose now
    const std::optional<int> chosen =
        m_duty == Duty::Host ? chooseHost() : m_roleChooser(manualChoiceSetup(m_doc, m_duty, week), this);
    // Id 0 means no choice and leaves the present holder in place.
    if (chosen && *chosen != 0)
        setHolder(m_doc, m_duty, week, *chosen);
    changed(); // the list may have edited names or roles
}

// Host choice uses the volunteers' name list. A row is preselected only if there are volunteers.
// The id may be 0 after Accepted, which chooseManually() filters out.
std::optional<int> DutyPage::chooseHost()
{
    std::optional<int> preselect;
    if (!m_doc.volunteers().empty())
        preselect = hostChoiceRow(m_doc, selectedWeek());
    CNameListDlg dialog(m_doc, m_prompt, CNameListDlg::Volunteers, CNameListDlg::Use::Choose, preselect,
                        this);
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenId();
}
