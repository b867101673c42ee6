#pragma once
// Waiting while the windows stay alive.

namespace plat {

// Lets pending window events run until the clock (q::Timer, seconds since midnight) has moved on
// by `seconds`. A wait that spans midnight still ends `seconds` after it began. Under a test clock
// that advances on every reading this returns without real waiting.
void PauseSeconds(double seconds);

}  // namespace plat
