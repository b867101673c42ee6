// A new user's walk through the race card setup in the running program: File/New, two races
// filled with racers (a coupled entry, a scratched racer), bet types and defaults, OK; Setup Race
// Card again to copy racers into a third race; Save, Close, Open: everything is back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/store.h"
#include "platform/sstab.h"
#include "racecard/frmRaceCard.h"
#include "racecard/racecard_setup_windows.h"
#include "shell/main_window.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"

using namespace q;

namespace {

// Drives the real windows by the names of their controls, so each entry goes through the same
// signals as an operator's. The helpers are static and take the window to work on, which lets the
// handlers of modal dialogs use them as well.
class WalkthroughTest : public qtest::UiTest {
 protected:
  // Builds the object name of a control. An element of an array carries its index in brackets, so
  // txtQuickBet with 2 gives txtQuickBet(2); a negative index gives the bare name.
  static QString N(const char* name, int index = -1) {
    return index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index);
  }
  // Replaces the whole text at once. No key events are sent, so a box's key filter plays no part.
  static void Type(QWidget& w, const char* name, const char* text, int index = -1) {
    qtest::Child<QLineEdit>(w, N(name, index))->setText(QString::fromUtf8(text));
  }
  static void Tick(QWidget& w, const char* name, bool on, int index = -1) {
    qtest::Child<QCheckBox>(w, N(name, index))->setChecked(on);
  }
  // The operator enters a box (by Tab or the mouse).
  static void Enter(QWidget& w, const char* name, Qt::FocusReason reason) {
    // The event is sent straight to the box, because setFocus would depend on the window being
    // active. The reason travels with it, so entry by Tab and by mouse can be told apart.
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(qtest::Child<QLineEdit>(w, N(name)), &in);
  }
  static void Tab(QWidget& w, int tab) { qtest::Child<plat::SSTab>(w, QStringLiteral("SSTab1"))->setTab(tab); }
  // New Racer with "Continue to add racers": each racer's name, number, program number, scratched.
  struct NewRacer {
    const char* Name;
    const char* BetNbr;
    const char* ProgramNbr;
    bool Scratched;
  };
  // Adds all the racers in one showing of the dialog. The handler is set before the click on New,
  // which doesn't return until the dialog closes, and it holds its own copy of the list.
  static void AddRacers(QWidget& setup, std::vector<NewRacer> racers) {
    qtest::OnModalOnce(QStringLiteral("frmEditRacer"), [racers](QDialog& d) {
      Tick(d, "chkContinueToAdd", true);
      for (const NewRacer& r : racers) {
        Type(d, "txtRacerName", r.Name);
        Type(d, "txtBetNbr", r.BetNbr);
        Type(d, "txtProgramNbr", r.ProgramNbr);
        Tick(d, "chkScratched", r.Scratched);
        qtest::Click(d, QStringLiteral("cmdOK"));
      }
      qtest::Click(d, QStringLiteral("chkContinueToAdd"));  // unticked: Cancel drops the fresh boxes
      qtest::Click(d, QStringLiteral("cmdCancel"));
    });
    qtest::Click(setup, QStringLiteral("cmdNew"));
  }
  // Finds the setup window that File/New left open. A closed one no longer counts, even if it
  // hasn't been deleted yet, so null means that none is open.
  static frmRaceCard* OpenSetup() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<frmRaceCard*>(w); s && s->isVisible()) return s;
    return nullptr;
  }
  QTemporaryDir folder;
};

