#include "payouts/payout_engine.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/store.h"
#include "payouts/no_winner.h"
#include "payouts/payout_table.h"
#include "payouts/race_index.h"

namespace q {

namespace {

// A payoff that is started afresh takes its parts and counts with it, so nothing of an earlier
// calculation (or of the bet that used the slot before) survives into this one.
void ResetBetFigures(Bet& b) {
  // Most bets have none: left unwritten, their memory need not be written back.
  if (b.Payoff.IsZero() && b.WinPart.IsZero() && b.PlacePart.IsZero() && b.ShowPart.IsZero() && b.CorrectPicks == 0 &&
      b.WinCombos == 0)
    return;
  b.Payoff = Money{};
  b.WinPart = Money{};
  b.PlacePart = Money{};
  b.ShowPart = Money{};
  b.CorrectPicks = 0;
  b.WinCombos = 0;
}

// The figures of a Daily Double or Pick bet that the sequence passes write.
struct SeqFigures {
  Money Payoff;
  int16_t CorrectPicks = 0, WinCombos = 0;
  bool PartsZero = false;  // WinPart, PlacePart and ShowPart are zero; otherwise as the bet holds them
  friend bool operator==(const SeqFigures&, const SeqFigures&) = default;
};

SeqFigures FiguresOf(const Bet& b) {
  return {b.Payoff, b.CorrectPicks, b.WinCombos, b.WinPart.IsZero() && b.PlacePart.IsZero() && b.ShowPart.IsZero()};
}

// A Daily Double or Pick bet as the sequence passes see it: what they read of the bet in one
// contiguous array, its figures as the calculation has them and, in `held`, as the bet holds
// them, so that only a bet whose figures end up different is written.
struct SeqBet : SeqFigures {
  int32_t Slot = 0, TicketNbr = 0;
  int16_t BetType = 0;
  Money Amount, Total;
  FixedArray<int16_t, 1, 6> Picks;
  SeqFigures held;
  Money Noted;  // the payoff as the calculation found it (see PayoffNotes)
};

void ResetBetFigures(SeqBet& b) { static_cast<SeqFigures&>(b) = {Money{}, 0, 0, true}; }
// Its payoff is noted in the mirror whether or not the calculation keeps notes (see PayoffNotes).
void StartAfresh(SeqBet& b) {
  b.Noted = b.Payoff;
  ResetBetFigures(b);
}

bool Offered(int16_t race, int16_t betType) { return g.card.Races(race).BetTypeAllowed(betType); }

int16_t LegCount(int16_t betType) { return static_cast<int16_t>(betType - 4); }
int16_t LastRaceOf(int16_t firstRace, int16_t betType) { return static_cast<int16_t>(firstRace + betType - 5); }

// Picks greater than 0 (a boxed bet's picks).
int CountBetPicks(const Bet& b) {
  int n = 0;
  for (int p = 1; p <= 6; ++p)
    if (b.Picks(p) > 0) ++n;
  return n;
}

template <class IsOut>
int CountOutPicks(const Bet& b, const IsOut& isOut) {
  int n = 0;
  for (int p = 1; p <= 6; ++p)
    if (isOut(b.Picks(p))) ++n;
  return n;
}

// Ordered combinations of `size` different picks out of `live`; 0 when too few remain.
long long Combos(int live, int size) {
  if (live < size) return 0;
  long long c = 1;
  for (int i = 0; i < size; ++i) c *= live - i;
  return c;
}

template <class IsOut>
void CountExoticCorrectWith(const WinNumbers& winNbrs, Bet& b, const IsOut& isOut) {
  const int n = b.BetType == btExacta ? 2 : 3;
  if (!b.Boxed) {
    b.CorrectPicks = 0;
    for (int p = 1; p <= n; ++p) {
      if (b.Picks(p) != 0 && b.Picks(p) == winNbrs(p)) ++b.CorrectPicks;
      if (isOut(b.Picks(p))) { b.CorrectPicks = 0; break; }
    }
    if (b.CorrectPicks > 0) b.WinCombos = 1;
    return;
  }
  int live = 0, correct = 0;
  for (int p = 1; p <= 6; ++p) {
    int16_t pick = b.Picks(p);
    if (pick == 0 || isOut(pick)) continue;
    ++live;
    for (int i = 1; i <= n; ++i)
      if (pick == winNbrs(i)) { ++correct; break; }
  }
  b.CorrectPicks = static_cast<int16_t>(correct);
  // Combinations with exactly these picks in their finishing positions, the free positions
  // filled from the other live picks.
  long long combos = 0;
  if (n == 2) {
    combos = correct == 2 ? 1 : correct == 1 ? live - 1 : 0;
  } else {
    combos = correct == 3 ? 1 : correct == 2 ? live - 2 : correct == 1 ? static_cast<long long>(live - 1) * (live - 2) : 0;
  }
  b.WinCombos = To16(std::max(0LL, combos));
}

// Races first..first+legs-1, for the leg questions of one sequence: each answered for the first
// bet that asks and kept for the others.
class LegIndexes {
 public:
  explicit LegIndexes(int16_t firstRace) : first_(firstRace) {}
  LegIndexes(const LegIndexes&) = delete;
  LegIndexes& operator=(const LegIndexes&) = delete;
  // Asked for every leg of every bet: the answers kept are reached inline.
  const RaceIndex& Leg(int leg) {
    const RaceIndex* idx = made_[static_cast<size_t>(leg - 1)];
    return idx ? *idx : Make(leg);
  }
  // The betting number of the leg's winner: of the racer in slot Results(1) of its race.
  int16_t Winner(int leg) {
    const size_t k = static_cast<size_t>(leg - 1);
    return found_[k] ? winners_[k] : Find(leg);
  }
  // Answers every question about legs 1..legs now, when none of them can fail; false when one
  // could, the questions then left to be asked where they are asked.
  bool Ready(int legs) {
    const RaceCard& card = g.card;
    for (int leg = 1; leg <= legs; ++leg) {
      const int16_t race = static_cast<int16_t>(first_ + leg - 1);
      const int16_t winnerSlot = card.Races(race).Results(1);
      if (race > card.Racers.Upper1() || card.MaxRacerIdx > card.Racers.Upper2() || winnerSlot < 0 ||
          winnerSlot > card.Racers.Upper2())
        return false;
    }
    for (int leg = 1; leg <= legs; ++leg) {
      Leg(leg);
      Winner(leg);
    }
    return true;
  }

 private:
  [[gnu::noinline]] const RaceIndex& Make(int leg) {
    auto& slot = legs_[static_cast<size_t>(leg - 1)];
    slot.emplace(static_cast<int16_t>(first_ + leg - 1));
    made_[static_cast<size_t>(leg - 1)] = &*slot;
    return *slot;
  }
  [[gnu::noinline]] int16_t Find(int leg) {
    const size_t k = static_cast<size_t>(leg - 1);
    const int16_t race = static_cast<int16_t>(first_ + leg - 1);
    winners_[k] = std::as_const(g.card).Racers(race, g.card.Races(race).Results(1)).BetNbr;
    found_[k] = true;
    return winners_[k];
  }

