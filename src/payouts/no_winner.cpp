/*
 * Decides how a pool without winning money is handled when no dialog is installed, and holds the
 * rules that a dialog shares with that fallback. The fallback takes the option preselected for the
 * current bet type and stores its text in g.payouts.PayoutPolicy, so callers read the answer from
 * the same place either way.
 */
#include "payouts/no_winner.h"

#include "core/store.h"

namespace q {

namespace {

class DefaultAnswerPort : public NoWinnerPort {
 public:
  void AskPayoutHandling() override {
    g.payouts.PayoutPolicy = NoWinnerAnswer(NoWinnerChoicesFor(g.payouts.SelBetType, g.payouts.MostCorrect).Selected);
  }
};

}  // namespace

NoWinnerPort& NoWinnerPort::Fallback() {
  static DefaultAnswerPort fallback;
  return fallback;
}

PayoutHandling PolicyFromText(const std::string& policy) {
  if (policy == kPolicyMost) return PayoutHandling::Most;
  if (policy == kPolicyNoPay) return PayoutHandling::NoPay;
  return PayoutHandling::Payback;
}

const char* PolicyText(PayoutHandling handling) {
  switch (handling) {
    case PayoutHandling::Most: return kPolicyMost;
    case PayoutHandling::NoPay: return kPolicyNoPay;
    case PayoutHandling::Payback: break;
  }
  // Payback leaves the switch and ends here, as would a value outside the enum, which matches the
  // default of PolicyFromText.
  return kPolicyPayback;
}

NoWinnerChoices NoWinnerChoicesFor(int16_t betType, int16_t mostCorrect) {
  NoWinnerChoices c;
  // The name is looked up before the type is tested, so a type without a name fails here and no
  // choices are returned.
  c.BetTypeLabel = g.BetTypeName(betType) + " Bets";
  if (betType >= btWin && betType <= btShow) {
    c.MostShown = false;
    c.Selected = PayoutHandling::Payback;
  } else if (betType >= btExacta && betType <= btAcrossTheBoard) {
    c.MostShown = mostCorrect != 0;
    c.Selected = mostCorrect != 0 ? PayoutHandling::Most : PayoutHandling::Payback;
  }
  return c;
}

std::string NoWinnerAnswer(std::optional<PayoutHandling> selected) {
  return PolicyText(selected.value_or(PayoutHandling::NoPay));
}

void AskPayoutHandling() { Port<NoWinnerPort>::Get().AskPayoutHandling(); }

}  // namespace q
