#include "tools/window_catalogue.h"

#include <QMessageBox>

#include "core/store.h"
#include "core/ui_port.h"
#include "payouts/frmPayoutHandling.h"
#include "platform/msgbox.h"
#include "racecard/frmEditBettor.h"
#include "racecard/frmImportBettors.h"
#include "racecard/frmSelectBettor.h"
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

// A few bettors, one with a ticket of two bets, and the list of another card to bring in.
void BettorsCard() {
  q::RaceCard& card = q::g.card;
  const char* names[][4] = {
      {"Carter, Ann", "ann@example.org", "555-0100", "Front row"}, {"baker, Tom", "", "555-0101", ""},
      {"Adams, Lee", "lee@example.org", "", "Pays on Fridays"}, {" Not Specified", "", "", ""},
  };
  for (const auto& n : names) {
    q::Bettor& b = card.Bettors(q::GrowBettors(card));
    b.Name = n[0];
    b.Email = n[1];
    b.Phone = n[2];
    b.Info = n[3];
  }
  q::GrowTicketsTo(card, 1);
  card.Tickets(1) = {.TicketNbr = 1, .Race = 1, .Bettor = 1, .AmtBet = q::Money::Units(8), .Collected = {},
                     .Distributed = {}, .AmtWon = q::Money::Cents(420), .FirstBet = 1, .LastBet = 2};
  for (int slot = 1; slot <= 2; ++slot) {
    q::GrowBets(card);
    q::Bet& bet = card.Bets(1, slot);
    bet.TicketNbr = 1;
    bet.BetType = slot == 1 ? q::btWin : q::btAcrossTheBoard;
    bet.Amount = q::Money::Units(2);
    bet.Total = q::Money::Units(slot == 1 ? 2 : 6);
  }
  q::SetupState& s = q::g.setup;
  const char* imported[][4] = {
      {"Carter, Ann", "ann@new.org", "555-0100", "Front row"}, {"baker, Tom", "tom@example.org", "", "Tall"},
      {"Young, Kim", "kim@example.org", "555-0177", ""}, {"Adams, Lee", "lee@example.org", "", "Pays on Fridays"},
  };
  for (const auto& n : imported) {
    s.ImportBettorCount = static_cast<int16_t>(s.ImportBettorCount + 1);
    s.ImportBettors.RedimPreserve(s.ImportBettorCount + 1);
    q::Bettor& b = s.ImportBettors(s.ImportBettorCount);
    b.Name = n[0];
    b.Email = n[1];
    b.Phone = n[2];
    b.Info = n[3];
    b.Include = true;
  }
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
      {"frmSelectBettor",
       [] {
         BettorsCard();
         q::g.SelBettor = 2;
         return OwnedByMain([](q::Shell& main) { return new q::frmSelectBettor(main.Owner()); });
       }},
      {"frmEditBettor",
       [] {
         BettorsCard();
         q::g.SelBettor = 1;
         return OwnedByMain([](q::Shell& main) { return new q::frmEditBettor(main.Owner()); });
       }},
      {"frmImportBettors",
       [] {
         BettorsCard();
         return OwnedByMain([](q::Shell& main) { return new q::frmImportBettors(main.Owner()); });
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
