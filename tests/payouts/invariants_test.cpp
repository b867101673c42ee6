// Properties every calculation keeps, over a few thousand generated races.
#include <gtest/gtest.h>

#include <bit>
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
// were taken, bets on every type, results in every race. Up to `maxRacers` a race.
void BuildCard(Card& card, Generator& gen, int maxRacers = 12) {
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
    int16_t n = static_cast<int16_t>(gen.Uniform(std::min(5, maxRacers), maxRacers));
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
void ForEachCalculatedCard(uint32_t seeds, F&& f, int maxRacers = 12) {
  for (uint32_t seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    q::ResetProgramState();
    Card card;
    Generator gen(seed);
    SeededAnswers answers(seed);
    BuildCard(card, gen, maxRacers);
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

// The same card: a ratio that is not a number (a payment of a pool emptied during its question)
// equals the same one.
bool SameCard(const Snapshot& a, const Snapshot& b) {
  for (int r = 0; r <= 21; ++r)
    for (int t = 0; t <= 11; ++t)
      for (int c = 0; c <= 7; ++c) {
        const q::PayoutCell& x = a.payouts(r, t, c);
        const q::PayoutCell& y = b.payouts(r, t, c);
        if (x.Pool != y.Pool || x.WinAmount != y.WinAmount || std::bit_cast<uint64_t>(x.Ratio) != std::bit_cast<uint64_t>(y.Ratio))
          return false;
      }
  return a.bets == b.bets && a.tickets == b.tickets && a.races == b.races;
}

// A run of mixed operations on the card, replayable: the same seed makes the same operations,
// the same no-winner answers and the same code run during the questions and the display step.
class MixedRun : public q::NoWinnerPort {
 public:
  MixedRun(Card& card, uint32_t seed) : card_(card), rng_(seed) {}

  // Runs `ops` operations; what the operator was asked and what failed go into the log.
  void Run(int ops) {
    for (int i = 0; i < ops; ++i) {
      const int op = Uniform(0, 19);
      try {
        Op(op);
      } catch (const q::RuntimeError& e) {
        log.push_back("op " + std::to_string(op) + " error " + std::to_string(e.Number));
      }
    }
  }

  void AskPayoutHandling() override {
    static const char* answers[] = {"Most", "Payback", "NoPay"};
    // Win, Place and Show leave the most-correct count as it was.
    const int most = g.payouts.SelBetType >= q::btExacta ? g.payouts.MostCorrect : 0;
    log.push_back("asked " + std::to_string(g.SelRace) + "/" + std::to_string(g.payouts.SelBetType) + "/" + std::to_string(most));
    g.payouts.PayoutPolicy = answers[Uniform(0, 2)];
    if (depth_ == 0 && Chance(0.4)) Meanwhile();  // the question's event loop runs other code
  }

  std::vector<std::string> log;

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  int16_t SomeRace() { return static_cast<int16_t>(Uniform(1, 20)); }
  int32_t SomeSlot() { return Uniform(1, std::max(1, g.card.MaxBetIdx)); }
  int16_t SomeRacer() { return static_cast<int16_t>(Uniform(1, std::max<int>(1, g.card.MaxRacerIdx))); }
  int16_t SomeSequenceType() { return static_cast<int16_t>(Uniform(q::btDailyDouble, q::btPick6)); }
  q::PayoutBoardState Board(int16_t race) {
    q::PayoutBoardState b;
    b.PayRace = race;
    q::WinningBetNumbers(race, b.WinNbrs);
    return b;
  }

  // Code that runs while the engine waits: during a question or as the board's display step.
  void Meanwhile() {
    ++depth_;
    const int what = Uniform(0, 19);  // anything: an edit, a pass, a whole calculation
    log.push_back("meanwhile " + std::to_string(what));
    try {
      Op(what);
    } catch (...) {
      --depth_;
      throw;
    }
    --depth_;
  }

  void Op(int op) {
    const int16_t r = SomeRace();
    switch (op) {
      case 0: case 1: case 2: case 3: {
        q::g.SelRace = r;
        std::function<void()> display;
        if (depth_ == 0 && Chance(0.3)) display = [this] { Meanwhile(); };
        q::CalcPayouts(card_.board, display);
        break;
      }
      case 4: {
        const q::PayoutBoardState b = Board(r);
        switch (Uniform(0, 5)) {
          case 0: q::CalcRefundsAndPools(b); break;
          case 1: q::PayWin(b); break;
          case 2: q::PayPlace(b); break;
          case 3: q::PayShow(b); break;
          case 4: q::PayExotic(b, static_cast<int16_t>(Uniform(q::btExacta, q::btTrifecta))); break;
          default: {
            const int16_t t = SomeSequenceType();
            const int16_t first = static_cast<int16_t>(std::max(1, r - (t - 5)));
            q::PayMultiRace(b, first, t);
          }
        }
        break;
      }
      case 5: {  // the passes of a calculation one by one, as the board may run them
        const q::PayoutBoardState b = Board(r);
        q::CalcRefundsAndPools(b);
        q::PayWin(b);
        q::PayPlace(b);
        q::PayShow(b);
        for (int first = std::max(1, r - 5); first <= r; ++first)
          for (int16_t t = q::btDailyDouble; t <= q::btPick6; ++t)
            if (first + t - 5 >= r && first + t - 5 <= 20) q::PayMultiRace(b, static_cast<int16_t>(first), t);
        break;
      }
      case 6: Chance(0.5) ? q::RecalcRaceTickets(r) : q::RecalcTicketTotals(); break;
      case 7: q::ClearRacePayoffs(r); break;
      case 8: {  // a racer scratched or back in
        q::Racer& x = g.card.Racers(r, SomeRacer());
        x.Scratched = !x.Scratched;
        break;
      }
      case 9: {  // a racer renumbered: coupled with another, or at a number of 64 and over
        const int16_t s = SomeRacer();
        g.card.Racers(r, s).BetNbr = Chance(0.3) ? static_cast<int16_t>(Uniform(64, 70)) : static_cast<int16_t>(Uniform(1, 12));
        if (g.card.Racers(r, s).Name.empty()) g.card.Racers(r, s).Name = "Renumbered";
        break;
      }
      case 10: {  // results changed: swapped, cleared, another racer, a slot beyond the racers
        q::Race& race = g.card.Races(r);
        switch (Uniform(0, 4)) {
          case 0: std::swap(race.Results(1), race.Results(Uniform(2, 3))); break;
          case 1: race.Results(Uniform(1, 3)) = 0; break;
          case 2: race.Results(1) = static_cast<int16_t>(g.card.Racers.Upper2() + 1); break;
          default: race.Results(Uniform(1, 3)) = SomeRacer(); break;
        }
        break;
      }
      case 11: {  // a type offered or withdrawn after bets
        q::Race& race = g.card.Races(r);
        if (Chance(0.3)) {  // its own pools withdrawn: a calculation of the race asks about its sequences only
          for (int16_t t = q::btWin; t <= q::btTrifecta; ++t) race.BetTypeAllowed(t) = false;
          break;
        }
        const int16_t t = Chance(0.7) ? SomeSequenceType() : static_cast<int16_t>(Uniform(1, 5));
        race.BetTypeAllowed(t) = !race.BetTypeAllowed(t);
        break;
      }
      case 12: {
        q::Race& race = g.card.Races(r);
        race.HoldbackPct = static_cast<float>(Uniform(0, 40));
        race.MinPayout = q::Money::Cents(Uniform(0, 400));
        race.RoundTo = static_cast<int16_t>(Uniform(q::rtCent, q::rtDime));
        break;
      }
      case 13: {  // a bet's figures, stake or picks written by other code
        q::Bet& b = g.card.Bets(r, SomeSlot());
        if (b.BetType == 0) break;
        if (Chance(0.5)) {
          b.Payoff = q::Money::Cents(Uniform(0, 900));
          b.CorrectPicks = static_cast<int16_t>(Uniform(0, 3));
        } else {
          b.Picks(1) = static_cast<int16_t>(Uniform(1, 6));
          b.Amount = b.Total = q::Money::Cents(Uniform(1, 5) * 100);
        }
        break;
      }
      case 14: {  // a bet voided or of another type
        q::Bet& b = g.card.Bets(r, SomeSlot());
        if (b.BetType != 0) b.BetType = Chance(0.5) ? int16_t{0} : r <= 16 && Chance(0.5) ? SomeSequenceType() : int16_t{q::btWin};
        break;
      }
      case 15: {  // a ticket's totals or bettor written
        if (g.card.LastTicketNbr < 1) break;
        q::Ticket& t = g.card.Tickets(Uniform(1, g.card.LastTicketNbr));
        if (Chance(0.5)) t.AmtWon = q::Money::Cents(Uniform(0, 999));
        else t.Bettor = t.Bettor ? 0 : 1;
        break;
      }
      case 16: {  // a bet's ticket number beyond the ticket table, or the table grown to it
        if (Chance(0.5)) {
          q::Bet& b = g.card.Bets(r, SomeSlot());
          if (b.BetType == 0) break;
          b.TicketNbr = g.card.Tickets.Upper() + 2;
          g.card.LastTicketNbr = b.TicketNbr;
        } else {
          q::GrowTicketsTo(g.card, g.card.LastTicketNbr + 1);
        }
        break;
      }
      case 17: {  // another card calculated in between
        q::RaceCard other = g.card;
        std::swap(g.card, other);
        g.card.Racers(r, SomeRacer()).Scratched = true;
        q::g.SelRace = r;
        try {
          q::CalcPayouts(card_.board);
        } catch (...) {
          std::swap(g.card, other);
          throw;
        }
        std::swap(g.card, other);
        break;
      }
      case 18: q::GrowBetsTo(g.card, g.card.MaxBetIdx + 3); break;
      default: {  // the same race twice in a row
        q::g.SelRace = r;
        q::CalcPayouts(card_.board);
        q::CalcPayouts(card_.board);
        break;
      }
    }
  }

  Card& card_;
  std::mt19937 rng_;
  int depth_ = 0;
  q::ScopedPort<q::NoWinnerPort> use_{*this};
};

// Whatever runs between and during calculations, the engine working from what it keeps gives
// the card that the same operations give on a copy of the card, of which nothing is kept.
TEST_F(PayoutInvariants, KeptPathAgreesWithAFreshCopyUnderMixedOperations) {
  auto mixed = [&](Card& card, Generator& gen, const SeededAnswers&) {
    for (int round = 0; round < 8; ++round) {
      const uint32_t seed = static_cast<uint32_t>(gen.Uniform(1, 1 << 30));
      const q::RaceCard copy = g.card;
      MixedRun kept(card, seed);
      kept.Run(12);
      const Snapshot keptCard = Snapshot::Take();
      g.card = copy;
      MixedRun fresh(card, seed);
      fresh.Run(12);
      EXPECT_EQ(kept.log, fresh.log) << "operations of seed " << seed;
      EXPECT_TRUE(SameCard(Snapshot::Take(), keptCard)) << "operations of seed " << seed;
      if (HasFailure()) return;
    }
  };
  ForEachCalculatedCard(8, mixed);
  // Few racers: most pools have winners, and a calculation asks nothing of many sequences.
  if (!HasFailure()) ForEachCalculatedCard(8, mixed, 3);
}

}  // namespace
