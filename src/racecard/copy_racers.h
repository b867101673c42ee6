#pragma once
// Copy Racers: filling the race being set up with the racers of another race of the card.
#include <string>
#include <vector>

namespace q {

inline constexpr const char* kMsgCopyFromCurrentRace = "Cannot copy racers from the current race!";

struct CopySource {
  std::string Text;  // "   1 - Feature"
  int Race = 0;
};
// The races named in the card itself (names typed in the setup but not committed do not count),
// in number order.
std::vector<CopySource> CopySources();

enum class RacerCopy { NoSource, SameRace, Copied };
// Copies the working racer slots 1 to MaxRacerIdx of `source` into race `dest` in their order,
// empty slots included, so the source's layout and gaps come across; the copy starts at the
// destination's first empty slot and passes over any slot that carries a betting number, so no
// racer is ever overwritten. The racer tables grow as far as the copy needs. Source 0 (nothing
// chosen): one beep. The destination itself: one beep and the message. Nothing changes then.
RacerCopy CopyRacers(int source, int dest);

}  // namespace q
