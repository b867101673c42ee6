// The import plan: what each imported bettor's row says at loading, how clicks change it, and the
// merge of each action into the card.
#include "racecard/import_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "racecard/bettor_card.h"
#include "support/logic_fixture.h"

using namespace q;

namespace q {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ImportRow. A failed comparison then shows the action and flag texts instead of raw bytes.
void PrintTo(const ImportRow& r, std::ostream* os) {
  *os << "{" << r.Name << ", " << ActionText(r.Action) << ", IBR " << r.Import << ", BR " << r.Match << ", flags";
  for (FieldFlag f : r.Flags) *os << " '" << FlagText(f) << "'";
  *os << "}";
}
}  // namespace q

namespace {

using F = FieldFlag;
using A = ImportAction;

// Follows imported records from plan to merged card. A test puts bettors into the global card and
// records into `imports`, asks for the plan, changes rows with ClickImportRow and hands them to
// MergeImport. The plan is a separate copy: clicks alter its rows, and the card changes at the
// merge. Rows point to their record and their matching bettor by number, with 0 for no match.
class ImportPlanTest : public qtest::LogicTest {
 protected:
  ImportPlanTest() { InitStoreAtStartup(); }

  // Appends an import record (Include True, as the reader gives it); returns its number.
  int16_t Imported(const std::string& name, const std::string& email = "", const std::string& phone = "",
                   const std::string& info = "") {
    return btest::AppendImported(imports, count, btest::Person(name, email, phone, info));
  }
  // Computed anew at each call from the card as it stands, so clicks made on an earlier plan are
  // not in it and a merge done in between is.
  std::vector<ImportRow> Plan() const { return PlanImport(g.card, imports, count); }
  // The one row planned for import record i.
  ImportRow RowOf(int16_t i) const {
    // Searches by record number because the plan leaves records out, so a row's index need not
    // agree with its record.
    for (const ImportRow& r : Plan())
      if (r.Import == i) return r;
    // ADD_FAILURE marks the test failed without stopping it, so a blank row is returned for the
    // caller to go on with.
    ADD_FAILURE() << "import record " << i << " is not listed";
    return {};
  }

  btest::BettorCard c;
  Table<Bettor> imports{1};
  int16_t count = 0;
};

// Each case imports one record against the same three slots: Ann in 1, a deleted one in 2, Bob in
// 3. Names must match exactly, capitals and blanks included. A matched record is listed only if it
// brings something in.
TEST_F(ImportPlanTest, EachImportedBettorIsListedWithWhatWillHappenToIt) {
  int16_t ann = c.Bettor("Ann", "ann@old.org", "", "front row");
  c.Bettor("");  // a deleted slot
  int16_t bob = c.Bettor("Bob", "bob@example.org", "555-0101", "");
  struct Case {
    const char* what;
    const char *name, *email, *phone, *info;  // the imported record
    bool listed;
    ImportRow expected;
  };
  // The flags stand in the order e-mail, phone, information. One differing value makes the row an
  // Overlay: Ann's e-mail differs (Replace), her phone was empty here (Fill) and her information
  // agrees (NothingNew). With fills alone, as for Bob's information, the action is NewData.
  const Case cases[] = {
      {"same data", "Bob", "bob@example.org", "555-0101", "", false, {}},
      {"an empty imported field never clears", "Bob", "", "", "", false, {}},
      {"new information, none here", "Bob", "", "555-0101", "tall", true,
       {"Bob", A::NewData, 0, bob, {F::NothingNew, F::NothingNew, F::Fill}}},
      {"e-mail differs", "Ann", "ann@new.org", "555-0100", "front row", true,
       {"Ann", A::Overlay, 0, ann, {F::Replace, F::Fill, F::NothingNew}}},
      {"capitals differ", "ann", "ann@old.org", "", "", true, {"ann", A::AddAsNew, 0, 0, {}}},
      {"a blank counts", "Bob ", "", "", "", true, {"Bob ", A::AddAsNew, 0, 0, {}}},
      {"new name", "Carl", "carl@example.org", "", "", true, {"Carl", A::AddAsNew, 0, 0, {}}},
      {"deleted there, a free slot here", "", "", "", "", false, {}},
  };
  for (const Case& k : cases) {
    // Setting the count back to 0 starts the import list over, so the next record is number 1
    // again and the earlier cases no longer take part.
    count = 0;
    Imported(k.name, k.email, k.phone, k.info);
    std::vector<ImportRow> plan = Plan();
    if (!k.listed) {
      EXPECT_TRUE(plan.empty()) << k.what;
      continue;
    }
    ImportRow expected = k.expected;
    // The table leaves the record number at 0; it is filled in here because each case holds a
    // single record.
    expected.Import = 1;
    ASSERT_EQ(plan.size(), 1u) << k.what;
    EXPECT_EQ(plan[0], expected) << k.what;
  }
}

// Of four records the first agrees with the card and the third is not included. The rows left are
// records 2 and 4, whose numbers must not close up, since the merge looks the records up by them.
TEST_F(ImportPlanTest, RowsKeepRecordOrderAndNumbersAndLeaveOutRecordsNotIncluded) {
  c.Bettor("Zed", "z@example.org");
  Imported("Zed", "z@example.org");  // agrees: left out
  int16_t yves = Imported("Yves");
  int16_t skipped = Imported("Xena");
  imports(skipped).Include = false;
  int16_t abe = Imported("Abe");
  std::vector<ImportRow> plan = Plan();
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].Import, yves);
  EXPECT_EQ(plan[1].Import, abe);
}

