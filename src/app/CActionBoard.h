#pragma once
// The home screen: three captioned groups of large buttons that open the reports, the schedule
// pages and the editors, and the button that closes the program; above them, until a local
// congregation is chosen, the first steps with links to their windows. It only asks the main
// window to run commands; it never changes the document itself.
#include <QWidget>

#include <vector>

class CObDoc;
class LinkLabel;
class QMenu;
class QPushButton;

// Control ids (each control's objectName).
namespace ctl::board {
inline constexpr char kDialog[] = "143";
inline constexpr char kFirstSteps[] = "firstSteps"; // the first steps' links, the program's own
} // namespace ctl::board

class CActionBoard : public QWidget
{
    Q_OBJECT
  public:
    explicit CActionBoard(const CObDoc& doc, QWidget* parent = nullptr);

    QPushButton* button(int id) const;
    // The small menu of popup button board::kNoticesPopup, kListsPopup or kHistoryPopup.
    QMenu* popupMenu(int button) const;
    void focusFirstButton();

  public slots:
    // Enables every button and popup item by its rule and brings the first steps up to date.
    void updateButtons();

  signals:
    void commandRequested(int id);
    void closeRequested();
    // The first steps came or went or changed their text: the board's size may have changed.
    void firstStepsChanged();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildFirstSteps();
    void updateFirstSteps();
    QWidget* buildGroup(const char* caption, std::initializer_list<int> buttons);
    QPushButton* makeButton(int id, const QString& caption);
    void buttonClicked(int id);
    bool moveFocus(QPushButton* from, int key);

    const CObDoc& m_doc;
    std::vector<std::vector<QPushButton*>> m_columns; // the groups, for arrow-key moves
    std::vector<QPushButton*> m_buttons;
    QWidget* m_firstSteps = nullptr; // hidden once a local congregation is set
    LinkLabel* m_firstStepLinks = nullptr;
};
