/*
 * Works out and carries out the transfer of bettors from an import table into a card, with no
 * window code. PlanImport builds the rows, ClickImportRow changes one row at a time, and
 * MergeImport applies them. Rows hold record numbers, not the field data, so the same card and
 * import table must be passed at each step with their numbering unchanged. A row's flags come from
 * comparing the two records, and its action follows from the flags until the operator overrides
 * it.
 */
#include "racecard/import_plan.h"

#include <unordered_set>

#include "core/errors.h"

namespace q {
namespace {

// The grid's texts of the actions and the flags.
template <class E>
struct Named {
  E Value;
  const char* Text;
};
constexpr Named<ImportAction> kActions[] = {
    {ImportAction::AddAsNew, "Add as new"}, {ImportAction::Overlay, "Overlay"},
    {ImportAction::NewData, "New Data"},    {ImportAction::KeepCurrent, "Keep current"},
    {ImportAction::NoChange, "No change"},
};
constexpr Named<FieldFlag> kFlags[] = {
    {FieldFlag::None, ""}, {FieldFlag::Replace, "Y"}, {FieldFlag::Fill, "ND"},
    {FieldFlag::Keep, "N"}, {FieldFlag::NothingNew, "*"},
};

template <class E, size_t N>
const char* TextOf(const Named<E> (&names)[N], E value) {
  // A value missing from its table raises an error instead of showing a blank, so a new enum value
  // needs an entry there too.
  for (const Named<E>& n : names)
    if (n.Value == value) return n.Text;
  Raise(ErrInvalidCall);
}

template <class E, size_t N>
E ValueOf(const Named<E> (&names)[N], std::string_view text) {
  // Capitals count: "Y" gives Replace, while "y" matches nothing and raises. The empty text is a
  // valid flag text and gives None.
  for (const Named<E>& n : names)
    if (text == n.Text) return n.Value;
  Raise(ErrTypeMismatch);
}

// The field a flag column stands for.
template <class B>
auto& FieldOf(B& bettor, int column) {
  // B is deduced with its constness, so the same function reads from an imported record and writes
  // into a merged one. The name is no flag column and raises.
  switch (column) {
    case colEmail: return bettor.Email;
    case colPhone: return bettor.Phone;
    case colInfo: return bettor.Info;
    default: Raise(ErrInvalidCall);
  }
}

bool BringsIn(FieldFlag f) { return f == FieldFlag::Replace || f == FieldFlag::Fill; }

// The action the flags call for.
ImportAction ActionFromFlags(const ImportRow& row) {
  // One Replace outweighs any number of Fills: ND, Y, * gives Overlay, and ND, N, * gives New
  // Data. Keep counts for neither.
  bool replace = false, fill = false;
  for (FieldFlag f : row.Flags) {
    replace = replace || f == FieldFlag::Replace;
    fill = fill || f == FieldFlag::Fill;
  }
  if (replace) return ImportAction::Overlay;
  if (fill) return ImportAction::NewData;
  return ImportAction::NoChange;
}

// Needs a row with a match, since it reads the card's record at row.Match.
void Recompute(ImportRow& row, int column, const RaceCard& card, const Table<Bettor>& imports) {
  SetImportRowFlags(row, imports(row.Import), card.Bettors(row.Match), column);
}

}  // namespace

const char* ActionText(ImportAction action) { return TextOf(kActions, action); }
ImportAction ActionFromText(std::string_view text) { return ValueOf(kActions, text); }
const char* FlagText(FieldFlag flag) { return TextOf(kFlags, flag); }
FieldFlag FlagFromText(std::string_view text) { return ValueOf(kFlags, text); }

FieldFlag FieldFlagFor(const std::string& imported, const std::string& current) {
  // An empty import never wipes out data: "" against "555" gives NothingNew, not Replace.
  if (imported.empty() || imported == current) return FieldFlag::NothingNew;
  return current.empty() ? FieldFlag::Fill : FieldFlag::Replace;
}

void SetImportRowFlags(ImportRow& row, const Bettor& imported, const Bettor& current, int column) {
  if (column != colName) {
    // A single column leaves the row's action alone; ClickImportRow decides afterwards whether it
    // must follow.
    row.Flag(column) = FieldFlagFor(FieldOf(imported, column), FieldOf(current, column));
    return;
  }
  for (int c : kFlagColumns) row.Flag(c) = FieldFlagFor(FieldOf(imported, c), FieldOf(current, c));
  row.Action = ActionFromFlags(row);
}

// Numbers start at 1, which leaves 0 free to mean no match. Of several bettors with the same name
// the lowest slot is taken.
int16_t MatchingBettor(const RaceCard& card, const std::string& name) {
  for (int k = 1; k <= card.BettorCount; ++k)
    if (card.Bettors(k).Name == name) return static_cast<int16_t>(k);
  return 0;
}

std::vector<ImportRow> PlanImport(const RaceCard& card, const Table<Bettor>& imports, int16_t importCount) {
  std::vector<ImportRow> plan;
  for (int i = 1; i <= importCount; ++i) {
    const Bettor& imported = imports(i);
    if (!imported.Include) continue;
    ImportRow row;
    row.Name = imported.Name;
    row.Import = static_cast<int16_t>(i);
    row.Match = MatchingBettor(card, imported.Name);
    // Without a match the row keeps its defaults, Add as new with all flags None. With one,
    // colName asks for all three flags and the action together.
    if (row.Match != 0) {
      SetImportRowFlags(row, imported, card.Bettors(row.Match), colName);
      // A bettor whose data already agrees is not listed.
      if (row.Action == ImportAction::NoChange) continue;
    }
    plan.push_back(row);
  }
  return plan;
}

// Clicks on the action of a matched row go round: Overlay or New Data, Keep current, Add as new,
// and back to what the data calls for.
int ClickImportRow(ImportRow& row, int column, const RaceCard& card, const Table<Bettor>& imports) {
  if (column == colAction) {
    switch (row.Action) {
      case ImportAction::Overlay:
      case ImportAction::NewData:
        row.Action = ImportAction::KeepCurrent;
        for (FieldFlag& f : row.Flags)
          if (BringsIn(f)) f = FieldFlag::Keep;
        break;
      case ImportAction::KeepCurrent:
        row.Action = ImportAction::AddAsNew;
        row.Flags.fill(FieldFlag::None);
        break;
      case ImportAction::AddAsNew:
        // A bettor without a match can only be added.
        if (row.Match != 0) Recompute(row, colName, card, imports);
        break;
      case ImportAction::NoChange: break;
    }
    return column;
  }
  if (column != colEmail && column != colPhone && column != colInfo) return column;
  FieldFlag& flag = row.Flag(column);
  if (BringsIn(flag)) {
    // The action stays as it is, so an Overlay row can end with no flag left to bring in;
    // MergeImport then copies nothing for it.
    flag = FieldFlag::Keep;
    return column;
  }
  // None and NothingNew offer no choice, so a click on them changes nothing.
  if (flag != FieldFlag::Keep) return column;
  Recompute(row, column, card, imports);
  // The other fields are still Keep at this point, so restoring one "Y" on a Keep current row
  // makes it an Overlay of that field alone.
  if (row.Action == ImportAction::KeepCurrent && BringsIn(row.Flag(column))) row.Action = ActionFromFlags(row);
  return colAction;
}

void MergeImport(RaceCard& card, const std::vector<ImportRow>& plan, const Table<Bettor>& imports) {
  Table<Bettor> merged = card.Bettors;
  int16_t count = card.BettorCount;
  std::unordered_set<std::string> names;
  // The set mirrors the names in the merged list, so each new name is tested without a search
  // through the table.
  for (int k = 1; k <= count; ++k) names.insert(merged(k).Name);
  for (const ImportRow& row : plan) {
    const Bettor& imported = imports(row.Import);
    switch (row.Action) {
      case ImportAction::AddAsNew: {
        std::string name = imported.Name;
        while (names.count(name) != 0) name += '*';
        // Counter first, then the table with its spare slot, as the card's tables grow.
        count = To16(static_cast<long long>(count) + 1);
        merged.RedimPreserve(count + 1);
        // Taken after the resize, since growing the table may move its records.
        Bettor& added = merged(count);
        added.Name = name;
        added.Email = imported.Email;
        added.Phone = imported.Phone;
        added.Info = imported.Info;
        // Lets later rows see this name: if "Ann" and "Ann*" are taken, a further "Ann" becomes
        // "Ann**".
        names.insert(name);
        break;
      }
      case ImportAction::Overlay:
      case ImportAction::NewData: {
        Bettor& current = merged(row.Match);
        for (int c : kFlagColumns)
          if (BringsIn(row.Flag(c))) FieldOf(current, c) = FieldOf(imported, c);
        break;
      }
      case ImportAction::KeepCurrent:
      case ImportAction::NoChange: break;
    }
  }
  // Table and count are replaced together, after every row has gone through.
  card.Bettors = std::move(merged);
  card.BettorCount = count;
}

}  // namespace q
