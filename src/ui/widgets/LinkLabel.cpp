#include "ui/widgets/LinkLabel.h"

#include <QFocusEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByKeyboard | Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::setLinks(const QString& html, int landing)
{
    setText(html);
    m_landing = landing;
    if (hasFocus())
        focusLink(m_landing);
}

// A label takes the focus with no link chosen, so that Enter would do nothing; every way in but
// the mouse (which chooses its own link) lands on a link.
void LinkLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason || !selectedText().isEmpty())
        return;
    if (event->reason() == Qt::TabFocusReason)
        focusLink(0);
    else if (event->reason() == Qt::BacktabFocusReason)
        focusLink(-1);
    else
        focusLink(m_landing);
}

// QLabel walks its links with focusNextPrevChild, from the start of the text to link `index`;
// -1 (or past the end) is the last. A label without links keeps the focus itself.
void LinkLabel::focusLink(int index)
{
    const int links = static_cast<int>(text().count(QLatin1String("<a ")));
    if (links == 0)
        return;
    setSelection(0, 0); // no link of an earlier text stays chosen
    const int last = index < 0 || index >= links ? links - 1 : index;
    for (int i = 0; i <= last; ++i)
        QLabel::focusNextPrevChild(true);
}
