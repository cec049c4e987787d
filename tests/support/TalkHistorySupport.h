/*
 * Fills a document with linked sample data through the document's own add, commit and store calls.
 * The add helpers return the ids that later calls take: circuits come first, then congregations
 * that name a circuit, then brothers that name a congregation. The week helpers read a week,
 * change one part of it and store it back. buildWorld runs them in that order and hands back the
 * ids, with the week index from which its appointments are counted.
 */
#pragma once
// A small congregation world for the talk list and history tests: talk titles, circuits,
// congregations, local and visiting brothers, and a schedule around the first shown week.
#include "platform/qt/QtText.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"
#include "support/UiSupport.h"

#include <QString>

#include <string>
#include <vector>

// Windows-1252 bytes of a UTF-8 literal.
inline std::string cp(const char* utf8)
{
    // The literal is decoded to Unicode and then encoded again, so "è", two bytes in UTF-8,
    // becomes the single byte E8.
    return fromQt(QString::fromUtf8(utf8));
}

// Titles of talks 1..30, the other slots free; talk 16 has a title too short for the history's
// talk filter.
inline void setTalkTitles(CObDoc& doc)
{
    // Position i holds the title of talk i + 1: "Lapriyè" at position 15 is talk 16. A line
    // inserted or removed here shifts the talks that buildWorld refers to by number.
    static const char* const titles[] = {"Konbyen ou konnen Bondye byen?",
                                         "Ki jan pou nou jwenn vrè kè kontan?",
                                         "Bib la: yon liv pou tan pa nou",
                                         "Fanmi ki gen lapè",
                                         "Lafwa ki fè nou kenbe fèm",
                                         "Ki sa lavi a vle di?",
                                         "Jèn moun: chwazi bon zanmi",
                                         "Viv ak onètete chak jou",
                                         "Konsole moun ki nan lapenn",
                                         "Espwa pou lavni",
                                         "Ki jan pou nou rezoud diskisyon?",
                                         "Renmen pwochen ou tankou tèt ou",
                                         "Travay di ak kè kontan",
                                         "Pran swen kreyasyon an",
                                         "Rete fèm nan eprèv",
                                         "Lapriyè",
                                         "Aprann padone",
                                         "Yon lavi ki gen sans",
                                         "Lajan ak vrè richès",
                                         "Lapè nan mitan moun",
                                         "Ki sa ki fè yon bon zanmi?",
                                         "Kenbe lespwa vivan",
                                         "Pale ak pitit ou yo",
                                         "Imilite ak respè",
                                         "Lanmou ki pa janm fini",
                                         "Konfyans nan pawòl Bondye",
                                         "Jwenn fòs lè w fatige",
                                         "Chwazi sa ki bon",
                                         "Lavni latè a",
                                         "Sèvi ak sajès chak jou"};
    // The loop edits a local vector; the document has the new titles only after commitTalks.
    std::vector<TalkRecord> talks = doc.talks();
    // Slots past the thirtieth get an empty text, which also wipes a title the document held
    // there. The test on i keeps the index inside the array.
    for (int i = 0; i < kTalkCount; ++i)
        setText(talks[i].title, i < 30 ? cp(titles[i]) : std::string());
    doc.commitTalks(talks);
}

inline int addCircuit(CObDoc& doc, const char* name)
{
    CircuitRecord r = zeroRecord<CircuitRecord>();
    setText(r.name, cp(name));
    return doc.AddCircuit(r);
}

// `circuit` is an id from addCircuit, or 0 as for Gonayiv in buildWorld. The result is the new id,
// or 0 when the document returns none.
inline int addCong(CObDoc& doc, const char* name, int circuit)
{
    CongRecord r = zeroRecord<CongRecord>();
    setText(r.name, cp(name));
    r.circuit = static_cast<std::uint16_t>(circuit);
    return doc.AddCong(r).value_or(0);
}

// status: 1 = ministerial servant, 2 = elder.
inline int addBrother(CObDoc& doc, const char* first, const char* surname, int cong, std::vector<int> talks,
                      std::uint8_t roles = 0, std::uint8_t status = 0)
{
    BrotherRecord r = zeroRecord<BrotherRecord>();
    setText(r.first, cp(first));
    setText(r.surname, cp(surname));
    r.congregation = static_cast<std::uint16_t>(cong);
    r.roles = roles;
    r.status = status;
    // One bit is set for each talk number listed: {2, 12} marks talks 2 and 12 and leaves the
    // others clear.
    for (int t : talks)
        setTalkBit(r.talks, t, true);
    return doc.AddBrother(r, zeroRecord<BrotherExtRecord>()).value_or(0);
}

// Builds a record without touching a document; congregation, roles and status stay zero. The names
// do not go through cp, so accented letters must come in as Windows-1252 already.
inline BrotherRecord brotherRecord(const std::string& first, const std::string& surname,
                                   std::vector<int> talks)
{
    BrotherRecord r = zeroRecord<BrotherRecord>();
    setText(r.first, first);
    setText(r.surname, surname);
    for (int t : talks)
        setTalkBit(r.talks, t, true);
    return r;
}

// Sets the incoming speaker of week index x.
inline void setIncoming(CObDoc& doc, int x, int speaker, int cong, int talk)
{
    // The whole week is read and stored back, so outgoing speakers already entered for it survive
    // a change of the incoming one.
    HistoryRecord r = doc.WeekRecord(x);
    r.incoming = static_cast<std::uint16_t>(speaker);
    r.cong = static_cast<std::uint16_t>(cong);
    r.talk = static_cast<std::uint16_t>(talk);
    doc.StoreWeek(x, r);
}

