#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

// The seams every dialog test relies on.
class SmokeTest : public QObject
{
    Q_OBJECT
  private slots:
    void modalHookReplacesExec()
    {
        int calls = 0;
        const ModalHookScope modal([&](QDialog&) {
            ++calls;
            return int(QDialog::Accepted);
        });
        QDialog d;
        QCOMPARE(runModal(d), int(QDialog::Accepted));
        QCOMPARE(calls, 1);
    }
    // A hook a test sets goes with its UiDoc; a scope inside it answers for a while, then the
    // hook it found is back.
    void modalHookGoesWithItsScope()
    {
        const auto answer = [](int result) { return [result](QDialog&) { return result; }; };
        QDialog d;
        {
            UiDoc u;
            setModalHook(answer(QDialog::Accepted));
            {
                const ModalHookScope inner(answer(QDialog::Rejected));
                QCOMPARE(runModal(d), int(QDialog::Rejected));
                UiDoc reloaded; // a second document in the same test keeps the hook too
            }
            QCOMPARE(runModal(d), int(QDialog::Accepted));
        }
        QVERIFY(!currentModalHook());
    }
    void editsTakeOnlyWindows1252Characters()
    {
        QLineEdit e;
        limitEdit(&e, 5);
        e.insert(QStringLiteral("Pyè"));
        e.insert(QStringLiteral("\u0103")); // ă cannot be stored
        QTest::keyClicks(&e, QStringLiteral("xyz"));
        QCOMPARE(e.text(), QStringLiteral("Pyèxy"));
        QCOMPARE(fromQt(e.text()), std::string("Py\xE8xy"));
    }
    void documentFixtureLoads()
    {
        UiDoc u;
        QCOMPARE(u.addCong("Jakmèl"), 1);
        QCOMPARE(int(u.doc->congs().size()), 1);
        QVERIFY(u.prompt.allAsked());
    }
};

OMBRY_QT_TEST(SmokeTest)
#include "SmokeTest.moc"
