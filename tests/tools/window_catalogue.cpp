/*
 * Makes the program's windows by name, each filled with sample data, for a caller that wants to
 * show or inspect them. An entry pairs a name with a function that fills the global state q::g,
 * makes the window and returns a MadeWindow: the owner to hold, the window itself and the widget
 * to show. Alone and OwnedByMain build that result for a window on its own and for a dialog of a
 * main window. The makers leave their data in q::g, so a maker has to set whatever its window
 * depends on.
 */
#include "tools/window_catalogue.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <array>

#include "betting/frmCloseTransaction.h"
#include "betting/frmTransaction.h"
#include "betting/transaction.h"
#include "core/race_card.h"
#include "core/store.h"
#include "core/ui_port.h"
#include "files/recovery_file.h"
#include "files/win1252.h"
#include "payouts/frmDisplayOdds.h"
#include "payouts/frmDisplayPayouts.h"
#include "payouts/frmEditResults.h"
#include "payouts/frmPayoutHandling.h"
#include "payouts/odds_board.h"
#include "payouts/payout_engine.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/sstab.h"
#include "platform/twips.h"
#include "racecard/frmCopyRacers.h"
#include "racecard/frmEditRacer.h"
#include "racecard/frmEditBettor.h"
#include "racecard/frmImportBettors.h"
#include "racecard/frmRaceCard.h"
#include "racecard/frmSelectBettor.h"
#include "racecard/race_setup.h"
#include "reports/frmListBets.h"
#include "reports/frmPrint.h"
#include "reports/frmRestore.h"
#include "reports/frmSelectRaceAndBetType.h"
#include "shell/frmAbout.h"
#include "shell/frmHelp.h"
#include "shell/frmInitialOpen.h"
#include "shell/frmLogo.h"
#include "shell/frmSplash.h"
#include "shell/main_window.h"
#include "shell/shell.h"