// Fills one outgoing place of week index x. Speaker, destination and talk sit at the same `place`
// in three arrays, so it must lie within their bounds. Other places keep their entries: week f - 9
// gets Jean at 0, then Pyè at 1.
inline void setOutgoing(CObDoc& doc, int x, int place, int speaker, int cong, int talk)
{
    HistoryRecord r = doc.WeekRecord(x);
    r.outSpeaker[place] = static_cast<std::uint16_t>(speaker);
    r.outCong[place] = static_cast<std::uint16_t>(cong);
    r.outTalk[place] = static_cast<std::uint16_t>(talk);
    doc.StoreWeek(x, r);
}

inline std::string week(CObDoc& doc, int x, unsigned options = 26)
{
    // The calendar counts weeks from 1 and the index from 0, so index 0 asks for week 1.
    return doc.calendar().FormatWeek(x + 1, options, 0);
}

// Ids of the world buildWorld makes.
struct World
{
    int north, southEast, west;                            // circuits
    int jakmel, okap, fortLiberte, portAuPrince, gonaives; // congregations (Jakmèl is ours)
    int jean, pierre, fritz;                               // local brothers
    int wilner, rony, makenson, jacques, arnold;           // visiting speakers
    int f;                                                 // the first shown week
};

// Writes weeks f - 12 to f + 30, so the document must have them. An add that gives no id is not
// noticed here: its 0 goes into World and into the records built from it.
inline World buildWorld(CObDoc& doc)
{
    World w{};
    setTalkTitles(doc);
    w.north = addCircuit(doc, "Nò 1");
    w.southEast = addCircuit(doc, "Sid-Ès 2");
    w.west = addCircuit(doc, "Lwès 3");
    w.jakmel = addCong(doc, "Jakmèl", w.southEast);
    w.okap = addCong(doc, "Okap Nò", w.north);
    w.fortLiberte = addCong(doc, "Fò Libète", w.north);
    w.portAuPrince = addCong(doc, "Pòtoprens Sant", w.southEast);
    w.gonaives = addCong(doc, "Gonayiv", 0);
    // Jean and Pyè have talks and the outgoing role; Fritz has neither.
    w.jean = addBrother(doc, "Jean", "Batis", w.jakmel, {1, 2, 3}, kRoleOutgoing);
    w.pierre = addBrother(doc, "Pyè", "Lwi", w.jakmel, {4, 5}, kRoleOutgoing, 1);
    w.fritz = addBrother(doc, "Fritz", "Ogisten", w.jakmel, {});
    w.wilner = addBrother(doc, "Wilnè", "Jozèf", w.okap, {2, 12});
    w.rony = addBrother(doc, "Woni", "Chal", w.portAuPrince, {5, 6});
    w.makenson = addBrother(doc, "Makenson", "Pòl", w.gonaives, {7});
    w.jacques = addBrother(doc, "Jak", "Etyèn", w.fortLiberte, {8});
    w.arnold = addBrother(doc, "Anòl", "Filip", w.gonaives, {9});
    doc.WriteLocalCongregation(w.jakmel);

    // Appointments are offsets from the first shown week, so they keep their distance from it
    // whatever the document's date.
    const int f = w.f = doc.firstShownWeek();
    // Each incoming speaker is entered with his own congregation, and a talk other than 0 is one
    // from his list. Wilnè comes three times, at f - 10, f - 8 and f + 22, the first and the last
    // time with talk 12.
    setIncoming(doc, f - 12, w.arnold, w.gonaives, 9);
    setIncoming(doc, f - 10, w.wilner, w.okap, 12);
    setIncoming(doc, f - 9, w.rony, w.portAuPrince, 5);
    setIncoming(doc, f - 8, w.wilner, w.okap, 2);
    setIncoming(doc, f - 7, w.makenson, w.gonaives, 7);
    setIncoming(doc, f - 6, w.jacques, w.fortLiberte, 0); // a speaker without a talk yet
    setIncoming(doc, f - 5, w.rony, w.portAuPrince, 6);
    setIncoming(doc, f - 4, w.jacques, w.fortLiberte, 8);
    setIncoming(doc, f + 1, w.makenson, w.gonaives, 7);
    setIncoming(doc, f + 3, w.rony, w.portAuPrince, 6);
    setIncoming(doc, f + 22, w.wilner, w.okap, 12); // beyond the talk history, within the speaker's
    // A local brother as incoming speaker, with our own congregation as his.
    setIncoming(doc, f + 30, w.jean, w.jakmel, 1);
    // Over these six calls each of the places 0 to 4 is used at least once.
    setOutgoing(doc, f - 9, 0, w.jean, w.okap, 1);
    setOutgoing(doc, f - 9, 1, w.pierre, w.portAuPrince, 4);
    setOutgoing(doc, f - 5, 0, w.jean, w.gonaives, 3);
    setOutgoing(doc, f - 3, 2, w.pierre, w.fortLiberte, 5);
    setOutgoing(doc, f - 2, 4, w.pierre, w.okap, 0); // no talk: not an outgoing talk
    setOutgoing(doc, f + 2, 3, w.jean, w.okap, 2);
    return w;
}
