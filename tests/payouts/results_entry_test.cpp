// The results dialog's logic: its finisher lists and the checks of its OK, with their messages
// and their order.
#include "payouts/results_entry.h"

#include <gtest/gtest.h>

#include "card_builder.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "support/logic_fixture.h"

using namespace ptest;
using q::g;

namespace {

// The tests fill the global card through the Card helper, hand q::ResultsOk the five chosen slots
// as the dialog would, and then compare the returned outcome, the results stored for race 1, the
// two global flags and the boxes and beeps that ui recorded. Answers to question boxes are set
// with ui.Answer before the call that asks. The second argument of ResultsOk says whether the user
// edited the lists. The finisher lists and the paid-out query are called directly, without going
// through OK.
class ResultsEntryTest : public qtest::LogicTest {
 protected:
  // Race 1 offers Win, Place, Show, Exacta and Trifecta; racers numbered 1 to 6, and slot 7 a
  // second racer of number 4 (a coupled entry).
  ResultsEntryTest() {
    card.Race(1, {q::btWin, q::btPlace, q::btShow, q::btExacta, q::btTrifecta});
    card.Racers(1, 6);
    // This racer lands in slot 7 although its number is 4. The tests choose by slot, so 4 and 7
    // are different choices that share one betting number.
    card.Racer(1, 4);
    g.card.RacerKind = "Horse";
    g.SelRace = 1;
  }

  // Fills positions 1 to 5 in order and leaves index 0 alone: Chosen({1, 2}) gives 1, 2, 0, 0, 0.
  // Pass at most five slots, because the first loop has no limit of its own.
  static q::ChosenFinishers Chosen(std::initializer_list<int16_t> slots) {
    q::ChosenFinishers c{};
    int p = 1;
    for (int16_t s : slots) c[static_cast<size_t>(p++)] = s;
    // The explicit zeros are needed: 0 is the "Not Available" entry, while an element left empty
    // stands for a list without any selection, which ResultsOk treats differently.
    for (; p <= 5; ++p) c[static_cast<size_t>(p)] = int16_t{0};
    return c;
  }
  static std::array<int16_t, 5> Stored() {
    const q::Race& r = g.card.Races(1);
    return {r.Results(1), r.Results(2), r.Results(3), r.Results(4), r.Results(5)};
  }

