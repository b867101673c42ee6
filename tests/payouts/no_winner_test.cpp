/*
 * Checks how a pool without a winner gets its payout policy. AskPayoutHandling reads the bet type
 * and MostCorrect from g.payouts and stores its answer there as the PayoutPolicy text, which
 * PolicyFromText can turn back into a PayoutHandling. A living ScriptedNoWinner supplies that
 * answer; without one, the option the dialog opens with is taken.
 */
#include "payouts/no_winner.h"

#include <gtest/gtest.h>

#include "card_builder.h"
#include "core/errors.h"
#include "core/store.h"
#include "support/logic_fixture.h"

using namespace ptest;
using q::g;
using q::PayoutHandling;

namespace {

class NoWinnerTest : public qtest::LogicTest {
 protected:
  NoWinnerTest() { q::InitStoreAtStartup(); }
};

struct ChoiceCase {
  int16_t betType, mostCorrect;
  const char* label;
  bool mostShown;
  std::optional<PayoutHandling> selected;
};

TEST_F(NoWinnerTest, TheDialogOpensWithTheOptionsOfThePool) {
  // Trifecta with 2 correct opens on Most, Exacta with 0 on Payback; Place stays on Payback even
  // with 3.
  const std::vector<ChoiceCase> cases = {
      {1, 0, "Win Bets", false, PayoutHandling::Payback},
      {2, 3, "Place Bets", false, PayoutHandling::Payback},  // Most never offered for Place
      {3, 0, "Show Bets", false, PayoutHandling::Payback},
      {5, 2, "Trifecta Bets", true, PayoutHandling::Most},
      {4, 0, "Exacta Bets", false, PayoutHandling::Payback},
      {8, 3, "Pick 4 Bets", true, PayoutHandling::Most},
      {6, 0, "Daily Double Bets", false, PayoutHandling::Payback},
      {11, 1, "Across the Board Bets", true, PayoutHandling::Most},
      {0, 1, " Bets", true, std::nullopt},  // any other type changes nothing
  };
  for (const ChoiceCase& c : cases) {
    q::NoWinnerChoices ch = q::NoWinnerChoicesFor(c.betType, c.mostCorrect);
    EXPECT_EQ(ch.BetTypeLabel, c.label);
    EXPECT_EQ(ch.MostShown, c.mostShown) << c.label;
    EXPECT_EQ(ch.Selected, c.selected) << c.label;
  }
  // Type 13 raises an error, unlike type 0, which still gets a label and no selection.
  EXPECT_THROW(q::NoWinnerChoicesFor(13, 0), q::RuntimeError);
}

TEST_F(NoWinnerTest, AnswersAndHowTheCalculationTakesThem) {
  EXPECT_EQ(q::NoWinnerAnswer(PayoutHandling::Most), "Most");
  EXPECT_EQ(q::NoWinnerAnswer(PayoutHandling::Payback), "Payback");
  EXPECT_EQ(q::NoWinnerAnswer(PayoutHandling::NoPay), "NoPay");
  EXPECT_EQ(q::NoWinnerAnswer(std::nullopt), "NoPay");
  EXPECT_EQ(q::PolicyFromText("Most"), PayoutHandling::Most);
  EXPECT_EQ(q::PolicyFromText("NoPay"), PayoutHandling::NoPay);
  EXPECT_EQ(q::PolicyFromText("Payback"), PayoutHandling::Payback);
  // Matching is exact, so a changed case or an added blank ends in Payback, while a missing answer
  // above becomes NoPay.
  for (const char* other : {"", "most", "No Pay", "Most ", "?"})
    EXPECT_EQ(q::PolicyFromText(other), PayoutHandling::Payback) << '"' << other << '"';
}

TEST_F(NoWinnerTest, WithoutAPortTheQuestionTakesTheOptionTheDialogOpensWith) {
  g.payouts.SelBetType = q::btTrifecta;
  g.payouts.MostCorrect = 2;
  g.payouts.PayoutPolicy.clear();
  q::AskPayoutHandling();
  EXPECT_EQ(g.payouts.PayoutPolicy, "Most");
  // MostCorrect is still 2, so the bet type alone turns the answer to Payback and replaces the
  // stored "Most".
  g.payouts.SelBetType = q::btPlace;
  q::AskPayoutHandling();
  EXPECT_EQ(g.payouts.PayoutPolicy, "Payback");
}

TEST_F(NoWinnerTest, AnInstalledPortIsAskedAndTheOneBeforeComesBack) {
  {
    // The port answers only while this block lasts; its destruction brings the fallback back for
    // the call below.
    ScriptedNoWinner port;
    port.Answer("NoPay");
    g.SelRace = 4;
    g.payouts.SelBetType = q::btExacta;
    g.payouts.MostCorrect = 1;
    q::AskPayoutHandling();
    EXPECT_EQ(g.payouts.PayoutPolicy, "NoPay");
    // Asked exactly once, with SelRace 4, btExacta (also 4) and MostCorrect 1.
    EXPECT_EQ(port.asked, (std::vector<Question>{{4, 4, 1}}));
  }
  g.payouts.SelBetType = q::btWin;
  q::AskPayoutHandling();  // the fallback again
  EXPECT_EQ(g.payouts.PayoutPolicy, "Payback");
}

}  // namespace
