// Properties every calculation keeps, over a few thousand generated races.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "card_builder.h"
#include "core/store.h"
#include "payouts/lookups.h"
#include "payouts/payout_engine.h"
#include "payouts/payout_table.h"
#include "support/logic_fixture.h"

using namespace ptest;
using q::g;

namespace {

// Answers every question of a card the same way for the same pool, so a recalculation meets
// the same answers.
class SeededAnswers : public q::NoWinnerPort {
 public:
  explicit SeededAnswers(uint32_t seed) : seed_(seed) {}
  void AskPayoutHandling() override {
    static const char* answers[] = {"Most", "Payback", "NoPay", ""};
    // A sequence's question names the race being saved, which differs between the saves that
    // recompute it: answer it by bet type alone.
    uint32_t race = q::g.payouts.SelBetType >= q::btDailyDouble ? 0u : static_cast<uint32_t>(q::g.SelRace);
    uint32_t h = (seed_ * 2654435761u) ^ (race * 31 + static_cast<uint32_t>(q::g.payouts.SelBetType)) * 40503u;
    q::g.payouts.PayoutPolicy = answers[(h >> 7) % 4];
    ++asked;
  }
  int asked = 0;

 private:
  uint32_t seed_;
  q::ScopedPort<q::NoWinnerPort> use_{*this};
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <class T>
  T Pick(const std::vector<T>& v) { return v[static_cast<size_t>(Uniform(0, static_cast<int>(v.size()) - 1))]; }
  std::mt19937& Rng() { return rng_; }

