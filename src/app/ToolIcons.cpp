/*
 * Draws the toolbar and program icons with QPainter. toolIcon returns a null icon for a command
 * without one, and otherwise an icon whose engine waits until it is first asked for something
 * before calling drawnToolIcon and keeping the result. The program icon is drawn at once, in
 * several sizes.
 */
#include "app/ToolIcons.h"

#include "rules/CommandTable.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <cstring>

namespace {

// Side in pixels of the drawn toolbar icons; the coordinates in printer are laid out for 24 and do
// not follow a change here.
constexpr int kSize = 24;

QPixmap blank(int size = kSize)
{
    QPixmap p(size, size);
    // A new QPixmap has undefined contents, so it must be cleared before anything is painted on
    // it.
    p.fill(Qt::transparent);
    return p;
}

// A rounded tile with one or two letters: the schedule pages and the editors.
QIcon letterTile(const char* letters, QColor colour)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    // Runs from 1.5 to 22.5 on both axes. The half-pixel offsets let the one-pixel outline fall on
    // whole pixels and stay sharp.
    p.drawRoundedRect(QRectF(1.5, 1.5, kSize - 3, kSize - 3), 4, 4);
    QFont f = p.font();
    f.setBold(true);
    // strlen counts bytes, not letters: "R" gets 14 pixels and "DL" gets 10, but a single accented
    // letter in UTF-8 would also get 10.
    f.setPixelSize(std::strlen(letters) > 1 ? 10 : 14);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString::fromUtf8(letters));
    return QIcon(pixmap);
}

QIcon printer(bool preview)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 8)); // the sheet going in
    p.setBrush(QColor(130, 130, 140));
    // Painted after the first sheet, whose lower edge at 10.5 it covers from 9.5 down, so that the
    // paper seems to enter the printer.
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 15.5, 11, 6)); // the printed sheet
    if (preview) {
        // A magnifying glass over the lower right: a lens centred on (15, 15) with radius 4, and a
        // handle running from its rim towards the corner.
        p.setPen(QPen(QColor(30, 80, 160), 2));
        p.setBrush(QColor(200, 225, 255));
        p.drawEllipse(QRectF(11, 11, 8, 8));
        p.drawLine(QPointF(18, 18), QPointF(22, 22));
    }
    return QIcon(pixmap);
}

// Draws or fetches the icon at once. Every id handled here must also be listed in hasToolIcon, or
// toolIcon never gets this far for it.
QIcon drawnToolIcon(int id, const QStyle* style)
{
    const QColor schedule(40, 100, 170), editor(40, 130, 80);
    switch (id) {
    case cmd::kBackToBoard:
        return style->standardIcon(QStyle::SP_ArrowBack);
    case cmd::kBackup:
        return style->standardIcon(QStyle::SP_DialogSaveButton);
    case cmd::kPrint:
        return printer(false);
    case cmd::kPrintPreview:
        return printer(true);
    case cmd::kSummary:
        return letterTile("R", schedule);
    case cmd::kLocalTalks:
        return letterTile("DL", schedule);
    case cmd::kChairman:
        return letterTile("P", schedule);
    case cmd::kHospitality:
        return letterTile("O", schedule);
    case cmd::kReader:
        return letterTile("L", schedule);
    case cmd::kOutgoing:
        return letterTile("OS", schedule);
    case cmd::kCongregations:
        return letterTile("K", editor);
    case cmd::kBrothers:
        return letterTile("F", editor);
    case cmd::kTalks:
        return letterTile("D", editor);
    case cmd::kOurCongregation:
        return letterTile("KN", editor);
    case cmd::kTalksWeWant:
        return letterTile("DV", editor);
    case cmd::kAbout:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case cmd::kContextHelp:
        return style->standardIcon(QStyle::SP_TitleBarContextHelpButton);
    default:
        return {};
    }
}

// Makes its icon the first time one is asked for: the menus show none, so most icons are never
// drawn, and drawing them all (and loading the style's images) would hold up the main window.
class DeferredIconEngine : public QIconEngine
{
  public:
    // The style is kept as a bare pointer and first used when the icon is made, so it must still
    // exist then.
    DeferredIconEngine(int id, const QStyle* style) : m_id(id), m_style(style) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // This and the three size and pixmap queries below go through icon(), so whichever comes
        // first triggers the drawing.
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Answered without calling icon(), as a mere null check would otherwise draw the icon.
    bool isNull() override { return false; } // only commands with an icon get one of these
    QString key() const override { return QStringLiteral("ombry-deferred"); }
    // Copies the made icon and its flag too; a clone taken before the first use draws its own
    // later.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

  private:
    const QIcon& icon()
    {
        // A separate flag records the attempt, so drawnToolIcon runs at most once per engine,
        // whatever it returned.
        if (!m_made) {
            m_icon = drawnToolIcon(m_id, m_style);
            m_made = true;
        }
        return m_icon;
    }
    int m_id;
    const QStyle* m_style;
    QIcon m_icon;
    bool m_made = false;
};

// The commands drawnToolIcon has an icon for.
bool hasToolIcon(int id)
{
    // Keep in step with drawnToolIcon: an id found only here would get an engine that claims an
    // icon and paints nothing.
    switch (id) {
    case cmd::kBackToBoard:
    case cmd::kBackup:
    case cmd::kPrint:
    case cmd::kPrintPreview:
    case cmd::kSummary:
    case cmd::kLocalTalks:
    case cmd::kChairman:
    case cmd::kHospitality:
    case cmd::kReader:
    case cmd::kOutgoing:
    case cmd::kCongregations:
    case cmd::kBrothers:
    case cmd::kTalks:
    case cmd::kOurCongregation:
    case cmd::kTalksWeWant:
    case cmd::kAbout:
    case cmd::kContextHelp:
        return true;
    default:
        return false;
    }
}

} // namespace

QIcon toolIcon(int id, const QStyle* style)
{
    // QIcon takes ownership of the engine, so nothing here deletes it.
    return hasToolIcon(id) ? QIcon(new DeferredIconEngine(id, style)) : QIcon();
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is painted afresh rather than scaled from one picture, which keeps the edges clean
    // in small icons.
    for (int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap = blank(size);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // All shapes below use a 64 by 64 grid. At size 16 the factor is 0.25, so the tile from 2
        // to 62 covers 0.5 to 15.5.
        p.scale(size / 64.0, size / 64.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(36, 84, 150));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        QPainterPath panel; // the front panel, narrowing to its foot
        panel.moveTo(17, 26);
        panel.lineTo(47, 26);
        panel.lineTo(41, 50);
        panel.lineTo(23, 50);
        panel.closeSubpath();
        p.setBrush(QColor(200, 150, 80));
        p.drawPath(panel);
        QPainterPath desk; // the slanted reading top
        desk.moveTo(12, 20);
        desk.lineTo(50, 12);
        desk.lineTo(52, 19);
        desk.lineTo(14, 27);
        desk.closeSubpath();
        p.setBrush(QColor(240, 200, 120));
        p.drawPath(desk);
        QPainterPath sheet; // the outline lying on it
        sheet.moveTo(22, 17);
        sheet.lineTo(40, 13);
        sheet.lineTo(41, 16);
        sheet.lineTo(23, 20);
        sheet.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        p.setBrush(QColor(240, 200, 120));
        // The foot comes last and overlaps the panel's lower edge, from 49 over the panel's end at
        // 50.
        p.drawRoundedRect(QRectF(15, 49, 34, 6), 2, 2);
        icon.addPixmap(pixmap);
    }
    return icon;
}
