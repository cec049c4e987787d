#pragma once
// The numbered texts of the build, as Windows-1252 bytes. Qt-free.
#include "store/StringIds.h"

#include <string>

// The text of string `id`; empty when the build has none.
const std::string& LoadString(int id);
// String `id` with %1 and %2 replaced (the framework's message formatting).
std::string FormatString(int id, const std::string& arg1, const std::string& arg2 = {});
std::string FormatMessage(const std::string& pattern, const std::string& arg1, const std::string& arg2 = {});