  int16_t first_;
  std::array<std::optional<RaceIndex>, 6> legs_;
  std::array<const RaceIndex*, 6> made_{};
  std::array<int16_t, 6> winners_{};
  std::array<bool, 6> found_{};
};

// Starts each bet of a complete, offered sequence afresh and counts its legs, every question
// about them answered beforehand (LegIndexes::Ready), so that nothing can fail there: one pass
// over each bet's legs. Adds into the pool cells 1..6 when given.
void CountSequenceBets(std::vector<SeqBet>& bets, LegIndexes& legs, int legCount, const std::array<PayoutCell*, 7>* cells) {
  std::array<const RaceIndex*, 6> idx{};
  std::array<int16_t, 6> winner{};
  for (int leg = 1; leg <= legCount; ++leg) {
    idx[static_cast<size_t>(leg - 1)] = &legs.Leg(leg);
    winner[static_cast<size_t>(leg - 1)] = legs.Winner(leg);
  }
  for (SeqBet& b : bets) {
    StartAfresh(b);
    bool out = false;
    int16_t correct = 0;
    for (size_t k = 0; k < static_cast<size_t>(legCount); ++k) {
      const int16_t pick = b.Picks.items[k];
      out |= idx[k]->IsOut(pick);
      correct = static_cast<int16_t>(correct + (pick == winner[k]));
    }
    if (out) {
      b.Payoff = b.Amount;
      continue;
    }
    if (cells) (*cells)[1]->Pool += b.Amount;
    b.CorrectPicks = correct;
    if (correct > 0) {
      b.WinCombos = 1;
      if (cells) (*cells)[static_cast<size_t>(correct)]->WinAmount += b.Amount;
    }
  }
}

// What a sequence's pools read besides its bets: each leg's running numbers and winner.
struct SeqLegs {
  std::array<uint64_t, 6> running{};
  std::array<int16_t, 6> winners{};
  friend bool operator==(const SeqLegs&, const SeqLegs&) = default;
};

// Of legs answered beforehand (LegIndexes::Ready); nothing when a leg runs a number the key
// does not hold.
std::optional<SeqLegs> SeqLegsOf(LegIndexes& legs, int legCount) {
  SeqLegs k;
  for (int leg = 1; leg <= legCount; ++leg) {
    const RaceIndex& idx = legs.Leg(leg);
    if (!idx.OnlyLow()) return std::nullopt;
    k.running[static_cast<size_t>(leg - 1)] = idx.Low();
    k.winners[static_cast<size_t>(leg - 1)] = legs.Winner(leg);
  }
  return k;
}

// How a pool on the most correct picks paid its bets.
struct PaidAs {
  bool complete = false;
  PayoutHandling handling = PayoutHandling::Most;
  double ratio = 0;
  int16_t roundTo = 0, most = 0;
  friend bool operator==(const PaidAs&, const PaidAs&) = default;
};

template <class B>
void CountLegsCorrectWith(B& b, LegIndexes& legs) {
  b.CorrectPicks = 0;
  const int n = LegCount(b.BetType);
  for (int leg = 1; leg <= n; ++leg) {
    if (b.Picks(leg) == legs.Winner(leg)) {
      b.WinCombos = 1;
      ++b.CorrectPicks;
    }
    if (legs.Leg(leg).IsOut(b.Picks(leg))) {
      b.CorrectPicks = 0;
      b.WinCombos = 0;
      break;
    }
  }
}

bool HasResults(int16_t race) { return g.card.Races(race).Results(1) != 0; }

// The last bet slot of a race that may hold a bet: slots a race never wrote are empty, and every
// pass leaves an empty slot as it is.
int32_t LastSlot(int16_t race) { return std::min(g.card.MaxBetIdx, g.card.Bets.WrittenEnd(race) - 1); }

// Lists of slots or tickets lie apart in their tables, where the processor's own look-ahead does
// not reach: a scan of such a list asks for each item's memory (`ask`) a few turns before its own.
template <class T, class Ask>
class Ahead {
 public:
  static constexpr size_t kTurns = 24;
  Ahead(std::span<const T> items, Ask ask) : items_(items), ask_(ask) {}
  Ahead(const std::vector<T>& items, Ask ask) : items_(items), ask_(ask) {}
  class It {
   public:
    It(const Ahead& a, size_t i) : a_(&a), i_(i) {}
    const T& operator*() const {
      if (i_ + kTurns < a_->items_.size()) a_->ask_(a_->items_[i_ + kTurns]);
      return a_->items_[i_];
    }
    It& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const It& o) const { return i_ != o.i_; }

   private:
    const Ahead* a_;
    size_t i_;
  };
  It begin() const { return {*this, 0}; }
  It end() const { return {*this, items_.size()}; }

 private:
  std::span<const T> items_;
  Ask ask_;
};
template <class T, class Ask>
Ahead(const std::vector<T>&, Ask) -> Ahead<T, Ask>;
template <class T, class Ask>
Ahead(std::span<const T>, Ask) -> Ahead<T, Ask>;

// The bets of `race` at the listed slots.
auto BetsAhead(int16_t race, const std::vector<int32_t>& slots) {
  return Ahead(slots, [race](int32_t s) { std::as_const(g.card).Bets.Prefetch(race, s); });
}
// The listed tickets.
auto TicketsAhead(const std::vector<int32_t>& tickets) {
  return Ahead(tickets, [](int32_t n) { std::as_const(g.card).Tickets.Prefetch(n); });
}

// The bet slots of one race by bet type, in slot order, from one scan of the race: each pass then
// visits the bets of its own types only. Valid while no bet changes its type, as during a
// calculation. Beside them, the race's Daily Double and Pick bets as the sequence passes see them
// (SeqBet), which mirror the bets while only the engine writes them: the passes change the
// mirror, and Flush writes the bets whose figures it shows changed.
class RaceSlots {
 public:
  explicit RaceSlots(int16_t race) : race_(race) {
    // Counted first: the sequence lists are made at their sizes, not moved as they grow.
    std::array<size_t, btPick6 + 1> count{};
    g.card.Bets.ForEach(race, 1, LastSlot(race), [&](int32_t, const Bet& b) {
      if (b.BetType >= btDailyDouble && b.BetType <= btPick6) ++count[static_cast<size_t>(b.BetType)];
    });
    for (int16_t t = btDailyDouble; t <= btPick6; ++t) seq_[static_cast<size_t>(t)].bets.reserve(count[static_cast<size_t>(t)]);
    g.card.Bets.ForEach(race, 1, LastSlot(race), [&](int32_t s, const Bet& b) {
      const int16_t t = b.BetType;
      if (t < 1 || t > kBetTypeCount) return;
      of_[static_cast<size_t>(t)].push_back(s);
      if (t >= btDailyDouble && t <= btPick6) {
        SeqBet& e = seq_[static_cast<size_t>(t)].bets.emplace_back();
        static_cast<SeqFigures&>(e) = e.held = FiguresOf(b);
        e.Slot = s;
        e.TicketNbr = b.TicketNbr;
        e.BetType = t;
        e.Amount = b.Amount;
        e.Total = b.Total;
        e.Picks = b.Picks;
        return;
      }
      for (int16_t u = btWin; u <= btShow; ++u)
        if (t == u || t == btAcrossTheBoard) straight_[static_cast<size_t>(u)].push_back(s);
    });
  }
  const std::vector<int32_t>& Of(int16_t betType) const { return of_[static_cast<size_t>(betType)]; }
  // The bets of a Win, Place or Show pool: its own and the Across the Board bets, which take part
  // in all three.
  const std::vector<int32_t>& Straight(int16_t betType) const { return straight_[static_cast<size_t>(betType)]; }
  // The Daily Double or Pick bets of the type, for changing their figures: Flush writes them.
  // Started afresh (`restart`), they no longer hold what a calculation may find again.
  std::vector<SeqBet>& Seq(int16_t betType, bool restart) {
    SeqList& list = seq_[static_cast<size_t>(betType)];
    AtPools(betType);
    if (restart) {
      list.memo = Memo::None;
      list.unchanged = false;
    }
    list.pending = true;
    return list.bets;
  }
  // Whether no bet of the list was started afresh in this calculation (it found the same again).
  bool Unchanged(int16_t betType) const { return seq_[static_cast<size_t>(betType)].unchanged; }
  const std::vector<SeqBet>& Bets(int16_t betType) const { return seq_[static_cast<size_t>(betType)].bets; }

