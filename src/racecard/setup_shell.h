#pragma once
// Scaffold until the shell interface is on this branch.
#include <string>

#include "core/store.h"

namespace q::SetupShell {
inline void AdjustMenuForRaceCard() {}
inline void DisplayHelp(int) {}
inline std::string CardPath() { return g.LastOpenedPath; }
}  // namespace q::SetupShell
