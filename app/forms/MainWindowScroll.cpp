// The main window's picture area: scroll bars and panning for a picture
// larger than the window, View > Zoom to Fit, and fitting the window to the
// picture within the screen.

#include "ControlHost.h"
#include "PictureScroll.h"
#include "unTarvoPlayerMain.h"

#include <QScrollBar>
#include <QStyle>

void TfoMain::CreatePictureScroll()
{
    FScroll = new TPictureScroll(FHost, AniPanel);
    FScroll->setObjectName(QStringLiteral("PictureScroll"));
    AniPanelLayout->addWidget(FScroll);

    ZoomToFit1 = new QAction(QStringLiteral("Zoom to Fi&t"), this);
    ZoomToFit1->setObjectName(QStringLiteral("ZoomToFit1"));
    View1->insertAction(N3, ZoomToFit1);
    Bind(ZoomToFit1, &TfoMain::ZoomToFit1Click);
}

void TfoMain::UpdatePictureSize()
{
    // Stretched, fitted to the screen, hidden or absent, the picture fits
    // whatever the area's size.
    const bool AlwaysFits = Fli->Stretch() || Fli->ZoomToFit() || !Fli->Visible() || Fli->FileName().empty();
    const TPictureScale Scale = Fli->DisplayScale();
    FScroll->SetPictureSize(AlwaysFits ? QSize() : QSize(Scale.Width, Scale.Height));
}

void TfoMain::ZoomToFit1Click()
{
    const TFliHeader& Header = Fli->Header();
    if (Fli->FileName().empty() || Header.Width == 0 || Header.Height == 0)
        return;
    const TPixelAspect Aspect =
        Fli->CorrectAspect() ? PixelAspectOf(Header.Width, Header.Height, Header) : TPixelAspect{};
    const QSize Room = FScroll->Room();
    ZoomTo(FitZoom(Room.width(), Room.height(), Header.Width, Header.Height, Aspect));
}

void TfoMain::FitClientTo(int Width, int Height)
{
    SetClientHeight(Height);
    SetClientWidth(Width);
    KeepOnScreen();
    // Cut short by the screen one way only, the picture gets a scroll bar
    // that way: the other way makes room for it, so that no second bar is
    // needed.
    const int Bar = FScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FScroll);
    const bool CutAcross = ClientWidth() < Width;
    const bool CutDown = ClientHeight() < Height;
    if (CutAcross == CutDown)
        return;
    if (CutDown)
        SetClientWidth(Width + Bar);
    else
        SetClientHeight(Height + Bar);
    KeepOnScreen();
}
