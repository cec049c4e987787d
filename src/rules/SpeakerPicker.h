#pragma once
// The visiting-speaker picker without its widgets: the circuit and congregation boxes, the
// speakers it lists with their marks and last visit, its buttons, the availability check of OK
// and the talk choice for a speaker. Qt-free; never shows a message: a refusal is returned.
#include "rules/HistoryRules.h"
#include "rules/PickerIndex.h"
#include "rules/PickerTypes.h"
#include "rules/TalkPicker.h"
#include "store/DocEntries.h"

#include <string>
#include <unordered_map>
#include <vector>

class CObDoc;

struct SpeakerPickRequest
{
    std::string title;
    int talk = 0;      // talk filter: only brothers who can give it; 0 = none
    int preselect = 0; // brother id whose line becomes the selection
    int fixedCong = 0; // congregation id: only its brothers, and no filter boxes
    int week = 0;      // week index being planned
};

struct SpeakerPickFill
{
    std::vector<PickLine> lines; // position = brother table position
    int selectedRow = -1;
};

struct SpeakerButtons
{
    ButtonState history;      // button 3
    ButtonState availability; // button 4
    bool contact = false;     // button 1109
    ButtonState chooseTalk;   // button 1166
    std::string remarks;      // static 1171
};

class SpeakerPicker
{
  public:
    SpeakerPicker(CObDoc& doc, const SpeakerPickRequest& request);

    const SpeakerPickRequest& request() const { return m_request; }
    bool showsFilterBoxes() const { return m_request.fixedCong == 0; }
    // Box 1038: "Tout Sikonskripsyon", then the circuits (data: circuit id).
    const std::vector<HistoryChoice>& circuits() const { return m_circuits; }
    // Box 1037 for the chosen circuit: "Tout Kongregasyons" or "<n> Kongregasyon nan Sikonskripsyon
    // <name>", then its congregations (data: table position + 1).
    const std::vector<HistoryChoice>& congregations() const { return m_congChoices; }
    // A circuit entry refills box 1037 and selects its first entry.
    void chooseCircuit(int entry);
    void chooseCong(int entry);
    int circuitEntry() const { return m_circuitEntry; }
    int congEntry() const { return m_congEntry; }

    // The speakers, in brother-table order, with the preselected one selected (the first line
    // when he is not listed).
    SpeakerPickFill fill();
    // The buttons and remarks for the chosen brother (table position); -1 gives the reset state.
    SpeakerButtons buttons(int position);
    // OK with the selected line's position (-1 none): refused while he is not available that week.
    PickOk ok(int position);
    // Button 1166: the talk picker for this brother, over the wish list's wanted talks.
    TalkPickRequest chooseTalkRequest(int position);

  private:
    bool listed(const BrotherEntry& b, int circuit, int cong) const;
    std::string lineText(const BrotherEntry& b, int position);
    const std::string& weekText(int week, unsigned options);

    CObDoc& m_doc;
    SpeakerPickRequest m_request;
    PickerIndex m_index;
    std::vector<HistoryChoice> m_circuits;
    std::vector<HistoryChoice> m_congChoices;
    int m_circuitEntry = 0;
    int m_congEntry = 0;
    std::unordered_map<unsigned, std::string> m_weekTexts; // FormatWeek by week and options
};

// Button 1166 on OK of the talk picker: the chosen talk goes into the week at once.
void storePickedTalk(CObDoc& doc, int weekIndex, int talk);
// The display name, and " ( MS ) " for a ministerial servant.
std::string speakerName(const CObDoc& doc, int position);
