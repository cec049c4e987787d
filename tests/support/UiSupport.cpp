#include "support/UiSupport.h"

#include "store/RecordBytes.h"
#include "store/TextField.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

Prompt::Answer ScriptedPrompt::ask(int textId, const std::string& text, Buttons buttons)
{
    m_asked.push_back(text);
    if (m_script.empty() || m_script.front().textId != textId) {
        m_unexpected.push_back(std::to_string(textId) + ": " + text);
        return buttons == Ok || buttons == OkCancel ? AnswerOk : AnswerNo;
    }
    const Answer a = m_script.front().answer;
    m_script.pop_front();
    return a;
}

UiDoc::UiDoc()
{
    settings = std::make_unique<SettingsFile>(iniFiles, "ombry.INI");
    load();
}

CObDoc& UiDoc::load()
{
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

void saveScreenshot(QWidget* widget, const std::string& name)
{
    const char* dir = std::getenv("OMBRY_SCREENSHOTS");
    if (!dir || !widget)
        return;
    QDir().mkpath(dir);
    widget->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}
