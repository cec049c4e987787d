#pragma once
// A Surface that draws nothing and records every call, for tests and benchmarks. Its text measure
// is fixed and needs no font: a character is half the font's height wide and the cell is 9/8 of
// the character height, so positions computed from it are the same on every machine. Qt-free.
#include "reports/Surface.h"

#include <string>
#include <vector>

class RecordingSurface : public Surface
{
  public:
    enum class Kind
    {
        Text,
        Line,
        Rectangle,
        Fill,
        Image
    };
    struct Op
    {
        Kind kind = Kind::Text;
        int x = 0, y = 0, x2 = 0, y2 = 0; // text position, or line ends
        Rect rect;                        // rectangle, fill and image
        std::string text;                 // text, or the image's file name
        FontSpec font;                    // text: the font it was drawn in
        int color = 0;                    // text colour, or fill colour
        HAlign h = HAlign::Left;
        VAlign v = VAlign::Bottom;
    };

    RecordingSurface(int dpiX, int dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    void setFont(const FontSpec& font) override { m_font = font; }
    void setTextColor(int rgb) override { m_color = rgb; }
    TextExtent measure(const std::string& text) override;
    void drawText(int x, int y, const std::string& text, HAlign h, VAlign v) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRectangle(const Rect& r, int fillRgb) override;
    void fillRect(const Rect& r, int rgb) override;
    bool drawImage(const Rect& r, const std::string& fileName) override;

    static TextExtent measureWith(const FontSpec& font, const std::string& text);

    const std::vector<Op>& ops() const { return m_ops; }
    void clear() { m_ops.clear(); }
    // The texts drawn, in order; the first text op equal to `text`, or nullptr.
    std::vector<std::string> texts() const;
    const Op* findText(const std::string& text) const;
    std::vector<const Op*> ofKind(Kind kind) const;

  private:
    int m_dpiX, m_dpiY;
    FontSpec m_font;
    int m_color = kBlack;
    std::vector<Op> m_ops;
};
