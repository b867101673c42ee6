#include "betting/commit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "betting/ticket_print.h"
#include "betting/transaction.h"
#include "core/error_report.h"
#include "core/race_helpers.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/recovery_file.h"

namespace q {
namespace {

constexpr const char* kMsgTicketHead = "Ticket #";
constexpr const char* kWhyResults = " is on a race whose results have been entered!";
constexpr const char* kWhyRaceGone = " is on a race that is no longer set up!";
constexpr const char* kWhyNumberUsed = " is already in use in this race card!";
constexpr const char* kWhyChanged = " has changed in the race card since it joined this transaction!";
constexpr const char* kMsgRemoveIt = "\n\rRemove it from the transaction to finish the others.";
constexpr const char* kMsgBackupTail = " transactions have been processed.\n\rDo you wish to save your file to disk?";

std::string Refusal(int32_t ticket, const char* why) {
  return kMsgTicketHead + Str(static_cast<long long>(ticket)) + why + kMsgRemoveIt;
}

struct PlannedBet {
  int32_t TranBet = 0;
  int32_t Slot = 0;
  bool OwnSlot = false;  // the stored bet back in the slot it came from
};

struct PlannedEntry {
  int32_t Entry = 0;
  bool New = false;
  std::vector<int32_t> Freed;  // the stored ticket's slots emptied first
  std::vector<PlannedBet> Bets;
};

struct CommitPlan {
  std::string Refusal;
  std::vector<PlannedEntry> Entries;
  int32_t LastTicketNbr = 0;
  int32_t MaxBetIdx = 0;
  std::vector<std::pair<int16_t, int32_t>> Hints;  // race, its free-slot hint after the commit
};

// The slots of the card's races as the plan leaves them, without touching the card: the slots
// the plan frees or fills are kept aside, every other slot reads from the card. The lowest free
// slot of a race is found by scanning up from a cursor below which every slot is known to be
// occupied, except those the plan itself freed there.
class SlotPlanner {
 public:
  SlotPlanner() : card_(g.card), cardMax_(g.card.MaxBetIdx), max_(g.card.MaxBetIdx) {}

  int32_t MaxBetIdx() const { return max_; }

  int32_t TicketIn(int16_t race, int32_t slot) {
    RaceSlots& r = Race(race);
    if (auto it = r.Changed.find(slot); it != r.Changed.end()) return it->second.Ticket;
    return slot > cardMax_ ? 0 : card_.Bets(race, slot).TicketNbr;
  }

  // The slots of `ticket` in slots first..last of the race become free.
  void Free(int16_t race, int32_t ticket, int32_t first, int32_t last, std::vector<int32_t>& freed) {
    RaceSlots& r = Race(race);
    for (int32_t s = std::max(first, 1); s <= last; ++s) {
      if (TicketIn(race, s) != ticket) continue;
      r.Changed[s] = {false, ticket};
      if (s < r.Cursor) r.FreedBelow.insert(s);
      freed.push_back(s);
    }
  }

  void Occupy(int16_t race, int32_t slot, int32_t ticket) {
    RaceSlots& r = Race(race);
    r.Changed[slot] = {true, ticket};
    r.FreedBelow.erase(slot);
  }

  // The lowest free slot of the race, taken for `ticket`; a new slot at the end when none is
  // free (the slot dimension grows for every race, so later races may take it too).
  int32_t TakeLowest(int16_t race, int32_t ticket) {
    RaceSlots& r = Race(race);
    while (r.Cursor <= max_ && !IsFree(race, r, r.Cursor)) ++r.Cursor;
    int32_t slot = r.Cursor <= max_ ? r.Cursor : 0;
    if (!r.FreedBelow.empty() && (slot == 0 || *r.FreedBelow.begin() < slot)) slot = *r.FreedBelow.begin();
    if (slot == 0) {
      // The table keeps one spare slot beyond its counter, which must stay within the type.
      if (max_ >= std::numeric_limits<int32_t>::max() - 1) Raise(ErrOverflow);
      slot = ++max_;
    }
    Occupy(race, slot, ticket);
    return slot;
  }

