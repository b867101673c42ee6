#include "reports/restore.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/display.h"
#include "core/errors.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/file_io.h"
#include "files/win1252.h"

namespace q {
namespace {

const RecoveryRecord& Rec(int32_t i) { return g.reports.RecoveryRecs(i); }

bool WithinASecond(DateTime a, DateTime b) { return std::fabs(a.Serial - b.Serial) * 86400.0 < 1.5; }

// Two adjacent lines belong to one group: one entry (ticket, action and the entry's amounts) of
// one transaction.
bool SameGroup(const RecoveryRecord& a, const RecoveryRecord& b) {
  return a.TicketNbr == b.TicketNbr && a.Action == b.Action && a.Race == b.Race && a.Bettor == b.Bettor &&
         a.CollectTo == b.CollectTo && a.DistributeTo == b.DistributeTo && a.PriorAmtBet == b.PriorAmtBet &&
         a.PriorAmtWon == b.PriorAmtWon && WithinASecond(a.Stamp, b.Stamp);
}

// The bets the restore moves: where each marked ticket's bets lie, and the first free slot of a
// race, both kept up to date as bets are freed and laid, so no step scans the bet table again.
class SlotBook {
 public:
  SlotBook(RaceCard& card, const std::unordered_set<int32_t>& tickets) : card_(card) {
    const RaceCard& c = card;
    for (int32_t r = 0; r <= kLastRaceRow; ++r)
      for (int32_t s = 1; s <= c.MaxBetIdx; ++s) {
        int32_t t = c.Bets(r, s).TicketNbr;
        if (t != 0 && tickets.count(t)) held_[t].push_back({static_cast<int16_t>(r), s});
      }
  }

  // Frees every slot of race `race` that holds ticket t's number.
  void Free(int32_t t, int16_t race) {
    auto it = held_.find(t);
    if (it == held_.end()) return;
    auto& slots = it->second;
    auto keep = std::partition(slots.begin(), slots.end(), [&](const auto& p) { return p.first != race; });
    for (auto p = keep; p != slots.end(); ++p) {
      Bet& bet = card_.Bets(p->first, p->second);
      if (bet.TicketNbr != t) continue;
      bet.BetType = 0;
      bet.TicketNbr = 0;
      if (auto f = free_.find(race); f != free_.end()) f->second.push(p->second);
    }
    slots.erase(keep, slots.end());
  }

  void Laid(int32_t t, int16_t race, int32_t slot) { held_[t].push_back({race, slot}); }

  // Grows the slots to `top`; the new ones are free in every race.
  void GrowTo(int32_t top) {
    const int32_t before = card_.MaxBetIdx;
    GrowBetsTo(card_, top);
    for (auto& [race, heap] : free_)
      for (int32_t s = before + 1; s <= top; ++s) heap.push(s);
  }

  // The lowest free slot of the race, a new slot at the end when none is free.
  int32_t FirstFree(int16_t race) {
    auto [it, made] = free_.try_emplace(race);
    Heap& heap = it->second;
    const RaceCard& c = card_;
    if (made)
      for (int32_t s = 1; s <= c.MaxBetIdx; ++s)
        if (c.Bets(race, s).BetType == 0) heap.push(s);
    while (!heap.empty() && c.Bets(race, heap.top()).BetType != 0) heap.pop();
    if (!heap.empty()) return heap.top();
    GrowTo(To32(static_cast<long long>(card_.MaxBetIdx) + 1));
    return card_.MaxBetIdx;
  }

