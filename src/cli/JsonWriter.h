#pragma once
// A small streaming JSON writer. Texts arrive as Windows-1252 bytes and leave as UTF-8.
#include <cstdint>
#include <string>

class JsonWriter
{
  public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const char* name);
    void value(std::int64_t number);
    void text(const std::string& cp1252);
    const std::string& str() const { return m_out; }

    template <class T> void field(const char* name, T number)
    {
        key(name);
        value(static_cast<std::int64_t>(number));
    }
    void textField(const char* name, const std::string& cp1252)
    {
        key(name);
        text(cp1252);
    }

  private:
    void separate();
    std::string m_out;
    bool m_first = true; // no comma before the next item
};
