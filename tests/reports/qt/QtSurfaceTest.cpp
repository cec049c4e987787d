// QtSurface painted into an image: where aligned text lands, what a rectangle covers, and the map
// pictures: decoded no larger than drawn, and a file that is missing, no JPEG or cut short left out.
#include "reports/qt/QtSurface.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The bounding box of the pixels that are not white.
QRect inkOf(const QImage& image)
{
    // The box starts as a null rectangle, and uniting that with a 1 by 1 pixel gives just the
    // pixel, so an entirely white image returns an empty box.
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
    void pictureIsDecodedAtMostAtItsDrawnSize();
    void unreadablePictureIsLeftOut();
    void linesStayBlackBetweenColouredTexts();
    void textsAreWindows1252();
    void aTextDrawnAgainLandsAsTheFirstTime();
};

void QtSurfaceTest::textAlignsOnItsCell()
{
    struct Case
    {
        HAlign h;
        VAlign v;
    };
    // The three cases cover each horizontal alignment and both vertical ones, all around the same
    // point (200, 100) in the middle of the image.
    for (const Case c : {Case{HAlign::Right, VAlign::Bottom}, Case{HAlign::Left, VAlign::Top},
                         Case{HAlign::Center, VAlign::Bottom}}) {
        QImage image = blank();
        QPainter painter(&image);
        QtSurface surface(painter, 96, 96);
        surface.setFont(kFont);
        const TextExtent extent = surface.measure("HH");
        // Taken from the painter after setFont, so these metrics belong to the font the surface
        // has selected, on the same device.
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
        // Glyphs leave a little blank space at their sides, so the ink may stop up to 8 pixels
        // from the anchor, or sit 4 off centre.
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
    // Both corner points of a QRect count as inside, so the edges 110 and 70 become 109 and 69:
    // 100 by 50 pixels.
    QCOMPARE(inkOf(image), QRect(QPoint(10, 20), QPoint(109, 69))); // right and bottom edges excluded
    QCOMPARE(image.pixelColor(10, 40), QColor(Qt::black));
    QCOMPARE(image.pixelColor(109, 40), QColor(Qt::black));
    QCOMPARE(image.pixelColor(60, 45), QColor(0, 0, 128));
}

void QtSurfaceTest::coloursAreStoredRedFirst()
{
    QCOMPARE(QtSurface::colorOf(rgbOf(255, 128, 0)), QColor(255, 128, 0));
    // 12632256 is 192 * 65536 + 192 * 256 + 192. Its three parts are equal, so only the line above
    // can reveal swapped channels.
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

// A text is drawn as it is the first time, shaped and kept the second, played from what was kept the
// third: each time the same pixels, also after the painter's font was changed behind the surface.
void QtSurfaceTest::aTextDrawnAgainLandsAsTheFirstTime()
{
    QImage image(400, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtSurface surface(painter, 96, 96);
    const std::string text = "Orat\xE8 Jozef ( Jakm\xE8l 12 )";
    for (int row = 0; row < 3; ++row) {
        if (row == 2) {
            painter.setFont(QFont("Liberation Serif", 10));
            surface.setFont({"Liberation Serif", -12, 400, false, false});
        }
        surface.setFont(kFont);
        surface.drawText(10, 60 + 80 * row, text, HAlign::Left, VAlign::Bottom);
        surface.drawText(390, 60 + 80 * row, "12", HAlign::Right, VAlign::Bottom);
    }
    painter.end();
    const QImage first = image.copy(0, 0, 400, 80);
    QVERIFY(!inkOf(first).isEmpty());
    QCOMPARE(image.copy(0, 80, 400, 80), first);
    QCOMPARE(image.copy(0, 160, 400, 80), first);
}

QTEST_MAIN(QtSurfaceTest)
void QtSurfaceTest::pictureIsDecodedAtMostAtItsDrawnSize()
{
    QTemporaryDir folder;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QVERIFY(photo.save(folder.filePath("map.jpg"), "JPEG"));
    QCOMPARE(QtSurface::boundedPicture(folder.filePath("map.jpg"), {210, 150}).size(), QSize(210, 150));
    // A picture smaller than its rectangle keeps its own size; the painter stretches it.
    QImage small(100, 80, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    QVERIFY(small.save(folder.filePath("small.jpg"), "JPEG"));
    QCOMPARE(QtSurface::boundedPicture(folder.filePath("small.jpg"), {210, 150}).size(), QSize(100, 80));

    QImage image = blank();
    QPainter painter(&image);
    QtSurface surface(painter, 96, 96, folder.path().toStdString());
    QVERIFY(surface.drawImage({10, 20, 220, 170}, "sub/map.jpg")); // the bare name of the data folder
    painter.end();
    QCOMPARE(inkOf(image), QRect(10, 20, 210, 150));
}

void QtSurfaceTest::unreadablePictureIsLeftOut()
{
    QTemporaryDir folder;
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QVERIFY(photo.save(folder.filePath("whole.jpg"), "JPEG"));
    QVERIFY(photo.save(folder.filePath("map.png"), "PNG"));
    QFile whole(folder.filePath("whole.jpg"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // The same picture claiming 30000 x 30000 pixels in its frame header: too large for a map.
    QByteArray enormous = bytes;
    const qsizetype frame = enormous.indexOf("\xFF\xC0");
    QVERIFY(frame > 0);
    for (qsizetype at : {frame + 5, frame + 7}) {
        enormous[at] = char(30000 >> 8);
        enormous[at + 1] = char(30000 & 0xFF);
    }
    const std::pair<const char*, QByteArray> files[] = {{"cut.jpg", bytes.left(bytes.size() / 2)},
                                                        {"empty.jpg", {}},
                                                        {"text.jpg", "not a picture at all"},
                                                        {"enormous.jpg", enormous}};
    for (const auto& [name, content] : files) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    for (const char* name : {"cut.jpg", "empty.jpg", "text.jpg", "enormous.jpg", "map.png", "missing.jpg"}) {
        QImage image = blank();
        QPainter painter(&image);
        QtSurface surface(painter, 96, 96, folder.path().toStdString());
        QVERIFY2(!surface.drawImage({10, 20, 220, 170}, name), name);
        painter.end();
        QVERIFY2(inkOf(image).isEmpty(), name);
    }
    QImage image = blank();
    QPainter painter(&image);
    QtSurface surface(painter, 96, 96, folder.path().toStdString());
    QVERIFY(surface.drawImage({10, 20, 220, 170}, "whole.jpg"));
}

#include "QtSurfaceTest.moc"
