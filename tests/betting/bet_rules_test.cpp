// What a bet may be: costs, the offered bet types and their keys, the pick lists, the amount and
// pick checks with their exact messages.
#include "betting/bet_rules.h"

#include "betting/tickets_fixture.h"
#include "core/ui_port.h"
#include "support/logic_fixture.h"

using namespace q;
using ttest::M;

namespace {

// The rule functions look races up by number in the running store, so a test first builds its
// races and racers through `card` and only then asks about them.
class BetRulesTest : public qtest::LogicTest {
 protected:
  ttest::CardBuilder card;
};

// Fills the boxes from the front; boxes past the end of the list stay empty. A `std::nullopt`
// leaves a gap, so Picks({7, std::nullopt, 7, 2}) fills boxes 1, 3 and 4. Nothing checks the
// length, so a list must not be longer than PickChoices holds.
PickChoices Picks(std::initializer_list<std::optional<int16_t>> chosen) {
  PickChoices p;
  size_t i = 0;
  for (const auto& c : chosen) p[i++] = c;
  return p;
}

// A boxed bet costs the amount times the ordered finishes its picks can form. An Exacta on 3 has 3
// x 2 = 6 of them, so 2.00 becomes 12.00; a Trifecta on 4 has 4 x 3 x 2 = 24, so 48.00. Across the
// Board is three bets in one: 3 x 2.00 = 6.00.
TEST_F(BetRulesTest, EachBetCostsWhatItsCombinationsAndPartsAddUpTo) {
  struct Case {
    const char* amount;
    int16_t type;
    bool boxed;
    int picks;
    const char* total;
  };
  const Case cases[] = {
      {"2.00", btWin, false, 1, "2.00"},
      {"2.00", btAcrossTheBoard, false, 1, "6.00"},
      {"2.00", btExacta, false, 2, "2.00"},
      {"2.00", btExacta, true, 3, "12.00"},
      {"2.00", btTrifecta, true, 4, "48.00"},
      {"1.00", btTrifecta, true, 3, "6.00"},
      {"2.00", btTrifecta, true, 2, "2.00"},   // too few picks still costs the amount (and is refused)
      {"2.00", btExacta, true, 1, "2.00"},
      {"2.00", btDailyDouble, false, 2, "2.00"},
      {"2.00", btPick6, false, 6, "2.00"},
      {"2.00", btWin, true, 1, "2.00"},        // a tick left in the hidden Boxed box costs nothing
      {"2.00", btPick3, true, 3, "2.00"},
      {"0.50", btExacta, true, 6, "15.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BetTotal(M(c.amount), c.type, c.boxed, c.picks), M(c.total))
        << c.amount << " type " << c.type << (c.boxed ? " boxed " : " ") << c.picks;
  }
}

// Across the Board is never listed in a race's own types here; it appears by itself only where
// Win, Place and Show are all allowed. Race 1 lacks Show and race 3 lacks Win, so neither gets it.
TEST_F(BetRulesTest, TheListOffersTheRacesBetTypesWithAcrossTheBoardAfterShow) {
  card.Race(1, {btWin, btPlace, btExacta});
  card.Race(2, {btWin, btPlace, btShow, btExacta, btDailyDouble});
  card.Race(3, {btPlace, btShow, btTrifecta});
  EXPECT_EQ(OfferedBetTypes(1), (std::vector<int16_t>{btWin, btPlace, btExacta}));
  EXPECT_EQ(OfferedBetTypes(2), (std::vector<int16_t>{btWin, btPlace, btShow, btAcrossTheBoard, btExacta, btDailyDouble}));
  EXPECT_EQ(OfferedBetTypes(3), (std::vector<int16_t>{btPlace, btShow, btTrifecta}));
  EXPECT_FALSE(IsBetTypeOffered(1, btAcrossTheBoard));
  // A number that is no offered type gets a plain false, not an error.
  EXPECT_FALSE(IsBetTypeOffered(1, 0));
  EXPECT_FALSE(IsBetTypeOffered(1, 12));
}

// A type that spans n races from race r ends on race r + n - 1, which may be 20 at most. Pick 3
// from race 18 ends on 20 and is offered; from 19 it would end on 21. The card allows all these
// types on every race here, so only this rule can hold them back.
TEST_F(BetRulesTest, AMultiRaceTypeWhoseSequencePassesRaceTwentyIsNeverOffered) {
  // The race card setup should never allow them; a card that does anyway must not sell them.
  for (int16_t r = 14; r <= 20; ++r) card.Race(r, {btWin, btDailyDouble, btPick3, btPick6});
  EXPECT_TRUE(IsBetTypeOffered(15, btPick6));   // races 15..20
  EXPECT_FALSE(IsBetTypeOffered(16, btPick6));  // would need race 21
  EXPECT_TRUE(IsBetTypeOffered(18, btPick3));
  EXPECT_FALSE(IsBetTypeOffered(19, btPick3));
  EXPECT_TRUE(IsBetTypeOffered(19, btDailyDouble));
  EXPECT_FALSE(IsBetTypeOffered(20, btDailyDouble));
  EXPECT_EQ(OfferedBetTypes(20), (std::vector<int16_t>{btWin}));
  // The list and the check must agree: what OfferedBetTypes leaves out, CheckBetType refuses, even
  // though the card allows it.
  std::optional<BetRefusal> refused = CheckBetType(20, btDailyDouble);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->Message, "Bet Type is not valid!");
}

// Letters count in either case, as W and w show. A key without a type gives 0, and that includes
// the digit 2: the two-race bet is reached by d only.
TEST_F(BetRulesTest, LettersAndDigitsNameTheBetTypes) {
  const std::pair<int, int16_t> keys[] = {{'W', btWin},     {'w', btWin},         {'p', btPlace},  {'S', btShow},
                                          {'e', btExacta},  {'T', btTrifecta},    {'d', btDailyDouble},
                                          {'3', btPick3},   {'4', btPick4},       {'5', btPick5},  {'6', btPick6},
                                          {'a', btAcrossTheBoard}, {'x', 0},      {'2', 0},        {' ', 0}};
  for (auto [key, type] : keys) EXPECT_EQ(BetTypeForKey(key), type) << char(key);
}

// The messages are compared to the letter. The minimum is printed without trailing zeros, 2.50 as
// 2.5, while the increment keeps two decimals and has no zero before its point, .10.
TEST_F(BetRulesTest, AmountChecksGiveTheMinimumAndTheIncrementInTheirOwnWords) {
  Race& r = card.Race(1);
  struct Case {
    const char* minBet;
    const char* increment;
    const char* amount;
    const char* message;  // nullptr: passes
  };
  // The rows cover both sides of each rule. 2.15 is 21.5 steps of 0.10 and is refused; 2.1004 is
  // 21.004 steps, which rounds to 21.00 and passes. An amount of 0 has no rule of its own: it
  // passes when the minimum is 0 and otherwise falls to the minimum check.
  const Case cases[] = {
      {"2.00", "0.10", "1.50", "Minimum bet for this race is 2."},
      {"2.50", "0.10", "1.50", "Minimum bet for this race is 2.5."},
      {"1.00", "0.10", "2.15", "Bets can only be placed in increments of.10"},
      {"1.00", "0.10", "2.10", nullptr},
      {"1.00", "0.10", "2.1004", nullptr},  // the quotient is rounded to two decimals first
      {"1.00", "0.25", "1.00", nullptr},
      {"1.00", "0.25", "1.10", "Bets can only be placed in increments of.25"},
      {"1.00", "0.10", "1000", nullptr},
      {"0", "0.10", "0", nullptr},
      {"1.00", "0.10", "0", "Minimum bet for this race is 1."},
      {"1.00", "0", "1.37", nullptr},  // no increment, no rule
  };
  for (const Case& c : cases) {
    // Each row overwrites both limits of the same race, so no row depends on the one before it.
    r.MinBet = M(c.minBet);
    r.BetIncrement = M(c.increment);
    std::optional<BetRefusal> refused = CheckBetAmount(1, M(c.amount));
    if (!c.message) {
      // The streamed message is evaluated only when the expectation fails, which is exactly when
      // `refused` holds a value to read.
      EXPECT_FALSE(refused) << c.amount << ": " << refused->Message;
      continue;
    }
    ASSERT_TRUE(refused) << c.amount;
    EXPECT_EQ(refused->Message, c.message);
    EXPECT_EQ(refused->Style, vbOKOnly + vbExclamation);
    // Only the minimum sends the operator back to the amount with its text selected.
    bool minimum = std::string(c.message).rfind("Minimum", 0) == 0;
    EXPECT_EQ(refused->Focus, minimum ? BetRefusal::Field::Amount : BetRefusal::Field::None);
    EXPECT_EQ(refused->SelectText, minimum);
  }
}

// `first` and `second` are the boxes, counted from 1, that hold the repeated number; 0 marks a row
// whose message is not about a repeat.
TEST_F(BetRulesTest, PickCountsAndRepeatedNumbersAreRefusedWithTheirMessages) {
  struct Case {
    int16_t type;
    PickChoices picks;
    const char* message;
    int first, second;
  };
  // Empty boxes neither count as picks nor match each other: with 7, empty, 7, 2 the Exacta has
  // its two picks, and the repeat is reported for boxes 1 and 3. Daily Double and Pick 3 may
  // repeat a number because each of their picks belongs to a different race.
  const Case cases[] = {
      {btWin, Picks({}), "Win bets require one pick.", 0, 0},
      {btAcrossTheBoard, Picks({}), "Across the Board bets require one pick.", 0, 0},
      {btShow, Picks({4}), nullptr, 0, 0},
      {btExacta, Picks({4}), "Exacta bets require at least two picks!", 0, 0},
      {btTrifecta, Picks({1, 2}), "Trifecta bets require at least three picks!", 0, 0},
      {btDailyDouble, Picks({1}), "Daily Double bets require two picks!", 0, 0},
      {btPick3, Picks({1, 2}), "Pick 3 bets require three picks!", 0, 0},
      {btPick4, Picks({1, 2, 3}), "Pick 4 bets require four picks!", 0, 0},
      {btPick5, Picks({1, 2, 3, 4}), "Pick 5 bets require five picks!", 0, 0},
      {btPick6, Picks({1, 2, 3, 4, 5}), "Pick 6 bets require six picks!", 0, 0},
      {btExacta, Picks({3, 3}), "Same bet number chosen for two picks!\r\nThis is not allowed for Exacta bets!", 1, 2},
      {btTrifecta, Picks({2, 5, 5}), "Same bet number chosen for two picks!\r\nThis is not allowed for Trifecta bets!",
       2, 3},
      {btExacta, Picks({7, std::nullopt, 7, 2}), "Same bet number chosen for two picks!\r\nThis is not allowed for Exacta bets!",
       1, 3},
      {btDailyDouble, Picks({4, 4}), nullptr, 0, 0},
      {btPick3, Picks({1, 1, 1}), nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<BetRefusal> refused = CheckPicks(c.type, c.picks);
    if (!c.message) {
      EXPECT_FALSE(refused) << "type " << c.type;
      continue;
    }
    ASSERT_TRUE(refused) << c.message;
    EXPECT_EQ(refused->Message, c.message);
    EXPECT_EQ(refused->FirstPick, c.first);
    EXPECT_EQ(refused->SecondPick, c.second);
    // The repeated-number message comes without an icon and sends the operator to the first box.
    EXPECT_EQ(refused->Style, c.first ? vbOKOnly : vbOKOnly + vbExclamation);
    EXPECT_EQ(refused->Focus, c.first ? BetRefusal::Field::Pick : BetRefusal::Field::None);
  }
}

// The first broken rule decides the message. The draft starts with both a low amount and a type
// that is not offered, and each correction uncovers the next refusal until the bet passes.
TEST_F(BetRulesTest, AcceptBetChecksTheAmountThenTheTypeThenThePicks) {
  Race& r = card.Race(1, {btWin, btPlace});
  r.MinBet = M("2");
  BetDraft bet;
  bet.Amount = M("1");
  bet.BetType = btTrifecta;  // not offered
  EXPECT_EQ(CheckBet(1, bet)->Message, "Minimum bet for this race is 2.");
  bet.Amount = M("2");
  EXPECT_EQ(CheckBet(1, bet)->Message, "Bet Type is not valid!");
  bet.BetType = 0;
  EXPECT_EQ(CheckBet(1, bet)->Message, "Bet Type is not valid!");
  bet.BetType = btPlace;
  EXPECT_EQ(CheckBet(1, bet)->Message, "Place bets require one pick.");
  bet.Picks[0] = 3;
  EXPECT_FALSE(CheckBet(1, bet));
  // The exact event list also shows that the CheckBet calls above put nothing on the screen: only
  // ShowRefusal beeps, and it does so before its box opens.
  ShowRefusal(*CheckBetType(1, btShow));
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", "box:Bet Type is not valid!"}));
}

// Runners of one number share an item, their names joined by slashes. In a coupled item the first
// name is cut to 7 characters and the later ones to 10, so "Alphonse Longname" becomes "Alphons".
// The items are sorted as text: numbers are padded on the left, which puts 5 before 12, and
// "Scratched" comes after the padded numbers.
TEST_F(BetRulesTest, PickListsCoupleUnscratchedRacersOfOneNumberAndKeepScratchedOnesApart) {
  card.Race(1);
  card.Racer(1, 5, "Alphonse Longname");
  card.Racer(1, 7, "Gamma", true);
  card.Racer(1, 5, "Bernadette Farquhar");
  card.Racer(1, 12, "Delta");
  card.Racer(1, 5, "Ernest");
  card.Racer(1, 3, "");  // no name: not listed
  std::vector<PickItem> items = PickListItems(1);
  std::vector<std::string> texts;
  for (const PickItem& i : items) texts.push_back(i.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"   5 - Alphons/Bernadette/Ernest", "  12 - Delta",
                                             "Scratched -   7 - Gamma"}));
  EXPECT_EQ(items[0].BetNbr, 5);
  EXPECT_EQ(items[1].BetNbr, 12);

