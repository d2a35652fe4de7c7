#pragma once
// One frame of the written file: a palette chunk with the colours that
// changed, then the smallest chunk that turns the page before into the
// page wanted -- BLACK, BYTE_RUN, FLI_COPY or the target's line delta --
// or none when the page stays. Every chunk, and so the frame, is an even
// number of bytes, with a pad byte where its data is odd.

#include "FliChunkEncoders.h"

#include <cstddef>
#include <cstdint>
#include <optional>

enum class TFliTarget : uint8_t { Flc, Fli };

struct TFliFramePages {
    // The page and colours the reader holds before the frame; null for the
    // first frame, which sets every pixel and every colour.
    const uint8_t* Before = nullptr;
    const TFliColours* BeforeColours = nullptr;
    const uint8_t* After = nullptr;
    const TFliColours* AfterColours = nullptr;
};

class TFliFrameEncoder {
public:
    TFliFrameEncoder(TFliTarget Target, int Width, int Height);

    // The whole frame, its header included, into Frame (replaced).
    void Encode(const TFliFramePages& Pages, TFliBytes& Frame);

private:
    struct TPicture {
        uint16_t ChunkType = 0;
        const uint8_t* Data = nullptr;
        size_t Size = 0;
    };
    // The picture chunk; none when the page stays.
    std::optional<TPicture> ChoosePicture(const TFliFramePages& Pages);
    void AppendChunk(TFliBytes& Frame, uint16_t ChunkType, const uint8_t* Data, size_t Size);

    TFliTarget FTarget;
    int FWidth;
    int FHeight;
    // Scratch for the candidates, kept from frame to frame.
    TFliBytes FColours;
    TFliBytes FByteRun;
    TFliBytes FDelta;
};
