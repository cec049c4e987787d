/*
 * Edits one talk through a working copy. load() copies the record of a slot into m_talk and fills
 * the controls; store() gathers the controls back into m_talk and commits it to the document. The
 * categories have two views: a list for ticking while m_editing is set, otherwise a plain list of
 * the talk's own categories beside the history. Ticks exist only in the widget, so
 * collectCategories() must run before the view is switched or refilled and before the talk is
 * stored. Cancel drops the working copy but not talks already stored by stepping.
 */
#include "ui/talks/CTalkDlg.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/TalkRules.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "ui/talks/CTalkListDlg.h"
#include "ui/talks/CTopicListDlg.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/LineListView.h"
#include "ui/widgets/SelectionList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

CTalkDlg::CTalkDlg(CObDoc& doc, Prompt& prompt, int slot, CTalkListDlg* list, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_talkList(list)
{
    setObjectName(ctl::talk::kDialog);
    m_number = new QLineEdit(this);
    m_number->setObjectName(ctl::talk::kNumber);
    limitEdit(m_number, talk::kNumberLength);
    m_number->setMaximumWidth(80);
    m_title = new QLineEdit(this);
    m_title->setObjectName(ctl::talk::kTitle);
    limitEdit(m_title, talk::kTitleLength);
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(ctl::talk::kToggle);
    m_all = new SelectionList(this);
    m_all->setObjectName(ctl::talk::kAllCategories);
    // Each click ticks or unticks one category and leaves the others as they are; the list of own
    // categories below is for reading only.
    m_all->setSelectionMode(QAbstractItemView::MultiSelection);
    m_own = new SelectionList(this);
    m_own->setObjectName(ctl::talk::kOwnCategories);
    m_own->setSelectionMode(QAbstractItemView::NoSelection);
    m_change = new QPushButton(QStringLiteral("Chanje Lis Ribrik"), this);
    m_change->setObjectName(ctl::talk::kChangeCategories);
    m_historyBox = new QGroupBox(QStringLiteral(" Istwa "), this);
    m_history = new LineListView(1, m_historyBox);
    m_history->setObjectName(ctl::talk::kHistory);
    auto* historyLayout = new QVBoxLayout(m_historyBox);
    historyLayout->addWidget(m_history);
    m_previous = new QPushButton(QStringLiteral("Anvan"), this);
    m_previous->setObjectName(ctl::talk::kPrevious);
    m_next = new QPushButton(QStringLiteral("Apre"), this);
    m_next->setObjectName(ctl::talk::kNext);
    m_cancel = new QPushButton(toQt(LoadString(str::kCancel)), this);
    m_cancel->setObjectName(ctl::kCancel);
    m_ok = new QPushButton(toQt(LoadString(str::kOk)), this);
    m_ok->setObjectName(ctl::kOk);
    m_ok->setDefault(true);
    // Without a talk list there is nothing to step through.
    m_previous->setVisible(m_talkList != nullptr);
    m_next->setVisible(m_talkList != nullptr);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Nimewo"), this), 0, 0);
    form->addWidget(m_number, 0, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("Tit"), this), 1, 0);
    form->addWidget(m_title, 1, 1, 1, 2);
    form->setColumnStretch(2, 1);
    auto* categories = new QVBoxLayout;
    categories->addWidget(m_toggle);
    categories->addWidget(m_all, 1);
    categories->addWidget(m_own, 1);
    categories->addWidget(m_change);
    auto* middle = new QHBoxLayout;
    middle->addLayout(categories, 3);
    middle->addWidget(m_historyBox, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(600, 420);

    connect(m_toggle, &QPushButton::clicked, this, &CTalkDlg::toggleCategories);
    connect(m_change, &QPushButton::clicked, this, &CTalkDlg::changeCategories);
    connect(m_history, &LineListView::currentRowChanged, this, &CTalkDlg::historySelected);
    connect(m_previous, &QPushButton::clicked, this, &CTalkDlg::previous);
    connect(m_next, &QPushButton::clicked, this, &CTalkDlg::next);
    connect(m_ok, &QPushButton::clicked, this, &CTalkDlg::ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last, since load() writes to controls that must all exist by now.
    load(slot);
}

void CTalkDlg::load(int slot)
{
    const auto& talks = m_doc.talks();
    // Keeps the slot inside the table: in a table of 10 talks, slot 12 becomes 9.
    m_slot = std::clamp(slot, 0, static_cast<int>(talks.size()) - 1);
    // A copy, so changes stay out of the document until store() commits them.
    m_talk = talks[m_slot];
    m_number->setText(toQt(getText(m_talk.number)));
    m_title->setText(toQt(getText(m_talk.title)));
    // Slots count from 0 and talk numbers from 1, so slot 0 is talk 1.
    setWindowTitle(toQt(m_doc.TalkText(m_slot + 1, TalkParts::Number)));
    // Each talk opens in the reading view. This must be set before fillCategories(), which picks
    // the list and the visible controls by it.
    m_editing = false;
    fillCategories();
    fillHistory();
}

void CTalkDlg::fillCategories()
{
    m_toggle->setText(toQt(talk::categoriesButtonText(m_editing, getText(m_talk.number))));
    // Only the list about to be shown is refilled; the hidden one keeps its old lines.
    SelectionList* list = m_editing ? m_all : m_own;
    {
        // Clearing the list and ticking its lines must not be reported as selections by the user.
        const QSignalBlocker block(list);
        list->clear();
        for (const talk::CategoryLine& line : talk::categoryLines(m_doc, m_talk, m_editing)) {
            auto* item = new QListWidgetItem(toQt(line.name), list);
            // The category's position travels with its line, so collectCategories() can read it
            // back without relying on the row.
            item->setData(Qt::UserRole, line.position);
            if (m_editing)
                item->setSelected(line.selected);
        }
    }
    m_all->setVisible(m_editing);
    m_change->setVisible(m_editing);
    m_own->setVisible(!m_editing);
    m_historyBox->setVisible(!m_editing);
}

void CTalkDlg::fillHistory()
{
    // Setting the current row below reaches historySelected(), which would replace the talk's
    // window title with a delivery's caption. The flag holds that back until the user selects a
    // line.
    m_filling = true;
    std::vector<std::string> texts;
    m_historyWeeks.clear();
    for (talk::DeliveryLine& line : talk::deliveryLines(m_doc, m_slot + 1)) {
        texts.push_back(std::move(line.text));
        m_historyWeeks.push_back(line.weekIndex);
    }
    // setLines() takes over the vector it is given, so it gets a copy; historySelected() still
    // needs m_historyWeeks.
    std::vector<int> values(m_historyWeeks);
    m_history->setLines(std::move(texts), std::move(values));
    // An empty history has no current row (-1).
    m_history->setCurrentRow(m_history->count() > 0 ? 0 : -1);
    m_filling = false;
}

void CTalkDlg::historySelected(int row)
{
    // Besides filling, this skips a list without a current line (-1) and a row that has no week
    // stored for it.
    if (m_filling || row < 0 || row >= static_cast<int>(m_historyWeeks.size()))
        return;
    const talk::DeliveryLine line{m_history->line(row), m_historyWeeks[row]};
    setWindowTitle(toQt(talk::deliveryCaption(m_doc, line)));
}

// The categories ticked in the editing view go into the working copy, in list order.
void CTalkDlg::collectCategories()
{
    // Outside the editing view m_all is out of date and may even hold the ticks of a talk shown
    // earlier; collecting them would overwrite this talk's categories.
    if (!m_editing)
        return;
    std::vector<int> positions;
    for (int row = 0; row < m_all->count(); ++row)
        if (m_all->item(row)->isSelected())
            positions.push_back(m_all->item(row)->data(Qt::UserRole).toInt());
    talk::storeCategories(m_doc.topics(), m_talk, positions);
}

// A category deleted in the category editor has left every stored talk; the working copy must
// lose it too, or OK would bring it back (and a later category could reuse its id).
void CTalkDlg::dropUnknownCategories()
{
    // A lost category leaves 0 in its place and the others do not move: ids 3, 5, 8 become 3, 0, 8
    // when 5 is deleted.
    for (auto& id : m_talk.topics) {
        const bool known = std::any_of(m_doc.topics().begin(), m_doc.topics().end(),
                                       [&](const TopicRecord& t) { return t.id == id; });
        if (!known)
            id = 0;
    }
}

void CTalkDlg::toggleCategories()
{
    // Ticks are collected before the flag flips, because collectCategories() does nothing once
    // m_editing is false.
    collectCategories();
    m_editing = !m_editing;
    fillCategories();
}

void CTalkDlg::changeCategories()
{
    // The ticks are saved first, as the refill at the end draws them from m_talk again. That
    // refill happens whatever the editor's result, since the topics may have changed either way.
    collectCategories();
    CTopicListDlg topics(m_doc, m_prompt, this);
    runModal(topics);
    dropUnknownCategories();
    fillCategories();
}

void CTalkDlg::store()
{
    collectCategories();
    // Both texts are taken from the edit fields only here; until then m_talk holds the number and
    // title as loaded.
    talk::storeTalkForm(m_talk, fromQt(m_number->text()), fromQt(m_title->text()));
    m_doc.commitTalk(m_slot, m_talk); // a failed write has said so; the talk stays in memory
}

void CTalkDlg::ok()
{
    // The dialog closes as accepted even if the write failed.
    store();
    accept();
}

void CTalkDlg::step(int direction)
{
    if (!m_talkList)
        return;
    // The present talk is stored before the list moves on, so a later Cancel does not undo it.
    store();
    const int slot = m_talkList->stepTalk(direction);
    // stepTalk() returns -1 when its list is empty; the dialog then stays on the present talk.
    if (slot >= 0)
        load(slot);
}

void CTalkDlg::previous()
{
    step(-1);
}

void CTalkDlg::next()
{
    step(+1);
}
