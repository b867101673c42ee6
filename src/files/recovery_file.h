#pragma once
// The transaction recovery file: one line per bet of every finished transaction, told apart by
// the race card identifier in each line. Here: the line format (encoding and decoding one line),
// the append of one transaction, the check after a load, the purge after a save, and reading and
// clearing the open card's lines for the restore window. Every rewrite goes through a temporary
// file and a rename and copies each kept line byte for byte; a file holding anything but
// recovery lines is never rewritten.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/store.h"

namespace q {

inline constexpr const char* kRecoveryMarker = "%ZQRecv`";
inline constexpr const char* kRecoveryVersion = "2.0";

// One recovery line, with the comma after its last item and CR LF (UTF-8; its items are ASCII
// apart from the action text). The action is written as four characters, padded with blanks.
std::string EncodeRecoveryLine(const RecoveryRecord& rec);

enum class RecoveryLineKind {
  Blank,         // nothing but blanks
  Foreign,       // not a recovery line: its first item is not the marker
  OtherVersion,  // a recovery line of a version other than "2.0"; rec is left as it was
  Record,        // rec holds the line (Marked = False)
};
// Reads one line: the text up to its line end, if any. A recovery line of version 2.0 whose items
// do not convert, are missing, or are followed by more items raises the conversion error.
RecoveryLineKind DecodeRecoveryLine(std::string_view line, RecoveryRecord& rec);

// After a load and from the race card setup: with RecoveryOn, makes sure the file at RecoveryPath
// can be opened for appending (creating it when missing) and holds nothing but recovery lines;
// otherwise RecoveryOn = False with the "opening the Recovery File!" message.
void CheckRecoveryFile();

// Whether `recovery` names the card file `cardPath` (an empty one: never) or its backup, by name
// or as the same file.
bool IsCardFile(const std::string& recovery, const std::string& cardPath);
// After a save: drops this card's lines older than `days` and keeps every other line in its
// order; fills RecoveryRecs with the kept lines. Refused (RecoveryOn = False with the
// "processing the Recovery File!" message, file untouched) when the file cannot be read, holds a
// non-blank line that is not a recovery line, or is the card file `cardPath` or its backup. A
// line of another version: the version message, RecoveryOn = False, file untouched. A line that
// does not convert or a failing rewrite: the general error report, RecoveryOn stays, file
// untouched.
void PurgeRecoveryFile(int16_t days, const std::string& cardPath);

// The betting window's append after Finish: one line per bet of every entry of the open
// transaction (TranTickets 1..TranTicketCount, TranBets 1..TranBetCount), all stamped with the
// one time the append started. Cannot open the file: RecoveryOn = False with the "opening" message. A
// failure while writing: the general error report, RecoveryOn stays, and the file keeps only the
// whole lines written before the failure. Does nothing while RecoveryOn is False.
void AppendTransactionToRecoveryFile();

enum class RecoveryLoad {
  Loaded,        // RecoveryRecs(1..count) hold the open card's lines in file order
  NotOpened,     // the file cannot be read: RecoveryOn = False, "processing" message shown
  OtherVersion,  // a line of another version: message shown, RecoveryOn = False; close the window
  Failed,        // a line does not convert: general error report shown; the lines before it are loaded
};
// The restore window's list: the lines of the card RaceCardId in the file at RecoveryPath.
RecoveryLoad LoadRecoveryRecords(int32_t& count);

// The restore window's Clear: rewrites the file without the open card's lines whose
// RecoveryRecs(i).Marked is set (i = 1..count, the count LoadRecoveryRecords gave); every other
// line stays as it was. Returns the number of the open card's lines kept. Raises the error on
// failure (the file is then untouched).
int32_t ClearMarkedRecoveryLines(int32_t count);

}  // namespace q
