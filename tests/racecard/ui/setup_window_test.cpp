// The race card setup window's frame: its checks as OK runs them, the commit, closing with and
// without changes, changing tabs, help, the two ways the shell opens it, and the General Setup
// and Backup/Recov tabs' rules.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/ui_port.h"
#include "platform/settings.h"
#include "racecard/file_settings.h"
#include "racecard/racecard_setup_windows.h"
#include "racecard/setup_validation.h"
#include "setup_window_fixture.h"
#include "shell/program_help.h"
#include "shell/shell_windows.h"

using namespace q;

namespace setuptest {
namespace {

// One row of the table of failing checks. Edit breaks a single rule in a freshly opened window,
// and the remaining fields tell which message OK must then show, which tab it must bring forward
// and which box it must select. Index stays -1 for a box that stands alone and is the element
// number for a box in an array, as in txtQuickBet with 2.
struct FailingCheck {
  const char* What;
  std::function<void(SetupWindowTest&)> Edit;
  const char* Message;
  int Tab;
  const char* Field;
  int Index = -1;
};

// Adds nothing to its base: the helpers that open the window, type, tick and press, and the
// recorders for messages, shell calls and file dialogs, are inherited. It only gives these tests a
// suite name of their own.
class SetupFrameTest : public SetupWindowTest {};

// Each row opens the window anew, breaks one rule and presses OK. The checks after it are the same
// for all rows: one message with one beep, the right tab and box, and no trace of a commit.
TEST_F(SetupFrameTest, EachFailingCheckShowsItsMessageBringsItsTabForwardAndSelectsItsField) {
  const FailingCheck checks[] = {
      {"defaults payout", [](SetupWindowTest& t) { t.Type("txtMinBet", "2.00"); }, kMsgPayoutBelowBet, tabDefaults,
       "txtMinPayout"},
      {"race payout", [](SetupWindowTest& t) { t.Type("txtRMinPayout", ".50"); }, kMsgPayoutBelowBet, tabRace,
       "txtRMinPayout"},
      {"race holdback", [](SetupWindowTest& t) { t.Type("txtRHoldbackAmt", "-2"); }, kMsgHoldbackAmt, tabRace,
       "txtRHoldbackAmt"},
      {"race percent", [](SetupWindowTest& t) { t.Type("txtRHoldbackPct", "100.5"); }, kMsgHoldbackPct, tabRace,
       "txtRHoldbackPct"},
      {"defaults multiple",
       [](SetupWindowTest& t) {
         // With an increment of .25 the multiples around 1.30 are 1.25 and 1.50, so quick bet 2
         // fails the multiple check while the other boxes keep valid amounts.
         t.Type("txtBetIncr", ".25");
         t.Type("txtQuickBet", "1.30", 2);
       },
       kMsgQuickBetMultiple, tabDefaults, "txtQuickBet", 2},
      {"race multiple",
       [](SetupWindowTest& t) {
         // The same amounts in the race's own boxes, in element 3, show that the message leads to
         // the Race tab and to the element at fault, not to the first of the array.
         t.Type("txtRBetIncr", ".25");
         t.Type("txtRQuickBet", "1.30", 3);
       },
       kMsgQuickBetMultiple, tabRace, "txtRQuickBet", 3},
      {"defaults minimum", [](SetupWindowTest& t) { t.Type("txtQuickBet", ".50", 1); }, kMsgDefaultQuickBetMin,
       tabDefaults, "txtQuickBet", 1},
      {"race minimum", [](SetupWindowTest& t) { t.Type("txtRQuickBet", ".50", 4); }, kMsgRaceQuickBetMin, tabRace,
       "txtRQuickBet", 4},
      {"transactions",
       [](SetupWindowTest& t) {
         // The page limit belongs to printed bets, so the box that governs it is ticked before the
         // 0 goes in.
         t.Check("chkPrintBets")->setChecked(true);
         t.Type("txtMaxTransInPrinter", "0");
       },
       "Maximum transactions per page must be 1 or greater.", tabGeneral, "txtMaxTransInPrinter"},
      {"defaults percent", [](SetupWindowTest& t) { t.Type("txtHoldbackPct", "250"); }, kMsgHoldbackPct, tabDefaults,
       "txtHoldbackPct"},
      {"report font", [](SetupWindowTest& t) { t.Type("txtReportFontSize", "99"); }, kMsgReportFont, tabGeneral,
       "txtReportFontSize"},
      {"backup prompt",
       [](SetupWindowTest& t) {
         // 70000 lies above the upper limit of 32767, and the prompt is switched on so that the
         // number counts.
         t.Check("chkBackup")->setChecked(true);
         t.Type("txtSaveAfter", "70000");
       },
       "The number of transactions between backup prompts must be between 0 and 32767.", tabBackup, "txtSaveAfter"},
      {"recovery file name",
       [](SetupWindowTest& t) {
         // The name is typed before the tick because ticking opens the named file at once. The
         // quote mark inside the name is what OK refuses.
         t.Type("txtRecoveryFile", "/cards/a\"b.qdr");
         t.Check("chkRecoveryFlag")->setChecked(true);
         t.ui.Clear();  // the test-open's message, if any
       },
       kMsgRecoveryQuote, tabBackup, "txtRecoveryFile"},
  };
  for (const FailingCheck& c : checks) {
    SCOPED_TRACE(c.What);
    // A failed OK sets this flag, so it is cleared for each row. Otherwise the check at the end
    // would pass on the flag left by the row before.
    g.AbortFlag = false;
    frmRaceCard& w = Open();
    c.Edit(*this);
    // Forgets whatever the edit itself brought up, so that the box and beep counts below belong to
    // OK alone.
    ui.Clear();
    Press("cmdOK");
    // An assertion that stops the test, because the next line reads the last box and needs one to
    // be there.
    ASSERT_EQ(ui.Boxes().size(), 1u) << "one message";
    EXPECT_EQ(ui.LastBox().Prompt, c.Message);
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(Tabs()->Tab(), c.Tab);
    QLineEdit* field = Box(c.Field, c.Index);
    // The window's focusWidget is compared, not hasFocus, since it names the chosen box even when
    // the window isn't the active one on the desktop.
    EXPECT_EQ(w.focusWidget(), field);
    // The whole text is selected, so the next key typed replaces the wrong value.
    EXPECT_EQ(field->selectedText(), field->text());
    EXPECT_TRUE(w.isVisible()) << "nothing saved, the window stays open";
    EXPECT_TRUE(g.AbortFlag);
    EXPECT_FALSE(g.DataChanged);
  }
}

// Changing tabs checks the tab being left before its race goes into g.setup, and a failure stores
// none of its fields. The first half types a valid bet of 5.00 beside a percentage of 101 and
// finds the old bet of 1 still stored; the second half repairs the entries and finds both new
// values.
TEST_F(SetupFrameTest, LeavingATabWithAFailingCheckBringsTheFailingTabBackAndStoresNothing) {
  Open();
  Tabs()->setTab(tabRace);
  Type("txtRMinBet", "5.00");
  Type("txtRHoldbackPct", "101");
  ui.Clear();
  Tabs()->setTab(tabDefaults);
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(Tabs()->Tab(), tabRace);
  EXPECT_EQ(g.setup.RacesEdit(1).MinBet, M("1")) << "the race is not stored";
  Type("txtRHoldbackPct", "10");
  // The bet of 5.00 is still in its box, so the payout has to rise with it or the payout check
  // would hold the tab back. An equal amount passes.
  Type("txtRMinPayout", "5.00");
  Tabs()->setTab(tabDefaults);
  EXPECT_EQ(g.setup.RacesEdit(1).MinBet, M("5"));
  EXPECT_EQ(g.setup.RacesEdit(1).HoldbackPct, 10.0f);
}

// Follows one commit from the working copy to g.card. Race 2 has a Win and a Place bet and loses
// only the Win type; race 4 has one bet and is deleted. After OK the Win bet is paid back its 3,
// the Place bet has no payoff, and the bet of race 4 is an empty slot.
TEST_F(SetupFrameTest, OkCommitsTheWholeCardFreesDeletedRacesAndRefundsWithdrawnTypes) {
  AddRacer(2, 1, 1, "Bolt");
  const int32_t win = AddBet(2, btWin, "3", 1);
  const int32_t place = AddBet(2, btPlace, "2", 1);
  g.card.Races(4).Name = "Fourth";
  const int32_t gone = AddBet(4, btWin, "5", 1);
  frmRaceCard& w = Open();
  Type("txtFileName", "Spring Meet");
  // The race boxes always belong to the race shown, so the move to race 2 must come before its
  // edits.
  GoTo("comRaceName", 2);
  Check("chkRBetType", btWin)->setChecked(false);
  // Zero passes the checks here, but isn't kept: after OK the minimum bet and quick bet 1 of race
  // 2 both read .01.
  Type("txtRMinBet", "0");
  for (int i = 1; i <= 5; ++i) Type("txtRQuickBet", "0", i);
  GoTo("comRaceName", 4);
  // The answer is queued before the press because the confirmation is asked, and answered, inside
  // the click.
  ui.Answer(vbOK);
  Press("cmdDelete");
  ui.Clear();
  Press("cmdOK");
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(g.DataChanged);
  EXPECT_NE(g.card.RaceCardId, 0);
  EXPECT_EQ(g.card.RaceCardTitle, "Spring Meet");
  EXPECT_EQ(g.card.Bets(2, win).Payoff, M("3"));
  EXPECT_EQ(g.card.Bets(2, place).Payoff, Money{});
  EXPECT_EQ(g.card.Races(2).MinBet, M("0.01"));
  EXPECT_EQ(g.card.Races(2).QuickBet(1), M("0.01"));
  EXPECT_EQ(g.card.Races(4).Name, "");
  // Type 0 marks a bet slot as empty, so this shows the slot was freed and not merely refunded.
  EXPECT_EQ(g.card.Bets(4, gone).BetType, 0);
  EXPECT_EQ(shell.Calls(), std::vector<std::string>{"AdjustMenuForRaceCard"});
}

TEST_F(SetupFrameTest, OkWithoutAnEditStillMarksTheCardAndGivesItAnIdentifier) {
  Open();
  Press("cmdOK");
  EXPECT_TRUE(g.DataChanged);
  EXPECT_NE(g.card.RaceCardId, 0);
}

// The three blocks work on one card in turn, so the default race 2 left by the second is still set
// when the third begins. The untouched window closes silently; the changed one is tried with
// Cancel, No and Yes.
TEST_F(SetupFrameTest, ClosingWithoutChangesAsksNothingAndWithChangesAsksToKeepThem) {
  {
    frmRaceCard& w = Open();
    Press("cmdCancel");
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_FALSE(w.isVisible());
  }
  {
    frmRaceCard& w = Open();
    Type("txtFileName", "Changed");
    Check("chkDefault")->setChecked(false);
    GoTo("comRaceName", 2);
    Check("chkDefault")->setChecked(true);  // the default race changes at once
    ui.Clear();
    ui.Answer(vbCancel);
    // Escape asks the same question as the Cancel button. Answering Cancel keeps the window and
    // sets AbortFlag.
    QTest::keyClick(Box("txtFileName"), Qt::Key_Escape);
    EXPECT_EQ(ui.LastBox().Prompt, "Do you wish to keep your changes?");
    EXPECT_EQ(ui.LastBox().Title, "Race Card Setup");
    EXPECT_EQ(ui.LastBox().Buttons(), vbYesNoCancel);
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(g.AbortFlag);
    ui.Answer(vbNo);
    Press("cmdCancel");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(g.card.RaceCardTitle, "") << "No discards every edit";
    EXPECT_EQ(g.card.DefaultRace, 2) << "but the default race";
    EXPECT_EQ(g.SelRace, 2) << "and the race shown";
    EXPECT_FALSE(g.DataChanged);
  }
  {
    frmRaceCard& w = Open();
    Type("txtMinBet", "9.00");  // fails the first check
    ui.Clear();
    // Yes means save, so it runs the same checks as OK: the bet of 9.00 is above the payout, and
    // the close is called off with that check's message.
    ui.Answer(vbYes);
    w.close();
    EXPECT_TRUE(w.isVisible()) << "Yes with a failing check stays open";
    EXPECT_EQ(ui.LastBox().Prompt, kMsgPayoutBelowBet);
    Type("txtMinPayout", "9.00");
    ui.Answer(vbYes);
    w.close();
    EXPECT_FALSE(w.isVisible());
    // Element 0 of the races holds the values of the Defaults tab, not a race.
    EXPECT_EQ(g.card.Races(0).MinPayout, M("9"));
    EXPECT_TRUE(g.DataChanged);
  }
}

// A field can be stored without marking the window changed. The names and the Exacta tick leave
// FieldsChanged false, yet both are found in g.setup once race 1 has been left. An amount does set
// the mark, and moving on doesn't clear it.
TEST_F(SetupFrameTest, NamesAndBetTypesDoNotMarkTheWindowChangedNorDoesMovingBetweenRaces) {
  frmRaceCard& w = Open();
  EXPECT_FALSE(w.FieldsChanged()) << "the filling itself does not count";
  Type("txtRaceName", "Renamed");
  Check("chkRBetType", btExacta)->setChecked(true);
  Type("txtRRRaceName", "Renamed again");
  EXPECT_FALSE(w.FieldsChanged());
  Press("cmdNext");
  EXPECT_FALSE(w.FieldsChanged());
  GoTo("comRaceName", 7);
  EXPECT_FALSE(w.FieldsChanged()) << "a Go To Race choice moves as Next does";
  // Next went from race 1 to 2 and Go To Race to 7, so this shows race 6, and the bet typed next
  // belongs to that race. The last two checks look at race 1, stored when it was first left.
  Press("cmdPrev");
  Type("txtRMinBet", "2.00");
  EXPECT_TRUE(w.FieldsChanged());
  Press("cmdNext");
  EXPECT_TRUE(w.FieldsChanged());
  EXPECT_EQ(g.setup.RacesEdit(1).Name, "Renamed again");
  EXPECT_TRUE(g.setup.RacesEdit(1).BetTypeAllowed(btExacta));
}

// The button passes through the shell with 4011 plus the tab's index, 4011 for tab 0 up to 4015
// for tab 4. F1 takes another path and is recorded by help instead, with the window's topic even
// though the last tab was chosen before.
TEST_F(SetupFrameTest, TheHelpButtonOpensTheTopicOfTheTabAndF1TheWindowsTopic) {
  frmRaceCard& w = Open();
  for (int tab = 0; tab < 5; ++tab) {
    Tabs()->setTab(tab);
    Press("cmdHelp");
  }
  EXPECT_EQ(shell.Calls(), (std::vector<std::string>{"DisplayHelp 4011", "DisplayHelp 4012", "DisplayHelp 4013",
                                                      "DisplayHelp 4014", "DisplayHelp 4015"}));
  InstallHelpKey();
  plat::SaveSetting("Quendle", "Settings", kHelpFileKey, QUENDLE_HELP_DIR "/Qndhelp.html");
  QTest::keyClick(Box("txtFileName"), Qt::Key_F1);
  ASSERT_EQ(help.Calls().size(), 1u);
  EXPECT_EQ(help.Calls()[0].Topic, kHelpRaceCard);
  EXPECT_TRUE(w.isVisible());
}

// Loads the real help book, so a topic number used by the window but dropped from the book fails
// here. The link check looks only for the topic's path in the text of the contents page.
TEST_F(SetupFrameTest, TheHelpFileHoldsATopicForEveryTabAndDialogLinkedFromTheContents) {
  const HelpBook book = HelpBook::Load(QStringLiteral(QUENDLE_HELP_DIR "/Qndhelp.html"));
  QFile contents(book.ContentsPath());
  ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(contents.readAll());
  for (int topic : {kHelpRaceCard, 4011, 4012, 4013, 4014, 4015}) {
    const HelpTopic* t = book.Topic(topic);
    ASSERT_NE(t, nullptr) << topic;
    EXPECT_FALSE(t->Title.isEmpty()) << topic;
    EXPECT_FALSE(t->Keywords.isEmpty()) << topic;
    EXPECT_TRUE(page.contains(QStringLiteral("topics/%1.html").arg(topic))) << topic;
  }
}

// Setup Race Card blocks until the window closes, while File/New returns with the window still
// open. The first is therefore driven from a handler and the second directly by the test.
TEST_F(SetupFrameTest, SetupRaceCardOpensItModalOverTheMainWindowAndFileNewForTheWholeProgram) {
  RegisterRaceCardSetupWindows(Windows());
  QWidget main;
  shell.OwnerWidget = &main;
  // Registered before the command, which doesn't return until the dialog is closed. The handler's
  // Cancel is what ends it.
  qtest::OnModalOnce(QStringLiteral("frmRaceCard"), [&](QDialog& d) {
    EXPECT_EQ(d.parentWidget(), &main);
    qtest::Click(d, QStringLiteral("cmdCancel"));
  });
  Windows().ShowRaceCardSetup(shell);
  EXPECT_EQ(qtest::ModalCount(QStringLiteral("frmRaceCard")), 1);

  Windows().ShowNewRaceCardSetup(shell);
  frmRaceCard* fresh = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<frmRaceCard*>(w); s && s->isVisible()) fresh = s;
  ASSERT_NE(fresh, nullptr) << "shown, and the command goes on";
  EXPECT_EQ(fresh->parentWidget(), nullptr);
  EXPECT_EQ(fresh->windowModality(), Qt::ApplicationModal) << "no other command can run under it";
  // A QPointer turns null when its object is destroyed, so it can be read after the window is
  // gone, unlike the plain pointer.
  QPointer<frmRaceCard> alive(fresh);
  qtest::Click(*fresh, QStringLiteral("cmdCancel"));
  // Deferred deletes wait for an event loop, and none is running here, so they are carried out by
  // hand.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull()) << "gone once closed";
}

// 0 is the slot of the defaults, 25 lies past the last race and -1 before the first. Opening alone
// repairs the card: DefaultRace is 1 before any OK.
TEST_F(SetupFrameTest, ADefaultRaceOutsideTheCardOpensOnRaceOne) {
  for (int16_t stored : {0, 25, -1}) {
    g.card.DefaultRace = stored;
    Open();
    EXPECT_EQ(g.SelRace, 1);
    EXPECT_EQ(g.card.DefaultRace, 1);
    EXPECT_EQ(Get<QLabel>("lblRace")->text(), "1st Race:");
    EXPECT_EQ(Box("txtRaceName")->text(), "Opener");
    EXPECT_TRUE(Check("chkDefault")->isChecked());
  }
}

TEST_F(SetupFrameTest, PrintingBackupAndRecoveryBoxesShowTheControlsTheyGovern) {
  Open();
  // isHidden tells whether the control itself was hidden. isVisible would also be false for a
  // shown control on a tab that isn't in front.
  auto shown = [this](const char* name) { return !Get<QWidget>(name)->isHidden(); };
  Check("chkPrintBets")->setChecked(true);
  for (const char* n : {"lblPrint2", "txtMaxTransInPrinter", "lblPrint3", "lblTicketFontSize", "txtTicketFontSize"})
    EXPECT_TRUE(shown(n)) << n;
  Check("chkPrintBets")->setChecked(false);
  for (const char* n : {"lblPrint2", "txtMaxTransInPrinter", "lblPrint3", "lblTicketFontSize", "txtTicketFontSize"})
    EXPECT_FALSE(shown(n)) << n;
  EXPECT_TRUE(shown("txtReportFontSize"));
  Check("chkBackup")->setChecked(true);
  EXPECT_TRUE(shown("txtSaveAfter") && shown("lblSaveAfter1") && shown("lblSaveAfter2"));
  Check("chkBackup")->setChecked(false);
  EXPECT_FALSE(shown("txtSaveAfter"));
  Check("chkRecoveryFlag")->setChecked(true);
  EXPECT_TRUE(shown("txtRecoveryFile") && shown("cmdBrowse") && shown("chkClearRecovery"));
  EXPECT_FALSE(shown("txtClearDays")) << "the clear box is unticked";
  Check("chkClearRecovery")->setChecked(true);
  EXPECT_TRUE(shown("lblClear1") && shown("txtClearDays") && shown("lblClear2"));
  // The clear box is still ticked at this point, yet the days box must go too: it shows only while
  // both boxes are ticked.
  Check("chkRecoveryFlag")->setChecked(false);
  for (const char* n : {"lblRecoveryFile", "txtRecoveryFile", "cmdBrowse", "chkClearRecovery", "txtClearDays"})
    EXPECT_FALSE(shown(n)) << n;
  Check("chkBackup")->setChecked(true);
  Type("txtSaveAfter", "40");
  Check("chkBackup")->setChecked(false);
  Press("cmdOK");
  EXPECT_EQ(g.card.BackupEvery, 0) << "no prompt: 0 whatever the box holds";
}

// A name in a folder that doesn't exist fails to open, which gives a message and the focus but
// leaves the tick. A name in a folder that does exist opens without a message, and the file is
// there afterwards.
TEST_F(SetupFrameTest, TickingRecoveryTestOpensTheNamedFile) {
  QTemporaryDir folder;
  frmRaceCard& w = Open();
  Tabs()->setTab(tabBackup);
  Type("txtRecoveryFile", QDir(folder.path()).filePath("missing/r.qdr").toUtf8().constData());
  ui.Clear();
  Check("chkRecoveryFlag")->setChecked(true);
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{std::string("box:") + kMsgRecoveryOpenFailed})) << "no beep";
  EXPECT_EQ(w.focusWidget(), Box("txtRecoveryFile"));
  EXPECT_TRUE(Check("chkRecoveryFlag")->isChecked());
  // Setting a ticked box to ticked emits no signal, so it is cleared first to make the next tick
  // test the new name.
  Check("chkRecoveryFlag")->setChecked(false);
  const QString made = QDir(folder.path()).filePath("r.qdr");
  Type("txtRecoveryFile", made.toUtf8().constData());
  ui.Clear();
  Check("chkRecoveryFlag")->setChecked(true);
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_TRUE(QFile::exists(made));
}

