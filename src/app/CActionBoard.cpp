/*
 * Builds the start board, three columns of command buttons under an optional box of first steps,
 * and turns clicks, menu choices and links into signals; it runs no command itself. Command
 * numbers travel as text in object names and link targets and are read back with toInt().
 * makeButton() enters each button in m_buttons, and the column lists hold the same buttons by
 * group; the arrow keys move by these two lists. updateButtons() sets what is enabled from the
 * document, then refreshes the first steps.
 */
#include "app/CActionBoard.h"

#include "platform/qt/QtText.h"
#include "rules/CommandTable.h"
#include "rules/FirstStepRules.h"
#include "rules/FrameRules.h"
#include "rules/WrapStep.h"
#include "store/StringTable.h"
#include "ui/widgets/LinkLabel.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kButtonHeight = 44;
constexpr int kButtonWidth = 230;

// Popup buttons are looked up first, then plain commands; an id in neither table gives an empty
// caption.
QString captionOf(int id)
{
    if (const BoardPopup* popup = findBoardPopup(id))
        return QString::fromUtf8(popup->caption);
    const CommandRow* row = findBoardButton(id);
    return row ? QString::fromUtf8(row->caption) : QString();
}

// Escaping keeps a & or < in a text from being read as markup by the label.
QString htmlOf(const std::string& text)
{
    return toQt(text).toHtmlEscaped();
}

// One line a step: its number, its text (a link to its command's window while that opens, else in
// the colour of disabled text; bold for the next step) and its note.
QString firstStepsHtml(const FirstSteps& steps, const QColor& shut)
{
    QString html = "<b>" + htmlOf(LoadString(str::kFirstSteps)) + "</b>";
    int number = 0;
    for (const FirstStepLine& line : steps.steps) {
        QString text = htmlOf(line.text);
        // The link target is the bare command number, which the linkActivated handler in
        // buildFirstSteps() converts back.
        if (line.available)
            text = QStringLiteral("<a href=\"%1\">%2</a>").arg(line.command).arg(text);
        else
            text = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(shut.name(), text);
        if (steps.next == line.step)
            text = "<b>" + text + "</b>";
        // The number is filled in before the text is joined on, so a %1 inside a step's text stays
        // as written.
        html += QStringLiteral("<br>%1. ").arg(++number) + text;
        if (!line.note.empty())
            html += " " + htmlOf(line.note);
    }
    return html;
}

// The link of the next step among the links (the steps that open), where the keyboard lands.
int nextStepLink(const FirstSteps& steps)
{
    // Counts only the links ahead of the next step. With step 1 open, step 2 shut and step 3 open
    // and next, the result is 1, the second link. A next step that is shut, or no next step, gives
    // 0.
    int link = 0;
    for (const FirstStepLine& line : steps.steps) {
        if (steps.next == line.step)
            return line.available ? link : 0;
        link += line.available ? 1 : 0;
    }
    return 0;
}

} // namespace

CActionBoard::CActionBoard(const CObDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(ctl::board::kDialog);
    auto* heading = new QLabel(toQt(frameTitle()));
    heading->setObjectName("boardTitle");
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);

    auto* groups = new QHBoxLayout;
    groups->setSpacing(18);
    groups->addStretch();
    groups->addWidget(buildGroup(
        "Enprime ak Rapò", {board::kProgram, board::kSpeakerTalks, board::kTalkSpeakers, board::kTalkDates,
                            board::kNoticesPopup, board::kListsPopup, board::kHistoryPopup}));
    groups->addWidget(buildGroup("Pwograme", {board::kSummary, board::kLocalTalks, board::kChairman,
                                              board::kHospitality, board::kReader, board::kOutgoing}));
    groups->addWidget(
        buildGroup("Edite", {board::kCongregations, board::kBrothers, board::kOurCongregation,
                             board::kTalksWeWant, board::kCircuits, board::kTalks, board::kHistory}));
    groups->addStretch();

    QPushButton* close = makeButton(board::kClose, captionOf(board::kClose));
    // Close stands outside the group boxes but joins the last column as its bottom row, so Left
    // and Right work from it too. This needs the groups built first: back() must have a column,
    // and Close must come last in m_buttons.
    m_columns.back().push_back(close);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);
    closeRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    // With the stretch of 2 at the bottom, a third of the spare height goes above the content and
    // two thirds below.
    layout->addStretch(1);
    layout->addWidget(heading);
    layout->addSpacing(12);
    layout->addWidget(buildFirstSteps());
    layout->addLayout(groups);
    layout->addSpacing(12);
    layout->addLayout(closeRow);
    layout->addStretch(2);
    // Must follow buildFirstSteps(), because the update also writes to the box and label made
    // there.
    updateButtons();
}