 private:
  std::mt19937 rng_;
};

// A card of 20 races: coupled entries, scratched runners, some bet types withdrawn after bets
// were taken, bets on every type, results in every race.
void BuildCard(Card& card, Generator& gen) {
  std::vector<std::vector<int16_t>> numbers(21);  // betting numbers of each race
  for (int16_t r = 1; r <= 20; ++r) {
    std::vector<int16_t> offered;
    for (int16_t t = 1; t <= 10; ++t)
      if (gen.Chance(0.8)) offered.push_back(t);
    q::Race& race = card.Race(r, {});
    for (int16_t t : offered) race.BetTypeAllowed(t) = true;
    race.HoldbackPct = gen.Pick<float>({0, 5, 10, 15.5f, 20, 30});
    race.HoldbackAmt = gen.Chance(0.3) ? M(gen.Pick<const char*>({"0.50", "2.00", "25.00"})) : Money{};
    race.MinBet = M(gen.Pick<const char*>({"1.00", "2.00", "0"}));
    race.MinPayout = M(gen.Pick<const char*>({"1.00", "2.10", "2.20", "0"}));
    race.RoundTo = gen.Pick<int16_t>({-2, -1, 0, 25, 50});
    int16_t n = static_cast<int16_t>(gen.Uniform(5, 12));
    int16_t nbr = 0;
    for (int16_t s = 1; s <= n; ++s) {
      if (s == 1 || !gen.Chance(0.15)) ++nbr;  // sometimes coupled with the racer before
      card.Racer(r, nbr, gen.Chance(0.12));
      numbers[r].push_back(nbr);
    }
  }
  for (int16_t r = 1; r <= 20; ++r) {
    // Results from the running racers only; at least three running numbers make a finish.
    std::vector<int16_t> running;
    for (int16_t s = 1; s <= g.card.MaxRacerIdx; ++s)
      if (!g.card.Racers(r, s).Name.empty() && !g.card.Racers(r, s).Scratched) running.push_back(s);
    std::shuffle(running.begin(), running.end(), gen.Rng());
    running.resize(std::min<size_t>(running.size(), 5));
    card.Results(r, running);

    auto pickIn = [&](int16_t race) {
      if (gen.Chance(0.02)) return static_cast<int16_t>(99);  // a number nobody carries
      return gen.Pick(numbers[static_cast<size_t>(race)]);
    };
    auto distinctPicks = [&](int16_t race, int count) {
      std::vector<int16_t> v;
      for (int tries = 0; static_cast<int>(v.size()) < count && tries < 50; ++tries) {
        int16_t p = pickIn(race);
        if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
      }
      return v;
    };
    int bets = gen.Uniform(10, 70);
    int32_t ticket = 0;
    for (int i = 0; i < bets; ++i) {
      if (ticket == 0 || gen.Chance(0.4)) ticket = card.Ticket(r);
      const char* amount = gen.Pick<const char*>({"1.00", "2.00", "2.00", "5.00", "0.50", "3.30", "10.00"});
      int16_t type = static_cast<int16_t>(gen.Uniform(1, 11));
      if (type >= q::btDailyDouble && type <= q::btPick6) {
        if (r + type - 5 > 20) type = q::btWin;
      }
      if (type <= q::btShow || type == q::btAcrossTheBoard) {
        card.Bet("", r, type, amount, {pickIn(r)}, false, ticket);
      } else if (type == q::btExacta || type == q::btTrifecta) {
        int need = type == q::btExacta ? 2 : 3;
        bool boxed = gen.Chance(0.5);
        auto picks = distinctPicks(r, boxed ? gen.Uniform(need, 6) : need);
        if (static_cast<int>(picks.size()) < need) continue;
        card.Bet("", r, type, amount, picks, boxed, ticket);
      } else {
        std::vector<int16_t> legs;
        for (int leg = 0; leg < type - 4; ++leg) legs.push_back(pickIn(static_cast<int16_t>(r + leg)));
        card.Bet("", r, type, amount, legs, false, ticket);
      }
    }
  }
}

// What a bet gets back for picks that cannot run or a type that is not offered, worked out
// by listing its combinations rather than by the refund rule's formula.
Money ExpectedRefund(int16_t race, const q::Bet& b, int16_t pool) {
  auto out = [&](int16_t legRace, int16_t n) { return q::IsBetNbrOut(legRace, n); };
  if (b.BetType == q::btAcrossTheBoard) {
    if (!g.card.Races(race).BetTypeAllowed(pool) || out(race, b.Picks(1))) return b.Amount;
    return Money{};
  }
  if (b.BetType >= q::btDailyDouble) {
    if (!g.card.Races(race).BetTypeAllowed(b.BetType)) return b.Amount;
    for (int leg = 1; leg <= b.BetType - 4; ++leg)
      if (out(static_cast<int16_t>(race + leg - 1), b.Picks(leg))) return b.Amount;
    return Money{};
  }
  if (!g.card.Races(race).BetTypeAllowed(b.BetType)) return b.Total;
  if (b.BetType <= q::btShow) return out(race, b.Picks(1)) ? b.Total : Money{};
  const int n = b.BetType == q::btExacta ? 2 : 3;
  std::vector<int16_t> picks;
  for (int p = 1; p <= 6; ++p)
    if (b.Picks(p) > 0) picks.push_back(b.Picks(p));
  if (!b.Boxed) {
    for (int p = 0; p < n; ++p)
      if (out(race, picks[static_cast<size_t>(p)])) return b.Total;
    return Money{};
  }
  // Every ordered combination of n different picks; the dead ones are refunded.
  long long dead = 0;
  const int k = static_cast<int>(picks.size());
  for (int a = 0; a < k; ++a)
    for (int c = 0; c < k; ++c) {
      if (c == a) continue;
      if (n == 2) {
        dead += out(race, picks[a]) || out(race, picks[c]);
        continue;
      }
      for (int d = 0; d < k; ++d)
        if (d != a && d != c) dead += out(race, picks[a]) || out(race, picks[c]) || out(race, picks[d]);
    }
  return b.Amount * dead;
}

Money UnitOf(int16_t code) {
  switch (code) {
    case q::rtQuarter: return M("0.25");
    case q::rtHalf: return M("0.50");
    case q::rtDollar: return M("1");
    case q::rtDime: return M("0.10");
    default: return M("0.01");
  }
}

struct PoolBet {
  const q::Bet* bet;
  Money stake, returned, refund;
};

class PayoutInvariants : public qtest::LogicTest {
 protected:
  // One pool: its bets with what they staked, got back, and should have been refunded.
  // `positions` paying positions (1 for the pools paid on correct picks), `fullWinner` the
  // correct picks of a full winner (0 for Win, Place and Show).
  void CheckPool(const std::string& where, int16_t cellRace, int16_t type, int16_t settingsRace,
                 const std::vector<PoolBet>& bets, int positions, int16_t fullWinner) {
    SCOPED_TRACE(where);
    const bool offered = g.card.Races(settingsRace).BetTypeAllowed(type);
    Money stakes, refunds, winnings;
    for (const PoolBet& p : bets) {
      EXPECT_GE(p.returned, p.refund);  // a refund is never taken back
      stakes += p.stake;
      refunds += p.refund;
      winnings += p.returned - p.refund;
    }
    if (!offered) {
      for (const PoolBet& p : bets) EXPECT_EQ(p.returned, p.stake);
      return;
    }
    const q::PayoutCell& cell = g.card.Payouts(cellRace, type, 1);
    EXPECT_EQ(cell.Pool, stakes - refunds);  // the pool is the stakes net of exactly the refunds
    bool allNoPay = true, allPayback = true;
    for (int i = 1; i <= positions; ++i) {
      const double r = g.card.Payouts(cellRace, type, i).Ratio;
      allNoPay = allNoPay && r == q::kRatioNoPay;
      allPayback = allPayback && r == q::kRatioPayback;
      ASSERT_NE(r, q::kRatioIncomplete);
    }
    if (allNoPay) {
      for (const PoolBet& p : bets) EXPECT_EQ(p.returned, p.refund);
      return;
    }
    if (allPayback) {
      for (const PoolBet& p : bets) EXPECT_EQ(p.returned, p.stake);
      return;
    }
    // Paid. Who may win: a pick on a paid position, or the most correct picks.
    q::WinNumbers w;
    q::WinningBetNumbers(cellRace, w);
    const int16_t most = fullWinner ? g.card.Races(cellRace).MostCorrectPaid(type) : 0;
    auto eligible = [&](const q::Bet& b) {
      if (fullWinner) return b.CorrectPicks == most && b.WinCombos > 0;
      for (int i = 1; i <= positions; ++i)
        if (b.Picks(1) == w(i)) return g.card.Payouts(cellRace, type, i).Ratio != q::kRatioNoPay;
      return false;
    };
    const q::Race& s = g.card.Races(settingsRace);
    const double m = q::MinimumRatio(settingsRace);
    bool lifted = false;
    for (int i = 1; i <= positions; ++i) lifted = lifted || g.card.Payouts(cellRace, type, i).Ratio == m;
    if (fullWinner && most != fullWinner) lifted = false;
    int64_t slack = 0;
    Money bound;
    for (const PoolBet& p : bets) {
      if (!eligible(*p.bet)) {
        EXPECT_EQ(p.returned, p.refund) << "paid a bet that did not win";
        continue;
      }
      int64_t combos = std::max<int64_t>(1, p.bet->WinCombos);
      slack += combos;
      bound += UnitOf(s.RoundTo) + Money::FromRaw(combos);
    }
    // Winners' money + breakage + holdback = pool, with the breakage at most one payout unit
    // per winner and at least the four-decimal conversions' error, except where the minimum
    // payout lifted a ratio (which may pay beyond the pool).
    Money holdback = q::PercentHoldback(cell.Pool, s.HoldbackPct);
    if (type == q::btWin) holdback += s.HoldbackAmt;
    const Money breakage = cell.Pool - holdback - winnings;
    if (lifted) return;
    EXPECT_GE(breakage.Raw(), -slack) << "paid beyond the net pool";
    EXPECT_LE(breakage, bound) << "pool " << cell.Pool.ToPlainString() << " paid " << winnings.ToPlainString();
  }