  // Per race touched: every slot below the hint is occupied once the plan is laid down.
  std::vector<std::pair<int16_t, int32_t>> Hints() const {
    std::vector<std::pair<int16_t, int32_t>> out;
    for (const auto& [race, r] : races_) {
      int32_t hint = r.Cursor;
      if (!r.FreedBelow.empty()) hint = std::min(hint, *r.FreedBelow.begin());
      out.emplace_back(race, hint);
    }
    return out;
  }

 private:
  struct SlotState {
    bool Occupied = false;
    int32_t Ticket = 0;
  };
  struct RaceSlots {
    int32_t Cursor = 1;
    std::unordered_map<int32_t, SlotState> Changed;
    std::set<int32_t> FreedBelow;
  };

  // The hint of the last commit, unless the card shows it is no longer good: beyond the table,
  // or the slot below it free (a race removed in the setup empties all its slots).
  int32_t StartOf(int16_t race) const {
    int32_t hint = g.betting.FreeSlotHint(race);
    if (hint < 1 || hint > cardMax_ + 1) return 1;
    if (hint > 1 && card_.Bets(race, hint - 1).BetType == 0) return 1;
    return hint;
  }

  RaceSlots& Race(int16_t race) {
    auto [it, added] = races_.try_emplace(race);
    if (added) it->second.Cursor = StartOf(race);
    return it->second;
  }

  bool IsFree(int16_t race, const RaceSlots& r, int32_t slot) const {
    if (auto it = r.Changed.find(slot); it != r.Changed.end()) return !it->second.Occupied;
    return slot > cardMax_ || card_.Bets(race, slot).BetType == 0;
  }