  // A complete, offered sequence's pools worked out from its bets, which hold their figures: kept
  // with what they read, so that a calculation finding the same pools again and paying them as
  // before leaves the bets as they are.
  void CountedPools(int16_t betType, const SeqLegs& legs, const std::array<PayoutCell*, 7>& cells) {
    SeqList& list = seq_[static_cast<size_t>(betType)];
    list.memo = Memo::Pools;
    list.legs = legs;
    for (size_t c = 1; c <= 6; ++c) list.cells[c] = *cells[c];
  }
  // The pools of before when the sequence reads the same again, its bets as paid then: the cells
  // take them, the bets are left until the payment shows whether it pays as before.
  bool SamePools(int16_t betType, const SeqLegs& legs, const std::array<PayoutCell*, 7>& cells) {
    SeqList& list = seq_[static_cast<size_t>(betType)];
    if (list.memo != Memo::Paid || !(list.legs == legs)) return false;
    for (size_t c = 1; c <= 6; ++c) *cells[c] = list.cells[c];
    list.memo = Memo::Deferred;
    list.unchanged = true;
    return true;
  }
  // The payment of the sequence: `pay` runs on its bets unless it pays as before the pools found
  // again, whose bets then stay as they are.
  template <class Pay>
  void Paying(int16_t betType, const PaidAs& how, const Pay& pay) {
    SeqList& list = seq_[static_cast<size_t>(betType)];
    if (list.memo == Memo::Deferred && list.paid == how) {
      list.memo = Memo::Paid;
      return;
    }
    if (list.memo == Memo::Unpaid && list.paid == how) {
      for (const auto& [i, payoff] : list.winners) list.bets[i].Payoff = payoff;
      list.winnersPending = true;
      list.memo = Memo::Paid;
      return;
    }
    AtPools(betType);
    const bool counted = list.memo == Memo::Pools && how.complete;
    pay();
    list.memo = counted ? Memo::Paid : Memo::None;
    list.paid = how;
    list.winners.clear();
    if (counted && how.handling == PayoutHandling::Most && how.ratio > kRatioPayback)
      for (size_t i = 0; i < list.bets.size(); ++i)
        if (list.bets[i].CorrectPicks == how.most) list.winners.emplace_back(i, list.bets[i].Payoff);
  }
  // Before other code runs or an error leaves the calculation: the bets of pools found again show
  // what the calculation has them hold at this point, their pools' figures. Paid on the most
  // correct picks, only the bets paid differ from those figures (a payoff of 0 before): the
  // others are left as they are.
  void MaterializeAll() {
    for (int16_t t = btDailyDouble; t <= btPick6; ++t) {
      SeqList& list = seq_[static_cast<size_t>(t)];
      if (list.memo != Memo::Deferred) continue;
      if (list.paid.handling == PayoutHandling::Payback) {
        Materialize(t);
        continue;
      }
      for (const auto& [i, payoff] : list.winners) list.bets[i].Payoff = Money{};
      list.winnersPending = true;
      list.memo = Memo::Unpaid;
    }
  }
  // Every list this calculation left as it was notes each bet's payoff of before.
  void NoteAsBefore() {
    for (int16_t t = btDailyDouble; t <= btPick6; ++t) {
      SeqList& list = seq_[static_cast<size_t>(t)];
      if (!list.unchanged) continue;
      AtPools(t);
      if (!list.unchanged) continue;
      for (SeqBet& e : list.bets) e.Noted = e.Payoff;
      list.unchanged = false;
    }
  }
  // For the race's own pass, which visits its slots in order from the first after Rewind: the
  // mirror of the Daily Double or Pick bet of the type at slot s, to be changed in place of the
  // bet; null for any other bet.
  RaceSlots& Rewind() {
    next_ = {};
    return *this;
  }
  SeqBet* MirrorAt(int16_t betType, int32_t s) {
    if (betType < btDailyDouble || betType > btPick6) return nullptr;
    const size_t t = static_cast<size_t>(betType);
    size_t& next = next_[t];
    std::vector<SeqBet>& list = Seq(betType, true);
    if (next >= list.size() || list[next].Slot != s) {
      stale_ = true;  // not the bet the list holds: the pass writes the bet, the mirror reads it again
      return nullptr;
    }
    return &list[next++];
  }
  // After bets were written past their mirrors by the race's own pass.
  void ReloadIfStale() {
    if (!stale_) return;
    stale_ = false;
    for (int16_t t = btDailyDouble; t <= btPick6; ++t)
      for (SeqBet& e : Seq(t, true)) static_cast<SeqFigures&>(e) = e.held = FiguresOf(std::as_const(g.card).Bets(race_, e.Slot));
  }
  // Writes the figures the mirror shows changed into the bets.
  void Flush() {
    for (int16_t t = btDailyDouble; t <= btPick6; ++t) {
      SeqList& list = seq_[static_cast<size_t>(t)];
      auto write = [&](SeqBet& e) {
        const SeqFigures& now = e;
        if (now == e.held) return;
        Bet& b = g.card.Bets(race_, e.Slot);
        b.Payoff = now.Payoff;
        b.CorrectPicks = now.CorrectPicks;
        b.WinCombos = now.WinCombos;
        if (now.PartsZero) b.WinPart = b.PlacePart = b.ShowPart = Money{};
        e.held = now;
      };
      if (list.pending) {
        for (SeqBet& e : list.bets) write(e);
      } else if (list.winnersPending) {
        for (const auto& w : list.winners) write(list.bets[w.first]);
      }
      list.pending = list.winnersPending = false;
    }
  }

 private:
  int16_t race_;
  std::array<std::vector<int32_t>, kBetTypeCount + 1> of_;
  std::array<std::vector<int32_t>, btShow + 1> straight_;
  // Pools: the bets hold the figures of the pools `cells` worked out from `legs`; Paid: then the
  // payment `paid`, which paid `winners` (by index, with their payoffs); Deferred: this
  // calculation found the same pools again and left the bets as paid before; Unpaid: then took
  // the winners' payments back, the bets again at their pools' figures, their own payoffs noted
  // in `winners` only.
  enum class Memo { None, Pools, Paid, Deferred, Unpaid };
  struct SeqList {
    std::vector<SeqBet> bets;
    bool pending = false;         // changed since last flushed
    bool winnersPending = false;  // only the winners' payoffs changed since
    bool unchanged = false;
    Memo memo = Memo::None;
    SeqLegs legs;
    std::array<PayoutCell, 7> cells{};
    PaidAs paid;
    std::vector<std::pair<size_t, Money>> winners;
  };
  // A list whose pools were found again, at its pools' figures with every payoff of before noted,
  // for passes that may change the bets.
  void AtPools(int16_t betType) {
    SeqList& list = seq_[static_cast<size_t>(betType)];
    if (list.memo == Memo::Deferred) Materialize(betType);
    if (list.memo != Memo::Unpaid) return;
    // As it was before this calculation: the pools left the others' payoffs as they were.
    for (SeqBet& e : list.bets) e.Noted = e.Payoff;
    for (const auto& [i, payoff] : list.winners) list.bets[i].Noted = payoff;
    list.memo = Memo::Pools;
    list.unchanged = false;
  }
  // The bets of pools found again as the pools leave them, before their payment.
  void Materialize(int16_t betType) {
    SeqList& list = seq_[static_cast<size_t>(betType)];
    LegIndexes legs(race_);
    legs.Ready(LegCount(betType));  // as when the pools were found again: nothing has changed since
    CountSequenceBets(list.bets, legs, LegCount(betType), nullptr);
    list.memo = Memo::Pools;
    list.unchanged = false;
    list.pending = true;
  }

