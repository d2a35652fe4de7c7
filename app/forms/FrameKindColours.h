#pragma once
// The colour each kind of frame is drawn in, wherever frames are shown by
// what they hold (the Properties window's timeline and legend, the damage
// mark on the position bar), and the kinds in the order a legend names them.

#include "FliFileWalk.h"

#include <QColor>
#include <QString>

#include <array>

QColor FrameKindColour(TFliFrameKind Kind);
// "whole picture", "delta", ...: the kind as the legend names it.
QString FrameKindText(TFliFrameKind Kind);

constexpr std::array<TFliFrameKind, 5> LegendKinds = {TFliFrameKind::WholePicture, TFliFrameKind::Delta,
                                                      TFliFrameKind::PaletteChange, TFliFrameKind::Empty,
                                                      TFliFrameKind::Damaged};
