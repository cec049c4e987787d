#include "app/ScheduleCommands.h"

#include "platform/qt/Modal.h"
#include "store/CObDoc.h"
#include "ui/schedule/CTabSchedule.h"

int runScheduleCommand(CObDoc& doc, Prompt& prompt, int command, QWidget* parent,
                       std::function<void(int)> mainCommand)
{
    // The menu disables a command by its rule; the action board may still open a page that exists
    // (the chairman page without local brothers), so only a missing page refuses here.
    const int start = startPageOfCommand(command, doc.canScheduleHospitality(), doc.canScheduleReader());
    if (start < 0)
        return -1;
    CTabSchedule sheet(doc, prompt, parent);
    sheet.setMainCommand(std::move(mainCommand));
    sheet.showPage(start);
    return runModal(sheet);
}
