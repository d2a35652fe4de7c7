#pragma once
// Where a tool window goes beside the window it belongs to, so that it
// covers none of that window's picture and lies wholly on the screen.

#include <QRect>
#include <QSize>

// The frame for a window that would like to be Wanted large and can do
// with Least, beside the frame Beside, within the screen's free Area, Gap
// pixels apart. Right of it, else left, at the size wanted; where neither
// side has the room, smaller, on the roomier side; where neither side has
// room even for Least, below or above, shorter; and where nothing fits, at
// Least's width at the screen's edge on the roomier side, covering as
// little as it can. Never larger than Area, never partly outside it.
QRect PlaceBeside(const QRect& Beside, const QRect& Area, QSize Wanted, QSize Least, int Gap);
