#pragma once
// TControlHost: the widget that puts a graphic control on the screen. It
// shows the control's picture (the "screen" under the control) without
// copying it, keeps the control the size of the widget, and gives it the
// parent's background colour.
//
// Two kinds of drawing reach the widget. A repaint that the platform asks
// for (the control's Invalidate, a resize, the widget being shown) fills
// the picture with the parent's background and calls the control's Paint,
// once, when the widget next paints. A direct draw (a timer tick painting a
// frame) has already changed the picture, so the widget only shows it
// again: Paint is not called a second time.
//
// The host owns nothing of the control. Either may be destroyed first: the
// host lets go of a control that goes, and a control whose host goes keeps
// working without one.

#include "GraphicControl.h"

#include <QWidget>

#include <functional>
#include <memory>

class TControlHost : public QWidget {
    Q_OBJECT

public:
    explicit TControlHost(QWidget* Parent = nullptr);
    ~TControlHost() override;

    // Shows Control from now on (nullptr: none) and lets go of the previous one.
    void SetControl(TGraphicControl* Control);
    TGraphicControl* Control() const { return FControl; }

    // A click (left button pressed and released over the control).
    std::function<void()> OnClick;
    // A double click of the left button on the control.
    std::function<void()> OnDblClick;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    struct TLink;

    void Detach();
    void ControlGone();
    void RepaintWanted();
    void ScreenChanged(const TArea& Area);
    void BoundsChanged();
    void TakeParentColor();
    void FitControl();

    TGraphicControl* FControl = nullptr;
    std::weak_ptr<TLink> FLink;
    bool FRepaintWanted = true;
    bool FRepainting = false;
    bool FPressed = false;
};
