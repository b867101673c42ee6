/*
 * Edits one slot of g.setup.RacersEdit through a set of box texts. OpenRacerEdit takes the race
 * and slot from g.SelRace and g.SelRacer, and the RacerEdit it returns carries the state into
 * SaveRacer and DeleteRacer. g.AbortFlag starts out set and is cleared when a changed racer is
 * stored or an occupied slot is emptied. Picks are looked up in the card's stored bets, while
 * racers come from the working copy.
 */
#include "racecard/racer_editor.h"

#include <cmath>

#include "core/display.h"
#include "core/rounding.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"

namespace q {
namespace {

// Every pick of every stored bet slot of the race that carries the number.
int PicksOf(int race, int16_t betNbr) {
  int n = 0;
  for (int32_t slot = 1; slot <= g.card.MaxBetIdx; ++slot)
    for (int k = 1; k <= 6; ++k) n += g.card.Bets(race, slot).Picks(k) == betNbr;
  return n;
}

int16_t NextBetNbr(int race) {
  int highest = 0;
  // Gaps are not refilled: numbers 1, 2 and 5 give 6.
  for (int slot = 1; slot <= g.card.MaxRacerIdx; ++slot) highest = std::max<int>(highest, g.setup.RacersEdit(race, slot).BetNbr);
  return To16(highest + 1LL);
}

RacerSave Refuse(const std::string& message, RacerSave outcome) {
  Beep();
  MsgBox(message, vbOKOnly + vbExclamation);
  return outcome;
}

}  // namespace

double OddsFromParts(const std::string& num, const std::string& den) {
  double n = Val(num), d = Val(den);
  // "5" and "2" give 2.5; testing for zero first keeps the division from ever seeing a zero
  // denominator.
  return n == 0 || d == 0 ? 0 : n / d;
}

std::string RacerEditorTitle(int race) {
  return "Race" + Str(static_cast<long long>(race)) + " - " + g.setup.RacesEdit(race).Name;
}

RacerBoxes NewRacerBoxes(int race) {
  RacerBoxes b;
  b.BetNbr = CStr(static_cast<long long>(NextBetNbr(race)));
  b.Odds1 = b.Odds2 = "1";
  return b;
}

RacerEdit OpenRacerEdit(RacerBoxes& boxes) {
  RacerEdit edit;
  edit.Race = g.SelRace;
  edit.Slot = g.SelRacer;
  if (edit.Slot != 0) {
    const Racer& r = g.setup.RacersEdit(edit.Race, edit.Slot);
    boxes = RacerBoxes{r.Name, CStr(static_cast<long long>(r.BetNbr)), r.ProgramNbr, r.PostPos, "", "", r.Scratched};
    OddsToFraction(r.HcapOdds, boxes.Odds1, boxes.Odds2);
    edit.BetsExist = r.BetNbr != 0 && PicksOf(edit.Race, r.BetNbr) > 0;
  } else {
    boxes = NewRacerBoxes(edit.Race);
  }
  g.AbortFlag = true;
  return edit;
}

RacerSave SaveRacer(RacerEdit& edit, RacerBoxes& boxes, const std::string& racerKind) {
  if (edit.FieldsChanged) g.AbortFlag = true;
  if (edit.Slot != 0 && edit.BetsExist) {
    const int16_t stored = g.setup.RacersEdit(edit.Race, edit.Slot).BetNbr;
    // The comparison is by value, so retyping 5 as "05" raises no question.
    if (Val(boxes.BetNbr) != stored) {
      Beep();
      if (MsgBox(kMsgBetNbrChangeQuestion, vbYesNo + vbExclamation + vbDefaultButton1) == vbNo) {
        boxes.BetNbr = CStr(static_cast<long long>(stored));
        return RacerSave::NumberKept;
      }
      // After a Yes the question is not repeated, even if a later check fails and OK is pressed
      // again.
      edit.BetsExist = false;
    }
  }
  if (edit.Slot == 0) {
    // The loop ends itself at the first empty slot, since filling edit.Slot breaks its condition.
    for (int slot = 1; slot <= g.card.MaxRacerIdx && edit.Slot == 0; ++slot)
      if (g.setup.RacersEdit(edit.Race, slot).BetNbr == 0) edit.Slot = static_cast<int16_t>(slot);
    if (edit.Slot == 0) edit.Slot = GrowRacers();
  }
  if (boxes.Name.empty()) return Refuse(racerKind + kMsgNameBlank, RacerSave::NameBlank);
  // Rounding comes before the range checks: "2.5" is stored as 2, and "0.5" becomes 0 and is
  // refused as zero.
  const double betNbr = RoundHalfEven(Val(boxes.BetNbr), 0);
  if (betNbr == 0) return Refuse(kMsgBetNbrZero, RacerSave::BetNbrWrong);
  // Written as a negated range so that a value that is not a number fails too; passing it makes
  // the cast to 16 bits below exact.
  if (!(betNbr >= 1 && betNbr <= 32767)) return Refuse(kMsgBetNbrRange, RacerSave::BetNbrWrong);
  const double odds = OddsFromParts(boxes.Odds1, boxes.Odds2);
  if (!std::isfinite(odds) || odds < 0) return Refuse(kMsgOddsInvalid, RacerSave::OddsWrong);

  Racer& r = g.setup.RacersEdit(edit.Race, edit.Slot);
  r.BetNbr = static_cast<int16_t>(betNbr);
  r.ProgramNbr = boxes.ProgramNbr;
  r.PostPos = boxes.PostPos;
  r.Name = boxes.Name;
  r.HcapOdds = odds;
  r.Scratched = boxes.Scratched;
  edit.SavedAny = true;
  // This must read FieldsChanged before the next line clears it; an unchanged save leaves the flag
  // as it was.
  if (edit.FieldsChanged) g.AbortFlag = false;
  edit.FieldsChanged = false;
  return RacerSave::Saved;
}

bool DeleteRacer(RacerEdit& edit) {
  Racer* r = edit.Slot != 0 ? &g.setup.RacersEdit(edit.Race, edit.Slot) : nullptr;
  if (r && r->BetNbr != 0) {
    // The count covers picks, not bets, so a bet naming the number twice asks twice. Nothing is
    // written until the last question is answered.
    for (int n = PicksOf(edit.Race, r->BetNbr); n > 0; --n) {
      Beep();
      Beep();
      if (MsgBox(kMsgDeleteRacerQuestion, vbOKCancel + vbExclamation) == vbCancel) return false;
    }
    r->BetNbr = 0;
    r->HcapOdds = 0;
    r->Scratched = false;
    r->Name.clear();
    r->ProgramNbr.clear();
    r->PostPos = CStr(0LL);
    g.AbortFlag = false;
  }
  // The close must not store the edits back into the emptied slot.
  edit.FieldsChanged = false;
  return true;
}

}  // namespace q
