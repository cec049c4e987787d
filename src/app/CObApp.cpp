#include "app/CObApp.h"

#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CObView.h"
#include "app/FontConfigLoad.h"
#include "platform/FolderLock.h"
#include "platform/PosixFiles.h"
#include "platform/ProgramFiles.h"
#include "platform/PromptRelay.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtPrompt.h"
#include "store/CObDoc.h"
#include "store/Journal.h"
#include "store/Profile.h"
#include "store/StringTable.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// What putting the folder right did, one line for each thing.
std::string putRightText(const Recovery& r)
{
    std::string text = LoadString(str::kFolderPutRight);
    if (r.failed)
        text += "\n" + FormatString(str::kChangeNotUndone, r.fileList());
    else if (r.restored)
        text += "\n" + LoadString(str::kChangeUndone) +
                (r.files.empty() ? "" : " " + FormatString(str::kFilesPutBack, r.fileList()));
    if (r.tempsRemoved > 0)
        text += "\n" + FormatString(str::kTempFilesRemoved, std::to_string(r.tempsRemoved));
    return text;
}

// The message boxes' buttons in the program's words.
QtPrompt::Captions promptCaptions()
{
    return {LoadString(str::kYes), LoadString(str::kNo), LoadString(str::kOk), LoadString(str::kCancel)};
}

} // namespace

CObApp::Paths CObApp::processPaths()
{
    std::error_code ec;
    return processPaths(fs::current_path(ec).string());
}

CObApp::Paths CObApp::processPaths(const std::string& dataFolder)
{
    return {dataFolder, settingsFilePath(runningProgramPath())};
}

CObApp::CObApp(Paths paths, Prompt* prompt) : m_paths(std::move(paths)), m_prompt(prompt)
{
    if (!m_prompt) {
        m_ownPrompt = std::make_unique<QtPrompt>(promptCaptions());
        m_prompt = m_ownPrompt.get();
    }
}

CObApp::~CObApp()
{
    if (m_relay)
        m_relay->abandon(); // an opening still going on writes into what is about to go
}

void CObApp::BeginOpening()
{
    if (m_relay)
        return;
    m_fontConfig = std::make_unique<FontConfigLoad>();
    m_relay = std::make_unique<PromptRelay>(*m_prompt);
    m_relay->start([this] { m_opened = openFolder(); });
}

// Nothing here touches the window system: it runs beside the QApplication's start.
bool CObApp::openFolder()
{
    const std::string folder = fs::absolute(m_paths.dataFolder).string();
    if (!lockFolder(folder))
        return false;
    const fs::path ini = fs::absolute(m_paths.settingsFile);
    createSettingsFolder(ini.string()); // the fonts are saved there at exit
    m_settingsFolder = std::make_unique<PosixFiles>(ini.parent_path().string());
    m_settings = std::make_unique<SettingsFile>(*m_settingsFolder, ini.filename().string());
    m_dataFolder = std::make_unique<PosixFiles>(folder);
    putFolderRight();
    m_doc = std::make_unique<CObDoc>(*m_dataFolder, m_clock, *m_relay, *m_settings);
    return m_doc->OnNewDocument();
}

// The window's first text waits for Qt's font database and the default font's files, and its first
// widget for Qt's question whether accessibility is on (which joins the accessibility bus): both are
// done while the folder may still be opening.
void CObApp::prepareWindowSystem()
{
    m_fontConfig->wait();
    QFontMetrics(QApplication::font()).height();
    QAccessible::isActive();
}

bool CObApp::InitInstance()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("ombry"));
    BeginOpening();
    prepareWindowSystem();
    m_relay->finish();
    if (!m_opened)
        return false;
    m_frame = std::make_unique<CMainFrame>(*m_doc, *m_prompt);
    LoadFonts(m_settings->profile(), false, m_doc->languageCode(), m_fonts);
    m_loadedFonts = m_fonts;
    m_frame->view()->setFonts(&m_fonts);
    m_frame->show();
    m_frame->repaint();
    return true;
}

// One program per folder: another one open on it would write its tables over what this one stores.
bool CObApp::lockFolder(const std::string& folder)
{
    auto lock = std::make_unique<FolderLock>(folder);
    switch (lock->take()) {
    case FolderLock::Result::Taken:
        m_lock = std::move(lock);
        return true;
    case FolderLock::Result::Busy: {
        const std::string holder = lock->holder() > 0 ? std::to_string(lock->holder()) : "?";
        m_relay->ask(str::kFolderInUse, FormatString(str::kFolderInUse, holder), Prompt::Ok);
        return false;
    }
    case FolderLock::Result::Failed:
        break;
    }
    m_relay->ask(str::kFolderLockFailed, FormatString(str::kFolderLockFailed, lock->reason()), Prompt::Ok);
    return false;
}

// Before anything is read: an interrupted change is undone and its left-overs removed.
void CObApp::putFolderRight()
{
    if (!needsRecovery(*m_dataFolder))
        return;
    const Recovery r = recoverFolder(*m_dataFolder);
    if (r.anything())
        m_relay->ask(str::kFolderPutRight, putRightText(r), Prompt::Ok);
}

int CObApp::ExitInstance(int exitCode)
{
    // A settings file that could not be read holds fonts this session never saw: it is left alone
    // unless the fonts were changed, rather than refused at every exit.
    const bool fontsChanged =
        !std::equal(std::begin(m_fonts.fonts), std::end(m_fonts.fonts), std::begin(m_loadedFonts.fonts));
    if (m_settings && (m_settings->readable() || fontsChanged)) {
        SaveFonts(m_settings->profile(), m_fonts);
        if (!m_settings->save())
            m_prompt->ask(str::kWriteFailed, FormatString(str::kWriteFailed, m_settings->path()), Prompt::Ok);
    }
    // m_fonts is declared after m_frame and so would be destroyed before it; releasing the window
    // here ends its use of the fonts first.
    m_frame.reset();
    return exitCode;
}

void CObApp::OnAppAbout(QWidget* parent)
{
    CAboutDlg dialog(parent);
    runModal(dialog);
}
