// The bettor list's rules: names, slots of new bettors, deleting and the editor's totals.
#include "racecard/bettors.h"

#include <gtest/gtest.h>

#include "racecard/bettor_card.h"
#include "core/race_helpers.h"
#include "support/logic_fixture.h"

using namespace q;

namespace {

// Tests the rules behind the bettor windows without opening one, working on the global card and on
// the open transaction in g.betting. StoreBettor adds a bettor when given 0 and overwrites the
// slot when given a number, while ClearBettor blanks a record but keeps its slot. Tickets refer to
// bettors by number, so a blank slot may be used again only when no ticket and no entry of the
// open transaction names it; otherwise the new bettor would take over someone else's bets. The
// totals are checked in amounts and as shown text.
BettorEntry Named(const std::string& name) { return {name, "", "", ""}; }

class BettorsTest : public qtest::LogicTest {
 protected:
  BettorsTest() { InitStoreAtStartup(); }
  btest::BettorCard c;
};

TEST_F(BettorsTest, ANameIsRequiredAndUniqueExactlyAsTyped) {
  c.Bettor("Carter");
  c.Bettor("");  // deleted
  c.Bettor("baker");
  struct Case {
    const char* name;
    // The number of the bettor being edited, whose own name does not count as taken; 0 for a new
    // one.
    int16_t self;
    BettorCheck expected;
  };
  // The "Carter" rows differ only in self: 0 and 3 are refused, 1 is Carter himself. An empty name
  // is refused as missing, although deleted slot 2 has an empty name too.
  const Case cases[] = {
      {"", 0, BettorCheck::NameRequired},
      {"", 1, BettorCheck::NameRequired},
      {"Carter", 0, BettorCheck::NameTaken},
      {"Carter", 3, BettorCheck::NameTaken},
      {"Carter", 1, BettorCheck::Ok},  // the bettor keeping its own name
      {"carter", 0, BettorCheck::Ok},
      {"Baker", 0, BettorCheck::Ok},
      {"Carter ", 0, BettorCheck::Ok},
      {" Carter", 0, BettorCheck::Ok},
      {"Adams", 0, BettorCheck::Ok},
  };
  for (const Case& k : cases)
    EXPECT_EQ(CheckBettor(g.card, k.self, Named(k.name)), k.expected) << '"' << k.name << "\" as bettor " << k.self;
}

TEST_F(BettorsTest, ANewBettorReusesTheFirstDeletedSlotThatNoTicketNames) {
  for (const char* name : {"A", "B", "C", "D", "E"}) c.Bettor(name);
  ClearBettor(g.card.Bettors(2));
  EXPECT_EQ(StoreBettor(g.card, g.betting, 0, Named("New")), 2);
  EXPECT_EQ(g.card.BettorCount, 5);
  EXPECT_EQ(g.card.Bettors(2).Name, "New");

  // Slot 2 is deleted again, but a ticket still names it: slot 4, free of tickets, is taken.
  c.Ticket(2);
  ClearBettor(g.card.Bettors(2));
  ClearBettor(g.card.Bettors(4));
  EXPECT_EQ(StoreBettor(g.card, g.betting, 0, Named("Second")), 4);

  // Only slot 2 is free, and it is named: the new bettor goes to the end, the table keeping its
  // spare slot.
  EXPECT_EQ(StoreBettor(g.card, g.betting, 0, Named("Third")), 6);
  EXPECT_EQ(g.card.BettorCount, 6);
  EXPECT_EQ(g.card.Bettors.Upper(), 7);
  EXPECT_EQ(g.card.Bettors(2).Name, "");
}

TEST_F(BettorsTest, AnEntryOfTheOpenTransactionKeepsItsBettorsSlotToo) {
  c.Bettor("A");
  c.Bettor("B");
  ClearBettor(g.card.Bettors(1));
  g.betting.TranTicketCount = 1;
  g.betting.TranTickets.Redim(2);
  g.betting.TranTickets(1).Bettor = 1;
  g.betting.TranTickets(1).Action = kActNew;
  // Slot 1 is blank and no stored ticket names it, but the pending entry does. Slot 2 is in use,
  // so the next number is 3.
  EXPECT_EQ(SlotForNewBettor(g.card, g.betting), 3);
}

TEST_F(BettorsTest, DeletingABettorWithTicketsAndBalancesBlanksOnlyTheRecord) {
  c.Bettor("Ann", "ann@example.org", "555-0100", "front row");
  int16_t bob = c.Bettor("Bob", "bob@example.org", "555-0101", "owes");
  // Set by hand to amounts other than zero, so that the comparison with an empty record shows they
  // were cleared.
  g.card.Bettors(bob).TotalBet = Money::Cents(4000);
  g.card.Bettors(bob).TotalWon = Money::Cents(1200);
  // The balance is the bet less the winnings: 20.00 - 0 = 20.00 here and 5.00 - 30.00 = -25.00 on
  // the next ticket, so one of each sign has to survive.
  int32_t owes = c.Ticket(bob, 1, Money::Cents(2000), Money{});
  int32_t owed = c.Ticket(bob, 2, Money::Cents(500), Money::Cents(3000));
  c.Bet(owes, 1, btWin, Money::Cents(2000), Money::Cents(2000));
  const Table<Ticket> tickets = g.card.Tickets;
  const Table2<Bet> bets = g.card.Bets;

  ClearBettor(g.card.Bettors(bob));
  EXPECT_EQ(g.card.Bettors(bob), Bettor{}) << "name, texts and totals cleared";
  EXPECT_EQ(g.card.BettorCount, 2);
  EXPECT_EQ(g.card.Tickets, tickets) << "tickets keep the bettor's number and their balances";
  EXPECT_EQ(g.card.Bets, bets);
  EXPECT_EQ(g.card.Tickets(owes).Balance(), Money::Cents(2000));
  EXPECT_EQ(g.card.Tickets(owed).Balance(), Money::Cents(-2500));

  // Nobody new inherits those tickets.
  int16_t carl = StoreBettor(g.card, g.betting, 0, Named("Carl"));
  // Slot 2 is blank, but two tickets name it, so Carl gets 3 and his totals start at zero.
  EXPECT_EQ(carl, 3);
  EXPECT_EQ(TotalBetOf(g.card, carl), Money{});
  EXPECT_EQ(TotalWonOf(g.card, carl), Money{});
}

TEST_F(BettorsTest, StoringKeepsTheTextsAsTypedAndAnEditedBettorItsSlot) {
  int16_t ann = c.Bettor("Ann");
  // Outer blanks, quotes and a line break must all come back unchanged, since nothing is trimmed
  // or escaped on the way in.
  const BettorEntry typed = {"  Ann \"A\" Lee ", " 555 ", "", "line one\nline two"};
  EXPECT_EQ(StoreBettor(g.card, g.betting, ann, typed), ann);
  const Bettor& b = g.card.Bettors(ann);
  EXPECT_EQ(b.Name, typed.Name);
  EXPECT_EQ(b.Phone, typed.Phone);
  EXPECT_EQ(b.Email, typed.Email);
  EXPECT_EQ(b.Info, typed.Info);
  EXPECT_EQ(g.card.BettorCount, 1);
}

TEST_F(BettorsTest, AFullListRefusesANewBettorWithoutChangingIt) {
  // 32767 is the largest int16_t, the type of a bettor number, so no number is left for one more.
  GrowBettorsTo(g.card, 32767);
  // Each slot needs a name, because a blank one would be reused and nothing raised. The counter is
  // an int, since an int16_t could not pass 32767 to end the loop.
  for (int k = 1; k <= 32767; ++k) g.card.Bettors(k).Name = "B";
  EXPECT_EQ(btest::RaisedError([&] { StoreBettor(g.card, g.betting, 0, Named("One too many")); }), ErrOverflow);
  EXPECT_EQ(g.card.BettorCount, 32767);
  EXPECT_EQ(g.card.Bettors.Upper(), 32768);
}

TEST_F(BettorsTest, TotalBetIsWhatTheBettorPaidInEveryRace) {
  int16_t ann = c.Bettor("Ann");
  int16_t bob = c.Bettor("Bob");
  int32_t t1 = c.Ticket(ann, 1);
  int32_t t4 = c.Ticket(ann, 4);
  int32_t other = c.Ticket(bob, 1);
  c.Bet(t1, 1, btWin, Money::Cents(200), Money::Cents(200));
  c.Bet(t4, 4, btPlace, Money::Cents(500), Money::Cents(500));
  EXPECT_EQ(TotalText(TotalBetOf(g.card, ann)), " 7");

  // A boxed Exacta of three numbers at 1.00 a combination cost 6.00; Across the Board at 2.00 a
  // part cost 6.00; a Daily Double is stored once, under its first race.
  c.Bet(t4, 4, btExacta, Money::Cents(100), Money::Cents(600), true);
  c.Bet(t1, 1, btAcrossTheBoard, Money::Cents(200), Money::Cents(600));
  c.Bet(t1, 1, btDailyDouble, Money::Cents(250), Money::Cents(250));
  c.Bet(other, 1, btWin, Money::Cents(10000), Money::Cents(10000));
  // 7.00 + 6.00 + 6.00 + 2.50 = 21.50. Bob's 100.00 bet lies in the same race but on his own
  // ticket, so it stays out.
  EXPECT_EQ(TotalBetOf(g.card, ann), Money::Cents(2150));

  // An emptied slot keeps its ticket number but no longer counts.
  int32_t dropped = c.Bet(t1, 1, btShow, Money::Cents(300), Money::Cents(300));
  ClearBetSlot(1, dropped);
  EXPECT_EQ(TotalBetOf(g.card, ann), Money::Cents(2150));
  EXPECT_EQ(TotalBetOf(g.card, bob), Money::Cents(10000));
}

TEST_F(BettorsTest, TotalWonAddsWhatTheBettorsTicketsWon) {
  int16_t ann = c.Bettor("Ann");
  int16_t bob = c.Bettor("Bob");
  c.Ticket(ann, 1, Money::Cents(200), Money::Cents(420));
  c.Ticket(bob, 1, Money::Cents(200), Money::Cents(900));
  c.Ticket(ann, 3, Money::Cents(200), Money::Cents(60));
  // 4.20 from race 1 and 0.60 from race 3 make 4.80; Bob's 9.00 is left out.
  EXPECT_EQ(TotalWonOf(g.card, ann), Money::Cents(480));
}

TEST_F(BettorsTest, TotalsShowAsPlainNumbersAfterABlank) {
  // The blank stands where a minus would, so negative amounts have none. Trailing zeros are
  // dropped, and so is the zero before the point. Raw values count ten-thousandths, so 12345678 is
  // 1234.5678.
  const std::pair<Money, const char*> cases[] = {
      {Money::Cents(1250), " 12.5"},          {Money{}, " 0"},           {Money::Units(7), " 7"},
      {Money::FromRaw(12345678), " 1234.5678"}, {Money::Cents(-325), "-3.25"}, {Money::Cents(5), " .05"},
      {Money::Cents(-50), "-.5"},
  };
  for (const auto& [amount, shown] : cases) EXPECT_EQ(TotalText(amount), shown) << shown;
}

}  // namespace
