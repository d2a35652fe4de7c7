/*
 * Opens a file in a player that has no area, then leaves it ticking or paused.
 */
#include "FliReadInOrder.h"

void OpenToReadInOrder(TFliPlayerTimer& Player, const std::string& FileName, const TPrivateReading& How)
{
    // No area: showing a frame paints nothing.
    Player.SetBounds(0, 0);
    Player.SetSeekIndexBudget(How.SeekIndexBudget);
    Player.SetFileName(FileName);
    Player.Play();
    if (How.Ticked)
        return;
    Player.Pause();
    // A paused player's tick would still decode a frame ahead.
    Player.Timer().SetEnabled(false);
}
