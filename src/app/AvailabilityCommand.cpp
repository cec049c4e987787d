/*
 * Alternates between the modal brother chooser and the modal week editor, handing the id just
 * edited to the next chooser, until the chooser ends without being accepted.
 */
#include "app/AvailabilityCommand.h"

#include "platform/qt/Modal.h"
#include "store/CObDoc.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"

void runAvailabilityCommand(CObDoc& doc, Prompt& prompt, QWidget* parent)
{
    int last = 0; // the chooser reopens on the brother just edited
    for (;;) {
        CBrotherListDlg chooser(doc, prompt, CBrotherListDlg::AvailabilityChooser, 0, last, 0, 0, parent);
        if (runModal(chooser) != QDialog::Accepted)
            break;
        const int brother = doc.BrotherIdAt(chooser.chosenPosition());
        // Id 0 leads back to the chooser with last unchanged.
        if (brother == 0)
            continue;
        last = brother;
        CAvailabilityDlg dialog(doc, prompt, brother, false, false, parent);
        runModal(dialog);
    }
}
