// Reading the animation frame by frame.

#include "FliPlayerTimer.h"

void TFliPlayerTimer::ReadNextFrame()
{
    // Filled in with the frame reader.
    FNeedDecode = false;
}
