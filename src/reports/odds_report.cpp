// The odds report: per race the betting pools and the current Win, Place, Show, Exacta and Daily
// Double odds, computed afresh by the odds calculators.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/display.h"
#include "core/store.h"
#include "core/text.h"
#include "payouts/lookups.h"
#include "payouts/odds.h"
#include "reports/pick_lists.h"
#include "reports/reports.h"

namespace q {
namespace {

constexpr const char* kOddsTitle = "Betting Pool and Odds for Race #";
constexpr const char* kInvalidBets = "Invalid bets";
constexpr const char* kScratched = "Scratched";
constexpr const char* kNoBets = "No Bets";

bool Offers(int16_t race, int16_t type) { return g.card.Races(race).BetTypeAllowed(type); }
const std::string& RaceName(int16_t race) { return g.card.Races(race).Name; }
std::string Amount(Money m, int width) { return FitColumn(FormatAmount(m), width); }

// One printed line: Fields in column order, and a Key that serves only for sorting and is not
// printed.
struct Row {
  std::vector<std::string> Fields;
  std::string Key;
};

// Rows sorted by their keys, letter case ignored or counting.
void SortRows(std::vector<Row>& rows, bool ignoreCase) {
  // Folding the keys once here spares doing it in each comparison. The sort is stable, so rows
  // with equal keys keep the order in which they were added.
  if (ignoreCase)
    for (Row& r : rows) r.Key = ToUpperAscii(r.Key);
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Key < b.Key; });
}

// Prints one field per column, so the row needs at least as many fields as there are columns.
// Fields from index amountsFrom on keep the padding FitColumn gave them, while those before it are
// trimmed; the default of 99 lies beyond the rows used here, so all their fields are trimmed.
void PrintFields(Printer& p, const Row& row, std::initializer_list<int> columns, size_t amountsFrom = 99) {
  size_t i = 0;
  for (int column : columns) {
    const std::string& field = row.Fields[i];
    p.PrintAt(column, i >= amountsFrom ? field : Trim(field));
    ++i;
  }
  p.EndLine();
}

// A table's page check: a new page titled with race `x` when the table does not fit.
void CheckPage(ReportPage& page, int16_t x, int counted) {
  // BlockLines must be set before the call, because the whole table is tested and counted in
  // advance. With 60 lines to a page, 50 used and 12 in the block, 50 + 3 + 12 is 65 and a new
  // page starts.
  if (page.LineCount + 3 + page.BlockLines > page.LinesPerPage) {
    page.FirstPage = false;
    page.PrintPageHeader(kOddsTitle + Str(static_cast<long long>(x)) + " - " + RaceName(x));
  }
  page.LineCount += counted + page.BlockLines;
}

void PrintHeads(Printer& p, std::initializer_list<std::pair<int, std::string>> heads, bool endLine = true) {
  p.SetFontBold(true);
  for (const auto& [column, text] : heads) p.PrintAt(column, text);
  if (endLine) p.EndLine();
  p.SetFontBold(false);
}

void PrintBanner(Printer& p, const std::string& banner) {
  p.EndLine();
  p.PrintAt(4, banner);
  p.EndLine();
}

// The calculators pass states in the number itself: 0 is a scratched racer and a negative value
// means no bets. Both have to be caught before the value is turned into a fraction.
std::string StraightOddsText(double v) {
  if (v == 0) return kScratched;
  if (v < 0) return kNoBets;
  std::string num, den;
  OddsToFraction(v, num, den);
  return num + " - " + Trim(den);
}

std::string HandicapText(double hcap) {
  std::string num, den;
  OddsToFraction(hcap, num, den);
  return num + " - " + Trim(den);
}

// Unlike the straight odds, a scratch comes in as a flag and not as the value 0. It is tested
// first, so a scratched pair without bets reads as scratched.
std::string PairOddsText(double v, bool scratched) {
  if (scratched) return " Scratched";
  if (v < 0) return kNoBets;
  std::string num, den;
  OddsToFraction(v, num, den);
  return " " + num + " - " + den;
}

// The four leading fields shared by the pools and straight odds tables; what those append starts
// at index 4.
std::vector<std::string> RacerFields(const Racer& r) {
  return {r.ProgramNbr, CStr(static_cast<long long>(r.BetNbr)), r.PostPos, r.Name};
}

