/*
 * Maps each kind of finding to a fixed name through one switch, without state or allocation: the
 * names are string literals, so the pointer stays valid and the caller must not free it.
 */
#include "FindingKindName.h"

const char* FindingKindName(TFliFindingKind Kind)
{
    switch (Kind) {
        case TFliFindingKind::FileEnds: return "file_ends";
        case TFliFindingKind::NoFrameHeader: return "no_frame_header";
        case TFliFindingKind::ImpossiblePrefixSize: return "impossible_prefix_size";
        case TFliFindingKind::ImpossibleFrameSize: return "impossible_frame_size";
        case TFliFindingKind::ChunkHeaderCut: return "chunk_header_cut";
        case TFliFindingKind::ImpossibleChunkSize: return "impossible_chunk_size";
        case TFliFindingKind::NoFrameAfter: return "no_frame_after";
        case TFliFindingKind::RunPastRightEdge: return "run_past_right_edge";
        case TFliFindingKind::LinesPastLastLine: return "lines_past_last_line";
        case TFliFindingKind::StartLineBelowPicture: return "start_line_below_picture";
        case TFliFindingKind::DataEndsEarly: return "data_ends_early";
        case TFliFindingKind::PictureNotFilled: return "picture_not_filled";
        case TFliFindingKind::DataPastPicture: return "data_past_picture";
    }
    // Reached only by a value outside the cases above; callers get an empty string, not null. A
    // new kind needs its own case.
    return "";
}