// A framed box above the groups, with the space below it, so that hiding it leaves the board as
// it is without one.
QWidget* CActionBoard::buildFirstSteps()
{
    m_firstSteps = new QWidget;
    auto* outer = new QVBoxLayout(m_firstSteps);
    outer->setContentsMargins(0, 0, 0, 12);
    auto* box = new QFrame;
    box->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(box);
    m_firstStepLinks = new LinkLabel;
    m_firstStepLinks->setObjectName(ctl::board::kFirstSteps);
    QFont f = m_firstStepLinks->font();
    f.setPointSizeF(f.pointSizeF() * 1.1);
    m_firstStepLinks->setFont(f);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(12, 8, 12, 8);
    inner->addWidget(m_firstStepLinks);
    connect(m_firstStepLinks, &QLabel::linkActivated, this,
            [this](const QString& command) { emit commandRequested(command.toInt()); });
    return m_firstSteps;
}

void CActionBoard::updateFirstSteps()
{
    const FirstSteps steps = firstSteps(m_doc);
    const QColor shut = palette().color(QPalette::Disabled, QPalette::WindowText);
    const QString html = steps.shown ? firstStepsHtml(steps, shut) : QString();
    // Nothing is touched or signalled when the box already shows this state. isHidden() reads the
    // box's own flag, so the comparison also holds while the board itself is not on the screen.
    if (m_firstSteps->isHidden() == !steps.shown && m_firstStepLinks->text() == html)
        return;
    // Read before the box is hidden, since Qt takes the focus away from a widget that disappears.
    const bool hadFocus = m_firstStepLinks->hasFocus();
    m_firstStepLinks->setLinks(html, nextStepLink(steps));
    m_firstSteps->setVisible(steps.shown);
    if (hadFocus && !steps.shown)
        focusFirstButton(); // the keyboard stays on the board, where it starts
    emit firstStepsChanged();
}

// The order of the ids is both the order on the screen and the order in which Up and Down walk the
// buttons.
QWidget* CActionBoard::buildGroup(const char* caption, std::initializer_list<int> buttons)
{
    auto* box = new QGroupBox(QString::fromUtf8(caption));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(8);
    m_columns.emplace_back();
    for (int id : buttons) {
        QPushButton* b = makeButton(id, captionOf(id));
        if (const BoardPopup* popup = findBoardPopup(id)) {
            auto* menu = new QMenu(b);
            menu->setObjectName(QString::number(id) + "menu");
            for (const BoardPopupItem& item : popup->items) {
                QAction* a = menu->addAction(toQt(LoadString(item.stringId)));
                // updateButtons() reads the command back from this name to decide whether the item
                // is enabled.
                a->setObjectName(QString::number(item.command));
                const int command = item.command;
                connect(a, &QAction::triggered, this, [this, command] { emit commandRequested(command); });
            }
            // Runs just before the menu appears, so its items match the document as it is at that
            // moment.
            connect(menu, &QMenu::aboutToShow, this, &CActionBoard::updateButtons);
            b->setMenu(menu);
        }
        column->addWidget(b);
        m_columns.back().push_back(b);
    }
    column->addStretch();
    return box;
}