  std::array<SeqList, btPick6 + 1> seq_;
  std::array<size_t, btPick6 + 1> next_{};
  bool stale_ = false;
};

// What the engine keeps from one calculation to the next: each race's bet slots by type and each
// race's tickets that have a bettor, worked out from the card's tables when first needed and kept
// while the tables show no write but the engine's own, which change bets' figures and tickets'
// totals only, nothing kept here. Whatever else writes a table in between (between calculations,
// or within one: the no-winner question and the board's display step run other code) has them
// worked out again. So a calculation visits the bets and tickets its race's results can touch,
// not every bet and ticket of the card.
class KeptIndex {
 public:
  static KeptIndex& Of() {
    static KeptIndex kept;
    return kept;
  }
  // Before working from what is kept: forgets what a table written since no longer shows.
  void Look() {
    const RaceCard& card = g.card;
    if (!(card.Bets.Stamp() == bets_) || card.MaxBetIdx != maxBet_) {
      races_ = {};
      bets_ = card.Bets.Stamp();
      maxBet_ = card.MaxBetIdx;
      ++othersWrote_;
    }
    if (!(card.Tickets.Stamp() == tickets_) || card.LastTicketNbr != lastTicket_) {
      ticketsMade_ = false;
      tickets_ = card.Tickets.Stamp();
      lastTicket_ = card.LastTicketNbr;
    }
  }
  // After the engine's own writes, before other code runs.
  void Own() {
    bets_ = g.card.Bets.Stamp();
    tickets_ = g.card.Tickets.Stamp();
  }
  // Runs other code, which may write anything: it sees the bets as the passes have left them.
  template <class F>
  void Other(F&& f) {
    Flush();
    Own();
    const auto held = races_;
    const uint64_t others = othersWrote_;
    f();
    Look();
    // Written by other code, the bets are read and written from here on: the lists left as they
    // were note their payoffs as they were too.
    if (othersWrote_ != others)
      for (const auto& kept : held)
        if (kept) kept->NoteAsBefore();
  }
  // Counts the times the bets were found written by other code.
  uint64_t OthersWrote() const { return othersWrote_; }
  // The sequences' mirrored figures into their bets.
  void Flush() {
    for (auto& kept : races_)
      if (kept) {
        kept->MaterializeAll();
        kept->Flush();
      }
  }
  // Bets were written past their mirror: everything is worked out again when next needed.
  void Forget() {
    races_ = {};
    bets_ = TableStamp{};
  }

  std::shared_ptr<RaceSlots> Slots(int16_t race) {
    auto& kept = races_[static_cast<size_t>(race)];
    if (!kept) kept = std::make_shared<RaceSlots>(race);
    return kept;
  }
  // The tickets 1 to LastTicketNbr of the race (0 to 21) that have a bettor, in number order; null
  // when a ticket number lies beyond the table (a scan of the tickets fails there).
  const std::vector<int32_t>* TicketsOf(int16_t race) {
    if (!ticketsMade_) MakeTickets();
    return ticketsFit_ ? &ticketsOf_[static_cast<size_t>(race)] : nullptr;
  }

 private:
  void MakeTickets() {
    const RaceCard& card = g.card;
    for (auto& v : ticketsOf_) v.clear();
    ticketsMade_ = true;
    ticketsFit_ = card.LastTicketNbr <= card.Tickets.Upper();
    if (!ticketsFit_) return;
    for (int32_t n = 1; n <= card.LastTicketNbr; ++n) {
      const Ticket& t = card.Tickets(n);
      if (t.Bettor != 0 && t.Race >= 0 && t.Race <= kLastRaceRow) ticketsOf_[static_cast<size_t>(t.Race)].push_back(n);
    }
  }

  TableStamp bets_, tickets_;
  int32_t maxBet_ = -1, lastTicket_ = -1;
  std::array<std::shared_ptr<RaceSlots>, kLastRaceRow + 1> races_;
  uint64_t othersWrote_ = 0;
  bool ticketsMade_ = false, ticketsFit_ = false;
  std::array<std::vector<int32_t>, kLastRaceRow + 1> ticketsOf_;
};

// The slot lists of the races a calculation works on, each as first asked for in it, and whether
// their sequence mirrors still stand for the bets: not once other code wrote a bet, from then on
// the bets themselves are read and written.
class CardSlots {
 public:
  CardSlots() : others_(KeptIndex::Of().OthersWrote()) {}
  RaceSlots& Of(int16_t race) {
    g.card.Races(race);  // the same subscript check as a direct lookup
    auto& held = held_[static_cast<size_t>(race)];
    if (!held) held = KeptIndex::Of().Slots(race);
    return *held;
  }
  bool Mirrored() const { return KeptIndex::Of().OthersWrote() == others_; }
  // f(bet) for each Daily Double or Pick bet of the type in the race: its mirror, or the bet.
  // `restart` as for RaceSlots::Seq.
  template <class F>
  void EachSeq(int16_t race, int16_t betType, bool restart, const F& f) {
    RaceSlots& bets = Of(race);
    if (Mirrored()) {
      for (SeqBet& e : bets.Seq(betType, restart)) f(e, e.Slot);
      return;
    }
    for (int32_t s : BetsAhead(race, bets.Of(betType))) f(g.card.Bets(race, s), s);
  }

 private:
  std::array<std::shared_ptr<RaceSlots>, kLastRaceRow + 1> held_;
  uint64_t others_;
};

// A run of the engine's passes from what is kept, brought up to date first. The sequences'
// mirrored figures reach their bets before other code runs, before the bets are read, at the end
// and on an error. The run's own writes leave what is kept valid, except after an error or once
// other code wrote a bet during the run (the bets were then written past their mirrors).
class KeptRun {
 public:
  KeptRun() : kept_((KeptIndex::Of().Look(), KeptIndex::Of())) { ++Active(); }
  KeptRun(const KeptRun&) = delete;
  KeptRun& operator=(const KeptRun&) = delete;
  ~KeptRun() {
    --Active();
    if (ended_) return;
    kept_.Flush();
    kept_.Forget();
  }
  // The runs under way: more than none while code run by a calculation (its question) runs one.
  static int& Active() {
    static int runs = 0;
    return runs;
  }
  CardSlots& Slots() { return slots_; }
  void Flush() { kept_.Flush(); }
  void End() {
    kept_.Flush();
    if (!slots_.Mirrored()) kept_.Forget();
    kept_.Own();
    ended_ = true;
  }

 private:
  KeptIndex& kept_;
  CardSlots slots_;
  bool ended_ = false;
};

bool SequenceComplete(int16_t firstRace, int16_t lastRace) {
  for (int16_t r = firstRace; r <= lastRace; ++r)
    if (!HasResults(r)) return false;
  return true;
}

// The Daily Double and Pick sequences that include the race and end by race 20, by first race
// and then bet type: f(first, betType, last).
template <class F>
void ForEachSequenceThrough(int16_t race, const F& f) {
  for (int first = std::max(1, race - 5); first <= race; ++first)
    for (int t = btDailyDouble; t <= btPick6; ++t) {
      int last = first + t - 5;
      if (last < race || last > kRaceCount) continue;
      f(static_cast<int16_t>(first), static_cast<int16_t>(t), static_cast<int16_t>(last));
    }
}

// Asks about a pool without winning money, or records that it has some.
void DecidePolicy(bool noWinningMoney, int16_t race, int16_t betType, std::optional<int16_t> mostCorrect) {
  if (!noWinningMoney) {
    g.payouts.PayoutPolicy = kPolicyMost;
    return;
  }
  g.SelRace = race;
  g.payouts.SelBetType = betType;
  if (mostCorrect) g.payouts.MostCorrect = *mostCorrect;
  KeptIndex::Of().Other([] { AskPayoutHandling(); });
}

bool PicksOut(const Bet& b, const RaceIndex& idx) {
  return CountOutPicks(b, [&](int16_t n) { return idx.IsOut(n); }) > 0;
}

// The payoffs of the bets a calculation changes, as they were before: noted where each bet is
// first started afresh, which every bet whose payoff the calculation may change is.
class PayoffNotes {
 public:
  // One bet, or (`seqs`) every Daily Double or Pick bet of the race of type `slot`, each noted in
  // its mirror.
  struct Before {
    int16_t race;
    int32_t slot;
    Money payoff;
    const RaceSlots* seqs;
  };
  void Reserve(size_t bets) { bets_.resize(bets); }
  // Inline, as it is asked for every bet of the race.
  void Note(int16_t race, int32_t slot, const Bet& b) {
    if (b.BetType == 0) return;  // a bet without a type counts for no ticket
    if (count_ == bets_.size()) [[unlikely]] Grow();
    bets_[count_++] = {race, slot, b.Payoff, nullptr};
  }
  // Before the mirrored bets of the type start afresh, each then noting its payoff in its mirror.
  void NoteAll(int16_t race, const RaceSlots& seqs, int16_t betType) {
    if (count_ == bets_.size()) [[unlikely]] Grow();
    bets_[count_++] = {race, betType, Money{}, &seqs};
  }
  std::span<const Before> Bets() const { return {bets_.data(), count_}; }

