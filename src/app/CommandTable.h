#pragma once
// The commands of the main window as data: the menu label and accelerator text of each, its popup,
// its toolbar slot and action board button, and who handles it. The menu, the toolbar and the board
// are built from this table. Qt-free; labels are UTF-8 literals.
#include <span>
#include <string>

namespace cmd {
// File
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 57609;
constexpr int kPrintSetup = 57606;
constexpr int kBuildExchange = 32829;
constexpr int kImportExchange = 32876;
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
} // namespace cmd

namespace board {
constexpr int kClose = 110;
constexpr int kNoticesPopup = 128;
constexpr int kListsPopup = 119;
constexpr int kHistoryPopup = 129;
} // namespace board

enum class CommandOwner
{
    Document,
    View,
    Application,
    Frame,
    Board
};

struct CommandRow
{
    int id;               // command id; 0 for the board's own close button
    const char* label;    // menu label with its & mnemonic and "\t" accelerator text; nullptr: board only
    const char* popup;    // the menu bar popup; nullptr: an item of the menu bar itself
    const char* submenu;  // a submenu inside the popup, or nullptr
    bool separatorBefore; // a separator comes before it in its popup
    int button;           // action board button, 0 for none
    const char* caption;  // board button caption
    int toolbarSlot;      // 0..kToolbarSlots-1, -1 for none
    CommandOwner owner;
};

constexpr int kToolbarSlots = 22;

// Every command, in menu order.
std::span<const CommandRow> commandTable();
const CommandRow* findCommand(int id);
const CommandRow* findBoardButton(int button);
// The command in toolbar slot `slot`, or nullptr for a separator.
const CommandRow* toolbarCommand(int slot);

// The three board buttons that open a small menu of commands.
struct BoardPopupItem
{
    int stringId; // label from the string table
    int command;
};
struct BoardPopup
{
    int button;
    const char* caption;
    std::span<const BoardPopupItem> items;
};
std::span<const BoardPopup> boardPopups();
const BoardPopup* findBoardPopup(int button);

// Keys that run a command without being shown in a menu label.
struct Accelerator
{
    const char* keys; // in QKeySequence's portable text form
    int command;
};
std::span<const Accelerator> accelerators();

// The label without its mnemonic marks and accelerator text: the tooltip and fly-by text.
std::string plainLabel(const char* label);
