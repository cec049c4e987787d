#include "reports/TapeSurface.h"

#include <algorithm>
#include <cstdlib>

void TapeSurface::setFont(const FontSpec& font)
{
    m_font = font;
    if (m_measure)
        m_measure->setFont(font); // later measures use it
}

namespace {

// How far an op inks beyond its row or rectangle: a text its cell above or below its baseline row
// (twice its font height is more than any glyph reaches), a line or an outline its pen.
int reachOf(const RecordingSurface::Op& op)
{
    constexpr int kPen = 2;
    return op.kind == RecordingSurface::Kind::Text ? 2 * std::abs(op.font.height) + kPen : kPen;
}

} // namespace

int TapeSurface::fromOf(const Op& op)
{
    const int from = op.kind == Kind::Text   ? op.y
                     : op.kind == Kind::Line ? std::min(op.y, op.y2)
                                             : op.rect.top;
    return from - reachOf(op);
}

int TapeSurface::toOf(const Op& op)
{
    const int to = op.kind == Kind::Text   ? op.y
                   : op.kind == Kind::Line ? std::max(op.y, op.y2)
                                           : op.rect.bottom;
    return to + reachOf(op);
}

void TapeSurface::record(Op op)
{
    op.font = m_font;
    if (op.kind == Kind::Text)
        op.color = m_color;
    m_tallest = std::max(m_tallest, toOf(op) - fromOf(op));
    m_ops.push_back(std::move(op));
    m_byRow.clear();
}

void TapeSurface::drawText(int x, int y, const std::string& text, HAlign h, VAlign v)
{
    Op op;
    op.kind = Kind::Text;
    op.x = x;
    op.y = y;
    op.text = text;
    op.h = h;
    op.v = v;
    record(std::move(op));
}

void TapeSurface::drawLine(int x1, int y1, int x2, int y2)
{
    Op op;
    op.kind = Kind::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    record(std::move(op));
}

void TapeSurface::drawRectangle(const Rect& r, int fillRgb)
{
    Op op;
    op.kind = Kind::Rectangle;
    op.rect = r;
    op.color = fillRgb;
    record(std::move(op));
}

void TapeSurface::fillRect(const Rect& r, int rgb)
{
    Op op;
    op.kind = Kind::Fill;
    op.rect = r;
    op.color = rgb;
    record(std::move(op));
}

bool TapeSurface::drawImage(const Rect& r, const std::string& fileName)
{
    Op op;
    op.kind = Kind::Image;
    op.rect = r;
    op.text = fileName;
    record(std::move(op));
    return true; // the image is drawn, and can fail, when the band is played
}

void TapeSurface::playBand(Surface& target, int top, int bottom) const
{
    if (m_byRow.size() != m_ops.size()) {
        // Each op's first row worked out once: ties keep the order recorded.
        m_byRow.resize(m_ops.size());
        for (std::size_t i = 0; i < m_ops.size(); ++i)
            m_byRow[i] = {fromOf(m_ops[i]), i};
        std::sort(m_byRow.begin(), m_byRow.end());
    }
    // Only what inks rows of the band: a page no longer draws its neighbours' edges to clip them away.
    const auto startsBefore = [](const std::pair<int, std::size_t>& op, int row) { return op.first < row; };
    // Only an op that starts at most the tallest span above the band can reach into it.
    const auto first = std::lower_bound(m_byRow.begin(), m_byRow.end(), top - m_tallest, startsBefore);
    const auto last = std::lower_bound(first, m_byRow.end(), bottom, startsBefore);
    std::vector<std::size_t> band;
    for (auto it = first; it != last; ++it)
        if (toOf(m_ops[it->second]) >= top)
            band.push_back(it->second);
    std::sort(band.begin(), band.end()); // in the order recorded
    const FontSpec* current = nullptr;
    for (std::size_t i : band) {
        const Op& op = m_ops[i];
        if (!current || !(*current == op.font))
            target.setFont(op.font);
        current = &op.font;
        switch (op.kind) {
        case Kind::Text:
            target.setTextColor(op.color);
            target.drawText(op.x, op.y, op.text, op.h, op.v);
            break;
        case Kind::Line:
            target.drawLine(op.x, op.y, op.x2, op.y2);
            break;
        case Kind::Rectangle:
            target.drawRectangle(op.rect, op.color);
            break;
        case Kind::Fill:
            target.fillRect(op.rect, op.color);
            break;
        case Kind::Image:
            target.drawImage(op.rect, op.text);
            break;
        }
    }
}
