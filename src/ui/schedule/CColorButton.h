#pragma once
// A legend button of the summary page: its face filled with one colour of the cell palette and its
// text centred on it.
#include <QPushButton>

class CColorButton : public QPushButton
{
    Q_OBJECT
  public:
    CColorButton(const QString& text, int colour, QWidget* parent = nullptr);
    int colour() const { return m_colour; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_colour;
};
