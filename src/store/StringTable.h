#pragma once
// The numbered texts of the build, as Windows-1252 bytes. Qt-free.
#include <string>

// The text of string `id`; empty when the build has none.
const std::string& LoadString(int id);
// String `id` with %1 and %2 replaced (the framework's message formatting).
std::string FormatString(int id, const std::string& arg1, const std::string& arg2 = {});
std::string FormatMessage(const std::string& pattern, const std::string& arg1, const std::string& arg2 = {});

namespace str {
constexpr int kTitle = 2;
constexpr int kLanguageCode = 1198;
constexpr int kWriteFailed = 1231;
constexpr int kNameExists = 1006;
constexpr int kReplaceWithNew = 1007;
constexpr int kConfirmDelete = 1008;
constexpr int kMoveBrother = 1009;
constexpr int kCongregation = 1057;
constexpr int kTalk = 1041;
}  // namespace str
