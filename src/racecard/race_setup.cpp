/*
 * Moves races between the card, the working rows of g.setup and the texts of the tabs' boxes.
 * OpenWorkingCopies has to run first, because it sizes RacersEdit, which the clearing of racers
 * then indexes up to MaxRacerIdx. BoxesOfRace turns a working row into texts and StoreRaceBoxes
 * reads them back, with row 0 serving as the defaults. Questions about results, and about bets and
 * racers before a deletion, are put to g.card and not to the working rows, so unsaved edits do not
 * influence them.
 */
#include "racecard/race_setup.h"

#include "core/display.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "racecard/setup_numbers.h"

namespace q {
namespace {

constexpr const char* kWordRacersAndBets = "Racers and Bets ";
constexpr const char* kWordBets = "Bets ";
constexpr const char* kWordRacers = "Racers ";
constexpr const char* kMsgDeleteRaceQuestion =
    "for this race exist on file!\r\nThis data will be lost!\n\rAre you sure you want to delete this race?";

// The six fields of a racer slot travel whole between the card and the working copy.
void CopyRacerSlots(const Table2<Racer>& from, Table2<Racer>& to, int race) {
  for (int slot = 1; slot <= g.card.MaxRacerIdx; ++slot) to(race, slot) = from(race, slot);
}

bool CardHasBets(int race) {
  for (int32_t slot = 1; slot <= g.card.MaxBetIdx; ++slot)
    if (g.card.Bets(race, slot).BetType != 0) return true;
  return false;
}

bool CardHasRacers(int race) {
  for (int slot = 1; slot <= g.card.MaxRacerIdx; ++slot)
    if (g.card.Racers(race, slot).BetNbr != 0) return true;
  return false;
}

}  // namespace

void OpenWorkingCopies() {
  // The table must have its new size before the loop copies slots into it; both tables then share
  // the bound MaxRacerIdx.
  g.setup.RacersEdit.Redim(kLastRaceRow, g.card.MaxRacerIdx);
  for (int r = 0; r <= kRaceCount; ++r) {
    const Race& live = g.card.Races(r);
    Race& edit = g.setup.RacesEdit(r);
    edit.Name = live.Name;
    edit.MinBet = live.MinBet;
    edit.MinPayout = live.MinPayout;
    edit.BetIncrement = live.BetIncrement;
    edit.RoundTo = live.RoundTo;
    edit.HoldbackAmt = live.HoldbackAmt;
    edit.HoldbackPct = live.HoldbackPct;
    edit.BetTypeAllowed = live.BetTypeAllowed;
    edit.QuickBet = live.QuickBet;
    CopyRacerSlots(g.card.Racers, g.setup.RacersEdit, r);
  }
}

int16_t OpeningRace() {
  if (g.card.DefaultRace < 1 || g.card.DefaultRace > kRaceCount) g.card.DefaultRace = 1;
  g.SelRace = g.card.DefaultRace;
  return g.SelRace;
}

std::string OrdinalCaption(int race) {
  switch (race) {
    case 1: return "1st Race:";
    case 2: return "2nd Race:";
    case 3: return "3rd Race:";
    default: return Str(static_cast<long long>(race)) + "th Race:";
  }
}

std::string ProposedRaceName(int race) {
  std::string caption = OrdinalCaption(race);
  // Only the colon goes, so race 4 yields " 4th Race" with its leading blank.
  caption.pop_back();
  return caption;
}

std::string RaceListEntry(int race) {
  const std::string& name = g.setup.RacesEdit(race).Name;
  return name.empty() ? "(" + Str(static_cast<long long>(race)) + " )" : name;
}

bool BetTypeFits(int race, int betType) {
  // Type k needs k - 5 races after the first: type 10 fits race 15 (15 + 5 = 20) but not race 16
  // (21). Types below btDailyDouble need one race and fit everywhere.
  return betType < btDailyDouble || race + betType - 5 <= kRaceCount;
}

bool RaceHasResults(int race) { return g.card.Races(race).Results(1) != 0; }

RaceLocks LocksFor(int race) {
  RaceLocks locks;
  locks.Locked = RaceHasResults(race);
  for (int k = 1; k <= 10; ++k) {
    const bool fits = BetTypeFits(race, k);
    locks.BetTypeShown(k) = fits;
    // Without results every type is enabled, even one that does not fit and is hidden.
    bool enabled = !locks.Locked;
    // For race 3 and type 7 the loop looks at races 3 to 5; if only 3 and 4 have results, race 5
    // keeps the box enabled. The test of fits keeps r from passing the last race.
    if (locks.Locked && k >= btDailyDouble && fits) {
      // A sequence stays open to changes while one of its races still waits for results.
      for (int r = race; r <= race + k - 5 && !enabled; ++r) enabled = !RaceHasResults(r);
    }
    locks.BetTypeEnabled(k) = enabled;
  }
  return locks;
}

RaceBoxes BoxesOfRace(const Race& race) {
  RaceBoxes b;
  b.MinBet = FormatAmount(race.MinBet);
  b.MinPayout = FormatAmount(race.MinPayout);
  b.BetIncr = FormatAmount(race.BetIncrement);
  b.HoldbackAmt = FormatAmount(race.HoldbackAmt);
  b.HoldbackPct = PercentText(race.HoldbackPct);
  for (int k = 1; k <= 10; ++k) b.BetType(k) = race.BetTypeAllowed(k);
  for (int i = 1; i <= 5; ++i) b.QuickBet(i) = FormatAmount(race.QuickBet(i));
  return b;
}

void StoreRaceBoxes(const RaceBoxes& boxes, Race& race) {
  race.MinBet = ValMoney(boxes.MinBet);
  race.MinPayout = ValMoney(boxes.MinPayout);
  race.BetIncrement = ValMoney(boxes.BetIncr);
  race.HoldbackAmt = ValMoney(boxes.HoldbackAmt);
  race.HoldbackPct = ToSingle(Val(boxes.HoldbackPct));
  for (int k = 1; k <= 10; ++k) race.BetTypeAllowed(k) = boxes.BetType(k);
  for (int i = 1; i <= 5; ++i) race.QuickBet(i) = ValMoney(boxes.QuickBet(i));
}

void SaveRaceTab(int race, const std::string& name, const RaceBoxes& boxes) {
  // Row 0 holds the defaults, which a save without a selected race would overwrite.
  if (race == 0) return;
  Race& edit = g.setup.RacesEdit(race);
  edit.Name = name;
  StoreRaceBoxes(boxes, edit);
  // This has to follow StoreRaceBoxes, which has just copied the ticks of all ten types, hidden
  // ones included.
  for (int k = btDailyDouble; k <= btPick6; ++k)
    if (!BetTypeFits(race, k)) edit.BetTypeAllowed(k) = false;
}

void SaveDefaultsTab(const RaceBoxes& boxes) { StoreRaceBoxes(boxes, g.setup.RacesEdit(0)); }

RaceBoxes DefaultsForRace(const FixedArray<std::string, 1, 5>& defaultQuickBetTexts) {
  // Amounts and ticks come from the stored row 0, so edits on the defaults tab count only after
  // SaveDefaultsTab; the quick bets are the exception.
  RaceBoxes b = BoxesOfRace(g.setup.RacesEdit(0));
  b.QuickBet = defaultQuickBetTexts;
  return b;
}

void ClearRaceRacers(int race) {
  for (int slot = 1; slot <= g.card.MaxRacerIdx; ++slot) {
    Racer& r = g.setup.RacersEdit(race, slot);
    r.HcapOdds = 0;
    // A betting number of 0 is what marks a slot as free for SaveRacer and leaves it out of
    // RacerRows.
    r.BetNbr = 0;
    r.PostPos = CStr(0LL);
    r.ProgramNbr.clear();
    r.Name.clear();
    r.Scratched = false;
  }
}

RaceDeletion DeleteRace(int race) {
  // Its results could never be removed again, and multi-race bets of earlier races may rest on
  // them.
  if (RaceHasResults(race)) {
    Beep();
    MsgBox(kMsgDeleteRaceWithResults, vbOKOnly + vbExclamation);
    return RaceDeletion::Refused;
  }
  const bool bets = CardHasBets(race);
  const bool racers = CardHasRacers(race);
  // The word becomes the start of the question; null means the card holds neither bets nor racers,
  // and the race is cleared without asking.
  const char* word = bets && racers ? kWordRacersAndBets : bets ? kWordBets : racers ? kWordRacers : nullptr;
  if (word) {
    Beep();
    Beep();
    // The second button, Cancel, is the default, so a hasty Enter deletes nothing.
    if (MsgBox(std::string(word) + kMsgDeleteRaceQuestion, vbOKCancel + vbExclamation + vbDefaultButton2) == vbCancel)
      return RaceDeletion::Cancelled;
  }
  ClearRaceRacers(race);
  Race& edit = g.setup.RacesEdit(race);
  edit.Name.clear();
  edit.MinBet = edit.MinPayout = edit.BetIncrement = edit.HoldbackAmt = Money{};
  edit.HoldbackPct = 0;
  edit.RoundTo = 0;
  edit.BetTypeAllowed.Fill(false);
  return RaceDeletion::Deleted;
}

}  // namespace q
