/*
 * Builds the finisher lists of the results dialog and decides what its OK does. FinisherEntries
 * gives each entry its racer slot as data, and those slots come back to ResultsOk as the chosen
 * finishers. ResultsOk runs its checks in a fixed order, asking the operator where needed, and
 * writes to the race only after the last one passes. An early return therefore leaves the stored
 * results as they were.
 */
#include "payouts/results_entry.h"

#include <algorithm>

#include "core/display.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "payouts/lookups.h"

namespace q {

namespace {

std::string P(const std::string& text) { return PadNumber(text, 5); }

std::string FinisherText(const Racer& r) {
  const std::string nbr = Str(static_cast<long long>(r.BetNbr));
  const std::string& mode = g.card.RacerIdMode;
  if (mode == kIdName) return r.Name + " (" + nbr + ")";
  if (mode == kIdPostPosition) return P(r.PostPos) + " - " + r.Name + " (" + nbr + ")";
  // Betting number mode shows the program number when the card uses program numbers; otherwise it
  // falls through to the plain betting number below, as does an unknown mode.
  if (mode == kIdProgramNumber || (mode == kIdBettingNumber && g.card.UseProgramNbr))
    return P(r.ProgramNbr) + " - " + r.Name + " (" + nbr + ")";
  return P(nbr) + " - " + r.Name;
}

// The lists keep their entries in text order without regard to case.
bool TextBefore(const ListEntry& a, const ListEntry& b) {
  // Only A to Z are folded, so other characters compare by their code.
  return std::lexicographical_compare(a.Text.begin(), a.Text.end(), b.Text.begin(), b.Text.end(), [](char x, char y) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return fold(x) < fold(y);
  });
}

bool Offers(const Race& r, int16_t betType) { return r.BetTypeAllowed(betType); }

bool TicketPaidOut(int32_t ticketNbr) { return g.card.Tickets(ticketNbr).Distributed > Money{}; }

}  // namespace

std::string WinnerNotEnteredText() {
  return "Winning " + g.card.RacerKind + " not entered!\n\rAll other positions will be set to 'Not Available'";
}

std::vector<ListEntry> FinisherEntries(int16_t race) {
  std::vector<ListEntry> entries;
  if (race == 0) return entries;
  entries.push_back({kFinisherNotAvailable, 0});
  for (int16_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
    const Racer& r = g.card.Racers(race, s);
    if (!r.Name.empty() && !r.Scratched) entries.push_back({FinisherText(r), s});
  }
  // Stable, so racers with the same text stay in slot order.
  std::stable_sort(entries.begin(), entries.end(), TextBefore);
  return entries;
}

bool ResultsAlreadyPaidOut(int16_t race) {
  for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s)
    if (TicketPaidOut(g.card.Bets(race, s).TicketNbr)) return true;
  // A sequence reaches at most five races past its first, so for race 8 races 3 to 7 are searched.
  // A type 10 bet in race 3 ends in race 3 + 10 - 5 = 8 and counts; a type 9 bet there ends in
  // race 7 and does not.
  for (int r = std::max(1, race - 5); r < race; ++r)
    for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
      const Bet& b = g.card.Bets(r, s);
      if (b.BetType >= btDailyDouble && b.BetType <= btPick6 && r + b.BetType - 5 >= race && TicketPaidOut(b.TicketNbr))
        return true;
    }
  return false;
}

ResultsOkOutcome ResultsOk(const ChosenFinishers& chosen, bool edited) {
  using Outcome = ResultsOkOutcome;
  const int16_t race = g.SelRace;
  Race& rc = g.card.Races(race);
  Outcome out;

  // A list whose stored racer has since been scratched or lost its name shows no selection:
  // the operator has to choose there before anything is stored.
  std::array<int16_t, kFinishingPositions + 1> slot{};
  for (int p = 1; p <= kFinishingPositions; ++p) {
    if (!chosen[static_cast<size_t>(p)]) {
      Beep();
      out.RedLists = {p};
      out.FocusList = p;
      return out;
    }
    slot[static_cast<size_t>(p)] = *chosen[static_cast<size_t>(p)];
  }

  // Compared before the paid-out question, so pressing OK on unchanged results asks nothing.
  bool changed = false;
  for (int p = 1; p <= kFinishingPositions; ++p) changed = changed || slot[static_cast<size_t>(p)] != rc.Results(p);
  if (!changed) {
    g.AbortFlag = false;
    if (edited) g.DataChanged = true;
    out.Result = Outcome::Unchanged;
    return out;
  }

  if (ResultsAlreadyPaidOut(race)) {
    Beep();
    if (MsgBox(kAlreadyDistributed, vbOKCancel + vbExclamation) == vbCancel) return out;
  }

  // No winner means no results at all: every position is stored as 0, and the duplicate and
  // required-place checks are skipped. The operator is asked only if another position would be
  // lost.
  if (slot[1] == 0) {
    bool others = false;
    for (int p = 2; p <= kFinishingPositions; ++p) others = others || slot[static_cast<size_t>(p)] != 0;
    if (others) {
      Beep();
      if (MsgBox(WinnerNotEnteredText(), vbOKCancel + vbExclamation) == vbCancel) return out;
      out.ClearLists = true;
    }
    slot.fill(0);
  } else {
    for (int a = 1; a < kFinishingPositions; ++a)
      for (int b = a + 1; b <= kFinishingPositions; ++b) {
        const int16_t s = slot[static_cast<size_t>(a)];
        // Slot 0 may repeat, since several positions can be not available. The first clashing pair
        // ends the check, and both its lists turn red.
        if (s != 0 && s == slot[static_cast<size_t>(b)]) {
          Beep();
          MsgBox(kSameRacerTwice, vbOKOnly);
          out.RedLists = {a, b};
          return out;
        }
      }
    FinishingNumbers numbers{};
    for (int p = 1; p <= kFinishingPositions; ++p)
      numbers[static_cast<size_t>(p)] = g.card.Racers(race, slot[static_cast<size_t>(p)]).BetNbr;
    WinNumbers n;
    WinningNumbersOf(numbers, n);
    const char* missing = nullptr;
    // Tests the winning numbers, not the slots: a bet number counts for one position only, so two
    // finishers sharing a number can leave a place empty although a racer was chosen. Exacta needs
    // two numbers, Trifecta and Show three, and a missing second is reported before a missing
    // third.
    if ((Offers(rc, btPlace) || Offers(rc, btShow) || Offers(rc, btExacta) || Offers(rc, btTrifecta)) && n(2) == 0)
      missing = kSecondPlaceRequired;
    else if ((Offers(rc, btShow) || Offers(rc, btTrifecta)) && n(3) == 0)
      missing = kThirdPlaceRequired;
    if (missing) {
      Beep();
      MsgBox(missing, vbOKOnly + vbExclamation);
      return out;
    }
  }

  for (int p = 1; p <= kFinishingPositions; ++p) rc.Results(p) = slot[static_cast<size_t>(p)];
  g.AbortFlag = false;
  g.DataChanged = true;
  out.Result = Outcome::Saved;
  return out;
}

}  // namespace q
