#pragma once
// What a report draws on: the screen, the printer, a PDF or a recording for tests. Coordinates
// are device pixels of the target; texts are Windows-1252 bytes. Qt-free.
#include <string>

// A logical font: face, height in the target's pixels (negative: the character height without
// the internal leading; positive: the cell height), weight 100..900, italic and underline.
struct FontSpec
{
    std::string face;
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

struct TextExtent
{
    int width = 0;
    int height = 0; // the cell height of the font: ascent + descent
};

struct Rect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

enum class HAlign
{
    Left,
    Center,
    Right
};

// Top: y is the top of the text cell; Bottom: y is the bottom of the cell (below the descenders).
enum class VAlign
{
    Top,
    Bottom
};

// Colours are 0x00BBGGRR, as the settings file stores them.
constexpr int rgbOf(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}
constexpr int kBlack = 0;
constexpr int kWhite = rgbOf(255, 255, 255);
constexpr int kLightGray = rgbOf(192, 192, 192);

class Surface
{
  public:
    virtual ~Surface() = default;

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;

    // Text is always drawn transparently, in the current font and colour.
    virtual void setFont(const FontSpec& font) = 0;
    virtual void setTextColor(int rgb) = 0;
    virtual TextExtent measure(const std::string& text) = 0;
    virtual void drawText(int x, int y, const std::string& text, HAlign h, VAlign v) = 0;

    // Lines and outlines use a black pen one pixel wide.
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // Filled with `fillRgb` and outlined.
    virtual void drawRectangle(const Rect& r, int fillRgb) = 0;
    // Filled, no outline.
    virtual void fillRect(const Rect& r, int rgb) = 0;
    // A picture file of the data folder scaled into `r`; false when it cannot be read.
    virtual bool drawImage(const Rect& r, const std::string& fileName) = 0;
};
