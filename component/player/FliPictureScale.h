#pragma once
// How large the player shows a picture when it does not stretch it: each
// pixel becomes a block of Zoom columns, and the picture's rows are spread
// over the rows of the screen that its pixel aspect asks for, each screen
// row showing the nearest picture row.

#include "FliFileLayout.h"

#include <cstdint>

// The picture's rows are shown Across / Down times as tall as its columns
// are wide.
struct TPixelAspect {
    uint32_t Across = 1;
    uint32_t Down = 1;

    bool Square() const { return Across == Down; }
};

// The pixel aspect a Width x Height picture was made for. An FLC header
// that names one (both words set, and different) says it; otherwise a
// 320 x 200 picture was made for a 4:3 screen, so its pixels are 6/5 as tall
// as they are wide; any other picture has square pixels. Aspects beyond 4:1
// either way name no screen anybody made pictures for, and are taken as
// unnamed.
TPixelAspect PixelAspectOf(int32_t Width, int32_t Height, const TFliHeader& Header);

// The picture's size on the screen at a zoom.
struct TPictureScale {
    int32_t Zoom = 1;    // columns per picture column
    int32_t Width = 0;   // columns on the screen
    int32_t Height = 0;  // rows on the screen
    bool OwnSize = true; // every pixel shown as one

    bool operator==(const TPictureScale&) const = default;
};

TPictureScale ScalePicture(int32_t Width, int32_t Height, int32_t Zoom, TPixelAspect Aspect);

// The largest whole zoom at which the picture fits an area of AreaWidth x
// AreaHeight; 1 when not even that fits.
int32_t FitZoom(int32_t AreaWidth, int32_t AreaHeight, int32_t Width, int32_t Height, TPixelAspect Aspect);
