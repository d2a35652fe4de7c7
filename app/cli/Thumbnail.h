#pragma once
// The file managers' picture of an animation: its first frame, as tall as it
// was made to be seen, scaled to fit a square and written as a PNG file.
// Runs without a display, for the freedesktop thumbnailer entry.

#include <QSize>

#include <string>

// The largest square a thumbnail is asked for (freedesktop's largest is 1024).
constexpr int MaxThumbnailSize = 2048;

// The size of a Width x Height picture, shown DisplayWidth x DisplayHeight
// on the screen, fitted into Size x Size: the longer side Size, the other in
// proportion and at least 1.
QSize ThumbnailSize(int DisplayWidth, int DisplayHeight, int Size);

// Writes frame 1 of In as the PNG Out fitted into Size x Size: nearest
// neighbour where it is enlarged, smoothed where it is shrunk. Out appears
// whole or not at all. Returns the exit status: 0 written, 1 when In cannot
// be shown (the reason on standard error).
int WriteThumbnail(const std::string& In, const std::string& Out, int Size);