// An empty name is matched like any other. Without an empty slot in the card it finds no partner
// and is added; afterwards the slot it made is its match, and its empty fields bring nothing in.
TEST_F(ImportPlanTest, AnEmptyImportedNameIsAddedOnlyWhenThisCardHasNoFreeSlot) {
  Imported("");
  ImportRow row = RowOf(1);
  EXPECT_EQ(row.Action, A::AddAsNew);
  EXPECT_EQ(row.Match, 0);
  MergeImport(g.card, Plan(), imports);
  EXPECT_EQ(g.card.BettorCount, 1);
  EXPECT_EQ(g.card.Bettors(1).Name, "");
  EXPECT_TRUE(Plan().empty()) << "now it meets the free slot it made, with nothing to bring in";
}

// Clicks on the Action column lead from the loaded action to KeepCurrent, then AddAsNew, then back
// to the loaded row. The third step works the flags out again from card and record, which is why
// both are passed to each click.
TEST_F(ImportPlanTest, TheActionCycleOfAMatchedRow) {
  c.Bettor("Ann", "ann@old.org", "", "front row");
  Imported("Ann", "ann@new.org", "555-0100", "");
  const ImportRow loaded = RowOf(1);
  ASSERT_EQ(loaded.Action, A::Overlay);
  ImportRow row = loaded;

  EXPECT_EQ(ClickImportRow(row, colAction, g.card, imports), colAction);
  EXPECT_EQ(row.Action, A::KeepCurrent);
  // Only flags that would bring something in turn to Keep. The information had nothing new and
  // stays NothingNew, so the row still shows that there was nothing to decide.
  EXPECT_EQ(row.Flags, (std::array{F::Keep, F::Keep, F::NothingNew}));

  ClickImportRow(row, colAction, g.card, imports);
  EXPECT_EQ(row.Action, A::AddAsNew);
  // An added bettor has no current fields to compare with, so the flags are blank.
  EXPECT_EQ(row.Flags, (std::array{F::None, F::None, F::None}));

  ClickImportRow(row, colAction, g.card, imports);
  EXPECT_EQ(row, loaded) << "a third click gives back the row as loaded";

  // New Data goes the same way.
  c.Bettor("Bob");
  // This is record 2; Ann's record 1 is still in the list. Bob's phone is empty in the card, so
  // the row starts as NewData.
  Imported("Bob", "", "555-0101");
  ImportRow bob = RowOf(2);
  ASSERT_EQ(bob.Action, A::NewData);
  ClickImportRow(bob, colAction, g.card, imports);
  EXPECT_EQ(bob.Action, A::KeepCurrent);
  EXPECT_EQ(bob.Flags, (std::array{F::NothingNew, F::Keep, F::NothingNew}));
}

