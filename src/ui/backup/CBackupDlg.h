#pragma once
// "Sovgad": makes a backup set in a backup folder or on the removable media, or restores one, in
// the mode it is opened in. The sets, their copies and the restore are the backup library's; the
// dialog shows the choices and the outcome.
#include "backup/BackupSet.h"

#include <QDialog>

#include <functional>
#include <string>

class CObDoc;
class Folders;
class Prompt;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ctl::backup {
inline constexpr char kDialog[] = "185";
inline constexpr char kBrowse[] = "1151";
inline constexpr char kSpace[] = "1152";
inline constexpr char kMaps[] = "1153";
inline constexpr char kStatus[] = "1155";
inline constexpr char kMedia[] = "1158";
inline constexpr char kFolder[] = "1159";
inline constexpr char kSets[] = "1160";
inline constexpr char kSpaceGroup[] = "1161";
inline constexpr char kPlaceGroup[] = "1162";
inline constexpr char kSetsGroup[] = "1163";
} // namespace ctl::backup

class CBackupDlg : public QDialog
{
    Q_OBJECT
  public:
    enum Mode
    {
        Backup,
        Restore
    };
    CBackupDlg(CObDoc& doc, Prompt& prompt, Folders& folders, Mode mode, QWidget* parent = nullptr);

    // The time a new set is named after (tests fix it).
    void setClock(std::function<backup::SetTime()> now) { m_now = std::move(now); }
    // The folder the dialog works on, ending with '/'.
    std::string folderShown() const;

  public slots:
    void chooseMedia();
    void chooseFolder();
    void browse();
    void chooseSet();
    void toggleMaps();
    void confirm();

  private:
    QRadioButton* radio(const char* id, const QString& caption);
    void showSpace();
    void showPlace();
    void listSets();
    void showStatus();
    bool folderIsSet() const;
    void runBackup();
    void runRestore();

    CObDoc& m_doc;
    Prompt& m_prompt;
    Folders& m_folders;
    Mode m_mode;
    std::function<backup::SetTime()> m_now = backup::localSetTime;
    bool m_done = false;
    bool m_media = false;
    std::string m_folder; // without the trailing '/'
    std::string m_mediaFolder;
    QGroupBox *m_spaceGroup, *m_placeGroup, *m_setsGroup;
    QLabel *m_space, *m_status;
    QCheckBox* m_maps;
    QRadioButton *m_mediaRadio, *m_folderRadio;
    QPushButton *m_browse, *m_ok, *m_cancel;
    QListWidget* m_sets;
};
