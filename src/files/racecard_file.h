#pragma once
// The race card file: its records and markers, the writer with its backup and safe save, the
// reader with the version 1.0 translation, and the bettor-import reader. The main window's file
// routines are thin callers of these; the messages the readers and the writer show are here.
#include <string>
#include <string_view>

#include "core/datetime.h"

namespace q {

inline constexpr const char* kMarkHeader = "%Header`";
inline constexpr const char* kMarkParms = "%Parms `";
inline constexpr const char* kMarkRace = "%Race  `";
inline constexpr const char* kMarkRacer = "%Racer `";
inline constexpr const char* kMarkBettor = "%Bettor`";
inline constexpr const char* kMarkBet = "%Bet   `";
inline constexpr const char* kMarkPayout = "%Payout`";
inline constexpr const char* kProductName = "Quendle";
inline constexpr const char* kFormatVersion = "2.01";

// The backup of a card file: the file name up to and including its first ".", then "bkp", in the
// card's own folder; a name without "." gets ".bkp" appended.
std::string BackupPathFor(const std::string& cardPath);

// The whole card as file text (UTF-8, before the code page conversion), stamped savedAt. Passes
// the texts through FixQuotes as a save does (the texts in memory change too).
std::string EncodeRaceCard(DateTime savedAt);

// Writes the card to `path`: a temporary file beside it, synced, then the previous file moved to
// the backup name, then the new one renamed into place and the folder synced. Gives the card an
// identifier first when it has none. On success: purges the recovery file when configured,
// DataChanged = False, TransSinceSave = 0, AbortFlag = False, returns true; the caller puts the
// path at the top of the recent files. On failure or a declined backup: the message has been
// shown, AbortFlag = True, DataChanged unchanged, returns false; the previous file is intact
// under its own name or under the backup name.
bool WriteRaceCardFile(const std::string& path);

// Loads the card file at `path` into the store (empty path: "No file selected"). On success:
// DataChanged = False (True when the card had to be given an identifier), LastOpenedPath = path,
// FileSavedAt from the header, the recovery file checked, SelRace the default race, AbortFlag =
// False, returns true; the caller adds the path to the recent files, enables the commands and
// updates the caption. On failure, refusal or a cancelled version question: the message has been
// shown, the card is empty again (ResetRaceCard, and the settings a new card inherits are as they
// were before the load), AbortFlag = True, returns false; the caller clears CurrentFilePath and
// leaves the commands off.
bool ReadRaceCardFile(const std::string& path);

// The reading part of ReadRaceCardFile on the bytes of a file (Windows-1252), with the same
// messages and the same outcome, but without touching any other file (no recovery-file check)
// and without LastOpenedPath or SelRace. For the fuzzer and the benchmark.
bool LoadRaceCardBytes(std::string_view fileBytes);

// Reads the bettor records of another card file into ImportBettors (Include = True each).
// Returns true when the import window should open (AbortFlag = False then); false after a message
// (not a program file, a declined version question, "No file selected"). A read failure shows
// its own message and then raises the error for the command's error report.
bool ReadImportBettors(const std::string& path);
bool ImportBettorsFromBytes(std::string_view fileBytes);  // the same on the bytes of a file

// ImportBettorCount = 0 and ImportBettors empty again.
void ClearImportBettors();

}  // namespace q
