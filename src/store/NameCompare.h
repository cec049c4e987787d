#pragma once
// How names compare: blanks trimmed at both ends, case folded over ASCII only,
// then byte order (the collation of the "HT" build). Qt-free.
#include <string>

// The key two names are compared by.
std::string nameKey(const std::string& name);
bool sameName(const std::string& a, const std::string& b);
