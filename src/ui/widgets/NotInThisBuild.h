#pragma once
// What a command of a later version says instead of doing nothing.
#include "platform/Prompt.h"
#include "store/StringTable.h"

inline void showNotInThisBuild(Prompt& prompt)
{
    prompt.ask(str::kNotInThisBuild, LoadString(str::kNotInThisBuild), Prompt::Ok);
}
