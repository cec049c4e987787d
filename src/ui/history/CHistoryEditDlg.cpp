/*
 * Runs the history editor as a loop between its controls and m_editor. A button's handler opens a
 * chooser, passes the chosen id or number to m_editor and calls refresh(), which redraws the
 * week's controls from texts computed from the document and the editor. The week box and the two
 * step buttons meet in showEntry(), which moves the editor to another week. While code fills the
 * week box or the outgoing list, m_filling is true and their handlers ignore the signals. The
 * edited weeks reach the document only in accept().
 */
#include "ui/history/CHistoryEditDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/BrotherRules.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/names/CNameListDlg.h"
#include "ui/schedule/UpDownControl.h"
#include "ui/talks/CTalkListDlg.h"
#include "ui/widgets/PageControls.h"
#include "ui/widgets/SelectionList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The assignment buttons show their text from the left, like the labels of a form.
QPushButton* leftButton(const char* id, QWidget* parent)
{
    // The caption stays empty here because it depends on the week shown; refresh() sets it.
    QPushButton* b = pagectl::button(id, {}, parent);
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
    return b;
}

} // namespace

CHistoryEditDlg::CHistoryEditDlg(CObDoc& doc, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_editor(doc)
{
    setObjectName(ctl::historyEdit::kDialog);
    buildControls();
    // buildControls() has already connected the week box, and Qt makes the first item added to an
    // empty box current. Without the flag that signal would call showEntry(0) and could move the
    // editor off the entry it starts on.
    m_filling = true;
    for (const std::string& text : historyWeekTexts(m_doc, m_editor.list()))
        m_weeks->addItem(toQt(text));
    // Box rows and editor entries share one numbering, since the rows were added in the order of
    // m_editor.list().
    m_weeks->setCurrentIndex(m_editor.entry());
    m_filling = false;
    // The signals were muted while filling, so the first drawing has to be asked for.
    refresh();
    m_weeks->setFocus();
}

void CHistoryEditDlg::buildControls()
{
    using namespace ctl::historyEdit;
    using pagectl::button;
    m_weeks = new QComboBox(this);
    m_weeks->setObjectName(kWeeks);
    m_weeks->setMaxVisibleItems(20);
    m_previous = button(kPrevious, LoadString(str::kBackView), this);
    m_next = button(kNext, LoadString(str::kNextWeek), this);
    m_visiting = leftButton(kVisiting, this);
    m_talk = leftButton(kTalk, this);
    m_chairman = leftButton(kChairman, this);
    m_reader = leftButton(kReader, this);
    m_host = leftButton(kHost, this);

    m_group = new QGroupBox(toQt(LoadString(str::kOutgoingSpeaker)), this);
    m_group->setObjectName(kOutgoingGroup);
    m_outgoing = new SelectionList(m_group);
    m_outgoing->setObjectName(kOutgoing);
    // Room for six lines, the most outgoing speakers a week can have, plus 8 pixels: a font 16
    // pixels high gives 16 * 6 + 8 = 104.
    m_outgoing->setFixedHeight(m_outgoing->fontMetrics().height() * 6 + 8);
    m_spin = new UpDownControl(m_group);
    m_spin->setObjectName(kSpin);
    m_add = button(kAdd, LoadString(str::kAdd), m_group);
    m_replace = button(kReplace, LoadString(str::kReplace), m_group);
    m_remove = button(kRemove, LoadString(str::kRemove), m_group);
    m_outgoingTalk = leftButton(kOutgoingTalk, m_group);
    m_destination = leftButton(kDestination, m_group);
    m_clearWeek = button(kClearWeek, LoadString(str::kRemove), this);
    QPushButton* ok = button(ctl::kOk, LoadString(str::kOk), this);
    QPushButton* cancel = button(ctl::kCancel, LoadString(str::kCancel), this);
    ok->setDefault(true);

    auto* weekRow = new QHBoxLayout;
    weekRow->addWidget(m_weeks, 1);
    weekRow->addWidget(m_previous);
    weekRow->addWidget(m_next);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_outgoing, 1);
    listRow->addWidget(m_spin, 0, Qt::AlignVCenter);
    auto* placeButtons = new QHBoxLayout;
    placeButtons->addWidget(m_add);
    placeButtons->addWidget(m_replace);
    placeButtons->addWidget(m_remove);
    placeButtons->addStretch();
    auto* group = new QVBoxLayout(m_group);
    group->addLayout(listRow);
    group->addLayout(placeButtons);
    group->addWidget(m_outgoingTalk);
    group->addWidget(m_destination);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_clearWeek);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(weekRow);
    for (QPushButton* b : {m_visiting, m_talk, m_chairman, m_reader, m_host})
        layout->addWidget(b);
    layout->addWidget(m_group);
    layout->addStretch();
    layout->addLayout(buttons);
    // A height of 0 is less than the layout needs, so the dialog opens at the smallest height that
    // fits its controls.
    resize(520, 0);

    connect(m_weeks, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!m_filling)
            showEntry(row);
    });
    // The target entry is not checked here; showEntry() changes nothing when the editor refuses
    // it.
    connect(m_previous, &QPushButton::clicked, this, [this] { showEntry(m_editor.entry() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showEntry(m_editor.entry() + 1); });
    connect(m_visiting, &QPushButton::clicked, this, &CHistoryEditDlg::chooseVisiting);
    connect(m_talk, &QPushButton::clicked, this, &CHistoryEditDlg::chooseTalk);
    connect(m_chairman, &QPushButton::clicked, this, &CHistoryEditDlg::chooseChairman);
    connect(m_reader, &QPushButton::clicked, this, &CHistoryEditDlg::chooseReader);
    connect(m_host, &QPushButton::clicked, this, &CHistoryEditDlg::chooseHost);
    // A row below 0 means that nothing is selected; ignoring it keeps the editor on its current
    // line.
    connect(m_outgoing, &SelectionList::selectedRowChanged, this, [this](int row) {
        if (m_filling || row < 0)
            return;
        m_editor.selectLine(row);
        refresh();
    });
    connect(m_spin, &UpDownControl::stepped, this, [this](int delta) {
        m_editor.selectLine(m_editor.line() + delta);
        refresh();
    });
    connect(m_add, &QPushButton::clicked, this, &CHistoryEditDlg::addOutgoing);
    connect(m_replace, &QPushButton::clicked, this, &CHistoryEditDlg::replaceOutgoing);
    connect(m_remove, &QPushButton::clicked, this, &CHistoryEditDlg::removeOutgoing);
    connect(m_outgoingTalk, &QPushButton::clicked, this, &CHistoryEditDlg::chooseOutgoingTalk);
    connect(m_destination, &QPushButton::clicked, this, &CHistoryEditDlg::chooseDestination);
    connect(m_clearWeek, &QPushButton::clicked, this, &CHistoryEditDlg::clearWeek);
    connect(ok, &QPushButton::clicked, this, &CHistoryEditDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Must follow each change to m_editor, whether of the week, the selected line or an assignment,
// because the handlers don't update the controls themselves.
void CHistoryEditDlg::refresh()
{
    const HistoryEditTexts t = historyEditTexts(m_doc, m_editor);
    setWindowTitle(toQt(t.caption));
    m_visiting->setText(toQt(t.visiting));
    m_talk->setText(toQt(t.talk));
    m_chairman->setText(toQt(t.chairman));
    pagectl::applyShown(m_reader, t.reader);
    pagectl::applyShown(m_host, t.host);
    m_clearWeek->setVisible(t.clear);

    // A selection reported while the lines are replaced would reach the list's handler, which
    // calls refresh() again from inside this one.
    m_filling = true;
    m_outgoing->showLines(t.outgoing, t.line);
    m_filling = false;
    // The controls that act on a selected place appear and vanish together. The add button is not
    // among them: it stays visible even for a full week, and addOutgoing() gives the answer then.
    m_replace->setVisible(t.placeControls);
    m_remove->setVisible(t.placeControls);
    m_outgoingTalk->setVisible(t.placeControls);
    m_destination->setVisible(t.placeControls);
    m_spin->setVisible(t.spin);
    m_outgoingTalk->setText(toQt(t.outgoingTalk));
    m_destination->setText(toQt(t.destination));
}

// The editor moves first, and if it refuses the entry the page stays as it was. After a step
// button the week box still has to follow; the flag keeps that from calling showEntry() a second
// time.
void CHistoryEditDlg::showEntry(int entry)
{
    if (!m_editor.showEntry(entry))
        return;
    m_filling = true;
    m_weeks->setCurrentIndex(entry);
    m_filling = false;
    refresh();
}

// The chosen brother's id, 0 when the list was cancelled.
int CHistoryEditDlg::chooseBrother(int mode, int congregation, int current)
{
    // The list gets the week as its index plus one, so week index 0 is passed as 1.
    CBrotherListDlg dialog(m_doc, m_prompt, mode, congregation, current, m_editor.weekIndex() + 1, 0, this);
    if (runModal(dialog) != QDialog::Accepted)
        return 0;
    // The dialog answers with a position, but the week stores brother ids, so the position is
    // translated before it goes back to the caller.
    return m_doc.BrotherIdAt(dialog.chosenPosition());
}

void CHistoryEditDlg::chooseVisiting()
{
    // Congregation 0 is passed instead of the local one, since a visiting speaker comes from
    // elsewhere. His own congregation is read from his record and stored in the week together with
    // his id; if the id finds no record, the week stays unchanged.
    const int id = chooseBrother(brother::kVisitingMode, 0, m_editor.week().incoming);
    if (const auto index = m_doc.FindBrother(id)) {
        m_editor.setVisiting(id, m_doc.brothers()[*index].congregation);
        refresh();
    }
}

void CHistoryEditDlg::chooseTalk()
{
    // No particular brother is involved in this choice, so a zeroed record fills that parameter.
    // Talk number 0 counts as no choice and leaves the week's talk as it is.
    CTalkListDlg dialog(m_doc, m_prompt, CTalkListDlg::ChooseFromTable, zeroRecord<BrotherRecord>(),
                        m_editor.week().talk, this);
    if (runModal(dialog) != QDialog::Accepted || dialog.chosenTalkNumber() == 0)
        return;
    m_editor.setTalk(dialog.chosenTalkNumber());
    refresh();
}

void CHistoryEditDlg::chooseChairman()
{
    // A cancelled list gives 0, which skips the block, so the present chairman stays.
    if (const int id =
            chooseBrother(brother::kChairmanMode, m_doc.localCongregation(), m_editor.week().chairman)) {
        m_editor.setChairman(id);
        refresh();
    }
}

void CHistoryEditDlg::chooseReader()
{
    if (const int id =
            chooseBrother(brother::kReaderMode, m_doc.localCongregation(), m_editor.week().reader)) {
        m_editor.setReader(id);
        refresh();
    }
}

void CHistoryEditDlg::chooseHost()
{
    // The host is one of the volunteers, not a brother from the brother list, so his id is looked
    // up with FindVolunteer() to mark the current one.
    CNameListDlg dialog(m_doc, m_prompt, CNameListDlg::Volunteers, CNameListDlg::Use::Choose,
                        m_doc.FindVolunteer(m_editor.week().host), this);
    if (runModal(dialog) != QDialog::Accepted || dialog.chosenId() == 0)
        return;
    m_editor.setHost(dialog.chosenId());
    refresh();
}

// A full week takes nobody more; saying so beats a silent refusal.
void CHistoryEditDlg::addOutgoing()
{
    // The current id is 0 because a new speaker is being added and there is nobody to preselect.
    const int id = chooseBrother(brother::kOutgoingMode, m_doc.localCongregation(), 0);
    if (id == 0)
        return;
    if (m_editor.addOutgoing(id) == OutgoingAdd::Full)
        m_prompt.ask(str::kNoFreeOutgoingSlot, LoadString(str::kNoFreeOutgoingSlot), Prompt::Ok);
    refresh();
}

void CHistoryEditDlg::replaceOutgoing()
{
    // The place is the index shared by the week's outSpeaker, outTalk and outCong arrays. Without
    // a selected place there is nobody to replace.
    const auto place = m_editor.selectedPlace();
    if (!place)
        return;
    if (const int id = chooseBrother(brother::kOutgoingMode, m_doc.localCongregation(),
                                     m_editor.week().outSpeaker[*place])) {
        m_editor.replaceOutgoing(id);
        refresh();
    }
}

void CHistoryEditDlg::removeOutgoing()
{
    m_editor.removeOutgoing();
    refresh();
}

// The talk list works on a copy of his record; a set of prepared talks changed there is written
// back even when no talk was chosen.
void CHistoryEditDlg::chooseOutgoingTalk()
{
    // Goes from the selected place to the speaker's id, then to his position and his record. If
    // one of these steps finds nothing, the talk list is not opened.
    const auto place = m_editor.selectedPlace();
    const auto index = place ? m_doc.FindBrother(m_editor.week().outSpeaker[*place]) : std::nullopt;
    BrotherRecord record;
    if (!index || !m_doc.ReadBrother(*index, record))
        return;
    CTalkListDlg dialog(m_doc, m_prompt, CTalkListDlg::ChooseBrotherTalk, record,
                        m_editor.week().outTalk[*place], this);
    if (runModal(dialog) == QDialog::Accepted && dialog.chosenTalkNumber() != 0)
        m_editor.setOutgoingTalk(dialog.chosenTalkNumber());
    // This goes to the document and not to the working copy, so cancelling the history editor
    // later does not undo it. The refresh comes afterwards because its texts are computed from the
    // document as well.
    writeBackSpeakerTalks(m_doc, dialog.brother());
    refresh();
}

void CHistoryEditDlg::chooseDestination()
{
    const auto place = m_editor.selectedPlace();
    if (!place)
        return;
    const auto chosen =
        CCongListDlg::chooseCongregation(m_doc, m_prompt, m_editor.week().outCong[*place], this);
    // Only an empty answer means that nothing was chosen; the value itself is not tested, so a 0
    // would be passed on as a destination.
    if (!chosen)
        return;
    m_editor.setDestination(*chosen);
    refresh();
}

void CHistoryEditDlg::clearWeek()
{
    // Clears the week in the working copy; the document learns of it only when OK commits.
    m_editor.clearWeek();
    refresh();
    m_weeks->setFocus(); // the button is hidden now
}

void CHistoryEditDlg::accept()
{
    const auto changed = m_editor.changedWeeks();
    // Without changed weeks the commit is skipped and the dialog simply closes as accepted. After
    // a failed commit QDialog::accept() is not reached, so the dialog stays open and the next OK
    // submits the weeks m_editor still holds.
    if (!changed.empty() && !m_doc.commitWeeks(changed)) {
        // The failure was shown. The document goes back to what its files hold; the edits stay
        // here for another try.
        m_doc.discardWeeks();
        return;
    }
    QDialog::accept();
}
