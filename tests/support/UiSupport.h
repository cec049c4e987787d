#pragma once
// Support for dialog tests: a scripted Prompt that fails the test on a surprise, control lookup
// that names what is missing, and a document over in-memory files.
#include "platform/Clock.h"
#include "platform/MemoryFiles.h"
#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "store/CObDoc.h"
#include "store/Profile.h"

#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <source_location>
#include <string>
#include <type_traits>
#include <vector>

class QWidget;

// Answers the questions it was told to expect, in order. When it goes (for the prompt of a test's
// UiDoc: at the end of the test function) a question it was not told to expect, or an expected one
// never asked, fails the running test, naming the string id and the text.
class ScriptedPrompt : public Prompt
{
  public:
    ScriptedPrompt() = default;
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;
    ~ScriptedPrompt() override;

    void expect(int textId, Answer answer, std::source_location at = std::source_location::current())
    {
        m_script.push_back({textId, answer, at});
    }
    Answer ask(int textId, const std::string& text, Buttons buttons) override;
    bool allAsked() const { return m_script.empty() && m_unexpected.empty(); }
    const std::vector<std::string>& unexpected() const { return m_unexpected; }
    const std::vector<std::string>& asked() const { return m_asked; } // the texts, in order
    // Fails the running test for every surprise and every question still expected, then forgets
    // them (the destructor does this; a test may call it earlier).
    void verify();

  private:
    struct Step
    {
        int textId;
        Answer answer;
        std::source_location at; // where the test expected it
    };
    std::deque<Step> m_script;
    std::vector<std::string> m_unexpected;
    std::vector<std::string> m_asked;
};

void failMissingChild(const QObject& parent, const char* id, const char* type, std::source_location at);

// The control `id` (objectName) of type T inside `parent`. A missing one fails the running test,
// naming the id, the type and the parent's class, and a hidden stand-in is returned so that the
// test goes on to its end instead of crashing on a null pointer.
template <class T>
T* child(const QObject& parent, const char* id, std::source_location at = std::source_location::current())
{
    if (T* found = parent.findChild<T*>(QString::fromLatin1(id)))
        return found;
    failMissingChild(parent, id, T::staticMetaObject.className(), at);
    if constexpr (std::is_default_constructible_v<T>) {
        T* standIn = new T;
        QObject::connect(&parent, &QObject::destroyed, [standIn] { delete standIn; });
        return standIn;
    } else {
        qFatal("no stand-in for the missing control %s", id);
    }
}
// Types `text` into `widget` key by key as a user would, letters beyond ASCII included (which
// QTest::keyClicks refuses).
void typeKeys(QWidget* widget, const QString& text);

// Presses Tab (on the widget that has the focus) until `target` has it, as a user does to reach a
// control; false when it never comes.
bool tabTo(QWidget* target);

// The modal seam for as long as it lives: dialogs run through the hook it is given or that is set
// (setModalHook) while it lives, and when it goes the hook it found is back (none, at the end of a
// test). Finding a hook that no live scope set, one left over from an earlier test, stops the run.
class ModalHookScope
{
  public:
    explicit ModalHookScope(ModalHook hook = {});
    ModalHookScope(const ModalHookScope&) = delete;
    ModalHookScope& operator=(const ModalHookScope&) = delete;
    ~ModalHookScope();

  private:
    ModalHook m_found;
};

// A document on in-memory files, loaded as at start-up on 6 January 2025. It holds the modal seam
// for the test: a hook the test sets is gone with it.
struct UiDoc
{
    ModalHookScope modal; // first, so that it goes last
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
