// The race card writer: the records in file order, the backup and the safe save.
#include <algorithm>
#include <deque>
#include <future>
#include <thread>
#include <new>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/card_records.h"
#include "files/file_io.h"
#include "files/item_codec.h"
#include "files/racecard_file.h"

namespace q {
namespace {

constexpr const char* kMsgBackupFailed = "Error in creating backup of current file.\n\r";
constexpr const char* kMsgSaveAnyway = "\n\r\nSave file anyway?";
constexpr const char* kMsgSaveFailed = "Error saving file\n\n\r";

void WriteSettings(ItemWriter& w, const RaceCard& card) {
  FieldWriter fields(w);
  w.Text(kMarkParms);
  SettingsFields(fields, card);
  w.EndLine();
}

void WriteRace(ItemWriter& w, const RaceCard& card, int r) {
  // Empty racer slots are not written and the reader numbers racers from 1, so a finisher is
  // written as the slot its racer will have when the file is read back. A finisher whose slot
  // holds no racer is written as "Not Available".
  std::vector<int16_t> rank(static_cast<size_t>(card.MaxRacerIdx) + 1, 0);
  int16_t n = 0;
  for (int j = 1; j <= card.MaxRacerIdx; ++j)
    if (card.Racers(r, j).BetNbr != 0) rank[static_cast<size_t>(j)] = ++n;
  Race race = card.Races(r);
  for (int k = 0; k <= 5; ++k) {
    int16_t slot = race.Results(k);
    race.Results(k) = slot >= 1 && slot <= card.MaxRacerIdx ? rank[static_cast<size_t>(slot)] : 0;
  }

  FieldWriter fields(w);
  w.Text(kMarkRace);
  w.Int(r);
  RaceFields(fields, std::as_const(race));
  w.EndLineOpen();
  RaceQuickBetFields(fields, std::as_const(race));
  w.EndLineOpen();

  for (int j = 1; j <= card.MaxRacerIdx; ++j) {
    const Racer& racer = card.Racers(r, j);
    if (racer.BetNbr == 0) continue;
    w.Text(kMarkRacer);
    RacerFields(fields, racer);
    w.EndLine();
  }
}

// A bet record's two lines: 24 numbers, money amounts and flags and the marker, each at most
// 21 characters with its comma.
constexpr size_t kMostBetRecord = 1024;

void WriteBet(ItemWriter& w, int race, const Bet& bet, const Ticket& ticket) {
  ItemWriter::Run run(w, kMostBetRecord);
  RunFieldWriter fields(run);
  run.Quoted(kMarkBet);
  run.Int(race);
  BetFields(fields, bet);
  run.EndLine();
  BetPickFields(fields, bet);
  TicketFields(fields, ticket);
  run.EndLine();
  run.Done();
}

// One bet record to write: a stored bet (Slot > 0), or, for a ticket in use that no bet slot
// names any more, a record with bet type 0 that keeps the ticket (Slot 0).
struct BetRef {
  int16_t Race;
  int32_t Slot;
  int32_t Ticket;
};

// The bet records of each bettor, in race and slot order within each bettor: bettor k's records
// (k >= 1) are Refs[Start[k] .. Start[k + 1]). Bets of no bettor are not written and have none.
struct BetLayout {
  std::vector<BetRef> Refs;
  std::vector<size_t> Start;
};

BetLayout LayOutBets(const RaceCard& card) {
  const int16_t bettors = card.BettorCount;
  const int32_t maxBet = card.MaxBetIdx;
  const int32_t ticketUpper = card.Tickets.Upper();
  std::vector<size_t> count(static_cast<size_t>(std::max<int>(bettors, 0)) + 2, 0);
  std::vector<char> named(static_cast<size_t>(ticketUpper) + 1, 0);
  auto owner = [&](const Ticket& t) { return t.Bettor >= 1 && t.Bettor <= bettors ? t.Bettor : 0; };

  // One pass over the bets gives every bettor's share and keeps the bets that have an owner with
  // it, in race and slot order; placing them then reads neither bets nor tickets again, so the
  // cost grows with the bets, not with bets times bettors.
  struct Owned {
    BetRef ref;
    int16_t owner;
  };
  std::vector<Owned> owned;
  size_t written = 0;
  for (int r = 1; r <= kRaceCount; ++r) written += static_cast<size_t>(std::max(0, std::min(maxBet, card.Bets.WrittenEnd(r) - 1)));
  owned.reserve(written);
  std::vector<size_t> raceEnd(static_cast<size_t>(kRaceCount) + 1, 0);  // owned[raceEnd[r - 1] .. raceEnd[r]) are race r's
  for (int r = 1; r <= kRaceCount; ++r) {
    const int32_t last = std::min(maxBet, card.Bets.WrittenEnd(r) - 1);
    for (int32_t s = 1; s <= maxBet; ++s) {
      // Tickets are met in the order of the bets, not of their numbers: ask for the memory of a
      // ticket a few bets ahead.
      if (s + 8 <= last) {
        const int32_t ahead = card.Bets(r, s + 8).TicketNbr;
        if (ahead >= 0 && ahead <= ticketUpper) __builtin_prefetch(&card.Tickets(ahead));
      }
      const int32_t t = card.Bets(r, s).TicketNbr;
      const Ticket& ticket = card.Tickets(t);
      named[static_cast<size_t>(t)] = 1;
      const int16_t k = owner(ticket);
      ++count[static_cast<size_t>(k)];
      if (k != 0) owned.push_back({BetRef{static_cast<int16_t>(r), s, t}, k});
    }
    raceEnd[static_cast<size_t>(r)] = owned.size();
  }
  std::vector<std::vector<int32_t>> unnamed(static_cast<size_t>(kRaceCount) + 1);
  for (int32_t t = 1; t <= card.LastTicketNbr && t <= ticketUpper; ++t) {
    const Ticket& ticket = card.Tickets(t);
    if (named[static_cast<size_t>(t)] || owner(ticket) == 0 || ticket.Race < 1 || ticket.Race > kRaceCount) continue;
    unnamed[static_cast<size_t>(ticket.Race)].push_back(t);
    ++count[static_cast<size_t>(owner(ticket))];
  }
  BetLayout layout;
  layout.Start.assign(count.size() + 1, 0);
  for (size_t k = 1; k < count.size(); ++k) layout.Start[k + 1] = layout.Start[k] + count[k];
  layout.Refs.resize(layout.Start.back());
  std::vector<size_t> next(layout.Start.begin(), layout.Start.end() - 1);
  for (int r = 1; r <= kRaceCount; ++r) {
    for (size_t i = raceEnd[static_cast<size_t>(r) - 1]; i < raceEnd[static_cast<size_t>(r)]; ++i)
      layout.Refs[next[static_cast<size_t>(owned[i].owner)]++] = owned[i].ref;
    for (int32_t t : unnamed[static_cast<size_t>(r)])
      layout.Refs[next[static_cast<size_t>(owner(card.Tickets(t)))]++] = BetRef{static_cast<int16_t>(r), 0, t};
  }
  return layout;
}

// The bettor records of bettors first..last, each followed by its bets.
void WriteBettors(ItemWriter& w, const RaceCard& card, const BetLayout& layout, int first, int last) {
  FieldWriter fields(w);
  for (int k = first; k <= last; ++k) {
    w.Text(kMarkBettor);
    BettorFields(fields, card.Bettors(k));
    w.EndLine();
    for (size_t i = layout.Start[static_cast<size_t>(k)]; i < layout.Start[static_cast<size_t>(k) + 1]; ++i) {
      const BetRef& ref = layout.Refs[i];
      const Ticket& ticket = card.Tickets(ref.Ticket);
      if (ref.Slot > 0) {
        WriteBet(w, ref.Race, card.Bets(ref.Race, ref.Slot), ticket);
      } else {
        Bet keeper;
        keeper.TicketNbr = ref.Ticket;
        WriteBet(w, ref.Race, keeper, ticket);
      }
    }
  }
}

// Bet records a piece of the bettors' part of the file is made of, at the least, and the most
// pieces made at once.
constexpr size_t kRecordsAPiece = 25000;
constexpr unsigned kMostPieces = 4;

// The bettors' part is the bulk of a large card's file: it is made in pieces of whole bettors,
// each by a thread of its own into a buffer of its own, a few at a time, and the pieces are
// handed on in order as they are done, so the disk is busy with the first while the others are
// still being made. A piece reads the card only and every record ends its line, so the file is
// the same bytes however it is cut.
void WriteBettorsAndBets(ItemWriter& w, const RaceCard& card, const BetLayout& layout) {
  const int bettors = card.BettorCount;
  const size_t records = layout.Start[static_cast<size_t>(bettors) + 1] - layout.Start[1];
  const size_t pieces = std::max<size_t>(1, records / kRecordsAPiece);
  const size_t atOnce = std::min<size_t>(kMostPieces, std::max(1u, std::thread::hardware_concurrency()));
  if (pieces <= 1 || atOnce <= 1) {
    WriteBettors(w, card, layout, 1, bettors);
    return;
  }
  // Bettors cut where each piece has about its share of the records.
  std::vector<int> cut{1};
  for (int k = 1; k <= bettors && cut.size() < pieces; ++k)
    if (layout.Start[static_cast<size_t>(k) + 1] - layout.Start[1] >= records * cut.size() / pieces) cut.push_back(k + 1);
  cut.push_back(bettors + 1);
  auto make = [&card, &layout](int first, int last) {
    ItemWriter piece(TextCode::Win1252);
    piece.Reserve((layout.Start[static_cast<size_t>(last) + 1] - layout.Start[static_cast<size_t>(first)]) * 100 +
                  static_cast<size_t>(last - first + 1) * 64);
    WriteBettors(piece, card, layout, first, last);
    return piece.Take();
  };
  std::deque<std::future<std::string>> made;
  size_t started = 0;
  auto start = [&] {
    made.push_back(std::async(std::launch::async, make, cut[started], cut[started + 1] - 1));
    ++started;
  };
  while (started + 1 < cut.size() && made.size() < atOnce) start();
  while (!made.empty()) {
    const std::string piece = made.front().get();
    made.pop_front();
    if (started + 1 < cut.size()) start();
    w.Lines(piece);
  }
}

void WritePayouts(ItemWriter& w, const RaceCard& card) {
  FieldWriter fields(w);
  for (int r = 1; r <= kRaceCount; ++r) {
    w.Text(kMarkPayout);
    w.Int(r);
    PayoutFields(fields, card.Payouts, r);
    w.EndLineOpen();
  }
}

// Makes the backup of the existing file, which stays in place under its own name. False when
// the backup could not be made and the operator chose not to save anyway.
bool BackupRaceCardFile(const std::string& target) {
  std::string backup = BackupPathFor(target);
  if (backup == target) return true;
  if (fileio::KindOf(target) == fileio::Kind::Missing) return true;  // first save of a new card
  try {
    // The backup is replaced in one step, so neither it nor the card is ever missing.
    fileio::PlaceCopy(target, backup);
    return true;
  } catch (const RuntimeError& e) {
    Beep();
    int answer = MsgBox(kMsgBackupFailed + Str(static_cast<long long>(e.Number)) + "  " + e.Description + kMsgSaveAnyway,
                        vbOKCancel + vbExclamation + vbDefaultButton2);
    return answer != vbCancel;
  }
}

// What the file text will take, from the card's counts, so it is built without regrowing.
size_t EstimatedSize(const RaceCard& card, size_t betRecords) {
  size_t texts = card.RaceCardTitle.size() + card.RacerKind.size() + card.RecoveryPath.size();
  const int racers = std::min<int>(card.MaxRacerIdx, card.Racers.Upper2());
  for (int r = 0; r <= kRaceCount; ++r) {
    texts += card.Races(r).Name.size();
    for (int j = 1; j <= racers; ++j) {
      const Racer& x = card.Racers(r, j);
      if (x.BetNbr != 0) texts += 64 + x.Name.size() + x.ProgramNbr.size() + x.PostPos.size();
    }
  }
  const int bettors = std::min<int>(card.BettorCount, card.Bettors.Upper());
  for (int k = 1; k <= bettors; ++k) {
    const Bettor& b = card.Bettors(k);
    texts += 32 + b.Name.size() + b.Info.size() + b.Email.size() + b.Phone.size();
  }
  // Header, settings and race lines, the payout records (180 items each), and about 100
  // characters a bet record.
  return 4096 + 21 * 400 + 20 * 180 * 16 + texts + betRecords * 100;
}

void EncodeTo(ItemWriter& w, const RaceCard& card, const BetLayout& layout, DateTime savedAt) {
  w.Text(kMarkHeader);
  w.Text(kProductName);
  w.Text(kFormatVersion);
  w.Date(savedAt);
  w.EndLine();
  WriteSettings(w, card);
  for (int r = 0; r <= kRaceCount; ++r) WriteRace(w, card, r);
  WriteBettorsAndBets(w, card, layout);
  WritePayouts(w, card);
  w.Flush();
}

}  // namespace

std::string BackupPathFor(const std::string& cardPath) {
  size_t slash = cardPath.rfind('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = cardPath.find('.', nameStart);
  if (dot == std::string::npos) return cardPath + ".bkp";
  return cardPath.substr(0, dot + 1) + "bkp";
}

std::string EncodeRaceCard(const RaceCard& card, DateTime savedAt) {
  const BetLayout layout = LayOutBets(card);
  ItemWriter w(TextCode::Win1252);
  w.Reserve(EstimatedSize(card, layout.Refs.size()));
  EncodeTo(w, card, layout, savedAt);
  return w.Take();
}

SaveOutcome WriteRaceCardFile(const RaceCard& card, const std::string& path, DateTime savedAt, FileStamp* written) {
  try {
    try {
      std::string target = fileio::ResolveLink(path);
      if (fileio::KindOf(target) == fileio::Kind::Other) Raise(ErrPathFileAccess);
      fileio::CheckWritable(target);
      fileio::RemoveStaleTempFiles(target);
      fileio::TempFile temp(target);
      {
        // The file is written as it is encoded, so the disk is busy while the rest is encoded.
        const BetLayout layout = LayOutBets(card);
        ItemWriter w(TextCode::Win1252, [&temp](std::string_view part) { temp.Write(part); });
        EncodeTo(w, card, layout, savedAt);
      }
      temp.SyncAndClose();
      if (!BackupRaceCardFile(target)) return SaveOutcome::BackupDeclined;  // the temporary file goes with `temp`
      // The card's name goes from the old file to the new one in one step.
      temp.RenameTo(target);
      if (written) *written = temp.Stamp();
      fileio::SyncFolderOf(target);
    } catch (const std::bad_alloc&) {
      Raise(ErrOutOfMemory);
    }
  } catch (const RuntimeError& e) {
    Beep();
    MsgBox(kMsgSaveFailed + e.Description, vbOKOnly);
    return SaveOutcome::Failed;
  }
  return SaveOutcome::Saved;
}

}  // namespace q
