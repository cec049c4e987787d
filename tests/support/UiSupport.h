#pragma once
// Support for dialog tests: a scripted Prompt, a document over in-memory files and
// screenshots into build/screenshots.
#include "platform/Clock.h"
#include "platform/MemoryFiles.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/Profile.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class QWidget;

// Answers the questions it was told to expect, in order; anything else is recorded as unexpected.
class ScriptedPrompt : public Prompt
{
  public:
    void expect(int textId, Answer answer) { m_script.push_back({textId, answer}); }
    Answer ask(int textId, const std::string& text, Buttons buttons) override;
    bool allAsked() const { return m_script.empty() && m_unexpected.empty(); }
    const std::vector<std::string>& unexpected() const { return m_unexpected; }
    const std::vector<std::string>& asked() const { return m_asked; } // the texts, in order

  private:
    struct Step
    {
        int textId;
        Answer answer;
    };
    std::deque<Step> m_script;
    std::vector<std::string> m_unexpected;
    std::vector<std::string> m_asked;
};

// A document on in-memory files, loaded as at start-up on 6 January 2025.
struct UiDoc
{
    MemoryFiles files;
    MemoryFiles iniFiles;
    FixedClock clock{"250106"};
    ScriptedPrompt prompt;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<CObDoc> doc;

    UiDoc();
    // Loads (again) from the files as they are now.
    CObDoc& load();
    // Adds a congregation / brother through the document and returns its id.
    int addCong(const std::string& name, int dayOdd = 0, int dayEven = 0);
    int addBrother(const std::string& first, const std::string& surname, int congId, std::uint8_t roles = 0);
};

// Grabs `widget` into $OMBRY_SCREENSHOTS/<name>.png (nothing when the variable is unset).
void saveScreenshot(QWidget* widget, const std::string& name);