QPushButton* CActionBoard::makeButton(int id, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::number(id));
    b->setMinimumSize(kButtonWidth, kButtonHeight);
    b->setAutoDefault(true); // Enter presses the button that has the focus
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 1.15);
    b->setFont(f);
    // The board sees the arrow keys before the button does, which would otherwise move the focus
    // in its own way.
    b->installEventFilter(this);
    // A popup button gets no click handler, as the menu attached in buildGroup() opens on a press.
    if (!findBoardPopup(id))
        connect(b, &QPushButton::clicked, this, [this, id] { buttonClicked(id); });
    m_buttons.push_back(b);
    return b;
}

QPushButton* CActionBoard::button(int id) const
{
    // Searches the board's descendants, so a button is found only once the layouts have made it
    // one; an unknown id gives null.
    return findChild<QPushButton*>(QString::number(id));
}

QMenu* CActionBoard::popupMenu(int id) const
{
    QPushButton* b = button(id);
    return b ? b->menu() : nullptr;
}

// As a key would move it, so that the button shows it has the focus.
void CActionBoard::focusFirstButton()
{
    for (QPushButton* b : m_buttons)
        if (b->isEnabled()) {
            b->setFocus(Qt::TabFocusReason);
            return;
        }
}

void CActionBoard::buttonClicked(int id)
{
    if (id == board::kClose) {
        emit closeRequested();
        return;
    }
    // The signal carries the id of the table row found for the button; an id without a row emits
    // nothing.
    if (const CommandRow* row = findBoardButton(id))
        emit commandRequested(row->id);
}

void CActionBoard::updateButtons()
{
    for (QPushButton* b : m_buttons) {
        b->setEnabled(boardButtonEnabled(b->objectName().toInt(), m_doc));
        if (QMenu* menu = b->menu())
            for (QAction* a : menu->actions())
                a->setEnabled(commandEnabled(a->objectName().toInt(), m_doc, ViewMode::Board));
    }
    // Comes after the buttons are set, because hiding the box may send the focus to the first
    // enabled one.
    updateFirstSteps();
}

void CActionBoard::showEvent(QShowEvent* event)
{
    // The document may have changed while the board was hidden.
    updateButtons();
    QWidget::showEvent(event);
}

bool CActionBoard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && moveFocus(button, static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Up and Down walk the buttons in order through the groups; Left and Right jump to the same row
// of the neighbouring group. Disabled buttons are passed over.
bool CActionBoard::moveFocus(QPushButton* from, int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    std::size_t column = 0, row = 0;
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        for (std::size_t r = 0; r < m_columns[c].size(); ++r)
            if (m_columns[c][r] == from)
                column = c, row = r;
    std::vector<QPushButton*> order;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        order = m_buttons;
        // From B in A B C D the rotation gives B C D A, so Down tries C, D, A. Up reverses all but
        // the first, B A D C, and tries A, D, C. Dropping B leaves the candidates nearest first,
        // wrapping round the ends.
        std::rotate(order.begin(), std::find(order.begin(), order.end(), from), order.end());
        if (key == Qt::Key_Up)
            std::reverse(order.begin() + 1, order.end());
        order.erase(order.begin());
    } else {
        const int step = key == Qt::Key_Right ? 1 : -1;
        const auto count = static_cast<int>(m_columns.size());
        const auto& target = m_columns[static_cast<std::size_t>(wrapStep(int(column), step, count))];
        // Starts at the same row, or at the last one of a shorter column, and climbs to the top.
        // From row 6 into a column of six, min(6, 5) + 1 is 6 and the loop visits 5 down to 0. The
        // column must not be empty, as size() - 1 is unsigned.
        for (std::size_t r = std::min(row, target.size() - 1) + 1; r-- > 0;)
            order.push_back(target[r]);
    }
    for (QPushButton* b : order)
        if (b->isEnabled()) {
            b->setFocus(Qt::TabFocusReason);
            return true;
        }
    // The key is consumed even when no candidate is enabled, so the focus stays where it is.
    return true;
}