namespace qtest {
namespace {

// The window is its own owner here: Owner takes it over, so the caller must not delete it or pass
// one that something else owns.
MadeWindow Alone(QWidget* window) {
  MadeWindow made;
  made.Owner.reset(window);
  made.Window = made.Shown = window;
  return made;
}

// A loaded main window owning `window` (made from it), as a dialog of the main window is.
template <class F>
MadeWindow OwnedByMain(F make) {
  // The main window exists before `make` runs, so a card filled inside `make` is filled after it.
  // Owner holds only the main window; `make` must therefore give its window that parent, or
  // nothing held here would delete it.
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
  // Twelve stored tickets make 13, the new ticket below, the next number, while 7 and 3 are
  // tickets the card already has room for.
  q::GrowTicketsTo(q::g.card, 12);
  struct Entry {
    int32_t Ticket;
    int16_t Race, Bettor;
    const char* Action;
    long long AmtBet, Collected, AmtWon, NewAmtBet;
  };
  // Amounts are in cents: ticket 13 is new at 12.00, ticket 7 goes from 4.00 to 10.00, and ticket
  // 3 keeps its 2.00 and has 18.40 to pay out.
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
  // Matches the single kActNew entry above; change the two together.
  q::g.betting.NewTicketCount = 1;
}

q::frmTransaction* LoadedBettingWindow() {
  auto* window = new q::frmTransaction;
  window->Form_Load();
  SmallTransaction();
  // The entries were appended straight to the transaction, past the window, so it has to be told
  // to show them.
  window->RefreshTransaction();
  return window;
}

// --- Reports, bet list and restore: a small card with bets, results and recovery lines. ---

q::Money Cents(long long c) { return q::Money::Cents(c); }

// Two races of four runners, three bettors, four tickets of one to three bets, race 1 with its
// results and payoffs.
void SampleReportsCard() {
  q::ResetRaceCard();
  q::RaceCard& c = q::g.card;
  c.RaceCardId = 17;
  c.RaceCardTitle = "Spring Meeting";
  c.RacerKind = "Horse";
  c.RacerIdMode = q::kIdBettingNumber;
  q::GrowRacersTo(4);
  for (int16_t r = 1; r <= 2; ++r) {
    q::Race& race = c.Races(r);
    race.Name = r == 1 ? "Opener" : "Maiden Stakes";
    race.MinBet = q::Money::Units(2);
    race.RoundTo = q::rtCent;
    // Trifecta is left out, so the reports also meet a bet type that is not allowed; no bet below
    // uses it.
    for (int k = 1; k <= 6; ++k) race.BetTypeAllowed(k) = k != q::btTrifecta;
    for (int16_t s = 1; s <= 4; ++s) {
      q::Racer& x = c.Racers(r, s);
      x.BetNbr = s;
      x.ProgramNbr = std::to_string(s);
      x.Name = std::string(r == 1 ? "Bold " : "Swift ") + "Runner " + std::to_string(s);
    }
  }
  // Race 1 finishes 2, 1, 4; the payoffs in the table below are written to agree with this order,
  // not worked out from it.
  c.Races(1).Results(1) = 2;
  c.Races(1).Results(2) = 1;
  c.Races(1).Results(3) = 4;
  c.Races(1).MostCorrectPaid(q::btExacta) = 2;
  q::GrowBettorsTo(c, 3);
  c.Bettors(1).Name = "Pat Quinlan";
  c.Bettors(2).Name = "alice Moreau";
  c.Bettors(3).Name = "Bob Tran";
  struct Sold {
    int32_t Ticket;
    int16_t Race, Type;
    long long Amount, Total, Payoff;
    int16_t Pick1, Pick2;
    bool Boxed;
  };
  // Total is Amount times the number of bets it stands for: Across the Board at 2.00 is three
  // bets, 6.00, and a boxed Exacta of two runners is two, 4.00.
  const Sold sold[] = {{1, 1, q::btWin, 200, 200, 840, 2, 0, false},   {1, 1, q::btAcrossTheBoard, 200, 600, 720, 2, 0, false},
                       {1, 1, q::btExacta, 200, 400, 2460, 2, 1, true}, {2, 1, q::btPlace, 500, 500, 0, 3, 0, false},
                       {3, 2, q::btWin, 200, 200, 0, 4, 0, false},      {4, 1, q::btDailyDouble, 200, 200, 0, 2, 3, false}};
  q::GrowTicketsTo(c, 4);
  q::GrowBetsTo(c, 4);
  // Counts the slots used in each race, indexed by race number, so element 0 stays unused and a
  // third race would need a longer vector.
  std::vector<int32_t> used(3, 0);
  for (const Sold& s : sold) {
    q::Ticket& t = c.Tickets(s.Ticket);
    t.TicketNbr = s.Ticket;
    t.Race = s.Race;
    // Tickets 1 to 4 go to bettors 1, 2, 3 and 1, so the first bettor has two.
    t.Bettor = static_cast<int16_t>(1 + (s.Ticket - 1) % 3);
    const int32_t slot = ++used[static_cast<size_t>(s.Race)];
    q::Bet& b = c.Bets(s.Race, slot);
    b.TicketNbr = s.Ticket;
    b.BetType = s.Type;
    b.Amount = Cents(s.Amount);
    b.Total = Cents(s.Total);
    b.Payoff = Cents(s.Payoff);
    b.Picks(1) = s.Pick1;
    b.Picks(2) = s.Pick2;
    b.Boxed = s.Boxed;
    // The one Exacta is the box of 2 and 1, and race 1 finished 2, 1: both picks are right and one
    // of its two combinations wins.
    if (s.Type == q::btExacta) b.CorrectPicks = 2, b.WinCombos = 1;
    // The ticket's sums grow with its rows: ticket 1 ends with 12.00 bet (2.00 + 6.00 + 4.00) and
    // 40.20 won (8.40 + 7.20 + 24.60).
    t.AmtBet += b.Total;
    t.AmtWon += b.Payoff;
    t.Collected = t.AmtBet;
    // Zero means that the ticket has no bet yet. First and last slot describe a ticket only if its
    // rows stand together in the table: ticket 1 gets slots 1 to 3 of race 1.
    if (t.FirstBet == 0) t.FirstBet = slot;
    t.LastBet = slot;
  }
  // Twenty minutes before the first recovery line of SampleRecoveryFile, so all its lines are
  // later than the save.
  q::g.FileSavedAt = q::DateTime::FromParts(2026, 6, 10, 11, 45, 0);
}

// A recovery file of the sample card: two tickets sold after the save and an edit of ticket 1,
// the first ticket's transaction written line by line a second apart.
void SampleRecoveryFile() {
  // The card must be filled before this runs, since each line carries the card's RaceCardId.
  const QString path = QDir::temp().filePath(QStringLiteral("quendle-catalogue.qdr"));
  q::g.card.RecoveryPath = path.toStdString();
  std::string text;
  auto line = [&](int32_t ticket, const char* action, int16_t race, int16_t bettor, int second, int16_t type, int16_t pick) {
    q::RecoveryRecord r;
    r.Stamp = q::DateTime::FromParts(2026, 6, 10, 12, 5, second);
    r.RaceCardId = q::g.card.RaceCardId;
    r.Action = action;
    r.TicketNbr = ticket;
    r.Race = race;
    r.Bettor = bettor;
    // Every line says 4.00 to collect, though its own bet is 2.00: for ticket 5 that is the sum of
    // its two lines.
    r.CollectTo = q::Money::Units(4);
    r.Amount = r.Total = q::Money::Units(2);
    r.BetType = type;
    r.Picks(1) = pick;
    text += q::EncodeRecoveryLine(r);
  };
  line(5, q::kActNew, 2, 2, 0, q::btWin, 1);
  line(5, q::kActNew, 2, 2, 1, q::btPlace, 3);
  line(6, q::kActNew, 1, 3, 40, q::btShow, 4);
  line(1, q::kActEdit, 1, 1, 55, q::btWin, 2);
  QFile file(path);
  // Truncate replaces the file of an earlier run, which has the same name. If the file cannot be
  // opened, nothing is written and the caller is not told.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(q::Utf8ToWin1252(text).c_str());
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
  // Baker and Baker Too share betting number 2, which couples them; the third racer's program
  // number gets an "A", so the two read 2 and 2A.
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
  // Charlie is scratched in race 2 only; in race 1 the same racer still runs.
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
    // The tab control is looked up by its object name, so this name has to follow any change of it
    // in frmRaceCard.
    setup->findChild<plat::SSTab*>(QStringLiteral("SSTab1"))->setTab(tab);
    return setup;
  });
}