  Card card;
};

TEST_F(ResultsEntryTest, FinisherListsNameEveryRunnerByTheCardsRacerIdMode) {
  // Each slot gets a post position of its own, then slot 2 gets "5" and the program number "2A",
  // so its entry reads differently for the betting number, the program number and the post
  // position.
  for (int16_t s = 1; s <= 7; ++s) g.card.Racers(1, s).PostPos = std::to_string(s);
  q::Racer& r2 = g.card.Racers(1, 2);
  r2.PostPos = "5";
  r2.ProgramNbr = "2A";
  g.card.Racers(1, 6).Name.clear();  // nameless: left out
  card.Scratch(1, 5);                // scratched: left out
  struct Case {
    const char* mode;
    bool useProgramNbr;
    const char* entryOfSlot2;
  };
  // The betting number stands alone when it identifies the racer and otherwise follows in
  // brackets, as in "( 2)". UseProgramNbr overrides the "Betting Number" mode, and an empty mode
  // lists by betting number.
  const Case cases[] = {
      {"Betting Number", false, "   2 - Runner 1-2"},
      {"Betting Number", true, "   2A - Runner 1-2 ( 2)"},
      {"Program Number", false, "   2A - Runner 1-2 ( 2)"},
      {"Post Position", false, "   5 - Runner 1-2 ( 2)"},
      {"Name", false, "Runner 1-2 ( 2)"},
      {"", false, "   2 - Runner 1-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    g.card.RacerIdMode = c.mode;
    g.card.UseProgramNbr = c.useProgramNbr;
    std::vector<q::ListEntry> entries = q::FinisherEntries(1);
    ASSERT_EQ(entries.size(), 6u);  // "Not Available", slots 1 to 4 and 7
    EXPECT_EQ(entries[0], (q::ListEntry{"     Not Available", 0}));
    bool found = false;
    for (const q::ListEntry& e : entries) {
      EXPECT_NE(e.Data, 5);
      EXPECT_NE(e.Data, 6);
      if (e.Data == 2) found = e.Text == c.entryOfSlot2;
    }
    EXPECT_TRUE(found) << "slot 2 listed as " << c.entryOfSlot2;
    // Neighbours are compared without regard to case, and equal texts are allowed. Starting at 1
    // includes "Not Available", whose five leading spaces put it ahead of the padded numbers.
    for (size_t i = 1; i < entries.size(); ++i)
      EXPECT_LE(q::ToUpperAscii(entries[i - 1].Text), q::ToUpperAscii(entries[i].Text));
  }
  // Padded numbers sort by value: 10 comes after 4.
  card.Racer(1, 10);
  g.card.RacerIdMode = "Betting Number";
  g.card.UseProgramNbr = false;
  std::vector<q::ListEntry> entries = q::FinisherEntries(1);
  // The text comparison works because both numbers are padded to four characters: "  10" and "
  // 4" first differ at the third, where a space sorts before the 1. The new racer took slot 8,
  // hence Runner 1-8.
  EXPECT_EQ(entries.back().Text, "  10 - Runner 1-8");
  // Race 0 gives no entries at all, not even "Not Available".
  EXPECT_TRUE(q::FinisherEntries(0).empty());
}

TEST_F(ResultsEntryTest, TheChecksOfOkWithTheirMessagesInTheirOrder) {
  const std::string tail = "or those bets disallowed in the Race Card.\n\r"
                           "(Remember that a bet number will only be used for one position.)";
  const std::string second = "Place, Show, Exacta, and/or Trifecta bets allowed.\n\r2nd place finisher must be entered\n\r" + tail;
  const std::string third = "Show and/or Trifecta bets allowed.\n\r3rd place finisher must be entered\n\r" + tail;
  struct Case {
    const char* what;
    q::ChosenFinishers chosen;
    std::string message;  // empty: no box
    int style;
    std::vector<int> red;
  };
  // The red numbers are list positions, not slots: slot 3 chosen three times marks only lists 1
  // and 2. The duplicate check compares slots, so 4 and 7 pass it, but the later checks count
  // betting numbers: slots 4, 7, 2 are numbers 4, 4, 2, which makes two paying positions and
  // leaves the 3rd missing.
  const Case cases[] = {
      {"the same racer in 2nd and 5th", Chosen({1, 2, 3, 4, 2}), "Same Racer cannot finish in two positions!", q::vbOKOnly,
       {2, 5}},
      {"the first pair wins", Chosen({3, 3, 3}), "Same Racer cannot finish in two positions!", q::vbOKOnly, {1, 2}},
      {"no 2nd place", Chosen({1, 0, 0}), second, q::vbOKOnly + q::vbExclamation, {}},
      // The coupled entry 4 finishing first and second counts as one paying position.
      {"coupled entry in 1st and 2nd", Chosen({4, 7, 0}), second, q::vbOKOnly + q::vbExclamation, {}},
      {"coupled entry, then nothing 4th", Chosen({4, 7, 2, 0}), third, q::vbOKOnly + q::vbExclamation, {}},
      {"no 3rd place", Chosen({1, 2}), third, q::vbOKOnly + q::vbExclamation, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.Clear();
    // Set beforehand so that the check below can tell a stopped OK, which leaves the flag
    // standing, from one that goes through and clears it.
    g.AbortFlag = true;
    q::ResultsOkOutcome out = q::ResultsOk(c.chosen, true);
    EXPECT_EQ(out.Result, q::ResultsOkOutcome::Stopped);
    EXPECT_EQ(out.RedLists, c.red);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.LastBox().Prompt, c.message);
    EXPECT_EQ(ui.LastBox().Style, c.style);
    EXPECT_EQ(ui.Events().front(), "beep");
    EXPECT_TRUE(g.AbortFlag);
    EXPECT_EQ(Stored(), (std::array<int16_t, 5>{}));
    EXPECT_FALSE(g.DataChanged);
  }
}

TEST_F(ResultsEntryTest, WhatARaceNeedsDependsOnTheBetTypesItOffers) {
  // Win only: a winner alone, or with nothing 2nd and a racer 3rd, is taken as entered.
  card.Race(1, {q::btWin});
  EXPECT_EQ(q::ResultsOk(Chosen({2}), true).Result, q::ResultsOkOutcome::Saved);
  EXPECT_EQ(Stored(), (std::array<int16_t, 5>{2, 0, 0, 0, 0}));
  EXPECT_EQ(q::ResultsOk(Chosen({2, 0, 3}), true).Result, q::ResultsOkOutcome::Saved);
  EXPECT_EQ(Stored(), (std::array<int16_t, 5>{2, 0, 3, 0, 0}));
  // Exacta needs a second number but no third.
  card.Race(1, {q::btWin, q::btExacta});
  EXPECT_EQ(q::ResultsOk(Chosen({1, 2}), true).Result, q::ResultsOkOutcome::Saved);
  // The boxes were not cleared in between, so this covers all three saves above.
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_TRUE(g.DataChanged);
  EXPECT_FALSE(g.AbortFlag);
}

TEST_F(ResultsEntryTest, NoWinnerAsksAndSavesFiveZeros) {
  card.Results(1, {1, 2, 3});
  ui.Answer(q::vbCancel);
  // The racer in 3rd place does not count without a winner. Cancel keeps the stored 1, 2, 3, while
  // OK below replaces all five positions with zeros.
  q::ResultsOkOutcome out = q::ResultsOk(Chosen({0, 0, 3}), true);
  EXPECT_EQ(out.Result, q::ResultsOkOutcome::Stopped);
  EXPECT_EQ(ui.LastBox().Prompt, "Winning Horse not entered!\n\rAll other positions will be set to 'Not Available'");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKCancel + q::vbExclamation);
  EXPECT_EQ(Stored(), (std::array<int16_t, 5>{1, 2, 3, 0, 0}));

  ui.Answer(q::vbOK);
  out = q::ResultsOk(Chosen({0, 0, 3, 3}), true);  // the same racer twice is no longer looked at
  EXPECT_EQ(out.Result, q::ResultsOkOutcome::Saved);
  // The lists still show racers that were not stored, so the caller is told to clear them. With
  // all five already on "Not Available", as further down, there is nothing to clear.
  EXPECT_TRUE(out.ClearLists);
  EXPECT_EQ(Stored(), (std::array<int16_t, 5>{}));

  // All five "Not Available" over results: cleared without the question.
  card.Results(1, {1, 2, 3});
  ui.Clear();
  out = q::ResultsOk(Chosen({}), true);
  EXPECT_EQ(out.Result, q::ResultsOkOutcome::Saved);
  EXPECT_FALSE(out.ClearLists);
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(Stored(), (std::array<int16_t, 5>{}));
}

TEST_F(ResultsEntryTest, UnchangedResultsCloseWithoutSavingButAnEditMarksTheCardChanged) {
  card.Results(1, {1, 2, 3});
  // The chosen slots equal the stored ones in both passes, so only the edited flag decides whether
  // the card is marked changed. AbortFlag is cleared either way.
  for (bool edited : {false, true}) {
    g.DataChanged = false;
    g.AbortFlag = true;
    EXPECT_EQ(q::ResultsOk(Chosen({1, 2, 3}), edited).Result, q::ResultsOkOutcome::Unchanged);
    EXPECT_EQ(g.DataChanged, edited);
    EXPECT_FALSE(g.AbortFlag);
  }
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(ResultsEntryTest, AListWhoseRacerIsNoLongerListedFailsValidationInsteadOfRaisingAnError) {
  card.Results(1, {1, 2, 3});
  card.Scratch(1, 2);  // 2nd place shows no selection now
  q::ChosenFinishers chosen = Chosen({1, 0, 3});
  // An empty element is not the same as 0: the list has no selection because its racer was
  // scratched, although slot 2 is still stored as 2nd.
  chosen[2].reset();
  g.AbortFlag = true;
  q::ResultsOkOutcome out = q::ResultsOk(chosen, true);
  EXPECT_EQ(out.Result, q::ResultsOkOutcome::Stopped);
  EXPECT_EQ(out.RedLists, std::vector<int>{2});
  EXPECT_EQ(out.FocusList, 2);
  // Only a beep, without a box; the red list and the focus point to the place instead.
  EXPECT_EQ(ui.Events(), std::vector<std::string>{"beep"});
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(Stored(), (std::array<int16_t, 5>{1, 2, 3, 0, 0}));
}

TEST_F(ResultsEntryTest, PaidOutTicketsAskFirstAndCancelKeepsTheResults) {
  card.Results(1, {1, 2, 3});
  card.Bet("paid", 1, q::btWin, "2", {1});
  card.TicketOf("paid").Distributed = M("4.20");
  ui.Answer(q::vbCancel);
  EXPECT_EQ(q::ResultsOk(Chosen({2, 1, 3}), true).Result, q::ResultsOkOutcome::Stopped);
  EXPECT_EQ(ui.LastBox().Prompt, "Bets have already been distributed!\n\rAre you sure you want to change the results?");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKCancel + q::vbExclamation);
  EXPECT_EQ(Stored(), (std::array<int16_t, 5>{1, 2, 3, 0, 0}));

  // OK goes on to the other checks: the paid-out question comes before them.
  ui.Clear();
  ui.Answer(q::vbOK);
  EXPECT_EQ(q::ResultsOk(Chosen({2, 2, 3}), true).Result, q::ResultsOkOutcome::Stopped);
  // The event log shows the order: each box follows its own beep, and the duplicate check runs
  // only after the paid-out question was answered with OK.
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", "box:Bets have already been distributed!\n\rAre you sure you "
                                                                   "want to change the results?",
                                                   "beep", "box:Same Racer cannot finish in two positions!"}));
  ui.Answer(q::vbOK);
  EXPECT_EQ(q::ResultsOk(Chosen({2, 1, 3}), true).Result, q::ResultsOkOutcome::Saved);
  EXPECT_EQ(Stored(), (std::array<int16_t, 5>{2, 1, 3, 0, 0}));
}

