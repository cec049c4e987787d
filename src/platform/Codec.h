#pragma once
// Windows-1252 <-> UTF-8, the one codec of the program. Every byte maps to one
// code point (the five bytes Windows-1252 leaves undefined map to U+0081 etc.),
// so any stored text survives a round trip unchanged. Qt-free.
#include <string>

std::string cp1252ToUtf8(const std::string& bytes);
// Characters that Windows-1252 cannot hold, and broken UTF-8, become '?'.
std::string utf8ToCp1252(const std::string& utf8);
// Whether a code point can be stored in a text field.
bool isCp1252Representable(char32_t cp);
// The Windows-1252 byte of a code point, or -1.
int cp1252ByteOf(char32_t cp);
char32_t cp1252CodePoint(unsigned char byte);