  const RaceCard& card_;
  const int32_t cardMax_;
  int32_t max_;
  std::unordered_map<int16_t, RaceSlots> races_;
};

CommitPlan Refused(int32_t ticket, const char* why) {
  CommitPlan plan;
  plan.Refusal = Refusal(ticket, why);
  return plan;
}

// The live bets of each ticket number, in table order.
std::unordered_map<int32_t, std::vector<int32_t>> BetsByTicket() {
  std::unordered_map<int32_t, std::vector<int32_t>> bets;
  for (int32_t j = 1; j <= g.betting.TranBetCount; ++j) {
    const TranBet& b = std::as_const(g.betting).TranBets(j);
    if (b.BetType != 0 && b.TicketNbr != 0) bets[b.TicketNbr].push_back(j);
  }
  return bets;
}

// The plan of the whole commit, or the first refusal. A fault that no operator can cause (an
// unknown action, an index beyond its table) raises its run-time error instead; either way the
// card is untouched.
CommitPlan PlanCommit() {
  const RaceCard& card = g.card;
  const BettingState& b = g.betting;
  CommitPlan plan;
  plan.LastTicketNbr = card.LastTicketNbr;
  SlotPlanner slots;
  const auto betsOf = BetsByTicket();
  std::unordered_set<int32_t> tickets;

  for (int32_t i = 1; i <= b.TranTicketCount; ++i) {
    const TranTicket& e = b.TranTickets(i);
    if (IsCancelled(e)) continue;
    if (!IsNewTicket(e) && !IsStoredTicket(e))
      Raise(ErrInvalidCall, "Quendle", "Unknown transaction action \"" + e.Action + "\"");
    const int32_t t = e.TicketNbr;
    const int16_t r = e.Race;
    if (r < 1 || r > kRaceCount) Raise(ErrSubscript);
    if (!tickets.insert(t).second)
      Raise(ErrInvalidCall, "Quendle", "Ticket" + Str(static_cast<long long>(t)) + " is twice in the transaction");
    // Bets are laid only into a race that is set up and still open; a stored ticket can be
    // settled whatever its race.
    if (!IsCashEntry(e) && card.Races(r).Name.empty()) return Refused(t, kWhyRaceGone);
    if (!IsCashEntry(e) && card.Races(r).Results(1) != 0) return Refused(t, kWhyResults);

    PlannedEntry pe;
    pe.Entry = i;
    pe.New = IsNewTicket(e);
    if (pe.New) {
      // A number that a ticket of the card holds meanwhile (a restore) would overwrite it.
      if (t < 1) Raise(ErrSubscript);
      if (t <= card.LastTicketNbr && card.Tickets(t).Bettor != 0) return Refused(t, kWhyNumberUsed);
      if (t >= std::numeric_limits<int32_t>::max()) Raise(ErrOverflow);
      plan.LastTicketNbr = std::max(plan.LastTicketNbr, t);
    } else {
      if (t < 1 || t > card.LastTicketNbr) return Refused(t, kWhyChanged);
      const Ticket& stored = card.Tickets(t);
      if (stored.Bettor == 0 || stored.Race != r) return Refused(t, kWhyChanged);
      if (stored.FirstBet <= stored.LastBet && (stored.FirstBet < 0 || stored.LastBet > card.MaxBetIdx))
        Raise(ErrSubscript);
      slots.Free(r, t, stored.FirstBet, stored.LastBet, pe.Freed);
    }

    const auto found = betsOf.find(t);
    const std::vector<int32_t> none;
    const std::vector<int32_t>& bets = found == betsOf.end() ? none : found->second;
    // A stored ticket's bets first go back into their own slots, which it still holds.
    std::unordered_set<int32_t> own;
    for (int32_t j : bets) {
      const TranBet& bet = b.TranBets(j);
      if (bet.BetType < 1 || bet.BetType > kBetTypeCount) Raise(ErrInvalidCall, "Quendle", "Invalid bet type");
      if (pe.New || bet.BetSlot == 0) continue;
      const int32_t s = bet.BetSlot;
      const Ticket& stored = card.Tickets(t);
      if (s < stored.FirstBet || s > stored.LastBet || s < 1 || s > card.MaxBetIdx || card.Bets(r, s).TicketNbr != t ||
          card.Bets(r, s).BetType == 0 || !own.insert(s).second)
        return Refused(t, kWhyChanged);
      slots.Occupy(r, s, t);
      pe.Bets.push_back({j, s, true});
    }
    for (int32_t j : bets) {
      const TranBet& bet = b.TranBets(j);
      if (!pe.New && bet.BetSlot != 0) continue;
      pe.Bets.push_back({j, slots.TakeLowest(r, t), false});
    }
    plan.Entries.push_back(std::move(pe));
  }
  plan.MaxBetIdx = slots.MaxBetIdx();
  plan.Hints = slots.Hints();
  return plan;
}

// Lays a plan down. Whatever needs memory (the tables grown, the elements about to be written
// made) happens before the first record changes; what follows are plain copies.
void LayDown(const CommitPlan& plan) {
  RaceCard& card = g.card;
  if (plan.MaxBetIdx > card.MaxBetIdx) card.Bets.RedimPreserve(plan.MaxBetIdx + 1);
  if (plan.LastTicketNbr > card.LastTicketNbr) card.Tickets.RedimPreserve(plan.LastTicketNbr + 1);
  std::vector<Ticket*> tickets;
  std::vector<std::vector<Bet*>> bets;
  tickets.reserve(plan.Entries.size());
  bets.reserve(plan.Entries.size());
  for (const PlannedEntry& pe : plan.Entries) {
    const TranTicket& e = g.betting.TranTickets(pe.Entry);
    tickets.push_back(&card.Tickets(e.TicketNbr));
    std::vector<Bet*>& into = bets.emplace_back();
    into.reserve(pe.Bets.size());
    for (const PlannedBet& pb : pe.Bets) into.push_back(&card.Bets(e.Race, pb.Slot));
  }

  card.MaxBetIdx = plan.MaxBetIdx;
  card.LastTicketNbr = plan.LastTicketNbr;
  for (size_t k = 0; k < plan.Entries.size(); ++k) {
    const PlannedEntry& pe = plan.Entries[k];
    const TranTicket& e = g.betting.TranTickets(pe.Entry);
    g.SelTicket = e.TicketNbr;
    Ticket& ticket = *tickets[k];
    if (pe.New) ticket = Ticket{};
    ticket.TicketNbr = e.TicketNbr;
    ticket.Race = e.Race;
    ticket.Bettor = e.Bettor;
    ticket.AmtBet = e.NewAmtBet;
    ticket.Collected = e.CollectTo;
    ticket.Distributed = e.DistributeTo;
    for (int32_t s : pe.Freed) ClearBetSlot(e.Race, s);
    for (size_t n = 0; n < pe.Bets.size(); ++n) {
      const PlannedBet& pb = pe.Bets[n];
      const TranBet& from = g.betting.TranBets(pb.TranBet);
      Bet& to = *bets[k][n];
      to.Amount = from.Amount;
      to.Boxed = from.Boxed;
      to.Total = from.Total;
      to.TicketNbr = e.TicketNbr;
      to.BetType = from.BetType;
      to.Picks = from.Picks;
      if (!pb.OwnSlot) {
        // Recomputed by the payout calculation; until then the slot pays nothing.
        to.Payoff = to.WinPart = to.PlacePart = to.ShowPart = Money{};
        to.CorrectPicks = to.WinCombos = 0;
      }
      if (ticket.FirstBet == 0 || pb.Slot < ticket.FirstBet) ticket.FirstBet = pb.Slot;
      if (pb.Slot > ticket.LastBet) ticket.LastBet = pb.Slot;
    }
  }
  for (const auto& [race, hint] : plan.Hints) g.betting.FreeSlotHint(race) = hint;
  g.DataChanged = true;
}

RuntimeError AsRuntimeError(std::exception_ptr thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const RuntimeError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return RuntimeError(ErrOutOfMemory, ErrorDescription(ErrOutOfMemory), "Quendle");
  } catch (const std::exception& e) {
    return RuntimeError(ErrInvalidCall, e.what(), "Quendle");
  }
}

}  // namespace

