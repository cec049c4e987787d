#pragma once
// The rules of the main window that need no widget: which commands and board buttons are enabled,
// the window title and the status bar's date. Qt-free.
#include "platform/Clock.h"

#include <string>

class CObDoc;

enum class ViewMode
{
    Board,
    Report
};

// Whether the menu and toolbar command `id` is enabled, by the document's state and the view's mode;
// a command without an enabling rule always is. `letterShown`: the view shows a letter or a notice.
bool commandEnabled(int id, const CObDoc& doc, ViewMode mode, bool letterShown = false);
// Whether action board button `button` is enabled. The board keeps its own rules: its schedule
// buttons stay usable where the menu item is not (for example "Prezidan" without local brothers).
bool boardButtonEnabled(int button, const CObDoc& doc);
// The section of the help page that help command `id` opens, "" for its top: the index opens the
// list of topics, context help the topic of what the window shows.
std::string helpTopic(int id, ViewMode mode);
// The first part of template string 2 (before its "\n").
std::string frameTitle();
// `date` as "%b %d, %Y" with the program's month abbreviations, e.g. "Des 19, 2026".
std::string statusDateText(const LocalDate& date);
