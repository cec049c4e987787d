/*
 * Builds buttons and labels that carry their id as objectName and belong to their parent, and
 * applies a Shown state to them. Only push buttons and labels take the text; any other widget is
 * just shown or hidden.
 */
#include "ui/widgets/PageControls.h"

#include "platform/qt/QtText.h"

#include <QLabel>
#include <QPushButton>

namespace pagectl {

QPushButton* button(const char* id, const std::string& text, QWidget* parent)
{
    auto* b = new QPushButton(toQt(text), parent);
    b->setObjectName(id);
    return b;
}

QLabel* label(const char* id, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(id);
    return l;
}

void applyShown(QWidget* control, const Shown& state)
{
    if (auto* b = qobject_cast<QPushButton*>(control))
        b->setText(toQt(state.text));
    else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(toQt(state.text));
    control->setVisible(state.visible);
}

} // namespace pagectl
