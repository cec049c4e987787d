#pragma once
// The toolbar's icons and the program's icon, drawn in code so that no image plugin is needed.
#include <QIcon>

class QStyle;

// The toolbar icon of command `id`: a standard icon of `style` where one fits, else a drawn one.
QIcon toolIcon(int id, const QStyle* style);
// The lectern on a blue tile, as res/ombry.svg draws it.
QIcon programIcon();
