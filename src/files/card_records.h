#pragma once
// The fields of the race card file's records, each record described once, in file order. The
// writer walks a description with a FieldWriter over a const record and the readers walk the
// same description with a FieldReader over the record they fill, so the two cannot drift apart.
// A description covers the fields only: markers, the race numbers that lead race, bet and payout
// records, and line ends are the writer's and reader's own. The version 1.0 settings and bet
// records have layouts of their own and are read by hand.
//
// A field may carry a rule that a reader applies as soon as it has read the field; the writer
// writes the field as it stands.
#include <string>

#include "core/errors.h"
#include "core/race_card.h"
#include "files/item_codec.h"

namespace q {

struct InRange {  // outside Lo..Hi the field is an index error ("Subscript out of range")
  int Lo, Hi;
};
struct DefaultRaceRule {};  // the race card reader takes a default race outside 0..20 as race 1
struct TicketCountRule {};  // the race card reader bounds LastTicketNbr by the bet records the file holds

// Each field as the item of its type.
class FieldWriter {
 public:
  explicit FieldWriter(ItemWriter& w) : w_(w) {}
  void operator()(int16_t v) { w_.Int(v); }
  void operator()(int32_t v) { w_.Int(v); }
  void operator()(const std::string& v) { w_.Text(v); }
  void operator()(Money v) { w_.Amount(v); }
  void operator()(float v) { w_.Single(v); }
  void operator()(double v) { w_.Double(v); }
  void operator()(bool v) { w_.Flag(v); }
  template <class T, class Rule>
  void operator()(const T& v, Rule) {
    (*this)(v);
  }

 private:
  ItemWriter& w_;
};

// Each field of a record of numbers, money and flags as an item of a run (ItemWriter::Run).
class RunFieldWriter {
 public:
  explicit RunFieldWriter(ItemWriter::Run& r) : r_(r) {}
  [[gnu::always_inline]] void operator()(int16_t v) { r_.Int(v); }
  [[gnu::always_inline]] void operator()(int32_t v) { r_.Int(v); }
  [[gnu::always_inline]] void operator()(Money v) { r_.Amount(v); }
  [[gnu::always_inline]] void operator()(bool v) { r_.Flag(v); }
  template <class T, class Rule>
  [[gnu::always_inline]] void operator()(const T& v, Rule) {
    (*this)(v);
  }

 private:
  ItemWriter::Run& r_;
};

// Each field from the item of its type. A reader that knows more rules derives from it.
class FieldReader {
 public:
  explicit FieldReader(ItemReader& r) : r_(r) {}
  void operator()(int16_t& v) { v = r_.Read16(); }
  void operator()(int32_t& v) { v = r_.Read32(); }
  void operator()(std::string& v) { v = r_.ReadText(); }
  void operator()(Money& v) { v = r_.ReadMoney(); }
  void operator()(float& v) { v = r_.ReadSingle(); }
  void operator()(double& v) { v = r_.ReadDouble(); }
  void operator()(bool& v) { v = r_.ReadFlag(); }
  template <class T>
  void operator()(T& v, InRange range) {
    (*this)(v);
    if (v < range.Lo || v > range.Hi) Raise(ErrSubscript);
  }

 protected:
  ItemReader& r_;
};

// Each field from a run of items in the form writers give (ItemReader::Run or RoomyRun), for the
// records a file holds by the hundred thousand. A value outside its rule's range fails the run
// like an item in another form: the record is then read again by a FieldReader, which raises the
// error.
template <class Run>
class RunFieldReader {
 public:
  explicit RunFieldReader(Run& r) : r_(r) {}
  [[gnu::always_inline]] void operator()(int16_t& v) { v = static_cast<int16_t>(r_.Integer(INT16_MIN, INT16_MAX)); }
  [[gnu::always_inline]] void operator()(int32_t& v) { v = static_cast<int32_t>(r_.Integer(INT32_MIN, INT32_MAX)); }
  [[gnu::always_inline]] void operator()(Money& v) { v = r_.Amount(); }
  [[gnu::always_inline]] void operator()(bool& v) { v = r_.Flag(); }
  template <class T>
  [[gnu::always_inline]] void operator()(T& v, InRange range) {
    (*this)(v);
    r_.Require(v >= range.Lo && v <= range.Hi);
  }