 private:
  [[gnu::noinline]] void Grow() { bets_.resize(std::max<size_t>(64, bets_.size() * 2)); }
  std::vector<Before> bets_;
  size_t count_ = 0;
};

template <class B>
void StartAfresh(B& b, int16_t race, int32_t slot, PayoffNotes* notes) {
  if (notes) notes->Note(race, slot, b);
  ResetBetFigures(b);
}
void StartAfresh(SeqBet& b, int16_t, int32_t, PayoffNotes*) { StartAfresh(b); }
// The same for a sequence bet the race's own pass reaches (`seen`), in its mirror `e`: noted
// among the race's bets.
void StartOwnAfresh(SeqBet& e, int16_t race, int32_t slot, const Bet& seen, PayoffNotes* notes) {
  if (notes) notes->Note(race, slot, seen);
  ResetBetFigures(e);
}

// `own`, when given, holds the race's sequence bets in their mirrors.
void RefundsPoolsOfRace(const PayoutBoardState& board, RaceSlots* own, PayoffNotes* notes) {
  const int16_t R = board.PayRace;
  const RaceIndex idx(R);
  auto isOut = [&](int16_t n) { return idx.IsOut(n); };
  const bool winOk = Offered(R, btWin), placeOk = Offered(R, btPlace), showOk = Offered(R, btShow);
  // Asked for every bet: each offered type and each cell the bets add into, looked up once.
  std::array<bool, btPick6 + 1> typeOk{};
  for (int16_t t = btWin; t <= btPick6; ++t) typeOk[static_cast<size_t>(t)] = Offered(R, t);
  auto offered = [&](int16_t t) { return typeOk[static_cast<size_t>(t)]; };
  std::array<std::array<PayoutCell*, 4>, btTrifecta + 1> cells{};
  for (int16_t t = btWin; t <= btTrifecta; ++t)
    for (int i = 1; i <= 3; ++i) cells[static_cast<size_t>(t)][static_cast<size_t>(i)] = &g.card.Payouts(R, t, i);
  // A box that repeats a pick can count more correct picks than the pool has positions: such a
  // count reaches its cell in the table.
  auto cell = [&](int16_t t, int i) -> PayoutCell& {
    return i <= 3 ? *cells[static_cast<size_t>(t)][static_cast<size_t>(i)] : g.card.Payouts(R, t, i);
  };
  std::array<int16_t, 4> winNbr{};
  for (int i = 1; i <= 3; ++i) winNbr[static_cast<size_t>(i)] = board.WinNbrs(i);

  const int32_t last = LastSlot(R);
  for (int32_t s = 1; s <= last; ++s) {
    const Bet& seen = std::as_const(g.card).Bets(R, s);
    if (seen.BetType == 0) continue;
    if (SeqBet* e = own ? own->MirrorAt(seen.BetType, s) : nullptr) {
      StartOwnAfresh(*e, R, s, seen, notes);
      if (!offered(e->BetType)) e->Payoff = e->Total;
      continue;  // the sequences below decide the rest
    }
    Bet& b = g.card.Bets(R, s);
    StartAfresh(b, R, s, notes);
    bool winRefunded = false, placeRefunded = false, showRefunded = false;

    // A bet type the race no longer offers is refunded.
    if (b.BetType == btAcrossTheBoard) {
      if (!winOk) { b.Payoff = b.Amount; b.WinPart = b.Amount; winRefunded = true; }
      if (!placeOk) { b.Payoff += b.Amount; b.PlacePart = b.Amount; placeRefunded = true; }
      if (!showOk) { b.Payoff += b.Amount; b.ShowPart = b.Amount; showRefunded = true; }
    } else if (b.BetType >= btWin && b.BetType <= btPick6 ? !offered(b.BetType) : !Offered(R, b.BetType)) {
      b.Payoff = b.Total;
    }
    if (b.BetType >= btDailyDouble && b.BetType <= btPick6) continue;  // the sequences below decide the rest

    // Picks that cannot run are refunded; a box keeps its live combinations.
    const int outs = idx.CountOut(b.Picks.items);
    if (outs > 0) {
      switch (b.BetType) {
        case btWin: case btPlace: case btShow:
          b.Payoff = b.Total;
          break;
        case btExacta: case btTrifecta:
          if (offered(b.BetType)) {
            if (!b.Boxed) {
              b.Payoff = b.Total;
            } else {
              const int live = CountBetPicks(b) - outs;
              b.Payoff = b.Total - b.Amount * Combos(live, b.BetType == btExacta ? 2 : 3);
            }
          }
          break;
        case btAcrossTheBoard:
          // Every part, also when Win is not offered: a part left in its pool would be lost.
          b.Payoff = b.Total;
          b.WinPart = b.PlacePart = b.ShowPart = b.Amount;
          winRefunded = placeRefunded = showRefunded = true;
          break;
        default:
          break;
      }
    }

    // Pools net of refunds, and the money on each paying position or correct-pick count.
    auto addStraightPool = [&](int16_t t, Money refunded) {
      cell(t, 1).Pool += b.Amount - refunded;
      if (!offered(t)) return;
      for (int i = 1; i <= t; ++i)  // Win pays one position, Place two, Show three
        if (b.Picks(1) == winNbr[static_cast<size_t>(i)]) cell(t, i).WinAmount += b.Amount;
    };
    switch (b.BetType) {
      case btWin: case btPlace: case btShow:
        addStraightPool(b.BetType, b.Payoff);
        break;
      case btAcrossTheBoard:
        addStraightPool(btWin, winRefunded ? b.Amount : Money{});
        addStraightPool(btPlace, placeRefunded ? b.Amount : Money{});
        addStraightPool(btShow, showRefunded ? b.Amount : Money{});
        break;
      case btExacta: case btTrifecta:
        cell(b.BetType, 1).Pool += b.Total - b.Payoff;
        CountExoticCorrectWith(board.WinNbrs, b, isOut);
        if (offered(b.BetType) && b.CorrectPicks > 0) cell(b.BetType, b.CorrectPicks).WinAmount += b.Amount * b.WinCombos;
        break;
      default:
        break;
    }
  }
}

void RefundsPoolsOfSequences(int16_t R, CardSlots& slots, PayoffNotes* notes) {
  for (int first = std::max(1, R - 5); first <= R; ++first) {
    struct Seq { bool valid = false, complete = false, offered = false; int16_t last = 0; };
    std::array<Seq, 11> seqs{};
    bool any = false;
    ForEachSequenceThrough(R, [&](int16_t f, int16_t t, int16_t last) {
      if (f != first) return;
      Seq& q = seqs[static_cast<size_t>(t)];
      q.valid = true;
      q.last = last;
      q.complete = SequenceComplete(f, last);
      q.offered = Offered(f, t);
      for (int s = 1; s <= 6; ++s) g.card.Payouts(last, t, s) = PayoutCell{};
      // Marked incomplete here too: when the race saved has no results the payment pass does
      // not run, and a cleared ratio of 0 would show as a payout on the board.
      if (!q.complete) g.card.Payouts(last, t, 1).Ratio = kRatioIncomplete;
      any = true;
    });
    if (!any) continue;
    const int16_t f = static_cast<int16_t>(first);
    LegIndexes legs(f);
    if (f == R && slots.Mirrored()) slots.Of(f).ReloadIfStale();
    for (int16_t t = btDailyDouble; t <= btPick6; ++t) {
      const Seq& q = seqs[static_cast<size_t>(t)];
      if (!q.valid) continue;
      std::array<PayoutCell*, 7> cells{};
      for (int c = 1; c <= 6; ++c) cells[static_cast<size_t>(c)] = &g.card.Payouts(q.last, t, c);
      if (notes && slots.Mirrored()) notes->NoteAll(f, slots.Of(f), t);
      const int legCount = LegCount(t);
      if (q.complete && q.offered && slots.Mirrored() && legs.Ready(legCount)) {
        RaceSlots& bets = slots.Of(f);
        const std::optional<SeqLegs> read = SeqLegsOf(legs, legCount);
        if (read && bets.SamePools(t, *read, cells)) continue;
        CountSequenceBets(bets.Seq(t, true), legs, legCount, &cells);
        if (read) bets.CountedPools(t, *read, cells);
        continue;
      }
      slots.EachSeq(f, t, true, [&](auto& b, int32_t s) {
        StartAfresh(b, f, s, notes);
        if (!q.complete) return;  // an incomplete sequence pays nothing yet
        if (!q.offered) { b.Payoff = b.Amount; return; }
        bool out = false;
        for (int leg = 1; leg <= LegCount(b.BetType) && !out; ++leg) out = legs.Leg(leg).IsOut(b.Picks(leg));
        if (out) { b.Payoff = b.Amount; return; }
        // A bet's type is its list's while the mirrors stand; a bet read directly may show another.
        auto cell = [&](int c) -> PayoutCell& { return b.BetType == t ? *cells[static_cast<size_t>(c)] : g.card.Payouts(q.last, b.BetType, c); };
        cell(1).Pool += b.Amount;
        CountLegsCorrectWith(b, legs);
        if (b.CorrectPicks > 0) cell(b.CorrectPicks).WinAmount += b.Amount;
      });
    }
  }
}

void PayPlaceOrShow(const PayoutBoardState& board, int16_t t, const RaceSlots& bets) {
  const int16_t R = board.PayRace;
  if (!Offered(R, t)) return;
  CheckMinimums(R);
  const double m = MinimumRatio(R);
  const Race& race = g.card.Races(R);
  const Money pool = g.card.Payouts(R, t, 1).Pool;
  const Money net = pool - PercentHoldback(pool, race.HoldbackPct);
  const int positions = t;
  std::array<double, 4> ratio{};
  std::array<Money, 4> w{};
  int k = 0;
  Money sumW;
  for (int i = 1; i <= positions; ++i) {
    w[i] = g.card.Payouts(R, t, i).WinAmount;
    if (w[i].IsZero()) {
      ratio[i] = kRatioNoPay;
    } else {
      ++k;
      sumW += w[i];
    }
  }
  DecidePolicy(k == 0, R, t, std::nullopt);
  const PayoutHandling h = PolicyFromText(g.payouts.PayoutPolicy);
  auto writeRatios = [&] {
    for (int i = 1; i <= positions; ++i) g.card.Payouts(R, t, i).Ratio = ratio[i];
  };
  auto partOf = [&](Bet& b) -> Money& { return t == btPlace ? b.PlacePart : b.ShowPart; };

  if (h == PayoutHandling::NoPay) {
    for (int i = 1; i <= positions; ++i) ratio[i] = kRatioNoPay;
    writeRatios();
    return;
  }
  if (k != 0 && h != PayoutHandling::Payback) {
    // The profit goes in equal shares to the positions that have money.
    const Money profit = net - sumW;
    for (int i = 1; i <= positions; ++i) {
      if (w[i].IsZero()) continue;
      ratio[i] = (profit.ToDouble() / k) / w[i].ToDouble();
      if (ratio[i] < m) ratio[i] = m;
    }
    for (int32_t s : BetsAhead(R, bets.Straight(t))) {
      Bet& b = g.card.Bets(R, s);
      for (int i = 1; i <= positions; ++i) {
        if (b.Picks(1) != board.WinNbrs(i)) continue;
        if (!w[i].IsZero()) {
          Money part = PayoffAt(b.Amount, ratio[i], race.RoundTo);
          partOf(b) = part;
          b.Payoff += part;
        }
        break;
      }
    }
    writeRatios();
    return;
  }
  for (int i = 1; i <= positions; ++i) ratio[i] = kRatioPayback;
  writeRatios();
  const RaceIndex idx(R);
  for (int32_t s : BetsAhead(R, bets.Straight(t))) {
    Bet& b = g.card.Bets(R, s);
    if (PicksOut(b, idx)) continue;
    b.Payoff += b.Amount;
    partOf(b) = b.Amount;
  }
}

// Exacta, Trifecta and the sequences share the payment on the most correct picks.
struct MostCorrectPool {
  bool sequence;         // a Daily Double or Pick sequence
  int16_t cellRace;      // where the cells live (a sequence's last race)
  int16_t settingsRace;  // holdback, minimums and rounding (a sequence's first race)
  int16_t betRace;       // where the bets are stored
  int16_t betType;
  int16_t picks;         // correct picks of a full winner
};

// `bets.Each(f)` runs f(bet) for each bet of the pool; `bets.Paying(how, pay)` runs pay, the
// payment's passes over the bets, where they may change them.
template <class Bets>
void PayOnMostCorrect(const MostCorrectPool& p, int16_t askRace, const Bets& bets) {
  int16_t most = 0;
  for (int c = p.picks; c >= 1; --c)
    if (g.card.Payouts(p.cellRace, p.betType, c).WinAmount > Money{}) { most = static_cast<int16_t>(c); break; }
  g.card.Races(p.cellRace).MostCorrectPaid(p.betType) = most;

  if (p.sequence && !SequenceComplete(p.betRace, p.cellRace)) {
    g.card.Payouts(p.cellRace, p.betType, 1).Ratio = kRatioIncomplete;
    bets.Paying(PaidAs{}, [&] { bets.Each([](auto& b) { ResetBetFigures(b); }); });
    return;
  }

  DecidePolicy(g.card.Payouts(p.cellRace, p.betType, p.picks).WinAmount.IsZero(), askRace, p.betType, most);
  const PayoutHandling h = PolicyFromText(g.payouts.PayoutPolicy);
  double ratio;
  if (h == PayoutHandling::NoPay) {
    // Refunds of scratched picks and out legs stay paid: that money never was in the pool.
    ratio = kRatioNoPay;
    bets.Paying({true, h, ratio, 0, most}, [] {});
  } else if (h == PayoutHandling::Payback || most == 0) {
    ratio = kRatioPayback;
    bets.Paying({true, PayoutHandling::Payback, ratio, 0, most}, [&] { bets.Each([](auto& b) { b.Payoff = b.Total; }); });
  } else {
    const Race& settings = g.card.Races(p.settingsRace);
    const Money pool = g.card.Payouts(p.cellRace, p.betType, 1).Pool;
    const Money net = pool - PercentHoldback(pool, settings.HoldbackPct);
    const Money wa = g.card.Payouts(p.cellRace, p.betType, most).WinAmount;
    ratio = (net - wa).ToDouble() / wa.ToDouble();
    CheckMinimums(p.settingsRace);
    if (most == p.picks) ratio = std::max(ratio, MinimumRatio(p.settingsRace));
    // Below 0 the pool holds less than the money on the most-correct combinations: they share
    // what it holds at that ratio.
    bets.Paying({true, h, ratio, settings.RoundTo, most}, [&] {
      if (ratio <= kRatioPayback) return;
      bets.Each([&](auto& b) {
        if (b.CorrectPicks != most) return;
        const Money perCombo = b.Amount + Money::FromDouble(b.Amount.ToDouble() * ratio);
        b.Payoff += RoundDownMoney(perCombo * b.WinCombos, settings.RoundTo);
      });
    });
  }
  g.card.Payouts(p.cellRace, p.betType, 1).Ratio = ratio;
}

}  // namespace

