#include "reports/qt/QtSurface.h"

#include "platform/Codec.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// Every Windows-1252 character is one UTF-16 unit: no UTF-8 on the way.
QString toQString(const std::string& cp1252)
{
    QString out(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (char c : cp1252)
        *to++ = QChar(static_cast<char16_t>(cp1252CodePoint(static_cast<unsigned char>(c))));
    return out;
}

} // namespace

QtSurface::QtSurface(QPainter& painter, int dpiX, int dpiY, std::string dataFolder)
    : m_painter(painter), m_dpiX(dpiX), m_dpiY(dpiY), m_dataFolder(std::move(dataFolder)),
      m_metrics(painter.font(), painter.device())
{
    m_painter.setPen(QPen(Qt::black, 1));
}

// Red is in the lowest byte: 0x0000FF is red and 0xFF0000 is blue, the reverse of the usual web
// order.
QColor QtSurface::colorOf(int rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QFont QtSurface::fontOf(const FontSpec& font)
{
    QFont f(QString::fromStdString(cp1252ToUtf8(font.face)));
    // A negative height is the character height, the font's pixel size; a positive one the cell
    // height, which the pixel size approaches closely enough for a report line.
    f.setPixelSize(std::max(1, std::abs(font.height)));
    // Weight 0 means no preference and becomes 400, normal; others are held within 100 .. 900, the
    // range of the named weights.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 100, 900)));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

void QtSurface::setFont(const FontSpec& font)
{
    const auto made =
        std::find_if(m_fonts.begin(), m_fonts.end(), [&](const MadeFont& f) { return f.described == font; });
    if (made != m_fonts.end()) {
        m_font = &*made;
    } else {
        constexpr std::size_t kMostFonts = 32;
        if (m_fonts.size() >= kMostFonts) {
            m_fonts.clear();
            m_cachedTexts = m_cachedGlyphs = 0;
        }
        const QFont f = fontOf(font);
        const QFontMetrics metrics(f, m_painter.device());
        m_fonts.reserve(kMostFonts); // the pointer to the font set stays valid
        m_fonts.push_back({font, f, metrics, metrics.ascent(), metrics.descent(), {}});
        m_font = &m_fonts.back();
    }
    // Always set: whoever holds the painter may have restored another font.
    m_painter.setFont(m_font->font);
}

void QtSurface::usePen(const QColor& c)
{
    // The painter's own pen is asked, not a copy: whoever holds the painter may restore another.
    if (m_painter.pen().color() != c || m_painter.pen().width() != 1)
        m_painter.setPen(QPen(c, 1));
}

void QtSurface::setTextColor(int rgb)
{
    m_textColor = colorOf(rgb);
}

TextExtent QtSurface::extentOf(const QFontMetrics& metrics, const std::string& text)
{
    return {metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

TextExtent QtSurface::measure(const std::string& text)
{
    return extentOf(m_font ? m_font->metrics : m_metrics, text);
}

void QtSurface::drawText(int x, int y, const std::string& text, HAlign h, VAlign v)
{
    const QString s = toQString(text);
    const QFontMetrics& metrics = m_font ? m_font->metrics : m_metrics;
    // Most texts are left-aligned: they need no width.
    const int width = h == HAlign::Left ? 0 : metrics.horizontalAdvance(s);
    const int left = h == HAlign::Left ? x : h == HAlign::Right ? x - width : x - width / 2;
    const int ascent = m_font ? m_font->ascent : metrics.ascent();
    const int descent = m_font ? m_font->descent : metrics.descent();
    const int baseline = v == VAlign::Top ? y + ascent : y - descent;
    usePen(m_textColor);
    // A line of a report, not a paragraph; enough shaped texts for every speaker of a large folder.
    constexpr qsizetype kLongest = 80, kCached = 1 << 15, kCachedGlyphs = 1 << 20;
    if (s.size() > kLongest || !m_font) {
        m_painter.drawText(QPoint(left, baseline), s);
        return;
    }
    QHash<QString, QGlyphRun>& runs = m_font->runs;
    auto run = runs.find(s);
    if (run == runs.end() || run->glyphIndexes().isEmpty()) {
        if (m_cachedTexts >= kCached || m_cachedGlyphs >= kCachedGlyphs) {
            for (MadeFont& f : m_fonts)
                f.runs.clear();
            m_cachedTexts = m_cachedGlyphs = 0;
            run = runs.end();
        }
        // A text seen for the first time is drawn as it is and only noted: most come only once
        // (a name, an address), and shaping one to keep costs more than drawing it.
        if (run == runs.end()) {
            runs.insert(s, QGlyphRun());
            ++m_cachedTexts;
            m_painter.drawText(QPoint(left, baseline), s);
            return;
        }
        QTextLayout layout(s, m_painter.font(), m_painter.device());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> shapedRuns = layout.glyphRuns();
        if (shapedRuns.size() != 1 || !line.isValid()) {
            m_painter.drawText(QPoint(left, baseline), s);
            return;
        }
        QGlyphRun shaped = shapedRuns.first();
        // Positions from the baseline.
        QList<QPointF> positions = shaped.positions();
        for (QPointF& p : positions)
            p.ry() -= line.ascent();
        shaped.setPositions(positions);
        m_cachedGlyphs += positions.size();
        *run = shaped;
    }
    m_painter.drawGlyphRun(QPointF(left, baseline), *run);
}

void QtSurface::drawLine(int x1, int y1, int x2, int y2)
{
    usePen(Qt::black);
    m_painter.drawLine(x1, y1, x2, y2);
}

void QtSurface::drawRectangle(const Rect& r, int fillRgb)
{
    usePen(Qt::black);
    m_painter.save();
    m_painter.setBrush(colorOf(fillRgb));
    // The outline runs inside the rectangle, whose right and bottom edges are excluded.
    m_painter.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
    m_painter.restore();
}

void QtSurface::fillRect(const Rect& r, int rgb)
{
    m_painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), colorOf(rgb));
}

bool QtSurface::drawImage(const Rect& r, const std::string& fileName)
{
    // A bare file name of the data folder: any folder part is dropped.
    const std::string name = std::filesystem::path(fileName).filename().string();
    const QRect target(r.left, r.top, r.right - r.left, r.bottom - r.top);
    const QImage image = boundedPicture(
        QString::fromStdString((std::filesystem::path(m_dataFolder) / name).string()), target.size());
    if (image.isNull())
        return false;
    m_painter.drawImage(target, image);
    return true;
}

QImage QtSurface::boundedPicture(const QString& path, QSize most)
{
    constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
    constexpr int kMaxSide = 20000;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileBytes || info.size() < 4 || most.isEmpty())
        return {};
    // The last picture drawn, kept for the next repaint of the same band.
    static QString lastKey;
    static QImage last;
    const QString key = path + '|' + QString::number(info.size()) + '|' +
                        QString::number(info.lastModified().toMSecsSinceEpoch()) + '|' +
                        QString::number(most.width()) + 'x' + QString::number(most.height());
    if (key == lastKey)
        return last;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(kMaxFileBytes);
    // A JPEG starts with its SOI marker and ends with its EOI marker: a cut file is left out rather
    // than drawn half grey.
    const bool whole = bytes.startsWith("\xFF\xD8") && bytes.right(32).contains("\xFF\xD9");
    if (!whole)
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.width() > kMaxSide || natural.height() > kMaxSide)
        return {};
    // Decoded at no more than the rectangle it is drawn into: a large photo costs what it shows.
    reader.setScaledSize(natural.boundedTo(most));
    QImage image = reader.read();
    lastKey = image.isNull() ? QString() : key;
    last = image;
    return image;
}