void PrintPools(ReportPage& page, int16_t race) {
  Printer& p = page.P;
  const RaceCard& card = g.card;
  PoolsTable pools = NewPoolsTable();
  AccumulatePools(race, pools);
  // The slot after the last racer holds the race's totals.
  const int16_t totals = static_cast<int16_t>(card.MaxRacerIdx + 1);
  std::vector<Row> rows;
  for (int16_t j = 0; j <= card.MaxRacerIdx; ++j) {
    const Racer& r = card.Racers(race, j);
    Row row;
    if (j == 0) {
      // Slot 0 gathers the invalid bets. Its row appears only when its win, place or show pool is
      // above zero.
      if (pools(btWin, 0) <= Money{} && pools(btPlace, 0) <= Money{} && pools(btShow, 0) <= Money{}) continue;
      row.Fields = {"", "", "", kInvalidBets};
      row.Key = "0";
    } else {
      if (r.Name.empty()) continue;
      row.Fields = RacerFields(r);
      row.Key = RacerSortKey(race, j);
    }
    // Pools are read at the slot found for the bet number, not at j, so coupled racers, who share
    // a number, show the same amounts.
    int16_t at = FindRacerIdx(race, r.BetNbr);
    for (int16_t k = btWin; k <= btShow; ++k) row.Fields.push_back(Amount(pools(k, at), 9));
    rows.push_back(std::move(row));
  }
  SortRows(rows, true);
  int exotic = 0;
  for (int16_t k = btExacta; k <= btPick6; ++k) exotic += Offers(race, k);
  // Racer rows, 4 fixed lines and one line for each exotic bet offered: 8 rows and 3 exotics make
  // 15. The loop that prints the exotic totals must use the same test as the count above.
  page.BlockLines = static_cast<int>(rows.size()) + 4 + exotic;

  CheckPage(page, race, 3);
  PrintBanner(p, "****  Betting Pools  ****");
  p.EndLine();
  // The head line stays open: the first row starts on the next line.
  PrintHeads(p, {{4, "Prgm#"}, {11, "Bet#"}, {18, "Post Pos"}, {28, card.RacerKind + " Name"}, {56, "Win"},
                 {64, "Place"}, {75, "Show"}},
             false);
  for (const Row& row : rows) PrintFields(p, row, {4, 11, 18, 28, 50, 60, 70}, 4);
  p.EndLine();
  p.PrintAt(4, "Totals:");
  p.PrintAt(50, Amount(pools(btWin, totals), 9));
  p.PrintAt(60, Amount(pools(btPlace, totals), 9));
  p.PrintAt(70, Amount(pools(btShow, totals), 9));
  p.EndLine();
  p.EndLine();
  for (int16_t k = btExacta; k <= btPick6; ++k) {
    if (!Offers(race, k)) continue;
    p.PrintAt(4, g.BetTypeName(k) + " Totals:");
    p.PrintAt(45, Amount(pools(k, totals), 15));
    p.EndLine();
  }
  p.EndLine();
}

void PrintWinPlaceShowOdds(ReportPage& page, int16_t race, int16_t type) {
  Printer& p = page.P;
  const RaceCard& card = g.card;
  OddsTable odds = NewOddsTable();
  // Win has a calculator of its own; place and show share one that is told the type.
  if (type == btWin) CalcWinOdds(race, odds);
  else CalcPlaceShowOdds(race, odds, type);
  std::vector<Row> rows;
  for (int16_t j = 1; j <= card.MaxRacerIdx; ++j) {
    const Racer& r = card.Racers(race, j);
    if (r.Name.empty()) continue;
    Row row{RacerFields(r), RacerSortKey(race, j)};
    row.Fields.push_back(StraightOddsText(odds(j)));
    row.Fields.push_back(HandicapText(r.HcapOdds));
    rows.push_back(std::move(row));
  }
  // A race without named racers still prints one blank row. It needs six fields because
  // PrintFields reads one for each of the six columns.
  if (rows.empty()) rows.push_back({std::vector<std::string>(6), ""});
  SortRows(rows, true);
  page.BlockLines = static_cast<int>(rows.size());

  CheckPage(page, race, 3);
  PrintBanner(p, "****  " + g.BetTypeName(type) + " Odds  ****");
  p.EndLine();
  PrintHeads(p, {{4, "Prgm#"}, {11, "Bet#"}, {18, "Post Pos"}, {28, card.RacerKind + " Name"},
                 {55, type == btWin ? "Win Odds" : "Avg Odds"}, {68, "Hndicp Odds"}});
  for (const Row& row : rows) PrintFields(p, row, {4, 11, 18, 28, 55, 68});
  p.EndLine();
}

// Orders pairs by the first racer and then by the second. The blanks between make a shorter first
// key sort ahead of a longer one that begins with it, so 1 comes before 1A whatever the second key
// is.
std::string PairKey(int16_t race1, int16_t slot1, int16_t race2, int16_t slot2) {
  return RacerSortKey(race1, slot1) + std::string(10, ' ') + RacerSortKey(race2, slot2);
}

// One scratched racer is enough to mark the pair as scratched. Labels are cut to 28 characters
// because the columns at 4 and 34 leave only 30 between them.
Row PairRow(int16_t race1, int16_t i, int16_t race2, int16_t j, double value) {
  const RaceCard& card = g.card;
  const bool scratched = card.Racers(race1, i).Scratched || card.Racers(race2, j).Scratched;
  return {{Left(RacerLabel(race1, i), 28), Left(RacerLabel(race2, j), 28), PairOddsText(value, scratched)},
          PairKey(race1, i, race2, j)};
}

