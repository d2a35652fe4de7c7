#pragma once
// The Properties window's frame timeline: one bar per frame of the
// animation, as high as the frame is large (scaled to the widget), in the
// colour of what the frame holds, the frame on the screen marked. When the
// frames outnumber the widget's columns of pixels, each column stands for
// the frames under it: as high as the largest, in the colour of the most
// telling (damage before a palette change, before a whole picture, before a
// delta). A click on a bar asks for its frame; the mouse resting on one
// names it.

#include "FliFileWalk.h"

#include <QWidget>

#include <memory>
#include <vector>

class TFrameTimeline final : public QWidget {
    Q_OBJECT

public:
    explicit TFrameTimeline(QWidget* Parent = nullptr);

    // The frames of the animation that Walk found (nullptr: none).
    void SetWalk(std::shared_ptr<const TFliFileWalk> Walk);
    // Marks frame FrameNo (0: none) as the one on the screen.
    void SetCurrentFrame(int FrameNo);
    int CurrentFrame() const { return FCurrent; }

    int Frames() const { return int(FFrames.size()); }
    // Where frame FrameNo's bar is drawn (a column it shares with others
    // when they outnumber the columns); empty for a frame not shown.
    QRect BarRect(int FrameNo) const;
    // The frame whose bar is at Point, or 0; in a shared column, the first.
    int FrameAt(const QPoint& Point) const;

    QSize sizeHint() const override { return {480, 96}; }
    QSize minimumSizeHint() const override { return {120, 48}; }

signals:
    void FrameClicked(int FrameNo);

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;

private:
    struct TFrame {
        int64_t Bytes = 0;  // the size, as far as the file holds it
        TFliFrameKind Kind = TFliFrameKind::Empty;
    };
    // A bar as drawn: where it stands, the frames it stands for (from
    // First), its height in bytes, its kind.
    struct TColumn {
        int Left = 0;
        int Right = 0;
        int First = 0;
        int64_t Bytes = 0;
        TFliFrameKind Kind = TFliFrameKind::Empty;
    };
    void Arrange();
    int ColumnOf(int FrameNo) const;
    int ColumnAt(int X) const;
    QRect SlotRect(int Column) const;
    QRect ColumnRect(int Column) const;
    int BarsTop() const;

    std::vector<TFrame> FFrames;
    std::vector<TColumn> FColumns;
    // The pixels the bars take from the left; whether each column of
    // pixels stands for several frames.
    int FSpan = 0;
    bool FShared = false;
    int64_t FLargest = 1;
    int FCurrent = 0;
};
