#include "reports/reports_fixture.h"

#include "core/text.h"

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

  GrowBettorsTo(c, 4);
  c.Bettors(1).Name = "Pat";
  c.Bettors(2).Name = "alice";
  c.Bettors(4).Name = "Bob";

  const int32_t t1 = card.Ticket(1), t2 = card.Ticket(1), t3 = card.Ticket(2), t4 = card.Ticket(1), t5 = card.Ticket(4);
  c.Tickets(t2).Bettor = 2;
  c.Tickets(t3).Bettor = 4;
  c.Tickets(t4).Bettor = 4;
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
  r2.MostCorrectPaid(btDailyDouble) = 2;

  auto money = [&](int32_t t, const char* bet, const char* won, const char* collected, const char* distributed) {
    Ticket& ticket = c.Tickets(t);
    ticket.AmtBet = M(bet);
    ticket.AmtWon = M(won);
    ticket.Collected = M(collected);
    ticket.Distributed = M(distributed);
  };
  money(t1, "16.00", "24.40", "16.00", "10.00");
  money(t2, "5.00", "0", "5.00", "0");
  money(t3, "2.00", "0", "2.00", "0");
  money(t4, "2.00", "20.00", "2.00", "20.00");
  money(t5, "10.00", "0", "10.00", "0");

  card.Results(1, {1, 2, 3});
  card.Results(2, {3, 1, 2});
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
    if (!first) lines.push_back("--- page");
    first = false;
    lines.insert(lines.end(), page.begin(), page.end());
  }
  return lines;
}

std::vector<std::string> PageHeader(const std::string& title, int page, const std::string& headLine) {
  std::string third = "   Quendle" + std::string(39, ' ') + title;
  third += std::string(109 - third.size(), ' ') + "Page  " + std::to_string(page);
  return {"", "", third, "   by Halverix, Inc. www.halverix.example", "", "   " + headLine, ""};
}

}  // namespace rtest
