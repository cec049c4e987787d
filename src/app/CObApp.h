#pragma once
// The application: at start-up it takes the data folder's lock (the current directory at start),
// puts the folder right after an interrupted change, creates the document on it (all of which on a
// thread of its own while the window system starts), then the main window and the report fonts; at
// exit it saves the fonts. It holds the lock until it is destroyed and never
// changes the process's current directory.
#include "platform/Clock.h"
#include "store/Settings.h"

#include <memory>
#include <string>

class CMainFrame;
class CObDoc;
class FolderLock;
class FontConfigLoad;
class PosixFiles;
class Prompt;
class PromptRelay;
class QWidget;
class SettingsFile;

class CObApp
{
  public:
    struct Paths
    {
        std::string dataFolder;   // absolute
        std::string settingsFile; // absolute
    };
    // The current directory (or `dataFolder`) and the settings file named after the program file (in
    // the user's config folder, or a portable copy beside the program).
    static Paths processPaths();
    static Paths processPaths(const std::string& dataFolder);

    // `prompt` answers the messages; by default they are message boxes.
    explicit CObApp(Paths paths, Prompt* prompt = nullptr);
    ~CObApp();

    // Starts opening the folder (its lock, the settings, putting it right, the document) on a thread
    // of its own, so that it can go on while the window system starts; needs no QApplication yet.
    // InitInstance starts it when nobody has.
    void BeginOpening();
    // Waits for the opening, asking its questions meanwhile, then creates the window, loads the fonts
    // and shows the window; false (after a message) when another holds the folder or it cannot be
    // locked.
    bool InitInstance();
    // Saves the report fonts (the settings file is written only when a value changed) and releases
    // the window; returns `exitCode`.
    int ExitInstance(int exitCode);
    static void OnAppAbout(QWidget* parent);

    CObDoc& doc() { return *m_doc; }
    CMainFrame* mainFrame() { return m_frame.get(); }
    ReportFonts& fonts() { return m_fonts; }
    SettingsFile& settings() { return *m_settings; }
    Prompt& prompt() { return *m_prompt; }

  private:
    bool openFolder();
    void prepareWindowSystem();
    bool lockFolder(const std::string& folder);
    void putFolderRight();

    Paths m_paths;
    std::unique_ptr<Prompt> m_ownPrompt;
    Prompt* m_prompt;
    // The document's prompt: its questions asked from the opening thread come to this one.
    std::unique_ptr<PromptRelay> m_relay;
    std::unique_ptr<FontConfigLoad> m_fontConfig;
    bool m_opened = false;
    SystemClock m_clock;
    std::unique_ptr<FolderLock> m_lock; // released after everything below is gone
    std::unique_ptr<PosixFiles> m_settingsFolder;
    std::unique_ptr<SettingsFile> m_settings;
    std::unique_ptr<PosixFiles> m_dataFolder;
    std::unique_ptr<CObDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    ReportFonts m_fonts;
    ReportFonts m_loadedFonts; // as InitInstance loaded them
};
