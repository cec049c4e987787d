/*
 * Lets the user pick a folder in Qt's file dialog or type its path, and offers to create one that
 * does not exist. The typed line is the source of the result: entering a folder copies its path
 * into the line, and accept reads it back through typedPath. On success the chosen path is kept in
 * m_folder, ending with a slash.
 */
#include "ui/backup/CSelectFolderDialog.h"

#include "backup/Folders.h"
#include "platform/Prompt.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

#include <QFile>
#include <QLineEdit>

namespace {

QString fromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string toPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

CSelectFolderDialog::CSelectFolderDialog(const std::string& initialFolder, Prompt& prompt, Folders& folders,
                                         QWidget* parent)
    : QFileDialog(parent, QStringLiteral("Select folder"), fromPath(initialFolder)), m_prompt(prompt),
      m_folders(folders)
{
    setObjectName(ctl::selectFolder::kDialog);
    setOption(QFileDialog::DontUseNativeDialog); // the edit and the question are the program's own
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
    setLabelText(QFileDialog::LookIn, QStringLiteral("Current Folder"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Current Folder"));
    // The line can be found as a child only because the native dialog was turned off above.
    if (auto* edit = findChild<QLineEdit*>(ctl::selectFolder::kFolderEdit))
        edit->setText(directory().absolutePath());
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& path) {
        if (auto* edit = findChild<QLineEdit*>(ctl::selectFolder::kFolderEdit))
            edit->setText(path);
    });
}

// Gives an absolute path: in /home/a, "x/y" becomes "/home/a/x/y", and an empty or blank line
// means the current folder itself.
std::string CSelectFolderDialog::typedPath() const
{
    const auto* edit = findChild<QLineEdit*>(ctl::selectFolder::kFolderEdit);
    QString text = edit ? edit->text().trimmed() : QString();
    if (text.isEmpty())
        text = directory().absolutePath();
    else if (!text.startsWith('/'))
        text = directory().absoluteFilePath(text);
    return toPath(text);
}

void CSelectFolderDialog::accept()
{
    std::string path = typedPath();
    // Refused before the path is tidied or looked up, and the dialog stays open for a correction.
    if (path.find("//") != std::string::npos) {
        m_prompt.ask(str::kInvalidFolder, LoadString(str::kInvalidFolder), Prompt::Ok);
        return;
    }
    path = withoutTrailingSlash(path);
    if (!m_folders.isFolder(path)) {
        const std::string question = path + "\n\n" + LoadString(str::kCreatePathQuestion);
        if (m_prompt.ask(str::kCreatePathQuestion, question, Prompt::YesNo) == Prompt::AnswerYes &&
            !m_folders.createPath(path)) {
            // A failed creation also leaves the dialog open, with m_folder unchanged.
            m_prompt.ask(str::kCouldNotCreateFolder, LoadString(str::kCouldNotCreateFolder) + "\n" + path,
                         Prompt::Ok);
            return;
        }
    }
    // The root already ends with its slash; adding another would give the "//" refused above.
    m_folder = path == "/" ? path : path + "/";
    // Skips QFileDialog::accept, which would check the selection by its own rules and show its own
    // messages.
    QDialog::accept();
}
