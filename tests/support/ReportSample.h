#pragma once
// The sample schedule filled out as a coordinator's folder is: halls with addresses, phones and
// meeting times, talk coordinators, brothers with addresses, phones, e-mail and the talks they give.
// The folder the report pictures and the report tests draw from. Qt-free.
#include "support/DocEdits.h"
#include "support/SampleSchedule.h"

#include <string>

namespace report_sample {

inline void setHall(CObDoc& doc, int congId, const std::string& line1, const std::string& line2,
                    const std::string& phone, const std::string& time, int coordinator)
{
    const auto at = doc.FindCong(congId);
    if (!at)
        return;
    CongRecord r = zeroRecord<CongRecord>();
    doc.ReadCong(*at, r);
    setText(r.address1, line1);
    setText(r.address2, line2);
    setText(r.phone1, phone);
    setText(r.timeOdd, time);
    setText(r.timeEven, time);
    r.talkCoordinator = static_cast<std::uint16_t>(coordinator);
    doc.UpdateCong(congId, r);
}

// The brother's address, phones and e-mail, and the talks he gives; his id stays.
inline void setContact(CObDoc& doc, int brotherId, const std::string& line1, const std::string& line2,
                       const std::string& phone, const std::string& phone2, const std::string& email,
                       std::initializer_list<int> talks = {})
{
    const auto at = doc.FindBrother(brotherId);
    if (!at)
        return;
    BrotherRecord r = zeroRecord<BrotherRecord>();
    doc.ReadBrother(*at, r);
    setText(r.address1, line1);
    setText(r.address2, line2);
    setText(r.phone, phone);
    for (int t : talks)
        setTalkBit(r.talks, t, true);
    BrotherExtRecord ext = zeroRecord<BrotherExtRecord>();
    setText(ext.phone2, phone2);
    setText(ext.email, email);
    doc.UpdateBrother(brotherId, r, ext);
}

} // namespace report_sample

