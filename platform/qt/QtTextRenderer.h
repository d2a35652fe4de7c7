#pragma once
// Text for TCanvas::TextOut, rasterised by Qt straight into the picture the
// canvas draws on.

#include "Canvas.h"

// The renderer SetTextRenderer takes. Pictures of 24 and 32 bits receive
// glyphs; other depths get none.
TTextRenderer QtTextRenderer();
