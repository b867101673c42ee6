#include "files/running_card.h"

#include <algorithm>
#include <utility>

#include "core/clock.h"
#include "core/race_helpers.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/file_io.h"
#include "files/recovery_file.h"

namespace q {
namespace {

constexpr const char* kMsgAfterReader = "Unexpected error processing file!\n\rFile has been closed!\n\r\nError: ";
constexpr const char* kMsgChangedOnDisk =
    "The file has been changed by another program since it was opened or last saved!\n\n\r"
    "Do you wish to replace it with this race card?";

// The texts users type, as the writer puts them in the file: a double quote within a text would
// end it early there. Only the racers and bettors the file holds.
void FixQuotesForSave(RaceCard& card) {
  FixQuotes(card.RaceCardTitle);
  FixQuotes(card.RacerKind);
  FixQuotes(card.RecoveryPath);
  const int racers = std::min<int>(card.MaxRacerIdx, card.Racers.Upper2());
  for (int r = 0; r <= kRaceCount; ++r) {
    FixQuotes(card.Races(r).Name);
    for (int j = 1; j <= racers; ++j) {
      Racer& racer = card.Racers(r, j);
      if (racer.BetNbr == 0) continue;
      FixQuotes(racer.Name);
      FixQuotes(racer.ProgramNbr);
      FixQuotes(racer.PostPos);
    }
  }
  const int bettors = std::min<int>(card.BettorCount, card.Bettors.Upper());
  for (int k = 1; k <= bettors; ++k) {
    Bettor& b = card.Bettors(k);
    FixQuotes(b.Name);
    FixQuotes(b.Info);
    FixQuotes(b.Email);
    FixQuotes(b.Phone);
  }
}

// Whether the file at `path` is no longer the one this program last opened or saved there.
// Nothing is known of a path the card was not opened from or saved to, and a file that is gone
// holds nothing to lose.
bool ChangedSinceSeen(const std::string& path) {
  if (path != g.SeenFilePath || !g.SeenFileStamp.Exists) return false;
  const FileStamp now = fileio::StampOf(path);
  return now.Exists && now != g.SeenFileStamp;
}

}  // namespace

void ReportUnexpectedFileError(const RuntimeError& e) {
  Beep();
  MsgBox(kMsgAfterReader + CStr(static_cast<long long>(e.Number)) + " - " + e.Description, vbOKOnly + vbExclamation);
}

bool OpenRaceCard(const std::string& path) {
  ResetRaceCard();
  // The reader keeps its place in cursors of its own; the windows' selections start afresh.
  g.SelRace = g.SelRacer = g.SelBettor = 0;
  g.SelBetSlot = g.SelTicket = 0;
  const RaceCard empty = g.card;
  g.SeenFilePath.clear();
  g.SeenFileStamp = FileStamp{};
  std::optional<LoadedCard> loaded = ReadRaceCardFile(path, empty);
  if (!loaded) return false;
  const DateTime savedBefore = g.FileSavedAt;
  try {
    InstallRaceCard(std::move(loaded->Card));
    EnsureRaceCardId(g.card);
    if (loaded->SavedAt) g.FileSavedAt = *loaded->SavedAt;
    // A card that had to be given an identifier differs from its file until it is saved.
    g.DataChanged = !loaded->HadId;
    g.LastOpenedPath = path;
    g.SeenFilePath = path;
    g.SeenFileStamp = loaded->Stamp;
    CheckRecoveryFile();
    SyncSelectedRace();
  } catch (const RuntimeError& e) {
    ReportUnexpectedFileError(e);
    g.card = empty;
    g.FileSavedAt = savedBefore;
    g.SeenFilePath.clear();
    g.SeenFileStamp = FileStamp{};
    g.DataChanged = false;
    g.SelRace = 0;
    return false;
  }
  return true;
}

SaveOutcome SaveRaceCard(const std::string& path) {
  // Asked before anything changes, so No leaves the card as it was, unsaved.
  if (ChangedSinceSeen(path)) {
    Beep();
    if (MsgBox(kMsgChangedOnDisk, vbYesNo + vbExclamation + vbDefaultButton2) != vbYes) return SaveOutcome::KeptOtherFile;
  }
  // The identifier stamped in recovery lines must be the one the file keeps.
  EnsureRaceCardId(g.card);
  FixQuotesForSave(g.card);
  FileStamp written;
  SaveOutcome outcome = WriteRaceCardFile(g.card, path, Now(), &written);
  if (written.Exists) {
    g.SeenFilePath = path;
    g.SeenFileStamp = written;
  }
  if (outcome != SaveOutcome::Saved) return outcome;
  if (g.card.RecoveryOn && g.card.ClearRecoveryOnSave) PurgeRecoveryFile(g.card.ClearAfterDays, path);
  g.DataChanged = false;
  g.TransSinceSave = 0;
  return outcome;
}

}  // namespace q
