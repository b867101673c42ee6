#include "files/running_card.h"

#include <algorithm>
#include <utility>

#include "core/clock.h"
#include "core/race_helpers.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/recovery_file.h"

namespace q {
namespace {

constexpr const char* kMsgAfterReader = "Unexpected error processing file!\n\rFile has been closed!\n\r\nError: ";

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
    CheckRecoveryFile();
    SyncSelectedRace();
  } catch (const RuntimeError& e) {
    ReportUnexpectedFileError(e);
    g.card = empty;
    g.FileSavedAt = savedBefore;
    g.DataChanged = false;
    g.SelRace = 0;
    return false;
  }
  return true;
}

SaveOutcome SaveRaceCard(const std::string& path) {
  // The identifier stamped in recovery lines must be the one the file keeps.
  EnsureRaceCardId(g.card);
  FixQuotesForSave(g.card);
  SaveOutcome outcome = WriteRaceCardFile(g.card, path, Now());
  if (outcome != SaveOutcome::Saved) return outcome;
  if (g.card.RecoveryOn && g.card.ClearRecoveryOnSave) PurgeRecoveryFile(g.card.ClearAfterDays, path);
  g.DataChanged = false;
  g.TransSinceSave = 0;
  return outcome;
}

}  // namespace q
