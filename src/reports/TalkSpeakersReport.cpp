/*
 * Prints the talks under header bars, followed by their speakers in two columns. countTalkSpeakers
 * makes the totals beforehand; the drawing class collects the names from the document as it stands
 * when drawing and treats the stored totals as upper limits, so the two can differ. Pages can
 * break between talks or within a talk's names. The position is carried in m_layout.rowY, which
 * header and draw both advance, and the name positions count back from those steps, so they have
 * to be changed together.
 */
#include "reports/TalkSpeakersReport.h"

#include "reports/SpeakerTalksReport.h"
#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Whether brother table entry `index` speaks for his congregation: every brother of another
// congregation does, a local one only as an outgoing speaker.
bool speaks(const CObDoc& doc, int index)
{
    // With no local congregation (0) everybody qualifies; otherwise the outgoing check is reached
    // just for brothers of the local one.
    const int local = doc.localCongregation();
    return local == 0 || doc.brothers()[index].congregation != local || doc.IsLocalOutgoingSpeaker(index);
}

class TalkSpeakersDrawing
{
  public:
    TalkSpeakersDrawing(Surface& target, const ReportContext& context, const TalkSpeakerCounts& counts)
        : m_target(target), m_context(context), m_doc(context.doc), m_counts(counts),
          m_d(knownDpiY(target, context))
    {
        PageMetrics(m_layout, target, m_doc.options());
        Layout(m_layout, m_doc.options(), false);
        selectFont(target, context, report_font::kText);
        // The Text font must be selected before this measurement. Rows are at least a sixth of an
        // inch: at 600 dpi a cell height of 80 still gives rows of 100.
        m_layout.rowHeight = std::max(target.dpiY() / 6, std::abs(target.measure("X").height));
        m_x = m_layout.dpiX;
        m_y = m_layout.dpiY;
        m_r = m_layout.rowHeight;
        m_lm = m_layout.leftMargin;
    }
    int draw();

  private:
    void beginPage();
    void header(int talk);
    // The speakers the report may name for each talk, in table order: one walk of the table.
    std::vector<std::vector<int>> speakersByTalk() const;

    Surface& m_target;
    const ReportContext& m_context;
    CObDoc& m_doc;
    const TalkSpeakerCounts& m_counts;
    PageLayout m_layout;
    int m_d;
    int m_x = 0, m_y = 0, m_r = 0, m_lm = 0;
    int m_page = -1;
};

void TalkSpeakersDrawing::beginPage()
{
    ++m_page;
    m_layout.pageTop = m_page * kPageHeightTenths / 10 * m_y;
    drawPageTitle(m_target, m_layout, m_context, LoadString(str::kPublicTalkList));
}

void TalkSpeakersDrawing::header(int talk)
{
    m_layout.rowY += m_r / 2;
    const int b0 = m_layout.bodyTopY + m_layout.pageTop + m_layout.rowY - m_d / 4;
    const bool white = speaker_list::drawNameBar(m_target, m_context, m_layout, b0);
    const auto& talks = m_doc.talks();
    // A short talk table can still have 150 talks listed, so a talk beyond its end gets an empty
    // number.
    const std::string number = talk <= int(talks.size()) ? getText(talks[talk - 1].number) : std::string();
    selectFont(m_target, m_context, report_font::kSpeaker);
    const int speakerColour = m_context.fonts.fonts[report_font::kSpeaker].rgb;
    if (white)
        m_target.setTextColor(kWhite);
    const std::string label = FormatString(str::kTalkNumber, number);
    m_target.drawText(m_lm, b0, fitText(m_target, label, m_x - m_x / 20), HAlign::Left, VAlign::Bottom);
    selectFont(m_target, m_context, report_font::kText);
    // The title is in the Text font but takes the Speaker colour, unless the bar asks for white.
    m_target.setTextColor(white ? kWhite : speakerColour);
    const int right =
        std::min(kPageWidthTenths * m_x / 10, barSpan(m_layout, m_d, m_doc.options().leftMargin).right);
    m_target.drawText(m_lm + m_x, b0,
                      fitText(m_target, m_doc.TalkText(talk), right - m_x / 20 - (m_lm + m_x)), HAlign::Left,
                      VAlign::Bottom);
    m_target.setTextColor(kBlack);
}

std::vector<std::vector<int>> TalkSpeakersDrawing::speakersByTalk() const
{
    std::vector<std::vector<int>> out(m_counts.talks);
    const auto& brothers = m_doc.brothers();
    for (int i = 0; i < static_cast<int>(brothers.size()); ++i) {
        // Inactive brothers are left out here although countTalkSpeakers counts them, so a talk's
        // list may be shorter than its count.
        if ((brothers[i].flags & kEntryInactive) || !speaks(m_doc, i))
            continue;
        for (int t : talksOf(brothers[i].talks))
            if (t <= m_counts.talks)
                out[t - 1].push_back(i);
    }
    return out;
}

