/*
 * Keeps a slider and a text counter in step with the frame number the owner passes in, and turns
 * the user's moves of the slider into signals. Show and Follow write the state both widgets are
 * drawn from; FShowing marks those writes, so that they do not go out as Change. The counter is
 * sized from the frame count and the speed text, and Arrange gives the slider what is left of a
 * width that tracks the toolbar's.
 */
#include "PositionBar.h"

#include "MarkedSlider.h"
#include "TickCount.h"

#include <QEvent>
#include <QProxyStyle>
#include <QSlider>

#include <algorithm>

namespace {

// Room between the slider and the counter, and after the bar.
constexpr int Spacing = 4;

// A slider whose groove, clicked, puts the handle where it was clicked and
// lets it be dragged on from there, as media players do; the platform's own
// style would step it by a page.
class TJumpingSliderStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override
    {
        if (Hint == SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

}  // namespace

TPositionBar::TPositionBar(QWidget* Toolbar, int Left, int Top, int Height)
    : QWidget(Toolbar), FSlider(new TMarkedSlider(Qt::Horizontal, this)), FCounter(new TFrameCounter(this)), FLeft(Left)
{
    setObjectName(QStringLiteral("PositionBar"));
    FSlider->setObjectName(QStringLiteral("PositionSlider"));
    FCounter->setObjectName(QStringLiteral("PositionCounter"));
    auto* Style = new TJumpingSliderStyle;
    // QWidget::setStyle does not take ownership, so the slider is made the parent that deletes the
    // style.
    Style->setParent(FSlider);
    FSlider->setStyle(Style);
    // Keys stay with the window, like the toolbar's buttons.
    FSlider->setFocusPolicy(Qt::NoFocus);
    connect(FSlider, &QSlider::sliderPressed, this, &TPositionBar::MouseDown);
    connect(FSlider, &QSlider::valueChanged, this, &TPositionBar::SliderValueChanged);
    move(Left, Top);
    resize(width(), Height);
    Toolbar->installEventFilter(this);
    // FFrameNo and FFrames start at -1, so this call gets past the equality test in Show and sets
    // the range, the disabled state and the empty counter.
    Show(0, 0);
    FitToolbar();
}

void TPositionBar::Follow(int FrameNo, int Frames)
{
    const uint32_t Now = GetTickCount();
    // Unsigned subtraction survives the wrap of the tick count: from 4294967000 to 704 is 1000 ms,
    // and the frame is shown.
    if (FFollowing && Now - FFollowedAt < FollowInterval)
        return;
    Show(FrameNo, Frames);
    // Set after Show, which clears it; a direct Show therefore lets the next Follow through at
    // once.
    FFollowing = true;
    FFollowedAt = Now;
}

void TPositionBar::Show(int FrameNo, int Frames)
{
    FFollowing = false;
    if (FrameNo == FFrameNo && Frames == FFrames)
        return;
    // QSlider emits valueChanged for setRange and setValue too: with the handle at 80, going from
    // 100 to 50 frames clamps it to 50, which would otherwise go out as Change(50).
    FShowing = true;
    if (Frames != FFrames) {
        FFrames = Frames;
        FSlider->setRange(1, std::max(Frames, 1));
        FSlider->setPageStep(std::max(Frames / 10, 1));
        FSlider->setEnabled(Frames > 0);
        FitCounter();
    }
    FFrameNo = FrameNo;
    FSlider->setValue(FrameNo);
    ShowCounter();
    FShowing = false;
}

void TPositionBar::SetSpeed(const QString& Factor)
{
    if (Factor == FSpeed)
        return;
    FSpeed = Factor;
    FitCounter();
    ShowCounter();
}

void TPositionBar::ShowCounter()
{
    QString Text = FFrames > 0 ? QStringLiteral("%1 / %2").arg(FFrameNo).arg(FFrames) : QString();
    if (!FSpeed.isEmpty())
        Text += (Text.isEmpty() ? QString() : QStringLiteral(" · ")) + FSpeed;
    FCounter->setText(Text);
}

void TPositionBar::FitCounter()
{
    // Wide enough for the largest frame number, so the text never jumps.
    const QString Widest = QString(QString::number(std::max(FFrames, 0)).size(), QLatin1Char('8'));
    const QString Speed = FSpeed.isEmpty() ? QString() : QStringLiteral(" · ") + FSpeed;
    FCounter->setFixedWidth(FCounter->fontMetrics().horizontalAdvance(Widest + " / " + Widest + Speed) + Spacing);
    Arrange();
}

void TPositionBar::SetDamagedFrame(int FrameNo)
{
    FSlider->SetMark(FrameNo);
}

void TPositionBar::SliderValueChanged(int Value)
{
    if (!FShowing)
        emit Change(Value);
}

bool TPositionBar::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == parent() && Event->type() == QEvent::Resize)
        FitToolbar();
    return false;
}

void TPositionBar::FitToolbar()
{
    resize(std::max(parentWidget()->width() - FLeft - Spacing, 0), height());
}

void TPositionBar::resizeEvent(QResizeEvent* /*Event*/)
{
    Arrange();
}

void TPositionBar::Arrange()
{
    const int CounterWidth = FCounter->width();
    const int SliderWidth = width() - CounterWidth - Spacing;
    FCounter->setGeometry(std::max(width() - CounterWidth, 0), 0, CounterWidth, height());
    FSlider->setGeometry(0, 0, std::max(SliderWidth, 0), height());
    // A 200 pixel bar with a 90 pixel counter leaves 200 - 90 - 4 = 106, enough for the slider; a
    // 170 pixel bar leaves 76, below 80, and the counter stands alone.
    FSlider->setVisible(SliderWidth >= MinSliderWidth);
}