// A few bettors, one with a ticket of two bets, and the list of another card to bring in.
void BettorsCard() {
  // The card is not reset here and each bettor is appended, so the numbers used below and by the
  // makers (1 for Carter, 2 for baker) hold only if the card starts without bettors.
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
  // The 8.00 is the sum of the two bets below, a 2.00 Win and a 2.00 Across the Board that costs
  // 6.00; FirstBet and LastBet are their slots in race 1.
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
  // Set against the card's own bettors, the list holds one of each case: Carter with another
  // e-mail, baker with an e-mail gained and the phone missing, Young not on the card, and Adams
  // unchanged.
  const char* imported[][4] = {
      {"Carter, Ann", "ann@new.org", "555-0100", "Front row"}, {"baker, Tom", "tom@example.org", "", "Tall"},
      {"Young, Kim", "kim@example.org", "555-0177", ""}, {"Adams, Lee", "lee@example.org", "", "Pays on Fridays"},
  };
  for (const auto& n : imported) {
    // The count goes up first and is then the new bettor's index, so the list has to be enlarged
    // before that element is touched.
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

// A small card for the results dialog and the boards: four races of six horses with bets of every
// kind; races 1 and 2 are run (so race 2 closes its Exacta, Trifecta and the Daily Double of races
// 1 and 2) and their payouts worked out; race 3 is open, with a Daily Double into race 4.
void BoardsCard() {
  using namespace q;
  ResetRaceCard();
  RaceCard& c = g.card;
  c.RacerKind = "Horse";
  c.RacerIdMode = kIdBettingNumber;
  c.UseProgramNbr = true;
  static const char* const kHorses[] = {"Silver Comet", "Dust Devil", "Lucky Penny", "Night Owl", "Copper Kettle",
                                        "Blue Bayou"};
  static const char* const kRaces[] = {"Opening Sprint", "Derby Stakes", "Juvenile Mile", "Closing Handicap"};
  GrowRacersTo(6);
  for (int16_t r = 1; r <= 4; ++r) {
    Race& race = c.Races(r);
    race.Name = kRaces[r - 1];
    race.HoldbackPct = 15;
    // Races 1 to 3 allow every type from Win to Daily Double; race 4, the last, allows only those
    // up to Show, as no race follows it for a Daily Double.
    for (int16_t t = btWin; t <= btDailyDouble; ++t) race.BetTypeAllowed(t) = r < 4 || t <= btShow;
    for (int16_t s = 1; s <= 6; ++s) {
      Racer& h = c.Racers(r, s);
      h.BetNbr = s;
      h.ProgramNbr = h.PostPos = std::to_string(s);
      // The same six names run in each race, shifted by one: number 1 is Lucky Penny in race 1 and
      // Dust Devil's place in the list has moved on in race 2, so a name alone does not tell the
      // number.
      h.Name = kHorses[(s + r) % 6];
      h.HcapOdds = 1.5 * s;
    }
  }
  // OddsBoard sets no race itself; the open race is made the default here.
  c.DefaultRace = 3;
  std::array<int32_t, 5> used{};
  auto bet = [&](int16_t race, int16_t type, long long cents, std::initializer_list<int16_t> picks, bool boxed = false) {
    const int32_t slot = ++used[static_cast<size_t>(race)];
    // Slots are counted for each race but the room for bets is shared by the races, so it grows
    // only when a race goes past the highest slot so far.
    if (slot > c.MaxBetIdx) GrowBetsTo(c, slot);
    Bet& b = c.Bets(race, slot);
    b.Amount = Money::Cents(cents);
    b.BetType = type;
    b.Boxed = boxed;
    int p = 1;
    for (int16_t n : picks) b.Picks(p++) = n;
    const long long n = static_cast<long long>(picks.size());
    // A box costs one bet for each ordering: three picks give 3 * 2 = 6 in an Exacta and 3 * 2 * 1
    // = 6 in a Trifecta, so 1.00 becomes 6.00. Any boxed type other than Exacta is counted as a
    // Trifecta.
    b.Total = b.Amount * (boxed ? (type == btExacta ? n * (n - 1) : n * (n - 1) * (n - 2)) : 1);
  };
  for (int16_t r = 1; r <= 3; ++r) {
    for (int16_t s = 1; s <= 6; ++s) {
      // The remainders spread the money unevenly but the same way on every run: Win bets are 2.00
      // to 10.00, and runner 1 of race 1 gets (7 + 1) % 5 + 1 = 4 times 2.00, which is 8.00.
      bet(r, btWin, 200 * ((s * 7 + r) % 5 + 1), {s});
      bet(r, btPlace, 200 * ((s * 3 + r) % 4 + 1), {s});
      bet(r, btShow, 200 * ((s + r) % 3 + 1), {s});
    }
    bet(r, btExacta, 200, {1, 2});
    bet(r, btExacta, 100, {2, 4, 5}, true);
    bet(r, btExacta, 400, {4, 1});
    bet(r, btTrifecta, 100, {1, 4, 6}, true);
    bet(r, btTrifecta, 200, {4, 1, 6});
    bet(r, btDailyDouble, 200, {5, 4});
    bet(r, btDailyDouble, 400, {2, 1});
    bet(r, btDailyDouble, 200, {3, 3});
  }
  c.Races(1).Results(1) = 5;
  c.Races(1).Results(2) = 2;
  c.Races(1).Results(3) = 1;
  // Race 2 finishes 4, 1, 6, so the straight Exacta 4-1, the straight Trifecta 4-1-6 and the box
  // of 1, 4 and 6 all win. With runner 5 first in race 1, the Daily Double 5-4 sold on race 1 wins
  // too.
  c.Races(2).Results(1) = 4;
  c.Races(2).Results(2) = 1;
  c.Races(2).Results(3) = 6;
  c.Races(2).Results(4) = 3;
  PayoutBoardState board;
  for (int16_t r = 1; r <= 2; ++r) {
    // CalcPayouts is given only the board, so the race goes to it through the selection.
    g.SelRace = r;
    CalcPayouts(board);
  }
  // The loop leaves race 2 selected; a maker that needs a race selects it after this call.
  g.SelRace = 0;
  g.DataChanged = false;
}

// The odds board on race 3 showing one view.
MadeWindow OddsBoard(int view) {
  BoardsCard();
  auto* board = new q::frmDisplayOdds;
  board->Form_Load();
  // The view is found by the code kept with each item, not by its row, so the list may be
  // reordered. For a code not in the list findData gives -1, which leaves nothing selected.
  board->comBetType->setCurrentIndex(board->comBetType->findData(view));
  return Alone(board);
}

}  // namespace

// The list is built at the first call and lasts until the program ends. The entries hold
// functions, so no window is made and no state changed until one is run.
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
         // The logo is not made here but found among the main window's children, so the main
         // window is both owner and shown widget.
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
         // Whatever the two calls above displayed, the viewer is handed over hidden, its search
         // pane prepared.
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
         // Has to follow LoadedBettingWindow, whose sample data turns ticket printing on.
         q::g.card.PrintTicketsOn = false;  // tickets printed on demand: the button shows
         made.Owner.reset(betting);
         made.Window = made.Shown = new q::frmCloseTransaction(betting);
         return made;
       }},
      {"frmListBets",
       [] {
         SampleReportsCard();
         q::Shell& main = q::NewMainWindow();
         main.Owner()->resize(1100, 640);
         // The same size in twips, set before the list loads: at 96 dots an inch a pixel is 15
         // twips, so 1100 by 640 becomes 16500 by 9600.
         q::g.MainWidth = plat::PixelsToTwipsX(1100);
         q::g.MainHeight = plat::PixelsToTwipsY(640);
         auto* list = new q::frmListBets;
         main.AddChildWindow(list);
         list->Form_Load();
         list->comRaceName->setCurrentIndex(0);  // All Races
         MadeWindow made;
         made.Owner.reset(main.Owner());
         made.Window = list;
         // The list lives inside the main window's child area, so the main window is what gets
         // shown.
         made.Shown = main.Owner();
         return made;
       }},
      {"frmPrint",
       [] {
         SampleReportsCard();
         return OwnedByMain([](q::Shell& main) { return new q::frmPrint(main.Owner()); });
       }},
      {"frmSelectRaceAndBetType",
       [] {
         SampleReportsCard();
         q::g.card.DefaultRace = 2;
         return OwnedByMain([](q::Shell& main) { return new q::frmSelectRaceAndBetType(main.Owner()); });
       }},
      {"frmRestore",
       [] {
         SampleReportsCard();
         SampleRecoveryFile();
         return OwnedByMain([](q::Shell& main) {
           auto* restore = new q::frmRestore(main.Owner());
           // The row is made current before the click, since cmdInclude_Click is given no row of
           // its own.
           restore->flxRecovery->setRow(3);
           restore->flxRecovery->setCol(0);
           restore->cmdInclude_Click();  // ticket 5's two lines, written a second apart, included together
           return restore;
         });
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
         // Racer 3 is Baker Too: betting number 2, program number 2A, post position 3.
         q::g.SelRacer = 3;
         return Alone(new q::frmEditRacer(nullptr, q::RacerIds{}, [] {}));
       }},
      {"frmCopyRacers",
       [] {
         SetupSampleCard();
         q::OpenWorkingCopies();
         // SetupSampleCard fills races 1 and 2 only, so the selected race is one it gives no
         // runners.
         q::g.SelRace = 3;
         return Alone(new q::frmCopyRacers(nullptr));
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
      {"frmEditResults",
       [] {
         BoardsCard();
         // Race 2 already has its results, so the dialog opens on a finished race, not an empty
         // one.
         q::g.SelRace = 2;
         return OwnedByMain([](q::Shell& main) { return new q::frmEditResults(main.Owner()); });
       }},
      {"frmDisplayPayouts",
       [] {
         BoardsCard();
         q::g.SelRace = 2;
         return Alone(&q::frmDisplayPayouts::Shared());
       }},
      {"frmDisplayOdds", [] { return OddsBoard(q::kViewPools); }},
      {"frmDisplayOdds-Win", [] { return OddsBoard(q::kViewWin); }},
      {"frmDisplayOdds-Place", [] { return OddsBoard(q::kViewPlace); }},
      {"frmDisplayOdds-Exacta", [] { return OddsBoard(q::kViewExacta); }},
      {"frmDisplayOdds-DailyDouble", [] { return OddsBoard(q::kViewDailyDoubleNext); }},
      {"msgbox",
       [] {
         std::unique_ptr<QMessageBox> box = plat::BuildBox("Do you wish to save changes to the race card?\r\n\r\nRace Card",
                                                           q::vbYesNoCancel + q::vbQuestion, "Quendle");
         // release() gives up the pointer as Alone takes it, so the box keeps a single owner.
         return Alone(box.release());
       }},
  };
  return entries;
}

// The name must match exactly, upper and lower case included; an unknown one gives null. The
// pointer stays valid, as the list it points into is never changed.
const CatalogueEntry* FindCatalogueEntry(const QString& name) {
  for (const CatalogueEntry& e : WindowCatalogue()) {
    if (name == QLatin1String(e.Name)) return &e;
  }
  return nullptr;
}

}  // namespace qtest
