// The bettor listing and the listed-bets report (the bet list window as shown).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/store.h"
#include "core/text.h"
#include "reports/bet_list.h"
#include "reports/reports.h"

namespace q {
namespace {

constexpr const char* kAllBetsText = "All Bets";
constexpr const char* kWinnersOnlyText = "Winners Only";

// The additional information in lines of at most 70 characters from column 10: a paragraph of
// up to 71 characters before a line break prints whole, a longer one in pieces of 70.
void PrintInfo(Printer& p, std::string rest) {
  for (;;) {
    std::string piece;
    bool last = false;
    size_t lf = rest.find('\n');
    if (lf != std::string::npos) {
      // The break is CR LF as stored; a lone LF counts the same, and the CR is not printed.
      size_t end = lf > 0 && rest[lf - 1] == '\r' ? lf - 1 : lf;
      if (end > 71) {
        piece = Left(rest, 70);
        rest.erase(0, piece.size());
      } else {
        piece = rest.substr(0, end);
        rest.erase(0, lf + 1);
      }
    } else if (rest.size() > 70) {
      piece = Left(rest, 70);
      rest.erase(0, piece.size());
    } else {
      piece = rest;
      last = true;
    }
    p.PrintAt(10, Trim(piece));
    p.EndLine();
    if (last) return;
  }
}

void PrintBetListHeader(ReportPage& page, const BetListView& list) {
  Printer& p = page.P;
  page.PrintPageHeader(kTitleBetListing);
  p.PrintAt(4, Left(list.RaceText(), 20));
  p.PrintAt(25, Left(list.BettorText(), 20));
  p.PrintAt(46, Left(list.BetTypeText(), 20));
  p.PrintAt(68, list.AllBets() ? kAllBetsText : kWinnersOnlyText);
  p.EndLine();
  p.EndLine();
  page.LineCount += 6;
  std::array<std::string, kBetListCols> h;
  for (int c = 0; c < kBetListCols; ++c) h[static_cast<size_t>(c)] = Trim(list.Cell(0, c));
  h[blcCollected] = "Coll'd";
  h[blcDistributed] = "Dist'd";
  for (int c = blcCollected; c <= blcAmount; ++c) h[static_cast<size_t>(c)] = FitColumn(h[static_cast<size_t>(c)], 8);
  p.SetFontBold(true);
  static constexpr std::pair<int, int> kHeads[] = {{4, blcTicket},  {11, blcRaceName}, {24, blcBettor}, {37, blcCollected},
                                                   {46, blcDistributed}, {55, blcTotal}, {64, blcWon},    {73, blcAmount},
                                                   {82, blcBetType}, {95, blcBox},       {100, blcPicks}};
  for (const auto& [column, c] : kHeads) p.PrintAt(column, h[static_cast<size_t>(c)]);
  p.EndLine();
  p.SetFontBold(false);
  p.EndLine();
}

}  // namespace

void PrintBettorListing(ReportPage& page) {
  Printer& p = page.P;
  const RaceCard& card = g.card;
  page.FirstPage = true;
  page.PrintPageHeader(kTitleBettors);
  struct Row {
    const Bettor* B;
    std::string Key;
  };
  std::vector<Row> rows;
  for (int16_t b = 1; b <= card.BettorCount; ++b) {
    const Bettor& bettor = card.Bettors(b);
    if (!bettor.Name.empty()) rows.push_back({&bettor, ToUpperAscii(bettor.Name)});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Key < b.Key; });
  page.BlockLines = 3;
  page.BreakIfPast(page.BlockLines, kTitleBettors);
  // An empty list prints as one bettor without a name: an empty line and the bettor's empty line.
  static const Bettor kNoBettor;
  if (rows.empty()) rows.push_back({&kNoBettor, ""});
  for (const Row& row : rows) {
    const Bettor& b = *row.B;
    p.PrintAt(4, Left(Trim(b.Name), 25));
    p.PrintAt(30, Left(Trim(b.Phone), 15));
    p.PrintAt(46, Left(Trim(b.Email), 30));
    p.EndLine();
    if (!b.Info.empty()) PrintInfo(p, b.Info);
    p.EndLine();
  }
}

void PrintListedBets(ReportPage& page, BetListView& list) {
  Printer& p = page.P;
  // The grid is hidden while it is read, and shown again however the report ends.
  struct GridHidden {
    BetListView& List;
    explicit GridHidden(BetListView& list) : List(list) { List.SetGridVisible(false); }
    ~GridHidden() { List.SetGridVisible(true); }
  } hidden(list);
  page.FirstPage = true;
  PrintBetListHeader(page, list);
  long long lastTicket = 0;
  std::array<std::string, kBetListCols> t;
  const int rows = list.Rows();
  for (int r = 1; r < rows; ++r) {
    if (page.LineCount > page.LinesPerPage) PrintBetListHeader(page, list);
    else ++page.LineCount;
    for (int c = 0; c < kBetListCols; ++c) {
      std::string text = list.Cell(r, c);
      switch (c) {
        case blcTicket: text = FitColumn(text, 6); break;
        case blcRaceName: case blcBettor: case blcBetType: case blcPicks: text = Left(text, 12); break;
        case blcCollected: case blcDistributed: case blcTotal: case blcWon: case blcAmount: text = FitColumn(text, 8); break;
        default: break;
      }
      t[static_cast<size_t>(c)] = std::move(text);
    }
    // The ticket's part prints on its first row only; a separator row (no ticket) prints empty.
    const double ticket = Val(t[blcTicket]);
    if (ticket != static_cast<double>(lastTicket)) {
      lastTicket = std::llround(ticket);
      p.PrintAt(4, t[blcTicket]);
      p.PrintAt(11, t[blcRaceName]);
      p.PrintAt(24, t[blcBettor]);
      p.PrintAt(37, t[blcCollected]);
      p.PrintAt(46, t[blcDistributed]);
    }
    p.PrintAt(55, t[blcTotal]);
    p.PrintAt(64, t[blcWon]);
    p.PrintAt(73, t[blcAmount]);
    p.PrintAt(82, t[blcBetType]);
    p.PrintAt(95, t[blcBox]);
    p.PrintAt(99, t[blcPicks]);
    p.EndLine();
  }
  p.EndLine();
  p.PrintAt(1, "Amount Bet: " + Trim(list.TotalCaption()) + "  Won: " + Trim(list.WonCaption()) + "  Collected: " +
                   Trim(list.CollectedCaption()) + "  Distributed: " + Trim(list.DistributedCaption()) + "   " +
                   list.DueCaption());
  p.EndLine();
  p.EndDoc();
}

}  // namespace q
