#include "FindingText.h"

std::string FindingText(const TFliFinding& Finding)
{
    if (IsInChunkFinding(Finding.Kind))
        return ChunkFindingText(Finding);
    // The frame structure's sentences come here.
    return "frame " + GroupedNumber(Finding.Frame) + " is damaged at offset " + GroupedNumber(Finding.Offset);
}