// With no matching bettor there is nothing to overlay or keep, so a click on any column leaves the
// row as it was and returns that same column.
TEST_F(ImportPlanTest, ARowWithoutAMatchCanOnlyBeAddedAndTheNameColumnDoesNothing) {
  Imported("Carl", "carl@example.org");
  const ImportRow loaded = RowOf(1);
  for (int column : {colAction, colName, colEmail, colPhone, colInfo}) {
    ImportRow row = loaded;
    EXPECT_EQ(ClickImportRow(row, column, g.card, imports), column);
    EXPECT_EQ(row, loaded) << "column " << column;
  }
  // The same holds for the Name column of a matched row, whose other columns do react to clicks.
  c.Bettor("Ann", "a@old.org");
  Imported("Ann", "a@new.org");
  ImportRow ann = RowOf(2);
  const ImportRow annLoaded = ann;
  ClickImportRow(ann, colName, g.card, imports);
  EXPECT_EQ(ann, annLoaded);
}

// A click turns Replace or Fill into Keep, and the next one computes the flag again from card and
// record. The return value is the column that becomes current: the clicked one after turning the
// flag off, the Action column after bringing it back.
TEST_F(ImportPlanTest, AFlagCyclesBetweenItsComputedValueAndN) {
  c.Bettor("Ann", "ann@old.org", "", "front row");
  Imported("Ann", "ann@new.org", "555-0100", "front row");
  ImportRow row = RowOf(1);
  ASSERT_EQ(row.Flags, (std::array{F::Replace, F::Fill, F::NothingNew}));

  EXPECT_EQ(ClickImportRow(row, colEmail, g.card, imports), colEmail);
  EXPECT_EQ(row.Flag(colEmail), F::Keep);
  EXPECT_EQ(row.Action, A::Overlay) << "the action is not recomputed";
  EXPECT_EQ(ClickImportRow(row, colEmail, g.card, imports), colAction) << "the current cell moves to the Action column";
  EXPECT_EQ(row.Flag(colEmail), F::Replace);

  ClickImportRow(row, colPhone, g.card, imports);
  EXPECT_EQ(row.Flag(colPhone), F::Keep);
  ClickImportRow(row, colPhone, g.card, imports);
  EXPECT_EQ(row.Flag(colPhone), F::Fill);

  // The information agrees on both sides, so its flag has no second value to go to.
  const ImportRow before = row;
  EXPECT_EQ(ClickImportRow(row, colInfo, g.card, imports), colInfo);
  EXPECT_EQ(row, before) << "'*' does not change";

  // Every flag turned N leaves the action as it was: nothing is brought in.
  ClickImportRow(row, colEmail, g.card, imports);
  ClickImportRow(row, colPhone, g.card, imports);
  EXPECT_EQ(row.Action, A::Overlay);
  EXPECT_EQ(row.Flags, (std::array{F::Keep, F::Keep, F::NothingNew}));
}

// KeepCurrent must not stand beside a flag that brings data in, so restoring a flag also changes
// the action. The phone comes back first as Fill, which makes the row NewData. Bringing back the
// e-mail as Replace does not raise it to Overlay, though a freshly loaded row would say so.
TEST_F(ImportPlanTest, AFlagBroughtBackOnAKeptRowBringsTheActionBackWithIt) {
  c.Bettor("Ann", "ann@old.org", "");
  Imported("Ann", "ann@new.org", "555-0100");
  ImportRow row = RowOf(1);
  ClickImportRow(row, colAction, g.card, imports);
  ASSERT_EQ(row.Action, A::KeepCurrent);
  ClickImportRow(row, colPhone, g.card, imports);
  EXPECT_EQ(row.Flag(colPhone), F::Fill);
  EXPECT_EQ(row.Flag(colEmail), F::Keep);
  EXPECT_EQ(row.Action, A::NewData) << "a row showing 'ND' brings that field in";
  // The action stands from here on; "New Data" and "Overlay" are processed alike.
  ClickImportRow(row, colEmail, g.card, imports);
  EXPECT_EQ(row.Flag(colEmail), F::Replace);
  EXPECT_EQ(row.Action, A::NewData);
}

