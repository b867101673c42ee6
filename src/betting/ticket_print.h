#pragma once
// Ticket printing: a paper ticket for each entry of the transaction whose bets were sold or
// changed, in "Courier" bold, laid out in character columns through q::Printer. Several finished
// transactions share one print job, which is sent after MaxTransInPrinter transactions, when a
// ticket would not fit on the page, or when the operator releases it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/money.h"

namespace q {

inline constexpr const char* kTicketFont = "Courier";

// One printed line: one racer of one pick of one bet.
struct TicketLine {
  int16_t BetSeq = 0;  // the bet's number within the ticket
  Money Amount;
  std::string TypeText;  // "ATB", "D Double", else the bet type's name
  Money Total;
  int16_t PickNo = 0;
  int16_t BetNbr = 0;
  std::string RacerName;  // first 16 characters
  std::string PostPos;
  std::string ProgramNbr;
  std::string BoxText;  // "Box" or one blank
  friend bool operator==(const TicketLine&, const TicketLine&) = default;
};

// The lines of entry `entry`'s ticket: per bet in TranBets order, per pick, one line for each
// racer of the pick's race carrying its betting number (a coupled field gives several, a number
// no racer carries none).
std::vector<TicketLine> BuildTicketLines(int32_t entry);

// What the closing dialog keeps while it is open: the lines used on the current page.
struct TicketPrintSession {
  int LinesUsed = 0;
};

// Font "Courier" at TicketFontSize (outside 2 to 72 it becomes 10, in the setting too), bold;
// LinesPerPage from the printable height.
void PrepareTicketPrinter();

// The tickets of the open transaction: the copies question, the job held or sent by
// MaxTransInPrinter, one ticket per new or edited entry (Cash and Canc print nothing), and the
// transaction counted into PendingPrintCount.
void PrintTransactionTickets(TicketPrintSession& session);

// One ticket, after the page fit (a ticket that does not fit the page sends the job first).
void PrintTicket(TicketPrintSession& session, int32_t entry);

// Release Print: the job is sent and nothing waits any more.
void ReleasePrintJob();

// The closing dialog's "Print Tickets for Transaction" (ticket printing off): the printer
// prepared, the transaction's tickets printed and the job sent at once. A printer that cannot
// start raises the printer error.
void PrintTicketsNow(TicketPrintSession& session);

// The betting window's print-queue label: " 2 transactions waiting to print."
std::string PrintQueueText();

}  // namespace q
