// The race card reader: the header with its version questions, the version 2 reader and the
// version 1.0 translation.
#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>

#include "core/errors.h"
#include "core/race_helpers.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/file_io.h"
#include "files/item_codec.h"
#include "files/racecard_file.h"
#include "files/recovery_file.h"
#include "files/win1252.h"

namespace q {
namespace {

constexpr const char* kMsgNoFileSelected = "No file selected";
constexpr const char* kMsgUnableToRead = "Unable to read file\n\n\r";
constexpr const char* kMsgNotOurs = "Not a Quendle file!\n\r\nFile cannot be used with this program!";
constexpr const char* kMsgOlderVersion =
    "Quendle file is from a previous version of the software!\n\n\rThe file will be translated to version 2.0 format.";
constexpr const char* kMsgLaterVersion =
    "Quendle file is from a later version of the software!\n\n\rYou could experience problems loading the file!  Continue?";
constexpr const char* kMsgRecordErrorHead = "Error in processing the ";
constexpr const char* kMsgRecordErrorTail = " record.\n\n\r";
constexpr const char* kMsgCountHead = " record.  Count = ";
constexpr const char* kMsgCannotOpen = "File cannot be opened.  See the Help system for Tech Support information.";
constexpr const char* kMsgRacerOutOfOrder = "Racer info found out of order in file!\n\rSome data will be lost when file is loaded!";
constexpr const char* kMsgBetOutOfOrder = "Bet info found out of order in file!\n\rSome data will be lost when file is loaded!";
constexpr const char* kMsgAfterReader = "Unexpected error processing file!\n\rFile has been closed!\n\r\nError: ";

// Ticket numbers need no record of their own (a deleted ticket leaves none), so the ticket table
// may always grow this far; beyond it each number must be matched by a byte of the file.
constexpr int32_t kTicketsWithoutProof = 1000000;

// The settings a new card inherits from the one open before. A load that fails must not leave
// the failed file's values there.
struct Inherited {
  FixedArray<Race, 0, 21> Races;
  std::string RacerKind, RecoveryPath;
  int16_t BackupEvery, ReservedParm, ClearAfterDays;
  bool PrintTicketsOn, UseBetNbr, UseProgramNbr, UsePostPosition, DefaultToDummy, RecoveryOn, ClearRecoveryOnSave, CollectZero;
  DateTime FileSavedAt;

  static Inherited Take() {
    return Inherited{g.Races,        g.RacerKind,       g.RecoveryPath,  g.BackupEvery,     g.ReservedParm,
                     g.ClearAfterDays, g.PrintTicketsOn, g.UseBetNbr,     g.UseProgramNbr,   g.UsePostPosition,
                     g.DefaultToDummy, g.RecoveryOn,     g.ClearRecoveryOnSave, g.CollectZero, g.FileSavedAt};
  }
  void Restore() const {
    g.Races = Races;
    g.RacerKind = RacerKind;
    g.RecoveryPath = RecoveryPath;
    g.BackupEvery = BackupEvery;
    g.ReservedParm = ReservedParm;
    g.ClearAfterDays = ClearAfterDays;
    g.PrintTicketsOn = PrintTicketsOn;
    g.UseBetNbr = UseBetNbr;
    g.UseProgramNbr = UseProgramNbr;
    g.UsePostPosition = UsePostPosition;
    g.DefaultToDummy = DefaultToDummy;
    g.RecoveryOn = RecoveryOn;
    g.ClearRecoveryOnSave = ClearRecoveryOnSave;
    g.CollectZero = CollectZero;
    g.FileSavedAt = FileSavedAt;
  }
};

void ResetCursors() {
  g.SelRace = 0;
  g.SelRacer = 0;
  g.SelBettor = 0;
  g.SelBetSlot = 0;
  g.SelTicket = 0;
}

bool IsMarker(const Item& item, const char* marker) { return item.Kind != ItemKind::Hashed && item.Text == marker; }

// A record whose content cannot be right: the reader's index error.
void Check(bool ok) {
  if (!ok) Raise(ErrSubscript);
}

class CardReader {
 public:
  CardReader(std::string_view text, size_t fileSize)
      : r_(text), ticketLimit_(static_cast<int32_t>(std::min<size_t>(std::max<size_t>(fileSize, kTicketsWithoutProof), INT32_MAX - 1))) {}

