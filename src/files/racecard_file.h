#pragma once
// The race card file: its records and markers, the writer with its backup and safe save, the
// reader with the version 1.0 translation, and the bettor-import reader. They work on values and
// touch no global but the operator port for their messages (the messages are here): the writer
// saves a RaceCard it is given, the readers return what they read. Opening and saving the
// running card around them is files/running_card.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "core/race_card.h"
#include "core/store.h"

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

// The whole card as the bytes of its file (Windows-1252), stamped savedAt. A double quote in a
// text is written as an apostrophe, a line break as a blank, a character the code page cannot
// hold as "?".
std::string EncodeRaceCard(const RaceCard& card, DateTime savedAt);

enum class SaveOutcome {
  Saved,
  BackupDeclined,  // the backup failed and the operator chose not to save anyway; nothing written
  Failed,          // "Error saving file" has been shown
  KeptOtherFile,   // the file had been changed by another program and the operator kept it
};
// Writes the card to `path`: a temporary file beside it, synced; then the backup made beside the
// previous file, which keeps its name; then the new file renamed onto the card's name in one step
// and the folder synced. So at every moment the card's name holds the previous card or the new
// one, whole, and the backup name a whole backup. Temporary files of the card that a stopped
// save left behind are removed first. `written`, when given, takes the new file's stamp once it
// holds the card's name (also when the folder sync then fails).
SaveOutcome WriteRaceCardFile(const RaceCard& card, const std::string& path, DateTime savedAt, FileStamp* written = nullptr);

// A card read from a file.
struct LoadedCard {
  RaceCard Card;
  std::optional<DateTime> SavedAt;  // the header's save time; none without a header
  bool HadId = false;               // the settings named an identifier; opening gives one otherwise
  FileStamp Stamp;                  // the file as it was read (ReadRaceCardFile only)
};

// Reads a card file's bytes (Windows-1252) into a copy of `base`, the freshly reset card whose
// inherited settings a file without them keeps. None after a refusal, a declined version
// question or a read failure: the message has been shown (for a declined question, none).
std::optional<LoadedCard> ReadRaceCard(std::string_view fileBytes, const RaceCard& base);
// The same on the file at `path` ("No file selected" for an empty path, "Unable to read file"
// when it cannot be read). Temporary files of the card that a stopped save left behind are
// removed.
std::optional<LoadedCard> ReadRaceCardFile(const std::string& path, const RaceCard& base);

// Bettors read from another card file: Bettors(1..Count), each with Include = True.
struct ImportedBettors {
  Table<Bettor> Bettors;
  int16_t Count = 0;
};
// The bettor records of another card file. None after a message (not a program file, a declined
// version question, "No file selected"). A read failure shows its own message and then raises
// the error for the command's error report.
std::optional<ImportedBettors> ReadImportBettors(const std::string& path);
std::optional<ImportedBettors> ImportBettorsFromBytes(std::string_view fileBytes);  // on the bytes of a file

}  // namespace q
