#pragma once
// The file-wide settings on the General Setup and Backup/Recov tabs: the boxes a card shows when
// the setup opens, the settings the boxes give at OK, the ranges of the number boxes, the
// font-size check, and the recovery file's test-open and Browse proposal.
#include <cstdint>
#include <optional>
#include <string>

#include "core/race_card.h"
#include "racecard/setup_boxes.h"
#include "racecard/setup_numbers.h"

namespace q {

inline constexpr const char* kRaceTypes[] = {"Horse", "Car", "Runner", "Dog", "Rabbit", "Golfer"};
inline constexpr const char* kRacerSortModes[] = {kIdBettingNumber, kIdProgramNumber, kIdPostPosition, kIdName};

inline constexpr const char* kMsgReportFont = "Report font must be between 2 and 72! (8 is recommended.)";
inline constexpr const char* kMsgTicketFont = "Ticket font must be between 2 and 72!  (10 is recommended.)";
inline constexpr const char* kMsgRecoveryOpenFailed = "Error opening the Recovery File";
inline constexpr const char* kRecoveryFilter = "Quendle Recovery Files (*.qdr)|*.qdr|All (*.*)|*.*";
inline constexpr const char* kRecoveryExt = "qdr";

// The boxes as the setup shows the card's settings when it opens.
GeneralBoxes GeneralBoxesOf(const RaceCard& card);

// The settings OK stores, as the boxes give them.
struct FileSettings {
  std::string RaceCardTitle, RacerKind, RecoveryPath, RacerIdMode;
  int16_t BackupEvery = 0, ClearAfterDays = 0, ReportFontSize = 0, TicketFontSize = 0, MaxTransInPrinter = 0;
  bool RecoveryOn = false, ClearRecoveryOnSave = false, PrintTicketsOn = false;
  bool UseBetNbr = false, UseProgramNbr = false, UsePostPosition = false, DefaultToDummy = false, CollectZero = false;
};
// A number box that is shown is range-checked before OK gets here (ValidateSettings); a hidden
// one whose text lies outside its range leaves its setting as `card` holds it.
FileSettings ReadFileSettings(const GeneralBoxes& boxes, const RaceCard& card);
void ApplyFileSettings(const FileSettings& settings, RaceCard& card);

// A whole-number box of these tabs: where it is, when it is shown, how its text becomes the
// setting, the range it must lie in and what the operator is told when it does not.
struct NumberBox {
  SetupField Field;
  bool (*Shown)(const GeneralBoxes&);
  const std::string GeneralBoxes::*Text;
  int16_t FileSettings::*Setting;
  WholeRule Rule;
  int Lo, Hi;
  const char* TooLow;
  const char* TooHigh;
};
// In the order ValidateSettings checks them.
const NumberBox* NumberBoxes(int& count);
// The box's setting when its text lies in its range.
std::optional<int16_t> NumberBoxValue(const NumberBox& box, const GeneralBoxes& boxes);

enum class FontBox { Report, Ticket };
// The check when a font-size box is left: 2 to 72, else one beep and the box's message; false
// when refused.
bool CheckFontSize(FontBox box, const std::string& text);

// Test-opens the named recovery file for appending (creating it when missing); when that fails,
// "Error opening the Recovery File" (no beep) and false. When it opens, the recovery settings in
// force are checked (CheckRecoveryFile).
bool TestOpenRecoveryFile(const std::string& path);

// The name Browse proposes: the box's text, or while it is empty the last opened card's path
// without the extension of its file name (nothing when that name has none).
std::string ProposedRecoveryName(const std::string& boxText, const std::string& lastOpenedPath);

}  // namespace q
