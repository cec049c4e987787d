/*
 * Sends each dialog through one process-wide hook, built on first use, or through exec() while
 * that is empty.
 */
#include "platform/qt/Modal.h"

#include <QDialog>

#include <utility>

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

ModalHook setModalHook(ModalHook h)
{
    return std::exchange(hook(), std::move(h));
}

ModalHook currentModalHook()
{
    return hook();
}
