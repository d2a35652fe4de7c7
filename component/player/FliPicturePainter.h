#pragma once
// TFliPicturePainter: the player's painting part. It holds the bitmap
// surface that shows a frame, moves the page's changed rows and the palette
// into it, and paints it into the control's area as the placement asks
// (left, centre or right; whole-pixel zoom, the pixel aspect, or stretched).
// It remembers what the last paint left on the screen, so that the paint of
// a new frame draws only what the transfers changed; and it reads the paint
// backwards to say which pixel a point of the control shows.

#include "FliChangedRows.h"
#include "FliFileLayout.h"
#include "FliPictureScale.h"
#include "FliTypes.h"
#include "GraphicControl.h"
#include "UniDIB.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A pixel of the picture as the screen shows it: where it lies in the
// picture, its colour index (a picture of 16-bit colours has none), and its
// colour (0xRRGGBB) on the surface.
struct TShownPixel {
    int32_t X = 0;
    int32_t Y = 0;
    uint8_t Index = 0;
    uint32_t Rgb = 0;
    bool HasIndex = true;

    bool operator==(const TShownPixel&) const = default;
};

// Where and how large the picture is painted; Stretch overrides the rest.
struct TPicturePlacement {
    TFliPos Pos = FliLeft;
    bool Stretch = false;
    int32_t Zoom = 1;
    bool CorrectAspect = false;
    bool ZoomToFit = false;
};

class TFliPicturePainter {
public:
    // Paints into Control's area; Header is the animation's, for its pixel
    // aspect. Both outlive the painter.
    TFliPicturePainter(TGraphicControl& Control, const TFliHeader& Header);

    TPicturePlacement Placement;

    TUniDIB& Surface() { return *FSurface; }
    const TUniDIB& Surface() const { return *FSurface; }
    // A new file's surface: nothing of the old one is on the screen any more.
    void SetSurface(std::unique_ptr<TUniDIB> Surface);

    // The palette block, with the frame whose chunks changed it.
    void TakePalette(const TPaletteBlock& Palette);
    // What of Page (the surface's size and depth: 1 or 2 bytes a pixel) the
    // decoders changed since the last transfer, Changed counting bytes.
    void Transfer(const uint8_t* Page, TChangedRows& Changed);

    // What the last paint left on the control's picture: the surface at X, Y
    // on the picture of that generation, in the surface's colours then.
    struct TPainted {
        bool Valid = false;
        uint32_t Generation = 0;
        int32_t X = 0;
        int32_t Y = 0;
        TPictureScale Scale;
    };
    // Begins a paint: whatever it draws, only a whole surface drawn at its
    // place is something the next one can build on. Returns what the last
    // paint left.
    TPainted BeginPaint();
    // The surface at its place; ChangesOnly: only what the transfers changed
    // since Before, when the screen still holds Before.
    void Draw(const TPainted& Before, bool ChangesOnly);
    // In the designer: the control's outline, and where the zoomed picture
    // would be.
    void DrawOutline();

    // The picture's size on the screen when it is not stretched.
    TPictureScale DisplayScale() const;
    // A Width x Height picture on the screen, its aspect as Header names it;
    // Fit: at the zoom that fits the control.
    TPictureScale ScaleFor(const TFliHeader& Header, int32_t Width, int32_t Height, bool Fit) const;
    // The picture's pixel that the point (X, Y) of the control shows, as
    // Draw places it; nothing where the control shows no picture.
    std::optional<TShownPixel> PixelAt(int32_t X, int32_t Y) const;

private:
    // Where the picture, at its size on the screen, has its top-left corner.
    void PlacePicture(const TPictureScale& Scale, int32_t& X, int32_t& Y) const;
    // The surface zoomed, with the picture's top-left corner at (X, Y): all
    // of it, or only what the transfers changed since the last paint.
    void DrawZoomed(int32_t X, int32_t Y, const TPictureScale& Scale, bool OnlyChanges);
    void ForgetUnshown();

    TGraphicControl& FControl;
    const TFliHeader& FHeader;
    std::unique_ptr<TUniDIB> FSurface;
    // The picture's size as the file gives it; 0 x 0 until one is opened.
    uint16_t FWidth = 0;
    uint16_t FHeight = 0;
    TPainted FPainted;
    // What has changed on the surface since the last paint: the part the
    // transfers wrote, and whether a palette arrived (every pixel's colour
    // may be new).
    TArea FChanged;
    // The same, row by row, for the zoomed picture; FUnshownParts holds its
    // spans for the drawing.
    TChangedRows FUnshown;
    std::vector<TArea> FUnshownParts;
    bool FColorsChanged = false;
};
