#include "tools/window_catalogue.h"

#include <QDir>
#include <QMessageBox>

#include "core/store.h"
#include "core/ui_port.h"
#include "payouts/frmPayoutHandling.h"
#include "platform/msgbox.h"
#include "platform/sstab.h"
#include "racecard/frmCopyRacers.h"
#include "racecard/frmEditRacer.h"
#include "racecard/frmRaceCard.h"
#include "racecard/race_setup.h"
#include "shell/frmAbout.h"
#include "shell/frmHelp.h"
#include "shell/frmInitialOpen.h"
#include "shell/frmLogo.h"
#include "shell/frmSplash.h"
#include "shell/main_window.h"
#include "shell/shell.h"

namespace qtest {
namespace {

MadeWindow Alone(QWidget* window) {
  MadeWindow made;
  made.Owner.reset(window);
  made.Window = made.Shown = window;
  return made;
}

// A loaded main window owning `window` (made from it), as a dialog of the main window is.
template <class F>
MadeWindow OwnedByMain(F make) {
  q::Shell& main = q::NewMainWindow();
  MadeWindow made;
  made.Owner.reset(main.Owner());
  made.Window = made.Shown = make(main);
  return made;
}

// --- Race card setup: a small card of two races, the second with a coupled entry and a
// scratched racer, program numbers and post positions in use.
void SetupSampleCard() {
  using namespace q;
  ResetRaceCard();
  g.card.RaceCardTitle = "Spring Meet";
  g.card.RacerKind = "Horse";
  g.card.UseBetNbr = g.card.UseProgramNbr = g.card.UsePostPosition = true;
  g.card.PrintTicketsOn = true;
  g.card.Races(0).QuickBet(1) = Money::Units(2);
  g.card.Races(0).QuickBet(2) = Money::Units(5);
  const char* names[] = {"Able", "Baker", "Baker Too", "Charlie", "Delta"};
  const int16_t numbers[] = {1, 2, 2, 3, 4};
  GrowRacersTo(g.card, 5);
  for (int r = 1; r <= 2; ++r) {
    g.card.Races(r).Name = r == 1 ? "Opener" : "Feature";
    for (int s = 1; s <= 5; ++s) {
      Racer& racer = g.card.Racers(r, s);
      racer.BetNbr = numbers[s - 1];
      racer.Name = names[s - 1];
      racer.ProgramNbr = std::to_string(numbers[s - 1]) + (s == 3 ? "A" : "");
      racer.PostPos = std::to_string(s);
      racer.HcapOdds = 1.5 * s;
    }
  }
  g.card.Racers(2, 4).Scratched = true;
  g.card.DefaultRace = 2;
}

MadeWindow RaceCardOnTab(int tab) {
  // Owned by the main window, which it asks for the card's path when a tab is left.
  return OwnedByMain([tab](q::Shell& main) {
    SetupSampleCard();
    if (tab == q::tabBackup) {
      // Every control of the tab shown; the test-open creates the recovery file.
      q::g.card.BackupEvery = 25;
      q::g.card.RecoveryOn = q::g.card.ClearRecoveryOnSave = true;
      q::g.card.ClearAfterDays = 7;
      q::g.card.RecoveryPath = QDir::temp().filePath(QStringLiteral("quendle-spring.qdr")).toStdString();
    }
    auto* setup = new q::frmRaceCard(main.Owner());
    setup->findChild<plat::SSTab*>(QStringLiteral("SSTab1"))->setTab(tab);
    return setup;
  });
}

}  // namespace

const std::vector<CatalogueEntry>& WindowCatalogue() {
  static const std::vector<CatalogueEntry> entries = {
      {"frmSplash",
       [] {
         auto* splash = new q::frmSplash;
         splash->Form_Load();
         return Alone(splash);
       }},
      {"frmLogo",
       [] {
         q::Shell& main = q::NewMainWindow();
         MadeWindow made;
         made.Owner.reset(main.Owner());
         made.Window = main.Owner()->findChild<q::frmLogo*>();
         made.Shown = main.Owner();
         return made;
       }},
      {"frmInitialOpen",
       [] {
         return OwnedByMain([](q::Shell& main) {
           auto* chooser = new q::frmInitialOpen(main);
           chooser->Form_Load();
           return chooser;
         });
       }},
      {"frmAbout", [] { return OwnedByMain([](q::Shell& main) { return new q::frmAbout(main.Owner()); }); }},
      {"frmHelp",
       [] {
         auto* viewer = new q::frmHelp;
         viewer->Open(QStringLiteral(QUENDLE_HELP_DIR "/Qndhelp.html"));
         viewer->ShowSearch();
         viewer->hide();
         return Alone(viewer);
       }},
      {"frmPayoutHandling",
       [] {
         // A Trifecta pool with bets two right: every option is offered.
         q::g.payouts.SelBetType = q::btTrifecta;
         q::g.payouts.MostCorrect = 2;
         return Alone(new q::frmPayoutHandling(nullptr));
       }},
      // The setup once for each tab: frmRaceCard on its General Setup tab, then -tab1 .. -tab4.
      {"frmRaceCard", [] { return RaceCardOnTab(0); }},
      {"frmRaceCard-tab1", [] { return RaceCardOnTab(1); }},
      {"frmRaceCard-tab2", [] { return RaceCardOnTab(2); }},
      {"frmRaceCard-tab3", [] { return RaceCardOnTab(3); }},
      {"frmRaceCard-tab4", [] { return RaceCardOnTab(4); }},
      {"frmEditRacer",
       [] {
         // The second racer of a coupled entry, while the setup uses every identifier.
         SetupSampleCard();
         q::OpenWorkingCopies();
         q::g.SelRace = 2;
         q::g.SelRacer = 3;
         return Alone(new q::frmEditRacer(nullptr, q::RacerIds{}, [] {}));
       }},
      {"frmCopyRacers",
       [] {
         SetupSampleCard();
         q::OpenWorkingCopies();
         q::g.SelRace = 3;
         return Alone(new q::frmCopyRacers(nullptr));
       }},
      {"msgbox",
       [] {
         std::unique_ptr<QMessageBox> box = plat::BuildBox("Do you wish to save changes to the race card?\r\n\r\nRace Card",
                                                           q::vbYesNoCancel + q::vbQuestion, "Quendle");
         return Alone(box.release());
       }},
  };
  return entries;
}

const CatalogueEntry* FindCatalogueEntry(const QString& name) {
  for (const CatalogueEntry& e : WindowCatalogue()) {
    if (name == QLatin1String(e.Name)) return &e;
  }
  return nullptr;
}

}  // namespace qtest