 private:
  using Heap = std::priority_queue<int32_t, std::vector<int32_t>, std::greater<int32_t>>;
  RaceCard& card_;
  std::unordered_map<int32_t, std::vector<std::pair<int16_t, int32_t>>> held_;
  std::unordered_map<int16_t, Heap> free_;  // built for a race when it first needs a free slot
};

// Every ticket's AmtBet, AmtWon and slot range from the bets it holds in its race.
void RecomputeTickets(RaceCard& card) {
  const int32_t last = card.LastTicketNbr;
  for (int32_t t = 1; t <= last; ++t) {
    Ticket& ticket = card.Tickets(t);
    ticket.AmtBet = ticket.AmtWon = Money{};
    ticket.FirstBet = 999999999;
    ticket.LastBet = 0;
  }
  const RaceCard& c = card;
  for (int32_t r = 0; r <= kLastRaceRow; ++r)
    for (int32_t s = 1; s <= c.MaxBetIdx; ++s) {
      const Bet& bet = c.Bets(r, s);
      if (bet.BetType == 0 || bet.TicketNbr < 1 || bet.TicketNbr > last || c.Tickets(bet.TicketNbr).Race != r) continue;
      Ticket& ticket = card.Tickets(bet.TicketNbr);
      ticket.AmtBet += bet.Total;
      ticket.AmtWon += bet.Payoff;
      ticket.FirstBet = std::min(ticket.FirstBet, s);
      ticket.LastBet = std::max(ticket.LastBet, s);
    }
}

bool IsCancelled(const RecoveryRecord& rec) { return rec.Action == kActCanc; }

// A refusal: one beep and the message, OK with the exclamation icon.
bool Refused(const char* message) {
  Beep();
  MsgBox(message, vbOKOnly + vbExclamation);
  return false;
}

}  // namespace

RecoveryLoad RecoveryList::Load() {
  count_ = 0;
  group_.assign(1, 0);
  groupStart_.assign(1, 0);
  int32_t count = 0;
  RecoveryLoad outcome = LoadRecoveryRecords(count);
  count_ = count;
  group_.resize(static_cast<size_t>(count_) + 1);
  for (int32_t i = 1; i <= count_; ++i) {
    if (i == 1 || !SameGroup(Rec(i - 1), Rec(i))) groupStart_.push_back(i);
    group_[static_cast<size_t>(i)] = static_cast<int32_t>(groupStart_.size()) - 1;
  }
  return outcome;
}

bool RecoveryList::Marked(int32_t record) const { return Rec(record).Marked; }

bool RecoveryList::AnyMarked() const {
  for (int32_t i = 1; i <= count_; ++i)
    if (Rec(i).Marked) return true;
  return false;
}

void RecoveryList::SetIncludeMarks(MarkMode mode, int32_t rowA, int32_t rowB) {
  if (count_ == 0) return;
  const int32_t first = std::clamp(std::min(rowA, rowB), 1, count_);
  const int32_t last = std::clamp(std::max(rowA, rowB), 1, count_);
  int32_t handled = 0;
  for (int32_t row = first; row <= last; ++row) {
    const int32_t group = Group(RecordOfRow(row));
    if (group == handled) continue;
    handled = group;
    const int32_t begin = groupStart_[static_cast<size_t>(group)];
    const int32_t end = static_cast<size_t>(group) + 1 < groupStart_.size() ? groupStart_[static_cast<size_t>(group) + 1]
                                                                             : count_ + 1;
    for (int32_t i = begin; i < end; ++i) {
      RecoveryRecord& rec = g.reports.RecoveryRecs(i);
      rec.Marked = mode == MarkMode::Yes || (mode == MarkMode::Toggle && !rec.Marked);
    }
  }
}

void RecoveryList::Cells(int32_t record, RecoveryCells& cells) const {
  const RaceCard& card = g.card;
  const RecoveryRecord& rec = Rec(record);
  for (std::string& c : cells) c.clear();
  cells[0] = rec.Marked ? kIncludeYes : kIncludeNo;
  cells[1] = CStr(static_cast<long long>(rec.TicketNbr));
  cells[3] = CStr(static_cast<long long>(rec.Race));
  cells[4] = rec.Bettor < 0 || rec.Bettor > card.BettorCount ? kUnknownBettor : card.Bettors(rec.Bettor).Name;
  cells[5] = rec.Action;
  cells[6] = FormatMoney(rec.CollectTo);
  cells[7] = FormatMoney(rec.DistributeTo);
  cells[8] = FormatMoney(rec.Amount);
  if (rec.BetType >= 0 && rec.BetType <= g.BetTypeName.Upper()) cells[9] = g.BetTypeName(rec.BetType);
  if (rec.Boxed) cells[10] = "X";
  cells[11] = FormatMoney(rec.Total);
  for (int k = 1; k <= 6; ++k)
    if (rec.Picks(k) != 0) cells[12] += " " + Str(static_cast<long long>(rec.Picks(k)));
  cells[13] = CStr(static_cast<long long>(record));
}

bool ConfirmRestore(const RecoveryList& list) {
  // The transaction's entries point at the card's tickets and bet slots, which a restore moves.
  if (g.betting.TranTicketCount > 0) return Refused(kMsgTransactionOpen);
  if (!list.AnyMarked()) return Refused(kMsgNoneToRestore);
  Beep();
  return MsgBox(kMsgConfirmRestore, vbOKCancel + vbExclamation) == vbOK;
}

RestoreOutcome RestoreMarkedLines(const RecoveryList& list) {
  RaceCard& card = g.card;
  RestoreOutcome outcome;
  const int32_t n = list.Count();
  // A line can bring at most one ticket number and one bet slot beyond the card's own, so these
  // bounds, set before anything grows, keep a damaged file from growing the tables without end.
  const long long ticketBound = static_cast<long long>(card.LastTicketNbr) + n + kTicketMargin;
  const long long slotBound = static_cast<long long>(card.MaxBetIdx) + n;
  auto inRange = [&](const RecoveryRecord& rec) {
    return rec.Race >= 1 && rec.Race <= kRaceCount && rec.BetType >= 0 && rec.BetType <= kBetTypeCount &&
           rec.TicketNbr >= 1 && rec.TicketNbr <= ticketBound && rec.BetSlot >= 0 && rec.Bettor >= 1;
  };

  std::unordered_set<int32_t> tickets;
  for (int32_t i = 1; i <= n; ++i) {
    const RecoveryRecord& rec = Rec(i);
    if (!rec.Marked || IsCancelled(rec)) continue;
    if (inRange(rec)) tickets.insert(rec.TicketNbr);
    else ++outcome.Skipped;
  }
  SlotBook book(card, tickets);

  int32_t groupBefore = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const RecoveryRecord& rec = Rec(i);
    if (!rec.Marked || IsCancelled(rec) || !inRange(rec)) continue;
    const int32_t t = rec.TicketNbr;
    const int16_t r = rec.Race, b = rec.Bettor;
    g.SelTicket = t;
    // The first line of a group replays its transaction's entry: the ticket's bets, in its race
    // and in the race it belongs to now, make way for the entry's.
    if (list.Group(i) != groupBefore) {
      groupBefore = list.Group(i);
      book.Free(t, r);
      if (t <= card.LastTicketNbr) {
        const int16_t now = card.Tickets(t).Race;
        if (now != r && now >= 0 && now <= kLastRaceRow) book.Free(t, now);
      }
    }
    if (t > card.LastTicketNbr) GrowTicketsTo(card, t);
    if (b > card.BettorCount) GrowBettorsTo(card, b);
    if (card.Bettors(b).Name.empty()) card.Bettors(b).Name = kRestoreBettorName + Str(static_cast<long long>(b));
    Ticket& ticket = card.Tickets(t);
    ticket.TicketNbr = t;
    ticket.Race = r;
    ticket.Bettor = b;
    ticket.Collected = rec.CollectTo;
    ticket.Distributed = rec.DistributeTo;
    ++outcome.Restored;
    if (rec.BetType == 0) continue;  // a bet deleted in the transaction

    // The bet goes back to the slot it came from when that slot is free; otherwise (a new bet,
    // a slot another bet holds now, or a slot number beyond any the file could have made) to the
    // first free slot of the race.
    int32_t s = rec.BetSlot > slotBound ? 0 : rec.BetSlot;
    bool ownSlot = s != 0;
    if (s > card.MaxBetIdx) {
      book.GrowTo(s);
      ownSlot = false;  // a new slot holds nothing of the bet's payoffs
    }
    if (s == 0 || card.Bets(r, s).BetType != 0) {
      s = book.FirstFree(r);
      ownSlot = false;
    }
    Bet& bet = card.Bets(r, s);
    bet.Amount = rec.Amount;
    bet.Boxed = rec.Boxed;
    bet.Total = rec.Total;
    bet.TicketNbr = t;
    bet.BetType = rec.BetType;
    bet.Picks = rec.Picks;
    if (!ownSlot) {
      // In a slot of its own the bet keeps its payoff fields; elsewhere it takes what its line
      // carries and no parts of another bet's payoff.
      bet.Payoff = rec.Payoff;
      bet.CorrectPicks = rec.CorrectPicks;
      bet.WinPart = bet.PlacePart = bet.ShowPart = Money{};
      bet.WinCombos = 0;
    }
    book.Laid(t, r, s);
  }
  RecomputeTickets(card);
  g.DataChanged = true;
  return outcome;
}

