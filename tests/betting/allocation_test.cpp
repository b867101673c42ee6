// The closing dialog's money: the amount due as shown, the allocation of the amount entered over
// the entries (shortfall, surplus, netting, zero due, CollectZero) with both checks, and the
// targets put back after a failed attempt.
#include <gtest/gtest.h>

#include "betting/allocation.h"
#include "core/text.h"
#include "tran_fixture.h"

namespace {

using namespace trantest;
using q::g;

// An entry as it stands when the dialog opens: the stored ticket's values when it joined and the
// ticket total after the transaction (for a new ticket all stored values are 0).
struct EntrySpec {
  const char* Action;
  const char* AmtBet;
  const char* Collected;
  const char* AmtWon;
  const char* Distributed;
  const char* NewAmtBet;
};

struct Targets {
  const char* CollectTo;
  const char* DistributeTo;
};

struct AllocationCase {
  const char* Name;
  std::vector<EntrySpec> Entries;
  const char* Box;
  bool CollectZero = false;
  // As the dialog opens.
  const char* Caption;
  const char* Due;
  const char* BoxShown;
  // After OK: the targets per entry, or the failed pass and the difference its message shows.
  std::vector<Targets> After;
  int FailedPass = 0;
  const char* Difference = "";
};

void PrintTo(const AllocationCase& c, std::ostream* os) { *os << c.Name; }

void Load(const std::vector<EntrySpec>& entries) {
  for (const EntrySpec& s : entries) {
    int32_t i = q::AppendTranTicket();
    q::TranTicket& e = g.betting.TranTickets(i);
    e.TicketNbr = 100 + i;
    e.Race = 1;
    e.Bettor = 1;
    e.Action = s.Action;
    e.AmtBet = M(s.AmtBet);
    e.Collected = M(s.Collected);
    e.AmtWon = M(s.AmtWon);
    e.Distributed = M(s.Distributed);
    e.NewAmtBet = M(s.NewAmtBet);
    // As accepted: collect the new total, pay out what was won.
    e.CollectTo = e.NewAmtBet;
    e.DistributeTo = e.AmtWon;
  }
}

const std::string kFailHead = "Unexpected error in allocated money to tickets!\n\rA difference of ";
const std::string kFailTail =
    "\n\rYou may need to change the dollar amount entered to continue\n\ror you may cancel the transaction.";

class AllocationTest : public TranTest, public ::testing::WithParamInterface<AllocationCase> {};

TEST_P(AllocationTest, AllocatesTheAmountEnteredAndChecksIt) {
  const AllocationCase& c = GetParam();
  g.card.CollectZero = c.CollectZero;
  Load(c.Entries);

  q::AmountDue due = q::ClosingAmountDue();
  EXPECT_EQ(due.Due, M(c.Due));
  EXPECT_EQ(due.CollectText, c.Caption);
  EXPECT_EQ(due.BoxText, c.BoxShown);

  bool passed = q::AllocateAmount(due.Due, c.Box);
  if (c.FailedPass) {
    EXPECT_FALSE(passed);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.LastBox().Prompt, kFailHead + c.Difference + " allocated in pass  " + std::to_string(c.FailedPass) + kFailTail);
    EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly + q::vbExclamation);
    EXPECT_EQ(ui.Beeps(), 1);
    return;
  }
  EXPECT_TRUE(passed);
  EXPECT_TRUE(ui.Boxes().empty());
  int live = 0;
  Money out;
  for (int i = 1; i <= g.betting.TranTicketCount; ++i) {
    const q::TranTicket& e = g.betting.TranTickets(i);
    if (q::IsCancelled(e)) continue;
    ASSERT_LT(live, static_cast<int>(c.After.size()));
    EXPECT_EQ(e.CollectTo, M(c.After[live].CollectTo)) << "entry " << i;
    EXPECT_EQ(e.DistributeTo, M(c.After[live].DistributeTo)) << "entry " << i;
    out += (e.DistributeTo - e.Distributed) - (e.CollectTo - e.Collected);
    ++live;
  }
  EXPECT_EQ(live, static_cast<int>(c.After.size()));
  // Whatever the passes did, the entries account for exactly the money that changed hands.
  Money entered = q::ValMoney(c.Box);
  EXPECT_EQ(out, due.Due < Money{} ? entered : -entered);
}

const EntrySpec kNew10{"New ", "0", "0", "0", "0", "10"};

