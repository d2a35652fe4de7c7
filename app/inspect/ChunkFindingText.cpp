// The sentences for data inside a chunk that the decoders clipped.

#include "FindingText.h"

std::string ChunkFindingText(const TFliFinding& Finding)
{
    return "frame " + GroupedNumber(Finding.Frame) + ": chunk " + GroupedNumber(Finding.Chunk) +
           " holds data outside the picture (clipped)";
}
