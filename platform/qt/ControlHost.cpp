#include "ControlHost.h"

#include "ErrorReport.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

// Ties the control's hooks to the host. The hooks hold the link; when the
// control is destroyed its hooks go, and the link tells the host.
struct TControlHost::TLink {
    TControlHost* Host = nullptr;
    ~TLink()
    {
        if (Host)
            Host->ControlGone();
    }
};

TControlHost::TControlHost(QWidget* Parent) : QWidget(Parent)
{
    // Every pixel is painted from the control's picture: nothing to erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TControlHost::~TControlHost()
{
    Detach();
}

void TControlHost::SetControl(TGraphicControl* Control)
{
    if (Control == FControl)
        return;
    Detach();
    FControl = Control;
    if (!FControl) {
        update();
        return;
    }
    const auto Link = std::make_shared<TLink>();
    Link->Host = this;
    FLink = Link;
    FControl->OnInvalidate = [Link] {
        if (Link->Host)
            Link->Host->RepaintWanted();
    };
    FControl->OnScreenChanged = [Link](const TArea& Area) {
        if (Link->Host)
            Link->Host->ScreenChanged(Area);
    };
    FControl->OnBoundsChanged = [Link] {
        if (Link->Host)
            Link->Host->BoundsChanged();
    };
    FControl->ParentWindow = this;
    TakeParentColor();
    FitControl();
    updateGeometry();
    RepaintWanted();
}

void TControlHost::Detach()
{
    if (const auto Link = FLink.lock())
        Link->Host = nullptr;
    FLink.reset();
    if (FControl) {
        FControl->OnInvalidate = nullptr;
        FControl->OnScreenChanged = nullptr;
        FControl->OnBoundsChanged = nullptr;
        FControl->ParentWindow = nullptr;
    }
    FControl = nullptr;
}

void TControlHost::ControlGone()
{
    // Called from inside the control's destructor: do not touch it.
    FControl = nullptr;
    FLink.reset();
    update();
}

void TControlHost::RepaintWanted()
{
    FRepaintWanted = true;
    update();
}

void TControlHost::ScreenChanged(const TArea& Area)
{
    // The repaint's own drawing is shown when it ends, in the same paint.
    // Otherwise only the part that changed is shown again (a frame that
    // changes a corner costs a corner), and at once: a frame is on the
    // screen when its tick ends, without another pass of the event loop.
    if (!FRepainting && !Area.Empty())
        repaint(QRect(Area.Left, Area.Top, Area.Right - Area.Left, Area.Bottom - Area.Top));
}

void TControlHost::BoundsChanged()
{
    if (!FControl)
        return;
    if (FControl->Align() == TAlign::alClient) {
        FitControl();  // an aligned control keeps filling its host
    } else if (QSize(FControl->Width(), FControl->Height()) != size()) {
        resize(FControl->Width(), FControl->Height());
        updateGeometry();
    }
}

void TControlHost::FitControl()
{
    if (FControl)
        FControl->SetBounds(width(), height());
}

void TControlHost::TakeParentColor()
{
    if (!FControl)
        return;
    const QWidget* Source = parentWidget() ? parentWidget() : this;
    const uint32_t Color = Source->palette().color(Source->backgroundRole()).rgb() & 0xFFFFFFu;
    if (Color == FControl->ParentColor)
        return;
    FControl->ParentColor = Color;
    RepaintWanted();
}

QSize TControlHost::sizeHint() const
{
    return FControl ? QSize(FControl->Width(), FControl->Height()) : QSize(320, 200);
}

void TControlHost::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    if (!FControl) {
        Painter.fillRect(Event->rect(), palette().color(backgroundRole()));
        return;
    }
    if (FRepaintWanted) {
        FRepaintWanted = false;
        FRepainting = true;
        RunReportingErrors([this] { FControl->Repaint(); });
        FRepainting = false;
        if (!FControl)  // an event handler of the paint destroyed it
            return;
    }
    const TDibSection& Screen = FControl->Screen();
    // The picture is 32 bits, top-down, 0x00RRGGBB: RGB32 as it is.
    const QImage Picture(Screen.PictureRow(0), Screen.Width, Screen.Rows(), Screen.Stride, QImage::Format_RGB32);
    if (Picture.size() != size())
        Painter.fillRect(Event->rect(), QColor::fromRgb(0xFF000000u | FControl->ParentColor));
    Painter.drawImage(Event->rect().topLeft(), Picture, Event->rect());
}

void TControlHost::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    FitControl();
    RepaintWanted();
}

void TControlHost::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    TakeParentColor();
    RepaintWanted();
}

void TControlHost::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::ParentChange)
        TakeParentColor();
}

void TControlHost::mousePressEvent(QMouseEvent* Event)
{
    // Clicks on the control are the control's, handled or not: they do not
    // reach the window behind it.
    FPressed = Event->button() == Qt::LeftButton;
    Event->accept();
}

void TControlHost::mouseReleaseEvent(QMouseEvent* Event)
{
    const bool Click = FPressed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    FPressed = false;
    Event->accept();
    if (Click && OnClick)
        RunReportingErrors(OnClick);
}

void TControlHost::mouseDoubleClickEvent(QMouseEvent* Event)
{
    Event->accept();
    if (Event->button() == Qt::LeftButton && OnDblClick)
        RunReportingErrors(OnDblClick);
}
