/*
 * Fills an open document with linked sample data and hands back the ids it was given.
 * Congregations come first because each brother is added with a congregation's id, and the weeks
 * then refer to brothers, hosts and congregations by those ids. Small lambdas read a week's
 * record, change their own fields and store it back, so one week can be built up in several calls.
 * Special events follow for the flagged weeks, and the history and the events are saved last.
 */
#pragma once
// A hand-made folder for the looks of the printed Program and the calendar file: seven
// congregations with halls, times and days, fifteen brothers, three hosts and twelve planned weeks
// from the current one, with an assembly, an overseer visit, another event and outgoing talks
// (one week uses a later slot with the first ones empty). Qt-free.
#include "support/SampleSchedule.h"

#include <string>

// Ids handed out by the document, not fixed slots, so tests should read them from here. An id of 0
// means that the add was refused, and in a week's record 0 stands for nobody.
struct ProgramSample
{
    int local = 0, jakmel = 0, okap = 0, leogane = 0, gonayiv = 0, senmak = 0, kenskoff = 0;
    int pierre = 0, joseph = 0, louis = 0, augustin = 0, baptiste = 0, jeanLouis = 0; // local brothers
    int charles = 0, etienne = 0, noel = 0, celestin = 0, dorsainvil = 0, fleurant = 0, michel = 0,
        lamothe = 0, valcourt = 0; // visiting speakers
    int hostMarie = 0, hostAnne = 0, hostRose = 0;
    int first = 0; // week index of the first planned week
};

// Adds a congregation with its address and both sets of meeting times and days, and returns its
// id, or 0 when the document refuses it. The odd and even values apply to odd and even years:
// "9:30" with "13:30" moves the meeting to the afternoon in even years. Day 6 is Saturday.
inline int addHall(CObDoc& doc, const std::string& name, const std::string& address1,
                   const std::string& address2, const std::string& timeOdd, const std::string& timeEven,
                   int dayOdd, int dayEven)
{
    CongRecord r = zeroRecord<CongRecord>();
    setText(r.name, name);
    setText(r.address1, address1);
    setText(r.address2, address2);
    setText(r.timeOdd, timeOdd);
    setText(r.timeEven, timeEven);
    r.dayOdd = static_cast<std::uint8_t>(dayOdd);
    r.dayEven = static_cast<std::uint8_t>(dayEven);
    return doc.AddCong(r).value_or(0);
}

