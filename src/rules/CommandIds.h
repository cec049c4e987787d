#pragma once
// The command ids of the menu, the toolbar and the action board, shared by the window and the
// dialogs that send commands to it. Qt-free.

namespace cmd {
// File
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 57609;
constexpr int kPrintSetup = 57606;
constexpr int kBuildExchange = 32829;
constexpr int kImportExchange = 32876;
constexpr int kExportCalendar = 33201; // the program's own: the schedule as an iCalendar file
constexpr int kBackup = 32860;
constexpr int kRestore = 32861;
constexpr int kBackToBoard = 32787;
constexpr int kClose = 57665;
// Edit
constexpr int kCongregations = 32844;
constexpr int kBrothers = 32768;
constexpr int kOurCongregation = 32848;
constexpr int kTalksWeWant = 32851;
constexpr int kCircuits = 32845;
constexpr int kTalks = 32782;
constexpr int kHistory = 32849;
constexpr int kAvailability = 32865;
// Schedule pages
constexpr int kSummary = 32874;
constexpr int kLocalTalks = 32850;
constexpr int kChairman = 32854;
constexpr int kHospitality = 32855;
constexpr int kReader = 32856;
constexpr int kOutgoing = 32857;
// Reports
constexpr int kProgram = 32866;
constexpr int kSpeakerTalks = 32877;
constexpr int kTalkSpeakers = 32878;
constexpr int kSpeakerHistory = 32859;
constexpr int kTalkHistory = 32858;
constexpr int kOutgoingHistory = 32875;
constexpr int kTalkDates = 32880;
constexpr int kOutgoingNotice = 32883;
constexpr int kIncomingLetter = 32885;
constexpr int kExchangeList = 32887;
constexpr int kLocalAssignments = 32888;
constexpr int kCallList = 32890;
constexpr int kOutgoingList = 32891;
constexpr int kReaderSchedule = 32893;
constexpr int kLocalTalkSheet = 32894;
constexpr int kLocalSpeakers = 32895;
constexpr int kCoordinators = 32896;
constexpr int kSendLetter = 33202;  // the program's own: the letter or notice shown, by e-mail
constexpr int kCheckFolder = 33203; // the program's own: the data files checked, the findings shown
// Fonts
constexpr int kTitleFont = 32868;
constexpr int kDateFont = 32867;
constexpr int kTalkFont = 32869;
constexpr int kLegendFont = 32872;
constexpr int kSpeakerFont = 32870;
constexpr int kTextFont = 32791;
constexpr int kSmallFont = 32803;
constexpr int kDefaultFonts = 32813;
// Options and help
constexpr int kOptions = 32864;
constexpr int kHelpContents = 57666;
constexpr int kHelpIndex = 57667;
constexpr int kContextHelp = 57669;
constexpr int kAbout = 57664;
// Reached by accelerators only
constexpr int kHelp = 57670;
constexpr int kNewDocument = 57600;
constexpr int kOpenDocument = 57601;
constexpr int kNextPane = 57680;
constexpr int kPrevPane = 57681;
} // namespace cmd
