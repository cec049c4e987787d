/*
 * Keeps each draw call as one Op in call order, with the font and colour set last copied into text
 * ops; nothing is rendered, so tests can look up what was drawn and where.
 */
#include "reports/RecordingSurface.h"

#include <cstdlib>

TextExtent RecordingSurface::measureWith(const FontSpec& font, const std::string& text)
{
    const int h = std::abs(font.height);
    // A height of -12 gives characters 6 wide and a cell of (108 + 4) / 8 = 14, 13.5 rounded; a
    // height of 12 is already the cell.
    const int cell = font.height < 0 ? (h * 9 + 4) / 8 : h;
    return {static_cast<int>(text.size()) * ((h + 1) / 2), cell};
}

TextExtent RecordingSurface::measure(const std::string& text)
{
    return measureWith(m_font, text);
}

void RecordingSurface::drawText(int x, int y, const std::string& text, HAlign h, VAlign v)
{
    Op op;
    op.kind = Kind::Text;
    op.x = x, op.y = y, op.text = text, op.font = m_font, op.color = m_color, op.h = h, op.v = v;
    m_ops.push_back(std::move(op));
}

void RecordingSurface::drawLine(int x1, int y1, int x2, int y2)
{
    Op op;
    op.kind = Kind::Line;
    op.x = x1, op.y = y1, op.x2 = x2, op.y2 = y2;
    m_ops.push_back(std::move(op));
}

void RecordingSurface::drawRectangle(const Rect& r, int fillRgb)
{
    Op op;
    op.kind = Kind::Rectangle;
    op.rect = r, op.color = fillRgb;
    m_ops.push_back(std::move(op));
}

void RecordingSurface::fillRect(const Rect& r, int rgb)
{
    Op op;
    op.kind = Kind::Fill;
    op.rect = r, op.color = rgb;
    m_ops.push_back(std::move(op));
}

bool RecordingSurface::drawImage(const Rect& r, const std::string& fileName)
{
    Op op;
    op.kind = Kind::Image;
    op.rect = r, op.text = fileName;
    m_ops.push_back(std::move(op));
    // Reports success without opening the file, so callers go on as if the picture had been read.
    return true;
}

std::vector<std::string> RecordingSurface::texts() const
{
    std::vector<std::string> out;
    for (const Op& op : m_ops)
        if (op.kind == Kind::Text)
            out.push_back(op.text);
    return out;
}

// The pointer leads into m_ops, so the next draw call or clear() can invalidate it.
const RecordingSurface::Op* RecordingSurface::findText(const std::string& text) const
{
    for (const Op& op : m_ops)
        if (op.kind == Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

// These pointers last no longer than the one from findText.
std::vector<const RecordingSurface::Op*> RecordingSurface::ofKind(Kind kind) const
{
    std::vector<const Op*> out;
    for (const Op& op : m_ops)
        if (op.kind == kind)
            out.push_back(&op);
    return out;
}