  // A scratched racer's item never takes a running racer of its number: that racer would be
  // shown as scratched.
  card.Race(2);
  // The scratched racer is added first, so coupling by number alone would find its item first and
  // hang both runners on it.
  card.Racer(2, 4, "Old Timer", true);
  card.Racer(2, 4, "Young Blood");
  card.Racer(2, 4, "Third Wheel");
  texts.clear();
  for (const PickItem& i : PickListItems(2)) texts.push_back(i.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"   4 - Young B/Third Whee", "Scratched -   4 - Old Timer"}));
}

// The mode decides what leads the text, and the betting number follows it. As the sort is by text,
// a scratched racer is last only where digits lead; by name, "Scratched" falls between Bob and
// Zed. An unknown mode gives an empty list.
TEST_F(BetRulesTest, PickListTextsFollowTheRacerIdentificationMode) {
  card.Race(1);
  card.Racer(1, 2, "Zed");
  card.Racer(1, 2, "Amy", true);
  card.Racer(1, 10, "Bob");
  struct Case {
    const char* mode;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {kIdName, {"Bob -  10", "Scratched - Amy -  2", "Zed -  2"}},
      {kIdPostPosition, {"   1 - ( 2) - Zed", "   3 - ( 10) - Bob", "Scratched -   2 - ( 2) - Amy"}},
      {kIdProgramNumber, {"   2A - ( 2) - Zed", "  10A - ( 10) - Bob", "Scratched -   2A - ( 2) - Amy"}},
      {"Colour", {}},
  };
  for (const Case& c : cases) {
    // The mode is read on each call, so the same racers give new texts without rebuilding the
    // race.
    g.card.RacerIdMode = c.mode;
    std::vector<std::string> texts;
    for (const PickItem& i : PickListItems(1)) texts.push_back(i.Text);
    EXPECT_EQ(texts, c.texts) << c.mode;
  }
}

