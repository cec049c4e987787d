#pragma once
// What a document holds, as text, so that the failure suites can compare a document with a fresh
// load of its folder whole.
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"

#include <sstream>
#include <string>

inline std::string digest(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return std::to_string(bytes.size()) + ":" + std::to_string(h);
}

// What the document holds, as text, so that two documents can be compared whole.
inline std::string tablesOf(CObDoc& doc)
{
    std::ostringstream out;
    out << "local " << doc.localCongregation() << "\n";
    for (const CongEntry& c : doc.congs())
        out << "cong " << c.id << " " << getText(c.name) << " " << c.circuit << " " << c.elderCoordinator
            << " " << c.talkCoordinator << " " << c.secretary << "\n";
    for (std::size_t i = 0; i < doc.brothers().size(); ++i) {
        const BrotherEntry& b = doc.brothers()[i];
        out << "brother " << b.id << " " << doc.BrotherName(static_cast<int>(i), true) << " "
            << b.congregation << " " << b.ext << "\n";
    }
    for (const LocalBrotherEntry& l : doc.localBrothers())
        out << "local brother " << l.id << " " << l.roles << "\n";
    for (const CircuitRecord& c : doc.circuits())
        out << "circuit " << c.id << " " << getText(c.name) << "\n";
    for (const TopicRecord& t : doc.topics())
        out << "topic " << t.id << " " << getText(t.name) << "\n";
    out << "ext " << doc.extCount() << "\n";
    out << "weeks " << digest(doc.weeks().serialize()) << "\nunavailable "
        << digest(doc.unavailable().serialize()) << "\ntalks " << digest(bytesOfAll(doc.talks())) << "\n";
    return out.str();
}
