/*
 * Keeps the program's commands in one constant table that serves the menus, the toolbar and the
 * board, with two smaller tables for the board's popup buttons and the keys. Callers either walk a
 * whole table through commandTable or accelerators, or look up one entry by board button or
 * toolbar slot. Each lookup scans from the top and returns the first match as a pointer into the
 * table, or null. A row that has no place somewhere says so with button 0, slot -1 or a null text,
 * and the lookups must not take these values for real places. Nothing here changes at run time, so
 * call order does not matter.
 */
#include "rules/CommandTable.h"

#include "store/StringIds.h"

#include <algorithm>
#include <array>

namespace {

using O = CommandOwner;
// Rows of one menu share the same title constant, so a title is changed in one place. The
// ampersand stands before the letter that opens the menu from the keyboard: l in "Po&lis", d in
// "E&de".
constexpr const char* kFile = "&Fichiye";
constexpr const char* kEdit = "&Edite";
constexpr const char* kSchedule = "&Pwograme";
constexpr const char* kView = "&Gade";
constexpr const char* kFonts = "Po&lis";
constexpr const char* kHelpMenu = "E&de";
// This title and the next name submenus. A row in a submenu gives both titles: kBackup and
// kRestore carry kFile as popup and this one as submenu. A row with a null submenu sits directly
// in its popup, and kOptions has no popup at all.
constexpr const char* kBackupMenu = "&Anrejistre ak Retabli";
constexpr const char* kListsMenu = "&Lis Asiyasyon";

// clang-format off
constexpr CommandRow kCommands[] = {
    // id                    label                               popup      submenu      sep    button                   caption              slot owner
    {cmd::kPrint,            "&Enprime...\tCtrl+P",              kFile,     nullptr,     false, 0,                       nullptr,             4,   O::View},
    {cmd::kPrintPreview,     "Apèsi Enprime",                    kFile,     nullptr,     false, 0,                       nullptr,             5,   O::View},
    {cmd::kPrintSetup,       "Kongifirasyon Enprime...",         kFile,     nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kBuildExchange,    "Konstwi Dosye Ekspòtasyon (.c1d)", kFile,     nullptr,     true,  0,                       nullptr,             -1,  O::Document},
    {cmd::kImportExchange,   "Enpòte Dosye Kongregasyon (.c1d)", kFile,     nullptr,     false, 0,                       nullptr,             -1,  O::Document},
    {cmd::kExportCalendar,   "Ekspòte Kalandriye (.ics)",        kFile,     nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kBackup,           "Anrejistre",                       kFile,     kBackupMenu, true,  0,                       nullptr,             2,   O::Document},
    {cmd::kRestore,          "Retabli",                          kFile,     kBackupMenu, false, 0,                       nullptr,             -1,  O::Document},
    {cmd::kBackToBoard,      "Retounen nan Tablo Prensipal",     kFile,     nullptr,     true,  0,                       nullptr,             0,   O::View},
    {cmd::kClose,            "Fèmen",                            kFile,     nullptr,     true,  0,                       nullptr,             -1,  O::Frame},

    {cmd::kCongregations,    "&Kongregasyon",                    kEdit,     nullptr,     false, board::kCongregations,   "Kongregasyon",      14,  O::Document},
    {cmd::kBrothers,         "&Frè",                             kEdit,     nullptr,     false, board::kBrothers,        "Frè",               15,  O::Document},
    {cmd::kOurCongregation,  "&Kongregasyon Nou",                kEdit,     nullptr,     false, board::kOurCongregation, "Kongregasyon Nou",  17,  O::Document},
    {cmd::kTalksWeWant,      "&Diskou nou vle",                  kEdit,     nullptr,     false, board::kTalksWeWant,     "Diskou Nou Vle",    18,  O::Document},
    {cmd::kCircuits,         "&Sikonskripsyon",                  kEdit,     nullptr,     false, board::kCircuits,        "Sikonskripsyons",   -1,  O::Document},
    {cmd::kTalks,            "&Diskou",                          kEdit,     nullptr,     false, board::kTalks,           "Diskou",            16,  O::Document},
    {cmd::kHistory,          "&Istwa",                           kEdit,     nullptr,     true,  board::kHistory,         "Chanje Istwa",      -1,  O::Document},
    {cmd::kAvailability,     "&Disponibilite",                   kEdit,     nullptr,     false, 0,                       nullptr,             -1,  O::Document},

    {cmd::kSummary,          "&Rezime",                          kSchedule, nullptr,     false, board::kSummary,         "Rezime",            7,   O::Document},
    {cmd::kLocalTalks,       "&Diskou Lokal",                    kSchedule, nullptr,     false, board::kLocalTalks,      "Diskou Lokal",      8,   O::Document},
    {cmd::kChairman,         "&Prezidan",                        kSchedule, nullptr,     false, board::kChairman,        "Prezidan",          9,   O::Document},
    {cmd::kHospitality,      "&Ospitalite",                      kSchedule, nullptr,     false, board::kHospitality,     "Ospitalite",        10,  O::Document},
    {cmd::kReader,           "&Lektè",                           kSchedule, nullptr,     false, board::kReader,          "Lektè",             11,  O::Document},
    {cmd::kOutgoing,         "&Oratè kap Soti",                  kSchedule, nullptr,     false, board::kOutgoing,        "Oratè kap Soti",    12,  O::Document},

    {cmd::kProgram,          "&Pwogram",                         kView,     nullptr,     false, board::kProgram,         "Pwogram Aktyèl",    -1,  O::View},
    {cmd::kSpeakerTalks,     "&Oratè - Diskou",                  kView,     nullptr,     false, board::kSpeakerTalks,    "Oratè - Diskou",    -1,  O::View},
    {cmd::kTalkSpeakers,     "&Diskou - Oratè",                  kView,     nullptr,     false, board::kTalkSpeakers,    "Diskou - Oratè",    -1,  O::View},
    {cmd::kSpeakerHistory,   "&Istwa Oratè",                     kView,     nullptr,     true,  0,                       nullptr,             -1,  O::Document},
    {cmd::kTalkHistory,      "&Istwa Diskou",                    kView,     nullptr,     false, 0,                       nullptr,             -1,  O::Document},
    {cmd::kOutgoingHistory,  "&Istwa Diskou Deyò",               kView,     nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kTalkDates,        "Lis Dat Diskou Yo",                kView,     nullptr,     true,  board::kTalkDates,       "Lis Dat Diskou Yo", -1,  O::View},
    {cmd::kOutgoingNotice,   "Avi pou Oratè kap Soti",           kView,     kListsMenu,  false, 0,                       nullptr,             -1,  O::View},
    {cmd::kIncomingLetter,   "Lèt pou Oratè kap Vini",           kView,     kListsMenu,  false, 0,                       nullptr,             -1,  O::View},
    {cmd::kExchangeList,     "Lis Echanj Oratè",                 kView,     kListsMenu,  false, 0,                       nullptr,             -1,  O::View},
    {cmd::kLocalAssignments, "Asiyasyon pou Frè Lokal",          kView,     kListsMenu,  false, 0,                       nullptr,             -1,  O::View},
    {cmd::kCallList,         "Lis pou rele Oratè yo",            kView,     kListsMenu,  false, 0,                       nullptr,             -1,  O::View},
    {cmd::kOutgoingList,     "Lis Oratè kap Soti",               kView,     kListsMenu,  false, 0,                       nullptr,             -1,  O::View},
    {cmd::kReaderSchedule,   "Lektè Toudegad",                   kView,     nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kLocalTalkSheet,   "Tablo Diskou Lokal",               kView,     nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kLocalSpeakers,    "Oratè Lokal",                      kView,     nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kCoordinators,     "Kowòdonatè Diskou",                kView,     nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kSendLetter,       "Voye pa Imèl",                     kView,     nullptr,     true,  0,                       nullptr,             -1,  O::View},

    {cmd::kTitleFont,        "&Tit",                             kFonts,    nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kDateFont,         "&Dat",                             kFonts,    nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kTalkFont,         "&Diskou",                          kFonts,    nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kLegendFont,       "&Lejand",                          kFonts,    nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kSpeakerFont,      "Oratè",                            kFonts,    nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kTextFont,         "Tèks",                             kFonts,    nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kSmallFont,        "Tèks Piti",                        kFonts,    nullptr,     false, 0,                       nullptr,             -1,  O::View},
    {cmd::kDefaultFonts,     "Prefere",                          kFonts,    nullptr,     true,  0,                       nullptr,             -1,  O::View},

    {cmd::kOptions,          "&Opsyon yo",                       nullptr,   nullptr,     false, 0,                       nullptr,             -1,  O::Document},

    {cmd::kHelpContents,     "&Rezime",                          kHelpMenu, nullptr,     false, 0,                       nullptr,             -1,  O::Application},
    {cmd::kHelpIndex,        "&Indèks",                          kHelpMenu, nullptr,     false, 0,                       nullptr,             -1,  O::Frame},
    {cmd::kContextHelp,      "&Kontèks Èd",                      kHelpMenu, nullptr,     false, 0,                       nullptr,             21,  O::Frame},
    {cmd::kCheckFolder,      "&Verifye Done yo",                 kHelpMenu, nullptr,     true,  0,                       nullptr,             -1,  O::Document},
    {cmd::kAbout,            "&Enfòmasyon sou Ombry...",         kHelpMenu, nullptr,     true,  0,                       nullptr,             20,  O::Application},

    {0,                      nullptr,                            nullptr,   nullptr,     false, board::kClose,           "Fèmen Pwogram",     -1,  O::Board},
};

// Each item pairs a string id for its text with the command it sends. The commands in these three
// lists have button 0 in kCommands, so on the board they are reached through a popup, not through
// a button of their own. The lists must stand before kPopups, which refers to them.
constexpr BoardPopupItem kNoticeItems[] = {{str::kOutgoingNotice, cmd::kOutgoingNotice},
                                           {str::kIncomingLetter, cmd::kIncomingLetter}};
// The menu keeps these four together with the two notices in the kListsMenu submenu; the board
// splits the same six commands over two popup buttons. A command added to that submenu does not
// appear on the board until it is added to one of these lists.
constexpr BoardPopupItem kListItems[] = {{str::kExchangeList, cmd::kExchangeList},
                                         {str::kLocalAssignments, cmd::kLocalAssignments},
                                         {str::kCallList, cmd::kCallList},
                                         {str::kOutgoingList, cmd::kOutgoingList}};
// These commands show past assignments and belong to the kHistoryPopup button. The kHistory row of
// the Edit menu is a different command with its own board button and is not part of this list.
constexpr BoardPopupItem kHistoryItems[] = {{str::kSpeakerHistory, cmd::kSpeakerHistory},
                                            {str::kLocalTalkHistoryMenu, cmd::kTalkHistory},
                                            {str::kOutgoingHistoryMenu, cmd::kOutgoingHistory}};
// clang-format on

// The captions of the popup buttons are the program's own: the board names what each menu holds.
constexpr BoardPopup kPopups[] = {
    {board::kNoticesPopup, "Lèt ak Avi", kNoticeItems},
    {board::kListsPopup, "Lis Asiyasyon", kListItems},
    {board::kHistoryPopup, "Istwa", kHistoryItems},
};

// Keys are written as text, with the modifier before a plus sign. Only kContextHelp and
// kBackToBoard also have a row in kCommands; the other five ids have no label, menu place or owner
// there, so looking them up in that table finds nothing.
constexpr Accelerator kAccelerators[] = {
    {"F1", cmd::kHelp},           {"Shift+F1", cmd::kContextHelp}, {"F6", cmd::kNextPane},
    {"Shift+F6", cmd::kPrevPane}, {"Ctrl+N", cmd::kNewDocument},   {"Ctrl+O", cmd::kOpenDocument},
    {"Esc", cmd::kBackToBoard},
};

} // namespace

