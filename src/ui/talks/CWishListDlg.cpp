/*
 * Edits a private copy of the document's wish record and gives it back only in ok(), so closing
 * the dialog any other way leaves the document as it was. The selection is held as a talk number
 * in m_talk, not as a row: each change goes into m_wish, then fill() rebuilds the lines, finds
 * that number again and has showSelected() update the title and the priority buttons. Picker,
 * printer choice and report fonts are members with defaults that the setters can replace before
 * use.
 */
#include "ui/talks/CWishListDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/QtText.h"
#include "reports/WishListReport.h"
#include "reports/qt/ReportPrint.h"
#include "rules/TalkPicker.h"
#include "rules/WishListRules.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/WishList.h"
#include "ui/schedule/CTalkPickDlg.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/TabStopList.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The report fonts as they are before the user changes any.
ReportFonts defaultReportFonts(const CObDoc& doc)
{
    // An empty profile stands in for the user's settings; these fonts apply until setReportFonts
    // replaces them.
    ReportFonts fonts;
    LoadFonts(Profile{}, true, doc.languageCode(), fonts);
    return fonts;
}

// The talk selected when the dialog last closed: the next opening selects it again.
int& rememberedTalk()
{
    // Static, so the number outlives the dialog and lasts until the program ends; 0 means no talk.
    static int talk = 0;
    return talk;
}

bool printDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // The page choices are switched off because print() sends the whole report, from page 1 to the
    // last, whatever range would be picked here.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return runModal(dialog) == QDialog::Accepted;
}

} // namespace

CWishListDlg::CWishListDlg(CObDoc& doc, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_wish(doc.wishList()), m_talk(rememberedTalk()),
      m_pickTalks(runTalkSetPicker<CTalkPickDlg>), m_choosePrinter(printDialog),
      m_fonts(defaultReportFonts(doc))
{
    setObjectName(ctl::wishes::kDialog);
    setWindowTitle(QString::fromUtf8(wish::kPrintCaption));
    m_list = new TabStopList(this);
    m_list->setObjectName(ctl::wishes::kList);
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Two stops give three columns, matching the three titles of the heading built below.
    m_list->setTabStops({34, 60});
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(300, 300);
    m_title = new QLabel(this);
    m_title->setObjectName(ctl::wishes::kTitle);
    m_title->setWordWrap(true);
    m_title->setMinimumHeight(2 * m_title->fontMetrics().height());

    auto* priorities = new QGroupBox(QStringLiteral(" Priyorite "), this);
    m_high = new QRadioButton(QStringLiteral("Gwo"), priorities);
    m_high->setObjectName(ctl::wishes::kHigh);
    m_medium = new QRadioButton(QStringLiteral("Mwayen"), priorities);
    m_medium->setObjectName(ctl::wishes::kMedium);
    m_low = new QRadioButton(QStringLiteral("Ba"), priorities);
    m_low->setObjectName(ctl::wishes::kLow);
    auto* radios = new QButtonGroup(this);
    // The button ids are the priority values themselves, so idClicked can be connected straight to
    // setPriority without a translation.
    radios->addButton(m_high, wish::kHigh);
    radios->addButton(m_medium, wish::kMedium);
    radios->addButton(m_low, wish::kLow);
    auto* priorityLayout = new QVBoxLayout(priorities);
    priorityLayout->addWidget(m_high);
    priorityLayout->addWidget(m_medium);
    priorityLayout->addWidget(m_low);

    auto button = [this](const char* id, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(id);
        return b;
    };
    m_add = button(ctl::wishes::kAdd, QStringLiteral("Ajoute"));
    m_remove = button(ctl::wishes::kRemove, QStringLiteral("Efase"));
    m_print = button(ctl::wishes::kPrint, QStringLiteral("Enprime"));
    m_ok = button(ctl::kOk, toQt(LoadString(str::kOk)));
    m_ok->setDefault(true);
    m_cancel = button(ctl::kCancel, toQt(LoadString(str::kCancel)));

    auto* side = new QVBoxLayout;
    side->addWidget(priorities);
    side->addWidget(m_add);
    side->addWidget(m_remove);
    side->addWidget(m_print);
    side->addStretch();
    side->addWidget(m_ok);
    side->addWidget(m_cancel);
    auto* left = new QVBoxLayout;
    left->addWidget(
        new TabStopHeading(m_list, {"Diskou", "Priyorite", fromQt(QStringLiteral("Dènye fwa Tande"))}, this));
    left->addWidget(m_list, 1);
    left->addWidget(m_title);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);

    connect(m_list, &SelectionList::selectedRowChanged, this, &CWishListDlg::selectLine);
    // idClicked reports clicks, not setChecked, so showSelected can set a button without coming
    // back into setPriority.
    connect(radios, &QButtonGroup::idClicked, this, &CWishListDlg::setPriority);
    connect(m_add, &QPushButton::clicked, this, &CWishListDlg::addTalks);
    connect(m_remove, &QPushButton::clicked, this, &CWishListDlg::removeTalk);
    connect(m_print, &QPushButton::clicked, this, &CWishListDlg::print);
    connect(m_ok, &QPushButton::clicked, this, &CWishListDlg::ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // finished is emitted for accepting and rejecting alike, so the selected talk is remembered
    // even when the changes are dropped.
    connect(this, &QDialog::finished, this, [this] { rememberedTalk() = m_talk; });

    fill();
    m_list->setFocus();
}

// Rebuilds the lines and selects the talk selected before, by its number.
void CWishListDlg::fill()
{
    const std::vector<wish::WishLine> lines = wish::wishLines(m_doc, m_wish);
    int row = -1;
    {
        // Without the blocker, clearing the list or setting the row could call selectLine and
        // overwrite m_talk while it is still being searched for. The block ends before
        // showSelected(), which is then called directly.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (const wish::WishLine& line : lines) {
            // The count is read before the line is added, so it equals the index the line will
            // get. With m_talk 45 and lines for talks 12, 45 and 80, the count is 1 when 45 comes
            // up, and row 1 is selected.
            if (line.talk == m_talk)
                row = m_list->count();
            m_list->addLine(line.text, line.talk);
        }
        if (row >= 0)
            m_list->setCurrentRow(row);
    }
    // The talk may have left the wanted set, through the picker or since the dialog last closed.
    // Dropping the number keeps the title and setPriority from working on a talk that has no line.
    if (row < 0)
        m_talk = 0;
    // With no line there is nothing to delete; the button comes back with the first wanted talk.
    m_remove->setVisible(!lines.empty());
    showSelected();
}

