#include "FrameTimeline.h"

#include "FindingText.h"
#include "FrameKindColours.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>

#include <algorithm>

namespace {

// Bars no wider than this, however few the frames; a gap between bars
// from this width on.
constexpr int MostPitch = 12;
constexpr int GapFrom = 4;
// The mark over the frame on the screen, and the least height of a bar, so
// that an empty frame still shows its colour.
constexpr int MarkHeight = 7;
constexpr int LeastBar = 2;
// The least width of a damaged bar and of the current frame's slot.
constexpr int LeastDamageWidth = 3;

// Which kind a shared column shows: the higher, the more telling.
int Rank(TFliFrameKind Kind)
{
    switch (Kind) {
        case TFliFrameKind::Damaged: return 4;
        case TFliFrameKind::PaletteChange: return 3;
        case TFliFrameKind::WholePicture: return 2;
        case TFliFrameKind::Delta: return 1;
        case TFliFrameKind::Empty: return 0;
    }
    return 0;
}

// A frame's size as far as the file holds it: a damaged header may claim
// gigabytes, which would flatten every other bar.
int64_t HeldBytes(const TFliFrameInfo& Frame, int64_t FileSize)
{
    return std::clamp<int64_t>(Frame.Size, 0, std::max<int64_t>(FileSize - Frame.Offset, 0));
}

}  // namespace

