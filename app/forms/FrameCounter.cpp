/*
 * Draws one line of text; setText stores it and requests the repaint in which paintEvent draws it.
 */
#include "FrameCounter.h"

#include <QPainter>

TFrameCounter::TFrameCounter(QWidget* Parent) : QWidget(Parent)
{
    // Drawn on the toolbar's own background.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFrameCounter::setText(const QString& Text)
{
    if (Text == FText)
        return;
    FText = Text;
    setAccessibleName(FText);
    // Only queues a paint, so of several texts set before it runs, just the last is drawn.
    update();
}

void TFrameCounter::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    Painter.setPen(palette().color(QPalette::WindowText));
    Painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, FText);
}