std::string TransactionRefusal() { return PlanCommit().Refusal; }

bool CommitTransaction() {
  CommitPlan plan = PlanCommit();
  if (!plan.Refusal.empty()) {
    Beep();
    MsgBox(plan.Refusal, vbOKOnly + vbExclamation);
    return false;
  }
  LayDown(plan);
  return true;
}

void CountFinishedTransaction(const std::function<void()>& save) {
  if (g.TransSinceSave < std::numeric_limits<int16_t>::max()) ++g.TransSinceSave;
  if (g.card.BackupEvery <= 0 || g.TransSinceSave < g.card.BackupEvery) return;
  Beep();
  int answer = MsgBox(Str(static_cast<long long>(g.TransSinceSave)) + kMsgBackupTail, vbOKCancel + vbExclamation);
  if (answer == vbOK && save) save();
  g.TransSinceSave = 0;
}

bool FinishTransaction(TicketPrintSession& print, const FinishSteps& steps) {
  if (!CommitTransaction()) return false;
  g.AbortFlag = false;
  // From here on the transaction is in the card: whatever fails is reported, and finishing goes on.
  auto step = [&](auto&& run) {
    try {
      run();
    } catch (...) {
      RuntimeError e = AsRuntimeError(std::current_exception());
      if (steps.ReportError) steps.ReportError(e);
      else ReportUnexpectedError(e);
    }
  };
  if (g.card.RecoveryOn) step([] { AppendTransactionToRecoveryFile(); });
  if (g.card.PrintTicketsOn) step([&] { PrintTransactionTickets(print); });
  g.betting.TranBetCount = 0;
  g.betting.TranTicketCount = 0;
  g.betting.TranTickets.Redim(1);
  g.betting.TranBets.Redim(1);
  if (steps.PointerBack) steps.PointerBack();
  step([&] { CountFinishedTransaction(steps.Save); });
  // A save that failed sets AbortFlag; the transaction is committed all the same.
  g.AbortFlag = false;
  return true;
}

void ForgetFreeSlotHints() { g.betting.FreeSlotHint.Fill(0); }

}  // namespace q
