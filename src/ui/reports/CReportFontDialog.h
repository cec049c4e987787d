#pragma once
// Chooses one report font: face, size, weight and italic through Qt's font chooser, and its text
// colour. Works on a copy; the caller stores what it returns.
#include "store/Settings.h"

#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

namespace ctl::reportFont {
inline constexpr char kColor[] = "colour";
inline constexpr char kPicker[] = "picker";
} // namespace ctl::reportFont

class CReportFontDialog : public QDialog
{
    Q_OBJECT
  public:
    // `dpiY` is the screen's, in which the font's height is given.
    CReportFontDialog(const ReportFont& font, int dpiY, const QString& caption, QWidget* parent = nullptr);

    // The font as chosen, in screen pixels, with its colour.
    ReportFont chosenFont() const;
    QFontDialog* picker() const { return m_picker; }
    void setColor(int rgb) { m_rgb = rgb; }

  public slots:
    void chooseColor();

  private:
    ReportFont m_font;
    int m_dpiY;
    int m_rgb;
    QFont m_shown;
    QString m_resolvedFace;
    QFontDialog* m_picker;
    QPushButton* m_color;
};
