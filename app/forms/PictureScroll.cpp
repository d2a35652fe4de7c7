#include "PictureScroll.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

TPictureScroll::TPictureScroll(QWidget* Picture, QWidget* Parent) : QScrollArea(Parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // As small as the window makes it: the scroll bars need no room of their own.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The window's keys (arrows, Home, End, Space) stay the player's.
    setFocusPolicy(Qt::NoFocus);
    setWidget(Picture);
    Picture->installEventFilter(this);
    for (QScrollBar* Bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(Bar, &QScrollBar::rangeChanged, this, &TPictureScroll::UpdateCursor);
}

void TPictureScroll::SetPictureSize(QSize Value)
{
    if (Value == FPictureSize)
        return;
    FPictureSize = Value;
    // The area resizes its widget within the widget's minimum, and shows
    // scroll bars for what does not fit.
    widget()->setMinimumSize(Value.isValid() ? Value : QSize(0, 0));
    // At once, not when the event loop next runs: a window fitted to the
    // picture right after this finds the bars as they will be.
    QEvent Request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &Request);
}

bool TPictureScroll::CanPan() const
{
    return horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
}

void TPictureScroll::UpdateCursor()
{
    if (FPanning)
        return;
    if (CanPan())
        widget()->setCursor(Qt::OpenHandCursor);
    else
        widget()->unsetCursor();
}

bool TPictureScroll::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != widget())
        return false;
    switch (Event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        return Mouse->button() == Qt::LeftButton && Pressed(Mouse->globalPosition().toPoint());
    }
    case QEvent::MouseMove: {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        return (Mouse->buttons() & Qt::LeftButton) && Dragged(Mouse->globalPosition().toPoint());
    }
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton && Released();
    default:
        return false;
    }
}

bool TPictureScroll::Pressed(const QPoint& At)
{
    FPressAt = At;
    FScrolledAtPress = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    FPanning = false;
    return false;  // the picture sees the press: a click or a double click may follow
}

bool TPictureScroll::Dragged(const QPoint& At)
{
    if (!FPressAt)
        return false;
    // Measured on the screen: the picture moves under the mouse.
    const QPoint Moved = At - *FPressAt;
    if (!FPanning) {
        if (!CanPan() || Moved.manhattanLength() < QApplication::startDragDistance())
            return false;
        FPanning = true;
        widget()->setCursor(Qt::ClosedHandCursor);
    }
    horizontalScrollBar()->setValue(FScrolledAtPress.x() - Moved.x());
    verticalScrollBar()->setValue(FScrolledAtPress.y() - Moved.y());
    return true;
}

bool TPictureScroll::Released()
{
    const bool Panned = FPanning;
    FPressAt.reset();
    FPanning = false;
    UpdateCursor();
    // A drag that panned is no click on the picture.
    return Panned;
}