inline SampleSchedule buildReportSample(CObDoc& doc)
{
    using namespace report_sample;
    SampleSchedule s = buildSampleSchedule(doc);
    setContact(doc, s.pierre, "14, Ri Kapwa", "P\xF2toprens", "3712-4455", "2940-1180",
               "jb.pierre@example.ht", {1, 12, 35, 47, 101});
    setContact(doc, s.joseph, "7, Impas Lavo", "Delmas 33", "3644-0912", "", "wjoseph@example.ht",
               {3, 8, 22});
    setContact(doc, s.louis, "22, Ri Geffrard", "P\xF2toprens", "4810-2277", "", "", {101, 144});
    setContact(doc, s.charles, "3, Ri Baranquilla", "Jakm\xE8l", "3402-8811", "3788-1010",
               "dcharles@example.ht", {3, 12, 60});
    setContact(doc, s.etienne, "Bwa Verna", "Okap", "3109-5566", "", "r.etienne@example.ht", {47, 88});
    setContact(doc, s.noel, "Ri Lam\xE8", "Ley\xF2gann", "4455", "", "", {101});
    setHall(doc, s.local, "Sal Way\xF2m, 31 Ri Kapwa", "P\xF2toprens", "2222-3344", "9:30 AM", s.pierre);
    setHall(doc, s.jakmel, "Sal Way\xF2m, Ri Kom\xE8s", "Jakm\xE8l", "2288-1200", "2:00 PM", s.charles);
    setHall(doc, s.okap, "Sal Way\xF2m, Ri 12 B", "Okap Ayisyen", "2262-0345", "10:00 AM", s.etienne);
    setHall(doc, s.leogane, "Sal Way\xF2m, Wout Nasyonal 2", "Ley\xF2gann", "", "4:00 PM", s.noel);

    // The talk dates list, the local talk chart and the reader schedule: talks given in the weeks and
    // years before (talk 12 twice in one year), a visiting speaker's remark, one he keeps to himself
    // ("!"), and readers for the coming weeks.
    {
        const struct
        {
            int weeksBack, talk, speaker, cong;
        } given[] = {
            {1, 22, s.etienne, s.okap},   {2, 8, s.noel, s.leogane},      {3, 60, s.charles, s.jakmel},
            {5, 88, s.etienne, s.okap},   {6, 144, s.noel, s.leogane},    {8, 12, s.charles, s.jakmel},
            {30, 12, s.etienne, s.okap},  {58, 35, s.charles, s.jakmel},  {75, 3, s.noel, s.leogane},
            {110, 47, s.etienne, s.okap}, {160, 12, s.charles, s.jakmel}, {215, 101, s.noel, s.leogane},
            {250, 1, s.etienne, s.okap},
        };
        for (const auto& g : given) {
            HistoryRecord r = doc.WeekRecord(s.week(0) - g.weeksBack);
            r.talk = static_cast<std::uint16_t>(g.talk);
            r.incoming = static_cast<std::uint16_t>(g.speaker);
            r.cong = static_cast<std::uint16_t>(g.cong);
            doc.StoreWeek(s.week(0) - g.weeksBack, r);
        }
        for (int w = 5; w <= 14; ++w) {
            HistoryRecord r = doc.WeekRecord(s.week(w));
            r.reader = static_cast<std::uint16_t>(w % 2 ? s.joseph : s.louis);
            doc.StoreWeek(s.week(w), r);
        }
        doc.SaveHistory();
        const auto remark = [&](int brother, const std::string& text) {
            BrotherRecord r = zeroRecord<BrotherRecord>();
            BrotherExtRecord ext = zeroRecord<BrotherExtRecord>();
            if (const auto at = doc.FindBrother(brother); at && doc.ReadBrother(*at, r)) {
                doc.ReadExt(r.ext, r.id, ext);
                setText(ext.remarks, text);
                doc.UpdateBrother(brother, r, ext);
            }
        };
        remark(s.etienne, "Pote pwojekt\xE8 pa l");
        remark(s.noel, "!Toujou an reta");
        // A title too long for one line of the talk dates list.
        editTalk(doc, 2, [](TalkRecord& t) {
            setText(
                t.title,
                "Kijan nou ka jwenn vr\xE8 lap\xE8 ak sekirite nan yon monn ki plen ak vyolans ak laperz");
        });
    }
    // The notice and the letter: the maps of the local hall and of Jakmèl's (the pictures are the
    // screenshots' to make).
    for (const auto& [cong, map] : {std::pair{s.local, "lakay.jpg"}, std::pair{s.jakmel, "jakmel.jpg"}}) {
        CongRecord r = zeroRecord<CongRecord>();
        doc.ReadCong(doc.FindCong(cong).value_or(-1), r);
        setText(r.map, map);
        doc.UpdateCong(cong, r);
    }
    // Speakers and talks, talks and speakers, local speakers: a ministerial servant who gives enough
    // talks for two lines of numbers.
    const int augustin = addSampleBrother(doc, "Jean-Claude", "Augustin", s.okap);
    setContact(doc, augustin, "Ri 5, Verty\xE8", "Okap", "3655-2020", "", "jc.augustin@example.ht",
               {2, 5, 9, 14, 17, 21, 26, 30, 33, 38, 41, 45, 50, 54, 58, 63, 67, 71, 76, 80, 84, 90, 97});
    if (BrotherRecord r; doc.ReadBrother(doc.FindBrother(augustin).value_or(-1), r) != 0) {
        r.status = 1; // ministerial servant
        BrotherExtRecord ext;
        doc.ReadExt(r.ext, r.id, ext);
        doc.UpdateBrother(augustin, r, ext);
    }
    // The local brother's assignments, the call list and the outgoing list: a speaker with three
    // phones, and Joseph sent out again, on a weekday.
    if (const auto at = doc.FindBrother(s.charles)) {
        BrotherRecord r = zeroRecord<BrotherRecord>();
        BrotherExtRecord ext = zeroRecord<BrotherExtRecord>();
        doc.ReadBrother(*at, r);
        doc.ReadExt(r.ext, r.id, ext);
        setText(ext.phone3, "4490-2233");
        doc.UpdateBrother(s.charles, r, ext);
    }
    HistoryRecord w = doc.WeekRecord(s.week(6));
    w.outSpeaker[0] = static_cast<std::uint16_t>(s.joseph);
    w.outCong[0] = static_cast<std::uint16_t>(s.jakmel);
    w.outTalk[0] = 22;
    doc.StoreWeek(s.week(6), w);
    doc.SaveHistory();
    return s;
}