TEST_F(ResultsEntryTest, PaidOutCoversTheSequencesThroughTheRace) {
  for (int16_t r = 2; r <= 7; ++r) {
    card.Race(r, {q::btWin, q::btDailyDouble, q::btPick3});
    card.Racers(r, 3);
  }
  // A sequence bet is entered under its first race, so the Daily Double of race 6 also depends on
  // race 7, and the Pick 3 of race 2 runs through race 4.
  card.Bet("dd6", 6, q::btDailyDouble, "2", {1, 1});
  card.Bet("p3of2", 2, q::btPick3, "2", {1, 1, 1});
  card.Bet("win7", 7, q::btWin, "2", {1});
  EXPECT_FALSE(q::ResultsAlreadyPaidOut(7));
  card.TicketOf("p3of2").Distributed = M("1");  // races 2 to 4: not race 7
  EXPECT_FALSE(q::ResultsAlreadyPaidOut(7));
  EXPECT_TRUE(q::ResultsAlreadyPaidOut(4));
  card.TicketOf("dd6").Distributed = M("1");  // races 6 and 7
  EXPECT_TRUE(q::ResultsAlreadyPaidOut(7));
  EXPECT_TRUE(q::ResultsAlreadyPaidOut(6));
  // Back to zero, so that this ticket no longer counts and the last check rests on the Win ticket
  // of race 7 alone.
  card.TicketOf("dd6").Distributed = M("0");
  // A slot the betting window emptied keeps its ticket number, and so its ticket counts.
  card.TicketOf("win7").Distributed = M("1");
  g.card.Bets(7, 1).BetType = 0;
  EXPECT_TRUE(q::ResultsAlreadyPaidOut(7));
}

}  // namespace
