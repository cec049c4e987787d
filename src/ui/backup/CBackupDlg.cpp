/*
 * Runs the backup dialog in either of its two modes around one choice of place: m_media selects
 * the removable media, otherwise m_folder is used, which may name a plain folder or a set inside
 * one. The slots change that choice and then call the show methods, which set the controls from
 * it. confirm passes the place on to runBackup or runRestore, which call the backup library and
 * report its outcome in prompts and the status line. The dialog stays open after a failure, so
 * another place can be chosen and the button pressed again.
 */
#include "ui/backup/CBackupDlg.h"

#include "backup/Backup.h"
#include "backup/Folders.h"
#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/backup/CSelectFolderDialog.h"
#include "ui/widgets/ControlIds.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Paths are the file system's bytes, texts Windows-1252: each is converted on its own.
QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Formats the text with the character 1 in place of the path and swaps the path in after the
// conversion. The path's bytes thus never pass through the Windows-1252 conversion, which could
// garble a name with other letters.
QString textWithPath(int id, const std::string& path)
{
    return toQt(FormatString(id, "\x01")).replace(QChar(1), pathText(path));
}

} // namespace

CBackupDlg::CBackupDlg(CObDoc& doc, Prompt& prompt, Folders& folders, Mode mode, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_folders(folders), m_mode(mode)
{
    setObjectName(ctl::backup::kDialog);
    setWindowTitle(toQt(LoadString(mode == Restore ? str::kRestoreCaption : str::kBackupSection)));
    m_folder = backup::backupFolderOf(doc, folders);
    m_mediaFolder = backup::mediaFolderOf(doc);
    m_media = backup::mediaChosen(doc);

    m_spaceGroup =
        new QGroupBox(QStringLiteral(" Espas w ap bezwen sou disque la pou kenbe dosye sovgad yo "));
    m_spaceGroup->setObjectName(ctl::backup::kSpaceGroup);
    m_space = new QLabel;
    m_space->setObjectName(ctl::backup::kSpace);
    m_maps = new QCheckBox(QStringLiteral("Mete Dosye Kat yo"));
    m_maps->setObjectName(ctl::backup::kMaps);
    auto* spaceLayout = new QVBoxLayout(m_spaceGroup);
    spaceLayout->addWidget(m_space);
    spaceLayout->addWidget(m_maps);

    m_placeGroup = new QGroupBox;
    m_placeGroup->setObjectName(ctl::backup::kPlaceGroup);
    m_mediaRadio = radio(ctl::backup::kMedia, QString::fromUtf8("Disque Floppy nan Lektè A:"));
    m_folderRadio = radio(ctl::backup::kFolder, {});
    m_browse = new QPushButton(QStringLiteral("Browse"));
    m_browse->setObjectName(ctl::backup::kBrowse);
    auto* placeLayout = new QVBoxLayout(m_placeGroup);
    placeLayout->addWidget(m_mediaRadio);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderRadio, 1);
    folderRow->addWidget(m_browse);
    placeLayout->addLayout(folderRow);

    m_status = new QLabel;
    m_status->setObjectName(ctl::backup::kStatus);
    m_status->setWordWrap(true);
    m_setsGroup = new QGroupBox(QStringLiteral(" Chwazi dosye sovgad ou vle retabli "));
    m_setsGroup->setObjectName(ctl::backup::kSetsGroup);
    m_sets = new QListWidget;
    m_sets->setObjectName(ctl::backup::kSets);
    m_sets->setSortingEnabled(true);
    auto* setsLayout = new QVBoxLayout(m_setsGroup);
    setsLayout->addWidget(m_sets);
    // Hidden from the start, because showPlace decides about this group in Restore mode only.
    m_setsGroup->hide();

    m_ok = new QPushButton(toQt(LoadString(str::kOk)));
    m_ok->setObjectName(ctl::kOk);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(toQt(LoadString(str::kCancel)));
    m_cancel->setObjectName(ctl::kCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_spaceGroup);
    layout->addWidget(m_placeGroup);
    layout->addWidget(m_status);
    layout->addWidget(m_setsGroup);
    layout->addLayout(buttons);

    // clicked comes from the user's own clicks and not from setChecked, so showPlace can set the
    // radio buttons without calling these slots again.
    connect(m_mediaRadio, &QRadioButton::clicked, this, &CBackupDlg::chooseMedia);
    connect(m_folderRadio, &QRadioButton::clicked, this, &CBackupDlg::chooseFolder);
    connect(m_browse, &QPushButton::clicked, this, &CBackupDlg::browse);
    connect(m_maps, &QCheckBox::clicked, this, &CBackupDlg::toggleMaps);
    connect(m_sets, &QListWidget::itemSelectionChanged, this, &CBackupDlg::chooseSet);
    connect(m_ok, &QPushButton::clicked, this, &CBackupDlg::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Both branches must run before showPlace: showSpace may move the choice from the media to the
    // folder, and listSets fills the list whose count decides whether the group of sets is
    // visible.
    if (mode == Backup) {
        m_placeGroup->setTitle(toQt(LoadString(str::kWhereToKeep)));
        showSpace();
    } else {
        m_spaceGroup->hide();
        m_placeGroup->setTitle(toQt(LoadString(str::kWhereFrom)));
        listSets();
    }
    showPlace();
}

QRadioButton* CBackupDlg::radio(const char* id, const QString& caption)
{
    auto* r = new QRadioButton(caption);
    r->setObjectName(id);
    return r;
}

// The root is already a slash, so "/" stays "/" while "/a/b" becomes "/a/b/".
std::string CBackupDlg::folderShown() const
{
    return m_folder == "/" ? m_folder : m_folder + "/";
}

// Judges by the last part of the path alone; the folder's contents are not looked at.
bool CBackupDlg::folderIsSet() const
{
    return backup::isSetFolderName(lastPartOf(m_folder));
}

// The space a backup takes; more than the media holds sends it to the folder.
void CBackupDlg::showSpace()
{
    // A size that fits leaves the choice as it was, so unticking the maps does not bring the media
    // back after a larger size has ruled it out.
    const std::uint64_t bytes = backup::spaceNeeded(m_doc, m_maps->isChecked());
    m_space->setText(toQt(LoadString(str::kSpaceNeeded) + ": " + std::to_string(bytes) + " bytes"));
    if (!backup::fitsFloppy(bytes))
        m_media = false;
}

void CBackupDlg::showPlace()
{
    // The two buttons exclude each other, so the call that passes true also unchecks the other
    // one.
    m_mediaRadio->setChecked(m_media);
    m_folderRadio->setChecked(!m_media);
    m_folderRadio->setText(pathText(folderShown()));
    m_browse->setVisible(!m_media);
    // The list is offered only while a set still has to be picked: not for the media, not when the
    // folder is itself a set, and not when there are no sets to show.
    if (m_mode == Restore)
        m_setsGroup->setVisible(!m_media && !folderIsSet() && m_sets->count() > 0);
    showStatus();
}

void CBackupDlg::listSets()
{
    // Clearing a list with a selected row changes the selection, which would call chooseSet in the
    // middle of the refill.
    const QSignalBlocker quiet(m_sets);
    m_sets->clear();
    if (!folderIsSet())
        for (const std::string& name : backup::listSets(m_folders, m_folder))
            m_sets->addItem(pathText(name));
}

void CBackupDlg::showStatus()
{
    // Stays empty when a restore is to come from a folder that is not a set, since there is
    // nothing to restore until one is picked.
    QString text;
    if (m_mode == Backup) {
        text = m_media ? toQt(LoadString(str::kBackupToFloppy))
                       : textWithPath(str::kBackupToFolder, folderShown());
    } else if (m_media) {
        // The folder test comes first, so the files are asked for only when the media folder is
        // there.
        const bool holds =
            m_folders.isFolder(m_mediaFolder) && backup::holdsBackup(m_folders.files(m_mediaFolder));
        text = toQt(LoadString(holds ? str::kRestoreFromFloppy : str::kFloppyHoldsNoBackup));
    } else if (folderIsSet()) {
        text = textWithPath(str::kRestoreFromSet, folderShown());
    }
    m_status->setText(text);
    // In Restore mode the button appears only once there is a definite source, which keeps a plain
    // folder from being confirmed.
    if (m_mode == Restore)
        m_ok->setVisible(m_media || folderIsSet());
}

void CBackupDlg::chooseMedia()
{
    m_media = true;
    showPlace();
}

void CBackupDlg::chooseFolder()
{
    m_media = false;
    showPlace();
}

void CBackupDlg::toggleMaps()
{
    // showSpace goes first because it may clear m_media, which showPlace then shows.
    showSpace();
    showPlace();
}

// Only a real selection chooses a set; a set chosen before is left for its parent folder first.
void CBackupDlg::chooseSet()
{
    const QList<QListWidgetItem*> chosen = m_sets->selectedItems();
    if (chosen.isEmpty())
        return;
    // After a first pick m_folder already names a set. Picking "B" while it is "/x/A" must go back
    // to "/x" to give "/x/B", not "/x/A/B".
    if (folderIsSet())
        m_folder = parentOf(m_folder);
    m_folder = joinPath(m_folder, QFile::encodeName(chosen.first()->text()).toStdString());
    // Updates the caption and the status without showPlace, which would hide the list now that the
    // folder is a set, and the user could not pick another one.
    m_folderRadio->setText(pathText(folderShown()));
    showStatus();
}

void CBackupDlg::browse()
{
    CSelectFolderDialog chooser(folderShown(), m_prompt, m_folders, this);
    if (runModal(chooser) != QDialog::Accepted)
        return;
    // m_folder is kept without its trailing slash, which lastPartOf and parentOf are given here
    // and folderShown adds again.
    m_folder = withoutTrailingSlash(chooser.folder());
    // A new set is not placed inside an existing one. The message is built before m_folder moves
    // up to the parent, so that it names the folder the user chose.
    if (m_mode == Backup && folderIsSet()) {
        m_prompt.ask(str::kSetNotAFolder, FormatString(str::kSetNotAFolder, folderShown()), Prompt::Ok);
        m_folder = parentOf(m_folder);
    }
    // The list belongs to the previous folder and must be refilled before showPlace looks at its
    // count.
    if (m_mode == Restore)
        listSets();
    m_media = false;
    showPlace();
}

void CBackupDlg::confirm()
{
    if (m_mode == Backup)
        runBackup();
    else
        runRestore();
}

void CBackupDlg::runBackup()
{
    // After a successful backup the same button only closes the dialog, so a second press does not
    // make another set.
    if (m_done) {
        accept();
        return;
    }
    // Only the backup to a folder takes the time, which names the new set.
    const backup::Outcome o =
        m_media ? backup::backupToMedia(m_doc, m_folders, m_mediaFolder, m_maps->isChecked())
                : backup::backupToFolder(m_doc, m_folders, m_folder, m_maps->isChecked(), m_now());
    // Warnings are shown whatever the outcome is, so a backup that succeeded can still bring some
    // up.
    for (const std::string& warning : o.warnings)
        m_prompt.ask(str::kSystemError, warning, Prompt::Ok);
    if (o.ok()) {
        m_done = true;
        m_status->setText(toQt(LoadString(str::kBackupDone)));
        m_cancel->setText(toQt(LoadString(str::kCloseButton)));
        return;
    }
    // This failure names a file, so it gets a prompt as well as the status line. The other
    // failures below change the status line only. In both cases m_done stays false and the next
    // press tries again.
    if (o.status == backup::Outcome::CopyFailed) {
        const std::string text = FormatString(str::kBackupCopyFailed, o.file);
        m_prompt.ask(str::kBackupCopyFailed, text, Prompt::Ok);
        m_status->setText(toQt(text));
        return;
    }
    m_status->setText(toQt(LoadString(m_media ? str::kInsertFloppy : str::kTryInAMinute)));
}

void CBackupDlg::runRestore()
{
    const std::string from = m_media ? m_mediaFolder : m_folder;
    // The source is looked at again on the press, because the media may have been changed since
    // showStatus described it.
    if (!m_folders.isFolder(from) || !backup::holdsBackup(m_folders.files(from))) {
        m_prompt.ask(str::kFloppyHoldsNoBackup, LoadString(str::kFloppyHoldsNoBackup), Prompt::Ok);
        m_status->setText(toQt(LoadString(str::kFloppyHoldsNoBackup)));
        return;
    }
    // A damaged set can still be restored, but only on a clear Yes; with any other answer nothing
    // is touched.
    const std::vector<backup::SetProblem> problems = backup::checkSet(m_folders.files(from));
    if (!problems.empty() &&
        m_prompt.ask(str::kSetNotWhole, FormatString(str::kSetNotWhole, backup::describe(problems)),
                     Prompt::YesNoDefaultNo) != Prompt::AnswerYes)
        return;
    // The folder passed after the source is the document's own backup folder, not the one chosen
    // in the dialog, so a restore from the media has a place for its safety set too.
    const backup::Outcome o =
        backup::restoreSet(m_doc, m_folders, from, backup::backupFolderOf(m_doc, m_folders), m_now());
    // Tested apart from the other failures because it has its own message; the dialog stays open.
    if (o.status == backup::Outcome::SafetyFailed) {
        m_prompt.ask(str::kSafetySetFailed, FormatString(str::kSafetySetFailed, o.file), Prompt::Ok);
        return;
    }
    if (!o.ok())
        return; // the document has named the file it could not write and put the folder back
    m_prompt.ask(str::kSafetySetMade, FormatString(str::kSafetySetMade, o.path), Prompt::Ok);
    accept();
}
