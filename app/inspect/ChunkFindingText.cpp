// The sentences for data inside a chunk that the decoders clipped or ran
// short of. Lines count from 0, as the picture's y does.

#include "FindingText.h"

#include "FliFileLayout.h"

namespace {

std::string N(int64_t Value)
{
    return GroupedNumber(Value);
}

// The first character is tested because ChunkTypeName gives an empty string for a type without a
// name; the chunk's number then stands in, as in "chunk 3".
std::string ChunkName(const TFliFinding& Finding)
{
    const char* Name = ChunkTypeName(Finding.ChunkType);
    return *Name ? Name : "chunk " + N(Finding.Chunk);
}

bool IsPalette(const TFliFinding& Finding)
{
    return Finding.ChunkType == COLOR_256 || Finding.ChunkType == COLOR_64;
}

// Claimed is tested first, since without a count there is no "of how many" to tell. A negative
// Line means the end is not tied to a line. Available then holds the units that were complete, so
// the data broke off in the next one: Available 3 and Claimed 10 give "inside packet 4 of 10" for
// a palette.
std::string DataEndsText(const TFliFinding& Finding)
{
    const char* Unit = IsPalette(Finding) ? "packet" : "line";
    if (Finding.Claimed == 0)
        return std::string("data ends before its ") + Unit + " count";
    if (Finding.Line < 0)
        return std::string("data ends inside ") + Unit + " " + N(Finding.Available + 1) + " of " +
               N(Finding.Claimed) + " (the rest left out)";
    return "data ends in line " + N(Finding.Line) + ", after " + N(Finding.Available) + " of its " +
           N(Finding.Claimed) + " lines (the rest left out)";
}

std::string WhatText(const TFliFinding& Finding)
{
    switch (Finding.Kind) {
        case TFliFindingKind::RunPastRightEdge:
            return "line " + N(Finding.Line) + " runs " + N(Finding.Claimed) +
                   " pixels past the right edge (clipped)";
        // Here and in the next case Available is the picture's height: 200 lines make 199 the
        // last, as lines count from 0.
        case TFliFindingKind::LinesPastLastLine:
            return "writes line " + N(Finding.Line) + ", below the last line " + N(Finding.Available - 1) +
                   " (clipped)";
        case TFliFindingKind::StartLineBelowPicture:
            return "starts at line " + N(Finding.Line) + ", below the last line " + N(Finding.Available - 1) +
                   " (clipped)";
        case TFliFindingKind::DataEndsEarly: return DataEndsText(Finding);
        case TFliFindingKind::PictureNotFilled:
            return "fills " + N(Finding.Available) + " of the picture's " + N(Finding.Claimed) +
                   " pixels (the rest kept from the frame before)";
        // Only the excess is told: Claimed 64010 against Available 64000 gives 10 bytes.
        case TFliFindingKind::DataPastPicture:
            return "holds " + N(Finding.Claimed - Finding.Available) + " bytes past the end of the picture (left out)";
        // Kinds without a sentence above, such as FileEnds, end here.
        default: return "holds data outside the picture (clipped)";
    }
}

}  // namespace

std::string ChunkFindingText(const TFliFinding& Finding)
{
    return "frame " + N(Finding.Frame) + ": " + ChunkName(Finding) + " " + WhatText(Finding);
}
