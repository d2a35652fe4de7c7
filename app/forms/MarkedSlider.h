#pragma once
// A slider with one value marked on its groove in the colour of damage: the
// position bar's way to show where a broken file breaks.

#include <QSlider>

class TMarkedSlider final : public QSlider {
    Q_OBJECT

public:
    using QSlider::QSlider;

    // Marks Value (0: none); a value outside the range shows no mark.
    void SetMark(int Value);
    int Mark() const { return FMark; }
    // The column the mark is drawn at: the middle of the handle when the
    // handle is at the marked value; -1 when there is no mark to draw.
    int MarkX() const;

protected:
    // A new value repaints the slider only where it moves the handle: over
    // more frames than the slider has pixels, most frames of playback leave
    // the handle where it is.
    void sliderChange(SliderChange Change) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    QRect HandleRect() const;

    int FMark = 0;
    QRect FPaintedHandle;  // where the last paint drew the handle
};