  // Header and records. False after a message (and, for a declined question, without one).
  bool Run();
  int16_t LastFileId() const { return lastFileId_; }

 private:
  enum class Version { V1, V2 };
  bool ReadHeader(Version& v, bool& empty);
  void ReadRecords(Version v);
  void Settings2();
  void Settings1();
  void RaceRecord(Version v);
  void RacerRecord();
  void BettorRecord();
  void BetRecord(Version v);
  int32_t NextBetSlot(int16_t race);
  void PayoutRecord();
  void CheckResults();

  ItemReader r_;
  int32_t ticketLimit_;
  long long count_ = 0;  // records recognised so far
  const char* marker_ = kMarkHeader;
  int16_t lastFileId_ = 0;
  int32_t highestTicket_ = 0;
  std::array<int16_t, 21> racersOf_{};       // highest racer slot filled per race
  std::array<long long, 21> raceCount_{};    // record count at each race record
};

bool CardReader::ReadHeader(Version& v, bool& empty) {
  Item item;
  bool any = false, found = false;
  while (r_.Next(item)) {
    any = true;
    if (IsMarker(item, kMarkHeader)) {
      found = true;
      break;
    }
  }
  empty = !any;
  if (!found) {
    if (empty) {
      v = Version::V2;  // an empty file opens as an empty card
      return true;
    }
    Beep();
    MsgBox(kMsgNotOurs, vbOKOnly + vbExclamation);
    return false;
  }
  std::string product, version;
  try {
    product = r_.ReadText();
    version = r_.ReadText();
    g.FileSavedAt = r_.ReadDate();
  } catch (const RuntimeError& e) {
    Beep();
    MsgBox(kMsgRecordErrorHead + std::string(kMarkHeader) + kMsgRecordErrorTail + e.Description, vbOKOnly);
    return false;
  }
  if (product != kProductName) {
    Beep();
    MsgBox(kMsgNotOurs, vbOKOnly + vbExclamation);
    return false;
  }
  if (version == "1.0") {
    Beep();
    if (MsgBox(kMsgOlderVersion, vbOKCancel + vbExclamation + vbDefaultButton1) == vbCancel) return false;
    v = Version::V1;
    return true;
  }
  if (version.compare(0, 2, "2.") != 0) {
    Beep();
    if (MsgBox(kMsgLaterVersion, vbOKCancel + vbExclamation + vbDefaultButton1) == vbCancel) return false;
  }
  v = Version::V2;
  return true;
}

bool CardReader::Run() {
  Version v = Version::V2;
  bool empty = false;
  if (!ReadHeader(v, empty)) return false;
  try {
    try {
      ReadRecords(v);
      CheckResults();
    } catch (const std::bad_alloc&) {
      Raise(ErrOutOfMemory);
    } catch (const std::length_error&) {
      Raise(ErrOutOfMemory);
    }
  } catch (const RuntimeError& e) {
    Beep();
    if (v == Version::V2) {
      MsgBox(kMsgRecordErrorHead + std::string(marker_) + kMsgCountHead + Str(count_) + "\n\n\r" + e.Description + "\n\n\r" + kMsgCannotOpen,
             vbOKOnly);
    } else {
      MsgBox(kMsgRecordErrorHead + std::string(marker_) + kMsgRecordErrorTail + e.Description, vbOKOnly);
    }
    return false;
  }
  return true;
}

void CardReader::ReadRecords(Version v) {
  if (v == Version::V1) {
    // What version 1.0 did not have.
    g.LastTicketNbr = 0;
    g.ClearRecoveryOnSave = false;
    g.ClearAfterDays = 0;
    g.DefaultToDummy = false;
    g.CollectZero = false;
    g.MaxTransInPrinter = 3;
    g.PrintTicketsOn = false;
    g.RacerIdMode = kIdBettingNumber;
    g.RecoveryPath.assign(1, ' ');  // one blank
    g.RecoveryOn = false;
    g.UseBetNbr = g.UsePostPosition = g.UseProgramNbr = true;
  }
  Item item;
  while (r_.Next(item)) {
    if (item.Kind == ItemKind::Empty || item.Kind == ItemKind::Hashed) continue;
    const char* marker = nullptr;
    for (const char* m : {kMarkParms, kMarkRace, kMarkRacer, kMarkBettor, kMarkBet, kMarkPayout})
      if (item.Text == m) marker = m;
    if (!marker) continue;
    ++count_;
    marker_ = marker;
    if (marker == kMarkParms) v == Version::V2 ? Settings2() : Settings1();
    else if (marker == kMarkRace) RaceRecord(v);
    else if (marker == kMarkRacer) RacerRecord();
    else if (marker == kMarkBettor) BettorRecord();
    else if (marker == kMarkBet) BetRecord(v);
    else PayoutRecord();
  }
}

int16_t DefaultRaceFrom(int16_t v) { return v >= 0 && v <= kRaceCount ? v : 1; }

void CardReader::Settings2() {
  g.RaceCardId = r_.Read16();
  lastFileId_ = g.RaceCardId;
  g.RaceCardTitle = r_.ReadText();
  g.RacerKind = r_.ReadText();
  g.DefaultRace = DefaultRaceFrom(r_.Read16());
  g.BackupEvery = r_.Read16();
  g.PrintTicketsOn = r_.ReadFlag();
  g.MaxTransInPrinter = r_.Read16();
  g.UseBetNbr = r_.ReadFlag();
  g.UseProgramNbr = r_.ReadFlag();
  g.UsePostPosition = r_.ReadFlag();
  g.RacerIdMode = r_.ReadText();
  g.ReservedParm = r_.Read16();
  int32_t last = r_.Read32();
  // Never fewer numbers than tickets already read, never more than the file can account for.
  Check(last >= 0 && last >= highestTicket_ && last <= ticketLimit_);
  g.DefaultToDummy = r_.ReadFlag();
  g.RecoveryPath = r_.ReadText();
  g.RecoveryOn = r_.ReadFlag();
  g.ClearRecoveryOnSave = r_.ReadFlag();
  g.ClearAfterDays = r_.Read16();
  g.ReportFontSize = r_.Read16();
  g.TicketFontSize = r_.Read16();
  g.CollectZero = r_.ReadFlag();
  g.LastTicketNbr = last;
  g.Tickets.RedimPreserve(last + 1);
  EnsureRaceCardId();
}

void CardReader::Settings1() {
  g.RaceCardId = r_.Read16();
  lastFileId_ = g.RaceCardId;
  g.RaceCardTitle = r_.ReadText();
  g.RacerKind = r_.ReadText();
  g.DefaultRace = DefaultRaceFrom(r_.Read16());
  g.BackupEvery = r_.Read16();
  g.MaxTransInPrinter = 1;
  g.ReservedParm = 20;
  g.PrintTicketsOn = false;
  g.RacerIdMode = kIdBettingNumber;
  g.UseBetNbr = g.UsePostPosition = g.UseProgramNbr = true;
  g.DefaultToDummy = false;
  g.CollectZero = false;
  g.ReportFontSize = 8;
  g.TicketFontSize = 10;
  EnsureRaceCardId();
}

void CardReader::RaceRecord(Version v) {
  int16_t n = r_.Read16();
  g.SelRace = n;
  g.SelRacer = 0;
  Check(n >= 0 && n <= kRaceCount);
  raceCount_[static_cast<size_t>(n)] = count_;
  Race& race = g.Races(n);
  race.Name = r_.ReadText();
  race.MinBet = r_.ReadMoney();
  race.MinPayout = r_.ReadMoney();
  race.BetIncrement = r_.ReadMoney();
  race.RoundTo = r_.Read16();
  race.HoldbackAmt = r_.ReadMoney();
  race.HoldbackPct = r_.ReadSingle();
  for (int k = 1; k <= 10; ++k) {
    race.BetTypeAllowed(k) = r_.ReadFlag();
    race.MostCorrectPaid(k) = r_.Read16();
  }
  for (int k = 0; k <= 5; ++k) race.Results(k) = r_.Read16();
  if (v == Version::V2) {
    r_.ReadText();  // the empty item of the line left open
    for (int k = 1; k <= 5; ++k) race.QuickBet(k) = r_.ReadMoney();
  }
}

void CardReader::RacerRecord() {
  if (g.SelRace < 1 || g.SelRace > kRaceCount) {
    Beep();
    Beep();
    MsgBox(kMsgRacerOutOfOrder, vbOKOnly + vbExclamation);
    return;
  }
  g.SelRacer = To16(static_cast<long long>(g.SelRacer) + 1);
  if (g.SelRacer > g.MaxRacerIdx) {
    g.Racers.RedimPreserve(g.SelRacer + 1);
    g.MaxRacerIdx = g.SelRacer;
  }
  int16_t& highest = racersOf_[static_cast<size_t>(g.SelRace)];
  highest = std::max(highest, g.SelRacer);
  Racer& racer = g.Racers(g.SelRace, g.SelRacer);
  racer.BetNbr = r_.Read16();
  racer.PostPos = r_.ReadText();
  racer.ProgramNbr = r_.ReadText();
  racer.Name = r_.ReadText();
  racer.HcapOdds = r_.ReadDouble();
  racer.Scratched = r_.ReadFlag();
}

void CardReader::BettorRecord() {
  g.SelBettor = GrowBettors();
  Bettor& b = g.Bettors(g.SelBettor);
  b.Name = r_.ReadText();
  b.Info = r_.ReadText();
  b.Email = r_.ReadText();
  b.Phone = r_.ReadText();
}

int32_t CardReader::NextBetSlot(int16_t race) {
  g.SelRace = race;
  Race& rr = g.Races(race);
  rr.BetCount = To32(static_cast<long long>(rr.BetCount) + 1);
  g.SelBetSlot = rr.BetCount;
  if (g.SelBetSlot > g.MaxBetIdx) GrowBetsTo(g.SelBetSlot);
  return g.SelBetSlot;
}

void CardReader::BetRecord(Version v) {
  if (g.SelBettor <= 0) {
    Beep();
    Beep();
    MsgBox(kMsgBetOutOfOrder, vbOKOnly + vbExclamation);
    return;
  }
  int16_t race = r_.Read16();
  Check(race >= 1 && race <= kRaceCount);
  int32_t slot = NextBetSlot(race);
  Bet& bet = g.Bets(race, slot);
  bet.Amount = r_.ReadMoney();
  bet.BetType = r_.Read16();
  Check(bet.BetType >= 0 && bet.BetType <= kBetTypeCount);
  bet.Boxed = r_.ReadFlag();
  bet.Total = r_.ReadMoney();
  if (v == Version::V1) {
    bool collected = r_.ReadFlag();
    bet.Payoff = r_.ReadMoney();
    bool paid = r_.ReadFlag();
    for (int k = 1; k <= 6; ++k) bet.Picks(k) = r_.Read16();
    // Every version 1.0 bet becomes a ticket of its own.
    int32_t t = To32(static_cast<long long>(g.SelTicket) + 1);
    GrowTicketsTo(t);
    g.SelTicket = t;
    Ticket& ticket = g.Tickets(t);
    ticket.TicketNbr = t;
    ticket.Race = race;
    ticket.Bettor = g.SelBettor;
    ticket.AmtBet = bet.Total;
    ticket.AmtWon = bet.Payoff;
    ticket.Collected = collected ? bet.Total : Money{};
    ticket.Distributed = paid ? bet.Payoff : Money{};
    ticket.FirstBet = ticket.LastBet = slot;
    bet.TicketNbr = t;
    highestTicket_ = t;
    return;
  }
  bet.Payoff = r_.ReadMoney();
  bet.WinPart = r_.ReadMoney();
  bet.PlacePart = r_.ReadMoney();
  bet.ShowPart = r_.ReadMoney();
  bet.CorrectPicks = r_.Read16();
  bet.WinCombos = r_.Read16();
  for (int k = 1; k <= 6; ++k) bet.Picks(k) = r_.Read16();
  bet.TicketNbr = r_.Read32();
  Check(bet.TicketNbr >= 1 && bet.TicketNbr <= g.LastTicketNbr);
  g.SelTicket = bet.TicketNbr;
  highestTicket_ = std::max(highestTicket_, bet.TicketNbr);
  Ticket& ticket = g.Tickets(g.SelTicket);
  ticket.TicketNbr = r_.Read32();
  ticket.Race = r_.Read16();
  Check(ticket.Race >= 1 && ticket.Race <= kRaceCount);
  ticket.AmtBet = r_.ReadMoney();
  ticket.Collected = r_.ReadMoney();
  ticket.Distributed = r_.ReadMoney();
  ticket.AmtWon = r_.ReadMoney();
  if (ticket.FirstBet == 0 || ticket.FirstBet > slot) ticket.FirstBet = slot;
  if (ticket.LastBet == 0 || ticket.LastBet < slot) ticket.LastBet = slot;
  ticket.Bettor = g.SelBettor;
}

void CardReader::PayoutRecord() {
  int32_t race = r_.Read32();
  Check(race >= 1 && race <= kRaceCount);
  for (int k = 1; k <= 10; ++k) {
    for (int s = 1; s <= 6; ++s) {
      PayoutCell& c = g.Payouts(race, k, s);
      c.Ratio = r_.ReadDouble();
      c.WinAmount = r_.ReadMoney();
      c.Pool = r_.ReadMoney();
    }
  }
}

// A finisher must name a racer the file gave its race; the racers follow the race record, so
// this is known only at the end.
void CardReader::CheckResults() {
  for (int r = 0; r <= kRaceCount; ++r) {
    const Race& race = g.Races(r);
    for (int k = 0; k <= 5; ++k) {
      int16_t slot = race.Results(k);
      if (slot < 0 || slot > racersOf_[static_cast<size_t>(r)]) {
        marker_ = kMarkRace;
        count_ = raceCount_[static_cast<size_t>(r)];
        Raise(ErrSubscript);
      }
    }
  }
}

void EmptyAfterFailure(const Inherited& before) {
  before.Restore();
  ResetRaceCard();
  ResetCursors();
  g.AbortFlag = true;
}

}  // namespace

bool LoadRaceCardBytes(std::string_view fileBytes) {
  ResetRaceCard();
  Inherited before = Inherited::Take();
  ResetCursors();
  g.AbortFlag = false;
  bool ok = false;
  int16_t fileId = 0;
  try {
    std::string text = Win1252ToUtf8(fileBytes);
    CardReader reader(text, fileBytes.size());
    ok = reader.Run();
    fileId = reader.LastFileId();
  } catch (const std::bad_alloc&) {
    Beep();
    MsgBox(kMsgUnableToRead + ErrorDescription(ErrOutOfMemory), vbOKOnly);
    ok = false;
  } catch (const RuntimeError& e) {
    Beep();
    MsgBox(kMsgUnableToRead + e.Description, vbOKOnly);
    ok = false;
  }
  if (!ok) {
    EmptyAfterFailure(before);
    return false;
  }
  // Racers and their working copy share the slot dimension.
  g.RacersEdit.RedimPreserve(g.MaxRacerIdx + 1);
  EnsureRaceCardId();
  // A card that had to be given an identifier differs from its file until it is saved.
  g.DataChanged = fileId == 0;
  return true;
}

bool ReadRaceCardFile(const std::string& path) {
  ResetRaceCard();
  Inherited before = Inherited::Take();
  if (path.empty()) {
    Beep();
    MsgBox(kMsgNoFileSelected, vbOKOnly);
    g.AbortFlag = true;
    return false;
  }
  std::string bytes;
  try {
    bytes = fileio::ReadAll(path);
  } catch (const RuntimeError& e) {
    Beep();
    MsgBox(kMsgUnableToRead + e.Description, vbOKOnly);
    EmptyAfterFailure(before);
    return false;
  }
  if (!LoadRaceCardBytes(bytes)) return false;
  try {
    g.LastOpenedPath = path;
    CheckRecoveryFile();
    SyncSelectedRace();
  } catch (const RuntimeError& e) {
    Beep();
    MsgBox(kMsgAfterReader + CStr(static_cast<long long>(e.Number)) + " - " + e.Description, vbOKOnly + vbExclamation);
    EmptyAfterFailure(before);
    return false;
  }
  g.AbortFlag = false;
  return true;
}

}  // namespace q
