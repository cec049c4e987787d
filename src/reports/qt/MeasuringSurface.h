#pragma once
// Measures texts as a paint device draws them and draws nothing: a report is laid out with it at
// a printer's resolution before the printer's job starts, when no painter may be opened on it yet.
#include "reports/Surface.h"

#include <QFontMetrics>

class QPaintDevice;

class MeasuringSurface : public Surface
{
  public:
    explicit MeasuringSurface(const QPaintDevice& device);

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    void setFont(const FontSpec& font) override;
    void setTextColor(int) override {}
    TextExtent measure(const std::string& text) override;
    void drawText(int, int, const std::string&, HAlign, VAlign) override {}
    void drawLine(int, int, int, int) override {}
    void drawRectangle(const Rect&, int) override {}
    void fillRect(const Rect&, int) override {}
    bool drawImage(const Rect&, const std::string&) override { return true; }

  private:
    const QPaintDevice& m_device;
    int m_dpiX, m_dpiY;
    QFontMetrics m_metrics;
    FontSpec m_font; // the font of m_metrics
    bool m_fontSet = false;
};
