/*
 * Appends JSON to one string and places the commas with a single flag instead of a stack of
 * nesting levels. That is enough because a container just closed is itself an item of its parent,
 * so the next item there needs a comma. The caller must keep begin and end calls balanced.
 */
#include "cli/JsonWriter.h"

#include "platform/Codec.h"

#include <cstdio>

void JsonWriter::separate()
{
    if (!m_first)
        m_out += ',';
    m_first = false;
}

void JsonWriter::beginObject()
{
    separate();
    m_out += '{';
    m_first = true;
}

void JsonWriter::endObject()
{
    m_out += '}';
    m_first = false;
}

void JsonWriter::beginArray()
{
    separate();
    m_out += '[';
    m_first = true;
}

void JsonWriter::endArray()
{
    m_out += ']';
    m_first = false;
}

// The name is copied without escaping, so it must hold no quote, backslash or control character.
void JsonWriter::key(const char* name)
{
    separate();
    m_out += '"';
    m_out += name;
    m_out += "\":";
    m_first = true; // the value follows without a comma
}

void JsonWriter::value(std::int64_t number)
{
    separate();
    m_out += std::to_string(number);
}

void JsonWriter::text(const std::string& cp1252)
{
    separate();
    m_out += '"';
    for (const char c : cp1252ToUtf8(cp1252)) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_out += '\\';
            m_out += c;
        } else if (b < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", b);
            m_out += buf;
        } else {
            m_out += c;
        }
    }
    m_out += '"';
}
