#pragma once
// The program's one window: menu, toolbar, status bar and the view with the action board. Every
// command of the menu, the toolbar, the accelerators and the board comes to runCommand, which
// hands it to its handler (app/CommandHandlers) and then brings the enabling of every command up
// to date.
#include "rules/FrameRules.h"
#include "rules/WindowPlacement.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <map>
#include <optional>
#include <vector>

class CActionBoard;
class CObDoc;
class CObView;
class Prompt;
class QLabel;
class QToolBar;

// Control ids (each control's objectName).
namespace ctl::mainFrame {
inline constexpr char kMessagePane[] = "0";  // the status bar's message pane
inline constexpr char kDatePane[] = "59142"; // the status bar's date pane
} // namespace ctl::mainFrame

class CMainFrame : public QMainWindow
{
    Q_OBJECT
  public:
    CMainFrame(CObDoc& doc, Prompt& prompt, QWidget* parent = nullptr);

    CObView* view() const { return m_view; }
    CActionBoard* board() const { return m_board; }
    QToolBar* commandBar() const { return m_toolBar; }
    // The menu and toolbar action of command `id`, or nullptr.
    QAction* action(int id) const;
    // Sets the text of status bar pane 0 (messages) or 1 (the date).
    void setPaneText(int pane, const QString& text);
    QString paneText(int pane) const;
    // The help page, beside the program file unless a test points elsewhere.
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString& path) { m_helpFile = path; }

  public slots:
    void runCommand(int id);
    void updateCommands();
    void backToBoard();
    // Opens the help page at section `topic` ("" for its top).
    void openHelp(const QString& topic = {});
    // Moves the keyboard focus to the next (+1) or previous (-1) pane: the toolbar or the view.
    void movePane(int step);
    void refreshViews();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenu();
    QAction* makeAction(int id, const char* label);
    void buildToolBar();
    void buildAccelerators();
    void buildStatusBar();
    void modeChanged(ViewMode mode);
    void sizeForMode(ViewMode mode);
    void fitBoard();
    void focusToolButton(int from, int step);
    void focusView();

    CObDoc& m_doc;
    Prompt& m_prompt;
    CActionBoard* m_board;
    CObView* m_view;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_datePane = nullptr;
    std::map<int, QAction*> m_actions;
    std::vector<std::pair<int, QAction*>> m_accelerators;
    QString m_helpFile;
    // Each mode's window while the program runs: where the board and a report were left, and the
    // size of the report window.
    std::optional<WindowPoint> m_boardPlace, m_reportPlace;
    std::optional<QSize> m_reportSize;
    QPointer<QWidget> m_viewFocus; // where the focus was in the view when it left for the toolbar
};
