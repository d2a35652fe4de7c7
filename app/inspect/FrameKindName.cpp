/*
 * Maps frame kinds to fixed names; a value that matches no case gives an empty string.
 */
#include "FrameKindName.h"

const char* FrameKindName(TFliFrameKind Kind)
{
    switch (Kind) {
        case TFliFrameKind::WholePicture: return "whole_picture";
        case TFliFrameKind::Delta: return "delta";
        case TFliFrameKind::PaletteChange: return "palette_change";
        case TFliFrameKind::Empty: return "empty";
        case TFliFrameKind::Damaged: return "damaged";
    }
    return "";
}
