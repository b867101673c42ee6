#pragma once
// The restore window's logic: the open card's recovery lines grouped by transaction and ticket,
// the include marks set group by group, restoring the marked tickets into the race card, and
// clearing the marked lines from the recovery file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/recovery_file.h"

namespace q {

inline constexpr const char* kIncludeYes = "Yes";
inline constexpr const char* kIncludeNo = "No";
inline constexpr const char* kUnknownBettor = "Unknown Bettor";
inline constexpr const char* kRestoreBettorName = "Restore Bettor ";

inline constexpr const char* kMsgNoneToRestore =
    "No tickets selected to include in recovery.\n\rPlease change the desired records to be restored to\r\nsay 'Yes' in the Include column.";
inline constexpr const char* kMsgConfirmRestore =
    "All rows marked with a 'Yes' in the Include column, are about to be restored.\n\rDo you want to continue?";
inline constexpr const char* kMsgRestoreDone = "Restore process completed successfully.";
inline constexpr const char* kMsgRestoreSkippedHead = "Restore process completed.\n\r";
inline constexpr const char* kMsgRestoreSkippedTail =
    " marked lines were not restored: their race, bet type, ticket number or bettor is out of range.";
inline constexpr const char* kMsgTransactionOpen =
    "Tickets cannot be restored while a transaction is open in the betting window.\n\rPlease finish or cancel the transaction first.";
inline constexpr const char* kMsgNoneToClear =
    "No tickets selected to include in clear process.\n\rPlease change the desired records to be restored to\r\nsay 'Yes' in the Include column.";
inline constexpr const char* kMsgConfirmClear =
    "All rows with marked with 'Yes' are about to be deleted from the recovery file.\n\rDo you want to continue?";
inline constexpr const char* kMsgClearDoneHead = "Clear process has been completed.\n\r";
inline constexpr const char* kMsgClearDoneTail = " were deleted.";
inline constexpr const char* kMsgNotOnlyRecoveryLines =
    "The recovery file holds lines that are not recovery lines!\n\rNothing has been deleted from it.";
inline constexpr const char* kDescNotOnlyRecoveryLines = "The file holds lines that are not recovery lines";

// A restore may take ticket numbers this far beyond the card's last one and the file's lines.
inline constexpr int32_t kTicketMargin = 1000;

enum class MarkMode { Yes, No, Toggle };

inline constexpr int kRecoveryCols = 14;
using RecoveryCells = std::array<std::string, kRecoveryCols>;

// The open card's recovery lines, RecoveryRecs(1..Count()) in file order, shown newest first:
// row 1 is the last line of the file. The lines of one ticket of one transaction form a group:
// adjacent lines of the same ticket and entry whose stamps lie within a second of each other
// (files written line by line carry stamps a second apart within one transaction).
class RecoveryList {
 public:
  // Reads the file at RecoveryPath (messages as LoadRecoveryRecords shows them).
  RecoveryLoad Load();
  int32_t Count() const { return count_; }
  int32_t RecordOfRow(int32_t row) const { return count_ + 1 - row; }
  int32_t RowOfRecord(int32_t record) const { return count_ + 1 - record; }
  int32_t Group(int32_t record) const { return group_[static_cast<size_t>(record)]; }

  // Sets the mark of every group that has a row from `rowA` to `rowB` (either order; row 0, the
  // heading, counts as row 1): Yes, No, or each group the other way round once.
  void SetIncludeMarks(MarkMode mode, int32_t rowA, int32_t rowB);
  bool Marked(int32_t record) const;
  bool AnyMarked() const;

  // A record's cells, column 2 (its stamp, which the window shows in the system's format) left
  // empty.
  void Cells(int32_t record, RecoveryCells& cells) const;

 private:
  int32_t count_ = 0;
  std::vector<int32_t> group_;       // by record; group ids count from 1
  std::vector<int32_t> groupStart_;  // by group: its first record (its records are adjacent)
};

// Restore: refused while a transaction is open; otherwise the "nothing selected" message or the
// operator's OK to go on. True when the restore should run.
bool ConfirmRestore(const RecoveryList& list);

struct RestoreOutcome {
  int32_t Restored = 0;  // lines restored
  int32_t Skipped = 0;   // marked lines out of range
};
// Restores the marked lines, in file order, into the race card (cancelled entries never); every
// ticket's totals and slot range recomputed; DataChanged.
RestoreOutcome RestoreMarkedLines(const RecoveryList& list);
void ShowRestoreDone(const RestoreOutcome& outcome);

// Clear: the "nothing selected" message, the refusal of a file that holds lines other than
// recovery lines (a Clear rewrites the file), or the operator's OK to go on.
bool ConfirmClear(const RecoveryList& list);
// Deletes the marked lines from the recovery file through a temporary file and a rename, every
// other line kept byte for byte; returns the number of lines deleted. Raises an error, the file
// untouched, when the file holds a line that is not a recovery line or the rewrite fails.
int32_t ClearMarkedLines(const RecoveryList& list);
void ShowClearDone(int32_t deleted);

}  // namespace q
