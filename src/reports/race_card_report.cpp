// The race card report: per named race its head, its racers in the order of the identification
// mode and, once it has results, the finishers and the payouts decided in it.
#include <algorithm>
#include <array>
#include <vector>

#include "core/display.h"
#include "core/rounding.h"
#include "core/store.h"
#include "core/text.h"
#include "payouts/lookups.h"
#include "payouts/payout_table.h"
#include "reports/reports.h"

namespace q {
namespace {

constexpr const char* kResultsHead = "Results";
constexpr const char* kBetsAllowed = "Bets Allowed for this race are:";
constexpr const char* kMinimumBet = "Minimum Bet: ";
constexpr const char* kCorrectNoteTail = " cor)";

std::string P5(const std::string& s) { return PadNumber(s, 5); }
std::string T(long long n) { return CStr(n); }

// One racer line: program number, betting number, post position, name, handicap odds; the key.
struct RacerLine {
  std::array<std::string, 5> Cells;
  std::string Key;
};

// The number modes pad to width 5 so that comparing text follows number order: 9 sorts before 10,
// where an unpadded "10" would come first. What is appended after the number settles ties. A mode
// that matches none of the four gives every racer the same empty key, and the stable sort then
// leaves them in slot order.
std::string RacerKey(const Racer& r) {
  const std::string& mode = g.card.RacerIdMode;
  if (mode == kIdBettingNumber) return P5(Str(static_cast<long long>(r.BetNbr))) + r.ProgramNbr + r.Name;
  if (mode == kIdProgramNumber) return P5(r.ProgramNbr) + r.Name;
  if (mode == kIdPostPosition) return P5(r.PostPos) + r.Name;
  if (mode == kIdName) return r.Name;
  return "";
}

std::vector<RacerLine> RacerLines(int16_t race) {
  const RaceCard& card = g.card;
  std::vector<RacerLine> lines;
  for (int16_t s = 1; s <= card.MaxRacerIdx; ++s) {
    const Racer& r = card.Racers(race, s);
    if (r.Name.empty()) continue;
    std::string num, den;
    OddsToFraction(r.HcapOdds, num, den);
    // The name is cut to 21 characters so that, printed from column 28, it ends by column 48,
    // clear of the odds at column 50. The key is upper-cased to keep case out of the order.
    lines.push_back({{P5(r.ProgramNbr), P5(Str(static_cast<long long>(r.BetNbr))), r.PostPos, Left(r.Name, 21),
                      num + "-" + den},
                     ToUpperAscii(RacerKey(r))});
  }
  // A race without a named racer still gets one blank line, so the block is never counted or
  // printed with zero racer lines.
  if (lines.empty()) lines.push_back({});
  std::stable_sort(lines.begin(), lines.end(), [](const RacerLine& a, const RacerLine& b) { return a.Key < b.Key; });
  return lines;
}

// The multi-race bet type k (6 to 10) whose sequence ends at `race`: its first race, 0 when the
// sequence would start before race 1 or its first race does not offer it.
int16_t SequenceStart(int16_t race, int16_t k) {
  // A Daily Double (6) ending at race 5 starts at 5 - 6 + 5 = 4 and covers two races; a type 10
  // sequence ending at race 9 starts at 4 and covers six.
  int start = race - k + 5;
  if (start < 1 || !g.card.Races(start).BetTypeAllowed(k)) return 0;
  return static_cast<int16_t>(start);
}

void PrintRaceHeader(ReportPage& page, int16_t race) {
  Printer& p = page.P;
  const Race& r = g.card.Races(race);
  // The break is decided once, for the head, racers and results together, before any of them is
  // printed. BlockLines must therefore already hold this race's racer and result lines.
  page.BreakIfPast(12 + page.BlockLines, kTitleRaceCard);
  // The whole block is booked in advance, since the prints that follow leave LineCount alone. This
  // has to come after the break, which may set LineCount back to 7.
  page.LineCount += 15 + page.BlockLines;
  // When the race before ended on its fifth finisher with no exotic line after it, that line is
  // still open and is closed here; otherwise this leaves a blank line.
  p.EndLine();
  p.PrintAt(4, std::string(77, '*'));
  p.EndLine();
  p.EndLine();
  p.SetFontBold(true);
  p.PrintAt(4, "Race " + Str(static_cast<long long>(race)) + ": " + r.Name);
  p.EndLine();
  p.EndLine();
  p.PrintAt(4, kBetsAllowed);
  p.EndLine();
  std::string allowed;
  for (int16_t k = btWin; k <= btPick6; ++k)
    if (r.BetTypeAllowed(k)) allowed += "  " + g.BetTypeName(k);
  if (!allowed.empty()) p.PrintAt(6, allowed);
  p.EndLine();
  p.EndLine();
  p.PrintAt(4, kMinimumBet + FormatAmount(r.MinBet));
  p.EndLine();
  p.EndLine();
  p.PrintAt(4, "Prgm#");
  p.PrintAt(11, "Bet#");
  p.PrintAt(18, "Post Pos");
  p.PrintAt(28, g.card.RacerKind + " Name");
  p.PrintAt(50, "Handicap Odds");
  p.EndLine();
  p.SetFontBold(false);
}

std::string Finisher(int16_t race, int place) {
  // Results holds a racer's slot in the race, not a program or betting number. The cut to 30
  // characters keeps the text from column 4 clear of column 36, where the betting number or an
  // exotic line starts.
  const Racer& r = g.card.Racers(race, g.card.Races(race).Results(place));
  return Left(r.ProgramNbr + " - " + r.Name, 30);
}

// Empty when the best paid bets had every pick right. With 6 picks and 5 as the most correct paid,
// the note is " (5 cor)".
std::string CorrectNote(int16_t mostCorrect, int picks) {
  if (mostCorrect >= picks) return "";
  return " (" + T(mostCorrect) + kCorrectNoteTail;
}

void PrintResults(ReportPage& page, int16_t race) {
  Printer& p = page.P;
  const RaceCard& card = g.card;
  const Race& r = card.Races(race);
  WinNumbers w;
  WinningBetNumbers(race, w);
  auto v = [&](int16_t type, int slot) { return PayoutText(card.Payouts(race, type, slot).Ratio, r.RoundTo); };

  p.SetFontBold(true);
  p.PrintAt(4, kResultsHead);
  p.PrintAt(36, "Bet#");
  p.PrintAt(46, "Win");
  p.PrintAt(56, "Place");
  p.PrintAt(66, "Show");
  p.EndLine();
  p.SetFontBold(false);
  p.PrintAt(4, Finisher(race, 1));
  p.PrintAt(36, Str(static_cast<long long>(w(1))));
  p.PrintAt(46, v(btWin, 1));
  p.PrintAt(56, v(btPlace, 1));
  p.PrintAt(66, v(btShow, 1));
  p.EndLine();
  p.PrintAt(4, Finisher(race, 2));
  p.PrintAt(36, Str(static_cast<long long>(w(2))));
  p.PrintAt(56, v(btPlace, 2));
  p.PrintAt(66, v(btShow, 2));
  p.EndLine();
  p.PrintAt(4, Finisher(race, 3));
  p.PrintAt(36, Str(static_cast<long long>(w(3))));
  p.PrintAt(66, v(btShow, 3));
  p.EndLine();
  // The fourth and fifth finishers leave their lines open: the first exotic line continues the
  // fifth one at column 36.
  p.PrintAt(4, Finisher(race, 4));
  p.PrintAt(4, Finisher(race, 5));

  if (r.BetTypeAllowed(btExacta)) {
    p.PrintAt(36, g.BetTypeName(btExacta) + " -" + T(w(1)) + "," + T(w(2)) + CorrectNote(r.MostCorrectPaid(btExacta), 2));
    p.PrintAt(66, v(btExacta, 1));
    p.EndLine();
  }
  if (r.BetTypeAllowed(btTrifecta)) {
    p.PrintAt(36, g.BetTypeName(btTrifecta) + " -" + T(w(1)) + "," + T(w(2)) + "," + T(w(3)) +
                      CorrectNote(r.MostCorrectPaid(btTrifecta), 3));
    p.PrintAt(66, v(btTrifecta, 1));
    p.EndLine();
  }
  for (int16_t k = btDailyDouble; k <= btPick6; ++k) {
    // The same test counted this line into BlockLines, so a change to one place must be made in
    // the other or the page breaks drift.
    int16_t start = SequenceStart(race, k);
    if (start == 0) continue;
    std::string text = g.BetTypeName(k) + " -";
    for (int16_t leg = start; leg <= race; ++leg)
      text += T(card.Racers(leg, card.Races(leg).Results(1)).BetNbr) + ",";
    // k - 4 is the number of legs: 2 for type 6, up to 6 for type 10.
    text += CorrectNote(r.MostCorrectPaid(k), k - 4);
    p.PrintAt(36, text);
    p.PrintAt(66, SequencePayoutText(card.Payouts(race, k, 1).Ratio, r.RoundTo));
    p.EndLine();
  }
}

}  // namespace

// The ratio is the profit per dollar staked, so a $2.00 bet returns twice the ratio plus its
// stake: 1.5 gives 5.00 before rounding down. A ratio of 0 still pays, returning the 2.00.
std::string PayoutText(double ratio, int16_t roundTo) {
  if (ratio < 0) return kPayoutTextNoPay;
  return FormatAmount(RoundDown(2 * ratio + 2, roundTo));
}

// The incomplete marker is compared after rounding to a whole number, so a tiny floating-point
// difference does not hide it. Other negative ratios read as no pay.
std::string SequencePayoutText(double ratio, int16_t roundTo) {
  // The sign is tested on the ratio itself: rounded first, a small negative ratio would read as
  // a payout.
  if (ratio < 0) return RoundHalfUp(ratio, 0) == kRatioIncomplete ? kPayoutTextIncomplete : kPayoutTextNoPay;
  return FormatAmount(RoundDown(2 * ratio + 2, roundTo));
}

void PrintRaceCardReport(ReportPage& page) {
  Printer& p = page.P;
  const RaceCard& card = g.card;
  // Makes the header start at page 1 without asking the printer for a new page, whatever the page
  // object printed before.
  page.FirstPage = true;
  page.PrintPageHeader(kTitleRaceCard);
  for (int16_t race = 1; race <= kRaceCount; ++race) {
    const Race& r = card.Races(race);
    if (r.Name.empty()) continue;
    std::vector<RacerLine> lines = RacerLines(race);
    page.BlockLines = static_cast<int>(lines.size());
    const bool results = r.Results(1) != 0;
    if (results) {
      // Each allowed bet type adds 1 as a bool. With 8 racers, Exacta, Trifecta and one sequence
      // ending here, BlockLines is 8 + 6 + 2 + 1 = 17.
      page.BlockLines += 6 + r.BetTypeAllowed(btExacta) + r.BetTypeAllowed(btTrifecta);
      for (int16_t k = btDailyDouble; k <= btPick6; ++k) page.BlockLines += SequenceStart(race, k) != 0;
    }
    PrintRaceHeader(page, race);
    for (const RacerLine& line : lines) {
      static constexpr int kColumns[] = {4, 11, 18, 28, 50};
      for (int c = 0; c < 5; ++c) p.PrintAt(kColumns[c], Trim(line.Cells[static_cast<size_t>(c)]));
      p.EndLine();
    }
    p.EndLine();
    if (results) PrintResults(page, race);
  }
}

}  // namespace q
