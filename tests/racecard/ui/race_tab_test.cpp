// The Race Defaults and Race Setup tabs in the window: moving between races, naming a race and
// giving it the defaults, Reset, Delete, the default race and the locks once results exist.
#include "core/ui_port.h"
#include "racecard/race_setup.h"
#include "racecard/setup_validation.h"
#include "setup_window_fixture.h"

using namespace q;

namespace setuptest {
namespace {

// Moves through the races of one open setup window and checks where each edit has arrived. An
// amount starts as text in a box, reaches the working copies in g.setup when its race is left, and
// reaches g.card on OK. Rounding and the default race do not wait: a click on a rounding button
// changes the working copy, and ticking the default box changes the card itself. Card data the
// window has to show from the start is put in before Open(). ui.Clear() comes before a step whose
// beeps or boxes are counted.
class RaceTabTest : public SetupWindowTest {
 protected:
  QRadioButton* Option(const char* name) { return Get<QRadioButton>(name); }
};

TEST_F(RaceTabTest, NextAndPrevCheckAndStoreTheRaceAndStopAtTheEnds) {
  frmRaceCard& w = Open();
  Tabs()->setTab(tabRace);
  // The payout goes up together with the bet, because the check made by cmdNext refuses a minimum
  // bet above the minimum payout. Here 2,345.50 stays below 3,000.00 and the race is stored.
  Type("txtRMinPayout", "3,000.00");
  Type("txtRMinBet", "2,345.50");
  Press("cmdNext");
  EXPECT_EQ(g.SelRace, 2);
  EXPECT_EQ(g.setup.RacesEdit(1).MinBet, M("2345.5")) << "shown with its separator, stored as the same amount";
  EXPECT_EQ(Get<QLabel>("lblRace")->text(), "2nd Race:");
  Press("cmdPrev");
  EXPECT_EQ(Box("txtRMinBet")->text(), "2,345.50");
  ui.Clear();
  Press("cmdPrev");
  EXPECT_EQ(g.SelRace, 1);
  EXPECT_EQ(ui.Events(), std::vector<std::string>{"beep"});
  // Race 20 is the last one, so the next button can only beep there, as the previous button did on
  // race 1.
  GoTo("comRaceName", 20);
  Type("txtRaceName", "Last");
  ui.Clear();
  Press("CmdRRNext");  // the racers tab's buttons run the same steps
  EXPECT_EQ(g.SelRace, 20);
  EXPECT_EQ(ui.Events(), std::vector<std::string>{"beep"});
  EXPECT_EQ(Get<QComboBox>("comRaceName")->currentText(), "Last");

  Type("txtRMinBet", "50");  // above the minimum payout
  ui.Clear();
  Press("cmdPrev");
  EXPECT_EQ(g.SelRace, 20) << "a failed check moves nowhere";
  EXPECT_EQ(ui.LastBox().Prompt, kMsgPayoutBelowBet);
  // The focus goes to the payout box although the bet was the amount typed last.
  EXPECT_EQ(w.focusWidget(), Box("txtRMinPayout"));
}

TEST_F(RaceTabTest, GoToRaceChecksAndStoresTheRaceItLeavesAndStaysOnAFailure) {
  Open();
  Tabs()->setTab(tabRace);
  Type("txtRBetIncr", ".25");
  GoTo("comRaceName", 2);
  EXPECT_EQ(g.SelRace, 2);
  EXPECT_EQ(g.setup.RacesEdit(1).BetIncrement, M("0.25")) << "the race left is stored, not thrown away";
  Type("txtRHoldbackPct", "120");
  ui.Clear();
  GoTo("comRRRaceName", 5);
  // One box only: putting the lists back to race 2 must not start a second check of the 120 that
  // is still in its box.
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(g.SelRace, 2);
  EXPECT_EQ(Get<QComboBox>("comRaceName")->currentData().toInt(), 2) << "the list goes back to the race shown";
  // The move was asked for in the racers tab's list, yet both lists have to show race 2 again,
  // since they stand for the same selection.
  EXPECT_EQ(Get<QComboBox>("comRRRaceName")->currentData().toInt(), 2);
  EXPECT_EQ(Box("txtRHoldbackPct")->text(), "120") << "what was typed stays to be corrected";
  EXPECT_EQ(Tabs()->Tab(), tabRace);
}

TEST_F(RaceTabTest, TheListsNameEveryRaceByItsWorkingNameOrNumber) {
  Open();
  QComboBox* list = Get<QComboBox>("comRaceName");
  ASSERT_EQ(list->count(), 20);
  EXPECT_EQ(list->itemText(0), "Opener");
  // Entries count from 0 and races from 1, so entry 4 is race 5, which has no name and shows its
  // number. The race number itself is kept as the entry's data.
  EXPECT_EQ(list->itemText(4), "( 5 )");
  EXPECT_EQ(list->itemData(19).toInt(), 20);
  Type("txtRaceName", "First of the day");
  EXPECT_EQ(list->itemText(0), "First of the day");
  EXPECT_EQ(Get<QComboBox>("comRRRaceName")->itemText(0), "First of the day");
}

TEST_F(RaceTabTest, EnteringAnEmptyNameProposesOneWithTheDefaults) {
  frmRaceCard& w = Open();
  Type("txtMinBet", "2.00");
  Type("txtMinPayout", "4.00");
  Type("txtQuickBet", "6.00", 1);  // typed, not yet stored
  Option("optRoundTo25")->click();
  Check("chkBetType", btExacta)->setChecked(true);
  Tabs()->setTab(tabRace);
  GoTo("comRaceName", 7);
  // A race without a name hides the group with its settings; proposing a name brings it back.
  EXPECT_TRUE(Get<QGroupBox>("fraRace")->isHidden());
  FocusIn(Box("txtRaceName"), Qt::TabFocusReason);
  EXPECT_EQ(Box("txtRaceName")->text(), " 7th Race");
  EXPECT_EQ(g.setup.RacesEdit(7).Name, " 7th Race");
  EXPECT_FALSE(Get<QGroupBox>("fraRace")->isHidden());
  EXPECT_EQ(Box("txtRMinBet")->text(), "2.00");
  EXPECT_EQ(Box("txtRQuickBet", 1)->text(), "6.00");
  EXPECT_TRUE(Check("chkRBetType", btExacta)->isChecked());
  EXPECT_TRUE(Option("optRRoundTo25")->isChecked());
  EXPECT_EQ(g.setup.RacesEdit(7).RoundTo, rtQuarter) << "the rounding is stored at once";
  EXPECT_EQ(g.setup.RacesEdit(7).MinBet, M("1")) << "the amounts when the tab is stored";
  EXPECT_TRUE(w.FieldsChanged());
  Press("cmdNext");
  // Leaving race 7 stores the amounts, so the working copy goes from 1 to the 2.00 that its box
  // already showed.
  EXPECT_EQ(g.setup.RacesEdit(7).MinBet, M("2"));

  // A default changed later leaves a named race as it is.
  Tabs()->setTab(tabDefaults);
  Type("txtMinBet", "3.00");
  Tabs()->setTab(tabRace);
  GoTo("comRaceName", 7);
  EXPECT_EQ(Box("txtRMinBet")->text(), "2.00");

  // The racers tab's box proposes too, and a focus given from code proposes nothing.
  GoTo("comRaceName", 9);
  Tabs()->setTab(tabRacers);
  FocusIn(Box("txtRRRaceName"), Qt::OtherFocusReason);
  EXPECT_EQ(Box("txtRRRaceName")->text(), "");
  FocusIn(Box("txtRRRaceName"), Qt::MouseFocusReason);
  EXPECT_EQ(Box("txtRRRaceName")->text(), " 9th Race");
  // Both tabs have a name box for the selected race, and a name proposed in one appears in the
  // other.
  EXPECT_EQ(Box("txtRaceName")->text(), " 9th Race");
}

TEST_F(RaceTabTest, ResetPutsTheDefaultsBackWithoutAQuestion) {
  Open();
  Tabs()->setTab(tabRace);
  Type("txtRMinBet", "7.00");
  Option("optRRoundTo50")->click();
  ui.Clear();
  Press("cmdReset");
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(Box("txtRMinBet")->text(), "1.00");
  EXPECT_TRUE(Option("optRRoundTo001")->isChecked());
  // Race 1 has not been left, so Reset itself must have put the rounding into the working copy.
  EXPECT_EQ(g.setup.RacesEdit(1).RoundTo, rtCent);
}

TEST_F(RaceTabTest, ARoundingCodeOfNoButtonIsKeptUntilAButtonIsChosen) {
  g.card.Races(2).RoundTo = 7;
  Open();
  Tabs()->setTab(tabRace);
  // Chosen on race 1 to leave a known button selected. Race 2 has code 7, which matches no button,
  // so showing it changes no selection and the record keeps 7.
  Option("optRRoundTo010")->click();
  GoTo("comRaceName", 2);
  EXPECT_TRUE(Option("optRRoundTo010")->isChecked()) << "the selection before stays";
  EXPECT_EQ(g.setup.RacesEdit(2).RoundTo, 7);
  Option("optRRoundTo1")->click();
  EXPECT_EQ(g.setup.RacesEdit(2).RoundTo, rtDollar);
}

TEST_F(RaceTabTest, LeavingAnAmountBoxShowsItAgainAsMoney) {
  Open();
  // An index of -1 means a control without an index in its name. The rows show that an emptied
  // minimum bet stays empty while an emptied quick bet becomes .00, that thousands get a
  // separator, and that 0.5 loses its leading zero and is shown as .50.
  const struct {
    int Tab;
    const char* Box;
    int Index;
    const char* Typed;
    const char* Shown;
  } cases[] = {{tabRace, "txtRMinBet", -1, "2345.5", "2,345.50"},
               {tabRace, "txtRMinBet", -1, "", ""},
               {tabRace, "txtRQuickBet", 2, "", ".00"},
               {tabRace, "txtRQuickBet", 2, "3", "3.00"},
               {tabRace, "txtRHoldbackPct", -1, "12.50", "12.50"},
               {tabDefaults, "txtMinBet", -1, "0.5", ".50"},
               {tabDefaults, "txtQuickBet", 5, "", ".00"}};
  for (const auto& c : cases) {
    Tabs()->setTab(c.Tab);
    QLineEdit* box = Box(c.Box, c.Index);
    box->setFocus();
    box->setText(c.Typed);
    // The text is formatted when the focus leaves the box, so the focus moves to another box of
    // the same tab. Settle() then runs the queued events before the text is read.
    Box(c.Tab == tabRace ? "txtRMinPayout" : "txtMinPayout")->setFocus();
    Settle();
    EXPECT_EQ(box->text(), c.Shown) << c.Box << " " << c.Typed;
  }
}

TEST_F(RaceTabTest, DeleteAsksWhatTheCardHoldsAndCancelStillMarksTheWindow) {
  AddRacer(2, 1, 1, "Bolt");
  frmRaceCard& w = Open();
  Tabs()->setTab(tabRace);
  GoTo("comRaceName", 2);
  ui.Clear();
  // The answer is queued before the press, because the question is asked and answered inside the
  // click.
  ui.Answer(vbCancel);
  Press("cmdDelete");
  EXPECT_EQ(ui.LastBox().Prompt,
            "Racers for this race exist on file!\r\nThis data will be lost!\n\rAre you sure you want to delete this race?");
  EXPECT_EQ(ui.Beeps(), 2);
  EXPECT_EQ(Box("txtRaceName")->text(), "Second");
  EXPECT_TRUE(w.FieldsChanged());
  ui.Answer(vbOK);
  Press("cmdDelete");
  EXPECT_EQ(Box("txtRaceName")->text(), "");
  EXPECT_TRUE(Get<QGroupBox>("fraRace")->isHidden());
  EXPECT_EQ(Get<QComboBox>("comRaceName")->itemText(1), "( 2 )");
  EXPECT_EQ(Grid()->Rows(), 1) << "no racer left";
  EXPECT_EQ(g.card.Racers(2, 1).BetNbr, 1) << "the card keeps everything until OK";
  // A race whose racers were only added in this window goes without a question.
  GoTo("comRaceName", 1);
  // Written straight into the working copies, so the card still holds no racer for race 1. Delete
  // looks at the card when it decides whether to ask.
  g.setup.RacersEdit(1, 1) = Racer{"1", 4, "4", "New", 0, false};
  ui.Clear();
  Press("cmdDelete");
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(g.setup.RacesEdit(1).Name, "");
}

TEST_F(RaceTabTest, ResultsLockTheProtectedSettingsTheRacersAndDelete) {
  g.card.Races(19).Name = "Nineteenth";
  g.card.Races(20).Name = "Last";
  g.card.Races(19).Results(1) = 1;
  AddRacer(19, 1, 1, "Bolt");
  // The window opens on the default race, so the checks below find race 19 without a GoTo.
  g.card.DefaultRace = 19;
  frmRaceCard& w = Open();
  auto enabled = [](QWidget* c) { return c->isEnabled(); };
  for (const char* name : {"txtRaceName", "txtRMinBet", "txtRMinPayout", "txtRBetIncr", "txtRHoldbackAmt",
                           "txtRHoldbackPct", "cmdReset", "optRRoundTo001", "optRRoundTo50"})
    EXPECT_FALSE(enabled(Get<QWidget>(name))) << name;
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(enabled(Check("chkRBetType", k))) << k;
  // A daily double also covers the next race, so on race 19 its box stays open until race 20 has
  // results. A Pick 3 would need a race 21, so its box is hidden.
  EXPECT_TRUE(enabled(Check("chkRBetType", btDailyDouble))) << "race 20 has no results yet";
  EXPECT_TRUE(Check("chkRBetType", btPick3)->isHidden());
  for (const char* name : {"txtRQuickBet(1)", "cmdPrev", "cmdNext", "chkDefault", "cmdDelete", "comRaceName"})
    EXPECT_TRUE(enabled(Get<QWidget>(name))) << name;
  EXPECT_FALSE(Get<QLabel>("lblResultsMessage")->isHidden());
  for (const char* name : {"cmdNew", "cmdClearRacers", "cmdCopyRacers", "txtRRRaceName"})
    EXPECT_FALSE(enabled(Get<QWidget>(name))) << name;
  EXPECT_FALSE(Get<QLabel>("lblRResultsMessage")->isHidden());
  Grid()->setRow(1);
  w.flxRacers_dblClick();
  EXPECT_TRUE(qtest::ModalsShown().empty()) << "no racer editor";

  ui.Clear();
  Tabs()->setTab(tabRace);
  Press("cmdDelete");
  EXPECT_EQ(ui.LastBox().Prompt, kMsgDeleteRaceWithResults);
  EXPECT_EQ(Box("txtRaceName")->text(), "Nineteenth");
  // A refused delete leaves the window unmarked, unlike a delete that was asked about and
  // cancelled.
  EXPECT_FALSE(w.FieldsChanged());

  g.card.Races(20).Results(1) = 2;
  // The locks are worked out when a race is shown, so the new result of race 20 takes effect on
  // race 19 only after going away and coming back.
  GoTo("comRaceName", 20);
  GoTo("comRaceName", 19);
  EXPECT_FALSE(enabled(Check("chkRBetType", btDailyDouble)));
  GoTo("comRaceName", 20);
  EXPECT_TRUE(Check("chkRBetType", btDailyDouble)->isHidden());
}

TEST_F(RaceTabTest, ATypeThatDoesNotFitIsStoredAsNotAllowedWhateverItsHiddenBoxHolds) {
  g.card.Races(20).Name = "Last";
  g.card.Races(20).BetTypeAllowed(btDailyDouble) = true;  // as a file may carry it
  g.card.DefaultRace = 20;
  Open();
  QCheckBox* daily = Check("chkRBetType", btDailyDouble);
  EXPECT_TRUE(daily->isHidden());
  // Hidden and ticked at once: the box still carries what the card held, so storing must go by
  // whether the type fits race 20 and not by the tick.
  EXPECT_TRUE(daily->isChecked());
  Press("cmdOK");
  EXPECT_FALSE(g.card.Races(20).BetTypeAllowed(btDailyDouble));
}

TEST_F(RaceTabTest, SetAsDefaultMovesTheDefaultRaceAtOnceAndUntickingChangesNothing) {
  Open();
  GoTo("comRaceName", 3);
  EXPECT_FALSE(Check("chkDefault")->isChecked());
  Check("chkRRDefault")->setChecked(true);
  EXPECT_EQ(g.card.DefaultRace, 3);
  Check("chkDefault")->setChecked(false);
  EXPECT_EQ(g.card.DefaultRace, 3);
  // Going to race 4 and back shows race 3 afresh, which sets both default boxes from the card's
  // default race again.
  Press("cmdNext");
  Press("cmdPrev");
  EXPECT_TRUE(Check("chkDefault")->isChecked()) << "ticked again when the race is shown";
  EXPECT_TRUE(Check("chkRRDefault")->isChecked());
  Press("cmdCancel");
  EXPECT_EQ(g.card.DefaultRace, 3) << "Cancel does not undo it";
  EXPECT_FALSE(g.DataChanged);
}

TEST_F(RaceTabTest, InvalidRaceIdIsReportedWithThreeBeeps) {
  frmRaceCard& w = Open();
  ui.Clear();
  // Called directly, because the lists end at race 20 and have no entry for 21.
  w.GoToRace(21);
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", "beep", "beep", std::string("box:") + kMsgInvalidRaceId}));
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  EXPECT_EQ(g.SelRace, 1);
}

}  // namespace
}  // namespace setuptest
