#pragma once
// A small, realistic schedule: four congregations, a handful of brothers, two hosts, visiting
// speakers over the first weeks of 2025, an assembly and a circuit overseer visit, an unavailable
// speaker and a brother with two duties in one week. Qt-free, for the rules and the dialog tests.
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"
#include "support/DocEdits.h"

#include <cstdint>
#include <string>

struct SampleSchedule
{
    int local = 0, jakmel = 0, okap = 0, leogane = 0;                          // congregation ids
    int pierre = 0, joseph = 0, louis = 0, charles = 0, etienne = 0, noel = 0; // brother ids
    int hostMarie = 0, hostAnne = 0;                                           // volunteer ids
    int c = 0;                                                                 // current week number
    // Week index of row r of the sheet's window.
    int week(int r) const { return c - 1 + r; }
};

inline SpecialEventRecord sampleEvent(int weekIndex, std::uint16_t flags, const std::string& name,
                                      const std::string& title = {})
{
    auto e = zeroRecord<SpecialEventRecord>();
    e.weekIndex = static_cast<std::uint16_t>(weekIndex);
    e.flags = flags;
    setText(e.name, name);
    setText(e.title, title);
    return e;
}

inline int addHost(CObDoc& doc, const std::string& name)
{
    auto r = zeroRecord<HospitalityRecord>();
    setText(r.name, name);
    return doc.AddVolunteer(r);
}

// Adds a congregation / brother through the document and returns its id (0 when refused).
inline int addSampleCong(CObDoc& doc, const std::string& name, int dayOdd = 0, int dayEven = 0)
{
    CongRecord r = zeroRecord<CongRecord>();
    setText(r.name, name);
    r.dayOdd = static_cast<std::uint8_t>(dayOdd);
    r.dayEven = static_cast<std::uint8_t>(dayEven);
    return doc.AddCong(r).value_or(0);
}

inline int addSampleBrother(CObDoc& doc, const std::string& first, const std::string& surname, int congId,
                            std::uint8_t roles = 0)
{
    BrotherRecord r = zeroRecord<BrotherRecord>();
    setText(r.first, first);
    setText(r.surname, surname);
    r.congregation = static_cast<std::uint16_t>(congId);
    r.roles = roles;
    return doc.AddBrother(r, zeroRecord<BrotherExtRecord>()).value_or(0);
}

// Fills the document and writes history.dat and special.dat, as after an earlier session.
inline SampleSchedule buildSampleSchedule(CObDoc& doc, bool hospitality = true, bool readers = true)
{
    using namespace week_flags;
    SampleSchedule s;
    s.local = addSampleCong(doc, "P\xF2toprens Sant", 0, 0);
    s.jakmel = addSampleCong(doc, "Jakm\xE8l", 6, 6);
    s.okap = addSampleCong(doc, "Okap N\xF2");
    s.leogane = addSampleCong(doc, "Ley\xF2gann");
    s.pierre = addSampleBrother(doc, "Jean-Baptiste", "Pierre", s.local, kRoleOutgoing | kRoleChairman);
    s.joseph =
        addSampleBrother(doc, "Wilner", "Joseph", s.local, kRoleOutgoing | kRoleChairman | kRoleReader);
    s.louis = addSampleBrother(doc, "Frantz", "Louis", s.local, kRoleChairman | kRoleReader);
    s.charles = addSampleBrother(doc, "Dieunel", "Charles", s.jakmel);
    s.etienne = addSampleBrother(doc, "Ricardo", "Etienne", s.okap);
    s.noel = addSampleBrother(doc, "Emmanuel", "No\xEBl", s.leogane);
    s.hostMarie = addHost(doc, "Marie Ang\xE8le Bastien");
    s.hostAnne = addHost(doc, "Anne Rose Dorval");
    editOptions(doc, [&](GeneralSettings& o) {
        o.localCongregation = s.local;
        o.hospitality = hospitality;
        o.readers = readers;
    });
    s.c = doc.currentWeek();

    auto setWeek = [&](int r, auto fill) {
        HistoryRecord rec = doc.WeekRecord(s.week(r));
        fill(rec);
        doc.StoreWeek(s.week(r), rec);
    };
    setWeek(0, [&](HistoryRecord& w) {
        w.incoming = s.charles, w.talk = 12, w.cong = s.jakmel, w.requested = w.confirmed = s.c;
        w.chairman = s.joseph, w.host = s.hostMarie, w.reader = s.louis;
        w.outSpeaker[0] = s.pierre, w.outCong[0] = s.okap, w.outTalk[0] = 35;
    });
    setWeek(1, [&](HistoryRecord& w) {
        w.incoming = s.etienne, w.talk = 47, w.cong = s.okap, w.requested = s.c;
        w.chairman = s.pierre, w.host = s.hostAnne, w.reader = s.joseph;
        w.outSpeaker[0] = s.joseph, w.outCong[0] = s.leogane, w.outTalk[0] = 8;
        w.outSpeaker[1] = s.louis, w.outCong[1] = s.jakmel, w.outTalk[1] = 101;
    });
    setWeek(3, [&](HistoryRecord& w) { // Emmanuel is away that week
        w.incoming = s.noel, w.talk = 101, w.cong = s.leogane;
        w.chairman = s.louis, w.reader = s.louis; // two duties: "# " on both pages
    });
    setWeek(4, [&](HistoryRecord& w) { w.chairman = s.joseph, w.host = s.hostMarie; });
    setWeek(6, [&](HistoryRecord& w) {
        w.incoming = s.charles, w.talk = 3, w.cong = s.jakmel, w.requested = w.confirmed = w.reminded = s.c;
        w.chairman = s.pierre;
    });
    doc.AddUnavailable(s.noel, s.week(3) + 1);
    doc.StoreEvent(sampleEvent(s.week(2), kAssembly, "Asanble Sikonskripsyon", "Rete Fid\xE8l"));
    doc.StoreEvent(sampleEvent(s.week(4), kOverseerVisit | kKeepChairman | kKeepHost, "Fr. Alexis D\xE9sir",
                               "Kenbe Lafwa nou Vivan"));
    doc.SaveHistory();
    doc.SaveEvents();
    doc.SaveUnavailable();
    return s;
}
