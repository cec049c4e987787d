#pragma once
// The congregation picker without its widgets: the congregations that have a speaker for the
// talk, with their count and last visit, its speaker button and what OK returns. Qt-free; never
// shows a message.
#include "rules/HistoryRules.h"
#include "rules/PickerIndex.h"
#include "rules/PickerTypes.h"
#include "rules/SpeakerPicker.h"

#include <string>
#include <vector>

class CObDoc;

struct CongPickRequest
{
    std::string title;
    int talk = 0; // only congregations with a brother who can give it; 0 = any talk at all
    int week = 0; // week index being planned
};

class CongPicker
{
  public:
    CongPicker(CObDoc& doc, const CongPickRequest& request);

    const CongPickRequest& request() const { return m_request; }
    // Box 1038: "Tout Sikonskripsyon", then the circuits (data: circuit id).
    const std::vector<HistoryChoice>& circuits() const { return m_circuits; }
    void chooseCircuit(int entry);

    // "<name> ( n ) \t<speaker> ( talk ) \t<date>" for every congregation of the chosen circuit
    // with n > 0 speakers; position = congregation table position.
    std::vector<PickLine> fill();
    // The brothers of congregation id `cong` who can give the talk.
    int speakerCount(int cong) const;
    // Button 1098 for the selected congregation (table position).
    ButtonState speakerButton(int position) const;
    // OK: without a selection (-1) the picker closes as cancelled.
    PickOk ok(int position) const;
    // Button 1098: the speaker picker inside the selected congregation.
    SpeakerPickRequest speakerRequest(int position);

  private:
    CObDoc& m_doc;
    CongPickRequest m_request;
    PickerIndex m_index;
    std::vector<HistoryChoice> m_circuits;
    int m_circuitEntry = 0;
    std::vector<int> m_counts; // congregation id -> speakers
};

// Button 1098 on OK of the speaker picker: the chosen brother becomes the week's incoming speaker
// at once.
void storePickedSpeaker(CObDoc& doc, int weekIndex, int brotherId);
