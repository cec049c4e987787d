/*
 * Paints the summary grid and turns presses on it into page changes. The page keeps only the view
 * flag; the first week lives in the document, so moving it here moves the window for the other
 * pages as well. showState() renews the legend and the start date and schedules a repaint, during
 * which paintGrid() draws the background and lines, then the header, then the rows from fresh
 * document data. Painting and hit testing must both use layoutHeight(), or a press would land on a
 * different row than the one seen.
 */
#include "ui/schedule/CTDlg.h"

#include "platform/qt/QtText.h"
#include "rules/SummaryRules.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/schedule/CColorButton.h"
#include "ui/schedule/CSummaryGrid.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/schedule/UpDownControl.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Also serves as the unit for the small text offsets in the header and rows.
constexpr int kBorder = 1; // the width and height of a window border, in pixels

QColor qColour(Rgb c)
{
    return {c.r, c.g, c.b};
}

const QColor kHeaderGrey(192, 192, 192);

} // namespace

CTDlg::CTDlg(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent)
    : SchedulePage(doc, prompt, sheet, SheetPage::Summary, parent)
{
    buildControls();
}

void CTDlg::buildControls()
{
    using namespace ctl::summary;
    m_spin = new UpDownControl(this);
    m_spin->setObjectName(kSpin);
    m_startsOn = new QLabel(this);
    m_startsOn->setObjectName(kStartsOn);
    m_view = new QPushButton(toQt(initialViewButtonText()), this);
    m_view->setObjectName(kView);
    m_grid = new CSummaryGrid(this);
    m_grid->setObjectName(kGrid);
    // The grid keeps this callback, which captures the page; that holds because the grid sits
    // inside the page and is destroyed with it.
    m_grid->setPainter([this](QPainter& painter, const QRect& rect) { paintGrid(painter, rect); });
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken); // the etched frame around the grid
    auto* framed = new QVBoxLayout(frame);
    framed->setContentsMargins(2, 2, 2, 2);
    framed->addWidget(m_grid);

    auto* legend = new QVBoxLayout;
    // One index runs through the buttons, legendEntries() and the object names, and showState()
    // uses it again for legendShown(), so all four must keep the same order.
    for (std::size_t i = 0; i < m_legends.size(); ++i) {
        const LegendEntry& e = legendEntries()[i];
        m_legends[i] = new CColorButton(toQt(e.text), e.colour, this);
        m_legends[i]->setObjectName(kLegends[i]);
        m_legends[i]->setVisible(false);
        legend->addWidget(m_legends[i]);
    }
    legend->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(m_spin);
    top->addWidget(m_startsOn);
    top->addWidget(m_view, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(frame, 1);
    body->addLayout(legend);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    connect(m_spin, &UpDownControl::stepped, this, &CTDlg::moveWindow);
    connect(m_view, &QPushButton::clicked, this, &CTDlg::switchView);
    connect(m_grid, &CSummaryGrid::pressedAt, this, &CTDlg::gridPressed);
}

int CTDlg::firstWeek() const
{
    return m_doc.firstShownWeek();
}

// Rows of height/21 under a header of height/21 + height/28 would leave the last row below the
// bottom edge; laid out on 28/29 of the height they end at it.
int CTDlg::layoutHeight() const
{
    // Multiplying first matters, as 28 / 29 alone is 0 in whole numbers. A grid 580 high gives
    // 560: rows of 26 and a band of 20 need 21 * 26 + 20 = 566 and fit. Laid out on 580 itself
    // they would need 21 * 27 + 20 = 587.
    return m_grid->height() * 28 / 29;
}

QWidget* CTDlg::firstControl() const
{
    return m_view;
}

void CTDlg::rebuild(bool)
{
    ++m_rebuilds;
    showState();
}

// Changes made on the other pages show as soon as the summary is on show again.
void CTDlg::showEvent(QShowEvent* event)
{
    SchedulePage::showEvent(event);
    showState();
    if (!m_view->hasFocus())
        m_view->setFocus(); // "Apiye ENTER ..."
}

void CTDlg::showState()
{
    const std::array<bool, 4> shown = legendShown(summaryStates(m_doc, firstWeek()));
    for (std::size_t i = 0; i < m_legends.size(); ++i)
        m_legends[i]->setVisible(shown[i]);
    m_startsOn->setText(toQt(startsOnText(m_doc, firstWeek())));
    m_grid->update();
}

void CTDlg::moveWindow(int delta)
{
    // The rule gets the start of the history and the current week to work out the new first week.
    // If it comes back unchanged, the pages are spared a refresh.
    const int moved = movedFirstWeek(firstWeek(), delta, m_doc.historyBase(), m_doc.currentWeek());
    if (moved == firstWeek())
        return;
    // The document must hold the new week before the refresh, since the pages read it from there.
    m_doc.setFirstShownWeek(moved);
    if (m_sheet)
        m_sheet->broadcastRefresh(); // every week page follows, this one too
    else
        refresh();
}

