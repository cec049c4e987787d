#include "app/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

// Fontconfig loads its configuration once per process, whichever thread asks first; Qt's font
// database then finds it loaded.
FontConfigLoad::FontConfigLoad() : m_thread([] { FcInit(); }) {}

FontConfigLoad::~FontConfigLoad()
{
    wait();
}

void FontConfigLoad::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
