#pragma once
// Opening and saving the running card g.card: the steps over the store around the reader and
// the writer of files/racecard_file.h. The main window calls these and sets AbortFlag from
// their outcome.
#include <string>

#include "core/errors.h"
#include "files/racecard_file.h"

namespace q {

// Empties the running card and loads the file at `path` in its place. On success: the card read,
// given an identifier when it had none (DataChanged = True then, else False), FileSavedAt from
// the header, LastOpenedPath = path, the file's stamp noted for the next save, the recovery file
// checked, SelRace the default race and the other selections 0; returns true. Otherwise the message has been shown and the card stays
// empty, keeping what a new card inherits from the one before; returns false.
bool OpenRaceCard(const std::string& path);

// Saves the running card to `path`. When another program has replaced or changed the file since
// this program last opened or saved it, the operator is asked first; No keeps that file and ends
// the save with nothing changed (KeptOtherFile). Before the writer: the card gets an identifier
// when it has none and the texts users type get apostrophes for double quotes, in memory as in
// the file. Saved: the recovery file is purged when so configured, DataChanged = False,
// TransSinceSave = 0. Otherwise DataChanged is unchanged.
SaveOutcome SaveRaceCard(const std::string& path);

// "Unexpected error processing file!" for a failure after the reader, while the loaded card is
// put to work.
void ReportUnexpectedFileError(const RuntimeError& e);

}  // namespace q
