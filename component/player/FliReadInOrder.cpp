#include "FliReadInOrder.h"

void OpenToReadInOrder(TFliPlayerTimer& Player, const std::string& FileName)
{
    // No area: showing a frame paints nothing.
    Player.SetBounds(0, 0);
    Player.SetSeekIndexBudget(0);
    Player.SetFileName(FileName);
    Player.Play();
    Player.Pause();
    Player.Timer().SetEnabled(false);
}
