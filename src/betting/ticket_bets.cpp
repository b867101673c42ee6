/*
 * Moves a ticket's bets between the transaction's table TranBets and the working copy TempBets,
 * and settles what accepting or dropping the ticket does to its entry. LoadTempBets fills the copy
 * for g.SelTicket, StoreTempBet and DeleteTempBet change it, and SaveTempBets lays it back; edits
 * reach TranBets only then. BetType 0 marks an empty element in both tables, so a deleted bet
 * leaves a gap and the other indexes stay valid.
 */
#include "betting/ticket_bets.h"

#include "betting/transaction.h"

#include "core/display.h"
#include "core/errors.h"
#include "core/store.h"
#include "core/text.h"

namespace q {
namespace {

bool IsNewTicketAction(const std::string& action) { return action == kActNew || action == kActENew; }

}  // namespace

void LoadTempBets() {
  BettingState& b = g.betting;
  b.TempBets.Redim(1);
  b.TempBetCount = 0;
  for (int32_t k = 1; k <= b.TranBetCount; ++k) {
    const TranBet& bet = b.TranBets(k);
    if (bet.BetType == 0 || bet.TicketNbr != g.SelTicket) continue;
    b.TempBetCount = To16(static_cast<long long>(b.TempBetCount) + 1);
    b.TempBets.RedimPreserve(b.TempBetCount + 1);
    b.TempBets(b.TempBetCount) = bet;
  }
}

void SaveTempBets() {
  BettingState& b = g.betting;
  EmptyTicketBets(g.SelTicket);
  // The search for a free element only moves forward, which keeps the bets in order. With three
  // elements of which only the second is in use, three bets go to 1 and 3 and then to a new
  // element 4.
  int32_t free = 1;
  for (int16_t t = 1; t <= b.TempBetCount; ++t) {
    const TranBet& bet = b.TempBets(t);
    if (bet.BetType == 0) continue;
    while (free <= b.TranBetCount && b.TranBets(free).BetType != 0) ++free;
    if (free > b.TranBetCount) free = AppendTranBet();
    b.TranBets(free) = bet;
  }
}

void StoreTempBet(const BetDraft& draft, Money total) {
  BettingState& b = g.betting;
  if (b.CurTempBet == 0) {
    b.TempBetCount = To16(static_cast<long long>(b.TempBetCount) + 1);
    b.TempBets.RedimPreserve(b.TempBetCount + 1);
    // CurTempBet now names the new element, so storing again changes this bet instead of adding
    // another.
    b.CurTempBet = b.TempBetCount;
  }
  TranBet& bet = b.TempBets(b.CurTempBet);
  bet.Race = g.SelRace;
  bet.Amount = draft.Amount;
  bet.TicketNbr = b.TranTickets(b.CurTranTicket).TicketNbr;
  // A tick left in the hidden Boxed box must not make a Win or a Pick bet "boxed".
  bet.Boxed = draft.Boxed && (draft.BetType == btExacta || draft.BetType == btTrifecta);
  bet.Total = total;
  // Gaps between picks are closed and the rest is zeroed: picks 3, none, 7 are stored as 3, 7, 0,
  // 0, 0, 0.
  int k = 1;
  for (const auto& pick : draft.Picks)
    if (pick) bet.Picks(k++) = *pick;
  for (; k <= 6; ++k) bet.Picks(k) = 0;
  bet.BetType = draft.BetType;
}

void DeleteTempBet(int16_t index) {
  TranBet& bet = g.betting.TempBets(index);
  bet.Amount = Money{};
  bet.Boxed = false;
  bet.Total = Money{};
  bet.Picks.Fill(0);
  // The element keeps its ticket number; type 0 alone makes the listing, the total and
  // SaveTempBets pass over it.
  bet.BetType = 0;
}

std::string PicksText(const TranBet& bet) {
  std::string text;
  for (int k = 1; k <= 6; ++k) {
    if (bet.Picks(k) == 0) continue;
    if (!text.empty()) text += ", ";
    text += Str(static_cast<long long>(bet.Picks(k)));
  }
  return text;
}

TicketBets ListTicketBets() {
  const BettingState& b = g.betting;
  TicketBets list;
  const int32_t ticket = b.TranTickets(b.CurTranTicket).TicketNbr;
  for (int16_t i = 1; i <= b.TempBetCount; ++i) {
    const TranBet& bet = b.TempBets(i);
    if (bet.TicketNbr != ticket || bet.BetType == 0) continue;
    TicketBetRow row;
    row.TempIndex = i;
    row.Cells = {CStr(static_cast<long long>(bet.BetSlot)),
                 FormatMoney(bet.Total),
                 FormatMoney(bet.Amount),
                 GridBetTypeName(bet.BetType),
                 bet.Boxed ? "X" : " ",
                 PicksText(bet),
                 CStr(static_cast<long long>(i))};
    list.Rows.push_back(std::move(row));
    list.Total += bet.Total;
  }
  return list;
}

void UpdateAcceptedEntry(Money ticketTotal) {
  BettingState& b = g.betting;
  TranTicket& entry = b.TranTickets(b.CurTranTicket);
  const std::string& action = b.TicketAction;
  if (IsNewTicketAction(action)) {
    bool anyBet = false;
    for (int16_t i = 1; i <= b.TempBetCount && !anyBet; ++i)
      anyBet = b.TempBets(i).TicketNbr == entry.TicketNbr && b.TempBets(i).BetType != 0;
    if (anyBet) {
      // An entry reopened as kActENew becomes a plain new ticket again.
      entry.Action = kActNew;
      entry.NewAmtBet = ticketTotal;
      entry.CollectTo = ticketTotal;
    } else {
      // A new ticket accepted without bets keeps its entry and number but loses bettor and race.
      entry.Bettor = 0;
      entry.Race = 0;
      entry.Action = kActCanc;
    }
  } else if (action == kActCash) {
    entry.Action = kActCash;
  } else if (action == kActEdit || action == kActReEd) {
    entry.NewAmtBet = ticketTotal;
    entry.CollectTo = ticketTotal;
    entry.DistributeTo = entry.AmtWon;
  }
}

void DropTicketFromTransaction(bool joinedForThisOpening) {
  BettingState& b = g.betting;
  // Entries are dropped by lowering the count, which can only remove the last one: with three
  // entries, entry 3 can go but entry 2 cannot.
  if (!joinedForThisOpening || b.CurTranTicket != b.TranTicketCount || b.CurTranTicket < 1) return;
  TranTicket& entry = b.TranTickets(b.CurTranTicket);
  const bool isNew = entry.Action == kActNew;
  if (!isNew && entry.Action != kActEdit) return;
  // The entry's bets go with it: a stored ticket's copied bets, or a new ticket's whose number is
  // about to be handed out again.
  EmptyTicketBets(entry.TicketNbr);
  b.TranTicketCount -= 1;
  if (isNew) b.NewTicketCount -= 1;
}

}  // namespace q