void ShowRestoreDone(const RestoreOutcome& outcome) {
  Beep();
  if (outcome.Skipped == 0) MsgBox(kMsgRestoreDone, vbOKOnly);
  else MsgBox(kMsgRestoreSkippedHead + Str(static_cast<long long>(outcome.Skipped)) + kMsgRestoreSkippedTail, vbOKOnly);
}

namespace {

// Whether every line of the file that is not blank is a recovery line (of any version).
bool OnlyRecoveryLines(const std::string& path) {
  const fileio::FileBytes file = fileio::ReadAll(path);
  const std::string_view bytes = file;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t j = bytes.find_first_of("\r\n", i);
    if (j == std::string_view::npos) j = bytes.size();
    RecoveryRecord rec;
    try {
      if (DecodeRecoveryLine(Win1252ToUtf8(bytes.substr(i, j - i)), rec) == RecoveryLineKind::Foreign) return false;
    } catch (const RuntimeError&) {
      // Its marker made it a recovery line; the rewrite keeps it as it is.
    }
    i = j + 1;
  }
  return true;
}

}  // namespace

bool ConfirmClear(const RecoveryList& list) {
  if (!list.AnyMarked()) return Refused(kMsgNoneToClear);
  if (!OnlyRecoveryLines(g.card.RecoveryPath)) return Refused(kMsgNotOnlyRecoveryLines);
  Beep();
  return MsgBox(kMsgConfirmClear, vbOKCancel + vbExclamation) == vbOK;
}

int32_t ClearMarkedLines(const RecoveryList& list) {
  if (!OnlyRecoveryLines(g.card.RecoveryPath)) Raise(ErrPathFileAccess, "Quendle", kDescNotOnlyRecoveryLines);
  // The rewrite drops exactly the marked lines of those listed.
  int32_t deleted = 0;
  for (int32_t i = 1; i <= list.Count(); ++i) deleted += list.Marked(i);
  ClearMarkedRecoveryLines(list.Count());
  return deleted;
}

void ShowClearDone(int32_t deleted) {
  Beep();
  MsgBox(kMsgClearDoneHead + Str(static_cast<long long>(deleted)) + kMsgClearDoneTail, vbOKOnly);
}

}  // namespace q
