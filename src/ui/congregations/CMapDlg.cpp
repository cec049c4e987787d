/*
 * Shows a congregation's map and lets the user swap it for another JPEG, keeping the name and the
 * picture in step. A chosen file goes through takeFile, which loads it by its bare name from the
 * data folder and calls copyIn first when that is not possible as it stands. Names are held in
 * Windows-1252, as the record has them, and turned into UTF-8 for each use on disk. m_picture is
 * shared with the drawing area, which must be told to repaint after a change. Whether a picture is
 * loaded decides both the rules button and the name left after OK.
 */
#include "ui/congregations/CMapDlg.h"

#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/DataFile.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>

namespace {

// Control 1145: the picture stretched over the whole area, an empty frame without one.
class CMapButton : public QAbstractButton
{
  public:
    // The button keeps a reference to the dialog's picture, not a copy, so a repaint shows
    // whatever is loaded at that moment. The picture has to outlive the button.
    CMapButton(const CPicture& picture, QWidget* parent) : QAbstractButton(parent), m_picture(picture)
    {
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(420, 300); // 7 x 5, the shape a map is printed in
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = rect();
        if (!m_picture.Show(painter, area))
            painter.fillRect(area, palette().base());
        painter.setPen(palette().mid().color());
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the
        // right and bottom edges would fall outside the widget without the adjustment.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }

  private:
    const CPicture& m_picture;
};

// The stored name without its trailing blanks and without any folder part: a map is a file of the
// data folder itself.
std::string bareMapName(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
    // kept. "maps\a.jpg" becomes "a.jpg".
    return s.substr(s.find_last_of("/\\") + 1);
}

QString canonicalFolder(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // The canonical path is empty for a path that does not exist; the cleaned absolute path then
    // still gives something to compare.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

CMapDlg::CMapDlg(Files& files, Prompt& prompt, const std::string& mapName, QWidget* parent)
    : QDialog(parent), m_files(files), m_prompt(prompt), m_name(bareMapName(mapName))
{
    setObjectName(ctl::map::kDialog);
    setWindowTitle(QStringLiteral("Kat"));
    m_area = new CMapButton(m_picture, this);
    m_area->setObjectName(ctl::map::kPicture);
    auto* choose = new QPushButton(QStringLiteral("Chwazi yon Kat"), this);
    choose->setObjectName(ctl::map::kChoose);
    m_rules = new QPushButton(QStringLiteral("Règ Kat"), this);
    m_rules->setObjectName(ctl::map::kRules);
    auto* okButton = new QPushButton(toQt(LoadString(str::kOk)), this);
    okButton->setObjectName(ctl::kOk);
    okButton->setDefault(true);
    auto* cancel = new QPushButton(toQt(LoadString(str::kCancel)), this);
    cancel->setObjectName(ctl::kCancel);

    auto* column = new QVBoxLayout;
    column->addWidget(choose);
    column->addWidget(m_rules);
    column->addStretch();
    column->addWidget(okButton);
    column->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_area);
    layout->addLayout(column);

    connect(choose, &QPushButton::clicked, this, &CMapDlg::chooseMap);
    connect(m_rules, &QPushButton::clicked, this, &CMapDlg::showRules);
    connect(okButton, &QPushButton::clicked, this, &CMapDlg::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A congregation without a map opens with the empty frame; trying to load an empty name would
    // show an error instead.
    if (!m_name.empty())
        m_picture.Load(m_files, m_prompt, cp1252ToUtf8(m_name));
    applyRulesButton();
}

void CMapDlg::applyRulesButton()
{
    m_rules->setVisible(!m_picture.loaded());
}

void CMapDlg::chooseMap()
{
    QFileDialog chooser(this, toQt(LoadString(str::kChooseMapFile)),
                        QFile::decodeName(QByteArray::fromStdString(m_files.fullPath(""))),
                        toQt(LoadString(str::kMapFileFilter)) + QStringLiteral(" (*.jpg *.JPG)"));
    chooser.setObjectName(ctl::map::kFileChooser);
    chooser.setFileMode(QFileDialog::ExistingFile);
    // The repaint is needed only when takeFile succeeds, as copyIn repaints by itself when it
    // drops the picture. The rules button is set in either case, because a failed trial can also
    // have changed whether a picture is loaded.
    if (runModal(chooser) == QDialog::Accepted && !chooser.selectedFiles().isEmpty() &&
        takeFile(chooser.selectedFiles().first()))
        m_area->update();
    applyRulesButton();
}

bool CMapDlg::takeFile(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    const std::string diskName = QFile::encodeName(fileName).toStdString();
    const std::string name = folderNameOf(fileName);
    // A map is read by its bare name from the data folder, so a file from elsewhere, or one whose
    // name a record cannot hold, is used through a copy there.
    const bool usable = inDataFolder(path) && cp1252ToUtf8(name) == diskName;
    if (!usable && !copyIn(path, cp1252ToUtf8(name)))
        return false;
    // A file that does not load leaves no picture, and OK then stores no map name.
    m_name = name;
    m_picture.Load(m_files, m_prompt, cp1252ToUtf8(name));
    return true;
}

// Nothing is written until the bytes have proved to be a picture and the user has agreed to the
// copy and to any replacement. Declining either question keeps the present map and name, and so
// does a file that cannot be opened or saved.
bool CMapDlg::copyIn(const QString& path, const std::string& diskName)
{
    // Only a map that loads is worth a copy: the file is read and tried first, within the bound.
    QFile source(path);
    // The size is tested first, so a file over the limit is never opened and has no error text of
    // its own; EFBIG supplies one. A file of exactly the limit is accepted.
    if (source.size() > static_cast<qint64>(CPicture::kMaxFileBytes) || !source.open(QIODevice::ReadOnly)) {
        const std::string reason = source.size() > static_cast<qint64>(CPicture::kMaxFileBytes)
                                       ? std::strerror(EFBIG)
                                       : fromQt(source.errorString());
        m_prompt.showError(0, CPicture::kErrorCaption, fromQt(path) + ": " + reason);
        return false;
    }
    const std::string bytes = source.read(CPicture::kMaxFileBytes).toStdString();
    CPicture trial;
    // The trial uses a separate picture so that the one on display survives if the user later
    // declines. Bytes that are no map do clear the display and the name, and OK would then store
    // no map.
    if (!trial.LoadBytes(m_prompt, bytes)) {
        m_name.clear();
        m_picture.Free();
        m_area->update();
        return false;
    }
    const std::string shown = utf8ToCp1252(diskName);
    if (m_prompt.ask(str::kCopyMapIn, FormatString(str::kCopyMapIn, fromQt(path), shown), Prompt::YesNo) !=
        Prompt::AnswerYes)
        return false;
    // Replacing or shortening characters can turn two different file names into the same one, so
    // the target may be an unrelated map. For that reason the default answer is No.
    if (m_files.exists(diskName) &&
        m_prompt.ask(str::kReplaceMapFile, FormatString(str::kReplaceMapFile, shown),
                     Prompt::YesNoDefaultNo) != Prompt::AnswerYes)
        return false;
    if (!saveWhole(m_files, diskName, bytes)) {
        m_prompt.ask(str::kWriteFailed,
                     FormatString(str::kWriteFailed, utf8ToCp1252(m_files.fullPath(diskName))), Prompt::Ok);
        return false;
    }
    return true;
}

bool CMapDlg::inDataFolder(const QString& path) const
{
    const QString folder = QFile::decodeName(QByteArray::fromStdString(m_files.fullPath("")));
    // Only the folder directly holding the file counts, so a file in a subfolder is treated as
    // coming from elsewhere. Comparing canonical paths recognises the data folder when it is
    // reached through a symbolic link.
    return canonicalFolder(QFileInfo(path).absolutePath()) == canonicalFolder(folder);
}

std::string CMapDlg::folderNameOf(const QString& fileName)
{
    std::string name;
    // Going by whole code points gives one byte per character, so a character outside the basic
    // plane becomes a single "_" and not two.
    for (const char32_t c : fileName.toStdU32String()) {
        const int byte = cp1252ByteOf(c);
        // Nor a character a file name holds badly in the record's own code page.
        name += byte >= 0x20 && byte != '/' && byte != '\\' ? static_cast<char>(byte) : '_';
    }
    if (name.size() <= kMaxName)
        return name;
    const std::size_t dot = name.rfind('.');
    // The dot counts towards the five bytes, so ".jpeg" is kept as an extension. A longer ending,
    // or a dot at the very start, is cut like any other text.
    const bool extension = dot != std::string::npos && dot > 0 && name.size() - dot <= 5;
    const std::string ext = extension ? name.substr(dot) : std::string();
    // "abcdefghijklmnopqrstuvwxyz.jpg" has 30 bytes: the extension takes 4 of the 27, so the first
    // 23 letters stay and the result ends in "w.jpg".
    return name.substr(0, kMaxName - ext.size()) + ext;
}

void CMapDlg::showRules()
{
    m_prompt.ask(str::kMapRules, LoadString(str::kMapRules), Prompt::Ok);
}

void CMapDlg::ok()
{
    if (!m_picture.loaded())
        m_name.clear();
    accept();
}
