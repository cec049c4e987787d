/*
 * Bridges Windows-1252 strings and QString by way of UTF-8, and keeps line edits from accepting
 * characters the stored texts cannot hold.
 */
#include "platform/qt/QtText.h"

#include "platform/Codec.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Refuses any character a text field of the data files cannot hold.
class Cp1252Validator : public QValidator
{
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Whole code points are tested, so a surrogate pair counts as one character.
        for (const char32_t cp : input.toUcs4())
            if (!isCp1252Representable(cp) || cp < 0x20)
                return Invalid;
        return Acceptable;
    }
};

} // namespace

QString toQt(const std::string& cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

std::string fromQt(const QString& text)
{
    return utf8ToCp1252(text.toStdString());
}

void limitEdit(QLineEdit* edit, int maxChars)
{
    edit->setMaxLength(maxChars);
    // The edit owns its validator as parent.
    edit->setValidator(new Cp1252Validator(edit));
}