// A typed number must match the whole betting number: 5 finds the padded "   5" item, but 55 finds
// nothing although it begins with a 5. Text is matched from the start of the item without regard
// to case. The result is an index, or -1, which must be ruled out before indexing.
TEST_F(BetRulesTest, ATypedPickIsFoundByNumberOrByTheStartOfItsText) {
  card.Race(1);
  card.Racer(1, 5, "Alpha");
  card.Racer(1, 5, "Beta");
  card.Racer(1, 8, "Bravo");
  std::vector<PickItem> items = PickListItems(1);
  EXPECT_EQ(items[FindPickItem(items, "5")].BetNbr, 5);
  EXPECT_EQ(items[FindPickItem(items, "8")].BetNbr, 8);
  EXPECT_EQ(FindPickItem(items, "55"), -1);
  g.card.RacerIdMode = kIdName;
  // The texts are made when the list is built, so it has to be fetched again after the mode
  // changes.
  items = PickListItems(1);
  EXPECT_EQ(items[FindPickItem(items, "br")].Text, "Bravo -  8");
  EXPECT_EQ(items[FindPickItem(items, "b")].Text, "Beta -  5");  // the first in sorted order
  EXPECT_EQ(FindPickItem(items, "x"), -1);
}

// A boxed Exacta or Trifecta gets one box per runner, up to six: 4 runners give 4 boxes, 9 give 6,
// none give none. Other cases have a fixed count whatever the runners or the tick, so Pick 6 keeps
// six boxes in a race of two.
TEST_F(BetRulesTest, PickBoxesFollowTheTypeAndTheRunnersOfABoxedBet) {
  const std::tuple<int16_t, bool, int16_t, int> cases[] = {
      {0, false, 9, 1},         {btWin, false, 9, 1},      {btAcrossTheBoard, false, 9, 1},
      {btExacta, false, 9, 2},  {btExacta, true, 4, 4},    {btExacta, true, 9, 6},
      {btExacta, true, 0, 0},   {btTrifecta, false, 9, 3}, {btTrifecta, true, 5, 5},
      {btDailyDouble, true, 9, 2}, {btPick5, false, 9, 5}, {btPick6, false, 2, 6},
  };
  for (auto [type, boxed, runners, boxes] : cases)
    EXPECT_EQ(PickBoxCount(type, boxed, runners), boxes) << type << " " << boxed << " " << runners;
  // In a multi-race bet, pick k belongs to the starting race plus k - 1: the fourth pick of a Pick
  // 4 from race 7 is in race 10. Other types stay in the starting race for every pick.
  EXPECT_EQ(PickRace(7, btDailyDouble, 2), 8);
  EXPECT_EQ(PickRace(7, btPick4, 4), 10);
  EXPECT_EQ(PickRace(7, btTrifecta, 3), 7);
  EXPECT_EQ(PickRace(7, btAcrossTheBoard, 1), 7);
}

