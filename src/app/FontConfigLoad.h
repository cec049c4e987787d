#pragma once
// The system's font configuration, read on a thread of its own at start-up: the first text the main
// window lays out would otherwise wait for it, and with many fonts that is a long wait.
#include <thread>

class FontConfigLoad
{
  public:
    FontConfigLoad();
    ~FontConfigLoad(); // waits
    FontConfigLoad(const FontConfigLoad&) = delete;
    FontConfigLoad& operator=(const FontConfigLoad&) = delete;

    void wait();

  private:
    std::thread m_thread;
};
