/*
 * Lists the congregations in table order, so a row number is also a table position, and either
 * hands back the chosen one or opens the detail dialog on it. change() serves the OK button and a
 * double click, and also the add button, which sets m_addRequest first. While the detail dialog is
 * open it calls refill() and setPosition() here to keep the list in step. After it closes, the
 * table is sorted if anything changed and the congregation is found again by its id.
 */
#include "ui/congregations/CCongListDlg.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/congregations/CCongDetailDlg.h"
#include "ui/widgets/CTypeAheadListBox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CCongListDlg::CCongListDlg(CObDoc& doc, Prompt& prompt, bool chooseMode, int initialPosition, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_choose(chooseMode), m_position(initialPosition)
{
    setObjectName(ctl::congList::kDialog);
    setWindowTitle(QStringLiteral("Chwazi Kongregasyon"));
    m_list = new CTypeAheadListBox(this);
    m_list->setObjectName(ctl::congList::kList);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(320, 300);
    auto* ok = new QPushButton(m_choose ? toQt(LoadString(str::kOk)) : QStringLiteral("Chanje"), this);
    ok->setObjectName(ctl::kOk);
    ok->setDefault(true);
    auto* close = new QPushButton(toQt(LoadString(str::kClose)), this);
    close->setObjectName(ctl::kCancel);
    m_add = new QPushButton(QStringLiteral("Ajoute Yon Kongregasyon"), this);
    m_add->setObjectName(ctl::congList::kAdd);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(m_add);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CCongListDlg::change);
    connect(m_add, &QPushButton::clicked, this, &CCongListDlg::addCongregation);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CCongListDlg::change);
    // Comes last because it uses both m_list and m_add.
    refill();
}

int CCongListDlg::chosenPosition() const
{
    return m_chosen;
}

std::optional<int> CCongListDlg::chooseCongregation(CObDoc& doc, Prompt& prompt, int currentId,
                                                    QWidget* parent)
{
    // An id that is not in the table starts the chooser on the first row.
    CCongListDlg chooser(doc, prompt, true, doc.FindCong(currentId).value_or(0), parent);
    if (runModal(chooser) != QDialog::Accepted)
        return std::nullopt;
    const int chosen = chooser.chosenPosition();
    // Accepting an empty list gives row -1, which the caller sees the same way as a cancel.
    if (chosen < 0 || chosen >= static_cast<int>(doc.congs().size()))
        return std::nullopt;
    return doc.congs()[chosen].id;
}

// Rebuilds the rows from the table. A position that no longer exists, as after deleting the last
// row, falls back to the first; with no rows the focus goes to the add button.
void CCongListDlg::refill()
{
    const int count = static_cast<int>(m_doc.congs().size());
    if (m_position < 0 || m_position >= count)
        m_position = 0;
    m_list->clear();
    for (int i = 0; i < count; ++i)
        m_list->addItem(toQt(m_doc.CongName(i, false)));
    if (count == 0) {
        m_add->setFocus();
        return;
    }
    m_list->setCurrentRow(m_position);
    m_list->setFocus();
}

// Wraps at both ends and returns the position used: with 5 rows, 5 becomes 0 and -1 becomes 4.
int CCongListDlg::setPosition(int position)
{
    const int count = m_list->count();
    m_position = position >= count ? 0 : position < 0 ? count - 1 : position;
    if (count > 0)
        m_list->setCurrentRow(m_position);
    return m_position;
}

void CCongListDlg::change()
{
    m_position = m_list->currentRow();
    // The add button must open the details even in choose mode, hence the second test.
    if (m_choose && !m_addRequest) {
        m_chosen = m_position;
        accept();
        return;
    }
    // With nothing to change, the button starts an add instead.
    if (m_list->count() == 0)
        m_addRequest = true;
    else if (m_position < 0)
        m_position = 0;
    CCongDetailDlg details(m_doc, m_prompt, this, m_position, m_addRequest, 0, this);
    runModal(details);
    if (details.changed()) {
        // A rename leaves the table out of order; put it back in order and follow the congregation.
        const int id = details.shownId();
        m_doc.SortCongs();
        // After a delete the id is 0 and nothing is found; m_position then stays, and refill()
        // brings it back into range.
        if (const auto index = m_doc.FindCong(id))
            m_position = *index;
        refill();
    }
    // Cleared only after the dialog has closed; left set, the next change() would open an empty
    // form instead of the selected congregation.
    m_addRequest = false;
    if (m_list->count() > 0)
        m_list->setFocus();
    QCoreApplication::processEvents();
}

void CCongListDlg::addCongregation()
{
    m_addRequest = true;
    change();
}
