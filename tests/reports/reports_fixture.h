#pragma once
// The small race card the report and bet list tests share, and helpers to read what was
// printed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/store.h"
#include "payouts/card_builder.h"
#include "support/logic_fixture.h"
#include "support/ui_printer.h"

namespace rtest {

using ptest::M;

// Three named races and one without a name:
//   race 1 "Opener" (Win, Place, Show, Exacta, Daily Double; results 1-2-3), racers 1 to 4;
//   race 2 "Second" (Win, Place, Show; results 3-1-2), racers 1 to 4;
//   race 4 "Late" (Win only; no results), racers 1 to 3.
// Bettors 1 "Pat", 2 "alice", 3 deleted, 4 "Bob".
// Tickets (slots in their race):
//   1 race 1, Pat:   s1 Win 2.00 on 1 (won 6.20); s2 Across the Board 2.00 on 2, Total 10.00
//                    (Place 3.40 + Show 2.80); s3 Exacta boxed 1,2 2.00, Total 4.00 (won 12.00,
//                    2 correct, 1 winning bet); Collected 16.00, Distributed 10.00
//   2 race 1, alice: s4 Place 5.00 on 3; Collected 5.00
//   3 race 2, Bob:   s1 Win 2.00 on 4; Collected 2.00
//   4 race 1, Bob:   s5 Daily Double 1,3 2.00 (won 20.00, 2 correct, 1 winning bet); Collected
//                    2.00, Distributed 20.00
//   5 race 4, Pat:   s1 Win 10.00 on 1; Collected 10.00
//   6 not in use.
class SmallCard {
 public:
  SmallCard();
  ptest::Card card;
};

// Selling as the betting window does, for the restore: one entry of 2.00 bets per transaction,
// committed into the card (the ticket's old bets freed, its bets laid in the lowest free slots)
// and appended to the recovery file.
struct Sale {
  int32_t Ticket;  // 0: a new ticket
  int16_t Race;
  int16_t Bettor;
  std::vector<std::pair<int16_t, int16_t>> Bets;  // (type, pick)
  const char* Collect;
};
void Commit(const Sale& sale);
// Sixty transactions on the small card: new tickets of two bets, every fifth an edit of ticket 1.
std::vector<Sale> ADaysSelling();
// What a customer relies on of every ticket in use: race, bettor, money and its bets.
std::map<int32_t, std::string> TicketsInUse();

// The texts of every page of a job, each line with its trailing blanks cut.
std::vector<std::vector<std::string>> PageTexts(const qtest::PrintedJob& job);
// All lines of a job, pages one after the other, with "--- page" between pages.
std::vector<std::string> JobLines(const qtest::PrintedJob& job);

// A printed line from its items at their columns (trailing blanks cut, as PageTexts gives them).
std::string At(std::initializer_list<std::pair<int, std::string>> items);

// The seven header lines of a page, as the page frame prints them.
std::vector<std::string> PageHeader(const std::string& title, int page, const std::string& headLine);

}  // namespace rtest
