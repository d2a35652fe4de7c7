#include "FirstDamage.h"

#include "FindingText.h"

std::optional<TFliFirstDamage> FirstDamageOf(const TFliFileWalk& Walk)
{
    for (const TFliFrameInfo& Frame : Walk.Frames) {
        if (Walk.FirstDamage && Walk.FirstDamage->Frame <= Frame.Number)
            break;
        if (!Frame.DataFindings.empty()) {
            const TFliFinding& Finding = Frame.DataFindings.front();
            return TFliFirstDamage{Finding.Frame, Finding.Offset, FindingText(Finding)};
        }
    }
    return Walk.FirstDamage;
}
