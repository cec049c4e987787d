#pragma once
// Small results the three pickers share. Qt-free.
#include <string>

// A button whose caption is computed from the data, and whether it shows.
struct ButtonState
{
    std::string text;
    bool visible = false;
};

// A line of the speaker or congregation list; `position` is the item data (a table position).
struct PickLine
{
    std::string text;
    int position;
};

// What OK of the speaker and congregation pickers does.
struct PickOk
{
    enum class Action
    {
        Cancel, // nothing selected: close as cancelled
        Accept, // close with OK; `position` is the chosen table position
        Refuse  // show `refusal` (string id `refusalId`) and stay open
    };
    Action action = Action::Cancel;
    int position = -1;
    int refusalId = 0;
    std::string refusal;
};