// The span stays valid for the whole run, as the table has static storage. Whoever walks it must
// allow for null texts: the last row belongs to the board alone and has id 0 and no label, popup
// or submenu, so it is not a command to put into a menu. Many rows have no caption, because they
// have no board button.
std::span<const CommandRow> commandTable()
{
    return kCommands;
}

// The popup buttons are not named by any row here, so a caller that handles board clicks needs
// findBoardPopup for those. The pointer refers to the constant table and must not be freed.
const CommandRow* findBoardButton(int button)
{
    // Button 0 marks the rows without a board button. Without this test the search would stop at
    // the first of them and return kPrint for a button that does not exist.
    if (button == 0)
        return nullptr;
    // The search compares the button field of each row and stops at the first equal one, so two
    // rows must not share a button other than 0; the later one could not be reached.
    const auto it = std::ranges::find(kCommands, button, &CommandRow::button);
    return it == std::end(kCommands) ? nullptr : &*it;
}

// Slots need not be filled without gaps: no row has slot 1, 3 or 6, for example, and such a slot
// gives null. Slot 4 gives kPrint and slot 0 gives kBackToBoard, so 0 is a real slot here, unlike
// the 0 of a board button.
const CommandRow* toolbarCommand(int slot)
{
    const auto it = std::ranges::find(kCommands, slot, &CommandRow::toolbarSlot);
    // The test for a negative slot is needed although the search has already run: -1 marks rows
    // without a toolbar place, and the search would have found kPrintSetup, the first of them.
    // Both conditions are checked before the iterator is followed, so the end of the table is not
    // read.
    return slot < 0 || it == std::end(kCommands) ? nullptr : &*it;
}