int TalkSpeakersDrawing::draw()
{
    const std::vector<std::vector<int>> speakers = speakersByTalk();
    // A slot per possible 16-bit id replaces a search for each name; of entries sharing an id the
    // first is kept.
    std::vector<int> congAt(65536, -1); // congregation table index by id
    for (int i = 0; i < static_cast<int>(m_doc.congs().size()); ++i)
        if (congAt[m_doc.congs()[i].id] < 0)
            congAt[m_doc.congs()[i].id] = i;
    const int right = kPageWidthTenths * m_x / 10, gap = m_x / 20;
    // Each brother's name, its width and how each column shows it, by brother table index: a
    // brother gives many talks, and the font is the same for every name.
    struct Shown
    {
        std::optional<std::string> name;
        int width = 0;
        std::optional<std::string> column[2];
    };
    std::vector<Shown> shown(m_doc.brothers().size());
    for (int t = 1; t <= m_counts.talks; ++t) {
        // A header needs two rows within the ten inches: at 600 dpi with rows of 100, a rowY above
        // 5800 moves to a new page. Setting rowY to 0 is what makes the next test call beginPage.
        if (m_page >= 0 && m_layout.rowY + 2 * m_r > 10 * m_y)
            m_layout.rowY = 0;
        if (m_page < 0 || m_layout.rowY == 0)
            beginPage();
        header(t);
        m_layout.rowY += m_r / 3 + m_r;
        const int count = m_counts.counts[t - 1];
        if (count <= 0)
            continue;
        m_layout.rowY += m_r;
        selectFont(m_target, m_context, report_font::kSmall);
        int j = 0;
        for (int index : speakers[t - 1]) {
            if (j >= count)
                break;
            const int column = j % 2;
            const int x = m_lm + m_x / 10 + (column ? 4 * m_x : 0);
            const int end = column ? right : m_lm + m_x / 10 + 4 * m_x;
            Shown& e = shown[index];
            // Names are fitted separately per column because the widths can differ. The cached
            // width holds for the Small font, so that font must be in force when a name is
            // measured or drawn.
            if (!e.column[column]) {
                if (!e.name) {
                    const BrotherEntry& b = m_doc.brothers()[index];
                    std::string name = m_doc.BrotherName(index, false);
                    if (b.congregation != 0)
                        name += " ( " +
                                (congAt[b.congregation] >= 0 ? m_doc.CongName(congAt[b.congregation], false)
                                                             : std::string()) +
                                " )";
                    e.width = std::abs(m_target.measure(name).width);
                    e.name = std::move(name);
                }
                const int width = end - gap - x;
                e.column[column] = e.width <= width ? *e.name : fitText(m_target, *e.name, width);
            }
            // rowY already includes the steps taken since the header. With rows of 100 those add
            // 233 and 250 comes off here, so the first names end 17 above the rowY that header
            // left.
            const int y = m_layout.bodyTopY + m_layout.pageTop + m_layout.rowY - 2 * m_r - m_r / 2;
            m_target.drawText(x, y, *e.column[column], HAlign::Left, VAlign::Bottom);
            ++j;
            // Moves down after a full pair if more are due: a count of 5 steps after names 2 and
            // 4, a count of 4 after name 2.
            if (j % 2 == 0 && j < count)
                m_layout.rowY += m_r;
            if (m_layout.rowY > 10 * m_y && j < count) {
                // The talk goes on at the top of the next page under its header again.
                beginPage();
                header(t);
                // Equals the two additions made before the loop, so names sit equally far below a
                // repeated header.
                m_layout.rowY += m_r / 3 + 2 * m_r;
                selectFont(m_target, m_context, report_font::kSmall);
            }
        }
    }
    return std::max(m_page + 1, 1);
}

} // namespace

TalkSpeakerCounts countTalkSpeakers(const CObDoc& doc)
{
    TalkSpeakerCounts out;
    const auto& talks = doc.talks();
    out.talks = 200;
    // A missing record counts as a blank title: 170 titled records give 170, while a table shorter
    // than 150 still gives 150.
    for (int i = 150; i < 200; ++i)
        if (i >= static_cast<int>(talks.size()) || isBlank(getText(talks[i].title))) {
            out.talks = i;
            break;
        }
    const auto& brothers = doc.brothers();
    for (int i = 0; i < static_cast<int>(brothers.size()); ++i) {
        if (!speaks(doc, i))
            continue;
        for (int t : talksOf(brothers[i].talks))
            if (t <= out.talks)
                ++out.counts[t - 1];
    }
    return out;
}

int DrawTalkSpeakers(Surface& target, const ReportContext& context, const TalkSpeakerCounts& counts)
{
    return TalkSpeakersDrawing(target, context, counts).draw();
}
