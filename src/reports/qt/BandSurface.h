#pragma once
// Passes to another surface only what falls within a band of rows [top, bottom), with a margin of
// one inch for texts that hang above or below their anchor; measuring always passes. Lets the view
// redraw a scrolled window of a tall report without laying out every text of every page.
#include "reports/Surface.h"

class BandSurface : public Surface
{
  public:
    BandSurface(Surface& target, int top, int bottom) : m_target(target), m_top(top), m_bottom(bottom) {}

    int dpiX() const override { return m_target.dpiX(); }
    int dpiY() const override { return m_target.dpiY(); }
    void setFont(const FontSpec& font) override { m_target.setFont(font); }
    void setTextColor(int rgb) override { m_target.setTextColor(rgb); }
    TextExtent measure(const std::string& text) override { return m_target.measure(text); }
    void drawText(int x, int y, const std::string& text, HAlign h, VAlign v) override
    {
        if (touches(y, y))
            m_target.drawText(x, y, text, h, v);
    }
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        if (touches(y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1))
            m_target.drawLine(x1, y1, x2, y2);
    }
    void drawRectangle(const Rect& r, int fillRgb) override
    {
        if (touches(r.top, r.bottom))
            m_target.drawRectangle(r, fillRgb);
    }
    void fillRect(const Rect& r, int rgb) override
    {
        if (touches(r.top, r.bottom))
            m_target.fillRect(r, rgb);
    }
    bool drawImage(const Rect& r, const std::string& fileName) override
    {
        return touches(r.top, r.bottom) ? m_target.drawImage(r, fileName) : true;
    }
    int passed() const { return m_passed; }

  private:
    bool touches(int from, int to)
    {
        const bool inside = to >= m_top - dpiY() && from < m_bottom + dpiY();
        m_passed += inside ? 1 : 0;
        return inside;
    }
    Surface& m_target;
    int m_top, m_bottom;
    int m_passed = 0;
};
