#pragma once
// What each frame changes, counted by decoding the animation once with the
// player itself, frame after frame, and comparing each frame's page and
// colours with those of the frame before.

#include "FliFileWalk.h"

#include <string>

// Fills in ChangedPixels and PaletteChanges of the frames of Walk, which
// was made from FileName, from frame 1 up to the first damaged frame; the
// ring frame and frames after the declared ones are not counted, as the
// player never shows them. Sets Walk.PixelsCounted, and Walk.PixelsNote to
// why frames of the animation were left without a count: damage, an error,
// or a file whose decoding would cost more than an inspection should (a
// header may claim a page of 65535 x 65535).
void CountFrameChanges(const std::string& FileName, TFliFileWalk& Walk);
