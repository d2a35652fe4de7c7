#pragma once
// Damage that ends the reading of a file, as the errors that carry it: what
// was found is a record, and the program says it in its own words. To a
// caller that does not look for the record, each is the stream's read error.

#include "Exceptions.h"
#include "FliFileLayout.h"
#include "FliFinding.h"

class EFliUnreadable : public EReadError {
public:
    explicit EFliUnreadable(const TFliFinding& Finding) : FFinding(Finding) {}
    const TFliFinding& Finding() const { return FFinding; }

private:
    TFliFinding FFinding;
};

// The file ends before a frame header does (FileEnds).
class EFliFileEnds : public EFliUnreadable {
    using EFliUnreadable::EFliUnreadable;
};

// Damage with no frame after it: the frame cannot be read.
class EFliDamaged : public EFliUnreadable {
    using EFliUnreadable::EFliUnreadable;
};

// A picture the player refuses to open (PictureSizeCheck): it carries the
// size, and the program says why in its own words.
class EFliPictureSize : public Exception {
public:
    EFliPictureSize(uint16_t Width, uint16_t Height) : Exception({}), FWidth(Width), FHeight(Height) {}
    uint16_t Width() const { return FWidth; }
    uint16_t Height() const { return FHeight; }

private:
    uint16_t FWidth;
    uint16_t FHeight;
};

// A file of pixels the player cannot show (TFliPixelFormat::Unknown): a
// depth other than those it knows, for the magic given.
class EFliPixelFormat : public Exception {
public:
    EFliPixelFormat(uint16_t Magic, uint16_t Depth) : Exception({}), FMagic(Magic), FDepth(Depth) {}
    uint16_t Magic() const { return FMagic; }
    uint16_t Depth() const { return FDepth; }

private:
    uint16_t FMagic;
    uint16_t FDepth;
};

// No memory for the page and surface of a picture of Width x Height: the
// design's "Out of memory", with the size for the program to tell.
class EFliPictureMemory : public EOutOfMemory {
public:
    EFliPictureMemory(uint16_t Width, uint16_t Height) : EOutOfMemory("Out of memory"), FWidth(Width), FHeight(Height)
    {
    }
    uint16_t Width() const { return FWidth; }
    uint16_t Height() const { return FHeight; }

private:
    uint16_t FWidth;
    uint16_t FHeight;
};
