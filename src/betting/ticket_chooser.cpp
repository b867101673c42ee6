/*
 * Holds the rules behind the ticket chooser: what its lists offer, which ticket numbers it
 * accepts, and how a chosen ticket becomes an entry of the open transaction. The ticket travels in
 * g.SelTicket and the resulting entry in g.betting.CurTranTicket. Editing and cashing first pass
 * CheckTicketNumber and then look for an existing entry, so that a ticket does not enter twice;
 * AddTicketToTransaction copies a stored ticket with its bets. A refused step returns the control
 * that should get the focus.
 */
#include "betting/ticket_chooser.h"

#include <algorithm>
#include <cmath>

#include "betting/ticket_bets.h"
#include "betting/transaction.h"
#include "core/display.h"
#include "core/errors.h"
#include "core/race_card.h"
#include "core/rounding.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"

namespace q {
namespace {

constexpr const char* kAllWithoutResults = " All w/out Results";
constexpr const char* kAllRaces = " All Races";
// The leading blank matters: ChooserBettorList sorts this entry along with the names, and a blank
// comes before letters and digits.
constexpr const char* kAllBettors = " All bettors";

constexpr const char* kInvalidTicket = "Invalid Ticket Number for this file!";
constexpr const char* kSelectRace = "Please select a race for the ticket!";
constexpr const char* kSelectBettor = "Please select a bettor for the ticket!";
constexpr const char* kRaceComplete = "The race for this ticket is complete!\n\rBets on this ticket cannot be edited!";
constexpr const char* kAlreadyHandled = "Ticket already handled in this transaction!";
constexpr const char* kNothingToCash =
    "There is nothing to cash or collect on this ticket!\n\rDo you want to include it in the transaction anyway?";
constexpr const char* kLfCr = "\n\r";

std::string RaceText(int16_t race) { return Str(static_cast<long long>(race)) + " - " + g.card.Races(race).Name; }

bool LessNoCase(const ListEntry& a, const ListEntry& b) { return ToUpperAscii(a.Text) < ToUpperAscii(b.Text); }

// The leading number of a text as a ticket number; 0 for anything beyond the 32-bit range.
int32_t TicketNumberOf(std::string_view text) {
  double v = RoundHalfEven(Val(text), 0);
  // The negated comparison also catches a NaN, and it keeps the cast below within range.
  if (!(std::fabs(v) <= 2147483647.0)) return 0;
  return static_cast<int32_t>(v);
}

// The stored ticket SelTicket as a "Cash" entry: it is to collect everything bet and pay out
// everything won.
void AddCashEntry() {
  // Must run first: it sets CurTranTicket and fills in targets equal to what was already collected
  // and distributed, which the lines below replace. A ticket with 10 bet and 25 won gets CollectTo
  // 10 and DistributeTo 25.
  AddTicketToTransaction();
  TranTicket& entry = g.betting.TranTickets(g.betting.CurTranTicket);
  entry.DistributeTo = entry.AmtWon;
  entry.CollectTo = entry.AmtBet;
  entry.Action = kActCash;
}

ChooserStep Refused(ChooserFocus focus) { return {false, focus}; }

}  // namespace

// Cash and collect share one mode, since the sign of the balance decides the direction later. The
// actions for reopened entries fall under Other.
ChooserMode ChooserModeOf(std::string_view ticketAction) {
  if (ticketAction == kActNew) return ChooserMode::New;
  if (ticketAction == kActEdit) return ChooserMode::Edit;
  if (ticketAction == kActCash || ticketAction == kActColl) return ChooserMode::Cash;
  return ChooserMode::Other;
}

std::vector<ListEntry> ChooserRaceList(ChooserMode mode) {
  std::vector<ListEntry> list;
  if (mode == ChooserMode::Edit) list.push_back({kAllWithoutResults, 0});
  if (mode == ChooserMode::Cash) list.push_back({kAllRaces, 0});
  for (ListEntry& race : NamedRaceEntries(mode != ChooserMode::Cash)) list.push_back(std::move(race));
  return list;
}

std::vector<ListEntry> ChooserBettorList(ChooserMode mode) {
  std::vector<ListEntry> list;
  if (mode != ChooserMode::New) list.push_back({kAllBettors, 0});
  for (int16_t b = 1; b <= g.card.BettorCount; ++b) {
    const std::string& name = g.card.Bettors(b).Name;
    if (!name.empty()) list.push_back({name, b});
  }
  // The sort is stable, so bettors whose names differ only in case keep their card order.
  std::stable_sort(list.begin(), list.end(), LessNoCase);
  return list;
}

// Looks for the name before adding it, so repeated calls reuse one bettor instead of growing the
// table each time.
int16_t FindOrAddDummyBettor() {
  for (int16_t b = 1; b <= g.card.BettorCount; ++b)
    if (g.card.Bettors(b).Name == kDummyBettorName) return b;
  int16_t b = GrowBettors(g.card);
  g.card.Bettors(b).Name = kDummyBettorName;
  return b;
}

// Gives the list position of the typed race number, or -1. Fractions such as 3.5 and numbers
// beyond kRaceCount are turned away before the cast. A text whose value is 0 looks up data 0,
// which is the "all" entry in the edit and cash lists.
int FindTypedRace(const std::vector<ListEntry>& races, std::string_view typed) {
  const double number = Val(typed);
  if (number != std::floor(number) || std::fabs(number) > kRaceCount) return -1;
  return IndexOfData(races, static_cast<int32_t>(number));
}

// A race or bettor of 0 means no filter. For cashing, a ticket is listed when its balance is not
// zero, whatever the state of its race; otherwise it is listed only while its race has no first
// result.
TicketList ChooserTicketList(ChooserMode mode, int16_t race, int16_t bettor) {
  TicketList list;
  const bool cash = mode == ChooserMode::Cash;
  if (cash) {
    list.Columns = {{"Ticket#", 700}, {"Bettor", 1250}, {"Race", 1250}, {"Amt Bet", 800},
                    {"Collected", 850}, {"Amt Won", 800}, {"Distributed", 900}};
  } else {
    list.Columns = {{"Ticket#", 700}, {"Bettor", 1500}, {"Race", 1500}, {"Amt Bet", 900},
                    {"Collected", 900}, {"Distributed", 900}};
  }
  for (int32_t t = 1; t <= g.card.LastTicketNbr; ++t) {
    const Ticket& ticket = g.card.Tickets(t);
    if (cash) {
      if (ticket.Balance().IsZero()) continue;
    } else if (g.card.Races(ticket.Race).Results(1) != 0) {
      continue;
    }
    if (race != 0 && ticket.Race != race) continue;
    if (bettor != 0 && ticket.Bettor != bettor) continue;
    // Bettor 0 marks a number without a ticket; CheckTicketNumber refuses it as well.
    if (!cash && ticket.Bettor == 0) continue;
    std::vector<std::string> row = {CStr(static_cast<long long>(t)), g.card.Bettors(ticket.Bettor).Name,
                                    RaceText(ticket.Race), FormatMoney(ticket.AmtBet), FormatMoney(ticket.Collected)};
    // Cells are added in column order: the amount won exists only in the cash layout and has to
    // come before the distributed amount.
    if (cash) row.push_back(FormatMoney(ticket.AmtWon));
    row.push_back(FormatMoney(ticket.Distributed));
    list.Rows.push_back(std::move(row));
  }
  return list;
}

// New numbers continue after the stored ones: with LastTicketNbr 120 and no new ticket yet, the
// first call gives 121 and the next 122.
int32_t TakeNewTicketNumber() {
  g.betting.NewTicketCount = To32(static_cast<long long>(g.betting.NewTicketCount) + 1);
  return To32(static_cast<long long>(g.card.LastTicketNbr) + g.betting.NewTicketCount);
}

// Only the number taken last can be given back; lowering the count while an earlier one is dropped
// would hand out a number still in use.
void GiveBackNewTicketNumber() { g.betting.NewTicketCount -= 1; }

bool CheckTicketNumber(std::string_view ticketBoxText) {
  g.AbortFlag = false;
  // A ticket already selected wins over the text box, which is read only when SelTicket is 0.
  if (g.SelTicket == 0) g.SelTicket = TicketNumberOf(ticketBoxText);
  const long long t = g.SelTicket;
  const long long last = g.card.LastTicketNbr;
  bool valid = false;
  if (t >= 1 && t <= last) {
    valid = g.card.Tickets(t).Bettor != 0;
  } else if (t > last && t <= last + g.betting.NewTicketCount) {
    // A new ticket of this transaction; one accepted without bets was cancelled and is no ticket.
    valid = FindEntry(g.SelTicket) != 0;
  }
  if (valid) return true;
  Beep();
  MsgBox(kInvalidTicket, vbOKOnly + vbExclamation);
  // Reset so that the next attempt reads the text box again instead of repeating the refused
  // number.
  g.SelTicket = 0;
  g.AbortFlag = true;
  return false;
}

void AddTicketToTransaction() {
  BettingState& b = g.betting;
  // Expects SelTicket to be a stored ticket. The targets start at the amounts already collected
  // and distributed, so the new entry by itself moves no money.
  const Ticket stored = g.card.Tickets(g.SelTicket);
  b.CurTranTicket = AppendTranTicket();
  TranTicket& entry = b.TranTickets(b.CurTranTicket);
  entry.TicketNbr = g.SelTicket;
  entry.Bettor = stored.Bettor;
  entry.Race = stored.Race;
  entry.Collected = stored.Collected;
  entry.Distributed = stored.Distributed;
  entry.AmtBet = stored.AmtBet;
  entry.AmtWon = stored.AmtWon;
  entry.CollectTo = stored.Collected;
  entry.DistributeTo = stored.Distributed;
  entry.NewAmtBet = stored.AmtBet;
  entry.Action = b.TicketAction;

  // Bets still carrying this number in the transaction are emptied first; otherwise they would
  // stand beside the copies made below.
  EmptyTicketBets(g.SelTicket);
  // A freed slot keeps its old ticket number but is no bet; slots beyond the table hold none.
  const int32_t lastSlot = std::min(stored.LastBet, g.card.Bets.Upper2());
  for (int32_t slot = std::max(stored.FirstBet, 0); slot <= lastSlot; ++slot) {
    const Bet& bet = g.card.Bets(stored.Race, slot);
    if (bet.TicketNbr != g.SelTicket || bet.BetType == 0) continue;
    b.SelTranBet = AppendTranBet();
    TranBet& copy = b.TranBets(b.SelTranBet);
    copy.Amount = bet.Amount;
    copy.BetType = bet.BetType;
    copy.Boxed = bet.Boxed;
    copy.Total = bet.Total;
    copy.Picks = bet.Picks;
    copy.Payoff = bet.Payoff;
    copy.TicketNbr = bet.TicketNbr;
    copy.WinCombos = bet.WinCombos;
    copy.CorrectPicks = bet.CorrectPicks;
    copy.Race = stored.Race;
    // Remembers the slot on the card from which the copy came; ListTicketBets shows it as the
    // first cell.
    copy.BetSlot = slot;
  }
}

ChooserStep StartNewTicket(std::optional<int32_t> race, std::optional<int32_t> bettor, int32_t ticketNbr) {
  if (!race) {
    Beep();
    MsgBox(kSelectRace, vbOKOnly);
    return Refused(ChooserFocus::RaceBox);
  }
  if (!bettor) {
    Beep();
    MsgBox(kSelectBettor, vbOKOnly);
    return Refused(ChooserFocus::BettorBox);
  }
  BettingState& b = g.betting;
  b.CurTranTicket = AppendTranTicket();
  TranTicket& entry = b.TranTickets(b.CurTranTicket);
  entry.Action = kActNew;
  entry.TicketNbr = ticketNbr;
  entry.Bettor = To16(*bettor);
  entry.Race = To16(*race);
  return {true};
}

// Brings a ticket into editing by one of three ways: a new ticket of this transaction is reopened,
// a stored one already entered is edited again, and any other stored one is copied in.
ChooserStep ChooseTicketToEdit(std::string_view ticketBoxText) {
  if (!CheckTicketNumber(ticketBoxText)) return Refused(ChooserFocus::TicketBox);
  // A new ticket of this transaction has no stored record: never refused for results.
  if (g.SelTicket <= g.card.LastTicketNbr) {
    const Ticket& stored = g.card.Tickets(g.SelTicket);
    if (g.card.Races(stored.Race).Results(1) != 0) {
      Beep();
      MsgBox(kRaceComplete, vbOKOnly);
      g.AbortFlag = true;
      g.SelTicket = 0;
      return Refused(ChooserFocus::TicketBox);
    }
  }
  BettingState& b = g.betting;
  if (int32_t i = FindEntry(g.SelTicket)) {
    b.CurTranTicket = i;
    TranTicket& entry = b.TranTickets(i);
    if (entry.Action == kActNew || entry.Action == kActENew) {
      entry.Action = kActENew;
      // TicketAction changes too, so that UpdateAcceptedEntry treats the reopened ticket as new
      // and cancels it if it ends up without bets.
      b.TicketAction = kActENew;
    } else {
      entry.Action = kActReEd;
    }
  } else {
    AddTicketToTransaction();
    b.TranTickets(b.CurTranTicket).Action = kActEdit;
  }
  return {true};
}

ChooserStep CashTicket(std::string_view ticketBoxText) {
  if (!CheckTicketNumber(ticketBoxText)) return Refused(ChooserFocus::TicketBox);
  if (FindEntry(g.SelTicket) != 0) {
    Beep();
    MsgBox(kAlreadyHandled, vbOKOnly + vbInformation);
    g.SelTicket = 0;
    return Refused(ChooserFocus::None);
  }
  // The number is within the stored tickets here: CheckTicketNumber accepts a higher one only if
  // it has an entry, and those were turned away just above.
  const Ticket& t = g.card.Tickets(g.SelTicket);
  const Money balance = t.Balance();
  Beep();
  bool goOn;
  if (t.AmtBet == t.Collected && t.Distributed == t.AmtWon) {
    goOn = MsgBox(kNothingToCash, vbYesNo + vbExclamation + vbDefaultButton2) == vbYes;
  } else if (balance >= Money{}) {
    goOn = MsgBox("Collect " + FormatMoney(balance) + " for ticket #" + Str(static_cast<long long>(g.SelTicket)),
                  vbOKCancel + vbQuestion) == vbOK;
  } else {
    goOn = MsgBox("Cash ticket #" + Str(static_cast<long long>(g.SelTicket)) + " for " + FormatMoney(-balance),
                  vbOKCancel + vbQuestion) == vbOK;
  }
  if (!goOn) {
    // Declining clears the selection, so another number can be typed and read.
    g.SelTicket = 0;
    g.AbortFlag = true;
    return Refused(ChooserFocus::TicketBox);
  }
  AddCashEntry();
  return {true};
}

// Tickets already in the transaction are counted apart and left out of the net. Balances of 20 and
// -50 give a net of -30, worded as 30 to be paid out. As a side effect, SelTicket is left at the
// last ticket of the list.
std::string CashBlockQuestion(const std::vector<int32_t>& tickets) {
  long long selected = 0, included = 0;
  Money net;
  for (int32_t t : tickets) {
    g.SelTicket = t;
    if (FindEntry(t) != 0) {
      ++included;
    } else {
      ++selected;
      net += g.card.Tickets(t).Balance();
    }
  }
  std::string text = Str(selected) + " tickets have been selected." + kLfCr + "A net of " +
                     FormatMoney(net < Money{} ? -net : net) + " should be " +
                     (net < Money{} ? "paid out. " : "collected. ");
  if (included > 0) text += std::string(kLfCr) + "(" + Str(included) + " tickets are already included in the transaction.)";
  return text + kLfCr + "\nDo you wish to add these to the transaction?";
}

void AddCashTickets(const std::vector<int32_t>& tickets) {
  for (int32_t t : tickets) {
    g.SelTicket = t;
    // The test is repeated for each ticket, so entered tickets are skipped and a number listed
    // twice is added once. AddCashEntry works on SelTicket, which must be set before it.
    if (FindEntry(t) == 0) AddCashEntry();
  }
}

}  // namespace q
