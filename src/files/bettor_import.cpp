// The bettor-import reader: only the bettor records of another race card file.
#include <new>

#include "core/errors.h"
#include "core/ui_port.h"
#include "files/card_records.h"
#include "files/file_io.h"
#include "files/item_codec.h"
#include "files/racecard_file.h"

namespace q {
namespace {

constexpr const char* kMsgNoFileSelected = "No file selected";
constexpr const char* kMsgNotOurs = "File is not a Quendle file.\n\rNothing will be imported.";
constexpr const char* kMsgVersion =
    "Software does not support the version specified in the file!\n\n\r"
    "You could experience problems loading the file!\n\n\r"
    "If it is a file from an earlier version of Quendle, \n\r"
    "try opening it as the main pool file then saving it.\n\n\r"
    "Do you wish to continue?";
constexpr const char* kMsgInitialRead = "Error in initial reading of file";
constexpr const char* kMsgRecordHead = "Error in processing the ";
constexpr const char* kMsgRecordTail = " record.";

// The bettors of the file, or none after a message (or a declined question).
std::optional<ImportedBettors> ReadImport(ItemReader& r) {
  ImportedBettors list;
  Item item;
  bool any = false, found = false;
  while (r.Next(item)) {
    any = true;
    // A hashed item is never taken for the header mark, even if its text matches; whatever
    // precedes the mark is skipped.
    if (item.Kind != ItemKind::Hashed && item.Text == kMarkHeader) {
      found = true;
      break;
    }
  }
  if (!found) {
    if (!any) return list;  // an empty file: nothing to bring in, and no message
    Beep();
    MsgBox(kMsgNotOurs, vbOKOnly);
    return std::nullopt;
  }
  // These three reads must stay in this order, since each takes the next item after the header
  // mark.
  std::string product = r.ReadText();
  std::string version = r.ReadText();
  r.ReadText();  // the save time, taken as text
  if (product != kProductName) {
    Beep();
    MsgBox(kMsgNotOurs, vbOKOnly);
    return std::nullopt;
  }
  // Only the first two characters count: "2.5" passes, while "1.0", "20.1" or an empty version
  // brings up the question.
  if (version.compare(0, 2, "2.") != 0) {
    Beep();
    // No is the default button, so a port that answers by default declines the import.
    if (MsgBox(kMsgVersion, vbYesNo + vbExclamation + vbDefaultButton2) != vbYes) return std::nullopt;
  }
  FieldReader fields(r);
  while (r.Next(item)) {
    // Items of other record types are passed over one by one until the next bettor mark.
    if (item.Kind == ItemKind::Hashed || item.Text != kMarkBettor) continue;
    list.Count = To16(static_cast<long long>(list.Count) + 1);
    // Room is made before the fields are read into the new last entry; bettors are numbered from
    // 1.
    list.Bettors.RedimPreserve(list.Count + 1);
    BettorFields(fields, list.Bettors(list.Count));
  }
  return list;
}

}  // namespace

std::optional<ImportedBettors> ImportBettorsFromBytes(std::string_view fileBytes) {
  ItemReader r(fileBytes, TextCode::Win1252);
  std::optional<ImportedBettors> list;
  // The inner handler turns a failed allocation into a numbered error while still inside the outer
  // try, so it gets the same message as a bad record.
  try {
    try {
      list = ReadImport(r);
    } catch (const std::bad_alloc&) {
      Raise(ErrOutOfMemory);
    }
  } catch (const RuntimeError&) {
    Beep();
    // The last text read tells the operator where reading stopped.
    MsgBox(kMsgRecordHead + r.LastText() + kMsgRecordTail, vbOKOnly);
    throw;  // the import command's own error report follows
  }
  // A refused or declined file has no list; otherwise every bettor starts out marked for import.
  if (list)
    for (int i = 1; i <= list->Count; ++i) list->Bettors(i).Include = true;
  return list;
}

// No path gives none after a message, whereas a failed read shows a message and still throws, so
// callers must handle both.
std::optional<ImportedBettors> ReadImportBettors(const std::string& path) {
  if (path.empty()) {
    Beep();
    MsgBox(kMsgNoFileSelected, vbOKOnly);
    return std::nullopt;
  }
  fileio::FileBytes bytes;
  try {
    bytes = fileio::ReadAll(path);
  } catch (const RuntimeError&) {
    Beep();
    MsgBox(kMsgInitialRead, vbOKOnly);
    throw;
  }
  // The bytes stay alive until this call returns, as the reader works on a view of them.
  return ImportBettorsFromBytes(bytes);
}

}  // namespace q
