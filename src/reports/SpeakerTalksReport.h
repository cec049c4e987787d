#pragma once
// The speakers lists: SpeakerTalks, every speaker of one congregation, one circuit or all of them
// with his contact lines and the numbers of the talks he gives (a chosen congregation's hall and
// coordinator head the first page), and LocalSpeakers, the same list for the local congregation
// followed by "Pa Asiye", the talks none of its speakers gives. Qt-free; draws only through the
// Surface.
#include "reports/PageLayout.h"

#include <bitset>
#include <vector>

class CObDoc;

namespace speaker_list {

constexpr int kNumbersPerLine = 20;

// Which brothers a speakers list takes: those of congregation `cong` (0 = all) in circuit `circuit`
// (0 = all), active and with at least one talk. SpeakerTalks takes a brother of the local
// congregation only when he goes out to give talks; LocalSpeakers takes every one.
struct Choice
{
    int cong = 0;
    int circuit = 0;
    bool local = false; // the LocalSpeakers list
};

// Decides, for each entry of the brother table in order, whether the list takes it. Built in one
// walk of the congregation table: the lookups of the inner loop use no search.
class Listing
{
  public:
    Listing(const CObDoc& doc, const Choice& choice);
    bool listed(int brotherIndex) const;
    // The table index of congregation `id`, or -1.
    int congIndex(int id) const;

  private:
    const CObDoc& m_doc;
    Choice m_choice;
    std::vector<int> m_congAt; // by congregation id
};

// How many talk records "Pa Asiye" looks at: up to the first record i (0..199) that is followed by
// another one, both with blank titles; all 200 when there is none or when i is 150 or less.
int unassignedScanLimit(const CObDoc& doc);

// The bar behind a name line (and a talk header of TalkSpeakers) at `baseline`, in the page title's
// bar style, as high as the larger of the Text and Speaker fonts; whether its texts are white.
bool drawNameBar(Surface& target, const ReportContext& context, const PageLayout& layout, int baseline);

// The talk records (0-based) of `talks` among records 0..limit - 1, in order.
std::vector<int> recordsOf(const std::bitset<256>& talks, int limit);

} // namespace speaker_list

// SpeakerTalks of congregation `cong` (0 = all congregations) and circuit `circuit` (0 = all);
// returns the number of pages.
int DrawSpeakerTalks(Surface& target, const ReportContext& context, int cong, int circuit);
// LocalSpeakers: the local congregation's brothers (all congregations' when there is none), then
// "Pa Asiye"; returns the number of pages.
int DrawLocalSpeakers(Surface& target, const ReportContext& context);
