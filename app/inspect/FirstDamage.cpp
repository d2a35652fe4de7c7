/*
 * Merges structural and chunk data findings into the one for the earliest frame.
 */
#include "FirstDamage.h"

std::optional<TFliFinding> FirstDamageOf(const TFliFileWalk& Walk)
{
    for (const TFliFrameInfo& Frame : Walk.Frames) {
        // Structural damage wins a tie; this relies on Frames being in ascending order.
        if (Walk.FirstDamage && Walk.FirstDamage->Frame <= Frame.Number)
            break;
        if (!Frame.DataFindings.empty())
            return Frame.DataFindings.front();
    }
    return Walk.FirstDamage;
}