void CountExoticCorrect(const PayoutBoardState& board, int16_t race, int32_t slot) {
  CountExoticCorrectWith(board.WinNbrs, g.card.Bets(race, slot), [&](int16_t n) { return IsBetNbrOut(race, n); });
}

void CountLegsCorrect(int16_t firstRace, int32_t slot) {
  LegIndexes legs(firstRace);
  CountLegsCorrectWith(g.card.Bets(firstRace, slot), legs);
}

namespace {

// `notes`, when given, takes the payoffs of the bets the calculation starts afresh.
void CalcRefundsAndPoolsOn(const PayoutBoardState& board, CardSlots& slots, PayoffNotes* notes) {
  const int16_t R = board.PayRace;
  ClearPayoutCells(R);
  RaceSlots* own = slots.Mirrored() ? &slots.Of(R).Rewind() : nullptr;
  if (!HasResults(R)) {
    const int32_t last = LastSlot(R);
    for (int32_t s = 1; s <= last; ++s) {
      const Bet& seen = std::as_const(g.card).Bets(R, s);
      if (SeqBet* e = own ? own->MirrorAt(seen.BetType, s) : nullptr) StartOwnAfresh(*e, R, s, seen, notes);
      else StartAfresh(g.card.Bets(R, s), R, s, notes);
    }
  } else {
    RefundsPoolsOfRace(board, own, notes);
  }
  RefundsPoolsOfSequences(R, slots, notes);
}

void PayWinOn(const PayoutBoardState& board, const RaceSlots& bets) {
  const int16_t R = board.PayRace;
  if (!Offered(R, btWin)) return;
  CheckMinimums(R);
  const double m = MinimumRatio(R);
  const Race& race = g.card.Races(R);
  PayoutCell& cell = g.card.Payouts(R, btWin, 1);
  const Money net = cell.Pool - race.HoldbackAmt - PercentHoldback(cell.Pool, race.HoldbackPct);
  const Money w = cell.WinAmount;
  DecidePolicy(w.IsZero(), R, btWin, std::nullopt);
  const PayoutHandling h = PolicyFromText(g.payouts.PayoutPolicy);
  if (h == PayoutHandling::NoPay) {
    cell.Ratio = kRatioNoPay;
    return;
  }
  if (!w.IsZero() && h != PayoutHandling::Payback) {
    double ratio = (net - w).ToDouble() / w.ToDouble();
    if (m > ratio) ratio = m;
    cell.Ratio = ratio;
    for (int32_t s : BetsAhead(R, bets.Straight(btWin))) {
      Bet& b = g.card.Bets(R, s);
      if (b.Picks(1) != board.WinNbrs(1)) continue;
      b.WinPart = PayoffAt(b.Amount, ratio, race.RoundTo);
      b.Payoff += b.WinPart;
    }
    return;
  }
  cell.Ratio = kRatioPayback;
  const RaceIndex idx(R);
  for (int32_t s : BetsAhead(R, bets.Straight(btWin))) {
    Bet& b = g.card.Bets(R, s);
    if (PicksOut(b, idx)) continue;
    b.Payoff += b.Amount;
    b.WinPart = b.Amount;
  }
}

// The bets of an Exacta or Trifecta pool.
struct ExoticBets {
  int16_t race;
  const std::vector<int32_t>& slots;
  template <class F>
  void Each(const F& f) const {
    for (int32_t s : BetsAhead(race, slots)) f(g.card.Bets(race, s));
  }
  template <class Pay>
  void Paying(const PaidAs&, const Pay& pay) const {
    pay();
  }
};

// The bets of a Daily Double or Pick pool: their mirrors while the mirrors stand, which know
// whether the payment pays as before.
struct SequenceBets {
  CardSlots& slots;
  int16_t race, betType;
  template <class F>
  void Each(const F& f) const {
    slots.EachSeq(race, betType, false, [&](auto& b, int32_t) { f(b); });
  }
  template <class Pay>
  void Paying(const PaidAs& how, const Pay& pay) const {
    if (slots.Mirrored()) slots.Of(race).Paying(betType, how, pay);
    else pay();
  }
};

void PayExoticOn(const PayoutBoardState& board, int16_t betType, const RaceSlots& bets) {
  const int16_t R = board.PayRace;
  if (!Offered(R, betType)) return;
  PayOnMostCorrect({false, R, R, R, betType, static_cast<int16_t>(betType == btExacta ? 2 : 3)}, R, ExoticBets{R, bets.Of(betType)});
}

void PayMultiRaceOn(const PayoutBoardState& board, int16_t firstRace, int16_t betType, CardSlots& slots) {
  if (!Offered(firstRace, betType)) return;
  PayOnMostCorrect({true, LastRaceOf(firstRace, betType), firstRace, firstRace, betType, LegCount(betType)}, board.PayRace,
                   SequenceBets{slots, firstRace, betType});
}

// Adds every bet of the given races that belongs to a ticket accepted by `counts` into that
// ticket's totals: the bets a ticket owns are those of its race, within FirstBet..LastBet, that
// carry its number and a bet type. One pass over the bets instead of one range per ticket.
template <class Counts>
void AddBetsToTickets(int16_t firstRace, int16_t lastRace, const Counts& counts) {
  const RaceCard& card = g.card;
  const int32_t lastTicket = card.LastTicketNbr;
  for (int16_t r = firstRace; r <= lastRace; ++r) {
    const int32_t last = std::min(card.Bets.Upper2(), card.Bets.WrittenEnd(r) - 1);
    for (int32_t s = 0; s <= last; ++s) {
      const Bet& b = card.Bets(r, s);
      if (b.BetType == 0 || b.TicketNbr < 1 || b.TicketNbr > lastTicket) continue;
      Ticket& t = g.card.Tickets(b.TicketNbr);
      if (t.Race != r || s < t.FirstBet || s > t.LastBet || !counts(t)) continue;
      t.AmtBet += b.Total;
      t.AmtWon += b.Payoff;
    }
  }
}

// A ticket whose bet range lies outside the bet table fails as its own scan would.
void CheckTicketRange(const Ticket& t) {
  if (t.FirstBet <= t.LastBet) {
    std::as_const(g.card).Bets(t.Race, t.FirstBet);
    std::as_const(g.card).Bets(t.Race, t.LastBet);
  }
}

// Rebuilds the totals of the given tickets of `race` (those `listed` accepts, in the order given)
// from their bets; a listed ticket of another race is left as it is.
template <class Listed>
void RebuildTickets(int16_t race, const std::vector<int32_t>& tickets, const Listed& listed) {
  const RaceCard& card = g.card;
  long long ranges = 0;
  struct Own {
    int32_t n, first, last;
  };
  std::vector<Own> own;  // with their ranges, so that their totals are only written from here on
  own.reserve(tickets.size());
  for (int32_t n : TicketsAhead(tickets)) {
    if (card.Tickets(n).Race != race) continue;
    Ticket& t = g.card.Tickets(n);
    t.AmtBet = Money{};
    t.AmtWon = Money{};
    CheckTicketRange(t);
    ranges += std::max(0, t.LastBet - t.FirstBet + 1);
    own.push_back({n, t.FirstBet, t.LastBet});
  }
  const int32_t lastSlot = std::min(card.Bets.Upper2(), card.Bets.WrittenEnd(race) - 1);
  if (ranges > lastSlot) {
    // Ranges that overlap or reach far: one pass over the race instead.
    const int32_t lastTicket = card.LastTicketNbr;
    card.Bets.ForEach(race, 0, lastSlot, [&](int32_t s, const Bet& b) {
      if (b.BetType == 0 || b.TicketNbr < 1 || b.TicketNbr > lastTicket || !listed(b.TicketNbr)) return;
      Ticket& t = g.card.Tickets(b.TicketNbr);
      if (t.Race != race || s < t.FirstBet || s > t.LastBet) return;
      t.AmtBet += b.Total;
      t.AmtWon += b.Payoff;
    });
    return;
  }
  for (const Own& o : own) {
    Ticket& t = g.card.Tickets(o.n);
    // Summed from the zeros just written, and stored where the sums stand, also when one fails.
    Money bet, won;
    try {
      card.Bets.ForEach(race, o.first, o.last, [&](int32_t, const Bet& b) {
        if (b.TicketNbr != o.n || b.BetType == 0) return;
        bet += b.Total;
        won += b.Payoff;
      });
    } catch (...) {
      t.AmtBet = bet;
      t.AmtWon = won;
      throw;
    }
    t.AmtBet = bet;
    t.AmtWon = won;
  }
}

// Rebuilds, from all of their bets, the totals of the tickets whose bets the calculation paid
// differently. Only these can differ from what they were: the other tickets' bets are as before.
// While the mirrors stand (`mirrored`), a mirrored bet's figures are read from its mirror.
void RebuildChangedTickets(const PayoffNotes& notes, bool mirrored) {
  const RaceCard& card = g.card;
  const int32_t lastTicket = card.LastTicketNbr;
  // The races whose changed bets named each ticket, one bit a race: whether the ticket is of that
  // race is asked when it is rebuilt, its memory then asked for ahead.
  static_assert(kLastRaceRow < 32);
  std::vector<uint32_t> named(static_cast<size_t>(std::max(lastTicket, 0)) + 1, 0);
  std::array<std::vector<int32_t>, kLastRaceRow + 1> byRace;  // the tickets named in each race, first seen first
  auto ask = [](const PayoffNotes::Before& w) {
    if (!w.seqs) std::as_const(g.card).Bets.Prefetch(w.race, w.slot);
  };
  auto check = [&](int16_t race, Money was, const auto& b) {
    if (b.Payoff == was || b.BetType == 0 || b.TicketNbr < 1 || b.TicketNbr > lastTicket) return;
    uint32_t& races = named[static_cast<size_t>(b.TicketNbr)];
    const uint32_t bit = uint32_t{1} << race;
    if (races & bit) return;
    if (b.TicketNbr > card.Tickets.Upper()) card.Tickets(b.TicketNbr);  // fails here, as its lookup would
    races |= bit;
    byRace[static_cast<size_t>(race)].push_back(b.TicketNbr);
  };
  for (const PayoffNotes::Before& was : Ahead(notes.Bets(), ask)) {
    if (!was.seqs) {
      check(was.race, was.payoff, card.Bets(was.race, was.slot));
      continue;
    }
    const int16_t betType = static_cast<int16_t>(was.slot);
    if (was.seqs->Unchanged(betType)) continue;  // as paid before: no payoff moved
    for (const SeqBet& e : was.seqs->Bets(betType)) {
      if (mirrored) check(was.race, e.Noted, e);
      else check(was.race, e.Noted, card.Bets(was.race, e.Slot));
    }
  }
  for (int r = 0; r <= kLastRaceRow; ++r)
    if (!byRace[static_cast<size_t>(r)].empty())
      RebuildTickets(static_cast<int16_t>(r), byRace[static_cast<size_t>(r)],
                     [&](int32_t n) { return (named[static_cast<size_t>(n)] >> r & 1) != 0; });
}

// Runs a pass of the engine from what is kept: pass(slots) in a KeptRun. Run by a calculation's
// question, the pass starts from the bets instead: what the calculation keeps is halfway through
// its own passes. The calculation then goes on from the bets, as after any other code.
template <class F>
void FromKept(F&& pass) {
  if (KeptRun::Active() > 0) KeptIndex::Of().Forget();
  KeptRun run;
  pass(run.Slots());
  run.End();
}

}  // namespace