 private:
  Run& r_;
};

// Settings record: the 21 file-wide settings. `Card` is RaceCard or const RaceCard (so for the
// record types below).
template <class V, class Card>
void SettingsFields(V& v, Card& c) {
  v(c.RaceCardId);
  v(c.RaceCardTitle);
  v(c.RacerKind);
  v(c.DefaultRace, DefaultRaceRule{});
  v(c.BackupEvery);
  v(c.PrintTicketsOn);
  v(c.MaxTransInPrinter);
  v(c.UseBetNbr);
  v(c.UseProgramNbr);
  v(c.UsePostPosition);
  v(c.RacerIdMode);
  v(c.ReservedParm);
  v(c.LastTicketNbr, TicketCountRule{});
  v(c.DefaultToDummy);
  v(c.RecoveryPath);
  v(c.RecoveryOn);
  v(c.ClearRecoveryOnSave);
  v(c.ClearAfterDays);
  v(c.ReportFontSize);
  v(c.TicketFontSize);
  v(c.CollectZero);
}

// Race record, first line after the race number (34 items; version 1.0 has this line alone).
template <class V, class R>
void RaceFields(V& v, R& race) {
  v(race.Name);
  v(race.MinBet);
  v(race.MinPayout);
  v(race.BetIncrement);
  v(race.RoundTo);
  v(race.HoldbackAmt);
  v(race.HoldbackPct);
  for (int k = 1; k <= 10; ++k) {
    v(race.BetTypeAllowed(k));
    v(race.MostCorrectPaid(k));
  }
  for (int k = 0; k <= 5; ++k) v(race.Results(k));
}

// Race record, second line: the quick-bet amounts.
template <class V, class R>
void RaceQuickBetFields(V& v, R& race) {
  for (int k = 1; k <= 5; ++k) v(race.QuickBet(k));
}

// Racer record (betting number first, unlike the record type).
template <class V, class R>
void RacerFields(V& v, R& racer) {
  v(racer.BetNbr);
  v(racer.PostPos);
  v(racer.ProgramNbr);
  v(racer.Name);
  v(racer.HcapOdds);
  v(racer.Scratched);
}

// Bettor record (e-mail before phone).
template <class V, class B>
void BettorFields(V& v, B& bettor) {
  v(bettor.Name);
  v(bettor.Info);
  v(bettor.Email);
  v(bettor.Phone);
}

// The bet record's descriptions are inlined where they are used: a file holds them by the hundred
// thousand, and a reader that sees a whole record at once keeps its place in registers.

// Bet record, first line after the race the bet is stored under.
template <class V, class B>
[[gnu::always_inline]] inline void BetFields(V& v, B& bet) {
  v(bet.Amount);
  v(bet.BetType, InRange{0, kBetTypeCount});
  v(bet.Boxed);
  v(bet.Total);
  v(bet.Payoff);
  v(bet.WinPart);
  v(bet.PlacePart);
  v(bet.ShowPart);
  v(bet.CorrectPicks);
  v(bet.WinCombos);
}

// Bet record, second line: the picks and the ticket number, then the whole ticket
// (TicketFields).
template <class V, class B>
[[gnu::always_inline]] inline void BetPickFields(V& v, B& bet) {
  for (int k = 1; k <= 6; ++k) v(bet.Picks(k));
  v(bet.TicketNbr);
}

// The ticket's fields that every bet record of the ticket repeats.
template <class V, class T>
[[gnu::always_inline]] inline void TicketFields(V& v, T& ticket) {
  v(ticket.TicketNbr);
  v(ticket.Race, InRange{1, kRaceCount});
  v(ticket.AmtBet);
  v(ticket.Collected);
  v(ticket.Distributed);
  v(ticket.AmtWon);
}

// Payout record after the race number: bet types 1 to 10, slots 1 to 6 (180 items).
template <class V, class P>
void PayoutFields(V& v, P& payouts, int race) {
  for (int k = 1; k <= 10; ++k) {
    for (int s = 1; s <= 6; ++s) {
      auto& cell = payouts(race, k, s);
      v(cell.Ratio);
      v(cell.WinAmount);
      v(cell.Pool);
    }
  }
}

}  // namespace q
