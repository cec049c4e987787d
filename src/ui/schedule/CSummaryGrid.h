#pragma once
// The flat button of the summary page whose face the page paints, and which reports where the left
// button was pressed (in its own coordinates).
#include <QPushButton>

#include <functional>

class QPainter;

class CSummaryGrid : public QPushButton
{
    Q_OBJECT
  public:
    using Painter = std::function<void(QPainter& painter, const QRect& rect)>;
    explicit CSummaryGrid(QWidget* parent = nullptr);
    void setPainter(Painter painter) { m_painter = std::move(painter); }

  signals:
    void pressedAt(QPoint at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    Painter m_painter;
};