INSTANTIATE_TEST_SUITE_P(
    Cases, AllocationTest,
    ::testing::Values(
        AllocationCase{"AsFilledIn", {kNew10}, "10.00", false, "Collect $10.00", "10", "10.00", {{"10", "0"}}},
        // Surplus: step 4 takes the new ticket's collect target back to 0, step 5 charges it all.
        AllocationCase{"MoreCollected", {kNew10}, "12", false, "Collect $10.00", "10", "10.00", {{"12", "0"}}},
        // Shortfall: step 2 lowers the collect target; the ticket still owes $4.00.
        AllocationCase{"LessCollected", {kNew10}, "6", false, "Collect $10.00", "10", "10.00", {{"6", "0"}}},
        AllocationCase{"CollectZero", {kNew10}, "", true, "Collect $10.00", "10", "", {{"0", "0"}}},
        // Surplus step 1: the payout target lowered to what was paid.
        AllocationCase{"CashPaidLess", {{"Cash", "5", "5", "23", "0", "5"}}, "20", false, "Payout $23.00", "-23", "23.00", {{"5", "20"}}},
        // Surplus step 2: an edit lowered from a collected 10 to 6, nothing paid back.
        AllocationCase{"EditLoweredNothingBack", {{"Edit", "10", "10", "0", "0", "6"}}, "0", false, "Payout $4.00", "-4", "4.00", {{"10", "0"}}},
        // Surplus step 1, then the netting pass moves both targets by 3.
        AllocationCase{"Netting", {{"Edit", "10", "10", "4", "0", "6"}}, "5", false, "Payout $8.00", "-8", "8.00", {{"9", "4"}}},
        AllocationCase{"TwoNewMoreCollected", {kNew10, {"New ", "0", "0", "0", "0", "5"}}, "20", false, "Collect $15.00", "15", "15.00", {{"20", "0"}, {"0", "0"}}},
        AllocationCase{"ThousandsSeparator", {{"New ", "0", "0", "0", "0", "1250"}}, "1,250.00", false, "Collect $1,250.00", "1250", "1,250.00", {{"1250", "0"}}},
        // Shortfall steps 1, 2 and 4: paid out 5 on a ticket that owed 10.
        AllocationCase{"PaidOutInsteadOfCollected", {kNew10}, "-5", false, "Collect $10.00", "10", "10.00", {{"0", "5"}}},
        // Shortfall step 1 on an overpaid ticket: part of the overpayment taken back.
        AllocationCase{"OverpaidTakenBackInPart", {{"Cash", "10", "10", "0", "5", "10"}}, "2", false, "Collect $5.00", "5", "5.00", {{"10", "3"}}},
        // Shortfall step 3: a collected ticket refunded.
        AllocationCase{"CollectedRefunded", {{"New ", "0", "0", "0", "0", "5"}, {"Cash", "10", "10", "0", "0", "10"}}, "-10", false, "Collect $5.00", "5", "5.00", {{"0", "0"}, {"0", "0"}}},
        // Surplus step 3: money taken from a bettor who was owed some.
        AllocationCase{"TakenInsteadOfPaid", {{"Cash", "2", "2", "8", "3", "2"}}, "-3", false, "Payout $5.00", "-5", "5.00", {{"2", "0"}}},
        AllocationCase{"ZeroDue", {{"Cash", "4", "4", "4", "4", "4"}}, "0", false, "Nothing to Collect/Cash", "0", ".00", {{"4", "4"}}},
        // Surplus step 3: the extra dollar comes off what the ticket had been paid.
        AllocationCase{"ZeroDueSomethingCollected", {{"Cash", "4", "4", "4", "4", "4"}}, "1", false, "Nothing to Collect/Cash", "0", ".00", {{"4", "3"}}},
        // No entry is left to absorb the amount.
        AllocationCase{"EveryEntryRemoved", {{"Canc", "0", "0", "0", "0", "10"}}, "5", false, "Nothing to Collect/Cash", "0", ".00", {}, 1, " 5"},
        // Typed with more decimals than money holds: allocated to four decimals, refused by the check.
        AllocationCase{"FiveDecimals", {kNew10}, "10.00001", false, "Collect $10.00", "10", "10.00", {}, 1, " 0"}),
    [](const ::testing::TestParamInfo<AllocationCase>& info) { return info.param.Name; });

TEST_F(TranTest, AFailedAttemptIsUndoneSoTheNextStartsClean) {
  Load({kNew10, {"Cash", "5", "5", "23", "0", "5"}});
  const q::AmountDue due = q::ClosingAmountDue();
  EXPECT_FALSE(q::AllocateAmount(due.Due, "10.00001"));
  EXPECT_EQ(g.betting.TranTickets(2).DistributeTo, M("20")) << "the failed attempt moved the targets";
  q::RestoreAllocationTargets();
  EXPECT_EQ(g.betting.TranTickets(1).CollectTo, M("10"));
  EXPECT_EQ(g.betting.TranTickets(2).CollectTo, M("5"));
  EXPECT_EQ(g.betting.TranTickets(2).DistributeTo, M("23"));
  EXPECT_EQ(q::ClosingAmountDue().Due, due.Due);
}

}  // namespace
