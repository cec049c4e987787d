#pragma once
// The handlers of the main window's commands, one row per command id of the command table (its
// enabling rule lives beside that table, in commandEnabled). A command with no row says that it is
// not in this build.
#include <span>

class CMainFrame;
class CObDoc;
class CObView;
class Prompt;

// What a handler works on.
struct CommandContext
{
    CMainFrame& frame;
    CObDoc& doc;
    Prompt& prompt;
    CObView& view;
    int id; // the command run, for a handler that serves several
};

using CommandHandler = void (*)(const CommandContext& context);

struct CommandHandlerRow
{
    int id;
    CommandHandler run;
};

std::span<const CommandHandlerRow> commandHandlers();
// The handler of command `id`, or nullptr.
CommandHandler findCommandHandler(int id);
