#pragma once
// A congregation's map picture: shows the JPEG the map name names in the data folder, lets the user
// choose another one (a file from elsewhere is copied into the data folder first, when the user
// agrees) and tells the rules for map files. Writes no record: the caller takes mapName() after OK.
#include "ui/congregations/CPicture.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

#include <string>

class Files;
class Prompt;
class QPushButton;
class QString;

// Control ids (each control's objectName).
namespace ctl::map {
inline constexpr char kDialog[] = "183";
inline constexpr char kPicture[] = "1145";
inline constexpr char kChoose[] = "3";
inline constexpr char kRules[] = "4";
inline constexpr char kFileChooser[] = "chooseMap";
} // namespace ctl::map

class CMapDlg : public QDialog
{
    Q_OBJECT
  public:
    // The longest map name a congregation record holds, ".jpg" included.
    static constexpr std::size_t kMaxName = 27;

    // `files` is the data folder; `mapName` the congregation's map name (Windows-1252).
    CMapDlg(Files& files, Prompt& prompt, const std::string& mapName, QWidget* parent = nullptr);

    // After OK: the chosen map's name, empty when no picture is loaded.
    const std::string& mapName() const { return m_name; }
    const CPicture& picture() const { return m_picture; }

    // The name a map file from elsewhere gets in the data folder: the characters a record cannot
    // hold become "_", and the part before the extension is cut so that the whole is at most 27.
    static std::string folderNameOf(const QString& fileName);

  public slots:
    void chooseMap();
    void showRules();
    void ok();

  private:
    // Loads the file at `path`, copying it into the data folder first when it lies elsewhere (or
    // its name cannot be a map name there). False, with nothing changed, when the user declines.
    bool takeFile(const QString& path);
    bool copyIn(const QString& path, const std::string& diskName);
    bool inDataFolder(const QString& path) const;
    void applyRulesButton();

    Files& m_files;
    Prompt& m_prompt;
    std::string m_name;
    CPicture m_picture;
    QWidget* m_area;
    QPushButton* m_rules;
};
