#include "files/files_support.h"

#include "core/money.h"

using namespace q;

namespace shelltest {

RaceCard SampleCard() {
  RaceCard card;
  ResetRaceCard(card);
  card.RaceCardId = 1234;
  card.RaceCardTitle = "Spring \"Derby\" Day";
  card.RacerKind = "Horse";
  card.DefaultRace = 2;
  card.BackupEvery = 5;
  card.PrintTicketsOn = true;
  card.MaxTransInPrinter = 2;
  card.UseBetNbr = true;
  card.UsePostPosition = true;
  card.RacerIdMode = kIdProgramNumber;
  card.ReservedParm = 7;
  card.DefaultToDummy = true;
  card.RecoveryPath = "/nowhere/spring.qdr";
  card.ClearRecoveryOnSave = true;
  card.ClearAfterDays = 3;
  card.ReportFontSize = 9;
  card.TicketFontSize = 11;
  card.CollectZero = true;

  card.Races(0).MinBet = Money::Units(2);
  Race& r1 = card.Races(1);
  r1.Name = "Opener";
  r1.RoundTo = rtQuarter;
  r1.HoldbackAmt = Money::Cents(25);
  r1.HoldbackPct = 15.5f;
  r1.BetTypeAllowed(4) = true;
  r1.MostCorrectPaid(7) = 2;
  r1.QuickBet(1) = Money::Units(2);
  r1.QuickBet(5) = Money::Cents(1050);
  Race& r2 = card.Races(2);
  r2.Name = "Second";
  r2.HoldbackPct = 0.1f;
  card.Races(3).Name = "Third, no racers";

  GrowRacersTo(card, 4);
  auto racer = [&card](int race, int slot, int16_t nbr, const char* name, double odds, bool scratched) {
    Racer& x = card.Racers(race, slot);
    x.BetNbr = nbr;
    x.Name = name;
    x.PostPos = std::to_string(slot);
    x.ProgramNbr = std::to_string(nbr) + "A";
    x.HcapOdds = odds;
    x.Scratched = scratched;
  };
  racer(1, 1, 1, "Alpha", 2.5, false);
  racer(1, 3, 3, "Gamma \"G\"", 1e-5, false);  // slot 2 is an empty slot: a deleted racer
  racer(1, 4, 4, "Delta", 12.75, true);
  racer(2, 1, 1, "Echo", 0, false);
  racer(2, 2, 1, "Foxtrot", 3.0, false);  // coupled with Echo
  racer(2, 3, 2, "Golf", 1.0 / 3.0, false);
  r1.Results(1) = 3;
  r1.Results(2) = 1;
  r1.Results(3) = 4;
  r2.Results(1) = 3;

  GrowBettorsTo(card, 3);
  card.Bettors(1).Name = "Ann";
  card.Bettors(1).Email = "ann@example.org";
  card.Bettors(1).Phone = "555-0100";
  card.Bettors(2).Name = "";  // deleted, its ticket still in use
  card.Bettors(3).Name = "Bob \"B\"";
  card.Bettors(3).Info = "line one\r\nline two";

  GrowTicketsTo(card, 6);
  GrowBetsTo(card, 5);
  auto ticket = [&card](int32_t t, int16_t race, int16_t bettor, long long bet, long long coll, long long dist, long long won) {
    Ticket& x = card.Tickets(t);
    x.TicketNbr = t;
    x.Race = race;
    x.Bettor = bettor;
    x.AmtBet = Money::Cents(bet);
    x.Collected = Money::Cents(coll);
    x.Distributed = Money::Cents(dist);
    x.AmtWon = Money::Cents(won);
  };
  auto bet = [&card](int race, int32_t slot, int32_t t, int16_t type, long long amount, long long total, bool boxed,
                std::initializer_list<int16_t> picks) {
    Bet& b = card.Bets(race, slot);
    b.TicketNbr = t;
    b.BetType = type;
    b.Amount = Money::Cents(amount);
    b.Total = Money::Cents(total);
    b.Boxed = boxed;
    int k = 1;
    for (int16_t p : picks) b.Picks(k++) = p;
  };
  // Ticket 1 (Ann, race 1): Win, boxed Exacta and Across the Board, with a free slot between.
  ticket(1, 1, 1, 200 + 400 + 600, 1200, 300, 520);
  bet(1, 1, 1, btWin, 200, 200, false, {3});
  bet(1, 3, 1, btExacta, 200, 400, true, {1, 3});
  bet(1, 5, 1, btAcrossTheBoard, 200, 600, false, {4});
  card.Bets(1, 1).Payoff = Money::Cents(520);
  card.Bets(1, 5).WinPart = Money::Cents(1);
  card.Bets(1, 5).PlacePart = Money::Cents(2);
  card.Bets(1, 5).ShowPart = Money::Cents(3);
  card.Bets(1, 5).CorrectPicks = 1;
  card.Bets(1, 5).WinCombos = 2;
  // Ticket 2 (Bob, race 1): a Daily Double stored under its first race.
  ticket(2, 1, 3, 300, 300, 0, 0);
  bet(1, 4, 2, btDailyDouble, 300, 300, false, {1, 2});
  // Ticket 3 (the deleted bettor, race 2): a Pick 3.
  ticket(3, 2, 2, 100, 0, 0, 0);
  bet(2, 1, 3, btPick3, 100, 100, false, {1, 2, 3});
  // Ticket 4 (Bob, race 2): its bet was deleted, the slot still names it.
  ticket(4, 2, 3, 0, 500, 0, 0);
  card.Bets(2, 2).TicketNbr = 4;
  card.Bets(2, 2).Payoff = Money::Cents(77);
  // Ticket 5 (Ann, race 2): a balance but no slot names it any more.
  ticket(5, 2, 1, 1000, 400, 0, 0);
  // Ticket 6: number not in use (Bettor 0), so it leaves no trace but LastTicketNbr.

  card.Payouts(1, 1, 1) = PayoutCell{2.4, Money::Units(50), Money::Units(300)};
  card.Payouts(1, 4, 2) = PayoutCell{kRatioPayback, Money::Cents(1), Money::Cents(2)};
  card.Payouts(20, 10, 6) = PayoutCell{kRatioIncomplete, Money{}, Money::Cents(-5)};
  card.Payouts(7, 3, 1) = PayoutCell{1.0 / 7.0, Money::FromRaw(1), Money::FromRaw(-1)};
  return card;
}

void BuildSampleCard() {
  InitStoreAtStartup();
  InstallRaceCard(SampleCard());
  g.DataChanged = true;
}

}  // namespace shelltest
