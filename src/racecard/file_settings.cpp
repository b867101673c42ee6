/*
 * Moves the file-wide settings from the card to the setup's text boxes and back, and looks after
 * the recovery file's name and test-open. GeneralBoxesOf fills the boxes; at OK, ReadFileSettings
 * turns them into a FileSettings, which ApplyFileSettings writes to the card. The number boxes are
 * described once in a table, so their conversion and limits come from the same rows that
 * NumberBoxes hands out for checking.
 */
#include "racecard/file_settings.h"

#include <iterator>

#include "core/errors.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "files/file_io.h"
#include "files/recovery_file.h"

namespace q {
namespace {

constexpr const char* kMsgTransTooFew = "Maximum transactions per page must be 1 or greater.";
constexpr const char* kMsgTransTooMany = "Maximum transactions per page must be 32767 or less.";
constexpr const char* kMsgSaveAfterRange = "The number of transactions between backup prompts must be between 0 and 32767.";
constexpr const char* kMsgClearDaysRange = "The number of days must be between 0 and 32767.";

bool Always(const GeneralBoxes&) { return true; }
bool Printing(const GeneralBoxes& b) { return b.PrintBets; }
bool BackingUp(const GeneralBoxes& b) { return b.Backup; }
// The days count only matters while recovery and clearing on save are both ticked.
bool Clearing(const GeneralBoxes& b) { return b.RecoveryFlag && b.ClearRecovery; }

// Each row ties a box's text to its setting through member pointers, so a new number box needs a
// row here as well as its fields. Half-even rounding takes 2.5 to 2 and 3.5 to 4; the transactions
// box uses the whole part instead.
const NumberBox kNumberBoxes[] = {
    {{tabGeneral, "txtMaxTransInPrinter"}, Printing, &GeneralBoxes::MaxTransInPrinter, &FileSettings::MaxTransInPrinter,
     WholeRule::WholePart, 1, 32767, kMsgTransTooFew, kMsgTransTooMany},
    {{tabGeneral, "txtReportFontSize"}, Always, &GeneralBoxes::ReportFontSize, &FileSettings::ReportFontSize,
     WholeRule::RoundHalfEven, 2, 72, kMsgReportFont, kMsgReportFont},
    {{tabGeneral, "txtTicketFontSize"}, Printing, &GeneralBoxes::TicketFontSize, &FileSettings::TicketFontSize,
     WholeRule::RoundHalfEven, 2, 72, kMsgTicketFont, kMsgTicketFont},
    {{tabBackup, "txtSaveAfter"}, BackingUp, &GeneralBoxes::SaveAfter, &FileSettings::BackupEvery,
     WholeRule::RoundHalfEven, 0, 32767, kMsgSaveAfterRange, kMsgSaveAfterRange},
    {{tabBackup, "txtClearDays"}, Clearing, &GeneralBoxes::ClearDays, &FileSettings::ClearAfterDays,
     WholeRule::RoundHalfEven, 0, 32767, kMsgClearDaysRange, kMsgClearDaysRange},
};

}  // namespace

GeneralBoxes GeneralBoxesOf(const RaceCard& card) {
  GeneralBoxes b;
  b.FileName = card.RaceCardTitle;
  b.RaceType = card.RacerKind;
  b.PrintBets = card.PrintTicketsOn;
  b.ReportFontSize = CStr(static_cast<long long>(card.ReportFontSize));
  b.TicketFontSize = CStr(static_cast<long long>(card.TicketFontSize));
  b.MaxTransInPrinter = CStr(static_cast<long long>(card.MaxTransInPrinter));
  b.CollectZero = card.CollectZero;
  b.DefaultToDummy = card.DefaultToDummy;
  b.UseBetNbr = card.UseBetNbr;
  b.UseProgramNbr = card.UseProgramNbr;
  b.UsePostPosition = card.UsePostPosition;
  b.RacerSort = card.RacerIdMode;
  // The card has no separate backup switch: a count of 0 shows as unticked, 5 as ticked with 5 in
  // the box.
  b.Backup = card.BackupEvery >= 1;
  b.SaveAfter = Str(static_cast<long long>(card.BackupEvery));
  b.RecoveryFlag = card.RecoveryOn;
  b.RecoveryFile = card.RecoveryPath;
  b.ClearRecovery = card.ClearRecoveryOnSave;
  b.ClearDays = CStr(static_cast<long long>(card.ClearAfterDays));
  return b;
}

const NumberBox* NumberBoxes(int& count) {
  count = static_cast<int>(std::size(kNumberBoxes));
  return kNumberBoxes;
}

std::optional<int16_t> NumberBoxValue(const NumberBox& box, const GeneralBoxes& boxes) {
  return WholeInRange(boxes.*box.Text, box.Rule, box.Lo, box.Hi);
}

FileSettings ReadFileSettings(const GeneralBoxes& boxes, const RaceCard& card) {
  FileSettings s;
  s.RaceCardTitle = boxes.FileName;
  s.RacerKind = boxes.RaceType;
  s.RecoveryPath = boxes.RecoveryFile;
  s.RacerIdMode = boxes.RacerSort;
  s.RecoveryOn = boxes.RecoveryFlag;
  s.ClearRecoveryOnSave = boxes.ClearRecovery;
  s.PrintTicketsOn = boxes.PrintBets;
  s.UseBetNbr = boxes.UseBetNbr;
  s.UseProgramNbr = boxes.UseProgramNbr;
  s.UsePostPosition = boxes.UsePostPosition;
  s.DefaultToDummy = boxes.DefaultToDummy;
  s.CollectZero = boxes.CollectZero;
  // The numbers start from the card, so one whose text is refused by the loop below keeps its old
  // value. The loop does not ask Shown: with a stored 30 days, a hidden text of "40000" leaves 30,
  // but a hidden "45" is stored.
  s.MaxTransInPrinter = card.MaxTransInPrinter;
  s.ReportFontSize = card.ReportFontSize;
  s.TicketFontSize = card.TicketFontSize;
  s.BackupEvery = card.BackupEvery;
  s.ClearAfterDays = card.ClearAfterDays;
  for (const NumberBox& box : kNumberBoxes)
    if (std::optional<int16_t> v = NumberBoxValue(box, boxes)) s.*box.Setting = *v;
  // Has to follow the loop, which may just have stored the text's count: unticked with "10" in the
  // box must end as 0, or the setup would reopen with backup ticked.
  if (!boxes.Backup) s.BackupEvery = 0;
  return s;
}

// Copies without any check, so the ranges rest on what ReadFileSettings and the earlier validation
// let through.
void ApplyFileSettings(const FileSettings& s, RaceCard& card) {
  card.RaceCardTitle = s.RaceCardTitle;
  card.BackupEvery = s.BackupEvery;
  card.RecoveryPath = s.RecoveryPath;
  card.ClearAfterDays = s.ClearAfterDays;
  card.RecoveryOn = s.RecoveryOn;
  card.ClearRecoveryOnSave = s.ClearRecoveryOnSave;
  card.RacerKind = s.RacerKind;
  card.ReportFontSize = s.ReportFontSize;
  card.TicketFontSize = s.TicketFontSize;
  card.MaxTransInPrinter = s.MaxTransInPrinter;
  card.RacerIdMode = s.RacerIdMode;
  card.PrintTicketsOn = s.PrintTicketsOn;
  card.UseBetNbr = s.UseBetNbr;
  card.UseProgramNbr = s.UseProgramNbr;
  card.UsePostPosition = s.UsePostPosition;
  card.DefaultToDummy = s.DefaultToDummy;
  card.CollectZero = s.CollectZero;
}

bool CheckFontSize(FontBox box, const std::string& text) {
  // The limits repeat those of the two font rows in kNumberBoxes; change them together, or leaving
  // the box and pressing OK would disagree.
  if (WholeInRange(text, WholeRule::RoundHalfEven, 2, 72)) return true;
  Beep();
  MsgBox(box == FontBox::Report ? kMsgReportFont : kMsgTicketFont, vbOKOnly + vbExclamation);
  return false;
}

bool TestOpenRecoveryFile(const std::string& path) {
  try {
    // Only a RuntimeError counts as a failed open; other exceptions pass to the caller.
    fileio::TouchForAppend(path);
  } catch (const RuntimeError&) {
    MsgBox(kMsgRecoveryOpenFailed, vbOKOnly);
    return false;
  }
  // Kept outside the try, so an error raised by this check is not reported as a failure to open
  // the file.
  CheckRecoveryFile();
  return true;
}

std::string ProposedRecoveryName(const std::string& boxText, const std::string& lastOpenedPath) {
  if (!boxText.empty()) return boxText;
  // Folders may hold dots; only the file name's first one starts its extension.
  size_t name = lastOpenedPath.rfind('/');
  name = name == std::string::npos ? 0 : name + 1;
  // The search starts at the file name: "/may.2/derby.v1.dat" gives "/may.2/derby". Without a
  // slash it starts at 0.
  size_t dot = lastOpenedPath.find('.', name);
  return dot == std::string::npos ? std::string() : lastOpenedPath.substr(0, dot);
}

}  // namespace q
