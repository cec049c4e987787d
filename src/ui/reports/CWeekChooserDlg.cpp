/*
 * Turns a layout computed once from the document and the mode into two lists, and the lists'
 * current rows into a first week index and a week count. A selection change in either list runs
 * readChoice, which stores both numbers and retitles the dialog. OK and export read the lists once
 * more before they act, so the stored numbers match what is on screen. Accepting leaves the
 * numbers for the opener, while export uses them itself and ends in reject.
 */
#include "ui/reports/CWeekChooserDlg.h"

#include "exchange/ScheduleTextExport.h"
#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/widgets/SelectionList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CWeekChooserDlg::CWeekChooserDlg(CObDoc& doc, WeekChooserMode mode, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_layout(weekChooserLayout(doc, mode))
{
    setObjectName(ctl::weekChooser::kDialog);
    m_weeks = new SelectionList(this);
    m_weeks->setObjectName(ctl::weekChooser::kWeeks);
    m_weeks->setMinimumSize(200, 220);
    m_counts = new SelectionList(this);
    m_counts->setObjectName(ctl::weekChooser::kCounts);
    m_counts->setMinimumSize(60, 220);
    m_ok = new QPushButton(toQt(LoadString(str::kOk)), this);
    m_ok->setObjectName(ctl::kOk);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(toQt(LoadString(str::kCancel)), this);
    m_cancel->setObjectName(ctl::kCancel);
    m_export = new QPushButton(QStringLiteral("Ekspòte"), this);
    m_export->setObjectName(ctl::weekChooser::kExport);
    m_export->setVisible(m_layout.exportButton);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Kòmansman Semèn"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("# Semèn"), this), 0, 1);
    lists->addWidget(m_weeks, 1, 0);
    lists->addWidget(m_counts, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_export);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    {
        // Filling and preselecting need not announce anything: the readChoice call at the end of
        // the constructor takes the starting choice in one go.
        const QSignalBlocker blockWeeks(m_weeks);
        const QSignalBlocker blockCounts(m_counts);
        for (int line = 0; line < m_layout.weekLines; ++line) {
            auto* item = new QListWidgetItem(toQt(weekChooserLine(doc, m_layout, line)), m_weeks);
            item->setData(Qt::UserRole, m_layout.firstWeekIndex + line);
        }
        for (int line = 0; line < m_layout.countLines; ++line)
            m_counts->addItem(QString::number(line + 1));
        m_weeks->setCurrentRow(m_layout.defaultWeekLine);
        m_counts->setCurrentRow(m_layout.defaultCountLine);
    }
    // The first visible line is a layout value of its own, separate from the preselected line set
    // above.
    m_weeks->scrollToItem(m_weeks->item(m_layout.weekTopLine), QAbstractItemView::PositionAtTop);
    m_counts->scrollToItem(m_counts->item(m_layout.countTopLine), QAbstractItemView::PositionAtTop);
    connect(m_weeks, &SelectionList::selectedRowChanged, this, &CWeekChooserDlg::readChoice);
    connect(m_counts, &SelectionList::selectedRowChanged, this, &CWeekChooserDlg::readChoice);
    connect(m_weeks, &QListWidget::itemDoubleClicked, this, &CWeekChooserDlg::ok);
    connect(m_counts, &QListWidget::itemDoubleClicked, this, &CWeekChooserDlg::ok);
    connect(m_ok, &QPushButton::clicked, this, &CWeekChooserDlg::ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_export, &QPushButton::clicked, this, &CWeekChooserDlg::exportText);
    // Gives the title and both numbers their starting values, so they hold even if the user
    // touches neither list.
    readChoice();
    m_weeks->setFocus();
}

// The week comes from the line's stored data and keeps its previous value when no line is current.
// The count comes from the row position, so row 3 means 4 weeks.
void CWeekChooserDlg::readChoice()
{
    if (const QListWidgetItem* week = m_weeks->currentItem())
        m_firstWeek = week->data(Qt::UserRole).toInt();
    m_count = m_counts->currentRow() + 1; // no count line chosen reads as 0 weeks
    setWindowTitle(toQt(weekChooserCaption(m_doc, m_firstWeek, m_count)));
}

void CWeekChooserDlg::ok()
{
    readChoice();
    accept();
}

// Writes the text file instead of showing a report, so the caller sees a cancel.
void CWeekChooserDlg::exportText()
{
    // Must come before the write, because ExportScheduleText is given the stored numbers and not
    // the lists.
    readChoice();
    ExportScheduleText(m_doc, m_firstWeek, m_count);
    reject();
}