TFrameTimeline::TFrameTimeline(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FrameTimeline"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFrameTimeline::SetWalk(std::shared_ptr<const TFliFileWalk> Walk)
{
    FFrames.clear();
    FCurrent = 0;
    if (Walk) {
        // The frames of the animation: the ring frame is never shown as one.
        const size_t Count = Walk->Frames.size() - (Walk->HasRingFrame ? 1 : 0);
        FFrames.reserve(Count);
        for (size_t Index = 0; Index < Count; ++Index) {
            const TFliFrameInfo& Frame = Walk->Frames[Index];
            FFrames.push_back({HeldBytes(Frame, Walk->FileSize), Frame.Kind()});
        }
    }
    Arrange();
    update();
}

void TFrameTimeline::SetCurrentFrame(int FrameNo)
{
    if (FrameNo == FCurrent)
        return;
    const int Before = ColumnOf(FCurrent), After = ColumnOf(FrameNo);
    FCurrent = FrameNo;
    if (Before == After)
        return;
    // Only the two slots change, with their marks.
    for (const int Column : {Before, After})
        if (Column >= 0)
            update(SlotRect(Column).adjusted(-MarkHeight, 0, MarkHeight, 0));
}

void TFrameTimeline::resizeEvent(QResizeEvent* /*Event*/)
{
    Arrange();
}

void TFrameTimeline::Arrange()
{
    FColumns.clear();
    FLargest = 1;
    const int64_t Count = Frames();
    if (Count == 0)
        return;
    // Frame f (from 0) stands at ceil(f * Span / Count): bars of a pixel or
    // more fill the span; when the frames outnumber its pixels, the frames
    // whose places round up to one column share it.
    FSpan = int(std::min<int64_t>(std::max(width(), 1), Count * MostPitch));
    FShared = Count > FSpan;
    const int64_t Columns = FShared ? FSpan : Count;
    const auto Place = [](int64_t Index, int64_t From, int64_t To) { return int((Index * To + From - 1) / From); };
    FColumns.resize(size_t(Columns));
    for (int Column = 0; Column < Columns; ++Column) {
        TColumn& Bar = FColumns[size_t(Column)];
        Bar.Left = FShared ? Column : Place(Column, Count, FSpan);
        Bar.Right = FShared ? Column + 1 : Place(Column + 1, Count, FSpan);
        Bar.First = FShared ? Place(Column, FSpan, Count) : Column;
        const int End = FShared ? Place(Column + 1, FSpan, Count) : Column + 1;
        Bar.Kind = FFrames[size_t(Bar.First)].Kind;
        for (int Index = Bar.First; Index < End; ++Index) {
            const TFrame& Frame = FFrames[size_t(Index)];
            Bar.Bytes = std::max(Bar.Bytes, Frame.Bytes);
            if (Rank(Frame.Kind) > Rank(Bar.Kind))
                Bar.Kind = Frame.Kind;
        }
        FLargest = std::max(FLargest, Bar.Bytes);
    }
}

int TFrameTimeline::ColumnOf(int FrameNo) const
{
    if (FrameNo < 1 || FrameNo > Frames() || FColumns.empty())
        return -1;
    return FShared ? int(int64_t(FrameNo - 1) * FSpan / Frames()) : FrameNo - 1;
}

int TFrameTimeline::ColumnAt(int X) const
{
    if (X < 0 || X >= FSpan)
        return -1;
    return FShared ? X : int(int64_t(X) * Frames() / FSpan);
}

int TFrameTimeline::BarsTop() const
{
    return MarkHeight + 1;
}

QRect TFrameTimeline::SlotRect(int Column) const
{
    const TColumn& Bar = FColumns[size_t(Column)];
    const int Width = Bar.Right - Bar.Left;
    return {Bar.Left, 0, Width >= GapFrom ? Width - 1 : Width, height()};
}

QRect TFrameTimeline::ColumnRect(int Column) const
{
    const TColumn& Bar = FColumns[size_t(Column)];
    QRect Slot = SlotRect(Column);
    const int Room = std::max(height() - BarsTop(), LeastBar);
    int Least = LeastBar;
    // Damage is there to be seen, however small the frame and the bar.
    if (Bar.Kind == TFliFrameKind::Damaged) {
        Least = std::max(Least, Room / 3);
        if (Slot.width() < LeastDamageWidth)
            Slot = QRect(Slot.left() - (LeastDamageWidth - Slot.width()) / 2, 0, LeastDamageWidth, height());
    }
    const int64_t Scaled = Bar.Bytes * Room / FLargest;
    const int High = int(std::clamp<int64_t>(Scaled, Least, Room));
    return {Slot.left(), height() - High, Slot.width(), High};
}

QRect TFrameTimeline::BarRect(int FrameNo) const
{
    const int Column = ColumnOf(FrameNo);
    return Column < 0 ? QRect() : ColumnRect(Column);
}

int TFrameTimeline::FrameAt(const QPoint& Point) const
{
    const int Column = ColumnAt(Point.x());
    if (Column < 0 || Point.y() < 0 || Point.y() >= height())
        return 0;
    return FColumns[size_t(Column)].First + 1;
}

void TFrameTimeline::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    const QRect Area = Event->rect();
    Painter.fillRect(Area, palette().base());
    const int Current = ColumnOf(FCurrent);
    if (Current >= 0) {
        // The slot behind the bar tinted, in no colour of a kind, and a mark over it.
        QRect Slot = SlotRect(Current).adjusted(0, BarsTop(), 0, 0);
        if (Slot.width() < LeastDamageWidth)
            Slot.adjust(-1, 0, 1, 0);
        Painter.fillRect(Slot, QColor(0, 0, 0, 32));
        const int Middle = Slot.left() + Slot.width() / 2;
        const QPoint Mark[] = {{Middle - MarkHeight + 1, 0}, {Middle + MarkHeight - 1, 0}, {Middle, MarkHeight - 1}};
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(palette().text());
        Painter.drawPolygon(Mark, 3);
    }
    // Only the columns the paint asks for (a long file has thousands), a
    // damaged bar's neighbours too, as it is drawn wider; damage last, over them.
    const int Last = int(FColumns.size()) - 1;
    const int From = std::max(ColumnAt(std::max(Area.left() - LeastDamageWidth, 0)), 0);
    const int To = ColumnAt(std::min(Area.right() + LeastDamageWidth, FSpan - 1));
    for (const bool Damage : {false, true})
        for (int Column = From; Column <= (To < 0 ? Last : To); ++Column)
            if ((FColumns[size_t(Column)].Kind == TFliFrameKind::Damaged) == Damage)
                Painter.fillRect(ColumnRect(Column), FrameKindColour(FColumns[size_t(Column)].Kind));
}

void TFrameTimeline::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    if (const int FrameNo = FrameAt(Event->position().toPoint()); FrameNo > 0)
        emit FrameClicked(FrameNo);
}

bool TFrameTimeline::event(QEvent* Event)
{
    if (Event->type() != QEvent::ToolTip)
        return QWidget::event(Event);
    const auto* Help = static_cast<QHelpEvent*>(Event);
    const int FrameNo = FrameAt(Help->pos());
    if (FrameNo == 0) {
        QToolTip::hideText();
        Event->ignore();
        return true;
    }
    const TFrame& Frame = FFrames[size_t(FrameNo - 1)];
    QToolTip::showText(Help->globalPos(), tr("frame %1: %2, %3 bytes")
                                              .arg(FrameNo)
                                              .arg(FrameKindText(Frame.Kind))
                                              .arg(QString::fromStdString(GroupedNumber(Frame.Bytes))),
                       this);
    return true;
}
