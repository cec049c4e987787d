// QtSurface painted into an image: where aligned text lands, and what a rectangle covers.
#include "reports/qt/QtSurface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The bounding box of the pixels that are not white.
QRect inkOf(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white)
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage blank()
{
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

const FontSpec kFont{"Liberation Sans", -40, 700, false, false};

} // namespace

class QtSurfaceTest : public QObject
{
    Q_OBJECT
  private slots:
    void textAlignsOnItsCell();
    void rectangleIsFilledAndOutlinedInsideItsEdges();
    void coloursAreStoredRedFirst();
    void linesStayBlackBetweenColouredTexts();
    void textsAreWindows1252();
};

void QtSurfaceTest::textAlignsOnItsCell()
{
    struct Case
    {
        HAlign h;
        VAlign v;
    };
    for (const Case c : {Case{HAlign::Right, VAlign::Bottom}, Case{HAlign::Left, VAlign::Top},
                         Case{HAlign::Center, VAlign::Bottom}}) {
        QImage image = blank();
        QPainter painter(&image);
        QtSurface surface(painter, 96, 96);
        surface.setFont(kFont);
        const TextExtent extent = surface.measure("HH");
        const QFontMetrics metrics(painter.font(), painter.device());
        surface.drawText(200, 100, "HH", c.h, c.v);
        painter.end();
        const QRect ink = inkOf(image);
        QVERIFY(!ink.isEmpty());
        QCOMPARE(extent.height, metrics.height());
        // "H" sits on the baseline: its ink ends a descent above a bottom-aligned y.
        if (c.v == VAlign::Bottom)
            QVERIFY2(std::abs(ink.bottom() + 1 - (100 - metrics.descent())) <= 1,
                     qPrintable(QString::number(ink.bottom())));
        else
            QVERIFY(ink.top() >= 100 && ink.top() <= 100 + metrics.ascent() - metrics.capHeight() + 2);
        if (c.h == HAlign::Right)
            QVERIFY(ink.right() < 200 && ink.right() >= 200 - 8);
        else if (c.h == HAlign::Left)
            QVERIFY(ink.left() >= 200 && ink.left() <= 208);
        else
            QVERIFY(std::abs((ink.left() + ink.right()) / 2 - 200) <= 4);
    }
}

void QtSurfaceTest::rectangleIsFilledAndOutlinedInsideItsEdges()
{
    QImage image = blank();
    QPainter painter(&image);
    QtSurface surface(painter, 96, 96);
    surface.drawRectangle({10, 20, 110, 70}, rgbOf(0, 0, 128));
    painter.end();
    QCOMPARE(inkOf(image), QRect(QPoint(10, 20), QPoint(109, 69))); // right and bottom edges excluded
    QCOMPARE(image.pixelColor(10, 40), QColor(Qt::black));
    QCOMPARE(image.pixelColor(109, 40), QColor(Qt::black));
    QCOMPARE(image.pixelColor(60, 45), QColor(0, 0, 128));
}

void QtSurfaceTest::coloursAreStoredRedFirst()
{
    QCOMPARE(QtSurface::colorOf(rgbOf(255, 128, 0)), QColor(255, 128, 0));
    QCOMPARE(QtSurface::colorOf(12632256), QColor(192, 192, 192));
}

// A text's colour is its own: the lines and outlines drawn after it are black, and the next text
// has its colour again.
void QtSurfaceTest::linesStayBlackBetweenColouredTexts()
{
    QImage image = blank();
    QPainter painter(&image);
    QtSurface surface(painter, 96, 96);
    surface.setFont(kFont);
    surface.setTextColor(rgbOf(255, 0, 0));
    surface.drawText(10, 60, "HH", HAlign::Left, VAlign::Bottom);
    surface.drawLine(10, 100, 300, 100);
    surface.drawRectangle({10, 120, 110, 170}, kWhite);
    surface.drawText(200, 60, "HH", HAlign::Left, VAlign::Bottom);
    painter.end();
    QCOMPARE(image.pixelColor(150, 100), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10, 150), QColor(Qt::black));
    bool red = false;
    for (int y = 0; y < 60 && !red; ++y)
        for (int x = 200; x < 300 && !red; ++x)
            red = image.pixelColor(x, y) == QColor(255, 0, 0);
    QVERIFY(red);
}

void QtSurfaceTest::textsAreWindows1252()
{
    QImage image = blank();
    QPainter painter(&image);
    QtSurface surface(painter, 96, 96);
    surface.setFont(kFont);
    const QFontMetrics metrics(painter.font(), painter.device());
    QCOMPARE(surface.measure("Orat\xE8 \x80").width, metrics.horizontalAdvance(QString::fromUtf8("Oratè €")));
}

QTEST_MAIN(QtSurfaceTest)
#include "QtSurfaceTest.moc"