  void CheckCard() {
    for (int16_t r = 1; r <= 20; ++r) {
      const int16_t R = r;
      std::vector<PoolBet> win, place, show, exacta, trifecta;
      for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
        const q::Bet& b = g.card.Bets(R, s);
        if (b.BetType == 0) continue;
        EXPECT_GE(b.Payoff, Money{});
        switch (b.BetType) {
          case q::btWin: win.push_back({&b, b.Amount, b.Payoff, ExpectedRefund(R, b, 1)}); break;
          case q::btPlace: place.push_back({&b, b.Amount, b.Payoff, ExpectedRefund(R, b, 2)}); break;
          case q::btShow: show.push_back({&b, b.Amount, b.Payoff, ExpectedRefund(R, b, 3)}); break;
          case q::btAcrossTheBoard:
            EXPECT_EQ(b.Payoff, b.WinPart + b.PlacePart + b.ShowPart);
            win.push_back({&b, b.Amount, b.WinPart, ExpectedRefund(R, b, 1)});
            place.push_back({&b, b.Amount, b.PlacePart, ExpectedRefund(R, b, 2)});
            show.push_back({&b, b.Amount, b.ShowPart, ExpectedRefund(R, b, 3)});
            break;
          case q::btExacta: exacta.push_back({&b, b.Total, b.Payoff, ExpectedRefund(R, b, 4)}); break;
          case q::btTrifecta: trifecta.push_back({&b, b.Total, b.Payoff, ExpectedRefund(R, b, 5)}); break;
          default: break;
        }
      }
      std::string at = "race " + std::to_string(R);
      CheckPool(at + " Win", R, 1, R, win, 1, 0);
      CheckPool(at + " Place", R, 2, R, place, 2, 0);
      CheckPool(at + " Show", R, 3, R, show, 3, 0);
      CheckPool(at + " Exacta", R, 4, R, exacta, 1, 2);
      CheckPool(at + " Trifecta", R, 5, R, trifecta, 1, 3);
      for (int16_t t = q::btDailyDouble; t <= q::btPick6; ++t) {
        int16_t last = static_cast<int16_t>(R + t - 5);
        if (last > 20) continue;
        std::vector<PoolBet> seq;
        for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
          const q::Bet& b = g.card.Bets(R, s);
          if (b.BetType == t) seq.push_back({&b, b.Total, b.Payoff, ExpectedRefund(R, b, t)});
        }
        CheckPool(at + " sequence type " + std::to_string(t), last, t, R, seq, 1, static_cast<int16_t>(t - 4));
      }
    }
    // Every ticket's totals are its bets'.
    std::vector<Money> bet(static_cast<size_t>(g.card.LastTicketNbr) + 1), won(bet.size());
    for (int r = 0; r <= 21; ++r)
      for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
        const q::Bet& b = g.card.Bets(r, s);
        if (b.BetType == 0) continue;
        bet[static_cast<size_t>(b.TicketNbr)] += b.Total;
        won[static_cast<size_t>(b.TicketNbr)] += b.Payoff;
      }
    for (int32_t t = 1; t <= g.card.LastTicketNbr; ++t) {
      EXPECT_EQ(g.card.Tickets(t).AmtBet, bet[static_cast<size_t>(t)]) << "ticket " << t;
      EXPECT_EQ(g.card.Tickets(t).AmtWon, won[static_cast<size_t>(t)]) << "ticket " << t;
    }
  }
};