// The flags decide field by field for matched rows: Replace and Fill take the imported value, Keep
// and NothingNew leave the card's. Added rows go behind the last bettor, even when a free slot
// lies in between.
TEST_F(ImportPlanTest, TheMergeOfEachAction) {
  int16_t ann = c.Bettor("Ann", "ann@old.org", "", "front row");
  c.Bettor("");  // a free slot, never reused by the import
  int16_t bob = c.Bettor("Bob", "bob@old.org", "555-0101", "");
  int16_t dee = c.Bettor("Dee", "dee@old.org");
  // A total is not part of the imported contact data, so it must survive the overlay; this gives
  // Ann one to lose.
  g.card.Bettors(ann).TotalBet = Money::Cents(2000);
  Imported("Ann", "ann@new.org", "555-0100", "back row");
  Imported("Bob", "bob@new.org", "", "tall");
  Imported("Carl", "carl@example.org", "555-0102", "new");
  Imported("Dee", "dee@new.org");
  std::vector<ImportRow> plan = Plan();
  // All four records are listed, so plan[0] to plan[3] are Ann, Bob, Carl and Dee in import order.
  ASSERT_EQ(plan.size(), 4u);
  // Ann overlaid except her information, which the operator keeps; Bob only filled (his e-mail
  // kept); Carl added; Dee kept as she is.
  ClickImportRow(plan[0], colInfo, g.card, imports);
  // Bob's e-mail was the one value that differed. With it kept, the row still says Overlay but
  // brings in his information alone.
  ClickImportRow(plan[1], colEmail, g.card, imports);
  ClickImportRow(plan[3], colAction, g.card, imports);
  ASSERT_EQ(plan[1].Action, A::Overlay);
  ASSERT_EQ(plan[3].Action, A::KeepCurrent);

  // Taken by value, since a reference would follow the merge and compare equal to itself.
  const Bettor deeBefore = g.card.Bettors(dee);
  MergeImport(g.card, plan, imports);
  EXPECT_EQ(g.card.Bettors(ann).Name, "Ann");
  EXPECT_EQ(g.card.Bettors(ann).Email, "ann@new.org");
  EXPECT_EQ(g.card.Bettors(ann).Phone, "555-0100");
  EXPECT_EQ(g.card.Bettors(ann).Info, "front row");
  EXPECT_EQ(g.card.Bettors(ann).TotalBet, Money::Cents(2000));
  EXPECT_EQ(g.card.Bettors(bob).Email, "bob@old.org");
  EXPECT_EQ(g.card.Bettors(bob).Phone, "555-0101") << "an empty imported value never clears";
  EXPECT_EQ(g.card.Bettors(bob).Info, "tall");
  EXPECT_EQ(g.card.Bettors(dee), deeBefore);
  EXPECT_EQ(g.card.Bettors(2), Bettor{}) << "the free slot stays free";
  ASSERT_EQ(g.card.BettorCount, 5);
  // Five bettors leave the table with an upper bound of 6, one row beyond the count.
  EXPECT_EQ(g.card.Bettors.Upper(), 6);
  const Bettor& carl = g.card.Bettors(5);
  EXPECT_EQ(carl.Name, "Carl");
  EXPECT_EQ(carl.Email, "carl@example.org");
  EXPECT_EQ(carl.Phone, "555-0102");
  EXPECT_EQ(carl.Info, "new");
  EXPECT_EQ(carl.TotalBet, Money{});
  // The imported record has Include set, so the added bettor is not a plain copy of it: this mark
  // must not travel into the card.
  EXPECT_FALSE(carl.Include);
}

// Stars are added one at a time until the name is free. "Ann" and "Ann*" are taken, so the new one
// becomes "Ann**". The three Eves show that names added earlier in the same merge count as well.
TEST_F(ImportPlanTest, AnAddedNameThatWouldClashGetsStarsUntilItIsUnique) {
  c.Bettor("Ann", "ann@old.org");
  c.Bettor("Ann*");
  Imported("Ann", "ann@new.org");  // matched, then clicked twice: Keep current, Add as new
  Imported("Eve");
  Imported("Eve");
  Imported("Eve");
  std::vector<ImportRow> plan = Plan();
  // Two clicks take the row from Overlay over KeepCurrent to AddAsNew, the way a matched name can
  // end up being added a second time.
  ClickImportRow(plan[0], colAction, g.card, imports);
  ClickImportRow(plan[0], colAction, g.card, imports);
  ASSERT_EQ(plan[0].Action, A::AddAsNew);
  MergeImport(g.card, plan, imports);
  ASSERT_EQ(g.card.BettorCount, 6);
  EXPECT_EQ(g.card.Bettors(3).Name, "Ann**");
  EXPECT_EQ(g.card.Bettors(3).Email, "ann@new.org");
  EXPECT_EQ(g.card.Bettors(4).Name, "Eve");
  EXPECT_EQ(g.card.Bettors(5).Name, "Eve*");
  EXPECT_EQ(g.card.Bettors(6).Name, "Eve**");
  EXPECT_EQ(g.card.Bettors(1).Email, "ann@old.org");
}

