#include "tools/window_catalogue.h"

#include <QMessageBox>

#include "core/store.h"
#include "core/ui_port.h"
#include "payouts/frmPayoutHandling.h"
#include "platform/msgbox.h"
#include "shell/frmAbout.h"
#include "shell/frmHelp.h"
#include "shell/frmInitialOpen.h"
#include "shell/frmLogo.h"
#include "shell/frmSplash.h"
#include "shell/main_window.h"
#include "shell/shell.h"
#include "tools/ticket_catalogue.h"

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
      // The ticket windows on the sample card: the chooser in its three modes, the bet entry with
      // each bet type in its edit area, and the bet display.
      {"frmTicketHeader", [] { return TicketChooserWindow(q::kActNew); }},
      {"frmTicketHeader-Edit", [] { return TicketChooserWindow(q::kActEdit); }},
      {"frmTicketHeader-Cash", [] { return TicketChooserWindow(q::kActCash); }},
      {"frmPlaceBets", [] { return BetEntryWindow(0); }},
      {"frmPlaceBets-RaceRun", [] { return BetEntryWindow(-1); }},
      {"frmPlaceBets-Win", [] { return BetEntryWindow(q::btWin); }},
      {"frmPlaceBets-Place", [] { return BetEntryWindow(q::btPlace); }},
      {"frmPlaceBets-Show", [] { return BetEntryWindow(q::btShow); }},
      {"frmPlaceBets-AcrossTheBoard", [] { return BetEntryWindow(q::btAcrossTheBoard); }},
      {"frmPlaceBets-Exacta", [] { return BetEntryWindow(q::btExacta); }},
      {"frmPlaceBets-ExactaBoxed", [] { return BetEntryWindow(q::btExacta, true); }},
      {"frmPlaceBets-Trifecta", [] { return BetEntryWindow(q::btTrifecta); }},
      {"frmPlaceBets-TrifectaBoxed", [] { return BetEntryWindow(q::btTrifecta, true); }},
      {"frmPlaceBets-DailyDouble", [] { return BetEntryWindow(q::btDailyDouble); }},
      {"frmPlaceBets-Pick3", [] { return BetEntryWindow(q::btPick3); }},
      {"frmPlaceBets-Pick4", [] { return BetEntryWindow(q::btPick4); }},
      {"frmPlaceBets-Pick5", [] { return BetEntryWindow(q::btPick5); }},
      {"frmPlaceBets-Pick6", [] { return BetEntryWindow(q::btPick6); }},
      {"frmBetDisplay", [] { return BetDisplayWindow(); }},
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
