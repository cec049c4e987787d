/*
 * Runs modal dialogs through a replaceable hook, or through exec() when none is set.
 */
#include "platform/qt/Modal.h"

#include <QDialog>

namespace {
ModalHook& hook()
{
    static ModalHook h;
    return h;
}
} // namespace

int runModal(QDialog& dialog)
{
    return hook() ? hook()(dialog) : dialog.exec();
}

void setModalHook(ModalHook h)
{
    hook() = std::move(h);
}
