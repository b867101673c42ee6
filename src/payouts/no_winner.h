#pragma once
// The question the payout calculation asks when a pool has no winning money, and the logic of
// the dialog that answers it. The calculation sets g.SelRace, g.payouts.SelBetType and (for
// exotic and multi-race pools) g.payouts.MostCorrect, asks through the installed port and reads
// g.payouts.PayoutPolicy.
#include <cstdint>
#include <optional>
#include <string>

#include "core/port.h"

namespace q {

inline constexpr const char* kPolicyMost = "Most";
inline constexpr const char* kPolicyPayback = "Payback";
inline constexpr const char* kPolicyNoPay = "NoPay";

enum class PayoutHandling { NoPay, Payback, Most };

// How the calculation takes a PayoutPolicy value: anything but "Most", "Payback" and "NoPay"
// (empty text, a stale or mistyped value) pays everybody back.
PayoutHandling PolicyFromText(const std::string& policy);
const char* PolicyText(PayoutHandling handling);

// The dialog's texts.
inline constexpr const char* kNoWinnerCaption = "Payout Handling";
inline constexpr const char* kNoWinnerHeading = "There are no correct picks for:";
inline constexpr const char* kNoWinnerPrompt = "Please choose a method for handling the payouts:";
inline constexpr const char* kOptNoPay = "Don't pay anything to bettors";
inline constexpr const char* kOptPayback = "Pay all bettors back amount bet";
inline constexpr const char* kOptMost = "Pay on most correct picks";
inline constexpr int kNoWinnerHelpTopic = 4056;

// What the dialog shows when it opens for a bet type and most-correct count.
struct NoWinnerChoices {
  std::string BetTypeLabel;                 // BetTypeName(betType) & " Bets"
  bool MostShown = true;                    // "Pay on most correct picks" visible
  std::optional<PayoutHandling> Selected;   // the option selected at opening
};
// Win, Place, Show: Most hidden, Payback selected. Types 4 to 11: Most shown and selected when
// mostCorrect is not 0, else hidden with Payback selected. Any other type selects nothing. A type
// outside the bet type names raises "Subscript out of range".
NoWinnerChoices NoWinnerChoicesFor(int16_t betType, int16_t mostCorrect);

// The answer OK gives for the selected option (none selected gives "NoPay"). The close box and
// Esc give the same answer as OK, so g.payouts.PayoutPolicy never keeps a value from an earlier
// pool.
std::string NoWinnerAnswer(std::optional<PayoutHandling> selected);

// Installed as q::Port<NoWinnerPort>.
class NoWinnerPort {
 public:
  // Stands in while none is installed: answers with the option the dialog would open with.
  static NoWinnerPort& Fallback();
  virtual ~NoWinnerPort() = default;
  // Asks, modally, how to handle the pool of race g.SelRace and bet type g.payouts.SelBetType
  // (with g.payouts.MostCorrect for exotic and multi-race pools); leaves the answer in
  // g.payouts.PayoutPolicy.
  virtual void AskPayoutHandling() = 0;
};

// Asks through the installed port.
void AskPayoutHandling();

}  // namespace q
