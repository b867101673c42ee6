#pragma once
// The running store `g` that every window reads and writes directly:
//   - g.card is the open race card, exactly what its file holds (core/race_card.h); the file
//     commands reset it, put a card read from a file in its place and save it whole.
//   - beside it, run-time state that is never saved: directly in g what every window shares (the
//     change and abort flags, the selections through which windows hand work to each other, the
//     main window's place), and one group per subsystem for the state that subsystem owns:
//     g.setup (race card setup and bettors), g.betting (the open betting-window transaction),
//     g.payouts (results, odds and payouts), g.reports (reports, bet list and restore).
// New state goes into the group of the subsystem that owns it; into g.card only what the file
// holds.
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "core/money.h"
#include "core/race_card.h"
#include "core/table.h"

namespace q {

// Transaction action codes; the trailing blank of "New " belongs to it.
inline constexpr const char* kActNew = "New ";
inline constexpr const char* kActENew = "ENew";
inline constexpr const char* kActEdit = "Edit";
inline constexpr const char* kActReEd = "ReEd";
inline constexpr const char* kActCash = "Cash";
inline constexpr const char* kActColl = "Coll";
inline constexpr const char* kActCanc = "Canc";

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

// Race card and bettors: the race card setup's working copies, committed by its OK, and the
// bettors read from another card file for the import window.
struct SetupState {
  FixedArray<Race, 0, 21> RacesEdit;
  Table2<Racer> RacersEdit;
  Table<Bettor> ImportBettors;
  int16_t ImportBettorCount = 0;
};

// The betting window's open transaction, committed into the card by Finish.
struct BettingState {
  Table<TranTicket> TranTickets;
  Table<TranBet> TranBets;
  Table<TranBet> TempBets;
  int16_t TranTicketCount = 0;
  int16_t TranBetCount = 0;
  int16_t TempBetCount = 0;
  int16_t NewTicketCount = 0;
  std::string TicketAction;
  int16_t CurTranTicket = 0;
  int16_t SelTranBet = 0;
  int16_t CurTempBet = 0;
  int16_t PendingPrintCount = 0;
  bool CopiesAsked = false;
  // Per race, a bet slot below which every slot was occupied at the last commit (0: not known),
  // so a commit looks for free slots from there instead of from slot 1 (betting/commit.h).
  FixedArray<int32_t, 0, 21> FreeSlotHint;
};

// Results, odds and payouts: the hand-over with the no-winner dialog and the odds printout.
struct PayoutsState {
  std::string PayoutPolicy;
  int16_t SelBetType = 0;
  int16_t MostCorrect = 0;
};

// Reports, bet list and restore.
struct ReportsState {
  Table<RecoveryRecord> RecoveryRecs;
  bool WinnersOnly = false;
};

// A file as it stood on disk when last seen: which file (device and inode), its size and the time
// it was last written. Another program replacing or changing the file changes one of them.
struct FileStamp {
  bool Exists = false;
  uint64_t Device = 0, Inode = 0;
  int64_t Size = 0;
  int64_t ModifiedNs = 0;  // nanoseconds since the epoch
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct QuendleModule {
  RaceCard card;

  // Shared by all windows.
  bool DataChanged = false;
  bool AbortFlag = false;
  int16_t SelRace = 0;
  int16_t SelRacer = 0;
  int16_t SelBettor = 0;
  int32_t SelBetSlot = 0;
  int32_t SelTicket = 0;
  std::string LastOpenedPath;
  DateTime FileSavedAt;
  // The race card file as it stood when this program last opened or saved it, so a save can
  // tell that another program has replaced it since.
  std::string SeenFilePath;
  FileStamp SeenFileStamp;
  int16_t TransSinceSave = 0;
  int16_t LinesPerPage = 0;
  int32_t MainLeft = 0, MainTop = 0, MainWidth = 0, MainHeight = 0;
  FixedArray<std::string, 0, 12> BetTypeName;

  SetupState setup;
  BettingState betting;
  PayoutsState payouts;
  ReportsState reports;
};

extern QuendleModule g;

// Puts the whole store and run-time state back to what it is when the program starts, before
// start-up has created its tables (for tests).
void ResetProgramState();

// Start-up's part of the store: empty tables, the bet type names, "Not Available" in racer slot 0
// of races 1 to 20, DataChanged cleared.
void InitStoreAtStartup();

// The running card emptied (ResetRaceCard on g.card) and DataChanged cleared.
void ResetRaceCard();

// Makes `card` the running card; the setup's racer copy keeps the card's slot dimension.
void InstallRaceCard(RaceCard card);

// Racer slots of the running card, grown together with the setup's working copy RacersEdit.
int16_t GrowRacers();                    // one more racer slot
void GrowRacersTo(int16_t maxRacerIdx);  // copy racers: up to the highest destination slot

}  // namespace q
