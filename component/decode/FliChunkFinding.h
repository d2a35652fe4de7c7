#pragma once
// The first thing a chunk decoder clipped or ran short of in one chunk's
// data: its kind, the picture's line and the sizes involved. Where the
// chunk lies in the file (frame, chunk, offset, type) is the caller's to
// add: a decoder sees the chunk's data only.
//
// Notes come from the decoders' clipping and data-end paths only, never
// from the path a sound packet takes.

#include "FliFinding.h"

class TChunkFinding {
public:
    // Keeps the first note; later ones follow from it (a row past the last
    // line clips every packet in it) and are dropped.
    void Note(TFliFindingKind Kind, int64_t Line, int64_t Claimed, int64_t Available) noexcept
    {
        if (FFound)
            return;
        FFound = true;
        FFinding.Kind = Kind;
        FFinding.Line = Line;
        FFinding.Claimed = Claimed;
        FFinding.Available = Available;
    }

    bool Found() const { return FFound; }
    // Kind, Line, Claimed and Available; the rest as a TFliFinding starts.
    const TFliFinding& Finding() const { return FFinding; }

private:
    TFliFinding FFinding;
    bool FFound = false;
};
