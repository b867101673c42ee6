/*
 * Turns finished betting transactions into text lines, appends them to the recovery file, and
 * reads, ages out or clears them later. Each reader splits the raw bytes into lines, converts a
 * line to UTF-8 and decodes its head first; the rest is decoded only when the caller needs the
 * full record. Rewrites collect the raw bytes of the lines to keep and swap the file in one go, so
 * kept lines are not re-encoded. The functions share the global card's path, identifier and on/off
 * flag, and the global record list, which must be loaded before marked lines are cleared.
 */
#include "files/recovery_file.h"

#include <cmath>
#include <new>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"
#include "core/error_report.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/file_io.h"
#include "files/item_codec.h"
#include "files/racecard_file.h"
#include "files/win1252.h"

namespace q {
namespace {

constexpr const char* kMsgRecoveryErrorHead = "The system has detected an unexpected error\r\n";
constexpr const char* kWhatOpening = "opening the Recovery File!";
constexpr const char* kWhatProcessing = "processing the Recovery File!";
constexpr const char* kMsgRecoveryErrorTail = "\n\rUse of Recovery File has been turned off!\n\rUse Edit/RaceCard to reset it!\n\rError #";
constexpr const char* kMsgOtherVersion = "Recovery File is not for this version of the software!\n\rRecovery will be turned off!";
constexpr const char* kDescNotRecoveryFile = "The file holds lines that are not recovery lines";
constexpr const char* kDescIsCardFile = "The recovery file is the race card file or its backup";

// The flag is cleared before the message box opens, so recovery is already off while the operator
// reads it. `what` completes the first sentence of the message, and the tail ends in "Error #" so
// that the number can follow directly.
void TurnRecoveryOff(const char* what, const RuntimeError& e) {
  g.card.RecoveryOn = false;
  MsgBox(std::string(kMsgRecoveryErrorHead) + what + kMsgRecoveryErrorTail + Str(static_cast<long long>(e.Number)) + ":  " +
             e.Description + ", Source:  " + e.Source,
         vbOKOnly + vbExclamation);
}

void ShowOtherVersion() {
  Beep();
  MsgBox(kMsgOtherVersion, vbOKOnly + vbExclamation);
  g.card.RecoveryOn = false;
}

// Four characters (not bytes), padded with blanks.
std::string Action4(std::string_view s) {
  std::string out;
  size_t chars = 0, i = 0;
  while (i < s.size() && chars < 4) {
    size_t len = 1;
    unsigned char c = static_cast<unsigned char>(s[i]);
    // A byte from 0xC0 up starts a multi-byte UTF-8 character; its continuation bytes (10xxxxxx)
    // are taken with it, so a character is not cut in half and counts once. Thus "AB" becomes "AB"
    // and two blanks, and a fifth character is dropped.
    if (c >= 0xC0) {
      while (i + len < s.size() && (static_cast<unsigned char>(s[i + len]) & 0xC0) == 0x80) ++len;
    }
    out.append(s.substr(i, len));
    i += len;
    ++chars;
  }
  out.append(4 - chars, ' ');
  return out;
}

// Seconds from the serial, so an age equal to the limit compares as equal.
long long SerialSeconds(DateTime d) {
  // The fraction is the time of day even in a negative serial, so its magnitude is added to the
  // whole days: 2.5 gives 2 * 86400 + 43200 = 216000, and -1.25 gives -86400 + 21600 = -64800.
  // Rounding removes the floating-point noise of the fraction.
  double whole = std::trunc(d.Serial);
  long long secs = std::llround(std::fabs(d.Serial - whole) * 86400.0);
  return static_cast<long long>(whole) * 86400 + secs;
}

bool IsBlankLine(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// The head of a line: marker, version, stamp and card identifier.
RecoveryLineKind DecodeHead(ItemReader& r, std::string_view line, RecoveryRecord& rec) {
  if (IsBlankLine(line)) return RecoveryLineKind::Blank;
  Item first;
  // The marker counts only as an ordinary item; the same text read as a hashed item makes the line
  // foreign.
  if (!r.Next(first) || first.Kind == ItemKind::Hashed || first.Text != kRecoveryMarker) return RecoveryLineKind::Foreign;
  // The version is tested before anything is stored, because the layout of the items after it is
  // known only for this version.
  if (r.ReadText() != kRecoveryVersion) return RecoveryLineKind::OtherVersion;
  rec.Stamp = r.ReadDate();
  rec.RaceCardId = r.Read16();
  return RecoveryLineKind::Record;
}

// Needs the reader exactly where DecodeHead left it, after the card identifier. The reads follow
// the order of the writes in EncodeRecoveryLine, so a change to one must be made in the other.
void DecodeRest(ItemReader& r, RecoveryRecord& rec) {
  rec.Action = Action4(r.ReadText());
  rec.TicketNbr = r.Read32();
  rec.Race = r.Read16();
  rec.Bettor = r.Read16();
  rec.CollectTo = r.ReadMoney();
  rec.DistributeTo = r.ReadMoney();
  rec.PriorAmtBet = r.ReadMoney();
  rec.PriorAmtWon = r.ReadMoney();
  rec.Amount = r.ReadMoney();
  rec.BetType = r.Read16();
  rec.Boxed = r.ReadFlag();
  rec.Total = r.ReadMoney();
  rec.Payoff = r.ReadMoney();
  rec.CorrectPicks = r.Read16();
  rec.BetSlot = r.Read32();
  for (int k = 1; k <= 6; ++k) rec.Picks(k) = r.Read16();
  rec.Marked = false;
  // Only the empty item of the closing comma may follow: a line holding more is not one line.
  Item rest;
  while (r.Next(rest))
    if (rest.Kind != ItemKind::Empty) Raise(ErrTypeMismatch);
}

// The lines of a file: [begin, end) of the text and the offset after its line end.
struct Line {
  size_t Begin, End, Next;
};

std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t j = i;
    while (j < bytes.size() && bytes[j] != '\n' && bytes[j] != '\r') ++j;
    size_t next = j;
    // CR LF counts as one line end, a lone CR or LF as one too. For "a\r\nb\rc" the lines are
    // {0,1,3}, {3,4,5} and {5,6,6}; the last has no line end, so End equals Next. Next is always
    // past Begin, so the loop ends.
    if (next < bytes.size()) next += (bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n') ? 2 : 1;
    lines.push_back(Line{i, j, next});
    i = next;
  }
  return lines;
}

// `text` must stay declared before `reader`: members are initialised in declaration order, and the
// reader is built on the converted text.
struct LineView {
  std::string text;  // UTF-8
  ItemReader reader;
  explicit LineView(std::string_view raw) : text(Win1252ToUtf8(raw)), reader(text) {}
};

// Looks at the marker alone. Lines of another version pass, so that PurgeRecoveryFile can answer
// them with the version message instead of this error.
void CheckAllRecoveryLines(std::string_view bytes) {
  for (const Line& l : SplitLines(bytes)) {
    std::string_view raw = bytes.substr(l.Begin, l.End - l.Begin);
    if (IsBlankLine(raw)) continue;
    LineView v(raw);
    Item first;
    if (!v.reader.Next(first) || first.Kind == ItemKind::Hashed || first.Text != kRecoveryMarker)
      Raise(ErrPathFileAccess, "Quendle", kDescNotRecoveryFile);
  }
}

// Writes `content` in place of the file through a temporary file and a rename.
void Replace(const std::string& path, std::string_view content) {
  // The link is resolved first, so the rename replaces the file it points to and the link itself
  // stays.
  std::string target = fileio::ResolveLink(path);
  fileio::TempFile temp(target);
  temp.Write(content);
  // The content must be on disk before the rename; otherwise a crash could leave the file's name
  // on incomplete data.
  temp.SyncAndClose();
  temp.RenameTo(target);
  fileio::SyncFolderOf(target);
}

// `n` is the index of the last record, with records counted from 1. Callers reset the list with
// Redim(1) and start from n = 0. The sum is made in 64 bits, so it is To32 that meets a value too
// large.
void AddRecord(int32_t& n, const RecoveryRecord& rec) {
  n = To32(static_cast<long long>(n) + 1);
  g.reports.RecoveryRecs.RedimPreserve(n + 1);
  g.reports.RecoveryRecs(n) = rec;
}

}  // namespace

bool IsCardFile(const std::string& recovery, const std::string& cardPath) {
  if (cardPath.empty()) return false;
  // WriteRaceCardFile names the backup after the resolved target, so a card opened through a link
  // may have its backup in another folder. The name made from the unresolved path is compared as
  // well. For "/d/day.card" the backup is "/d/day.bkp".
  std::string backup = BackupPathFor(fileio::ResolveLink(cardPath));
  return recovery == cardPath || recovery == backup || recovery == BackupPathFor(cardPath) ||
         fileio::SameFile(recovery, cardPath) || fileio::SameFile(recovery, backup);
}

// The item order is the file format, and DecodeHead and DecodeRest read it back in the same order.
// The result is UTF-8; AppendTransactionToRecoveryFile converts it to Windows-1252 before writing.
std::string EncodeRecoveryLine(const RecoveryRecord& rec) {
  ItemWriter w;
  w.Text(kRecoveryMarker);
  w.Text(kRecoveryVersion);
  w.Date(rec.Stamp);
  w.Int(rec.RaceCardId);
  w.Text(Action4(rec.Action));
  w.Int(rec.TicketNbr);
  w.Int(rec.Race);
  w.Int(rec.Bettor);
  w.Amount(rec.CollectTo);
  w.Amount(rec.DistributeTo);
  w.Amount(rec.PriorAmtBet);
  w.Amount(rec.PriorAmtWon);
  w.Amount(rec.Amount);
  w.Int(rec.BetType);
  w.Flag(rec.Boxed);
  w.Amount(rec.Total);
  w.Amount(rec.Payoff);
  w.Int(rec.CorrectPicks);
  w.Int(rec.BetSlot);
  for (int k = 1; k <= 6; ++k) w.Int(rec.Picks(k));
  w.EndLineOpen();
  return w.Take();
}

RecoveryLineKind DecodeRecoveryLine(std::string_view line, RecoveryRecord& rec) {
  line = line.substr(0, line.find_first_of("\r\n"));  // one line, whatever follows it
  ItemReader r(line);
  // Decoding works on a copy, so `rec` keeps its old content when the line is not a record or an
  // item raises an error.
  RecoveryRecord out = rec;
  RecoveryLineKind kind = DecodeHead(r, line, out);
  if (kind != RecoveryLineKind::Record) return kind;
  DecodeRest(r, out);
  rec = out;
  return kind;
}

void CheckRecoveryFile() {
  if (!g.card.RecoveryOn) return;
  try {
    try {
      const std::string& path = g.card.RecoveryPath;
      // The path comes from the card file: never append to a file that is not a recovery file.
      if (fileio::KindOf(path) == fileio::Kind::Regular) CheckAllRecoveryLines(fileio::ReadAll(path));
      // Comes after the check, so a file with foreign lines is refused before it is opened for
      // appending. A missing file skips the check and is created here.
      fileio::TouchForAppend(path);
    } catch (const std::bad_alloc&) {
      Raise(ErrOutOfMemory);
    }
  } catch (const RuntimeError& e) {
    TurnRecoveryOff(kWhatOpening, e);
  }
}

// Works in two stages. A failure while the file is read and checked turns recovery off; a later
// one, in decoding or rewriting, is only reported. RecoveryOn is not consulted here, so that is up
// to the caller.
void PurgeRecoveryFile(int16_t days, const std::string& cardPath) {
  const std::string path = g.card.RecoveryPath;
  // `bytes` is a view into `file` and `lines` holds offsets into it, so `file` must live until the
  // rewrite is done.
  fileio::FileBytes file;
  std::string_view bytes;
  std::vector<Line> lines;
  try {
    try {
      if (IsCardFile(path, cardPath)) Raise(ErrPathFileAccess, "Quendle", kDescIsCardFile);
      file = fileio::ReadAll(path);
      bytes = file;
      CheckAllRecoveryLines(bytes);
      lines = SplitLines(bytes);
    } catch (const std::bad_alloc&) {
      Raise(ErrOutOfMemory);
    }
  } catch (const RuntimeError& e) {
    TurnRecoveryOff(kWhatProcessing, e);
    return;
  }

  std::string kept;
  bool dropped = false;
  try {
    try {
      kept.reserve(bytes.size());
      g.reports.RecoveryRecs.Redim(1);
      int32_t n = 0;
      const long long now = SerialSeconds(Now());
      // The product is made in 64 bits, since 32767 days are 2831068800 seconds, more than a
      // 32-bit int holds.
      const long long limit = static_cast<long long>(days) * 86400;
      for (const Line& l : lines) {
        std::string_view raw(bytes.data() + l.Begin, l.End - l.Begin);
        std::string_view whole(bytes.data() + l.Begin, l.Next - l.Begin);
        LineView v(raw);
        RecoveryRecord rec;
        RecoveryLineKind kind = DecodeHead(v.reader, v.text, rec);
        if (kind == RecoveryLineKind::OtherVersion) {
          ShowOtherVersion();
          return;
        }
        if (kind == RecoveryLineKind::Record) {
          // A line exactly at the limit stays: with days = 2 the limit is 172800, so an age of
          // 172800 seconds is kept and 172801 dropped. The head is enough to decide, so a dropped
          // line's remaining items are not decoded and cannot raise an error.
          if (rec.RaceCardId == g.card.RaceCardId && now - SerialSeconds(rec.Stamp) > limit) {
            dropped = true;
            continue;
          }
          DecodeRest(v.reader, rec);
          // Records of other cards are added too, unlike in LoadRecoveryRecords, so this list must
          // not be used for ClearMarkedRecoveryLines.
          AddRecord(n, rec);
        }
        kept.append(whole);
      }
    } catch (const std::bad_alloc&) {
      Raise(ErrOutOfMemory);
    }
    // Nothing dropped: the rewrite would give the same bytes.
    if (dropped) Replace(path, kept);
  } catch (const RuntimeError& e) {
    ReportUnexpectedError(e);
  }
}

void AppendTransactionToRecoveryFile() {
  if (!g.card.RecoveryOn) return;
  const std::string path = g.card.RecoveryPath;
  try {
    // Tried separately from the append below, because failing to open turns recovery off while a
    // failure in writing is only reported.
    fileio::TouchForAppend(path);
  } catch (const RuntimeError& e) {
    TurnRecoveryOff(kWhatOpening, e);
    return;
  }
  try {
    // One stamp for the whole transaction: the restore tells a ticket's lines by their stamp.
    const DateTime stamp = Now();
    std::string lines;
    for (int i = 1; i <= g.betting.TranTicketCount; ++i) {
      const TranTicket& entry = g.betting.TranTickets(i);
      for (int j = 1; j <= g.betting.TranBetCount; ++j) {
        const TranBet& bet = g.betting.TranBets(j);
        // Bets are joined to their entry by ticket number. An entry without matching bets adds no
        // line, and the lines come out in entry order, then bet order.
        if (bet.TicketNbr != entry.TicketNbr) continue;
        RecoveryRecord rec;
        rec.Stamp = stamp;
        rec.RaceCardId = g.card.RaceCardId;
        rec.Action = entry.Action;
        rec.TicketNbr = entry.TicketNbr;
        rec.Race = entry.Race;
        rec.Bettor = entry.Bettor;
        rec.CollectTo = entry.CollectTo;
        rec.DistributeTo = entry.DistributeTo;
        rec.PriorAmtBet = entry.AmtBet;
        rec.PriorAmtWon = entry.AmtWon;
        rec.Amount = bet.Amount;
        rec.BetType = bet.BetType;
        rec.Boxed = bet.Boxed;
        rec.Total = bet.Total;
        rec.Payoff = bet.Payoff;
        rec.CorrectPicks = bet.CorrectPicks;
        rec.BetSlot = bet.BetSlot;
        rec.Picks = bet.Picks;
        lines += EncodeRecoveryLine(rec);
      }
    }
    // All lines go out in a single append, converted to the encoding that LineView expects when
    // reading.
    if (!lines.empty()) fileio::AppendAndSync(path, Utf8ToWin1252(lines));
  } catch (const RuntimeError& e) {
    ReportUnexpectedError(e);
  }
}

RecoveryLoad LoadRecoveryRecords(int32_t& count) {
  count = 0;
  fileio::FileBytes file;
  try {
    try {
      file = fileio::ReadAll(g.card.RecoveryPath);
    } catch (const std::bad_alloc&) {
      Raise(ErrOutOfMemory);
    }
  } catch (const RuntimeError& e) {
    TurnRecoveryOff(kWhatProcessing, e);
    return RecoveryLoad::NotOpened;
  }
  const std::string_view bytes = file;
  g.reports.RecoveryRecs.Redim(1);
  try {
    try {
      for (const Line& l : SplitLines(bytes)) {
        LineView v(std::string_view(bytes.data() + l.Begin, l.End - l.Begin));
        RecoveryRecord rec;
        RecoveryLineKind kind = DecodeHead(v.reader, v.text, rec);
        if (kind == RecoveryLineKind::OtherVersion) {
          ShowOtherVersion();
          return RecoveryLoad::OtherVersion;
        }
        // Blank and foreign lines are passed over silently here. Lines of other cards are skipped
        // before DecodeRest, so bad items in their later part do not stop the load.
        if (kind != RecoveryLineKind::Record || rec.RaceCardId != g.card.RaceCardId) continue;
        DecodeRest(v.reader, rec);
        AddRecord(count, rec);
      }
    } catch (const std::bad_alloc&) {
      Raise(ErrOutOfMemory);
    }
  } catch (const RuntimeError& e) {
    ReportUnexpectedError(e);
    return RecoveryLoad::Failed;
  }
  return RecoveryLoad::Loaded;
}

int32_t ClearMarkedRecoveryLines(int32_t count) {
  try {
    const fileio::FileBytes file = fileio::ReadAll(g.card.RecoveryPath);
    const std::string_view bytes = file;
    std::string kept;
    kept.reserve(bytes.size());
    int32_t index = 0, keptOwn = 0;
    for (const Line& l : SplitLines(bytes)) {
      std::string_view whole(bytes.data() + l.Begin, l.Next - l.Begin);
      LineView v(std::string_view(bytes.data() + l.Begin, l.End - l.Begin));
      RecoveryRecord rec;
      if (DecodeHead(v.reader, v.text, rec) == RecoveryLineKind::Record && rec.RaceCardId == g.card.RaceCardId) {
        ++index;
        // The bound is tested first, so own lines appended after the load have no record looked up
        // and are kept.
        if (index <= count && g.reports.RecoveryRecs(index).Marked) continue;
        ++keptOwn;
      }
      kept.append(whole);
    }
    // Reached only after every line has been examined, so an error while decoding leaves the file
    // as it was.
    Replace(g.card.RecoveryPath, kept);
    return keptOwn;
  } catch (const std::bad_alloc&) {
    Raise(ErrOutOfMemory);
  }
}

}  // namespace q
