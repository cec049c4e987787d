#include "app/CObView.h"

#include <QPalette>
#include <QScrollArea>

CObView::CObView(QWidget* board, QWidget* parent) : QStackedWidget(parent), m_board(board)
{
    setObjectName("view");
    auto* sheet = new QWidget;
    sheet->setObjectName("reportSheet");
    sheet->setAutoFillBackground(true);
    QPalette white = sheet->palette();
    white.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(white);
    sheet->setMinimumSize(768, 1056); // an 8 by 11 inch band at 96 pixels per inch
    auto* scroll = new QScrollArea;
    scroll->setObjectName("reportPage");
    scroll->setWidget(sheet);
    scroll->setAlignment(Qt::AlignHCenter);
    m_report = scroll;
    addWidget(m_board);
    addWidget(m_report);
    setCurrentWidget(m_board);
}

void CObView::setMode(ViewMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    setCurrentWidget(mode == ViewMode::Board ? m_board : m_report);
    emit modeChanged(mode);
}

void CObView::refresh()
{
    currentWidget()->update();
}
