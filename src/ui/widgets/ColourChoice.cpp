/*
 * Red sits in the low byte: 0x00FF8000 opens as red 0, green 128, blue 255, and the choice is
 * packed back the same way.
 */
#include "ui/widgets/ColourChoice.h"

#include "platform/qt/Modal.h"

#include <QColorDialog>

std::optional<int> chooseColour(int rgb, QWidget* parent)
{
    QColorDialog dialog(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF), parent);
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QColor c = dialog.selectedColor();
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
