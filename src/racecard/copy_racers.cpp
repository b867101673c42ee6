/*
 * Lists the card's named races and copies working racers between races of the setup, checking for
 * a missing or identical source before any slot is touched.
 */
#include "racecard/copy_racers.h"

#include "core/display.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"

namespace q {

std::vector<CopySource> CopySources() {
  std::vector<CopySource> sources;
  for (int r = 1; r <= kRaceCount; ++r) {
    const std::string& name = g.card.Races(r).Name;
    if (!name.empty()) sources.push_back({PadNumber(Str(static_cast<long long>(r)) + " - " + name, 5), r});
  }
  return sources;
}

RacerCopy CopyRacers(int source, int dest) {
  if (source == 0) {
    Beep();
    return RacerCopy::NoSource;
  }
  if (source == dest) {
    Beep();
    MsgBox(kMsgCopyFromCurrentRace, vbOKOnly);
    return RacerCopy::SameRace;
  }
  auto used = [dest](int slot) { return slot <= g.card.MaxRacerIdx && g.setup.RacersEdit(dest, slot).BetNbr != 0; };
  // Fixed before the loop because growing raises MaxRacerIdx. With 3 slots and destination slot 2
  // taken, 1, 2, 3 go to 1, 3, 4.
  const int last = g.card.MaxRacerIdx;
  int to = 1;
  for (int from = 1; from <= last; ++from, ++to) {
    while (used(to)) ++to;
    if (to > g.card.MaxRacerIdx) GrowRacersTo(To16(to));
    g.setup.RacersEdit(dest, to) = g.setup.RacersEdit(source, from);
  }
  return RacerCopy::Copied;
}

}  // namespace q