void CTDlg::switchView()
{
    m_dutiesView = !m_dutiesView;
    m_view->setText(toQt(viewButtonText(m_dutiesView)));
    // The legend depends on the week states and not on the view, so repainting the grid is enough.
    m_grid->update();
}

// A week opens its column's page with the week selected; the header band only switches the page.
void CTDlg::gridPressed(QPoint at)
{
    const QRect r = m_grid->rect();
    const bool hosts = m_doc.canScheduleHospitality();
    const bool readers = m_doc.canScheduleReader();
    const auto hit = summaryHit(at.x(), at.y(), r.width(), layoutHeight(), m_dutiesView, hosts, readers);
    if (!hit || !m_sheet)
        return;
    // The hospitality and reader pages are optional, so a page's position in the sheet depends on
    // both flags; a negative position means there is no page to open.
    const int position = pagePosition(hit->page, hosts, readers);
    if (position < 0)
        return;
    if (hit->row)
        m_sheet->showPageAtRow(position, *hit->row);
    else
        m_sheet->showPage(position);
}

void CTDlg::paintGrid(QPainter& painter, const QRect& rect)
{
    const int w = rect.width();
    const int full = rect.height();
    const int h = layoutHeight();
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // A one pixel pen draws the right and bottom edges just outside the given size, hence the
    // minus one. The grey fills below have no pen and start at 1, which leaves this frame visible.
    painter.drawRect(QRect(0, 0, w - 1, full - 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHeaderGrey);
    painter.drawRect(QRect(1, 1, w / 10, full - 2));
    painter.drawRect(QRect(1, 1, w - 2, summaryHeaderHeight(h) - 1));
    painter.setPen(Qt::black);
    for (const int x : summaryLines(w, m_dutiesView))
        painter.drawLine(x, 0, x, full - 1);
    for (int i = 1; i <= kSummaryRows; ++i) {
        // h / 21 is rounded down before it is multiplied, so all rows are equally high. With h =
        // 560 the lines fall at 46, 72, 98 and so on, the first one closing the header.
        const int y = i * (h / 21) + h / 28;
        painter.drawLine(0, y, w - 1, y);
    }
    paintHeader(painter, rect);
    // The rows come last so that their coloured cells and text lie on top of the grey column and
    // the lines.
    for (int row = 0; row < kSummaryRows; ++row)
        paintRow(painter, rect, row);
}

void CTDlg::paintHeader(QPainter& painter, const QRect& rect)
{
    const int w = rect.width();
    const int h = layoutHeight();
    const QFontMetrics metrics(painter.font());
    const QColor text = palette().color(QPalette::WindowText);
    painter.setPen(text);
    int y = kBorder;
    for (const int year : summaryHeaderYears(m_doc, firstWeek())) {
        painter.drawText(8 * kBorder, y + metrics.ascent(), QString::number(year));
        y += h / 28;
    }
    const int middle = summaryHeaderHeight(h) / 2;
    for (const SummaryColumn& c : summaryColumns(w, m_dutiesView))
        if (c.headingId != 0)
            painter.drawText(c.headingX, middle + (metrics.ascent() - metrics.descent()) / 2,
                             toQt(LoadString(c.headingId)));
}

void CTDlg::paintRow(QPainter& painter, const QRect& rect, int row)
{
    const int w = rect.width();
    const int h = layoutHeight();
    // The first shown week counts from 1 and the rows from 0: with first week 10, row 0 shows week
    // index 9.
    const int week = firstWeek() - 1 + row;
    const SummaryRow r = summaryRow(m_doc, week, m_dutiesView);
    if (r.state != week_state::kEmpty) {
        painter.setPen(Qt::black);
        painter.setBrush(qColour(paletteColour(r.state)));
        auto fill = [&](const CellRect& c) {
            painter.drawRect(QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom)));
        };
        fill(summaryCell(row, w, h));
        // Such a week gets a second fill over the outgoing band, but only in the normal view, as
        // the other view shows the names of the duties instead.
        if (r.state == week_state::kOutgoingIncomplete && !m_dutiesView)
            fill(summaryOutgoingBand(row, w, h));
    }
    const QFontMetrics metrics(painter.font());
    const int baseline = summaryTextTop(row, h, kBorder) + metrics.ascent();
    const QColor normal = palette().color(QPalette::WindowText);
    painter.setPen(normal);
    painter.drawText(5 * kBorder, baseline, toQt(r.date));
    const std::vector<SummaryColumn> columns = summaryColumns(w, m_dutiesView);
    // Texts and columns are paired by index, and the shorter list ends the loop.
    for (std::size_t i = 0; i < r.columns.size() && i < columns.size(); ++i) {
        const SummaryText& t = r.columns[i];
        if (t.text.empty())
            continue;
        const auto rgb = nameRgb(t.colour);
        painter.setPen(rgb ? qColour(*rgb) : normal);
        const QString text = toQt(t.text);
        // For a right-aligned column textX is the right edge: at 200, a text 60 wide starts at
        // 140.
        const int x =
            columns[i].rightAligned ? columns[i].textX - metrics.horizontalAdvance(text) : columns[i].textX;
        painter.drawText(x, baseline, text);
    }
}
