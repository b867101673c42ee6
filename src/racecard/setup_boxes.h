#pragma once
// What the race card setup's controls hold, as the operator typed it. The window reads its
// controls into these and hands them to the logic, which judges them (ValidateSettings), stores
// them into the working copies (SaveRaceTab, SaveDefaultsTab) and commits them (CommitRaceCard);
// the logic also fills them for the window to show.
#include <cstdint>
#include <string>

#include "core/table.h"

namespace q {

// The tabs of the race card setup, numbered as the tab control numbers them.
enum SetupTab : int { tabGeneral = 0, tabDefaults = 1, tabRace = 2, tabRacers = 3, tabBackup = 4 };

// The betting boxes of the Race Defaults tab or of the Race Setup tab.
struct RaceBoxes {
  std::string MinBet, MinPayout, BetIncr, HoldbackAmt, HoldbackPct;
  FixedArray<bool, 1, 10> BetType;  // ticked
  FixedArray<std::string, 1, 5> QuickBet;
  friend bool operator==(const RaceBoxes&, const RaceBoxes&) = default;
};

// The General Setup and Backup/Recov tabs (the racer identification boxes included).
struct GeneralBoxes {
  std::string FileName;
  std::string RaceType;
  bool PrintBets = false;
  std::string ReportFontSize, TicketFontSize, MaxTransInPrinter;
  bool CollectZero = false, DefaultToDummy = false;
  bool UseBetNbr = false, UseProgramNbr = false, UsePostPosition = false;
  std::string RacerSort;
  bool Backup = false;
  std::string SaveAfter;
  bool RecoveryFlag = false;
  std::string RecoveryFile;
  bool ClearRecovery = false;
  std::string ClearDays;
  friend bool operator==(const GeneralBoxes&, const GeneralBoxes&) = default;
};

// Everything ValidateSettings reads: the file-wide boxes, the defaults row's boxes and the boxes
// of the race shown on the Race Setup tab.
struct SetupBoxes {
  GeneralBoxes General;
  RaceBoxes Defaults;
  RaceBoxes Race;
};

// A control of the setup: its tab, its name and, in a control array, its index.
struct SetupField {
  int Tab = tabGeneral;
  std::string Control;
  int Index = -1;
  friend bool operator==(const SetupField&, const SetupField&) = default;
};

}  // namespace q
