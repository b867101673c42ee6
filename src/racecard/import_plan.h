#pragma once
// Bringing in the bettors of another card file, apart from its window: what happens to each
// imported bettor (its action), what happens to each of its fields (its flags), how the
// operator's clicks change both, and the merge into the card.
//
// An imported bettor matches the first bettor of this card with exactly its name. A match whose
// data already agrees is left out of the plan; any other match is overlaid field by field or
// kept as it is, and a bettor without a match is added. The import window shows one plan row per
// grid row; every text below is what the grid shows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/race_card.h"
#include "core/table.h"

namespace q {

enum class ImportAction { AddAsNew, Overlay, NewData, KeepCurrent, NoChange };

// What happens to one field of a matched bettor.
enum class FieldFlag {
  None,        // "": the row adds a new bettor; flags do not apply
  Replace,     // "Y": the imported value replaces the current one
  Fill,        // "ND": the imported value fills an empty current value
  Keep,        // "N": the operator keeps the current value
  NothingNew,  // "*": the imported value is empty or equal to the current one
};

// The grid's columns; IBR and BR are hidden.
enum ImportColumn : int { colName = 0, colAction = 1, colIBR = 2, colEmail = 3, colPhone = 4, colInfo = 5, colBR = 6 };
inline constexpr int kImportColumns = 7;
inline constexpr int kFlagColumns[] = {colEmail, colPhone, colInfo};

struct ImportRow {
  std::string Name;  // the imported name
  ImportAction Action = ImportAction::AddAsNew;
  int16_t Import = 0;  // IBR: the record in the import list
  int16_t Match = 0;   // BR: the matching bettor of this card; 0 when none
  std::array<FieldFlag, 3> Flags{};  // e-mail, phone, information

  FieldFlag& Flag(int column) { return Flags.at(static_cast<size_t>(column - colEmail)); }
  FieldFlag Flag(int column) const { return Flags.at(static_cast<size_t>(column - colEmail)); }
  friend bool operator==(const ImportRow&, const ImportRow&) = default;
};

// The grid's texts and back; a text that is none of them raises error 13 (type mismatch).
const char* ActionText(ImportAction action);
ImportAction ActionFromText(std::string_view text);
const char* FlagText(FieldFlag flag);
FieldFlag FlagFromText(std::string_view text);

// The flag of one field: "ND" when the imported value is new and the current one empty, "Y" when
// both are filled and differ, "*" otherwise (comparisons exact).
FieldFlag FieldFlagFor(const std::string& imported, const std::string& current);

// Fills a row's flags from the two records: a flag column recomputes that flag only; colName
// recomputes all three and then the action ("Overlay" with any "Y", else "New Data" with any
// "ND", else "No change").
void SetImportRowFlags(ImportRow& row, const Bettor& imported, const Bettor& current, int column);

// The first bettor 1..BettorCount named exactly `name`; 0 when none.
int16_t MatchingBettor(const RaceCard& card, const std::string& name);

// The plan as loaded, in import-record order: one row per included record, except matches whose
// data already agrees (the window sorts the rows by name).
std::vector<ImportRow> PlanImport(const RaceCard& card, const Table<Bettor>& imports, int16_t importCount);

// The operator's click on `column` of a row; returns the column the grid's current cell is in
// afterwards. Action column: "Overlay" or "New Data" becomes "Keep current" with every "Y" and
// "ND" turned "N"; "Keep current" becomes "Add as new" with the flags emptied; "Add as new" on a
// matched row is computed again from the data. A flag column: "Y" or "ND" becomes "N"; "N" is
// computed again from the data and the current cell moves to the Action column; a "Keep current"
// row whose flag so comes back to "Y" or "ND" takes its action from the flags again, so the grid
// never shows a value to be brought in on a row that would bring nothing in.
int ClickImportRow(ImportRow& row, int column, const RaceCard& card, const Table<Bettor>& imports);

// Merges the plan into the card, row by row in plan order: "Add as new" adds a bettor in a new
// slot at the end (free slots are not reused) under the imported name, with "*" appended for as
// long as some bettor (one added before it included) has exactly that name; "Overlay" and
// "New Data" copy every field flagged "Y" or "ND" into the matched bettor; other rows change
// nothing. The merged list is built whole first, so an error (more than 32767 bettors) leaves the
// card's bettors as they were.
void MergeImport(RaceCard& card, const std::vector<ImportRow>& plan, const Table<Bettor>& imports);

}  // namespace q
