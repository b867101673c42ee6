#pragma once
// The race card as a value: its record types, the tables that hold them, the 21 file-wide
// settings and the counters that size the tables. A RaceCard holds exactly what a race card file
// holds; the running card is g.card (core/store.h), but the file reader builds a card of its own
// and the writer and tests work on any card.
#include <array>
#include <cstdint>
#include <string>

#include "core/money.h"
#include "core/table.h"

namespace q {

inline constexpr int kRaceCount = 20;     // races 1..20; row 0 = race defaults, row 21 unused
inline constexpr int kLastRaceRow = 21;
inline constexpr int kBetTypeCount = 11;  // 1..11, 11 = Across the Board

enum BetTypeCode : int16_t {
  btWin = 1, btPlace = 2, btShow = 3, btExacta = 4, btTrifecta = 5, btDailyDouble = 6,
  btPick3 = 7, btPick4 = 8, btPick5 = 9, btPick6 = 10, btAcrossTheBoard = 11,
};

// Payout rounding codes (Race.RoundTo).
enum RoundCode : int16_t { rtCent = -2, rtDime = -1, rtDollar = 0, rtQuarter = 25, rtHalf = 50 };

inline constexpr const char* kIdBettingNumber = "Betting Number";
inline constexpr const char* kIdProgramNumber = "Program Number";
inline constexpr const char* kIdPostPosition = "Post Position";
inline constexpr const char* kIdName = "Name";
inline constexpr const char* kNotAvailable = "Not Available";
inline constexpr const char* kDummyBettorName = " Not Specified";

struct Race {
  std::string Name;
  Money MinBet, MinPayout, BetIncrement;
  int16_t RoundTo = 0;
  Money HoldbackAmt;
  float HoldbackPct = 0;
  FixedArray<bool, 1, 10> BetTypeAllowed;
  FixedArray<int16_t, 1, 10> MostCorrectPaid;
  FixedArray<int16_t, 0, 5> Results;
  FixedArray<Money, 1, 5> QuickBet;
  int32_t BetCount = 0;
  friend bool operator==(const Race&, const Race&) = default;
};

struct Racer {
  std::string PostPos;
  int16_t BetNbr = 0;
  std::string ProgramNbr;
  std::string Name;
  double HcapOdds = 0;
  bool Scratched = false;
  friend bool operator==(const Racer&, const Racer&) = default;
};

struct Bet {
  Money Amount;
  int16_t BetType = 0;
  bool Boxed = false;
  Money Total;
  FixedArray<int16_t, 1, 6> Picks;
  Money Payoff, WinPart, PlacePart, ShowPart;
  int16_t CorrectPicks = 0;
  int16_t WinCombos = 0;
  int32_t TicketNbr = 0;
  friend bool operator==(const Bet&, const Bet&) = default;
};

struct Ticket {
  int32_t TicketNbr = 0;
  int16_t Race = 0;
  int16_t Bettor = 0;
  Money AmtBet, Collected, Distributed, AmtWon;
  int32_t FirstBet = 0, LastBet = 0;
  // (AmtBet - Collected) - (AmtWon - Distributed): positive to collect, negative to pay out.
  Money Balance() const { return (AmtBet - Collected) - (AmtWon - Distributed); }
  friend bool operator==(const Ticket&, const Ticket&) = default;
};

struct Bettor {
  std::string Name, Info, Phone, Email;
  Money TotalBet, TotalWon;
  bool Include = false;
  friend bool operator==(const Bettor&, const Bettor&) = default;
};

struct PayoutCell {
  double Ratio = 0;  // profit per unit bet, or -1 payback, -2 no pay, -3 incomplete sequence
  Money WinAmount;
  Money Pool;
  friend bool operator==(const PayoutCell&, const PayoutCell&) = default;
};

inline constexpr double kRatioPayback = -1;
inline constexpr double kRatioNoPay = -2;
inline constexpr double kRatioIncomplete = -3;

// Payouts(race 0..21, bet type 0..11, slot 0..7).
class PayoutTable {
 public:
  PayoutCell& operator()(long long race, long long betType, long long slot);
  const PayoutCell& operator()(long long race, long long betType, long long slot) const;
  void Clear() { cells_.fill(PayoutCell{}); }
  friend bool operator==(const PayoutTable&, const PayoutTable&) = default;

 private:
  std::array<PayoutCell, 22 * 12 * 8> cells_{};
};

// Default-constructed, a card is the program-start card: every setting zero, False or empty and
// the tables at their smallest (Racers and Bets (0 To 21, 0 To 1), Tickets and Bettors 0 To 1).
struct RaceCard {
  // Tables.
  FixedArray<Race, 0, 21> Races;
  Table2<Racer> Racers;
  Table2<Bet> Bets;
  Table<Ticket> Tickets;
  Table<Bettor> Bettors;
  PayoutTable Payouts;

  // File-wide settings, in the order of the settings record.
  int16_t RaceCardId = 0;
  std::string RaceCardTitle;
  std::string RacerKind;
  int16_t DefaultRace = 0;
  int16_t BackupEvery = 0;
  bool PrintTicketsOn = false;
  int16_t MaxTransInPrinter = 0;
  bool UseBetNbr = false;
  bool UseProgramNbr = false;
  bool UsePostPosition = false;
  std::string RacerIdMode;
  int16_t ReservedParm = 0;
  int32_t LastTicketNbr = 0;
  bool DefaultToDummy = false;
  std::string RecoveryPath;
  bool RecoveryOn = false;
  bool ClearRecoveryOnSave = false;
  int16_t ClearAfterDays = 0;
  int16_t ReportFontSize = 0;
  int16_t TicketFontSize = 0;
  bool CollectZero = false;

  // The counters that size the tables (each table keeps one spare element beyond its counter).
  int16_t MaxRacerIdx = 0;
  int16_t BettorCount = 0;
  int32_t MaxBetIdx = 0;

  friend bool operator==(const RaceCard&, const RaceCard&) = default;
};

// An empty race card that keeps what a new card inherits from the one before: RacerKind, the
// backup, printing and recovery settings, ReservedParm, DefaultToDummy, CollectZero and every
// race's quick-bet amounts. The payout figures are cleared too, so a new card never carries and
// saves those of the card open before it.
void ResetRaceCard(RaceCard& card);

// Gives the card an identifier 1..30000 when it has none.
void EnsureRaceCardId(RaceCard& card);

// Growing tables: the counter first (overflow raises error 6 before anything changes), then the
// table to counter + 1 keeping its contents. In the running store grow racers with the store's
// GrowRacers/GrowRacersTo, which keep the setup's working copy in step.
void GrowRacersTo(RaceCard& card, int16_t maxRacerIdx);  // racer slots up to maxRacerIdx
int32_t GrowBets(RaceCard& card);                        // one more bet slot
void GrowBetsTo(RaceCard& card, int32_t maxBetIdx);      // a bet slot beyond MaxBetIdx
void GrowTicketsTo(RaceCard& card, int32_t ticketNbr);   // a new or restored ticket
int16_t GrowBettors(RaceCard& card);                     // one more bettor slot
void GrowBettorsTo(RaceCard& card, int16_t bettorCount); // a bettor beyond BettorCount

}  // namespace q
