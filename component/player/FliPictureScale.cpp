#include "FliPictureScale.h"

#include <algorithm>

namespace {

constexpr uint32_t MaxAspect = 4;
// Whole multiples beyond this leave no picture worth the name on any screen.
constexpr int64_t MaxFitZoom = 4096;

bool Plausible(uint32_t Across, uint32_t Down)
{
    return Across != 0 && Down != 0 && Across <= MaxAspect * Down && Down <= MaxAspect * Across;
}

// Rows of the screen for Rows picture rows, rounded to the nearest; a
// picture of any rows keeps at least one.
int64_t ScaledRows(int64_t Rows, int64_t Zoom, TPixelAspect Aspect)
{
    if (Rows <= 0)
        return 0;
    const int64_t Scaled = (2 * Rows * Zoom * Aspect.Across + Aspect.Down) / (2 * int64_t(Aspect.Down));
    return std::max<int64_t>(Scaled, 1);
}

}  // namespace

TPixelAspect PixelAspectOf(int32_t Width, int32_t Height, const TFliHeader& Header)
{
    const uint16_t Across = Header.AspectDx(), Down = Header.AspectDy();
    if (Header.Magic == FlcMagic && Across != Down && Plausible(Across, Down))
        return {Across, Down};
    if (Width == 320 && Height == 200)
        return {6, 5};
    return {};
}

TPictureScale ScalePicture(int32_t Width, int32_t Height, int32_t Zoom, TPixelAspect Aspect)
{
    if (!Plausible(Aspect.Across, Aspect.Down))
        Aspect = {};
    Zoom = std::max(Zoom, 1);
    const int64_t Columns = int64_t(std::max(Width, 0)) * Zoom;
    const int64_t Rows = ScaledRows(Height, Zoom, Aspect);
    return {Zoom, int32_t(std::min<int64_t>(Columns, INT32_MAX)), int32_t(std::min<int64_t>(Rows, INT32_MAX)),
            Zoom == 1 && Rows == std::max(Height, 0)};
}

int32_t FitZoom(int32_t AreaWidth, int32_t AreaHeight, int32_t Width, int32_t Height, TPixelAspect Aspect)
{
    if (!Plausible(Aspect.Across, Aspect.Down))
        Aspect = {};
    if (Width <= 0 || Height <= 0)
        return 1;
    // The largest zoom the columns allow and about the largest the rows
    // allow (rounding may let one more fit), then down until the rows fit.
    const int64_t ByColumns = std::max(AreaWidth, 0) / Width;
    const int64_t ByRows = int64_t(std::max(AreaHeight, 0)) * Aspect.Down / (int64_t(Height) * Aspect.Across) + 1;
    int64_t Zoom = std::min({ByColumns, ByRows, MaxFitZoom});
    while (Zoom > 1 && ScaledRows(Height, Zoom, Aspect) > AreaHeight)
        --Zoom;
    return int32_t(std::max<int64_t>(Zoom, 1));
}
