/*
 * Carries questions from a worker thread to the thread that owns the relay, and the answers back.
 * The asker puts a pointer to a Question on its own stack into m_pending and sleeps; finish,
 * looping on the owner's thread, answers it through the target and wakes the asker. One mutex
 * guards that exchange and the done, abandoned and failure state. The thread of one start must be
 * joined, by finish or abandon, before the next start.
 */
#include "platform/PromptRelay.h"

#include <utility>

PromptRelay::PromptRelay(Prompt& target) : m_target(target), m_owner(std::this_thread::get_id()) {}

PromptRelay::~PromptRelay()
{
    abandon();
}

void PromptRelay::abandon()
{
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void PromptRelay::start(std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        m_done = false;
        m_abandoned = false;
        m_failure = nullptr;
    }
    // Assigning over a thread that is still joinable would end the program.
    m_worker = std::thread([this, work = std::move(work)] {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            // An exception leaving the thread's function would call std::terminate, so it is kept
            // for finish.
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(m_mutex);
            m_failure = failure;
            m_done = true;
        }
        m_changed.notify_all();
    });
}

void PromptRelay::finish()
{
    if (!m_worker.joinable())
        return;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_done || (m_pending && !m_pending->answer); });
        if (m_pending && !m_pending->answer) {
            Question& q = *m_pending;
            lock.unlock();
            const Answer a = answer(q); // the worker waits: `q` stays put until it has an answer
            lock.lock();
            q.answer = a;
            m_changed.notify_all();
            continue;
        }
        break; // done, and no question left unanswered
    }
    const std::exception_ptr failure = std::exchange(m_failure, nullptr);
    lock.unlock();
    m_worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

Prompt::Answer PromptRelay::ask(int textId, const std::string& text, Buttons buttons)
{
    Question q{textId, {}, text, buttons, false, {}};
    return relay(q);
}

void PromptRelay::showError(int textId, const std::string& caption, const std::string& text)
{
    Question q{textId, caption, text, Ok, true, {}};
    relay(q);
}

Prompt::Answer PromptRelay::answer(const Question& q)
{
    if (!q.error)
        return m_target.ask(q.textId, q.text, q.buttons);
    m_target.showError(q.textId, q.caption, q.text);
    return AnswerOk;
}

Prompt::Answer PromptRelay::relay(Question& q)
{
    // The owner must not queue a question: it would wait for an answer that only its own finish
    // loop gives.
    if (std::this_thread::get_id() == m_owner)
        return answer(q);
    std::unique_lock lock(m_mutex);
    // One question at a time: a second asker (the work has one thread, so none today) waits its turn.
    m_changed.wait(lock, [this] { return !m_pending || m_abandoned; });
    if (m_abandoned)
        return unattendedAnswer(q.buttons);
    m_pending = &q;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return q.answer.has_value() || m_abandoned; });
    // Cleared before the caller's Question goes out of scope; notifying then lets a waiting asker
    // take the place.
    m_pending = nullptr;
    m_changed.notify_all();
    return q.answer.value_or(unattendedAnswer(q.buttons));
}
