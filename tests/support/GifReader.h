#pragma once
// A GIF as a viewer shows it, read with giflib's own decoder (DGifSlurp):
// the picture after each image, composed over the ones before as each
// image's graphic control block says, and what the file says of timing and
// looping. For the export tests.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TGifImageInfo {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Delay = 0;             // hundredths of a second
    int Transparent = -1;      // the transparent index, -1 for none
    int LocalColours = 0;      // entries of its own colour table, 0 for none
    int Disposal = 0;
};

struct TGifPicture {
    int Width = 0;
    int Height = 0;
    bool LoopsForever = false;  // a NETSCAPE2.0 block with the count 0
    std::vector<TGifImageInfo> Images;
    // The screen after each image, 0xRRGGBB per pixel, rows from the top;
    // a pixel no image has covered yet holds NotCovered. Empty when the
    // screens went to a visitor instead.
    std::vector<std::vector<uint32_t>> Screens;
    static constexpr uint32_t NotCovered = 0xFF000000u;
};

using TScreenVisitor = std::function<void(size_t Image, const std::vector<uint32_t>& Screen)>;

// Raises std::runtime_error when giflib cannot read the file, or when an
// image leaves the screen, uses an index beyond its colour table, or asks
// for a disposal other than "leave in place". With OnScreen, each screen
// is handed to it instead of being kept.
TGifPicture ReadGif(const std::string& FileName, const TScreenVisitor& OnScreen = {});
