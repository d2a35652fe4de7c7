#pragma once
// One image of an animated GIF, coded on its own: the frame's changed
// rectangle in the form and colour table that make it shortest, as the
// bytes the GIF holds for it (graphic control block, image descriptor,
// colour table, data). An image depends only on its two frames, their
// change and the animation's global table, so the images of several frames
// can be coded at once, each by a coder of its own, and put in order after.

#include "ExportFrame.h"
#include "FrameChange.h"
#include "GifColours.h"
#include "GifEncoder.h"

#include <cstdint>
#include <vector>

class TGifImageCoder {
public:
    // Images on Colours' global table, for a screen of Width x Height.
    TGifImageCoder(const TGifColours& Colours, int32_t Width, int32_t Height);

    // The first frame, whole.
    std::vector<uint8_t> CodeFirst(const TExportFrame& Frame, uint16_t Delay);
    // The rectangle of Change, which After made over Before: as it is, or
    // with its unchanged pixels transparent, whichever is shorter.
    std::vector<uint8_t> CodeChange(const TExportFrame& Before, const TExportFrame& After, const TFrameChange& Change,
                                    uint16_t Delay);

private:
    // Codes Change's rectangle of After, as it is or with the unchanged
    // pixels transparent; false, and nothing coded, when no index is left
    // for them.
    bool PutImage(const TExportFrame& Before, const TExportFrame& After, const TFrameChange& Change, bool Transparent,
                  uint16_t Delay);
    void Encode(const TExportFrame& Before, const TExportFrame& After, const TFrameChange& Change,
                const TImageColours& Colours, uint16_t Delay);
    // The bytes from Mark on are one form of an image: codes another in
    // their place with Other and keeps the shorter; Spare holds the first
    // meanwhile. Other returns false when it has no form to offer.
    template <class TOther>
    void KeepShorter(size_t Mark, std::vector<uint8_t>& Spare, TOther Other);
    // What the encoder holds, taken out: the image just coded.
    std::vector<uint8_t> TakeImage();

    TGifColours FColours;
    TGifEncoder FEncoder;
    // The image being coded, on the global table and with its own.
    TImageColours FInGlobal;
    TImageColours FInOwn;
    std::vector<uint8_t> FPixels;      // the image being coded
    std::vector<uint8_t> FEither;      // its pixels that may be written as transparent
    std::vector<uint8_t> FTrial;       // the bytes of the form coded first
    std::vector<uint8_t> FTableTrial;  // the same for the choice of colour table
};