TEST_F(ImportPlanTest, KeepingEveryRowChangesNoBettor) {
  c.Bettor("Ann", "ann@old.org");
  Imported("Ann", "ann@new.org");
  std::vector<ImportRow> plan = Plan();
  ClickImportRow(plan[0], colAction, g.card, imports);
  // The whole card is compared, so a change outside the bettor list would show as well.
  const RaceCard before = g.card;
  MergeImport(g.card, plan, imports);
  EXPECT_EQ(g.card, before);
}

// The bettor count can reach 32767, the largest 16-bit number. Starting from 32766, the first new
// bettor fits and the second would be number 32768. The merge must then leave no trace, not even
// of the overlay that comes before the additions.
TEST_F(ImportPlanTest, AMergeThatWouldOverflowTheListLeavesItAsItWas) {
  // The names B1 to B32766 are all different and not empty, so just the first record finds a match
  // and the other two need new numbers.
  GrowBettorsTo(g.card, 32766);
  for (int k = 1; k <= 32766; ++k) g.card.Bettors(k).Name = "B" + std::to_string(k);
  g.card.Bettors(1).Email = "b1@old.org";
  Imported("B1", "b1@new.org");  // overlays first
  Imported("New one");           // fits: the 32767th
  Imported("New two");           // one too many
  std::vector<ImportRow> plan = Plan();
  ASSERT_EQ(plan.size(), 3u);
  // A copy of the full table lets the comparison catch a single changed row, which the count alone
  // would miss.
  const Table<Bettor> before = g.card.Bettors;
  EXPECT_EQ(btest::RaisedError([&] { MergeImport(g.card, plan, imports); }), ErrOverflow);
  EXPECT_EQ(g.card.BettorCount, 32766);
  EXPECT_TRUE(g.card.Bettors == before) << "no row of the failed merge reached the list";

  // With the last one left out the list fills up to its very last number, which still matches.
  plan.pop_back();
  // The same plan without its last row ends exactly at the limit, so the refusal above must not
  // come one bettor too early.
  MergeImport(g.card, plan, imports);
  ASSERT_EQ(g.card.BettorCount, 32767);
  EXPECT_EQ(g.card.Bettors(1).Email, "b1@new.org");
  Imported("New one", "new@example.org");
  // The search for a match has to include number 32767 itself. That bettor was added without an
  // e-mail, so the new record fills an empty field.
  ImportRow last = RowOf(count);
  EXPECT_EQ(last.Match, 32767);
  EXPECT_EQ(last.Action, A::NewData);
}

// The texts are turned back into actions and flags, so each pair must be exact. A trailing blank
// or a small letter raises a type mismatch instead of falling back to some default.
TEST_F(ImportPlanTest, TheGridTextsReadBackAsTheyAreWritten) {
  for (A a : {A::AddAsNew, A::Overlay, A::NewData, A::KeepCurrent, A::NoChange})
    EXPECT_EQ(ActionFromText(ActionText(a)), a);
  for (F f : {F::None, F::Replace, F::Fill, F::Keep, F::NothingNew}) EXPECT_EQ(FlagFromText(FlagText(f)), f);
  EXPECT_STREQ(ActionText(A::KeepCurrent), "Keep current");
  EXPECT_STREQ(FlagText(F::Fill), "ND");
  EXPECT_EQ(btest::RaisedError([] { ActionFromText("Overlay "); }), ErrTypeMismatch);
  EXPECT_EQ(btest::RaisedError([] { FlagFromText("y"); }), ErrTypeMismatch);
}

}  // namespace
