/*
 * Picks and installs the translation of Qt's own texts. The first function turns the system's
 * language list into an ordered list of candidates, and the second installs the first one that
 * loads.
 */
#include "app/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QStringList qtLanguages(const QStringList& systemLanguages)
{
    QStringList languages;
    for (QString language : systemLanguages) {
        // Qt's files use an underscore, so "pt-BR" becomes "pt_BR" before the comparisons below.
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (language.isEmpty() || language == QLatin1String("C") || language.startsWith(QLatin1String("en")))
            continue;
        if (!languages.contains(language))
            languages << language;
    }
    // Added only where missing, by exact name: "fr-FR", "en-US" gives fr_FR, ht, fr.
    for (const char* nearest : {"ht", "fr"})
        if (!languages.contains(QLatin1String(nearest)))
            languages << QLatin1String(nearest);
    return languages;
}

QTranslator* installQtTranslation(const QStringList& languages, const QString& folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // One translator is tried for every language; the application owns it unless none loads and it
    // is deleted.
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& language : languages)
        // qtbase holds the texts of every Qt dialog the program opens.
        if (translator->load(QLatin1String("qtbase_") + language, from) &&
            QCoreApplication::installTranslator(translator))
            return translator;
    delete translator;
    return nullptr;
}