void CalcRefundsAndPools(const PayoutBoardState& board) {
  FromKept([&](CardSlots& slots) { CalcRefundsAndPoolsOn(board, slots, nullptr); });
}

void PayWin(const PayoutBoardState& board) {
  FromKept([&](CardSlots& slots) { PayWinOn(board, slots.Of(board.PayRace)); });
}
void PayPlace(const PayoutBoardState& board) {
  FromKept([&](CardSlots& slots) { PayPlaceOrShow(board, btPlace, slots.Of(board.PayRace)); });
}
void PayShow(const PayoutBoardState& board) {
  FromKept([&](CardSlots& slots) { PayPlaceOrShow(board, btShow, slots.Of(board.PayRace)); });
}
void PayExotic(const PayoutBoardState& board, int16_t betType) {
  FromKept([&](CardSlots& slots) { PayExoticOn(board, betType, slots.Of(board.PayRace)); });
}
void PayMultiRace(const PayoutBoardState& board, int16_t firstRace, int16_t betType) {
  FromKept([&](CardSlots& slots) {
    slots.Of(firstRace);
    PayMultiRaceOn(board, firstRace, betType, slots);
  });
}

void CalcPayouts(PayoutBoardState& board, const std::function<void()>& displayPayouts) {
  board.PayRace = g.SelRace;
  WinningBetNumbers(board.PayRace, board.WinNbrs);
  // The passes work on their own copy: the no-winner question runs an event loop, in which an
  // open board's auto-run tick may display another race and move the board's state.
  const PayoutBoardState calc = board;
  KeptRun run;
  CardSlots& slots = run.Slots();
  g.DataChanged = true;
  ClearPayoutCells(calc.PayRace);
  PayoffNotes before;
  before.Reserve(static_cast<size_t>(std::max(0, LastSlot(calc.PayRace))) + 64);  // the race's bets and the sequence lists
  CalcRefundsAndPoolsOn(calc, slots, &before);
  const int16_t R = calc.PayRace;
  if (HasResults(R)) {
    const RaceSlots& own = slots.Of(R);
    PayWinOn(calc, own);
    PayPlaceOrShow(calc, btPlace, own);
    PayPlaceOrShow(calc, btShow, own);
    PayExoticOn(calc, btExacta, own);
    PayExoticOn(calc, btTrifecta, own);
    ForEachSequenceThrough(R, [&](int16_t first, int16_t t, int16_t) {
      slots.Of(first);
      if (Offered(first, t)) {
        PayMultiRaceOn(calc, first, t, slots);
        return;
      }
      // Withdrawn after bets were taken: each bet gets its stake back.
      slots.EachSeq(first, t, true, [](auto& b, int32_t) { b.Payoff = b.Total; });
    });
  }
  run.Flush();
  RebuildChangedTickets(before, slots.Mirrored());
  run.End();
  if (displayPayouts) KeptIndex::Of().Other(displayPayouts);
  RecalcRaceTickets(g.SelRace);
}

