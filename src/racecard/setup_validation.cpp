/*
 * Finds the first typed value that breaks a setup rule and reports it. FirstFailure only reads: it
 * walks the checks in a fixed order and returns at the first miss with message, style and field.
 * ValidateSettings does the beep, the message box and the setting of g.AbortFlag, so a caller gets
 * the result both as that flag and as the returned field.
 */
#include "racecard/setup_validation.h"

#include <cmath>

#include "core/rounding.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/recovery_file.h"
#include "racecard/file_settings.h"

namespace q {
namespace {

struct Failure {
  const char* Message;
  int Style;
  SetupField Field;
};

// A quick-bet amount must be a whole number of increments (the quotient rounded half up to four
// decimals); an increment of 0 sets no such rule.
bool NotAMultiple(Money quickBet, Money increment) {
  if (increment.IsZero()) return false;
  // Rounding absorbs binary division error: .30 / .10 comes out just under 3 and would otherwise
  // fail, while .25 / .10 stays 2.5 and is refused.
  double q = RoundHalfUp(quickBet.ToDouble() / increment.ToDouble(), -4);
  return q != std::floor(q);
}

std::optional<Failure> FirstFailure(const SetupBoxes& b, const std::string& cardPath) {
  const int warn = vbOKOnly + vbExclamation;
  const RaceBoxes& d = b.Defaults;
  const RaceBoxes& r = b.Race;
  if (ValMoney(d.MinBet) > ValMoney(d.MinPayout)) return Failure{kMsgPayoutBelowBet, warn, {tabDefaults, "txtMinPayout"}};
  if (ValMoney(r.MinBet) > ValMoney(r.MinPayout)) return Failure{kMsgPayoutBelowBet, warn, {tabRace, "txtRMinPayout"}};
  if (ValMoney(r.HoldbackAmt) < Money{}) return Failure{kMsgHoldbackAmt, warn, {tabRace, "txtRHoldbackAmt"}};
  auto badPercent = [](const std::string& text) {
    double pct = Val(text);
    // Written as a negation so that NaN, which fails both comparisons, counts as bad too.
    return !(pct >= 0 && pct <= 100);
  };
  if (badPercent(r.HoldbackPct)) return Failure{kMsgHoldbackPct, warn, {tabRace, "txtRHoldbackPct"}};
  // Quick bet q is tested in full on both tabs before q + 1. An amount of 0 passes the multiple
  // rule, its quotient being 0, and skips the minimum rule, so a box can stay unused.
  for (int q = 1; q <= 5; ++q) {
    const Money dq = ValMoney(d.QuickBet(q)), rq = ValMoney(r.QuickBet(q));
    if (NotAMultiple(dq, ValMoney(d.BetIncr))) return Failure{kMsgQuickBetMultiple, vbOKOnly, {tabDefaults, "txtQuickBet", q}};
    if (NotAMultiple(rq, ValMoney(r.BetIncr))) return Failure{kMsgQuickBetMultiple, vbOKOnly, {tabRace, "txtRQuickBet", q}};
    if (!dq.IsZero() && ValMoney(d.MinBet) > dq) return Failure{kMsgDefaultQuickBetMin, vbOKOnly, {tabDefaults, "txtQuickBet", q}};
    if (!rq.IsZero() && ValMoney(r.MinBet) > rq) return Failure{kMsgRaceQuickBetMin, vbOKOnly, {tabRace, "txtRQuickBet", q}};
  }
  if (badPercent(d.HoldbackPct)) return Failure{kMsgHoldbackPct, warn, {tabDefaults, "txtHoldbackPct"}};
  int count = 0;
  const NumberBox* boxes = NumberBoxes(count);
  for (int i = 0; i < count; ++i) {
    const NumberBox& box = boxes[i];
    if (!box.Shown(b.General) || NumberBoxValue(box, b.General)) continue;
    // The box gave no usable value; whatever does not read as below Lo gets the TooHigh text.
    const bool low = Val(b.General.*box.Text) < box.Lo;
    return Failure{low ? box.TooLow : box.TooHigh, warn, box.Field};
  }
  const GeneralBoxes& gen = b.General;
  if (gen.RecoveryFlag && !gen.RecoveryFile.empty()) {
    const SetupField file{tabBackup, "txtRecoveryFile"};
    if (gen.RecoveryFile.find('"') != std::string::npos) return Failure{kMsgRecoveryQuote, warn, file};
    if (IsCardFile(gen.RecoveryFile, cardPath)) return Failure{kMsgRecoveryIsCard, warn, file};
  }
  return std::nullopt;
}

}  // namespace

std::optional<SetupField> ValidateSettings(const SetupBoxes& boxes, const std::string& cardPath) {
  g.AbortFlag = false;
  std::optional<Failure> failure = FirstFailure(boxes, cardPath);
  if (!failure) return std::nullopt;
  Beep();
  MsgBox(failure->Message, failure->Style);
  g.AbortFlag = true;
  return failure->Field;
}

}  // namespace q