// Returns the popup with its caption and its items, or null for a button that opens no popup.
// Unlike findBoardButton it has no test for 0, because each entry of kPopups belongs to a button
// and none uses 0 as a mark for "no button".
const BoardPopup* findBoardPopup(int button)
{
    const auto it = std::ranges::find(kPopups, button, &BoardPopup::button);
    return it == std::end(kPopups) ? nullptr : &*it;
}

std::span<const Accelerator> accelerators()
{
    return kAccelerators;
}

// Makes a menu label fit for places that show plain text: "&Enprime...\tCtrl+P" becomes
// "Enprime..." and "Po&lis" becomes "Polis". The label itself is not changed.
std::string plainLabel(const char* label)
{
    std::string out;
    // A null label, as in the board's own row, is read as an empty text and gives an empty result.
    // The loop ends at the tab, which parts the label from its key text.
    for (const char* p = label ? label : ""; *p && *p != '\t'; ++p) {
        // Looking one character ahead stays inside the text, because the current one is an
        // ampersand and so at least the closing zero follows. A single ampersand at the very end
        // is dropped as well.
        if (*p == '&' && p[1] != '&')
            continue;
        out += *p;
        // Steps over the second of the pair, so that it is not read as the start of another mark.
        // "&&&Tit" gives "&Tit": the first two make one ampersand and the third marks the T.
        if (*p == '&')
            ++p; // "&&" is a literal ampersand
    }
    return out;
}
