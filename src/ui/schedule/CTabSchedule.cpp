/*
 * Hosts the schedule pages in tabs and passes OK, Apply, Cancel and refreshes on to those that
 * exist. m_kinds fixes the order of the tabs and m_pages runs parallel to it, with null for a page
 * not yet visited. Choosing a tab leads through pageChosen() and ensureCreated() to createPage(),
 * which fills the empty holder widget of that tab. In the other direction a page reports a change
 * through pageModified(), which decides whether Apply is enabled. Code that walks the pages goes
 * through createdPages(), so unvisited pages take no part in it.
 */
#include "ui/schedule/CTabSchedule.h"

#include "ui/widgets/ControlIds.h"

#include "platform/Prompt.h"
#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/schedule/CChair.h"
#include "ui/schedule/CCovisit.h"
#include "ui/schedule/CHosp.h"
#include "ui/schedule/CReader.h"
#include "ui/schedule/CSched.h"
#include "ui/schedule/CTDlg.h"
#include "ui/schedule/CTabPage.h"
#include "ui/schedule/SchedulePage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// m_pages takes its size from m_kinds, and members are initialised in the order of their
// declaration, so m_kinds must stay declared before m_pages.
CTabSchedule::CTabSchedule(CObDoc& doc, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt),
      m_kinds(sheetPages(doc.canScheduleHospitality(), doc.canScheduleReader())),
      m_pages(m_kinds.size(), nullptr)
{
    setWindowTitle(toQt(LoadString(str::kScheduleSheet)));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Set before any page exists, because the pages work out their rows from the first shown week.
    m_doc.setFirstShownWeek(m_doc.currentWeek());

    m_tabs = new QTabWidget(this);
    for (const SheetPage kind : m_kinds) {
        auto* holder = new QWidget(m_tabs);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(holder, toQt(pageCaption(kind)));
    }
    // Connected only after the tabs are in place: the first addTab() changes the current index,
    // and the signal would then create a page before the buttons exist.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CTabSchedule::pageChosen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    buildButtons();
    resize(900, 600);
}

