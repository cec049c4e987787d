#pragma once
// A small data folder for the suites that make operations fail or kill them part way: two
// congregations, four brothers with officers, a contact record, a circuit, a volunteer and two weeks.
#include "exchange/CongImport.h"
#include "support/DocFixture.h"

// A week of the history that is in use.
inline HistoryRecord weekOf(int week)
{
    auto r = zeroRecord<HistoryRecord>();
    r.week = static_cast<std::uint16_t>(week);
    r.flags = week_flags::kInUse;
    return r;
}

// Okay (1, circuit 1, the local congregation): Abel (1), Bwa (2, secretary and talk coordinator, a
// contact record, a week away), Cadet (3, elder coordinator); Jakmèl (2): Dorvil (4), talk
// coordinator Bwa. Two weeks name them.
inline void putSmallFolder(MemoryFiles& files, MemoryFiles& ini)
{
    CongRecord okay = congRecord("Okay", 1);
    okay.elderCoordinator = 3;
    okay.secretary = 2;
    okay.talkCoordinator = 2;
    okay.circuit = 1;
    CongRecord jakmel = congRecord("Jakm\xE8l", 2);
    jakmel.talkCoordinator = 2;
    files.put("cong.dat", slotFile(std::vector{okay, jakmel}));
    BrotherRecord bwa = brotherRecord("Zo", "Bwa", 1, 2, kRoleChairman);
    bwa.ext = 1;
    files.put("speaker.dat", slotFile(std::vector{brotherRecord("An", "Abel", 1, 1, kRoleOutgoing), bwa,
                                                  brotherRecord("Py", "Cadet", 1, 3, kRoleReader),
                                                  brotherRecord("Jan", "Dorvil", 2, 4)}));
    files.put("xtend.dat", bytesOf(extRecord(2, "509")));
    files.put("circuit.dat", bytesOf(namedRecord<CircuitRecord>("Sid 3", 1)));
    files.put("hospital.dat", bytesOf(namedRecord<HospitalityRecord>("Mari Pol", 1)));
    HistoryRecord w1 = weekOf(1306);
    w1.incoming = 2;
    w1.cong = 1;
    w1.chairman = 2;
    w1.outSpeaker[3] = 2;
    w1.outCong[3] = 2;
    HistoryRecord w2 = weekOf(1310);
    w2.incoming = 4;
    w2.cong = 2;
    w2.reader = 2;
    w2.outCong[0] = 1;
    files.put("history.dat", bytesOfAll(std::vector{w1, w2}));
    ini.put("ombry.INI", "[Congregation]\r\nNumber=1\r\n");
}

// Okay's exchange file: Abel (updated, away two weeks), a new brother, Bwa and Cadet left out (detached).
inline bool importOkay(CObDoc& doc)
{
    auto h = zeroRecord<ExchangeHeader>();
    setText(h.name, "Okay");
    setText(h.address1, "Ri Lakay 4");
    std::string bytes = bytesOf(h);
    for (const auto& [first, surname] : {std::pair{"An", "Abel"}, std::pair{"Lik", "Nwel"}}) {
        auto b = zeroRecord<ExchangeBrother>();
        setText(b.first, first);
        setText(b.surname, surname);
        setText(b.phone, "509-2222");
        setText(b.email, "a@b");
        b.unavailable[0] = static_cast<std::uint16_t>(doc.currentWeek() + 2);
        b.unavailable[1] = static_cast<std::uint16_t>(doc.currentWeek() + 5);
        bytes += bytesOf(b);
    }
    CongImport import(doc, parseExchangeFile(bytes));
    return import.apply(std::vector<bool>(import.lines().size(), true)).status == ImportResult::Stored;
}