// Cards 1..seeds, each generated and calculated race by race, then handed to `f`; stops at the
// first card that fails.
template <class F>
void ForEachCalculatedCard(uint32_t seeds, F&& f) {
  for (uint32_t seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    q::ResetProgramState();
    Card card;
    Generator gen(seed);
    SeededAnswers answers(seed);
    BuildCard(card, gen);
    for (int16_t r = 1; r <= 20; ++r) card.Calc(r);
    f(card, gen, answers);
    if (::testing::Test::HasFailure()) return;
  }
}

struct Snapshot {
  q::Table2<q::Bet> bets;
  q::PayoutTable payouts;
  q::Table<q::Ticket> tickets;
  q::FixedArray<q::Race, 0, 21> races;
  static Snapshot Take() { return {g.card.Bets, g.card.Payouts, g.card.Tickets, g.card.Races}; }
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

TEST_F(PayoutInvariants, HoldOverGeneratedRaceCards) {
  int questions = 0;
  ForEachCalculatedCard(150, [&](Card& card, Generator& gen, const SeededAnswers& answers) {  // 3,000 races
    questions += answers.asked;
    CheckCard();
    if (HasFailure()) return;

    // Recalculating a race, twice, changes nothing.
    const Snapshot before = Snapshot::Take();
    int16_t again = static_cast<int16_t>(gen.Uniform(1, 20));
    card.Calc(again);
    card.Calc(again);
    EXPECT_TRUE(Snapshot::Take() == before) << "race " << again << " recalculated differently";
  });
  EXPECT_GT(questions, 100);  // the generator reaches the no-winner answers
}

// The calculation keeps each race's bet slots and tickets from one save of results to the next.
// After every kind of edit made between saves through the tables, as the windows make them, it
// must agree with a calculation of a copy of the card, of which nothing is kept, and every
// ticket's totals with its bets over the whole card.
TEST_F(PayoutInvariants, KeptListsFollowEveryEditBetweenCalculations) {
  ForEachCalculatedCard(20, [&](Card& card, Generator& gen, const SeededAnswers&) {

    // A slot of the race that holds a bet, or 0.
    auto someBet = [&](int16_t r) {
      std::vector<int32_t> slots;
      for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s)
        if (std::as_const(g.card).Bets(r, s).BetType != 0) slots.push_back(s);
      return slots.empty() ? 0 : gen.Pick(slots);
    };
    auto retype = [&](int16_t r) {
      if (int32_t s = someBet(r)) {
        q::Bet& b = g.card.Bets(r, s);
        const bool toSequence = b.BetType <= q::btTrifecta && r < 20;
        b.BetType = toSequence ? q::btDailyDouble : q::btWin;
        b.Boxed = false;
        b.Total = b.Amount;
        b.Picks.Fill(0);
        b.Picks(1) = b.Picks(2) = 1;
        q::RecalcRaceTickets(r);  // its ticket's stake follows, as the betting window keeps it
      }
    };
    // A Daily Double or Pick bet whose sequence runs through the race, as (race, slot), or slot 0.
    auto someSequenceBet = [&](int16_t r) {
      std::vector<std::pair<int16_t, int32_t>> found;
      for (int16_t first = static_cast<int16_t>(std::max(1, r - 5)); first <= r; ++first)
        for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
          const q::Bet& b = std::as_const(g.card).Bets(first, s);
          if (b.BetType >= q::btDailyDouble && b.BetType <= q::btPick6 && first + b.BetType - 5 >= r) found.emplace_back(first, s);
        }
      return found.empty() ? std::pair<int16_t, int32_t>{0, 0} : gen.Pick(found);
    };
    const std::vector<std::pair<const char*, std::function<void(int16_t)>>> edits = {
        {"a new ticket with a Win bet and a Daily Double", [&](int16_t r) {
           const int32_t t = card.Ticket(r);
           card.Bet("", r, q::btWin, "2.00", {1}, false, t);
           if (r < 20) card.Bet("", r, q::btDailyDouble, "2.00", {1, 1}, false, t);
         }},
        {"a bet of another type", retype},
        {"a bet voided", [&](int16_t r) {
           if (int32_t s = someBet(r)) g.card.Bets(r, s).BetType = 0;
         }},
        {"a ticket without its bettor", [&](int16_t r) {
           for (int32_t t = 1; t <= g.card.LastTicketNbr; ++t)
             if (std::as_const(g.card).Tickets(t).Race == r && gen.Chance(0.3)) g.card.Tickets(t).Bettor = 0;
         }},
        {"a Daily Double or Pick bet staked and picked again, left with figures of another calculation", [&](int16_t r) {
           const auto [race, s] = someSequenceBet(r);
           if (s == 0) return;
           q::Bet& b = g.card.Bets(race, s);
           b.Amount = b.Total = q::Money::Cents(300);
           for (int leg = 1; leg <= b.BetType - 4; ++leg) b.Picks(leg) = static_cast<int16_t>(gen.Uniform(1, 3));
           b.Payoff = b.WinPart = q::Money::Cents(100);
           b.CorrectPicks = 2;
           b.WinCombos = 1;
           q::RecalcRaceTickets(race);
         }},
        {"room for more bets and tickets", [&](int16_t) {
           q::GrowBetsTo(g.card, g.card.MaxBetIdx + 20);
           q::GrowTicketsTo(g.card, g.card.LastTicketNbr + 20);
         }},
        {"another card calculated in between", [&](int16_t r) {
           q::RaceCard other = g.card;
           std::swap(g.card, other);
           retype(r);
           card.Calc(r);
           std::swap(g.card, other);
         }},
    };
    // Edits of what the pools read besides the bets, one a round in the same race from a generator
    // of their own, so that the edits above meet the same cards as without them.
    std::mt19937 other(20240615u);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(other); };
    const std::vector<std::pair<const char*, std::function<void(int16_t)>>> cardEdits = {
        {"a racer scratched who did not finish in the money", [&](int16_t r) {
           std::vector<int16_t> others;
           for (int16_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
             bool finished = false;
             for (int p = 1; p <= 5; ++p) finished = finished || std::as_const(g.card).Races(r).Results(p) == s;
             if (!finished) others.push_back(s);
           }
           if (!others.empty()) g.card.Racers(r, others[std::uniform_int_distribution<size_t>(0, others.size() - 1)(other)]).Scratched = true;
         }},
        {"the first two finishers swapped", [&](int16_t r) {
           q::Race& race = g.card.Races(r);
           std::swap(race.Results(1), race.Results(2));
         }},
        {"the holdback, the minimum payout and the rounding changed", [&](int16_t r) {
           q::Race& race = g.card.Races(r);
           race.HoldbackPct = static_cast<float>(uniform(0, 40));
           race.MinPayout = q::Money::Cents(uniform(100, 400));
           race.RoundTo = static_cast<int16_t>(uniform(q::rtCent, q::rtDime));
         }},
        {"nothing else", [](int16_t) {}},
    };
    for (int round = 0; round < 12; ++round) {
      const auto& [what, edit] = edits[static_cast<size_t>(gen.Uniform(0, static_cast<int>(edits.size()) - 1))];
      const int16_t r = static_cast<int16_t>(gen.Uniform(1, 20)), later = static_cast<int16_t>(std::min(20, r + gen.Uniform(1, 5)));
      edit(r);
      const auto& [alsoWhat, alsoEdit] = cardEdits[static_cast<size_t>(uniform(0, static_cast<int>(cardEdits.size()) - 1))];
      alsoEdit(r);
      const q::RaceCard copy = g.card;
      card.Calc(r);
      card.Calc(later);  // the sequences through both
      const Snapshot kept = Snapshot::Take();
      g.card = copy;
      card.Calc(r);
      card.Calc(later);
      EXPECT_TRUE(Snapshot::Take() == kept) << what << " in race " << r << " with " << alsoWhat << ", then race " << later;
    }
    CheckCard();
  });
}

}  // namespace
