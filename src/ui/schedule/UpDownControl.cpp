/*
 * Turns arrow steps into stepped() signals and hides the text field.
 */
#include "ui/schedule/UpDownControl.h"

#include <QLineEdit>

UpDownControl::UpDownControl(QWidget* parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(UpDownArrows);
    setAccelerated(false);
    lineEdit()->setMaximumWidth(0);
}

void UpDownControl::stepBy(int steps)
{
    // Only the sign counts: stepBy(10) still emits a single -1.
    if (steps != 0)
        emit stepped(steps > 0 ? -1 : 1);
}

QSize UpDownControl::sizeHint() const
{
    const QSize base = QAbstractSpinBox::sizeHint();
    return {fontMetrics().height() + 8, base.height() * 2};
}
