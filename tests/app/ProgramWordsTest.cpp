// The program speaks its own language in the windows Qt draws for it: the buttons of its message
// boxes carry its own captions, and Qt's own dialogs speak the nearest language Qt has.
#include "app/CObApp.h"
#include "app/QtTranslation.h"
#include "platform/Prompt.h"
#include "support/QtTestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>

namespace {

// Builds a new box at each call, so the caption comes from the translators installed at that
// moment and can be compared before and after an install.
QString qtCancel()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

// Sorting makes the comparison independent of the order in which the box lists its buttons, so the
// expected lists must be sorted too: "Anile", "Non", "Wi".
QStringList captionsOf(const QMessageBox& box)
{
    QStringList texts;
    for (const QAbstractButton* b : box.buttons())
        texts << b->text();
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

// QTest stores column values through Qt's meta-type system, so addColumn and QFETCH need both
// enums declared here.
Q_DECLARE_METATYPE(Prompt::Buttons)
Q_DECLARE_METATYPE(Prompt::Answer)

class ProgramWordsTest : public QObject
{
    Q_OBJECT

  private slots:
    // Each kind of box: its captions (sorted), its default button, the button clicked and the
    // answer that click gives.
    void messageBoxesUseTheProgramsCaptions_data()
    {
        // Each row must stream its values in this column order and with these types; QFETCH finds
        // them again by name.
        QTest::addColumn<Prompt::Buttons>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("byDefault");
        QTest::addColumn<QString>("click");
        QTest::addColumn<Prompt::Answer>("answer");
        QTest::newRow("ok") << Prompt::Ok << QStringList{"OK"} << "OK"
                            << "OK" << Prompt::AnswerOk;
        QTest::newRow("ok cancel") << Prompt::OkCancel << QStringList{"Anile", "OK"} << "OK"
                                   << "Anile" << Prompt::AnswerCancel;
        QTest::newRow("yes no") << Prompt::YesNo << QStringList{"Non", "Wi"} << "Wi"
                                << "Wi" << Prompt::AnswerYes;
        // Same captions as the row above; only the default button differs, "Non" instead of "Wi".
        QTest::newRow("yes no, no first") << Prompt::YesNoDefaultNo << QStringList{"Non", "Wi"} << "Non"
                                          << "Non" << Prompt::AnswerNo;
        QTest::newRow("yes no cancel") << Prompt::YesNoCancel << QStringList{"Anile", "Non", "Wi"} << "Wi"
                                       << "Wi" << Prompt::AnswerYes;
    }
    void messageBoxesUseTheProgramsCaptions()
    {
        QFETCH(Prompt::Buttons, buttons);
        QFETCH(QStringList, captions);
        QFETCH(QString, byDefault);
        QFETCH(QString, click);
        QFETCH(Prompt::Answer, answer);

        CObApp app({"/nonexistent", "/nonexistent/ombry.INI"}); // its own message boxes
        QStringList seen;
        // "?" remains if the timer found no message box, while an empty string means a box without
        // a default button.
        QString seenDefault = "?";
        bool clicked = false;
        // Queued before ask() is called, because ask() returns only once the box is answered: the
        // lambda runs from the event loop that the open box keeps going.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = captionsOf(*box);
            seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == click) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    clicked = true;
                    // Leaves before reject(), which is meant only for a box without the wanted
                    // button.
                    return;
                }
            // With no matching caption the box must still be closed, or ask() would keep waiting;
            // clicked stays false and fails the test.
            box->reject();
        });
        const Prompt::Answer got = app.prompt().ask(0, "Kesyon?", buttons);
        // Captions are compared first, so a wrong one shows up as a list difference and not just
        // as a missed click.
        QCOMPARE(seen, captions);
        QCOMPARE(seenDefault, byDefault);
        QVERIFY(clicked);
        QCOMPARE(got, answer);
    }

    void qtLanguagesPutTheSystemFirstAndEnglishLast_data()
    {
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QStringList>("tried");
        QTest::newRow("C locale") << QStringList{"C"} << QStringList{"ht", "fr"};
        QTest::newRow("English") << QStringList{"en-US", "en"} << QStringList{"ht", "fr"};
        // Dashes become underscores, and the fallbacks "ht" and "fr" follow the system's own
        // languages.
        QTest::newRow("Spanish") << QStringList{"es-ES", "es"} << QStringList{"es_ES", "es", "ht", "fr"};
        // "en-GB" is dropped from the list, as "C" and the other English names are in the rows
        // above.
        QTest::newRow("Brazilian") << QStringList{"pt-BR", "en-GB"} << QStringList{"pt_BR", "ht", "fr"};
        // "fr" already comes from the system, so it is not repeated and only "ht" is added.
        QTest::newRow("French") << QStringList{"fr-CA", "fr"} << QStringList{"fr_CA", "fr", "ht"};
    }
    void qtLanguagesPutTheSystemFirstAndEnglishLast()
    {
        QFETCH(QStringList, system);
        QFETCH(QStringList, tried);
        QCOMPARE(qtLanguages(system), tried);
    }

    // An English or C system has no Creole translation of Qt's dialogs: they speak French, which
    // the set-up installs (qt6-translations-l10n).
    void qtDialogsSpeakFrenchWhereNoCreoleIs()
    {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        QVERIFY2(QFile::exists(folder + "/qtbase_fr.qm"), "install qt6-translations-l10n (tools/setup.sh)");
        // Establishes the English caption first, so that "Annuler" below can only come from the
        // translator just installed.
        QCOMPARE(qtCancel(), QString("Cancel"));
        QTranslator* installed = installQtTranslation(qtLanguages({"C"}));
        QVERIFY(installed);
        // The list tried is "ht", then "fr", so this file name shows that the search went on to
        // the second entry.
        QCOMPARE(QFileInfo(installed->filePath()).fileName(), QString("qtbase_fr.qm"));
        QCOMPARE(qtCancel(), QString("Annuler"));
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QString("Imprimer"));
        // The caller owns the translator; it is taken out here because the next test expects
        // "Cancel" again.
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }

    void withoutTranslationsQtKeepsItsEnglish()
    {
        QTemporaryDir empty;
        // An empty folder holds neither language's file, so the result is null and Qt's built-in
        // text stays.
        QVERIFY(!installQtTranslation(qtLanguages({"C"}), empty.path()));
        QCOMPARE(qtCancel(), QString("Cancel"));
    }
};

OMBRY_QT_TEST(ProgramWordsTest)
#include "ProgramWordsTest.moc"
