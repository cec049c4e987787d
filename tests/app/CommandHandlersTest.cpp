// Every command the window can be sent has a handler, or is knowingly without one.
#include "app/CommandHandlers.h"
#include "rules/CommandTable.h"
#include "support/QtTestMain.h"

#include <QTest>

#include <set>

namespace {

// Every id the menu, the toolbar, the board, its popups and the accelerators send. The board's own
// close button (id 0) is handled by the board, which asks the window to close.
std::set<int> sentCommands()
{
    std::set<int> ids;
    for (const CommandRow& row : commandTable())
        if (row.id != 0)
            ids.insert(row.id);
    for (int button : {board::kNoticesPopup, board::kListsPopup, board::kHistoryPopup})
        for (const BoardPopupItem& item : findBoardPopup(button)->items)
            ids.insert(item.command);
    for (const Accelerator& key : accelerators())
        ids.insert(key.command);
    return ids;
}

} // namespace

class CommandHandlersTest : public QObject
{
    Q_OBJECT
  private slots:
    // Every command the menu, the toolbar, the board and the keys send does something.
    void everyCommandHasAHandler()
    {
        for (int id : sentCommands())
            QVERIFY2(findCommandHandler(id) != nullptr, QByteArray::number(id) + " has no handler");
    }

    // One row a command, and none for a command that nothing sends.
    void handlersAreOneRowAKnownCommand()
    {
        const std::set<int> sent = sentCommands();
        std::set<int> seen;
        for (const CommandHandlerRow& row : commandHandlers()) {
            const QByteArray name = QByteArray::number(row.id);
            QVERIFY2(row.run, name);
            QVERIFY2(seen.insert(row.id).second, name + " has two rows");
            QVERIFY2(sent.count(row.id), name + " is sent by nothing");
        }
    }
};

OMBRY_QT_TEST(CommandHandlersTest)
#include "CommandHandlersTest.moc"
