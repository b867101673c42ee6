#include "betting/allocation.h"

#include <vector>

#include "betting/transaction.h"
#include "core/display.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"

namespace q {
namespace {

constexpr const char* kCollected = "Collected:";
constexpr const char* kPayout = "Payout:";
constexpr const char* kCollectHead = "Collect ";
constexpr const char* kPayoutHead = "Payout ";
constexpr const char* kNothingDue = "Nothing to Collect/Cash";

constexpr const char* kMsgAllocationHead = "Unexpected error in allocated money to tickets!\n\rA difference of ";
constexpr const char* kMsgAllocationPass = " allocated in pass ";
constexpr const char* kMsgAllocationTail =
    "\n\rYou may need to change the dollar amount entered to continue\n\ror you may cancel the transaction.";

Money Abs(Money m) { return m < Money{} ? -m : m; }

// The live entries in table order.
std::vector<TranTicket*> LiveEntries() {
  std::vector<TranTicket*> live;
  for (int i = 1; i <= g.betting.TranTicketCount; ++i) {
    TranTicket& e = g.betting.TranTickets(i);
    if (!IsCancelled(e)) live.push_back(&e);
  }
  return live;
}

// Both passes: each step scans the entries and may end the pass; between two steps the pass ends
// once the rest is 0. A step returns true when it ends the pass.
template <class... Steps>
void RunPass(Money& rest, Steps&&... steps) {
  auto run = [&](auto& step) {
    if (rest.IsZero()) return true;
    return step();
  };
  (void)(run(steps) || ...);
}

// One step: each entry it applies to, in table order, takes what it can of the rest; true when one
// took all of it.
template <class Applies, class Take>
bool Scan(const std::vector<TranTicket*>& live, Applies applies, Take take) {
  for (TranTicket* e : live)
    if (applies(*e) && take(*e)) return true;
  return false;
}

// The rest `a` charged to an entry's payout due (PayDue, with its sign): a due smaller than the
// rest brings the payout target back to what was distributed and leaves the remainder; otherwise
// the target moves by the whole rest.
bool TakeOnPayout(TranTicket& e, Money& a) {
  if ((a < Money{} ? -e.PayDue : e.PayDue) < Abs(a)) {
    e.DistributeTo = e.Distributed;
    a -= e.PayDue;
    return false;
  }
  e.DistributeTo -= a;
  return true;
}

// The same on the collect side, where a shortfall lowers and a surplus raises the collect target.
bool TakeOnCollect(TranTicket& e, Money& a) {
  if ((a < Money{} ? e.CollectDue : -e.CollectDue) < Abs(a)) {
    e.CollectTo = e.Collected;
    a += e.CollectDue;
    return false;
  }
  e.CollectTo += a;
  return true;
}

// A target above 0 gives up the rest, down to 0 at most.
bool Drain(Money& target, Money& a) {
  Money left = Abs(a);
  if (target < left) {
    left -= target;
    target = Money{};
    a = a < Money{} ? -left : left;
    return false;
  }
  target -= left;
  return true;
}

// A is below 0: the house is short by |A|.
void ShortfallPass(const std::vector<TranTicket*>& live, Money& a) {
  auto onPayout = [&](TranTicket& e) { return TakeOnPayout(e, a); };
  auto onCollect = [&](TranTicket& e) { return TakeOnCollect(e, a); };
  auto fromCollect = [&](TranTicket& e) { return Drain(e.CollectTo, a); };
  RunPass(
      a, [&] { return Scan(live, [](const TranTicket& e) { return e.NoPayout; }, onPayout); },
      [&] { return Scan(live, [](const TranTicket& e) { return e.NeedsCollect; }, onCollect); },
      [&] { return Scan(live, [](const TranTicket& e) { return e.CollectTo > Money{}; }, fromCollect); },
      [&] {
        if (!live.empty()) live.front()->DistributeTo -= a;
        return true;
      });
}

// A is above 0: the house has A in excess.
void SurplusPass(const std::vector<TranTicket*>& live, Money& a) {
  auto onPayout = [&](TranTicket& e) { return TakeOnPayout(e, a); };
  auto onCollect = [&](TranTicket& e) { return TakeOnCollect(e, a); };
  auto fromPayout = [&](TranTicket& e) { return Drain(e.DistributeTo, a); };
  RunPass(
      a, [&] { return Scan(live, [](const TranTicket& e) { return e.NeedsPayout; }, onPayout); },
      [&] { return Scan(live, [](const TranTicket& e) { return e.NoCollect; }, onCollect); },
      [&] { return Scan(live, [](const TranTicket& e) { return e.DistributeTo > Money{}; }, fromPayout); },
      // Never ends the pass: the collect targets' excess over the stored AmtBet goes back into the
      // rest (for a new ticket its whole total).
      [&] {
        for (TranTicket* e : live) {
          if (!(e->CollectTo > e->AmtBet)) continue;
          a += e->CollectTo - e->AmtBet;
          e->CollectTo = e->AmtBet;
        }
        return false;
      },
      [&] {
        if (!live.empty()) live.front()->CollectTo += a;
        return true;
      });
}

// Both targets move by the same amount, so no entry's amount changes.
void NettingPass(const std::vector<TranTicket*>& live) {
  for (TranTicket* e : live) {
    if (e->CollectTo > e->AmtBet && e->DistributeTo > e->AmtWon) {
      Money x = e->CollectTo - e->AmtBet, y = e->DistributeTo - e->AmtWon;
      if (y <= x) {
        e->CollectTo -= y;
        e->DistributeTo = e->AmtWon;
      } else {
        e->CollectTo = e->AmtBet;
        e->DistributeTo -= x;
      }
    } else if (e->CollectTo < e->AmtBet && e->DistributeTo < e->AmtWon) {
      Money x = e->AmtBet - e->CollectTo, y = e->AmtWon - e->DistributeTo;
      if (y <= x) {
        e->CollectTo += y;
        e->DistributeTo = e->AmtWon;
      } else {
        e->CollectTo = e->AmtBet;
        e->DistributeTo += x;
      }
    }
  }
}

// What the entries pay out net: the sum of (DT - Dist) - (CT - Coll).
Money AllocatedOut(const std::vector<TranTicket*>& live) {
  Money s;
  for (const TranTicket* e : live) s += (e->DistributeTo - e->Distributed) - (e->CollectTo - e->Collected);
  return s;
}

// The box as typed, signed, against what was allocated. It is read again without being taken to
// four decimals, so an amount typed with more decimals than money holds fails here rather than
// being allocated as a different amount.
bool Check(const std::vector<TranTicket*>& live, int pass, int sign, const std::string& boxText) {
  Money s = AllocatedOut(live);
  if (sign * Val(boxText) == s.ToDouble()) return true;
  Money signedAmount = sign < 0 ? -ValMoney(boxText) : ValMoney(boxText);
  Beep();
  MsgBox(kMsgAllocationHead + Str((s - signedAmount).ToDouble()) + kMsgAllocationPass +
             Str(static_cast<long long>(pass)) + kMsgAllocationTail,
         vbOKOnly + vbExclamation);
  return false;
}

}  // namespace

AmountDue ClosingAmountDue() {
  AmountDue d;
  for (const TranTicket* e : LiveEntries()) d.Due += e->EntryAmount();
  if (d.Due > Money{}) {
    d.CollDistCaption = kCollected;
    d.CollectText = kCollectHead + FormatMoney(d.Due);
  } else if (d.Due < Money{}) {
    d.CollDistCaption = kPayout;
    d.CollectText = kPayoutHead + FormatMoney(-d.Due);
  } else {
    d.CollDistCaption = kCollected;
    d.CollectText = kNothingDue;
  }
  if (!g.card.CollectZero) d.BoxText = FormatAmount(Abs(d.Due));
  return d;
}

bool AllocateAmount(Money due, const std::string& boxText) {
  const std::vector<TranTicket*> live = LiveEntries();
  const int sign = due < Money{} ? 1 : -1;
  const Money entered = ValMoney(boxText);
  Money rest = sign < 0 ? -(Abs(due) - entered) : Abs(due) - entered;

  // The flags and dues stay as set here while the passes move the targets.
  for (TranTicket* e : live) {
    e->CollectTo = e->NewAmtBet;
    e->DistributeTo = e->AmtWon;
    e->PayDue = e->DistributeTo - e->Distributed;
    e->CollectDue = e->CollectTo - e->Collected;
    e->NeedsCollect = e->CollectTo > e->Collected;
    e->NoCollect = !e->NeedsCollect;
    e->NeedsPayout = e->DistributeTo > e->Distributed;
    e->NoPayout = !e->NeedsPayout;
  }
  if (rest < Money{}) ShortfallPass(live, rest);
  else if (rest > Money{}) SurplusPass(live, rest);
  if (!Check(live, 1, sign, boxText)) return false;
  NettingPass(live);
  return Check(live, 2, sign, boxText);
}

void RestoreAllocationTargets() {
  for (TranTicket* e : LiveEntries()) {
    e->CollectTo = e->NewAmtBet;
    e->DistributeTo = e->AmtWon;
  }
}

}  // namespace q
