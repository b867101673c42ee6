/*
 * Selects bets from g.card by race, bettor, type and payoff, totals them, and makes the texts of
 * their grid cells. BuildBetList first marks the tickets that pass, then gathers their bets by
 * whichever of two scans is shorter, and finally adds totals and separator rows. A row holds only
 * ticket, race and slot, so BetListCellWriter goes back to g.card for the texts; a card changed
 * after the build shows its new values beside the old totals. CountsPart decides in both places
 * whether a bet counts as a third.
 */
#include "reports/bet_list.h"

#include <algorithm>

#include "core/display.h"
#include "core/store.h"
#include "core/text.h"

namespace q {
namespace {

bool TypeFilterTakesParts(int16_t f) { return f == btWin || f == btPlace || f == btShow; }

bool Listed(const Bet& bet, int32_t ticket, const BetListFilter& f) {
  // An emptied slot keeps the number of the ticket it held: it is no bet of that ticket.
  if (bet.TicketNbr != ticket || bet.BetType == 0) return false;
  if (f.WinnersOnly && bet.Payoff <= Money{}) return false;
  return f.BetType == 0 || bet.BetType == f.BetType || (TypeFilterTakesParts(f.BetType) && bet.BetType == btAcrossTheBoard);
}

// An Across the Board bet under a Win, Place or Show filter counts its third and that part.
bool CountsPart(const Bet& bet, const BetListFilter& f) {
  return bet.BetType == btAcrossTheBoard && TypeFilterTakesParts(f.BetType);
}
// Stays a double so that each caller settles the fraction itself: BuildBetList converts it to
// Money for the total, Cells formats it directly. A total of 10.00 gives 3.333...
double ThirdOfTotal(const Bet& bet) { return bet.Total.ToDouble() / 3; }
Money PartWon(const Bet& bet, int16_t f) {
  return f == btWin ? bet.WinPart : f == btPlace ? bet.PlacePart : bet.ShowPart;
}

// Ten places are enough for the largest int32_t, 2147483647.
std::string TicketKey(int32_t ticket) { return PadNumber(CStr(static_cast<long long>(ticket)), 10); }

}  // namespace

std::string BetList::DueText() const {
  // With 100 bet, 80 collected, 50 won and 20 distributed, the net is 20 - 30 = -10; the sign is
  // turned so that the text says 10.00 is owed out.
  Money n = Net();
  if (n >= Money{}) return kNetHead + FormatAmount(n) + kNetDueIn;
  return kNetHead + FormatAmount(-n) + kNetOwedOut;
}

BetList BuildBetList(const BetListFilter& filter) {
  const RaceCard& card = g.card;
  BetList list;
  list.Filter = filter;
  // Collected and Distributed are kept per ticket, so they can only be set against the bets when
  // no filter drops some of a ticket's bets.
  list.ShowCollected = filter.BetType == 0 && !filter.WinnersOnly;
  const int16_t firstRace = filter.Race == 0 ? 1 : filter.Race;
  const int16_t lastRace = filter.Race == 0 ? kRaceCount : filter.Race;
  const int32_t lastTicket = card.LastTicketNbr;
  const int32_t topSlot = card.Bets.Upper2();

  // The tickets taken, and what walking their slot ranges would cost.
  std::vector<char> taken(static_cast<size_t>(std::max(lastTicket, 0)) + 1, 0);
  long long rangeCost = 0;
  for (int32_t t = 1; t <= lastTicket; ++t) {
    const Ticket& ticket = card.Tickets(t);
    if (ticket.Race < firstRace || ticket.Race > lastRace || ticket.Bettor == 0) continue;
    if (filter.Bettor != 0 && ticket.Bettor != filter.Bettor) continue;
    taken[static_cast<size_t>(t)] = 1;
    // The range is cut to the slots that exist; a ticket whose LastBet lies below its FirstBet
    // costs nothing and lists nothing.
    const int32_t lo = std::max(ticket.FirstBet, 0), hi = std::min(ticket.LastBet, topSlot);
    if (hi >= lo) rangeCost += hi - lo + 1;
  }

  // Each ticket's listed bets, in ticket order and within a ticket in slot order. A ticket's
  // bets lie in its slot range of its own race; when those ranges together are longer than the
  // races' slots (bets of many tickets interleaved), one pass over the races' slots finds them
  // all the quicker, in the same order.
  std::vector<BetListRow> bets;
  // Slots count from 0, hence the + 1. For one race with topSlot 120 that is 121 slots: three
  // tickets spanning 100 slots each cost 300, so the single pass is taken.
  const long long raceSlots = static_cast<long long>(lastRace - firstRace + 1) * (static_cast<long long>(topSlot) + 1);
  bets.reserve(static_cast<size_t>(std::min(rangeCost, raceSlots)));
  if (rangeCost <= raceSlots) {
    for (int32_t t = 1; t <= lastTicket; ++t) {
      if (!taken[static_cast<size_t>(t)]) continue;
      const Ticket& ticket = card.Tickets(t);
      const int32_t lo = std::max(ticket.FirstBet, 0), hi = std::min(ticket.LastBet, topSlot);
      for (int32_t s = lo; s <= hi; ++s)
        if (Listed(card.Bets(ticket.Race, s), t, filter)) bets.push_back({t, ticket.Race, s, false});
    }
  } else {
    std::vector<BetListRow> found;
    found.reserve(bets.capacity());
    // Ticket t is counted at index t + 1, so after the running sum start[t] is where its first row
    // goes. Tickets 1, 2 and 3 with 2, 1 and 3 rows start at 0, 2 and 3. The size leaves room for
    // lastTicket + 1.
    std::vector<int32_t> start(taken.size() + 1, 0);
    for (int16_t r = firstRace; r <= lastRace; ++r) {
      for (int32_t s = 0; s <= topSlot; ++s) {
        const Bet& bet = card.Bets(r, s);
        const int32_t t = bet.TicketNbr;
        if (t < 1 || t > lastTicket || !taken[static_cast<size_t>(t)]) continue;
        const Ticket& ticket = card.Tickets(t);
        // These tests repeat the bounds of the per-ticket scan, so both branches must be changed
        // together or the list would depend on which one ran.
        if (ticket.Race != r || s < ticket.FirstBet || s > ticket.LastBet || !Listed(bet, t, filter)) continue;
        found.push_back({t, r, s, false});
        ++start[static_cast<size_t>(t) + 1];
      }
    }
    // Ordered by ticket, keeping slot order within each (a counting sort).
    for (size_t t = 1; t < start.size(); ++t) start[t] += start[t - 1];
    bets.resize(found.size());
    for (const BetListRow& row : found) bets[static_cast<size_t>(start[static_cast<size_t>(row.Ticket)]++)] = row;
  }

  list.Rows.reserve(bets.size() * 3 / 2 + 1);
  for (size_t i = 0; i < bets.size(); ++i) {
    const BetListRow& row = bets[i];
    const Bet& bet = card.Bets(row.Race, row.Slot);
    if (CountsPart(bet, filter)) {
      list.TotalBet += Money::FromDouble(ThirdOfTotal(bet));
      list.TotalWon += PartWon(bet, filter.BetType);
    } else {
      list.TotalBet += bet.Total;
      list.TotalWon += bet.Payoff;
    }
    list.Rows.push_back(row);
    // Rows of one ticket are adjacent, so a different next ticket, or the end, marks its last bet.
    // The ticket's own sums are added here, once per ticket instead of once per bet.
    if (i + 1 == bets.size() || bets[i + 1].Ticket != row.Ticket) {
      const Ticket& ticket = card.Tickets(row.Ticket);
      list.TotalCollected += ticket.Collected;
      list.TotalDistributed += ticket.Distributed;
      list.Rows.push_back({row.Ticket, row.Race, 0, true});
    }
  }
  return list;
}

std::string BetPicksText(int16_t race, int32_t slot) {
  const RaceCard& card = g.card;
  const Bet& bet = card.Bets(race, slot);
  std::string text = " ";
  bool first = true;
  for (int k = 1; k <= 6; ++k) {
    if (bet.Picks(k) <= 0) continue;
    if (!first) text += ",";
    text += CStr(static_cast<long long>(bet.Picks(k)));
    first = false;
  }
  if (card.Races(race).Results(1) > 0 && bet.BetType >= btExacta && bet.BetType <= btPick6 && bet.CorrectPicks > 0) {
    text += " (" + CStr(static_cast<long long>(bet.CorrectPicks)) + " correct, ";
    // The pool of a multi-race bet is held by the last race of its sequence.
    const int poolRace = bet.BetType <= btTrifecta ? race : race + bet.BetType - 5;
    // A bet of type 7 in race 3 is judged by race 5 (3 + 7 - 5). If that race holds 5 for the
    // type, a bet with 4 correct reads "(4 correct, not a winner)".
    if (bet.CorrectPicks == card.Races(poolRace).MostCorrectPaid(bet.BetType)) {
      if (bet.WinCombos == 1) text += " 1 winning bet)";
      else text += CStr(static_cast<long long>(bet.WinCombos)) + " winning bets)";
    } else {
      text += "not a winner)";
    }
  }
  return text;
}

// Each amount has one possible place among the 64, and a different amount falling there replaces
// it. The unsigned remainder keeps the index in range for negative amounts. The returned reference
// holds only until that place is reused, so copy the text at once.
const std::string& BetListCellWriter::Amount(Money m) {
  AmountText& slot = amounts_[static_cast<size_t>(static_cast<uint64_t>(m.Raw()) % amounts_.size())];
  if (slot.Raw != m.Raw()) {
    slot.Raw = m.Raw();
    slot.Text = FormatAmount(m);
  }
  return slot.Text;
}

// Returns the writer's own array, which the next call overwrites.
const BetListCells& BetListCellWriter::Cells(const BetListRow& row) {
  const RaceCard& card = g.card;
  if (row.Separator) {
    for (std::string& c : cells_) c.clear();
    cells_[blcKey] = TicketKey(row.Ticket) + "a";
    // The ticket's texts were just cleared; forgetting the ticket makes the next bet row fill them
    // again, even for the same ticket.
    ticket_ = 0;
    return cells_;
  }
  if (row.Ticket != ticket_) {
    const Ticket& ticket = card.Tickets(row.Ticket);
    cells_[blcRace] = CStr(static_cast<long long>(row.Race));
    cells_[blcTicket] = CStr(static_cast<long long>(row.Ticket));
    cells_[blcRaceName] = Str(static_cast<long long>(row.Race)) + " - " + card.Races(row.Race).Name;
    cells_[blcBettor] = card.Bettors(ticket.Bettor).Name;
    cells_[blcCollected] = Amount(ticket.Collected);
    cells_[blcDistributed] = Amount(ticket.Distributed);
    cells_[blcKey] = TicketKey(row.Ticket);
    ticket_ = row.Ticket;
  }
  // From here on the cells belong to the single bet and are rewritten for each bet row, as the
  // previous row's texts are still in them.
  const Bet& bet = card.Bets(row.Race, row.Slot);
  cells_[blcSlot] = CStr(static_cast<long long>(row.Slot));
  if (CountsPart(bet, list_.Filter)) {
    cells_[blcTotal] = FormatAmount(ThirdOfTotal(bet));
    cells_[blcWon] = Amount(PartWon(bet, list_.Filter.BetType));
  } else {
    cells_[blcTotal] = Amount(bet.Total);
    cells_[blcWon] = Amount(bet.Payoff);
  }
  cells_[blcAmount] = Amount(bet.Amount);
  cells_[blcBetType] = g.BetTypeName(bet.BetType);
  cells_[blcBox] = bet.Boxed ? "  x" : "";
  cells_[blcPicks] = BetPicksText(row.Race, row.Slot);
  return cells_;
}

// The cells are copied out because the writer, and the array it returns, end with this call. Its
// stored texts go too, so a loop over many rows should keep one BetListCellWriter.
void BetListRowCells(const BetList& list, const BetListRow& row, BetListCells& cells) {
  BetListCellWriter writer(list);
  cells = writer.Cells(row);
}

}  // namespace q
