#pragma once
// A small race card builder and a scripted no-winner question for the payout tests.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/store.h"
#include "payouts/board_common.h"
#include "payouts/no_winner.h"
#include "payouts/payout_engine.h"

namespace q {
// Failure messages show money as plain decimals, list entries as text and item data.
inline void PrintTo(const Money& m, std::ostream* os) { *os << m.ToPlainString(); }
inline void PrintTo(const ListEntry& e, std::ostream* os) { *os << '{' << '"' << e.Text << "\", " << e.Data << '}'; }
}  // namespace q

namespace ptest {

using q::Money;

// "2.30" as money; the test fails on a malformed literal.
inline Money M(const char* text) {
  auto m = Money::Parse(text);
  EXPECT_TRUE(m.has_value()) << text;
  return m.value_or(Money{});
}

struct Question {
  int16_t Race = 0;
  int16_t BetType = 0;
  int16_t MostCorrect = 0;
  friend bool operator==(const Question&, const Question&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Question& q) {
  return os << "{race " << q.Race << ", type " << q.BetType << ", most " << q.MostCorrect << "}";
}

// Answers each question from its script, records race, bet type and most-correct count.
class ScriptedNoWinner : public q::NoWinnerPort {
 public:
  ~ScriptedNoWinner() override {
    if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " scripted no-winner answer(s) left unused";
  }
  void Answer(const std::string& policy) { answers_.push_back(policy); }
  void AskPayoutHandling() override {
    // Win, Place and Show do not set the most-correct count; record 0 for them.
    int16_t most = q::g.payouts.SelBetType >= q::btExacta ? q::g.payouts.MostCorrect : 0;
    asked.push_back({q::g.SelRace, q::g.payouts.SelBetType, most});
    if (answers_.empty()) {
      ADD_FAILURE() << "No-winner question without a scripted answer: " << asked.back();
      return;
    }
    q::g.payouts.PayoutPolicy = answers_.front();
    answers_.pop_front();
  }
  std::vector<Question> asked;

 private:
  q::ScopedPort<q::NoWinnerPort> use_{*this};
  std::deque<std::string> answers_;
};

// Races, racers, bets (each on a ticket of its own unless one is given) and results.
class Card {
 public:
  Card() {
    q::InitStoreAtStartup();
    q::ResetRaceCard();
  }

  // A named race that offers exactly the listed bet types 1 to 10.
  q::Race& Race(int16_t race, std::initializer_list<int16_t> offered) {
    q::Race& r = q::g.card.Races(race);
    r.Name = "Race " + std::to_string(race);
    r.BetTypeAllowed.Fill(false);
    for (int16_t t : offered) r.BetTypeAllowed(t) = true;
    return r;
  }

  // The next racer slot of the race; returns the slot.
  int16_t Racer(int16_t race, int16_t betNbr, bool scratched = false) {
    int16_t slot = ++nextRacer_[race];
    if (slot > q::g.card.MaxRacerIdx) q::GrowRacersTo(slot);
    q::Racer& r = q::g.card.Racers(race, slot);
    r.BetNbr = betNbr;
    r.Name = "Runner " + std::to_string(race) + "-" + std::to_string(slot);
    r.ProgramNbr = std::to_string(betNbr);
    r.Scratched = scratched;
    return slot;
  }
  // Racers numbered 1..n in slots 1..n.
  void Racers(int16_t race, int16_t n) {
    for (int16_t i = 1; i <= n; ++i) Racer(race, i);
  }
  void Scratch(int16_t race, int16_t slot) { q::g.card.Racers(race, slot).Scratched = true; }

  int32_t Ticket(int16_t race) {
    int32_t n = q::g.card.LastTicketNbr + 1;
    q::GrowTicketsTo(q::g.card, n);
    q::Ticket& t = q::g.card.Tickets(n);
    t.TicketNbr = n;
    t.Race = race;
    t.Bettor = 1;
    t.FirstBet = 0;
    t.LastBet = -1;
    return n;
  }

  // A bet under `race` (a sequence's first race) with its Total as the betting window prices it.
  // Named bets can be looked up with Bet(name).
  int32_t Bet(const std::string& name, int16_t race, int16_t type, const char* amount, std::vector<int16_t> picks,
              bool boxed = false, int32_t ticket = 0) {
    int32_t slot = ++nextBet_[race];
    if (slot > q::g.card.MaxBetIdx) q::GrowBetsTo(q::g.card, slot);
    q::Bet& b = q::g.card.Bets(race, slot);
    b = q::Bet{};
    b.Amount = M(amount);
    b.BetType = type;
    b.Boxed = boxed;
    for (size_t i = 0; i < picks.size(); ++i) b.Picks(static_cast<long long>(i + 1)) = picks[i];
    long long n = static_cast<long long>(picks.size());
    long long combos = 1;
    if (type == q::btAcrossTheBoard) combos = 3;
    if (boxed && type == q::btExacta) combos = n * (n - 1);
    if (boxed && type == q::btTrifecta) combos = n * (n - 1) * (n - 2);
    b.Total = b.Amount * combos;
    if (ticket == 0) ticket = Ticket(race);
    q::Ticket& t = q::g.card.Tickets(ticket);
    if (t.LastBet < t.FirstBet) t.FirstBet = t.LastBet = slot;
    else t.LastBet = slot;
    t.AmtBet += b.Total;  // as the betting window commits it: a ticket's total is its bets
    b.TicketNbr = ticket;
    if (!name.empty()) names_[name] = {race, slot};
    return slot;
  }
  q::Bet& Bet(const std::string& name) {
    auto it = names_.find(name);
    if (it == names_.end()) {
      ADD_FAILURE() << "no bet named " << name;
      static q::Bet none;
      return none;
    }
    return q::g.card.Bets(it->second.first, it->second.second);
  }
  q::Ticket& TicketOf(const std::string& name) { return q::g.card.Tickets(Bet(name).TicketNbr); }
  const std::map<std::string, std::pair<int16_t, int32_t>>& Names() const { return names_; }

  // Finishers by racer slot, 1st to 5th; missing places are "Not Available".
  void Results(int16_t race, std::vector<int16_t> finishers) {
    for (int p = 1; p <= 5; ++p)
      q::g.card.Races(race).Results(p) = p <= static_cast<int>(finishers.size()) ? finishers[p - 1] : 0;
  }

  void Calc(int16_t race) {
    q::g.SelRace = race;
    q::CalcPayouts(board);
  }

  q::PayoutBoardState board;

 private:
  std::map<int16_t, int16_t> nextRacer_;
  std::map<int16_t, int32_t> nextBet_;
  std::map<std::string, std::pair<int16_t, int32_t>> names_;
};

}  // namespace ptest
