#pragma once
// The schedule sheet "Konsole Pwogram": a modal dialog whose tabs are the summary, local talks,
// chairman, hospitality and reader (when scheduled), outgoing speakers and special-events pages,
// all over the document's week table and 26-week window. Pages are created when first shown.
// OK (and Apply) run the OK of every created page, writing history.dat and special.dat; Cancel
// and Escape run their Cancel, which reloads both tables. The close box is refused: only OK and
// Cancel close the sheet. The page chosen gives its week list the focus, and Tab runs through the
// page before the sheet's buttons.
#include "rules/ScheduleRules.h"

#include <QDialog>

#include <functional>
#include <vector>

class CObDoc;
class Prompt;
class QMenu;
class QPushButton;
class QTabWidget;
class SchedulePage;

// Control ids (each control's objectName).
namespace ctl::sheet {
inline constexpr char kEdit[] = "111";    // the button that opens the edit menu
inline constexpr char kApply[] = "12321"; // the sheet's Apply button
} // namespace ctl::sheet

class CTabSchedule : public QDialog
{
    Q_OBJECT
  public:
    // Building a sheet sets the document's first shown week to the current week.
    CTabSchedule(CObDoc& doc, Prompt& prompt, QWidget* parent = nullptr);

    // The main window's commands the "Edite" menu sends (32844 congregations, 32768 brothers).
    void setMainCommand(std::function<void(int command)> mainCommand)
    {
        m_mainCommand = std::move(mainCommand);
    }

    int pageCount() const { return static_cast<int>(m_kinds.size()); }
    SheetPage pageKind(int position) const { return m_kinds.at(position); }
    int currentPage() const;
    // The page at a position, null while it has not been shown yet.
    SchedulePage* page(int position) const;
    std::vector<SchedulePage*> createdPages() const;
    QTabWidget* tabs() const { return m_tabs; }
    QMenu* editMenu() const { return m_editMenu; }

    // The page refresh broadcast: every created page rebuilds without broadcasting again.
    void broadcastRefresh();
    // A page's modified mark changed: Apply is enabled while any page is modified.
    void pageModified();

  public slots:
    // Shows (and creates, the first time) the page at a position.
    void showPage(int position);
    // Shows a page with a row selected as if the user had chosen it (the summary's navigation).
    void showPageAtRow(int position, int row);
    // OK: every created page's OK; the sheet stays open when a file could not be written.
    void confirm();
    // Apply: every created page's OK without closing; clears the modified marks.
    bool apply();
    // The "Edite" button: the pop-up of the congregations and brothers commands.
    void showEditMenu();
    void accept() override;
    // Cancel and Escape: every created page's Cancel, then close.
    void reject() override;

  protected:
    // Only the window system sends close events (the close box, the window menu, Alt+F4):
    // OK and Cancel close through accept() / reject(), which never send one.
    void closeEvent(QCloseEvent* event) override;
    // The page on show exists (a sheet shown without a start page opens on the summary).
    void showEvent(QShowEvent* event) override;

  private:
    void buildButtons();
    SchedulePage* createPage(SheetPage kind);
    void ensureCreated(int position);
    // The page at a position was chosen: created when new, its first control focused.
    void pageChosen(int position);
    // A page made later joins the end of the tab order: the buttons go back behind the pages.
    void orderTabs();
    bool okAllPages();
    void runMainCommand(int command);

    CObDoc& m_doc;
    Prompt& m_prompt;
    std::function<void(int)> m_mainCommand;
    std::vector<SheetPage> m_kinds;
    std::vector<SchedulePage*> m_pages; // by position; null until shown
    QTabWidget* m_tabs = nullptr;
    std::vector<QPushButton*> m_buttons; // "Edite", OK, "Anile", Apply: the end of the tab order
    QPushButton* m_apply = nullptr;
    QMenu* m_editMenu = nullptr;
};
