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
// Data file names
constexpr int kCongFile = 1296;
constexpr int kSpeakerFile = 1244;
constexpr int kExtFile = 1114;
constexpr int kCircuitFile = 1186;
constexpr int kTalkFile = 1187;
constexpr int kTopicFile = 1188;
constexpr int kHistoryFile = 1189;
constexpr int kBlackoutFile = 1115;
constexpr int kWishFile = 1185;
constexpr int kSpecialFile = 1116;
constexpr int kHospitalFile = 1190;
constexpr int kIniName = 1251;
// The program's own texts (not numbered in older builds)
constexpr int kTableFull = 9001;
constexpr int kSlotZeroRefused = 9002;
constexpr int kNotInThisBuild = 9003;
constexpr int kHelpMissing = 9004;
constexpr int kHelpFailed = 9005;
} // namespace str
