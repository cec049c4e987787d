#pragma once
// Records a report's drawing once, measuring with the real target, and plays back the part that
// falls in one page band at a time: a report of many pages is laid out once instead of once a page.
// Qt-free.
#include "reports/RecordingSurface.h"

#include <utility>
#include <vector>

class TapeSurface : public Surface
{
  public:
    // `measureWith` is used while the report is drawn onto the tape, until stopRecording().
    explicit TapeSurface(Surface& measureWith)
        : m_measure(&measureWith), m_dpiX(measureWith.dpiX()), m_dpiY(measureWith.dpiY())
    {
    }
    // After this the tape only plays back; the measuring surface may go.
    void stopRecording() { m_measure = nullptr; }

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    void setFont(const FontSpec& font) override;
    void setTextColor(int rgb) override { m_color = rgb; }
    TextExtent measure(const std::string& text) override
    {
        return m_measure ? m_measure->measure(text) : TextExtent{};
    }
    void drawText(int x, int y, const std::string& text, HAlign h, VAlign v) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRectangle(const Rect& r, int fillRgb) override;
    void fillRect(const Rect& r, int rgb) override;
    bool drawImage(const Rect& r, const std::string& fileName) override;

    // Draws on `target`, in the order recorded, what inks rows top .. bottom (a text with its cell,
    // a line or an outline with its pen), and nothing that lies wholly outside them.
    void playBand(Surface& target, int top, int bottom) const;
    std::size_t size() const { return m_ops.size(); }

  private:
    using Op = RecordingSurface::Op;
    using Kind = RecordingSurface::Kind;
    void record(Op op);
    // The rows an op inks from and to.
    static int fromOf(const Op& op);
    static int toOf(const Op& op);

    Surface* m_measure;
    int m_dpiX, m_dpiY;
    FontSpec m_font;
    int m_color = kBlack;
    std::vector<Op> m_ops;
    int m_tallest = 0; // the largest span of rows of one op
    // The ops by the row they start at, so that a band finds its own without a walk of the whole
    // tape; made at the first playback after a recording.
    mutable std::vector<std::pair<int, std::size_t>> m_byRow; // (first row it inks, op)
};
