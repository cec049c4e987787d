#pragma once
// The report Surface drawn with a QPainter: screen, printer, print preview and PDF. Coordinates are
// the painter's device pixels at the resolution given; texts are converted from Windows-1252 here.
#include "reports/Surface.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QSize>

#include <string>
#include <vector>

class QPainter;

class QtSurface : public Surface
{
  public:
    // `dataFolder` is where drawImage finds its picture files.
    QtSurface(QPainter& painter, int dpiX, int dpiY, std::string dataFolder = {});

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    void setFont(const FontSpec& font) override;
    void setTextColor(int rgb) override;
    TextExtent measure(const std::string& text) override;
    void drawText(int x, int y, const std::string& text, HAlign h, VAlign v) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRectangle(const Rect& r, int fillRgb) override;
    void fillRect(const Rect& r, int rgb) override;
    bool drawImage(const Rect& r, const std::string& fileName) override;

    static QColor colorOf(int rgb);
    static QFont fontOf(const FontSpec& font);
    // The width and cell height of `text` in the font of `metrics`.
    static TextExtent extentOf(const QFontMetrics& metrics, const std::string& text);
    // The JPEG picture at `path` decoded at no more than `most` pixels; null when the file is
    // missing, no JPEG, cut short, or too large to be a picture of a map.
    static QImage boundedPicture(const QString& path, QSize most);

  private:
    // The painter's pen in colour `c`, set only when it is another.
    void usePen(const QColor& c);

    // A font as the painter draws it, made once for its description: a report switches between a few
    // fonts for nearly every text.
    struct MadeFont
    {
        FontSpec described;
        QFont font;
        QFontMetrics metrics;
        int ascent, descent;
        // Texts come back again and again (talk numbers, labels, a speaker under each of his
        // talks): their glyphs are shaped once, when a text comes the second time (an empty run
        // marks one seen once).
        QHash<QString, QGlyphRun> runs;
    };

    QPainter& m_painter;
    int m_dpiX, m_dpiY;
    std::string m_dataFolder;
    QColor m_textColor = Qt::black;
    std::vector<MadeFont> m_fonts; // few: a report uses a handful
    MadeFont* m_font = nullptr;    // the font set last; null for the painter's own
    QFontMetrics m_metrics;        // of the painter's font when none was set
    // What the fonts' runs hold together. Bounded: they all start over when full.
    qsizetype m_cachedTexts = 0, m_cachedGlyphs = 0;
};
