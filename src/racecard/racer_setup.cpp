/*
 * Builds the racers grid as rows of text and answers whether an operator's choice is allowed.
 * RacerRows gathers the occupied working slots, takes its key columns from SortColumns and
 * compares cells with CellBefore. CheckedRacerSort and MayStopUsing hold one rule from both sides:
 * the racers are not sorted by an identifier that is switched off. Refusals go through Refuse and
 * change no racer.
 */
#include "racecard/racer_setup.h"

#include <algorithm>

#include "core/display.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "racecard/setup_numbers.h"

namespace q {
namespace {

constexpr const char* kScratched = "Scratched";

// The columns each sort mode orders by, in their order.
std::vector<int> SortColumns(const std::string& mode) {
  if (mode == kIdBettingNumber) return {colBetNbr, colProgramNbr};
  if (mode == kIdProgramNumber) return {colProgramNbr};
  if (mode == kIdPostPosition) return {colPostPos};
  if (mode == kIdName) return {colName};
  return {};
}

void Refuse(const char* message, int style) {
  Beep();
  MsgBox(message, style);
}

}  // namespace

std::string HcapOddsText(const Racer& racer) {
  if (racer.Scratched) return kScratched;
  std::string num, den;
  OddsToFraction(racer.HcapOdds, num, den);
  return num + "-" + den;
}

bool CellBefore(const std::string& a, const std::string& b) {
  const bool an = ReadsAsNumber(a), bn = ReadsAsNumber(b);
  if (an != bn) return an;
  // By value "9" precedes "10", which a comparison of texts would reverse.
  if (an) return Val(a) < Val(b);
  return ToUpperAscii(a) < ToUpperAscii(b);
}

std::vector<RacerRow> RacerRows(int race, const std::string& sortMode) {
  std::vector<RacerRow> rows;
  const int last = g.card.MaxRacerIdx;
  for (int slot = 1; slot <= last; ++slot) {
    const Racer& r = g.setup.RacersEdit(race, slot);
    if (r.BetNbr == 0) continue;
    // The slot travels in the last column because sorting separates a row's position from its
    // slot.
    rows.push_back({CStr(static_cast<long long>(r.BetNbr)), r.ProgramNbr, r.PostPos, r.Name, HcapOddsText(r),
                    CStr(static_cast<long long>(slot))});
  }
  const std::vector<int> keys = SortColumns(sortMode);
  std::stable_sort(rows.begin(), rows.end(), [&](const RacerRow& x, const RacerRow& y) {
    for (int c : keys) {
      // Each key is tested in both directions; when neither cell is before the other, the next key
      // decides. Two rows with Bet# 1 are thus ordered by their Pgm#.
      if (CellBefore(x[c], y[c])) return true;
      if (CellBefore(y[c], x[c])) return false;
    }
    return false;
  });
  return rows;
}

bool CheckRaceEstablished(const std::string& raceName) {
  if (!raceName.empty()) return true;
  Refuse(kMsgRaceNotEstablished, vbOKOnly);
  return false;
}

bool CheckRaceHasNoRacers(int race) {
  for (int slot = 1; slot <= g.card.MaxRacerIdx; ++slot) {
    // Here the name decides, not the betting number as in RacerRows.
    if (!g.setup.RacersEdit(race, slot).Name.empty()) {
      Refuse(kMsgCopyOnlyIntoEmptyRace, vbOKOnly + vbExclamation);
      return false;
    }
  }
  return true;
}

std::string CheckedRacerSort(const std::string& mode, bool usePostPosition, bool useProgramNbr) {
  std::string m = mode;
  if (m == kIdPostPosition && !usePostPosition) {
    Refuse(kMsgSortNeedsPostPositions, vbOKOnly + vbExclamation);
    // Betting Number matches neither check, so at most one message appears.
    m = kIdBettingNumber;
  }
  if (m == kIdProgramNumber && !useProgramNbr) {
    Refuse(kMsgSortNeedsProgramNumbers, vbOKOnly + vbExclamation);
    m = kIdBettingNumber;
  }
  return m;
}

bool MayStopUsing(RacerIdBox box, const std::string& sortMode) {
  const bool post = box == RacerIdBox::PostPosition;
  // Only the box that the current sort relies on is held; the other may be unticked freely.
  if (sortMode != (post ? kIdPostPosition : kIdProgramNumber)) return true;
  Refuse(post ? kMsgPostPositionsInUse : kMsgProgramNumbersInUse, vbOKOnly + vbExclamation);
  return false;
}

}  // namespace q
