#include "tools/window_catalogue.h"

#include <QMessageBox>

#include "betting/frmCloseTransaction.h"
#include "betting/frmTransaction.h"
#include "betting/transaction.h"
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

// The betting window's transaction on a small card: a new ticket, an edited ticket and a ticket
// to pay out, entered after the window has loaded (its load empties the transaction).
void SmallTransaction() {
  q::g.card.RaceCardTitle = "Spring Meeting";
  q::g.card.PrintTicketsOn = true;
  q::g.betting.PendingPrintCount = 2;
  q::GrowRacersTo(6);
  q::g.card.Races(1).Name = "Opener";
  q::g.card.Races(2).Name = "Derby";
  q::GrowBettorsTo(q::g.card, 2);
  q::g.card.Bettors(1).Name = "Pat Morgan";
  q::g.card.Bettors(2).Name = "Lee Walsh";
  q::GrowTicketsTo(q::g.card, 12);
  struct Entry {
    int32_t Ticket;
    int16_t Race, Bettor;
    const char* Action;
    long long AmtBet, Collected, AmtWon, NewAmtBet;
  };
  const Entry entries[] = {{13, 1, 1, q::kActNew, 0, 0, 0, 1200}, {7, 2, 2, q::kActEdit, 400, 400, 0, 1000},
                           {3, 1, 2, q::kActCash, 200, 200, 1840, 200}};
  for (const Entry& x : entries) {
    q::TranTicket& e = q::g.betting.TranTickets(q::AppendTranTicket());
    e.TicketNbr = x.Ticket;
    e.Race = x.Race;
    e.Bettor = x.Bettor;
    e.Action = x.Action;
    e.AmtBet = q::Money::Cents(x.AmtBet);
    e.Collected = q::Money::Cents(x.Collected);
    e.AmtWon = e.DistributeTo = q::Money::Cents(x.AmtWon);
    e.NewAmtBet = e.CollectTo = q::Money::Cents(x.NewAmtBet);
  }
  q::g.betting.NewTicketCount = 1;
}

q::frmTransaction* LoadedBettingWindow() {
  auto* window = new q::frmTransaction;
  window->Form_Load();
  SmallTransaction();
  window->RefreshTransaction();
  return window;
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
      {"frmTransaction", [] { return Alone(LoadedBettingWindow()); }},
      {"frmCloseTransaction",
       [] {
         MadeWindow made;
         auto* betting = LoadedBettingWindow();
         q::g.card.PrintTicketsOn = false;  // tickets printed on demand: the button shows
         made.Owner.reset(betting);
         made.Window = made.Shown = new q::frmCloseTransaction(betting);
         return made;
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
