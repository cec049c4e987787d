#pragma once
// Work done on a thread of its own that may still ask questions: they are asked through the prompt
// of the thread that started it, while that thread waits in `finish`. The program loads its folder
// this way while the window system starts. Qt-free.
#include "platform/Prompt.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class PromptRelay : public Prompt
{
  public:
    // The thread that makes the relay owns it: its questions go straight to `target`.
    explicit PromptRelay(Prompt& target);
    // Waits for unfinished work (as `abandon`).
    ~PromptRelay() override;
    PromptRelay(const PromptRelay&) = delete;
    PromptRelay& operator=(const PromptRelay&) = delete;

    // Runs `work` on a new thread; it asks through this relay. One piece of work at a time.
    void start(std::function<void()> work);
    bool started() const { return m_worker.joinable(); }
    // On the owning thread: asks the work's questions as they come until it ends, then rethrows
    // what it threw.
    void finish();
    // Waits for the work without asking anything more: its questions get the unattended answer.
    void abandon();

    Answer ask(int textId, const std::string& text, Buttons buttons) override;
    void showError(int textId, const std::string& caption, const std::string& text) override;

  private:
    struct Question
    {
        int textId = 0;
        std::string caption, text;
        Buttons buttons = Ok;
        bool error = false;
        std::optional<Answer> answer;
    };
    Answer relay(Question& q);
    Answer answer(const Question& q);

    Prompt& m_target;
    const std::thread::id m_owner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Question* m_pending = nullptr;
    bool m_done = false;
    bool m_abandoned = false;
    std::exception_ptr m_failure;
    std::thread m_worker;
};
