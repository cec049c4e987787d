#pragma once
// The talk picker without its widgets: which talk numbers it offers under the category, history
// and wanted-only filters, the talk information it shows, its button and what OK returns. The
// history of the week window is indexed once when the picker opens. Qt-free; never shows a
// message.
#include "rules/PickerIndex.h"
#include "rules/PickerTypes.h"
#include "rules/TalkListRules.h"

#include <cstdint>
#include <string>
#include <vector>

class CObDoc;

struct TalkPickRequest
{
    std::string title;             // window caption
    int talk = 0;                  // talk number to preselect, 0 = none
    int speaker = 0;               // brother id: only the talks he can give; 0 = no filter
    int cong = 0;                  // congregation id: only talks one of its brothers can give
    bool single = true;            // one talk (list 1020); false: several (list 1019)
    bool wantedOnly = false;       // initial state of "Sèlman Diskou nou vle"
    bool hideWantedBox = false;    // box 1094 hidden
    std::uint8_t talkSet[32] = {}; // the wanted talks (single mode) or the set being edited
};

// The list as rebuilt after every filter change.
struct TalkPickFill
{
    std::vector<TalkListEntry> entries; // "  " + number text; slot = talk number - 1
    std::vector<int> selectedRows;
    bool talkFound = false; // single mode: the current talk is listed (else it became 0)
};

// Statics 244, 1071, 1072 and 1164.
struct TalkInfo
{
    std::string title, last, byWhom, priority;
};

class TalkPicker
{
  public:
    static constexpr int kOfferedTalks = 200; // talks above 200 are never offered
    static constexpr int kHistoryFilters = 8;

    // Indexes the history and applies the opening rule of the wanted-only box.
    TalkPicker(CObDoc& doc, const TalkPickRequest& request);

    const std::string& title() const { return m_request.title; }
    bool single() const { return m_request.single; }
    bool wantedBoxShown() const { return !m_request.hideWantedBox; }
    bool wantedOnly() const { return m_wantedOnly; }

    // List 1170: "Tout Kategori", then every category in table order.
    std::vector<std::string> categoryChoices() const;
    // List 1171: "Tout Diskou", "Pa Sou Pwogram Aktyèl", "Pa nan Dènye 6 Mwa" ... "4 An".
    static std::vector<std::string> historyChoices();

    void setCategory(int entry);
    void setHistoryFilter(int entry);
    void toggleWantedOnly();

    // The entries under the current filters. In single mode a current talk that is not listed
    // becomes 0 (the button hides and the information empties).
    TalkPickFill fill();

    // Single mode: the current talk (0 = none).
    int talk() const { return m_talk; }
    // Selection change in list 1020: the current talk becomes that entry's; returns button 3.
    ButtonState selectRow(const TalkPickFill& fill, int row);
    // Button 3 for `talk`: "Montre Istwa - Diskou <number>", shown when it was ever given.
    ButtonState historyButton(int talk) const;
    // The information of `talk` (hover, or the current talk); talk 0 gives empty texts.
    TalkInfo info(int talk);

    // OK in single mode: the talk of the selected row, 0 when none is selected (row -1).
    int chosenTalk(const TalkPickFill& fill, int selectedRow) const;
    // OK in multiple mode: every listed talk's bit follows its selection; unlisted talks keep theirs.
    void storeSelection(const TalkPickFill& fill, const std::vector<bool>& selected);
    const std::uint8_t (&talkSet() const)[32] { return m_request.talkSet; }

    // Planned from 26 weeks before the first shown week to 78 after it (the wanted-only rule).
    bool onProgram(int talk) const;
    // Given in the window of history filter `entry` (1..7), up to 52 weeks after the first shown week.
    bool givenWithin(int talk, int entry) const;

  private:
    bool offered(int talk) const;

    CObDoc& m_doc;
    TalkPickRequest m_request;
    PickerIndex m_index;
    int m_talk;
    bool m_wantedOnly;
    int m_category = 0;
    int m_history = 0;
    int m_speakerIndex = -1;
    std::uint8_t m_congTalks[32] = {}; // talks some brother of the congregation filter can give
};