// The folder name has a dot of its own, so only the dot in the last part may count as the start of
// an extension: meet.2024/fall.qnd must give meet.2024/fall.
TEST_F(SetupFrameTest, BrowseProposesTheCardsNameAsFolderAndNameWithoutItsExtension) {
  g.LastOpenedPath = "/home/ann/meet.2024/fall.qnd";
  frmRaceCard& w = Open();
  Check("chkRecoveryFlag")->setChecked(true);
  Tabs()->setTab(tabBackup);
  // The choice comes back without an extension, and the box must show it with qdr added.
  dialogs.ChooseFile(QStringLiteral("/home/ann/fall"));
  Press("cmdBrowse");
  const plat::FileDialogRequest& r = dialogs.LastRequest().File;
  EXPECT_EQ(r.FileName, "/home/ann/meet.2024/fall");
  EXPECT_EQ(r.Filter, QString::fromLatin1(kRecoveryFilter));
  EXPECT_EQ(r.DefaultExt, "qdr");
  EXPECT_EQ(Box("txtRecoveryFile")->text(), "/home/ann/fall.qdr");
  EXPECT_TRUE(w.FieldsChanged());
  dialogs.CancelFile();
  Press("cmdBrowse");
  EXPECT_EQ(dialogs.LastRequest().File.FileName, "/home/ann/fall.qdr") << "the box's name";
  EXPECT_EQ(Box("txtRecoveryFile")->text(), "/home/ann/fall.qdr");
}

