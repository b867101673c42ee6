#pragma once
// Finishing a transaction into the running card: each live entry's ticket into Tickets (new
// tickets extend the table), its bets into Bets, then the recovery lines, the tickets printed,
// the transaction emptied and, every BackupEvery transactions, the offer to save.
//
// The commit is all or nothing. It is first planned against the card as it stands, every bound,
// index and slot checked and every bet given its slot, while nothing changes; only a plan that
// holds is laid down, and laying it down cannot fail half way. A stored ticket's bets go back
// into their own slots (their payoffs stay theirs); new bets take the lowest free slots of the
// ticket's race, and the payoff fields of such a slot are emptied, so no stale payoff of an
// earlier bet is ever counted for the ticket that now holds the slot.
#include <functional>
#include <string>

#include "core/errors.h"

namespace q {

struct TicketPrintSession;

// Why the open transaction cannot be committed into the running card, or empty when it can: a
// new or edited ticket whose race has results meanwhile or is no longer set up, a new number
// already in use, a stored ticket that changed in the card since it joined. The text names the
// ticket.
std::string TransactionRefusal();

// Commits the open transaction into the running card. A refusal (the text above) beeps and shows
// the message and changes nothing; true when committed. Sets SelTicket to each entry as it goes,
// raises LastTicketNbr and MaxBetIdx as needed and sets DataChanged.
bool CommitTransaction();

// Where the finishing steps reach beyond the logic.
struct FinishSteps {
  std::function<void()> Save;                            // File/Save (from the backup question)
  std::function<void(const RuntimeError&)> ReportError;  // the window's error report
  std::function<void()> PointerBack;                     // the default pointer, before the question
};

// The closing dialog's OK once both allocation checks have passed: CommitTransaction, then, the
// commit being complete, AbortFlag = False, the recovery lines (RecoveryOn), the tickets printed
// (PrintTicketsOn), the transaction emptied and the backup question. An error in the recovery
// lines or the printing is reported and the remaining steps go on. True when committed.
bool FinishTransaction(TicketPrintSession& print, const FinishSteps& steps);

// The backup question after a finished transaction: TransSinceSave is counted up and, at
// BackupEvery (above 0), one beep and OK/Cancel; OK runs `save`. Either answer restarts the count.
void CountFinishedTransaction(const std::function<void()>& save);

// The free-slot hints are good while the betting window is open; they are dropped when it opens
// and closes (the card may be replaced only while it is closed).
void ForgetFreeSlotHints();

}  // namespace q
