#pragma once
// The position bar of the main window's toolbar: a slider over the frames
// 1 ... Frames and a counter "frame / frames". It fills the toolbar from
// its left edge to the toolbar's right end; where that leaves a slider too
// short to use, only the counter shows.
//
// It shows what its owner tells it and repaints only what changes, so that
// following playback frame by frame costs next to nothing. What the user
// does with the slider comes back as signals: a press on it, and every frame
// chosen by dragging it, clicking its groove (which jumps there) or turning
// the mouse wheel over it. A frame may be marked in red on the slider:
// the first damaged frame of a broken file.

#include "FrameCounter.h"
#include "MarkedSlider.h"

#include <QWidget>

#include <cstdint>

class TPositionBar final : public QWidget {
    Q_OBJECT

public:
    // Below this width a slider is of no use.
    static constexpr int MinSliderWidth = 80;

    // Placed on Toolbar from Left on, Top down, Height high.
    TPositionBar(QWidget* Toolbar, int Left, int Top, int Height);

    // Shows frame FrameNo of an animation of Frames frames (0: none open).
    void Show(int FrameNo, int Frames);
    // The same for a frame of playback: the bar follows playback once a
    // second, as a clock does, since repainting slider and counter for
    // every frame cost more than showing the frame. A frame passed over
    // stays unshown until the next Show or Follow.
    static constexpr uint32_t FollowInterval = 1000;
    void Follow(int FrameNo, int Frames);
    // The speed factor after the counter, "frame / frames · ×2"; "" for none.
    void SetSpeed(const QString& Factor);
    // Marks frame FrameNo (0: none) as the first damaged one.
    void SetDamagedFrame(int FrameNo);

    TMarkedSlider* Slider() const { return FSlider; }
    TFrameCounter* Counter() const { return FCounter; }

signals:
    void MouseDown();
    void Change(int FrameNo);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void FitToolbar();
    // The counter at the right end, the slider in the rest when it is of use.
    void Arrange();
    void SliderValueChanged(int Value);
    void ShowCounter();
    void FitCounter();

    TMarkedSlider* FSlider;
    TFrameCounter* FCounter;
    int FLeft;
    int FFrameNo = -1;
    int FFrames = -1;
    QString FSpeed;
    bool FShowing = false;  // the slider is being set, not moved by the user
    // Following playback since the tick count FFollowedAt.
    bool FFollowing = false;
    uint32_t FFollowedAt = 0;
};