void RecalcTicketTotals() {
  for (int32_t n = 1; n <= g.card.LastTicketNbr; ++n) {
    Ticket& t = g.card.Tickets(n);
    t.AmtBet = Money{};
    t.AmtWon = Money{};
    CheckTicketRange(t);
  }
  AddBetsToTickets(0, static_cast<int16_t>(g.card.Bets.Upper1()), [](const Ticket&) { return true; });
}

void RecalcRaceTickets(int16_t race) {
  KeptIndex& kept = KeptIndex::Of();
  kept.Look();
  if (const std::vector<int32_t>* tickets = race >= 0 && race <= kLastRaceRow ? kept.TicketsOf(race) : nullptr) {
    RebuildTickets(race, *tickets, [&](int32_t n) {
      const Ticket& t = std::as_const(g.card).Tickets(n);
      return t.Race == race && t.Bettor != 0;
    });
    kept.Own();
    return;
  }
  // A race no ticket can have, or ticket numbers beyond the table: every ticket number is looked
  // at, up to the one that fails.
  bool any = false;
  for (int32_t n = 1; n <= g.card.LastTicketNbr; ++n) {
    const Ticket& seen = std::as_const(g.card).Tickets(n);  // most tickets are another race's
    if (seen.Race != race || seen.Bettor == 0) continue;
    Ticket& t = g.card.Tickets(n);
    t.AmtBet = Money{};
    t.AmtWon = Money{};
    CheckTicketRange(t);
    any = true;
  }
  if (any) AddBetsToTickets(race, race, [](const Ticket& t) { return t.Bettor != 0; });
}

void ClearRacePayoffs(int16_t race) {
  for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) ResetBetFigures(g.card.Bets(race, s));
  // Sequences starting later than the race cannot include it.
  for (int r = std::max(1, race - 5); r <= std::min<int>(kRaceCount, race); ++r)
    for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
      Bet& b = g.card.Bets(r, s);
      if (b.BetType >= btDailyDouble && b.BetType <= btPick6 && race <= LastRaceOf(static_cast<int16_t>(r), b.BetType))
        ResetBetFigures(b);
    }
}

}  // namespace q
