#pragma once
// Qt's own windows (the print, preview, file, font and colour dialogs, an edit's context menu) in
// the language nearest to the program's for which the system has Qt's translations. Haitian
// Creole has none; French is the nearest; Qt's built-in English is the last resort.
#include <QString>
#include <QStringList>

class QTranslator;

// The languages to try, best first, as Qt's translation files name them ("pt_BR"): the system's
// own (any English left out: it is what Qt shows without a translation), then "ht" and "fr".
QStringList qtLanguages(const QStringList& systemLanguages);
// Installs Qt's translation for the first of `languages` found in `folder` (by default Qt's own
// translations folder) and returns it, owned by the application; nullptr when there is none.
QTranslator* installQtTranslation(const QStringList& languages, const QString& folder = QString());
