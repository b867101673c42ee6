// The race card reader: the header with its version questions, the version 2 reader and the
// version 1.0 translation. It fills a card of its own, so a failed read never touches the card
// that is open.
#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/errors.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/card_records.h"
#include "files/file_io.h"
#include "files/item_codec.h"
#include "files/racecard_file.h"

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
// A ticket number needs no record of its own (a deleted ticket leaves none), so a card may name
// this many ticket numbers beyond its bet records; past that the number is taken as a fault of
// the file, which would otherwise make the card cost memory out of proportion to its size.
constexpr int32_t kTicketsWithoutProof = 1000000;

enum class Record { None, Header, Settings, Race, Racer, Bettor, Bet, Payout };

// The record an item begins: every marker is eight characters, "%" to "`", told apart by the
// characters between.
Record RecordOf(const Item& item) {
  const std::string_view t = item.Text;
  if (item.Kind == ItemKind::Hashed || t.size() != 8 || t[0] != '%' || t[7] != '`') return Record::None;
  const std::string_view m = t.substr(1, 6);
  switch (m[0]) {
    case 'H': return m == "Header" ? Record::Header : Record::None;
    case 'P': return m == "Parms " ? Record::Settings : m == "Payout" ? Record::Payout : Record::None;
    case 'R': return m == "Race  " ? Record::Race : m == "Racer " ? Record::Racer : Record::None;
    case 'B': return m == "Bet   " ? Record::Bet : m == "Bettor" ? Record::Bettor : Record::None;
    default: return Record::None;
  }
}

const char* MarkerOf(Record r) {
  switch (r) {
    case Record::Settings: return kMarkParms;
    case Record::Race: return kMarkRace;
    case Record::Racer: return kMarkRacer;
    case Record::Bettor: return kMarkBettor;
    case Record::Bet: return kMarkBet;
    case Record::Payout: return kMarkPayout;
    default: return kMarkHeader;
  }
}

// A record whose content cannot be right: the reader's index error.
void Check(bool ok) {
  if (!ok) Raise(ErrSubscript);
}

int16_t DefaultRaceFrom(int16_t v) { return v >= 0 && v <= kRaceCount ? v : 1; }

class CardReader {
 public:
  // Given the file's own memory, the reader gives back what it has read as it goes, so a large
  // file and the card made of it are not held whole at once.
  CardReader(std::string_view fileBytes, const RaceCard& base, fileio::FileBytes* release = nullptr)
      : r_(fileBytes, TextCode::Win1252), fields_(r_, *this), card_(base), release_(release) {}

  // Header and records. False after a message (and, for a declined question, without one).
  bool Run();
  LoadedCard Take() { return LoadedCard{std::move(card_), savedAt_, hadId_, FileStamp{}}; }

 private:
  enum class Version { V1, V2 };

  // The record descriptions' fields, with the rules that need what has been read so far.
  class Fields : public FieldReader {
   public:
    Fields(ItemReader& r, const CardReader& owner) : FieldReader(r), owner_(owner) {}
    using FieldReader::operator();
    void operator()(int16_t& v, DefaultRaceRule) { v = DefaultRaceFrom(r_.Read16()); }
    // Never fewer numbers than tickets already read; how many more the bet records allow is
    // known at the end (CheckTicketCount).
    void operator()(int32_t& v, TicketCountRule) {
      v = r_.Read32();
      Check(v >= 0 && v >= owner_.highestTicket_ && v < INT32_MAX);
    }

   private:
    const CardReader& owner_;
  };

  bool ReadHeader(Version& v, bool& empty);
  void ReadRecords(Version v);
  void Settings2();
  void Settings1();
  void RaceRecord(Version v);
  void RacerRecord();
  void BettorRecord();
  void BetRecord(Version v);
  void ReadBet(int16_t& race, Bet& bet, Ticket& ticket);
  bool ReadBetInWritersForm(int16_t& race, Bet& bet, Ticket& ticket);
  template <class Run>
  bool ReadBetInRun(int16_t& race, Bet& bet, Ticket& ticket);
  void BetRecord1(int16_t race, int32_t slot, Bet& bet);
  int32_t NextBetSlot(int16_t race);
  void PayoutRecord();
  void CheckResults();
  void CheckTicketCount();

