#include "FrameTimeline.h"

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
    // Only the two slots change.
    if (Before >= 0)
        update(SlotRect(Before).adjusted(-MarkHeight, 0, MarkHeight, 0));
    if (After >= 0)
        update(SlotRect(After).adjusted(-MarkHeight, 0, MarkHeight, 0));
}

void TFrameTimeline::resizeEvent(QResizeEvent* /*Event*/)
{
    Arrange();
}

void TFrameTimeline::Arrange()
{
    FColumns.clear();
    FLargest = 1;
    const int Count = Frames();
    const int Width = std::max(width(), 1);
    if (Count == 0)
        return;
    FPitch = Count <= Width ? std::min(Width / Count, MostPitch) : 0;
    const int Columns = FPitch > 0 ? Count : Width;
    FColumns.resize(size_t(Columns));
    for (int Column = 0; Column < Columns; ++Column) {
        TColumn& Bar = FColumns[size_t(Column)];
        // Column x of a shared timeline stands for frames x * n / w up to
        // (x + 1) * n / w: at least one each, as the frames outnumber the columns.
        Bar.First = FPitch > 0 ? Column : int(int64_t(Column) * Count / Width);
        const int End = FPitch > 0 ? Column + 1 : int(int64_t(Column + 1) * Count / Width);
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
    if (FPitch > 0)
        return FrameNo - 1;
    // The column whose frames hold FrameNo: the last one starting at or before it.
    const auto After = std::upper_bound(FColumns.begin(), FColumns.end(), FrameNo - 1,
                                        [](int Index, const TColumn& Bar) { return Index < Bar.First; });
    return int(After - FColumns.begin()) - 1;
}

int TFrameTimeline::BarsTop() const
{
    return MarkHeight + 1;
}

QRect TFrameTimeline::SlotRect(int Column) const
{
    const int Left = FPitch > 0 ? Column * FPitch : Column;
    const int Width = FPitch >= GapFrom ? FPitch - 1 : std::max(FPitch, 1);
    return {Left, 0, Width, height()};
}

QRect TFrameTimeline::ColumnRect(int Column) const
{
    const QRect Slot = SlotRect(Column);
    const int Room = std::max(height() - BarsTop(), LeastBar);
    const int64_t Scaled = FColumns[size_t(Column)].Bytes * Room / FLargest;
    const int High = int(std::clamp<int64_t>(Scaled, LeastBar, Room));
    return {Slot.left(), height() - High, Slot.width(), High};
}

QRect TFrameTimeline::BarRect(int FrameNo) const
{
    const int Column = ColumnOf(FrameNo);
    return Column < 0 ? QRect() : ColumnRect(Column);
}

int TFrameTimeline::FrameAt(const QPoint& Point) const
{
    if (FColumns.empty() || Point.x() < 0 || Point.y() < 0 || Point.y() >= height())
        return 0;
    const int Column = FPitch > 0 ? Point.x() / FPitch : Point.x();
    return Column < int(FColumns.size()) ? FColumns[size_t(Column)].First + 1 : 0;
}

void TFrameTimeline::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    const QRect Area = Event->rect();
    Painter.fillRect(Area, palette().base());
    const int Current = ColumnOf(FCurrent);
    if (Current >= 0) {
        // The slot behind the bar in the selection's colour, and a mark over it.
        const QRect Slot = SlotRect(Current).adjusted(0, BarsTop(), 0, 0);
        Painter.fillRect(Slot, palette().highlight());
        const int Middle = Slot.left() + Slot.width() / 2;
        const QPoint Mark[] = {{Middle - MarkHeight + 1, 0}, {Middle + MarkHeight - 1, 0}, {Middle, MarkHeight - 1}};
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(palette().text());
        Painter.drawPolygon(Mark, 3);
    }
    // Only the columns the paint asks for: a long file has thousands.
    const int First = FPitch > 0 ? Area.left() / FPitch : Area.left();
    const int Last = FPitch > 0 ? Area.right() / FPitch : Area.right();
    for (int Column = std::max(First, 0); Column <= std::min(Last, int(FColumns.size()) - 1); ++Column)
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