// Everything is typed through the windows, then written to a file, cleared and read back. The card
// is checked twice at the end, against the values typed and against a copy taken before saving.
TEST_F(WalkthroughTest, ANewCardFilledInSavedClosedAndOpenedAgainIsAsTyped) {
  InitStoreAtStartup();
  // The menu commands reach the setup window through Windows(), so it must be registered before
  // the first of them runs.
  RegisterRaceCardSetupWindows(Windows());
  Shell& main = NewMainWindow();
  // Takes ownership of the main window, which is destroyed at the end of the test, also when an
  // assertion ends it early.
  std::unique_ptr<QWidget> owner(main.Owner());

  main.RunCommand("mnuFileNew");
  frmRaceCard* setup = OpenSetup();
  ASSERT_NE(setup, nullptr);
  QWidget& w = *setup;
  Type(w, "txtFileName", "Spring Meet");
  qtest::Child<QComboBox>(w, N("comRaceType"))->setCurrentText(QStringLiteral("Horse"));
  Tick(w, "chkUseProgramNbr", true);
  // The defaults come before the races because a race takes them over when its name box is first
  // entered. Changing this order would leave the races without the 2.00 and 2.10 checked at the
  // end.
  Tab(w, tabDefaults);
  Type(w, "txtMinBet", "2.00");
  Type(w, "txtMinPayout", "2.10");
  Type(w, "txtQuickBet", "2.00", 1);
  Type(w, "txtQuickBet", "10.00", 2);
  Tick(w, "chkBetType", true, btExacta);
  qtest::Child<QRadioButton>(w, N("optRoundTo010"))->click();

  Tab(w, tabRace);
  Enter(w, "txtRaceName", Qt::TabFocusReason);  // proposes a name and the defaults
  Type(w, "txtRaceName", "Opener");
  Tick(w, "chkRBetType", true, btTrifecta);
  Tab(w, tabRacers);
  // Baker and Baker Two form the coupled entry: they share bet number 2 and differ in program
  // numbers 2A and 2B. Racers take slots in the order added, so Baker Two is slot 3 and the
  // scratched Charlie slot 4.
  AddRacers(w, {{"Able", "1", "1", false}, {"Baker", "2", "2A", false}, {"Baker Two", "2", "2B", false},
                {"Charlie", "3", "3", true}});
  qtest::Click(w, QStringLiteral("CmdRRNext"));
  Enter(w, "txtRRRaceName", Qt::MouseFocusReason);
  Type(w, "txtRRRaceName", "Feature");
  AddRacers(w, {{"Delta", "1", "1", false}, {"Echo", "2", "2", false}});
  Tick(w, "chkRRDefault", true);
  qtest::Click(w, QStringLiteral("cmdOK"));
  EXPECT_EQ(OpenSetup(), nullptr);
  EXPECT_TRUE(ui.Boxes().empty());

  // Copy Racers lists the races the card holds: the setup again, for the third race.
  qtest::OnModalOnce(QStringLiteral("frmRaceCard"), [](QDialog& d) {
    // The list counts from 0, so index 2 is race 3.
    qtest::Child<QComboBox>(d, N("comRRRaceName"))->setCurrentIndex(2);
    Enter(d, "txtRRRaceName", Qt::TabFocusReason);
    Type(d, "txtRRRaceName", "Third");
    // Set inside the outer handler, before the click that opens the second dialog on top of the
    // first.
    qtest::OnModalOnce(QStringLiteral("frmCopyRacers"), [](QDialog& c) {
      auto* list = qtest::Child<QComboBox>(c, N("comRaceName"));
      // Looks for the entry that carries race number 1, since its position in the list need not
      // match the number.
      list->setCurrentIndex(list->findData(1));
      qtest::Click(c, QStringLiteral("cmdOK"));
    });
    qtest::Click(d, QStringLiteral("cmdCopyRacers"));
    qtest::Click(d, QStringLiteral("cmdOK"));
  });
  // Returns only after the handler above has pressed OK, so the third race is committed by the
  // next line.
  main.RunCommand("mnuEditSetupRaceCard");

  // A full copy, not a reference, because closing the card empties g.card.
  const RaceCard typed = g.card;
  const std::string path = folder.filePath(QStringLiteral("spring.qnd")).toStdString();
  dialogs.ChooseFile(QString::fromStdString(path));
  main.RunCommand("mnuFileSave");
  EXPECT_FALSE(g.DataChanged);
  main.RunCommand("mnuFileClose");
  // Shows that the card in memory was cleared, so the values below can only have come from the
  // file.
  EXPECT_EQ(g.card.Races(1).Name, "");
  dialogs.ChooseFile(QString::fromStdString(path));
  main.RunCommand("mnuFileOpen");

  const RaceCard& c = g.card;
  EXPECT_EQ(c.RaceCardTitle, "Spring Meet");
  EXPECT_EQ(c.RacerKind, "Horse");
  EXPECT_TRUE(c.UseProgramNbr);
  EXPECT_EQ(c.DefaultRace, 2);
  EXPECT_EQ(c.Races(0).MinBet, Money::Units(2));
  EXPECT_EQ(c.Races(0).RoundTo, rtDime);
  EXPECT_TRUE(c.Races(0).BetTypeAllowed(btExacta));
  const char* names[] = {"", "Opener", "Feature", "Third"};
  for (int r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(c.Races(r).Name, names[r]);
    EXPECT_EQ(c.Races(r).MinBet, Money::Units(2)) << "every race started from the defaults";
    EXPECT_EQ(c.Races(r).MinPayout, Money::Cents(210));
    EXPECT_EQ(c.Races(r).QuickBet(2), Money::Units(10));
    EXPECT_EQ(c.Races(r).RoundTo, rtDime);
    EXPECT_TRUE(c.Races(r).BetTypeAllowed(btExacta));
    // Trifecta was ticked in race 1 alone and not in the defaults, so it must not turn up in races
    // 2 and 3.
    EXPECT_EQ(c.Races(r).BetTypeAllowed(btTrifecta), r == 1);
  }
  ASSERT_GE(c.MaxRacerIdx, 4);
  EXPECT_EQ(c.Racers(1, 3), (Racer{"", 2, "2B", "Baker Two", 1, false}));
  EXPECT_TRUE(c.Racers(1, 4).Scratched);
  EXPECT_EQ(c.Racers(2, 2).Name, "Echo");
  for (int s = 1; s <= c.MaxRacerIdx; ++s) EXPECT_EQ(c.Racers(3, s), c.Racers(1, s)) << s;
  // Starts at 0 to take in the defaults and runs to the last race, so races never touched are
  // compared too.
  for (int r = 0; r <= kRaceCount; ++r) EXPECT_EQ(c.Races(r), typed.Races(r)) << r;
}

}  // namespace
