#pragma once

#include <cstdint>
#include <functional>

class TFliPlayerTimer;

enum TFliState : uint8_t { FliPlaying = 0, FliPaused = 1, FliStopped = 2 };
enum TFliPos : uint8_t { FliCentre = 0, FliLeft = 1, FliRight = 2 };

// The callback of the player's three events: the player and a frame number.
using TFliEvent = std::function<void(TFliPlayerTimer& Sender, uint16_t FrameNo)>;