// One planner runs through all the steps, because each plan depends on which race the boxes listed
// after the previous one. Boxes from FirstFill to Shown need new lists; a FirstFill beyond Shown
// means none do.
TEST_F(BetRulesTest, PickListsAreRefilledOnlyWhereTheirRacersChange) {
  PickListPlanner planner;
  struct Step {
    int16_t race, type;
    bool boxed;
    bool refresh;
    int shown, firstFill;
  };
  // Daily Double on race 7, then Pick 3, Exacta, Trifecta; then Win, a boxed Exacta of six, the
  // same again, and another race.
  const Step steps[] = {
      {7, 0, false, true, 1, 1},       {7, btDailyDouble, false, false, 2, 2}, {7, btPick3, false, false, 3, 3},
      {7, btExacta, false, false, 2, 2}, {7, btTrifecta, false, false, 3, 3},  {7, btWin, false, false, 1, 2},
      {7, btExacta, true, false, 6, 2},  {7, btExacta, true, false, 6, 7},     {8, btExacta, true, false, 6, 1},
      {8, btAcrossTheBoard, false, false, 1, 2}, {8, btDailyDouble, false, false, 2, 2},
  };
  for (const Step& s : steps) {
    // Nine runners are more than the six boxes, so the boxed Exacta reaches its limit.
    PickListPlanner::Plan p = planner.Next(s.race, s.type, s.boxed, 9, s.refresh);
    EXPECT_EQ(p.Shown, s.shown) << "race " << s.race << " type " << s.type;
    EXPECT_EQ(p.FirstFill, s.firstFill) << "race " << s.race << " type " << s.type;
  }
}

// Unlike the increment in the refusal message, a quick amount below one keeps its leading zero;
// thousands are set off by commas.
TEST_F(BetRulesTest, QuickAmountsShowADigitBeforeThePoint) {
  EXPECT_EQ(FormatQuickAmount(M("0.5")), "0.50");
  EXPECT_EQ(FormatQuickAmount(M("2")), "2.00");
  EXPECT_EQ(FormatQuickAmount(M("1000")), "1,000.00");
}

}  // namespace
