#pragma once
// The folder picker behind "Browse": Qt's own folder dialog, showing folders only, whose edit holds
// the current folder. Confirming a folder that is not there asks whether to create it. The result
// ends with '/'.
#include <QFileDialog>

#include <string>

class Folders;
class Prompt;

namespace ctl::selectFolder {
inline constexpr char kDialog[] = "selectFolder";
inline constexpr char kFolderEdit[] = "fileNameEdit"; // Qt's own name for the dialog's edit
} // namespace ctl::selectFolder

class CSelectFolderDialog : public QFileDialog
{
    Q_OBJECT
  public:
    CSelectFolderDialog(const std::string& initialFolder, Prompt& prompt, Folders& folders,
                        QWidget* parent = nullptr);

    // The folder confirmed, followed by '/'.
    const std::string& folder() const { return m_folder; }

  public slots:
    void accept() override;

  private:
    std::string typedPath() const;

    Prompt& m_prompt;
    Folders& m_folders;
    std::string m_folder;
};