void CTabSchedule::buildButtons()
{
    auto* edit = new QPushButton(toQt(LoadString(str::kEdit)), this);
    edit->setObjectName(ctl::sheet::kEdit);
    connect(edit, &QPushButton::clicked, this, &CTabSchedule::showEditMenu);

    m_editMenu = new QMenu(this);
    QAction* congs = m_editMenu->addAction(toQt(LoadString(str::kCongregations)));
    congs->setObjectName(QString::number(cmd::kCongregations));
    connect(congs, &QAction::triggered, this, [this] { runMainCommand(cmd::kCongregations); });
    QAction* brothers = m_editMenu->addAction(toQt(LoadString(str::kBrothers)));
    brothers->setObjectName(QString::number(cmd::kBrothers));
    connect(brothers, &QAction::triggered, this, [this] { runMainCommand(cmd::kBrothers); });

    auto* ok = new QPushButton(toQt(LoadString(str::kOk)), this);
    ok->setObjectName(ctl::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CTabSchedule::confirm);
    auto* cancel = new QPushButton(toQt(LoadString(str::kCancel)), this);
    cancel->setObjectName(ctl::kCancel);
    connect(cancel, &QPushButton::clicked, this, &CTabSchedule::reject);
    m_apply = new QPushButton(toQt(LoadString(str::kApply)), this);
    m_apply->setObjectName(ctl::sheet::kApply);
    m_apply->setEnabled(false);
    connect(m_apply, &QPushButton::clicked, this, &CTabSchedule::apply);

    // The order here is the Tab order that orderTabs() gives the buttons, and it matches their
    // order from left to right.
    m_buttons = {edit, ok, cancel, m_apply};
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(m_apply);
    // The cast relies on the constructor having installed a QVBoxLayout on the sheet before it
    // calls buildButtons().
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

SchedulePage* CTabSchedule::createPage(SheetPage kind)
{
    switch (kind) {
    case SheetPage::Summary:
        return new CTDlg(m_doc, m_prompt, this);
    case SheetPage::LocalTalks:
        return new CTabPage(m_doc, m_prompt, this);
    case SheetPage::Chairman:
        return new CChair(m_doc, m_prompt, this);
    case SheetPage::Hospitality:
        return new CHosp(m_doc, m_prompt, this);
    case SheetPage::Reader:
        return new CReader(m_doc, m_prompt, this);
    case SheetPage::Outgoing:
        return new CSched(m_doc, m_prompt, this);
    // Leaves the switch for the return at the end, which also gives the function a result for a
    // value that no case names.
    case SheetPage::Events:
        break;
    }
    return new CCovisit(m_doc, m_prompt, this);
}

int CTabSchedule::currentPage() const
{
    return m_tabs->currentIndex();
}

// Gives null both for a position out of range, such as the -1 of a tab widget without tabs, and
// for a page not created yet, so callers need a single test.
SchedulePage* CTabSchedule::page(int position) const
{
    return position >= 0 && position < pageCount() ? m_pages[position] : nullptr;
}

std::vector<SchedulePage*> CTabSchedule::createdPages() const
{
    std::vector<SchedulePage*> pages;
    for (SchedulePage* p : m_pages)
        if (p)
            pages.push_back(p);
    return pages;
}

void CTabSchedule::showPage(int position)
{
    if (position < 0 || position >= pageCount())
        return;
    m_tabs->setCurrentIndex(position);
    // After a real change of tab the signal has already run pageChosen(); this second run finds
    // the page in place and only sets the focus again.
    pageChosen(position); // also when the tab was current already
}

void CTabSchedule::showPageAtRow(int position, int row)
{
    // Must come first: until the page has been shown, page() returns null and the row would be
    // lost.
    showPage(position);
    if (SchedulePage* p = page(position))
        p->selectRow(row);
}

void CTabSchedule::ensureCreated(int position)
{
    if (position < 0 || position >= pageCount() || m_pages[position])
        return;
    SchedulePage* p = createPage(m_kinds[position]);
    // Entered before rebuild(), so a call back into the sheet during the rebuild, such as
    // pageModified(), already counts this page.
    m_pages[position] = p;
    m_tabs->widget(position)->layout()->addWidget(p);
    orderTabs();
    p->rebuild(false);
}

// While the tabs have the focus their arrows go on choosing pages, so the focus stays there.
void CTabSchedule::pageChosen(int position)
{
    ensureCreated(position);
    SchedulePage* p = page(position);
    if (p && !m_tabs->tabBar()->hasFocus())
        p->firstControl()->setFocus(Qt::TabFocusReason);
}

// The focus chain is a ring, so the walk starts at the sheet and ends when it meets the sheet
// again, keeping the last focusable widget inside the tabs. The buttons are then hung behind it
// one after the other: last page control, edit, OK, Cancel, Apply. With no such widget found, they
// follow the tab bar.
void CTabSchedule::orderTabs()
{
    QWidget* last = m_tabs->tabBar(); // the last control of any page in the chain
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (m_tabs->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            last = w;
    for (QPushButton* b : m_buttons) {
        QWidget::setTabOrder(last, b);
        last = b;
    }
}

void CTabSchedule::broadcastRefresh()
{
    for (SchedulePage* p : createdPages())
        p->refresh();
}

// Asks all created pages instead of trusting the one that called, so a page that becomes
// unmodified does not disable Apply while another still has changes.
void CTabSchedule::pageModified()
{
    bool modified = false;
    for (SchedulePage* p : createdPages())
        modified = modified || p->isModified();
    m_apply->setEnabled(modified);
}

// Stops at the first page whose files could not be written: the document has said so once, and
// the changes are still in memory.
bool CTabSchedule::okAllPages()
{
    // Pages ahead of the failing one have already run their onOk() and are not undone; the next OK
    // or Apply runs it for them again.
    for (SchedulePage* p : createdPages())
        if (!p->onOk())
            return false;
    return true;
}

void CTabSchedule::confirm()
{
    // The base class is named on purpose: accept() is overridden to call confirm(), so an
    // unqualified call would recurse without end.
    if (okAllPages())
        QDialog::accept(); // a failed write keeps the sheet open, so nothing is lost
}

void CTabSchedule::accept()
{
    confirm();
}

bool CTabSchedule::apply()
{
    if (!okAllPages())
        return false;
    // Reached only when each page succeeded, so a failed write does not clear the modified marks.
    for (SchedulePage* p : createdPages())
        p->setModified(false);
    return true;
}

void CTabSchedule::reject()
{
    for (SchedulePage* p : createdPages())
        p->onCancel();
    QDialog::reject();
}

// The base handler is left out because QDialog's own closeEvent() would reject the dialog.
// Ignoring the event keeps the sheet open, and the prompt tells the user which buttons to use.
void CTabSchedule::closeEvent(QCloseEvent* event)
{
    event->ignore();
    m_prompt.ask(str::kUseOkOrCancel, LoadString(str::kUseOkOrCancel), Prompt::Ok);
}

void CTabSchedule::showEvent(QShowEvent* event)
{
    // The tab that is current from the start never sent its signal to the sheet, so this call
    // creates its page. On later shows the page exists and only the focus is set.
    pageChosen(currentPage());
    QDialog::showEvent(event);
}

void CTabSchedule::showEditMenu()
{
    const QSize size = this->size();
    // The menu opens near the lower left: in a sheet of 900 by 600, x is 900 / 40 = 22 and y is
    // 600 - 150 = 450, in the sheet's own coordinates until mapToGlobal() converts them.
    const QPoint corner(size.width() / 40, size.height() - size.height() / 4);
    m_editMenu->popup(mapToGlobal(corner));
}

// The lists show the names as edited when the command returns.
void CTabSchedule::runMainCommand(int command)
{
    // Calling an empty std::function throws, so without a command set the menu entries do nothing.
    if (!m_mainCommand)
        return;
    m_mainCommand(command);
    broadcastRefresh();
}
