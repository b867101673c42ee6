#pragma once
// The race card store: every record, table, file-wide setting and piece of run-time state that
// the windows share. Windows read and write it directly through `g`; nothing here is a window.
#include <array>
#include <cstdint>
#include <string>

#include "core/datetime.h"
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

// Transaction action codes; the trailing blank of "New " belongs to it.
inline constexpr const char* kActNew = "New ";
inline constexpr const char* kActENew = "ENew";
inline constexpr const char* kActEdit = "Edit";
inline constexpr const char* kActReEd = "ReEd";
inline constexpr const char* kActCash = "Cash";
inline constexpr const char* kActColl = "Coll";
inline constexpr const char* kActCanc = "Canc";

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

struct TranTicket {
  int32_t TicketNbr = 0;
  int16_t Race = 0;
  int16_t Bettor = 0;
  Money AmtBet, Collected, Distributed, AmtWon;
  std::string Action;
  Money NewAmtBet, CollectTo, DistributeTo;
  bool NeedsCollect = false, NoCollect = false, NeedsPayout = false, NoPayout = false;
  Money PayDue, CollectDue;
  // (CollectTo - Collected) - (DistributeTo - Distributed): positive when the bettor owes.
  Money EntryAmount() const { return (CollectTo - Collected) - (DistributeTo - Distributed); }
  friend bool operator==(const TranTicket&, const TranTicket&) = default;
};

struct TranBet {
  Money Amount;
  int16_t BetType = 0;
  bool Boxed = false;
  Money Total;
  FixedArray<int16_t, 1, 6> Picks;
  Money Payoff;
  int32_t TicketNbr = 0;
  int16_t Race = 0;
  int32_t BetSlot = 0;
  int16_t WinCombos = 0;
  int16_t CorrectPicks = 0;
  friend bool operator==(const TranBet&, const TranBet&) = default;
};

struct RecoveryRecord {
  DateTime Stamp;
  int16_t RaceCardId = 0;
  std::string Action;
  int32_t TicketNbr = 0;
  int16_t Race = 0;
  int16_t Bettor = 0;
  Money CollectTo, DistributeTo, PriorAmtBet, PriorAmtWon, Amount;
  int16_t BetType = 0;
  bool Boxed = false;
  Money Total, Payoff;
  int16_t CorrectPicks = 0;
  int32_t BetSlot = 0;
  FixedArray<int16_t, 1, 6> Picks;
  bool Marked = false;  // the restore window's mark; not in the file
  friend bool operator==(const RecoveryRecord&, const RecoveryRecord&) = default;
};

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

struct QuendleModule {
  // Tables.
  FixedArray<Race, 0, 21> Races;
  FixedArray<Race, 0, 21> RacesEdit;
  Table2<Racer> Racers;
  Table2<Racer> RacersEdit;
  Table2<Bet> Bets;
  Table<Ticket> Tickets;
  Table<Bettor> Bettors;
  Table<Bettor> ImportBettors;
  FixedArray<std::string, 0, 12> BetTypeName;
  PayoutTable Payouts;
  Table<TranTicket> TranTickets;
  Table<TranBet> TranBets;
  Table<TranBet> TempBets;
  Table<RecoveryRecord> RecoveryRecs;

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

  // Run-time state shared by the windows.
  bool DataChanged = false;
  bool AbortFlag = false;
  int16_t SelRace = 0;
  int16_t SelRacer = 0;
  int16_t SelBettor = 0;
  int32_t SelBetSlot = 0;
  int32_t SelTicket = 0;
  int16_t MaxRacerIdx = 0;
  int16_t BettorCount = 0;
  int32_t MaxBetIdx = 0;
  int16_t ImportBettorCount = 0;
  int16_t TransSinceSave = 0;
  bool WinnersOnly = false;
  std::string LastOpenedPath;
  DateTime FileSavedAt;
  std::string PayoutPolicy;
  int16_t SelBetType = 0;
  int16_t MostCorrect = 0;
  int16_t LinesPerPage = 0;
  bool CopiesAsked = false;
  int32_t MainLeft = 0, MainTop = 0, MainWidth = 0, MainHeight = 0;

  // The open betting-window transaction.
  int16_t TranTicketCount = 0;
  int16_t TranBetCount = 0;
  int16_t TempBetCount = 0;
  int16_t NewTicketCount = 0;
  std::string TicketAction;
  int16_t CurTranTicket = 0;
  int16_t SelTranBet = 0;
  int16_t CurTempBet = 0;
  int16_t PendingPrintCount = 0;
};

extern QuendleModule g;

// Puts the whole store and run-time state back to what it is when the program starts, before
// start-up has created its tables (for tests).
void ResetProgramState();

// Start-up's part of the store: empty tables, the bet type names, "Not Available" in racer slot 0
// of races 1 to 20, DataChanged cleared.
void InitStoreAtStartup();

// An empty race card (keeps what a new card inherits from the one open before).
void ResetRaceCard();

// Gives the race card an identifier 1..30000 when it has none.
void EnsureRaceCardId();

// Growing tables: the counter first (overflow raises error 6 before anything changes), then the
// table to counter + 1 keeping its contents.
int16_t GrowRacers();                       // one more racer slot in Racers and RacersEdit
void GrowRacersTo(int16_t maxRacerIdx);     // copy racers: up to the highest destination slot
int32_t GrowBets();                         // one more bet slot
void GrowBetsTo(int32_t maxBetIdx);         // restore: a slot beyond MaxBetIdx
void GrowTicketsTo(int32_t ticketNbr);      // a new or restored ticket
int16_t GrowBettors();                      // one more bettor slot
void GrowBettorsTo(int16_t bettorCount);    // restore: a bettor beyond BettorCount
int16_t GrowImportBettors();

}  // namespace q
