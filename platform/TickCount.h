#pragma once
// The system's millisecond tick count: 32 bits, wrapping, from a steady clock.
// Tests replace the source with a clock they move by hand.

#include <cstdint>
#include <functional>

using TTickSource = std::function<uint32_t()>;

uint32_t GetTickCount();

// Installs another tick source (an empty one restores the steady clock) and
// returns the previous one.
TTickSource SetTickSource(TTickSource Source);
