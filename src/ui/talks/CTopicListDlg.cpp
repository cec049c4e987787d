#include "ui/talks/CTopicListDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/QtText.h"
#include "rules/TalkRules.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/SelectionList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CTopicListDlg::CTopicListDlg(CObDoc& doc, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt)
{
    setObjectName(ctl::topics::kDialog);
    setWindowTitle(QStringLiteral("Ribrik"));
    m_list = new SelectionList(this);
    m_list->setObjectName(ctl::topics::kList);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(300, 280);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(ctl::topics::kName);
    limitEdit(m_edit, topic::kNameLength);
    m_add = new QPushButton(QStringLiteral("Ajoute Yon Ribrik"), this);
    m_add->setObjectName(ctl::topics::kAdd);
    m_ok = new QPushButton(toQt(LoadString(str::kOk)), this);
    m_ok->setObjectName(ctl::kOk);
    m_ok->setDefault(true);
    m_close = new QPushButton(toQt(LoadString(str::kClose)), this);
    m_close->setObjectName(ctl::kCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);

    connect(m_list, &SelectionList::selectedRowChanged, this, &CTopicListDlg::selectLine);
    connect(m_list, &QListWidget::itemClicked, this, &CTopicListDlg::editSelected);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CTopicListDlg::editSelected);
    m_list->installEventFilter(this);
    connect(m_add, &QPushButton::clicked, this, &CTopicListDlg::addTopic);
    connect(m_ok, &QPushButton::clicked, this, &CTopicListDlg::ok);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    refill();
    stopEditing();
    m_list->setFocus();
}

void CTopicListDlg::refill()
{
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const TopicRecord& t : m_doc.topics())
        m_list->addItem(toQt(getText(t.name)));
    m_position = -1;
}

void CTopicListDlg::selectLine(int row)
{
    if (row == m_position)
        return;
    m_position = row;
    if (m_editing)
        stopEditing(); // the edit no longer names the chosen line
}

void CTopicListDlg::editSelected()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_doc.topics().size()))
        return;
    if (m_editing && !m_adding && row == m_position) {
        m_edit->setFocus(); // what was typed stays
        return;
    }
    m_position = row;
    m_adding = false;
    startEditing(toQt(getText(m_doc.topics()[row].name)));
}

// Enter on a chosen category edits it. The list passes Enter on to the dialog, whose default
// button would store the name at once.
bool CTopicListDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress && m_list->currentRow() >= 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CTopicListDlg::addTopic()
{
    m_adding = true;
    startEditing({});
}

void CTopicListDlg::startEditing(const QString& name)
{
    m_editing = true;
    m_edit->setText(name);
    m_edit->show();
    m_add->hide();
    m_ok->show();
    m_edit->setFocus();
}

void CTopicListDlg::stopEditing()
{
    m_editing = m_adding = false;
    m_edit->clear();
    m_edit->hide();
    m_add->show();
    m_ok->hide();
}

void CTopicListDlg::ok()
{
    if (!m_editing)
        return;
    const topic::EditResult r = topic::storeTopic(m_doc, m_adding ? -1 : m_position, fromQt(m_edit->text()));
    if (r.messageId != 0)
        m_prompt.ask(r.messageId, r.message, Prompt::Ok);
    if (r.outcome == topic::Outcome::Duplicate) {
        m_edit->setFocus(); // the refused name stays to be corrected
        return;
    }
    refill();
    stopEditing();
    m_list->setFocus();
}
