/*
 * Keeps the open transaction's entries and bets in two growing tables of g.betting and sums them
 * up for the window. Bets are tied to their entry by ticket number, not by index, so cancelling an
 * entry works through that number. Cancelled entries keep their place in the table, so entry
 * indexes stay valid and loops run over the full count.
 */
#include "betting/transaction.h"

#include <limits>
#include <utility>

#include "core/display.h"
#include "core/errors.h"
#include "core/text.h"

namespace q {
namespace {

// One more element: the counter first (within its own width), then the table to counter + 1.
template <class T, class Count>
int32_t Append(Table<T>& table, Count& count) {
  // Refused before anything changes. From a count of 2 the table grows to upper bound 4 and index
  // 3 is returned; the count is stored last, so a growth that fails leaves it as it was.
  if (count == std::numeric_limits<Count>::max()) Raise(ErrOverflow);
  const Count n = static_cast<Count>(count + 1);
  table.RedimPreserve(n + 1);
  count = n;
  return n;
}

}  // namespace

bool IsCancelled(const TranTicket& e) { return e.Action == kActCanc; }
bool IsNewTicket(const TranTicket& e) { return e.Action == kActNew || e.Action == kActENew; }
bool IsEditedTicket(const TranTicket& e) { return e.Action == kActEdit || e.Action == kActReEd; }
bool IsCashEntry(const TranTicket& e) { return e.Action == kActCash || e.Action == kActColl; }

void ResetTransaction() {
  BettingState& b = g.betting;
  b.TranTickets.Redim(1);
  b.TranBets.Redim(1);
  b.CurTranTicket = 0;
  b.SelTranBet = 0;
  b.TranBetCount = 0;
  b.TranTicketCount = 0;
  // New tickets are numbered from LastTicketNbr again. PendingPrintCount and CopiesAsked are left
  // alone, as they span several transactions.
  b.NewTicketCount = 0;
}

int32_t AppendTranTicket() { return Append(g.betting.TranTickets, g.betting.TranTicketCount); }
int32_t AppendTranBet() { return Append(g.betting.TranBets, g.betting.TranBetCount); }

int32_t FindEntry(int32_t ticketNbr) {
  // Cancelled entries carry 0, so without this test a search for 0 could return one of them.
  if (ticketNbr == 0) return 0;
  for (int32_t i = 1; i <= g.betting.TranTicketCount; ++i)
    if (g.betting.TranTickets(i).TicketNbr == ticketNbr) return i;
  return 0;
}

void CancelEntry(int32_t entry) {
  BettingState& b = g.betting;
  TranTicket& e = b.TranTickets(entry);
  // Saved before it is cleared, because the bets are matched by it. For an entry already cancelled
  // it is 0, and the bets are not searched.
  const int32_t t = e.TicketNbr;
  e.Action = kActCanc;
  e.TicketNbr = 0;
  if (t == 0) return;
  for (int32_t j = 1; j <= b.TranBetCount; ++j) {
    TranBet& bet = b.TranBets(j);
    if (bet.TicketNbr != t) continue;
    bet.Amount = Money{};
    bet.BetType = 0;
    bet.TicketNbr = 0;
    bet.Total = Money{};
  }
}

bool TransactionChanged() {
  for (int32_t i = 1; i <= g.betting.TranTicketCount; ++i)
    if (!IsCancelled(g.betting.TranTickets(i))) return true;
  return false;
}

TransactionSummary SummarizeTransaction() {
  constexpr const char* kNewTicket = "New ticket";
  constexpr const char* kEditTicket = "Edit ticket";
  constexpr const char* kCashTicket = "Cash ticket";
  constexpr const char* kCollectTicket = "Collect ticket";

  TransactionSummary s;
  for (int32_t i = 1; i <= g.betting.TranTicketCount; ++i) {
    const TranTicket& e = g.betting.TranTickets(i);
    if (IsCancelled(e)) continue;
    SummaryRow row;
    // The row's position is no substitute for the index: with entry 2 of 3 cancelled, the second
    // row holds entry 3.
    row.Entry = i;
    const Money amount = e.EntryAmount();
    if (IsNewTicket(e)) {
      row.Action = kNewTicket;
      s.Bet += e.NewAmtBet;
    } else if (IsCashEntry(e)) {
      if (amount >= Money{}) {
        row.Action = kCollectTicket;
        s.Collected += amount;
      } else {
        row.Action = kCashTicket;
        // The amount is negative here, so subtracting it builds a positive total: -12.50 adds
        // 12.50 to Cashed. A zero amount counts as collected.
        s.Cashed -= amount;
      }
    } else if (IsEditedTicket(e)) {
      row.Action = kEditTicket;
      s.Bet += amount;
    }
    if (e.TicketNbr != 0) row.Ticket = CStr(static_cast<long long>(e.TicketNbr));
    row.Bettor = std::as_const(g.card).Bettors(e.Bettor).Name;
    if (e.Race != 0) row.Race = Str(static_cast<long long>(e.Race)) + " - " + std::as_const(g.card).Races(e.Race).Name;
    row.Amount = FormatMoney(amount);
    s.Rows.push_back(std::move(row));
  }
  s.BetText = FormatMoney(s.Bet);
  s.CashedText = FormatMoney(s.Cashed);
  s.CollectedText = FormatMoney(s.Collected < Money{} ? -s.Collected : s.Collected);
  // With 20.00 bet, 12.50 cashed and 5.00 collected, the net is 12.50.
  s.NetText = FormatMoney(s.Bet - s.Cashed + s.Collected);
  return s;
}

}  // namespace q
