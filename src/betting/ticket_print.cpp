/*
 * Prints tickets for the open transaction's new and edited entries and decides when the shared
 * print job is sent. BuildTicketLines joins an entry's bets to the racers on the card, and
 * PrintTicket lays the lines out after checking the room left on the page. PrintTransactionTickets
 * runs this over the transaction and keeps PendingPrintCount, which lives in g.betting and so
 * outlasts a session. PrepareTicketPrinter must run before tickets are printed, because the page
 * check relies on the LinesPerPage it measures.
 */
#include "betting/ticket_print.h"

#include <cmath>
#include <utility>

#include "betting/transaction.h"
#include "core/display.h"
#include "core/errors.h"
#include "core/maker.h"
#include "core/printer.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/racecard_file.h"

namespace q {
namespace {

constexpr const char* kAcrossTheBoard = "ATB";
constexpr const char* kDailyDouble = "D Double";
constexpr const char* kBoxed = "Box";
constexpr const char* kMsgMultipleCopies = "Printer is set to multiple copies.\n\rDo you want to reset to 1?";
constexpr const char* kWaitingToPrint = " transactions waiting to print.";
constexpr int kDefaultTicketFontSize = 10;
constexpr int kLinesAroundBets = 4;  // the empty line, the banner, the ticket line and the head line

// The first `n` characters (not bytes) of a text.
std::string Left(const std::string& s, size_t n) {
  // Counts a character at its lead byte, then steps over its UTF-8 continuation bytes (10xxxxxx),
  // so a cut never splits one. A shorter text comes back whole.
  size_t i = 0, chars = 0;
  while (i < s.size() && chars < n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++chars;
  }
  return s.substr(0, i);
}

// A number printed as a number: a blank (or the sign) before it and a blank after it.
std::string Printed(long long v) { return Str(v) + " "; }

Printer& ThePrinter() { return Port<Printer>::Get(); }

bool PrintsATicket(const TranTicket& e) { return IsNewTicket(e) || IsEditedTicket(e); }

}  // namespace

std::vector<TicketLine> BuildTicketLines(int32_t entry) {
  const RaceCard& card = g.card;
  const BettingState& b = g.betting;
  const TranTicket& e = b.TranTickets(entry);
  std::vector<TicketLine> lines;
  int16_t seq = 0;
  for (int32_t j = 1; j <= b.TranBetCount; ++j) {
    const TranBet& bet = b.TranBets(j);
    if (bet.TicketNbr != e.TicketNbr) continue;
    // Raised before the picks are looked at, so a bet that yields no line still uses up its
    // number.
    ++seq;
    const bool multiRace = bet.BetType >= btDailyDouble && bet.BetType <= btPick6;
    for (int p = 1; p <= 6; ++p) {
      const int16_t pick = bet.Picks(p);
      if (pick == 0) continue;
      // In a multi-race bet, pick p belongs to the p-th race counted from the entry's race: with
      // e.Race 3, pick 2 is looked up in race 4. In other bets the picks share e.Race.
      const int race = multiRace ? e.Race + p - 1 : e.Race;
      if (race < 1 || race > kRaceCount) continue;  // no racer carries a pick beyond the last race
      for (int slot = 1; slot <= card.MaxRacerIdx; ++slot) {
        const Racer& racer = card.Racers(race, slot);
        if (racer.BetNbr != pick) continue;
        TicketLine line;
        line.BetSeq = seq;
        line.Amount = bet.Amount;
        line.TypeText = bet.BetType == btAcrossTheBoard ? kAcrossTheBoard
                        : bet.BetType == btDailyDouble  ? kDailyDouble
                                                        : g.BetTypeName(bet.BetType);
        line.Total = bet.Total;
        line.PickNo = static_cast<int16_t>(p);
        line.BetNbr = pick;
        line.RacerName = Left(racer.Name, 16);
        line.PostPos = racer.PostPos;
        line.ProgramNbr = racer.ProgramNbr;
        line.BoxText = bet.Boxed ? kBoxed : " ";
        lines.push_back(std::move(line));
      }
    }
  }
  return lines;
}

void PrepareTicketPrinter() {
  Printer& p = ThePrinter();
  p.SetFontName(kTicketFont);
  if (g.card.TicketFontSize < 2 || g.card.TicketFontSize > 72) g.card.TicketFontSize = kDefaultTicketFontSize;
  p.SetFontSize(g.card.TicketFontSize);
  p.SetFontBold(true);
  // Measured after the font is set, since the text height depends on it. A printable height of
  // 15100 and a text height of 240 give floor(15000 / 240) = 62 lines.
  double lines = std::floor((p.PrintableHeight() - 100) / p.TextHeight("1"));
  // The negated range test also refuses a NaN, before the value is narrowed to 16 bits.
  if (!(lines > -32769 && lines < 32768)) Raise(ErrOverflow);
  g.LinesPerPage = static_cast<int16_t>(lines);
}

void PrintTicket(TicketPrintSession& session, int32_t entry) {
  const RaceCard& card = g.card;
  const TranTicket& e = g.betting.TranTickets(entry);
  const std::vector<TicketLine> lines = BuildTicketLines(entry);
  Printer& p = ThePrinter();

  const int needed = static_cast<int>(lines.size()) + kLinesAroundBets;
  // With LinesPerPage 60 and 50 lines used, a ticket of 7 bet lines needs 11; 61 exceeds 60, so
  // the held job is sent and LinesUsed restarts at 11. The head line is counted even for a ticket
  // without bet lines, which does not print it.
  if (session.LinesUsed + needed <= g.LinesPerPage) {
    session.LinesUsed += needed;
  } else {
    p.EndDoc();
    session.LinesUsed = needed;
    g.betting.PendingPrintCount = 0;
  }

  p.EndLine();
  p.PrintAt(4, std::string("**** ") + kProductName + " - " + kMakerWebAddress + " ****");
  p.Print(Str(static_cast<long long>(card.RaceCardId)) + " - " + Trim(Left(card.RaceCardTitle, 20)) + " ****");
  p.EndLine();
  p.PrintAt(4, "Ticket#: " + Printed(e.TicketNbr));
  p.PrintAt(21, "Race: " + Str(static_cast<long long>(e.Race)) + " - " + Left(card.Races(e.Race).Name, 15));
  p.PrintAt(51, "Bettor: " + Left(card.Bettors(e.Bettor).Name, 20));
  p.EndLine();
  if (!lines.empty()) {
    p.PrintAt(4, "Amount");
    p.PrintAt(12, "Type");
    p.PrintAt(25, "Pick");
    p.PrintAt(31, "Bet#");
    p.PrintAt(38, "Name");
    p.PrintAt(55, "Pgm#");
    p.PrintAt(62, "PP");
    p.PrintAt(69, "Bet Total");
    p.EndLine();
  }
  const TicketLine* previous = nullptr;
  for (const TicketLine& line : lines) {
    const bool newBet = !previous || line.BetSeq != previous->BetSeq;
    if (newBet) {
      p.PrintAt(4, FormatMoney(line.Amount));
      p.PrintAt(12, line.TypeText);
      p.PrintAt(21, line.BoxText);
    }
    // newBet is tested first because previous is still null on the first line. A further racer
    // under the same pick prints without the amount, type, box, pick and total.
    if (newBet || line.PickNo != previous->PickNo) p.PrintAt(25, Printed(line.PickNo));
    p.PrintAt(31, Printed(line.BetNbr));
    p.PrintAt(38, line.RacerName);
    p.PrintAt(56, line.ProgramNbr);
    p.PrintAt(62, line.PostPos);
    if (newBet) p.PrintAt(69, FormatMoney(line.Total));
    p.EndLine();
    previous = &line;
  }
}

void PrintTransactionTickets(TicketPrintSession& session) {
  BettingState& b = g.betting;
  Printer& p = ThePrinter();
  const int copies = p.Copies();
  if (copies == 1) {
    // A printer back at one copy forgets an earlier No, so a later change to multiple copies is
    // asked about again.
    b.CopiesAsked = false;
  } else if (copies > 1 && b.TranTicketCount > 0 && !b.CopiesAsked) {
    if (MsgBox(kMsgMultipleCopies, vbYesNo + vbInformation) == vbYes) p.SetCopies(1);
    else b.CopiesAsked = true;
  }
  // Handles a count already above the maximum, such as 4 waiting when the setting is now 3, before
  // this transaction adds its tickets.
  if (b.PendingPrintCount > g.card.MaxTransInPrinter) {
    p.EndDoc();
    b.PendingPrintCount = 0;
  }
  for (int32_t i = 1; i <= b.TranTicketCount; ++i) {
    b.CurTranTicket = static_cast<decltype(b.CurTranTicket)>(i);
    if (PrintsATicket(b.TranTickets(i))) PrintTicket(session, i);
  }
  // A transaction that printed nothing counts too.
  b.PendingPrintCount = To16(static_cast<long long>(b.PendingPrintCount) + 1);
  // With a maximum of 3, a count reaching 3 sends the job and restarts at 0. If PrintTicket sent
  // the job on a page change, this transaction counts as the first of the new one.
  if (b.PendingPrintCount >= g.card.MaxTransInPrinter) {
    p.EndDoc();
    b.PendingPrintCount = 0;
  }
}

void ReleasePrintJob() {
  ThePrinter().EndDoc();
  g.betting.PendingPrintCount = 0;
}

void PrintTicketsNow(TicketPrintSession& session) {
  PrepareTicketPrinter();
  PrintTransactionTickets(session);
  // Sends what is still held, since PrintTransactionTickets leaves the job open while the count is
  // below MaxTransInPrinter.
  ReleasePrintJob();
}

std::string PrintQueueText() { return Str(static_cast<long long>(g.betting.PendingPrintCount)) + kWaitingToPrint; }

}  // namespace q
