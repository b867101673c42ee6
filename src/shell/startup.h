#pragma once
// Start-up: the splash window for two seconds, the main window and the empty race card, then the
// start chooser.

namespace q {

inline constexpr const char* kStartupError = "Unexpected error in initial load of program.";

// Runs start-up. The main window it makes (main_window.h) is the installed shell, deleted when it
// closes. An error shows the start-up error message and ends start-up where it happened (windows
// already shown stay).
void Main();

}  // namespace q
