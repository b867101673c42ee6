/*
 * Fills the shared state g with a fixed race card, sells further tickets onto it, and turns card
 * contents and printer output into plain strings that tests can compare. SmallCard has to be built
 * first, because ADaysSelling edits its ticket 1 and sells to its named bettors. Commit passes a
 * sale through the transaction arrays of g.betting into g.card and the recovery file, and
 * TicketsInUse then reads the card back. The print helpers leave g alone: expected lines from At
 * lose their trailing blanks just as recorded lines from PageTexts do.
 */
#include "reports/reports_fixture.h"

#include <algorithm>
#include <array>

#include "core/race_helpers.h"
#include "core/text.h"
#include "files/recovery_file.h"

namespace rtest {

using namespace q;

SmallCard::SmallCard() {
  RaceCard& c = g.card;
  c.RaceCardTitle = "Spring Meeting";
  c.RacerKind = "Horse";
  c.RacerIdMode = kIdBettingNumber;
  Race& r1 = card.Race(1, {btWin, btPlace, btShow, btExacta, btDailyDouble});
  r1.Name = "Opener";
  r1.MinBet = M("2.00");
  r1.RoundTo = rtCent;
  Race& r2 = card.Race(2, {btWin, btPlace, btShow});
  r2.Name = "Second";
  r2.MinBet = M("2.00");
  Race& r4 = card.Race(4, {btWin});
  r4.Name = "Late";
  r4.MinBet = M("1.00");
  card.Racers(1, 4);
  card.Racers(2, 4);
  card.Racers(4, 3);
  for (int16_t r = 1; r <= kRaceCount; ++r) c.Racers(r, 0).Name = kNotAvailable;  // as at start-up

  // Bettor 3 stays without a name, which is how a deleted bettor looks to the bettor listing.
  GrowBettorsTo(c, 4);
  c.Bettors(1).Name = "Pat";
  c.Bettors(2).Name = "alice";
  c.Bettors(4).Name = "Bob";

  // The declarators are evaluated from left to right, so t1 to t5 become tickets 1 to 5 in this
  // order.
  const int32_t t1 = card.Ticket(1), t2 = card.Ticket(1), t3 = card.Ticket(2), t4 = card.Ticket(1), t5 = card.Ticket(4);
  c.Tickets(t2).Bettor = 2;
  c.Tickets(t3).Bettor = 4;
  c.Tickets(t4).Bettor = 4;
  // The first argument is a handle for fetching the bet again below. The order of the calls
  // decides the slots: the race 1 bets take slots 1 to 5.
  card.Bet("win", 1, btWin, "2.00", {1}, false, t1);
  card.Bet("atb", 1, btAcrossTheBoard, "2.00", {2}, false, t1);
  card.Bet("exacta", 1, btExacta, "2.00", {1, 2}, true, t1);
  card.Bet("place", 1, btPlace, "5.00", {3}, false, t2);
  card.Bet("win2", 2, btWin, "2.00", {4}, false, t3);
  card.Bet("dd", 1, btDailyDouble, "2.00", {1, 3}, false, t4);
  card.Bet("late", 4, btWin, "10.00", {1}, false, t5);
  card.Ticket(1);  // ticket 6, then not in use
  c.Tickets(6).Bettor = 0;

  card.Bet("win").Payoff = M("6.20");
  Bet& atb = card.Bet("atb");
  atb.Total = M("10.00");
  atb.PlacePart = M("3.40");
  atb.ShowPart = M("2.80");
  atb.Payoff = M("6.20");
  Bet& exacta = card.Bet("exacta");
  exacta.Payoff = M("12.00");
  exacta.CorrectPicks = 2;
  exacta.WinCombos = 1;
  Bet& dd = card.Bet("dd");
  dd.Payoff = M("20.00");
  dd.CorrectPicks = 2;
  dd.WinCombos = 1;
  r1.MostCorrectPaid(btExacta) = 2;
  // The double is bet in race 1, but its paid count is kept with race 2, where the sequence ends.
  r2.MostCorrectPaid(btDailyDouble) = 2;

  auto money = [&](int32_t t, const char* bet, const char* won, const char* collected, const char* distributed) {
    Ticket& ticket = c.Tickets(t);
    ticket.AmtBet = M(bet);
    ticket.AmtWon = M(won);
    ticket.Collected = M(collected);
    ticket.Distributed = M(distributed);
  };
  // Ticket 1 sums its three bets: 2.00 + 10.00 + 4.00 = 16.00 bet and 6.20 + 6.20 + 12.00 = 24.40
  // won. With 10.00 distributed, 14.40 is still owed.
  money(t1, "16.00", "24.40", "16.00", "10.00");
  money(t2, "5.00", "0", "5.00", "0");
  money(t3, "2.00", "0", "2.00", "0");
  money(t4, "2.00", "20.00", "2.00", "20.00");
  money(t5, "10.00", "0", "10.00", "0");

  card.Results(1, {1, 2, 3});
  card.Results(2, {3, 1, 2});
}

// An edit must name the race the ticket already has, because its old bets are looked for in
// sale.Race alone.
void Commit(const Sale& sale) {
  RaceCard& c = g.card;
  BettingState& b = g.betting;
  b.TranTickets.Redim(2);
  b.TranBets.Redim(static_cast<int32_t>(sale.Bets.size()) + 1);
  TranTicket& entry = b.TranTickets(1);
  const bool isNew = sale.Ticket == 0;
  entry.TicketNbr = isNew ? c.LastTicketNbr + 1 : sale.Ticket;
  entry.Action = isNew ? kActNew : kActEdit;
  entry.Race = sale.Race;
  entry.Bettor = sale.Bettor;
  // The old amounts are read here, before the ticket is overwritten further down.
  if (!isNew) {
    entry.AmtBet = c.Tickets(entry.TicketNbr).AmtBet;
    entry.Collected = c.Tickets(entry.TicketNbr).Collected;
  }
  entry.CollectTo = M(sale.Collect);
  b.TranTicketCount = 1;
  b.TranBetCount = static_cast<int16_t>(sale.Bets.size());
  for (size_t j = 0; j < sale.Bets.size(); ++j) {
    TranBet& bet = b.TranBets(static_cast<long long>(j + 1));
    bet.TicketNbr = entry.TicketNbr;
    bet.Race = sale.Race;
    bet.BetType = sale.Bets[j].first;
    bet.Picks(1) = sale.Bets[j].second;
    bet.Amount = bet.Total = Money::Units(2);
  }
  // Old bets keep their slots in the lines: the ticket's stored bets before this transaction.
  if (!isNew) {
    // Old slots go to the new bets in ascending order until either side runs out. Ticket 1 starts
    // with slots 1 to 3, so its first edit to four bets assigns nothing to the fourth. This has to
    // run before the old bets are cleared.
    int32_t k = 1;
    for (int32_t s = 1; s <= c.MaxBetIdx && k <= b.TranBetCount; ++s)
      if (c.Bets(sale.Race, s).TicketNbr == entry.TicketNbr && c.Bets(sale.Race, s).BetType != 0) b.TranBets(k++).BetSlot = s;
  }
  const int32_t t = entry.TicketNbr;
  if (isNew) GrowTicketsTo(c, t);
  Ticket& ticket = c.Tickets(t);
  ticket.TicketNbr = t;
  ticket.Race = sale.Race;
  ticket.Bettor = sale.Bettor;
  // Works because each bet above has a Total of two units, whatever its type: four bets make 8.00.
  ticket.AmtBet = Money::Units(2) * static_cast<long long>(sale.Bets.size());
  ticket.Collected = entry.CollectTo;
  // Cleared first, so that the search below can hand the same slots out again.
  for (int32_t s = 1; s <= c.MaxBetIdx; ++s)
    if (c.Bets(sale.Race, s).TicketNbr == t) ClearBetSlot(sale.Race, s);
  for (int16_t j = 1; j <= b.TranBetCount; ++j) {
    int32_t slot = 1;
    while (slot <= c.MaxBetIdx && c.Bets(sale.Race, slot).BetType != 0) ++slot;
    if (slot > c.MaxBetIdx) slot = GrowBets(c);
    const TranBet& from = b.TranBets(j);
    // Bound only once the slot is settled, since GrowBets may have enlarged the bets just before.
    Bet& to = c.Bets(sale.Race, slot);
    to.Amount = from.Amount;
    to.BetType = from.BetType;
    to.Total = from.Total;
    to.Picks = from.Picks;
    to.TicketNbr = t;
    // FirstBet 0 means no bet yet. This loop only widens the range: slots 1, 2, 3 and 10 give 1 to
    // 10.
    if (ticket.FirstBet == 0 || slot < ticket.FirstBet) ticket.FirstBet = slot;
    if (slot > ticket.LastBet) ticket.LastBet = slot;
  }
  g.DataChanged = true;
  // The call takes no arguments, so the transaction must still stand in g.betting; its counts are
  // zeroed only afterwards.
  AppendTransactionToRecoveryFile();
  b.TranTicketCount = b.TranBetCount = 0;
}

std::map<int32_t, std::string> TicketsInUse() {
  std::map<int32_t, std::string> out;
  const RaceCard& c = g.card;
  for (int32_t t = 1; t <= c.LastTicketNbr; ++t) {
    const Ticket& k = c.Tickets(t);
    if (k.Bettor == 0) continue;
    std::vector<std::string> bets;
    for (int32_t s = 1; s <= c.MaxBetIdx; ++s) {
      const Bet& b = c.Bets(k.Race, s);
      if (b.TicketNbr == t && b.BetType != 0)
        bets.push_back(std::to_string(b.BetType) + "/" + std::to_string(b.Picks(1)) + "/" + b.Total.ToPlainString());
    }
    // Sorting makes tickets compare equal even when their bets lie in different slots. Of the
    // picks, only the first is in the text.
    std::sort(bets.begin(), bets.end());
    std::string text = std::to_string(k.Race) + " " + std::to_string(k.Bettor) + " " + k.AmtBet.ToPlainString() + " " +
                       k.Collected.ToPlainString();
    for (const std::string& b : bets) text += " " + b;
    out[t] = text;
  }
  return out;
}

std::vector<Sale> ADaysSelling() {
  std::vector<Sale> sales;
  for (int i = 0; i < 60; ++i) {
    // i % 3 gives races 1, 2 and 4, skipping the unnamed race 3. Every i ending in 4 or 9 is an
    // edit, so the sixty sales hold 12 edits and 48 new tickets.
    int16_t race = static_cast<int16_t>(i % 3 == 2 ? 4 : i % 3 + 1);
    int16_t pick = static_cast<int16_t>(1 + i % 3);
    if (i % 5 == 4)  // an earlier ticket edited: its bets again, and one more
      sales.push_back({1, 1, 1, {{btWin, 1}, {btAcrossTheBoard, 2}, {btExacta, 1}, {btWin, pick}}, "18.00"});
    else
      sales.push_back({0, race, std::array<int16_t, 4>{1, 2, 4, 4}[static_cast<size_t>(i % 4)], {{btWin, pick}, {btPlace, 2}},
                       "4.00"});
  }
  return sales;
}

namespace {
std::string CutTrailing(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

std::string At(std::initializer_list<std::pair<int, std::string>> items) {
  std::string line;
  for (const auto& [column, text] : items) {
    // Items may touch but not overlap. A failed check does not stop the function, and the resize
    // below would then cut the earlier item short.
    EXPECT_LE(static_cast<int>(line.size()), column - 1) << "items overlap at column " << column;
    line.resize(static_cast<size_t>(column - 1), ' ');
    line += text;
  }
  return CutTrailing(line);
}

std::vector<std::vector<std::string>> PageTexts(const qtest::PrintedJob& job) {
  std::vector<std::vector<std::string>> pages;
  for (const qtest::PrintedPage& page : job.Pages) {
    pages.emplace_back();
    for (const qtest::PrintedLine& line : page.Lines) {
      // A job left open ends with the line it would print next, still empty.
      if (&line == &page.Lines.back() && !line.Ended && line.Items.empty()) break;
      pages.back().push_back(CutTrailing(line.Text()));
    }
  }
  return pages;
}

std::vector<std::string> JobLines(const qtest::PrintedJob& job) {
  std::vector<std::string> lines;
  bool first = true;
  for (const auto& page : PageTexts(job)) {
    // Written before each page but the first, so even a page without lines shows up.
    if (!first) lines.push_back("--- page");
    first = false;
    lines.insert(lines.end(), page.begin(), page.end());
  }
  return lines;
}

std::vector<std::string> PageHeader(const std::string& title, int page, const std::string& headLine) {
  std::string third = "   Quendle" + std::string(39, ' ') + title;
  // The title starts at column 50 and "Page" at column 110. A title may have at most 60
  // characters, or the unsigned subtraction wraps around.
  third += std::string(109 - third.size(), ' ') + "Page  " + std::to_string(page);
  return {"", "", third, "   by Halverix, Inc. www.halverix.example", "", "   " + headLine, ""};
}

}  // namespace rtest