// Fills the document and writes every file, as a coordinator's folder after some sessions.
inline ProgramSample buildProgramSample(CObDoc& doc)
{
    using namespace week_flags;
    ProgramSample s;
    s.local = addHall(doc, "P\xF2toprens Sant", "45, Ri Kapwa", "P\xF2toprens", "9:30", "13:30", 0, 0);
    s.jakmel = addHall(doc, "Jakm\xE8l", "12, Avni Baranquilla", "Jakm\xE8l", "16:00", "16:00", 6, 6);
    s.okap = addHall(doc, "Okap N\xF2", "7, Ri 24-B", "Okap-Ayisyen", "10:00", "14:00", 0, 0);
    s.leogane = addHall(doc, "Ley\xF2gann", "Wout Nasyonal 2, Darbonne", "Ley\xF2gann", "9:00", "9:00", 0, 0);
    // The one hall whose time is written with AM/PM; times are stored as plain text.
    s.gonayiv =
        addHall(doc, "Gonayiv Bwa Mapou", "Ri Lamatinyen, Bwa Mapou", "Gonayiv", "3:00 PM", "3:00 PM", 6, 6);
    s.senmak = addHall(doc, "Sen Mak Lavil", "18, Ri Kapwa", "Sen Mak", "", "", 0, 0); // time not known
    s.kenskoff = addHall(doc, "Kenskoff Fondw\xE8", "Wout Kenskoff km 14", "Kenskoff", "8:30", "8:30", 0, 0);

    // Roles match the duties given below: whoever is sent out, chairs or reads has that role here.
    // Visiting speakers are added with none.
    const std::uint8_t all = kRoleOutgoing | kRoleChairman | kRoleReader;
    s.pierre = addSampleBrother(doc, "Jean-Baptiste", "Pierre", s.local, all);
    s.joseph = addSampleBrother(doc, "Wilner", "Joseph", s.local, all);
    s.louis = addSampleBrother(doc, "Frantz", "Louis", s.local, kRoleChairman | kRoleReader);
    s.augustin = addSampleBrother(doc, "Marc-Antoine", "Augustin", s.local, kRoleOutgoing | kRoleChairman);
    s.baptiste = addSampleBrother(doc, "Roodly", "Baptiste", s.local, kRoleReader);
    s.jeanLouis = addSampleBrother(doc, "Guerline Stanley", "Jean-Louis", s.local, all);
    s.charles = addSampleBrother(doc, "Dieunel", "Charles", s.jakmel);
    s.etienne = addSampleBrother(doc, "Ricardo", "Etienne", s.okap);
    s.noel = addSampleBrother(doc, "Emmanuel", "No\xEBl", s.leogane);
    s.celestin = addSampleBrother(doc, "Jean-Robert", "C\xE9lestin", s.gonayiv);
    s.dorsainvil = addSampleBrother(doc, "Wilfrid", "Dorsainvil", s.senmak);
    s.fleurant = addSampleBrother(doc, "Berthony", "Fleurant", s.kenskoff);
    s.michel = addSampleBrother(doc, "Josu\xE9", "Michel", s.okap);
    s.lamothe = addSampleBrother(doc, "Evens-Maxime", "Lamothe-Desrosiers", s.jakmel);
    s.valcourt = addSampleBrother(doc, "Pierre-Richard", "Valcourt", s.leogane);
    s.hostMarie = addHost(doc, "Marie Ang\xE8le Bastien");
    s.hostAnne = addHost(doc, "Anne Rose Dorval");
    s.hostRose = addHost(doc, "Rose-Michelle Saint-Fleur");

    // A changed copy, so the options not named here keep their values; nothing reaches the
    // document before commitOptions.
    GeneralSettings o = doc.options();
    o.localCongregation = s.local;
    o.hospitality = o.readers = o.showReader = 1;
    o.barStyle = 1; // grey bars behind the date lines
    doc.commitOptions(o);
    // Week numbers count from 1 and week indexes from 0. The lambdas below add their row to this,
    // so it must be set before the first call.
    s.first = doc.currentWeek() - 1;

    // Overwrites all six fields, so a 0 clears that duty, but leaves flags and outgoing talks
    // alone. That is why it can run before or after flag and out for the same row.
    auto week = [&](int r, int incoming, int talk, int cong, int chairman, int reader, int host) {
        HistoryRecord w = doc.WeekRecord(s.first + r);
        w.incoming = static_cast<std::uint16_t>(incoming), w.talk = static_cast<std::uint16_t>(talk);
        w.cong = static_cast<std::uint16_t>(cong), w.chairman = static_cast<std::uint16_t>(chairman);
        w.reader = static_cast<std::uint16_t>(reader), w.host = static_cast<std::uint16_t>(host);
        doc.StoreWeek(s.first + r, w);
    };
    // The slot indexes three parallel arrays directly and must lie within them.
    auto out = [&](int r, int slot, int speaker, int cong, int talk) {
        HistoryRecord w = doc.WeekRecord(s.first + r);
        w.outSpeaker[slot] = static_cast<std::uint16_t>(speaker);
        w.outCong[slot] = static_cast<std::uint16_t>(cong);
        w.outTalk[slot] = static_cast<std::uint16_t>(talk);
        doc.StoreWeek(s.first + r, w);
    };
    // Adds to the flags already set; it cannot clear one.
    auto flag = [&](int r, std::uint16_t flags) {
        HistoryRecord w = doc.WeekRecord(s.first + r);
        w.flags |= flags;
        doc.StoreWeek(s.first + r, w);
    };
    week(0, s.charles, 12, s.jakmel, s.joseph, s.louis, s.hostMarie);
    out(0, 0, s.pierre, s.okap, 35);
    week(1, s.etienne, 47, s.okap, s.pierre, s.joseph, s.hostAnne);
    // Joseph is also the reader in row 1, the only week here that gives one brother two duties.
    out(1, 0, s.joseph, s.leogane, 8);
    out(1, 1, s.augustin, s.jakmel, 101);
    out(1, 2, s.jeanLouis, s.gonayiv, 64);
    flag(2, kAssembly);
    week(3, s.noel, 101, s.leogane, s.louis, s.baptiste, s.hostRose);
    week(4, 0, 0, 0, s.joseph, 0, s.hostMarie);
    // The keep flags name the duties filled in for this row: chairman and host, no reader. Row 8
    // keeps chairman and reader instead, and has no host.
    flag(4, kOverseerVisit | kKeepChairman | kKeepHost);
    week(5, s.lamothe, 150, s.jakmel, s.augustin, s.louis, s.hostAnne);
    out(5, 3, s.pierre, s.senmak, 12); // a later slot with the first ones empty
    week(6, s.celestin, 3, s.gonayiv, s.pierre, s.baptiste, s.hostRose);
    out(6, 0, s.joseph, s.kenskoff, 47);
    out(6, 1, s.jeanLouis, s.okap, 23);
    week(7, s.dorsainvil, 88, s.senmak, s.jeanLouis, s.louis, s.hostMarie);
    flag(8, kOtherEvent | kKeepChairman | kKeepReader);
    week(8, 0, 0, 0, s.joseph, s.baptiste, 0);
    week(9, s.valcourt, 176, s.leogane, s.augustin, s.joseph, s.hostAnne);
    out(9, 0, s.pierre, s.jakmel, 55);
    week(10, s.fleurant, 29, s.kenskoff, s.louis, s.baptiste, s.hostRose);
    week(11, s.michel, 112, s.okap, s.joseph, s.louis, s.hostMarie);
    out(11, 0, s.augustin, s.leogane, 3);
    out(11, 1, s.pierre, s.gonayiv, 150);

    // Each event repeats the week index and flags set through flag above; change both together.
    doc.StoreEvent(sampleEvent(s.first + 2, kAssembly, "Asanble Sikonskripsyon", "Rete Fid\xE8l ak Kouraj"));
    doc.StoreEvent(sampleEvent(s.first + 4, kOverseerVisit | kKeepChairman | kKeepHost, "Fr. Alexis D\xE9sir",
                               "Kenbe Lafwa nou Vivan"));
    doc.StoreEvent(
        sampleEvent(s.first + 8, kOtherEvent | kKeepChairman | kKeepReader, "", "Diskou Espesyal Memoryal"));
    doc.SaveHistory();
    doc.SaveEvents();
    return s;
}
