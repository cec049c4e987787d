#pragma once
// The edge between the program's Windows-1252 texts and Qt's Unicode strings.
#include <QString>

#include <string>

class QLineEdit;

QString toQt(const std::string& cp1252);
std::string fromQt(const QString& text);
// Limits an edit to `maxChars` characters, each one that Windows-1252 can hold.
void limitEdit(QLineEdit* edit, int maxChars);