  ItemReader r_;
  Fields fields_;
  RaceCard card_;
  fileio::FileBytes* release_;
  size_t released_ = 0;  // where the last release ended
  std::optional<DateTime> savedAt_;
  bool hadId_ = false;
  long long count_ = 0;  // records recognised so far
  const char* marker_ = kMarkHeader;
  int32_t highestTicket_ = 0;
  long long betRecords_ = 0;
  long long settingsCount_ = 0;  // record count at the last settings record
  std::array<int16_t, 21> racersOf_{};       // highest racer slot filled per race
  std::array<long long, 21> raceCount_{};    // record count at each race record

  // The reader's place in the file.
  int16_t race_ = 0;    // the race of the last race record, set again by each bet to its race
  int16_t racer_ = 0;   // racers read since the last race record
  int16_t bettor_ = 0;  // the slot of the last bettor record
  int32_t ticket_ = 0;  // the ticket of the last bet; the ticket counter of the 1.0 translation
};

bool CardReader::ReadHeader(Version& v, bool& empty) {
  Item item;
  bool any = false, found = false;
  while (r_.Next(item)) {
    any = true;
    if (RecordOf(item) == Record::Header) {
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
    savedAt_ = r_.ReadDate();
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
      CheckTicketCount();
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
    card_.LastTicketNbr = 0;
    card_.ClearRecoveryOnSave = false;
    card_.ClearAfterDays = 0;
    card_.DefaultToDummy = false;
    card_.CollectZero = false;
    card_.MaxTransInPrinter = 3;
    card_.PrintTicketsOn = false;
    card_.RacerIdMode = kIdBettingNumber;
    card_.RecoveryPath.assign(1, ' ');  // one blank
    card_.RecoveryOn = false;
    card_.UseBetNbr = card_.UsePostPosition = card_.UseProgramNbr = true;
  }
  // What is released lies this far behind the record being read at the least, past every item
  // a record's reading still looks at.
  constexpr size_t kReleaseBehind = size_t{1} << 20;
  Item item;
  for (;;) {
    if (release_ && r_.Offset() >= released_ + 2 * kReleaseBehind) {
      released_ = r_.Offset() - kReleaseBehind;
      release_->Release(released_);
    }
    Record record = Record::Bet;
    // The record a card holds most of is told by its marker's bytes alone.
    if (!r_.TakeQuoted(kMarkBet)) {
      if (!r_.Next(item)) break;
      // Quotes that do not pair up would have items swallow their neighbours: nothing of the
      // record they stand in can be trusted.
      if (item.Malformed) Raise(ErrTypeMismatch);
      record = RecordOf(item);
      if (record == Record::None || record == Record::Header) continue;
    }
    ++count_;
    marker_ = MarkerOf(record);
    switch (record) {
      case Record::Settings: v == Version::V2 ? Settings2() : Settings1(); break;
      case Record::Race: RaceRecord(v); break;
      case Record::Racer: RacerRecord(); break;
      case Record::Bettor: BettorRecord(); break;
      case Record::Bet: BetRecord(v); break;
      default: PayoutRecord(); break;
    }
  }
}

void CardReader::Settings2() {
  SettingsFields(fields_, card_);
  hadId_ = card_.RaceCardId != 0;
  settingsCount_ = count_;
  card_.Tickets.RedimPreserve(card_.LastTicketNbr + 1);  // costs nothing until a ticket is read
}

// Version 1.0 settings: the first five of the settings record; the rest as the translation sets
// them.
void CardReader::Settings1() {
  card_.RaceCardId = r_.Read16();
  hadId_ = card_.RaceCardId != 0;
  card_.RaceCardTitle = r_.ReadText();
  card_.RacerKind = r_.ReadText();
  card_.DefaultRace = DefaultRaceFrom(r_.Read16());
  card_.BackupEvery = r_.Read16();
  card_.MaxTransInPrinter = 1;
  card_.ReservedParm = 20;
  card_.PrintTicketsOn = false;
  card_.RacerIdMode = kIdBettingNumber;
  card_.UseBetNbr = card_.UsePostPosition = card_.UseProgramNbr = true;
  card_.DefaultToDummy = false;
  card_.CollectZero = false;
  card_.ReportFontSize = 8;
  card_.TicketFontSize = 10;
}

void CardReader::RaceRecord(Version v) {
  int16_t n = r_.Read16();
  race_ = n;
  racer_ = 0;
  Check(n >= 0 && n <= kRaceCount);
  raceCount_[static_cast<size_t>(n)] = count_;
  Race& race = card_.Races(n);
  RaceFields(fields_, race);
  if (v == Version::V2) {
    r_.ReadText();  // the empty item of the line left open
    RaceQuickBetFields(fields_, race);
  }
}

void CardReader::RacerRecord() {
  if (race_ < 1 || race_ > kRaceCount) {
    Beep();
    Beep();
    MsgBox(kMsgRacerOutOfOrder, vbOKOnly + vbExclamation);
    return;
  }
  racer_ = To16(static_cast<long long>(racer_) + 1);
  if (racer_ > card_.MaxRacerIdx) GrowRacersTo(card_, racer_);
  int16_t& highest = racersOf_[static_cast<size_t>(race_)];
  highest = std::max(highest, racer_);
  RacerFields(fields_, card_.Racers(race_, racer_));
}

void CardReader::BettorRecord() {
  bettor_ = GrowBettors(card_);
  BettorFields(fields_, card_.Bettors(bettor_));
}

int32_t CardReader::NextBetSlot(int16_t race) {
  race_ = race;
  Race& rr = card_.Races(race);
  rr.BetCount = To32(static_cast<long long>(rr.BetCount) + 1);
  if (rr.BetCount > card_.MaxBetIdx) GrowBetsTo(card_, rr.BetCount);
  return rr.BetCount;
}

void CardReader::BetRecord(Version v) {
  if (bettor_ <= 0) {
    Beep();
    Beep();
    MsgBox(kMsgBetOutOfOrder, vbOKOnly + vbExclamation);
    return;
  }
  if (v == Version::V1) {
    int16_t race = r_.Read16();
    Check(race >= 1 && race <= kRaceCount);
    ++betRecords_;
    int32_t slot = NextBetSlot(race);
    BetRecord1(race, slot, card_.Bets(race, slot));
    return;
  }
  int16_t race = 0;
  Bet bet;
  Ticket ticket;  // the record's ticket fields
  if (!ReadBetInWritersForm(race, bet, ticket)) ReadBet(race, bet, ticket);
  ++betRecords_;
  const int32_t slot = NextBetSlot(race);
  card_.Bets(race, slot) = bet;
  ticket_ = bet.TicketNbr;
  highestTicket_ = std::max(highestTicket_, bet.TicketNbr);
  // What the file does not hold of a ticket: the bettor and the range of its bets.
  Ticket& held = card_.Tickets(ticket_);
  ticket.FirstBet = held.FirstBet == 0 || held.FirstBet > slot ? slot : held.FirstBet;
  ticket.LastBet = held.LastBet == 0 || held.LastBet < slot ? slot : held.LastBet;
  ticket.Bettor = bettor_;
  held = ticket;
}

// A bet record's race, bet and ticket fields, raising the error where the record is wrong.
void CardReader::ReadBet(int16_t& race, Bet& bet, Ticket& ticket) {
  race = r_.Read16();
  Check(race >= 1 && race <= kRaceCount);
  BetFields(fields_, bet);
  BetPickFields(fields_, bet);
  Check(bet.TicketNbr >= 1 && bet.TicketNbr <= card_.LastTicketNbr);
  TicketFields(fields_, ticket);
}

// The same for a record in the form writers give it and whose values are all in range, in one run
// of items; false, with nothing read, for any other record.
bool CardReader::ReadBetInWritersForm(int16_t& race, Bet& bet, Ticket& ticket) {
  // All but the last few records of a file have room after them for a run that never looks for
  // the end.
  constexpr size_t kBetItems = 24;
  return r_.HasRoomFor(kBetItems) ? ReadBetInRun<ItemReader::RoomyRun>(race, bet, ticket) : ReadBetInRun<ItemReader::Run>(race, bet, ticket);
}

template <class Run>
bool CardReader::ReadBetInRun(int16_t& race, Bet& bet, Ticket& ticket) {
  Run run(r_);
  RunFieldReader<Run> fields(run);
  fields(race, InRange{1, kRaceCount});
  BetFields(fields, bet);
  BetPickFields(fields, bet);
  run.Require(bet.TicketNbr >= 1 && bet.TicketNbr <= card_.LastTicketNbr);
  // Tickets come in the order of their bettors, not of their numbers: ask for the ticket's
  // memory while its fields are read.
  card_.Tickets.Prefetch(bet.TicketNbr);
  TicketFields(fields, ticket);
  return run.Take(r_);
}

// A version 1.0 bet carries whether it was paid for and paid out instead of a ticket; every such
// bet becomes a ticket of its own.
void CardReader::BetRecord1(int16_t race, int32_t slot, Bet& bet) {
  bet.Amount = r_.ReadMoney();
  fields_(bet.BetType, InRange{0, kBetTypeCount});
  bet.Boxed = r_.ReadFlag();
  bet.Total = r_.ReadMoney();
  bool collected = r_.ReadFlag();
  bet.Payoff = r_.ReadMoney();
  bool paid = r_.ReadFlag();
  for (int k = 1; k <= 6; ++k) bet.Picks(k) = r_.Read16();
  int32_t t = To32(static_cast<long long>(ticket_) + 1);
  GrowTicketsTo(card_, t);
  ticket_ = t;
  Ticket& ticket = card_.Tickets(t);
  ticket.TicketNbr = t;
  ticket.Race = race;
  ticket.Bettor = bettor_;
  ticket.AmtBet = bet.Total;
  ticket.AmtWon = bet.Payoff;
  ticket.Collected = collected ? bet.Total : Money{};
  ticket.Distributed = paid ? bet.Payoff : Money{};
  ticket.FirstBet = ticket.LastBet = slot;
  bet.TicketNbr = t;
  highestTicket_ = t;
}

void CardReader::PayoutRecord() {
  int32_t race = r_.Read32();
  Check(race >= 1 && race <= kRaceCount);
  PayoutFields(fields_, card_.Payouts, race);
}

// A finisher must name a racer the file gave its race; the racers follow the race record, so
// this is known only at the end.
void CardReader::CheckResults() {
  for (int r = 0; r <= kRaceCount; ++r) {
    const Race& race = card_.Races(r);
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

// The ticket numbers the settings name beyond those the bet records can account for.
void CardReader::CheckTicketCount() {
  if (card_.LastTicketNbr <= betRecords_ + kTicketsWithoutProof) return;
  marker_ = kMarkParms;
  count_ = settingsCount_;
  Raise(ErrSubscript);
}

void ShowUnableToRead(const std::string& description) {
  Beep();
  MsgBox(kMsgUnableToRead + description, vbOKOnly);
}

std::optional<LoadedCard> ReadCard(std::string_view fileBytes, const RaceCard& base, fileio::FileBytes* release) {
  try {
    CardReader reader(fileBytes, base, release);
    if (!reader.Run()) return std::nullopt;
    return reader.Take();
  } catch (const std::bad_alloc&) {
    ShowUnableToRead(ErrorDescription(ErrOutOfMemory));
  } catch (const RuntimeError& e) {
    ShowUnableToRead(e.Description);
  }
  return std::nullopt;
}

}  // namespace

std::optional<LoadedCard> ReadRaceCard(std::string_view fileBytes, const RaceCard& base) { return ReadCard(fileBytes, base, nullptr); }

std::optional<LoadedCard> ReadRaceCardFile(const std::string& path, const RaceCard& base) {
  if (path.empty()) {
    Beep();
    MsgBox(kMsgNoFileSelected, vbOKOnly);
    return std::nullopt;
  }
  fileio::FileBytes bytes;
  FileStamp stamp;
  try {
    bytes = fileio::ReadAll(path, &stamp);
  } catch (const RuntimeError& e) {
    ShowUnableToRead(e.Description);
    return std::nullopt;
  }
  fileio::RemoveStaleTempFiles(fileio::ResolveLink(path));
  std::optional<LoadedCard> loaded = ReadCard(bytes, base, &bytes);
  if (loaded) loaded->Stamp = stamp;
  return loaded;
}

}  // namespace q
