/*
 * Draws a QSlider and then a thin vertical bar over it at one marked value. Each paint records
 * where the handle was drawn, and later value changes are compared with that record to skip
 * needless repaints.
 */
#include "MarkedSlider.h"

#include "FrameKindColours.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {

// Wide enough to be seen at a glance, narrow enough to name one place.
constexpr int MarkWidth = 3;

}  // namespace

void TMarkedSlider::SetMark(int Value)
{
    if (Value == FMark)
        return;
    FMark = Value;
    update();
}

int TMarkedSlider::MarkX() const
{
    // Zero means no mark even where the range includes it.
    if (FMark < minimum() || FMark > maximum() || FMark == 0 || !isEnabled())
        return -1;
    QStyleOptionSlider Option;
    initStyleOption(&Option);
    const QRect Groove = style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderGroove, this);
    const QRect Handle = style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderHandle, this);
    // The handle's left edge travels only this far, so half its width is added to reach the
    // middle: groove 110 wide from 0, handle 10, range 1 to 101, mark 51 gives 50 + 5 = 55.
    const int Span = Groove.width() - Handle.width();
    return Groove.left() + QStyle::sliderPositionFromValue(minimum(), maximum(), FMark, Span, Option.upsideDown) +
           Handle.width() / 2;
}

QRect TMarkedSlider::HandleRect() const
{
    QStyleOptionSlider Option;
    initStyleOption(&Option);
    return style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderHandle, this);
}

void TMarkedSlider::sliderChange(SliderChange Change)
{
    // A null record means nothing has been painted yet, so the change must go through.
    if (Change == SliderValueChange && !FPaintedHandle.isNull() && HandleRect() == FPaintedHandle)
        return;
    QSlider::sliderChange(Change);
}

void TMarkedSlider::paintEvent(QPaintEvent* Event)
{
    FPaintedHandle = HandleRect();
    QSlider::paintEvent(Event);
    const int X = MarkX();
    if (X < 0)
        return;
    QPainter Painter(this);
    Painter.fillRect(X - MarkWidth / 2, 0, MarkWidth, height(), FrameKindColour(TFliFrameKind::Damaged));
}
