// The main window's View menu and keys: the zoom with its check marks, the
// true aspect, full screen, and the keys of common players -- Space, the
// arrows, Home, End, and Escape in full screen -- which run the window's
// own commands.

#include "ControlHost.h"
#include "unTarvoPlayerMain.h"

#include <QScreen>

void TfoMain::CreateViewItems()
{
    ZoomIn1->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    FZoomItems = {Zoom1x, Zoom2x, Zoom3x, Zoom4x, Zoom5x, Zoom6x, Zoom7x, Zoom8x};
    for (size_t Index = 0; Index < FZoomItems.size(); ++Index)
        Bind(FZoomItems[Index], [this, Zoom = int32_t(Index) + 1] { ZoomTo(Zoom); });
    Bind(ActualSize1, &TfoMain::ActualSize1Click);
    Bind(ZoomIn1, &TfoMain::ZoomIn1Click);
    Bind(ZoomOut1, &TfoMain::ZoomOut1Click);
    Bind(CorrectAspectRatio1, &TfoMain::CorrectAspectRatio1Click);
    Bind(FullScreen1, &TfoMain::FullScreen1Click);
    // Shortcuts of a hidden menu bar's items do not work: the window holds
    // the View items too, so that they work in full screen.
    addActions(View1->actions());

    AddKey("PlayPauseKey", Qt::Key_Space, &TfoMain::PlayPauseKeyPress);
    AddKey("NextFrameKey", Qt::Key_Right, &TfoMain::NextFrame1Click);
    AddKey("PrevFrameKey", Qt::Key_Left, &TfoMain::PrevFrame1Click);
    AddKey("FirstFrameKey", Qt::Key_Home, &TfoMain::FirstFrameKeyPress);
    AddKey("LastFrameKey", Qt::Key_End, &TfoMain::LastFrameKeyPress);
    FLeaveFullScreenKey = AddKey("LeaveFullScreenKey", Qt::Key_Escape, &TfoMain::LeaveFullScreenKeyPress);
    FHost->OnDblClick = [this] { FullScreen1Click(); };
    UpdateViewMarks();
}

QAction* TfoMain::AddKey(const char* Name, const QKeySequence& Key, void (TfoMain::*Handler)())
{
    auto* Item = new QAction(this);
    Item->setObjectName(QLatin1String(Name));
    Item->setShortcut(Key);
    addAction(Item);
    Bind(Item, Handler);
    return Item;
}

void TfoMain::UpdateViewMarks()
{
    for (size_t Index = 0; Index < FZoomItems.size(); ++Index)
        FZoomItems[Index]->setChecked(Fli->Zoom() == int32_t(Index) + 1);
    ZoomIn1->setEnabled(Fli->Zoom() < TFliPlayerTimer::MaxZoom);
    ZoomOut1->setEnabled(Fli->Zoom() > 1);
    CorrectAspectRatio1->setChecked(Fli->CorrectAspect());
    FullScreen1->setChecked(IsFullScreen());
    // Outside full screen Escape stays an ordinary key of the window.
    FLeaveFullScreenKey->setEnabled(IsFullScreen());
}

// The zoom and the aspect ---------------------------------------------------

void TfoMain::ZoomTo(int32_t Value)
{
    const int32_t Before = Fli->Zoom();
    Fli->SetZoom(Value);
    if (Fli->Zoom() == Before)
        return;
    UpdateViewMarks();
    FitZoomedPicture();
}

void TfoMain::ActualSize1Click()
{
    ZoomTo(1);
}

void TfoMain::ZoomIn1Click()
{
    ZoomTo(Fli->Zoom() + 1);
}

void TfoMain::ZoomOut1Click()
{
    ZoomTo(Fli->Zoom() - 1);
}

void TfoMain::CorrectAspectRatio1Click()
{
    Fli->SetCorrectAspect(!Fli->CorrectAspect());
    UpdateViewMarks();
    FitZoomedPicture();
}

void TfoMain::FitZoomedPicture()
{
    UpdatePictureSize();
    // A window fitted to the animation stays fitted to it, as Resize
    // Window would fit it.
    if (ResizeWindow1->isChecked() && !IsFullScreen())
        ResizeWindow1Click();
}

// Full screen -------------------------------------------------------------------

void TfoMain::FullScreen1Click()
{
    SetFullScreen(!IsFullScreen());
}

void TfoMain::LeaveFullScreenKeyPress()
{
    SetFullScreen(false);
}

void TfoMain::SetFullScreen(bool Value)
{
    if (Value == IsFullScreen())
        return;
    if (Value)
        EnterFullScreen();
    else
        LeaveFullScreen();
    UpdateViewMarks();
}

void TfoMain::EnterFullScreen()
{
    FWindowed = TWindowed{saveGeometry(), windowState(), size(), ResizeWindow1->isChecked(), Fli->FliPos(),
                          AniPanel->frameShape(), AniPanel->palette()};
    FReturnSize.reset();
    MMenu->hide();
    ButtonPanel->hide();
    AniPanel->setFrameShape(QFrame::NoFrame);
    QPalette Black = AniPanel->palette();
    Black.setColor(QPalette::Window, Qt::black);
    AniPanel->setPalette(Black);
    Fli->SetFliPos(FliCentre);
    Fli->SetZoomToFit(true);
    UpdatePictureSize();
    showFullScreen();
    // Without a window manager that knows full screen, X leaves the window
    // where it was: it takes the screen itself.
    if (const QScreen* Screen = screen(); Screen && geometry() != Screen->geometry())
        setGeometry(Screen->geometry());
}

void TfoMain::LeaveFullScreen()
{
    const TWindowed Windowed = *FWindowed;
    FWindowed.reset();
    FReturnSize = Windowed.Size;
    Fli->SetZoomToFit(false);
    UpdatePictureSize();
    Fli->SetFliPos(Windowed.Pos);
    AniPanel->setPalette(Windowed.PanelPalette);
    AniPanel->setFrameShape(Windowed.PanelShape);
    ButtonPanel->show();
    MMenu->show();
    setWindowState(Windowed.State);
    restoreGeometry(Windowed.Geometry);
    ResizeWindow1->setChecked(Windowed.Fitted);
}

// Keys -----------------------------------------------------------------------------

void TfoMain::PlayPauseKeyPress()
{
    if (Fli->State() == FliStopped)
        Play1Click();
    else
        Pause1Click();
}

void TfoMain::FirstFrameKeyPress()
{
    GoToFrame(1);
    UpdateCaption();
}

void TfoMain::LastFrameKeyPress()
{
    GoToFrame(Fli->Header().Frames);
    UpdateCaption();
}
