/*
 * Paints 256 colours as square swatches and reports the one under the mouse. Painting, hit testing
 * and partial repaints all derive from the same pitch, so they agree at any widget size. Mouse
 * events become an index, and a change of index repaints the two swatches concerned and emits the
 * new text. Without colours no swatch can become hovered.
 */
#include "PaletteGrid.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// A swatch and the gap after it, at the least.
constexpr int LeastPitch = 9;
constexpr int HintPitch = 15;

}  // namespace

QString ColourText(uint32_t Rgb)
{
    return QStringLiteral("(%1, %2, %3)").arg(Rgb >> 16 & 0xFF).arg(Rgb >> 8 & 0xFF).arg(Rgb & 0xFF);
}

QString ColourText(int Index, uint32_t Rgb)
{
    return QStringLiteral("index %1 ").arg(Index) + ColourText(Rgb);
}

TPaletteGrid::TPaletteGrid(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("PaletteGrid"));
    // Without tracking, moves would arrive only while a button is held down.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TPaletteGrid::sizeHint() const
{
    // The extra pixel is the gap before the first swatch: 16 * 15 + 1 = 241.
    return {Side * HintPitch + 1, Side * HintPitch + 1};
}

QSize TPaletteGrid::minimumSizeHint() const
{
    return {Side * LeastPitch + 1, Side * LeastPitch + 1};
}

void TPaletteGrid::SetColours(const std::optional<TPaletteColours>& Colours)
{
    if (Colours == FColours)
        return;
    FColours = Colours;
    update();
    // The swatch under the mouse may have a new colour.
    if (FHovered >= 0)
        emit Hovered(FColours ? ColourText(FHovered, (*FColours)[size_t(FHovered)]) : QString());
}

int TPaletteGrid::Pitch() const
{
    // The shorter side decides, so swatches stay square: 241 pixels give (241 - 1) / 16 = 15. The
    // floor of 1 keeps IndexAt from dividing by zero in a tiny widget.
    return std::max((std::min(width(), height()) - 1) / Side, 1);
}

QRect TPaletteGrid::SwatchRect(int Index) const
{
    const int Step = Pitch();
    // One pixel of gap between swatches, drawn in the frame's colour.
    return {1 + Index % Side * Step, 1 + Index / Side * Step, Step - 1, Step - 1};
}

int TPaletteGrid::IndexAt(const QPoint& Point) const
{
    const int Step = Pitch();
    const int Column = (Point.x() - 1) / Step, Row = (Point.y() - 1) / Step;
    // Division rounds toward zero, so x = 0 would count as column 0 without the tests below 1. The
    // gap after a swatch counts as part of it.
    if (Point.x() < 1 || Point.y() < 1 || Column >= Side || Row >= Side)
        return -1;
    return Row * Side + Column;
}

void TPaletteGrid::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    const int Step = Pitch();
    // This fill shows through as the gaps, since the swatches are drawn over it.
    Painter.fillRect(QRect(0, 0, Side * Step + 1, Side * Step + 1), palette().mid());
    if (!FColours)
        return;
    for (int Index = 0; Index < Side * Side; ++Index)
        Painter.fillRect(SwatchRect(Index), QColor::fromRgb((*FColours)[size_t(Index)]));
    if (FHovered >= 0) {
        // The swatch under the mouse framed in black and white, seen on any colour.
        const QRect Swatch = SwatchRect(FHovered).adjusted(-1, -1, 0, 0);
        Painter.setPen(Qt::black);
        Painter.drawRect(Swatch);
        Painter.setPen(Qt::white);
        Painter.drawRect(Swatch.adjusted(1, 1, -1, -1));
    }
}

void TPaletteGrid::mouseMoveEvent(QMouseEvent* Event)
{
    Hover(IndexAt(Event->position().toPoint()));
}

void TPaletteGrid::leaveEvent(QEvent* /*Event*/)
{
    Hover(-1);
}

void TPaletteGrid::Hover(int Index)
{
    if (!FColours)
        Index = -1;
    if (Index == FHovered)
        return;
    const int Before = FHovered;
    FHovered = Index;
    // One pixel more on each side takes in the black frame, which lies on the gaps around the
    // swatch.
    for (const int Changed : {Before, Index})
        if (Changed >= 0)
            update(SwatchRect(Changed).adjusted(-1, -1, 1, 1));
    // A non-negative Index implies colours are set, as it was forced to -1 above otherwise.
    const QString Text = Index >= 0 ? ColourText(Index, (*FColours)[size_t(Index)]) : QString();
    setToolTip(Text);
    emit Hovered(Text);
}