void CWishListDlg::showSelected()
{
    m_title->setText(m_talk ? toQt(wish::wishTitle(m_doc, m_talk)) : QString());
    const int priority = m_talk ? PriorityOf(m_wish, m_talk) : 0;
    for (QRadioButton* radio : {m_high, m_medium, m_low}) {
        radio->setEnabled(m_talk != 0);
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    if (priority == wish::kHigh)
        m_high->setChecked(true);
    else if (priority == wish::kLow)
        m_low->setChecked(true);
    else if (priority == wish::kMedium)
        m_medium->setChecked(true);
}

void CWishListDlg::selectLine(int row)
{
    // Takes the talk number stored with the line by fill(); a row of -1 means no selection and
    // becomes talk 0.
    m_talk = row >= 0 ? m_list->lineData(row) : 0;
    showSelected();
}

void CWishListDlg::setPriority(int priority)
{
    if (m_talk == 0)
        return;
    // Changes only the copy. The lines are rebuilt to show the new priority, and since fill()
    // searches by number, the same talk stays selected wherever its line ends up.
    wish::setPriority(m_wish, m_talk, priority);
    fill();
    m_list->setFocus();
}

void CWishListDlg::removeTalk()
{
    if (m_talk == 0)
        return;
    wish::removeWish(m_wish, m_talk);
    // Cleared before fill(), so no line is selected afterwards and a second press does nothing
    // until another talk is chosen.
    m_talk = 0;
    fill();
}

void CWishListDlg::addTalks()
{
    TalkPickRequest request;
    request.title = fromQt(windowTitle());
    request.single = false;
    request.hideWantedBox = true; // the set being edited is the wanted set itself
    // The picker starts from the edited copy, so talks added or removed since the dialog opened
    // are already taken into account.
    std::memcpy(request.talkSet, m_wish.wanted, sizeof request.talkSet);
    std::uint8_t set[32];
    // A separate buffer receives the result, so a cancelled picker leaves m_wish untouched. After
    // OK the selected talk stays selected if it is still in the set.
    std::memcpy(set, m_wish.wanted, sizeof set);
    if (!m_pickTalks(m_doc, m_prompt, request, set, this))
        return;
    wish::takeWantedSet(m_wish, set);
    fill();
}

void CWishListDlg::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_choosePrinter(printer, this))
        return;
    printer.setDocName(windowTitle());
    // Laid out at the printer's resolution and printed as the Program is; report fonts are
    // described in screen pixels.
    const int dpi = printer.resolution();
    // The first pair is the screen resolution the fonts are described in, the second the
    // printer's. For example, 16 pixels at 96 per inch are a sixth of an inch, or 100 dots on a
    // 600 dpi printer.
    const ReportContext context{m_doc, m_fonts, {}, 96, 96, dpi, dpi};
    // Draws from m_wish, so the printout shows changes that have not been stored yet.
    const LaidOutReport report =
        layOutReport(printer, [&](Surface& target) { return DrawWishList(target, context, m_wish); });
    // Any page count other than the full report is treated as a failed print and reported; the
    // dialog stays open either way.
    if (printReportPages(printer, report, {1, report.pages, 1}) != report.pages)
        m_prompt.ask(str::kNoPrinter, LoadString(str::kNoPrinter), Prompt::Ok);
}

void CWishListDlg::ok()
{
    m_doc.commitWishList(m_wish); // a failed write has said so; the list stays in memory
    accept();
}
