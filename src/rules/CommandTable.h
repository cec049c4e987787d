#pragma once
// The commands of the main window as data: the menu label and accelerator text of each, its popup,
// its toolbar slot and action board button, and who handles it. The menu, the toolbar and the board
// are built from this table. Qt-free; labels are UTF-8 literals.
#include "rules/CommandIds.h"

#include <span>
#include <string>

// The buttons of the action board, by group; each carries its id as objectName.
namespace board {
constexpr int kProgram = 122;
constexpr int kSpeakerTalks = 130;
constexpr int kTalkSpeakers = 131;
constexpr int kTalkDates = 132;
constexpr int kNoticesPopup = 128;
constexpr int kListsPopup = 119;
constexpr int kHistoryPopup = 129;
constexpr int kSummary = 117;
constexpr int kLocalTalks = 115;
constexpr int kChairman = 125;
constexpr int kHospitality = 126;
constexpr int kReader = 127;
constexpr int kOutgoing = 124;
constexpr int kCongregations = 109;
constexpr int kBrothers = 114;
constexpr int kOurCongregation = 121;
constexpr int kTalksWeWant = 123;
constexpr int kCircuits = 118;
constexpr int kTalks = 120;
constexpr int kHistory = 116;
constexpr int kClose = 110;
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
