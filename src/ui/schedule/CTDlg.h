#pragma once
// The summary page "Rezime": 20 weeks at a glance in a painted grid, each week's state as a
// coloured cell with the legend of the states present, the visiting speaker and talk, the local
// duties and the first brother sent out, or (P-O-L view) the names of chairman, host and reader.
// Its up-down control moves the whole sheet's window by 10 weeks; a click on a week opens the page
// of the clicked column with that week selected. It edits nothing.
#include "ui/schedule/SchedulePage.h"

#include <array>

class CColorButton;
class CSummaryGrid;
class QLabel;
class QPainter;
class QPushButton;
class UpDownControl;

namespace ctl::summary {
inline constexpr char kSpin[] = "1056";
inline constexpr char kStartsOn[] = "1173";
inline constexpr char kView[] = "1058";
inline constexpr char kGrid[] = "1055";
inline constexpr const char* kLegends[] = {"1134", "1135", "1136", "1137"};
} // namespace ctl::summary

class CTDlg : public SchedulePage
{
    Q_OBJECT
  public:
    CTDlg(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent = nullptr);

    // Nothing to rebuild but the picture: the grid reads the week table when it paints.
    void rebuild(bool fromBroadcast) override;
    QWidget* firstControl() const override;
    int firstWeek() const;
    bool dutiesView() const { return m_dutiesView; }
    CSummaryGrid* grid() const { return m_grid; }
    // The height the grid's rows are laid out on: the header band and all 20 rows fit the grid.
    int layoutHeight() const;
    int rebuildCount() const { return m_rebuilds; }

  public slots:
    void moveWindow(int delta);  // 1056
    void switchView();           // 1058
    void gridPressed(QPoint at); // a press on 1055

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void showState(); // legend, start date, and a repaint of the grid
    void paintGrid(QPainter& painter, const QRect& rect);
    void paintHeader(QPainter& painter, const QRect& rect);
    void paintRow(QPainter& painter, const QRect& rect, int row);

    bool m_dutiesView = false;
    UpDownControl* m_spin = nullptr;
    QLabel* m_startsOn = nullptr;
    QPushButton* m_view = nullptr;
    CSummaryGrid* m_grid = nullptr;
    std::array<CColorButton*, 4> m_legends{};
    int m_rebuilds = 0;
};
