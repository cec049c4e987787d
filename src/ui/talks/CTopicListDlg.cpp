/*
 * Moves between three states around one list and one edit field: nothing edited, an existing line
 * edited, or a new name being added. A click, a double click or Enter loads the chosen name into
 * the field; ok() hands the text to topic::storeTopic and then rebuilds the list from the
 * document. List rows serve directly as indexes into m_doc.topics(), so the list has to be
 * refilled after a store before a row is used again.
 */
#include "ui/talks/CTopicListDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/QtText.h"
#include "rules/TalkRules.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "ui/widgets/SelectionList.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

CTopicListDlg::CTopicListDlg(CObDoc& doc, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt),
      m_panel(*this, {ctl::topics::kList, ctl::topics::kName, ctl::topics::kAdd, 300, 280, topic::kNameLength,
                      QStringLiteral("Ajoute Yon Ribrik"), toQt(LoadString(str::kClose))})
{
    setObjectName(ctl::topics::kDialog);
    setWindowTitle(QStringLiteral("Ribrik"));

    connect(m_panel.list, &SelectionList::selectedRowChanged, this, &CTopicListDlg::selectLine);
    connect(m_panel.list, &QListWidget::itemClicked, this, &CTopicListDlg::editSelected);
    connect(m_panel.list, &QListWidget::itemDoubleClicked, this, &CTopicListDlg::editSelected);
    m_panel.list->installEventFilter(this);
    connect(m_panel.add, &QPushButton::clicked, this, &CTopicListDlg::addTopic);
    connect(m_panel.ok, &QPushButton::clicked, this, &CTopicListDlg::ok);

    refill();
    stopEditing();
    m_panel.list->setFocus();
}

void CTopicListDlg::refill()
{
    // Keeps selectLine from running while the lines are being replaced; m_position is therefore
    // reset by hand below.
    const QSignalBlocker block(m_panel.list);
    m_panel.list->clear();
    for (const TopicRecord& t : m_doc.topics())
        m_panel.list->addItem(toQt(getText(t.name)));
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
    const int row = m_panel.list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_doc.topics().size()))
        return;
    // A double click comes after a plain click that has already started the edit, so loading the
    // name again would overwrite typed text. While adding, this branch is skipped, and clicking
    // the current line drops the new name and edits that line.
    if (m_editing && !m_adding && row == m_position) {
        m_panel.edit->setFocus(); // what was typed stays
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
    if (watched == m_panel.list && event->type() == QEvent::KeyPress && m_panel.list->currentRow() >= 0) {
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
    m_panel.startEditing(name);
}

void CTopicListDlg::stopEditing()
{
    m_editing = m_adding = false;
    m_panel.stopEditing(false);
}

void CTopicListDlg::ok()
{
    if (!m_editing)
        return;
    // While adding, -1 goes in place of a row. Otherwise m_position is still the edited line,
    // because selectLine ends the edit when another row is chosen.
    const topic::EditResult r =
        topic::storeTopic(m_doc, m_adding ? -1 : m_position, fromQt(m_panel.edit->text()));
    if (r.messageId != 0)
        m_prompt.ask(r.messageId, r.message, Prompt::Ok);
    // Only a duplicate keeps the edit open; any other outcome, with or without a message, ends it
    // and reloads the list.
    if (r.outcome == topic::Outcome::Duplicate) {
        m_panel.edit->setFocus(); // the refused name stays to be corrected
        return;
    }
    refill();
    stopEditing();
    m_panel.list->setFocus();
}
