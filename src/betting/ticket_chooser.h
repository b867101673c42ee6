#pragma once
// The ticket chooser's logic: its lists per mode (races, bettors, tickets), the numbers of new
// tickets, the check of a typed ticket number, and what choosing a ticket does to the open
// transaction in each mode (a new ticket, a ticket to edit, one or a block of tickets to cash or
// collect), with the chooser's messages and questions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payouts/board_common.h"  // ListEntry: a list entry's text and its item data

namespace q {

inline constexpr int kHelpTicketHeader = 4027;

// The mode the chooser opens in, from TicketAction ("Coll" counts as "Cash").
enum class ChooserMode { New, Edit, Cash, Other };
ChooserMode ChooserModeOf(std::string_view ticketAction);

// The race list: the all-races entry of the mode (" All w/out Results" 0, " All Races" 0; none
// for New), then the named races in number order, those with results only in Cash mode.
std::vector<ListEntry> ChooserRaceList(ChooserMode mode);
// The bettor list, sorted by text without regard to case: " All bettors" 0 (not in New mode),
// then every bettor with a name.
std::vector<ListEntry> ChooserBettorList(ChooserMode mode);
// The dummy bettor " Not Specified": the first bettor of that exact name, appended to the
// bettors when there is none (without setting DataChanged); returns its number.
int16_t FindOrAddDummyBettor();
// The entry of the race list a typed text names: the first whose item data is the text's
// leading number; -1 when none is.
int FindTypedRace(const std::vector<ListEntry>& races, std::string_view typed);

// The ticket list of the Edit and Cash modes: headings with their widths (twips) and one row per
// ticket taken. Edit lists the tickets in use of races without results, Cash every ticket with a
// balance; both limited to the race and the bettor when they are not 0. Walks every ticket
// number of the card (32-bit).
struct TicketGridColumn {
  const char* Heading;
  int Width;
};
struct TicketList {
  std::vector<TicketGridColumn> Columns;
  std::vector<std::vector<std::string>> Rows;
  int FirstMoneyColumn = 3;
};
TicketList ChooserTicketList(ChooserMode mode, int16_t race, int16_t bettor);

// New tickets of the open transaction are numbered LastTicketNbr + NewTicketCount: the chooser
// takes a number when it opens for a new ticket and gives it back when it closes without one.
int32_t TakeNewTicketNumber();
void GiveBackNewTicketNumber();

// Where the operator is sent after a refusal.
enum class ChooserFocus { None, RaceBox, BettorBox, TicketBox, Grid };
struct ChooserStep {
  bool Done = false;  // the ticket is in the transaction (for New and Edit: ready for the bet entry)
  ChooserFocus Focus = ChooserFocus::None;
};

// SelTicket, or when it is 0 the leading number of the ticket box, must be a ticket in use or a
// new ticket of this transaction; otherwise "Invalid Ticket Number for this file!", SelTicket 0
// and AbortFlag True.
bool CheckTicketNumber(std::string_view ticketBoxText);
// Appends an entry for the stored ticket SelTicket in the mode of TicketAction, with copies of
// its stored bets (its bets still in the transaction from an earlier entry are voided first).
void AddTicketToTransaction();

// New mode: the race and the bettor chosen (nothing: no entry selected) and the number shown;
// appends the "New " entry, or refuses without a race or a bettor.
ChooserStep StartNewTicket(std::optional<int32_t> race, std::optional<int32_t> bettor, int32_t ticketNbr);
// Edit mode: the stored ticket (brought in, or its entry opened again) or the new ticket of this
// transaction the number names; refused for a stored ticket whose race has results.
ChooserStep ChooseTicketToEdit(std::string_view ticketBoxText);
// Cash mode, one ticket: asks to collect or cash its balance, then brings it in as "Cash".
ChooserStep CashTicket(std::string_view ticketBoxText);
// Cash mode, a block of listed tickets: the question the operator answers, and, after OK, the
// tickets not yet in the transaction brought in as "Cash".
std::string CashBlockQuestion(const std::vector<int32_t>& tickets);
void AddCashTickets(const std::vector<int32_t>& tickets);

}  // namespace q
