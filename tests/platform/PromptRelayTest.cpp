#include "platform/PromptRelay.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Answers from a list and notes on which thread each question came.
struct ListPrompt : Prompt
{
    std::vector<Answer> answers;
    std::vector<int> asked;
    std::vector<std::thread::id> threads;
    Answer ask(int textId, const std::string&, Buttons) override
    {
        asked.push_back(textId);
        threads.push_back(std::this_thread::get_id());
        const Answer a = answers.empty() ? AnswerOk : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return a;
    }
};

} // namespace

// The work's questions are asked on the thread that started it, in their order, and the work goes
// on with each answer; a question of the owning thread goes straight through.
TEST(PromptRelay, AsksTheWorksQuestionsOnTheOwningThread)
{
    ListPrompt target;
    target.answers = {Prompt::AnswerYes, Prompt::AnswerNo, Prompt::AnswerCancel};
    PromptRelay relay(target);
    std::vector<Prompt::Answer> got;
    relay.start([&] {
        got.push_back(relay.ask(1, "a", Prompt::YesNo));
        got.push_back(relay.ask(2, "b", Prompt::YesNo));
        relay.showError(3, "caption", "c");
    });
    relay.finish();
    EXPECT_EQ(got, (std::vector<Prompt::Answer>{Prompt::AnswerYes, Prompt::AnswerNo}));
    EXPECT_EQ(target.asked, (std::vector<int>{1, 2, 3}));
    for (const std::thread::id id : target.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(relay.started());

    EXPECT_EQ(relay.ask(4, "d", Prompt::YesNo), Prompt::AnswerOk) << "the owner asks directly";
    EXPECT_EQ(target.asked.back(), 4);
}

TEST(PromptRelay, FinishRethrowsWhatTheWorkThrew)
{
    ListPrompt target;
    PromptRelay relay(target);
    relay.start([&] {
        relay.ask(1, "before", Prompt::Ok);
        throw std::runtime_error("broken");
    });
    EXPECT_THROW(relay.finish(), std::runtime_error);
    EXPECT_EQ(target.asked, (std::vector<int>{1}));
}

// Nobody waits in `finish`: the work is not left hanging on its question, which gets the unattended
// answer and is never shown.
TEST(PromptRelay, AbandonedWorkGetsTheUnattendedAnswers)
{
    ListPrompt target;
    Prompt::Answer yesNo = Prompt::AnswerYes, ok = Prompt::AnswerCancel;
    {
        PromptRelay relay(target);
        relay.start([&] {
            yesNo = relay.ask(1, "a", Prompt::YesNo);
            ok = relay.ask(2, "b", Prompt::OkCancel);
        });
        relay.abandon();
    }
    EXPECT_EQ(yesNo, Prompt::AnswerNo);
    EXPECT_EQ(ok, Prompt::AnswerOk);
    EXPECT_TRUE(target.asked.empty());
}