void PrintExactaOdds(ReportPage& page, int16_t race) {
  Printer& p = page.P;
  const RaceCard& card = g.card;
  PairOddsTable odds = NewPairOddsTable();
  CalcExactaOdds(race, odds);
  std::vector<Row> rows;
  for (int16_t i = 1; i <= card.MaxRacerIdx; ++i) {
    const Racer& first = card.Racers(race, i);
    if (first.Name.empty()) continue;
    for (int16_t j = 1; j <= card.MaxRacerIdx; ++j) {
      const Racer& second = card.Racers(race, j);
      // Comparing bet numbers drops a racer paired with itself and also with its coupled mates.
      // Order matters in an exacta, so both (i, j) and (j, i) are listed: 10 racers with different
      // numbers give 90 rows.
      if (second.Name.empty() || second.BetNbr == first.BetNbr) continue;
      rows.push_back(PairRow(race, i, race, j, odds(i, j)));
    }
  }
  SortRows(rows, false);
  page.BlockLines = static_cast<int>(rows.size());

  CheckPage(page, race, 3);
  PrintBanner(p, "****  Exacta Odds  ****");
  p.EndLine();
  PrintHeads(p, {{4, Left("Winning " + card.RacerKind, 20)}, {34, Left("Place " + card.RacerKind, 20)}, {64, " Odds"}});
  for (const Row& row : rows) PrintFields(p, row, {4, 34, 64});
}

// thisRace: the pairs of the race and the next race; otherwise of the race before and the race.
void PrintDailyDoubleOdds(ReportPage& page, int16_t race, bool thisRace) {
  Printer& p = page.P;
  const RaceCard& card = g.card;
  // For race 5 this gives races 5 and 6 with thisRace, and 4 and 5 without it. Without it the race
  // must be above 1, which PrintOddsReport checks.
  const int16_t firstRace = thisRace ? race : static_cast<int16_t>(race - 1);
  const int16_t secondRace = static_cast<int16_t>(firstRace + 1);
  PairOddsTable odds = NewPairOddsTable();
  CalcDailyDoubleOdds(firstRace, odds);
  // Once the first race has results, only its winner and the winner's coupled mates stay.
  const int16_t winnerSlot = card.Races(firstRace).Results(1);
  std::vector<Row> rows;
  for (int16_t i = 1; i <= card.MaxRacerIdx; ++i) {
    const Racer& first = card.Racers(firstRace, i);
    if (first.Name.empty()) continue;
    // A winner slot of 0 means no result yet, and all named racers stay. The match is by bet
    // number and not by slot, which is what keeps the coupled mates in.
    if (winnerSlot != 0 && first.BetNbr != card.Racers(firstRace, winnerSlot).BetNbr) continue;
    for (int16_t j = 1; j <= card.MaxRacerIdx; ++j) {
      if (card.Racers(secondRace, j).Name.empty()) continue;
      rows.push_back(PairRow(firstRace, i, secondRace, j, odds(i, j)));
    }
  }
  SortRows(rows, false);
  page.BlockLines = static_cast<int>(rows.size());

  // Counts 5 heading lines where the other tables count 3, for the two lines naming the races.
  CheckPage(page, firstRace, 5);
  PrintBanner(p, thisRace ? "****  Daily Double Odds  ****" : "****  Daily Double Odds (prior race) ****");
  p.PrintAt(4, "First Race  - " + RaceName(firstRace));
  p.EndLine();
  p.PrintAt(4, "Second Race - " + RaceName(secondRace));
  p.EndLine();
  p.EndLine();
  PrintHeads(p, {{4, "Winner First Race"}, {34, "Winner Second Race"}, {64, " Odds"}});
  for (const Row& row : rows) PrintFields(p, row, {4, 34, 64});
}

}  // namespace

// Prints the tables chosen by code for one race, or for all races when race is 0. Races without a
// name are skipped, even one asked for by number. Each race printed starts with its own page
// header, and the tables that follow break the page through CheckPage.
void PrintOddsReport(ReportPage& page, int16_t race, int16_t code) {
  const int16_t first = race == 0 ? 1 : race, last = race == 0 ? kRaceCount : race;
  page.FirstPage = true;
  for (int16_t r = first; r <= last; ++r) {
    if (RaceName(r).empty()) continue;
    page.PrintPageHeader(kOddsTitle + CStr(static_cast<long long>(r)) + " - " + RaceName(r));
    if (code == kOddsPools || code == kOddsAll) PrintPools(page, r);
    // Bet types double as report codes, so a code equal to t selects just that table.
    for (int16_t t = btWin; t <= btShow; ++t)
      if (Offers(r, t) && (code == kOddsAll || code == t)) PrintWinPlaceShowOdds(page, r, t);
    if (Offers(r, btExacta) && (code == kOddsAll || code == btExacta)) PrintExactaOdds(page, r);
    // The test r > 1 comes first because the ones after it look up race r - 1. Asked for by its
    // own code, the prior-race table prints with or without a result; in the full report it needs
    // a winner in the race before.
    if (r > 1 && Offers(r - 1, btDailyDouble) &&
        (code == kOddsDailyDoublePrior || (code == kOddsAll && g.card.Races(r - 1).Results(1) != 0)))
      PrintDailyDoubleOdds(page, r, false);
    if (Offers(r, btDailyDouble) && (code == kOddsAll || code == btDailyDouble)) PrintDailyDoubleOdds(page, r, true);
  }
}

}  // namespace q
