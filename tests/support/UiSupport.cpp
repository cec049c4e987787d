/*
 * Turns surprises in a dialog test into failures while the test runs on to its end. ScriptedPrompt
 * collects mismatches as questions come and reports them in verify, which its destructor also
 * calls; a missing control is reported through the same failTest. ModalHookScope counts the live
 * scopes to tell a nested hook from a leftover one. UiDoc joins these with an in-memory document,
 * and its settings must exist before load builds that document.
 */
#include "support/UiSupport.h"

#include "platform/qt/QtText.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace {

// A failure of the running test; outside a test function only a warning can be given.
void failTest(const std::string& message, std::source_location at = std::source_location::current())
{
    if (QTest::currentTestFunction())
        QTest::qFail(message.c_str(), at.file_name(), static_cast<int>(at.line()));
    else
        qWarning("%s", message.c_str());
}

std::string shown(const std::string& cp1252)
{
    return toQt(cp1252).toStdString();
}

} // namespace

ScriptedPrompt::~ScriptedPrompt()
{
    verify();
}

Prompt::Answer ScriptedPrompt::ask(int textId, const std::string& text, Buttons buttons)
{
    m_asked.push_back(text);
    // Only the front step can match, and a mismatch leaves it in place. With A and B expected,
    // asking B first is recorded as a surprise, and a later A still gets its scripted answer.
    if (m_script.empty() || m_script.front().textId != textId) {
        std::string what = "unexpected question " + std::to_string(textId) + ": \"" + shown(text) + "\"";
        if (!m_script.empty())
            what += " (expected " + std::to_string(m_script.front().textId) + ")";
        m_unexpected.push_back(what);
        return unattendedAnswer(buttons);
    }
    const Answer a = m_script.front().answer;
    m_script.pop_front();
    return a;
}

void ScriptedPrompt::verify()
{
    for (const std::string& u : m_unexpected)
        failTest(u);
    // After another failure the test may have stopped before its questions came.
    if (!QTest::currentTestFailed())
        for (const Step& s : m_script)
            failTest("question " + std::to_string(s.textId) + " (\"" + shown(LoadString(s.textId)) +
                         "\") was expected but never asked",
                     s.at);
    // Cleared so that the destructor reports nothing a second time after an explicit call.
    m_unexpected.clear();
    m_script.clear();
}

void failMissingChild(const QObject& parent, const char* id, const char* type, std::source_location at)
{
    std::string message =
        std::string("no ") + type + " \"" + id + "\" in " + parent.metaObject()->className();
    // Searches again by name alone, so that the message tells a control of another type from one
    // that is absent.
    if (const QObject* other = parent.findChild<QObject*>(QString::fromLatin1(id)))
        message += std::string(" (\"") + id + "\" is a " + other->metaObject()->className() + ")";
    failTest(message, at);
}

void typeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Qt's codes for ASCII letters are those of the capitals: 'a' gives 0x41, Key_A. For a
        // letter such as è the key is 0 and the event's text alone carries it.
        const int key = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

bool tabTo(QWidget* target)
{
    // The limit of 100 ends the search when Tab never reaches the target.
    for (int i = 0; i < 100 && QApplication::focusWidget() != target; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return false;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
}

namespace {
int liveModalScopes = 0;
} // namespace

ModalHookScope::ModalHookScope(ModalHook hook) : m_found(currentModalHook())
{
    // Inside another live scope a hook may rightly be set already, so only the outermost one
    // checks.
    if (liveModalScopes == 0 && m_found)
        qFatal("a modal hook is still set from an earlier test: set hooks while a UiDoc or ModalHookScope "
               "lives");
    ++liveModalScopes;
    if (hook)
        setModalHook(std::move(hook));
}

ModalHookScope::~ModalHookScope()
{
    setModalHook(std::move(m_found));
    --liveModalScopes;
}

UiDoc::UiDoc()
{
    settings = std::make_unique<SettingsFile>(iniFiles, "ombry.INI");
    load();
}

CObDoc& UiDoc::load()
{
    // The new document is built before the old one is destroyed; references to the old one are
    // invalid afterwards.
    doc = std::make_unique<CObDoc>(files, clock, prompt, *settings);
    doc->OnNewDocument();
    return *doc;
}

int UiDoc::addCong(const std::string& name, int dayOdd, int dayEven)
{
    CongRecord r = zeroRecord<CongRecord>();
    setText(r.name, name);
    r.dayOdd = static_cast<std::uint8_t>(dayOdd);
    r.dayEven = static_cast<std::uint8_t>(dayEven);
    return doc->AddCong(r).value_or(0);
}

int UiDoc::addBrother(const std::string& first, const std::string& surname, int congId, std::uint8_t roles)
{
    BrotherRecord r = zeroRecord<BrotherRecord>();
    setText(r.first, first);
    setText(r.surname, surname);
    r.congregation = static_cast<std::uint16_t>(congId);
    r.roles = roles;
    return doc->AddBrother(r, zeroRecord<BrotherExtRecord>()).value_or(0);
}
