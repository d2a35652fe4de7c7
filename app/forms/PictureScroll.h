#pragma once
// TPictureScroll: the area that shows the player's picture. A picture
// larger than the area gets scroll bars and can be dragged with the left
// mouse button to see the rest, as in image viewers; a smaller one fills the
// area, and the player places it there as before.
//
// The picture widget is never smaller than the picture it must show whole
// (SetPictureSize); it grows with the area beyond that.

#include <QPoint>
#include <QScrollArea>
#include <QSize>

#include <optional>

class TPictureScroll final : public QScrollArea {
    Q_OBJECT

public:
    // Shows Picture, which it takes as its own.
    TPictureScroll(QWidget* Picture, QWidget* Parent);

    // The picture's size on the screen; an empty size for a picture that
    // always fits (stretched, or fitted to the area).
    void SetPictureSize(QSize Value);
    QSize PictureSize() const { return FPictureSize; }
    // Whether part of the picture lies outside the area.
    bool CanPan() const;
    // The room the area gives a picture without scroll bars.
    QSize Room() const { return maximumViewportSize(); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void UpdateCursor();
    bool Pressed(const QPoint& At);
    bool Dragged(const QPoint& At);
    bool Released();

    QSize FPictureSize;
    // While the left button is down on the picture: where it went down, and
    // the scroll bars' values then.
    std::optional<QPoint> FPressAt;
    QPoint FScrolledAtPress;
    bool FPanning = false;
};