// The card is fall.qnd and the name typed is fall.bkp, so more than the card's exact path is
// refused: its name with the extension bkp counts as the card too.
TEST_F(SetupFrameTest, ARecoveryFileThatIsTheCardIsRefusedAtOk) {
  shell.FilePath = "/cards/fall.qnd";
  Open();
  Check("chkRecoveryFlag")->setChecked(false);
  Type("txtRecoveryFile", "/cards/fall.bkp");
  Check("chkRecoveryFlag")->setChecked(true);
  // Drops any message from the tick's own attempt to open the file, leaving only what OK shows.
  ui.Clear();
  Press("cmdOK");
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgRecoveryIsCard);
  EXPECT_EQ(Tabs()->Tab(), tabBackup);
  EXPECT_FALSE(g.DataChanged);
}

// This check runs when the box loses the focus, without waiting for OK. 1 is refused and the focus
// returns; 72, the upper limit, is accepted, so the message count stays at one.
TEST_F(SetupFrameTest, LeavingAFontSizeOutOfRangeSaysSoAndGoesBack) {
  frmRaceCard& w = Open();
  QLineEdit* report = Box("txtReportFontSize");
  report->setFocus();
  report->setText("1");
  Box("txtFileName")->setFocus();
  Settle();
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgReportFont);
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbExclamation);
  EXPECT_EQ(w.focusWidget(), report);
  EXPECT_EQ(report->text(), "1") << "the box keeps the typed text";
  report->setText("72");
  Box("txtFileName")->setFocus();
  Settle();
  EXPECT_EQ(ui.Boxes().size(), 1u);
}

TEST_F(SetupFrameTest, NumberBoxesTakeOnlyTheKeysOfANumber) {
  Open();
  for (const char* name : {"txtReportFontSize", "txtMinBet", "txtRQuickBet"}) {
    const int index = std::string(name) == "txtRQuickBet" ? 1 : -1;
    QLineEdit* box = Box(name, index);
    box->setFocus();
    box->clear();
    ui.Clear();
    // Real key events, one for each character, so each can be refused on its own. The minus and
    // the letter are dropped with a beep each, which leaves 1.5 and two beeps.
    QTest::keyClicks(box, "1-a.5");
    if (index < 0) {
      EXPECT_EQ(box->text(), "1.5") << name;
      EXPECT_EQ(ui.Beeps(), 2) << name;
    } else {
      EXPECT_EQ(box->text(), "1-a.5") << "the race's quick bets take every key";
    }
  }
}

}  // namespace
}  // namespace setuptest
