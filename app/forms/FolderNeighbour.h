#pragma once
// The animation before or after a file in its folder: the .fli and .flc
// files there (any case), in natural name order, as file managers sort
// them ("clip2" before "clip10"). The folder is read anew each time, so
// files added or removed meanwhile count, and the file itself need not be
// there any more.

#include <QString>

// The next (Direction > 0) or previous (Direction < 0) animation of File's
// folder; "" at either end or when the folder holds no other.
QString FolderNeighbour(const QString& File, int Direction);
