// The racers of a race: the grid's rows and their order, the refusals of the racers tab, copying
// racers, and the racer editor's save and delete.
#include <algorithm>
#include <random>

#include "core/store.h"
#include "racecard/copy_racers.h"
#include "racecard/racer_editor.h"
#include "racecard/racer_setup.h"
#include "setup_fixture.h"

using namespace q;
using namespace setuptest;

namespace {

// Drives the racer grid, its sort modes and refusals, racer copying and the racer editor through
// the global store, while ui records beeps and message boxes and hands out scripted answers. A
// test first puts races, racers and bets on g.card and then calls OpenWorkingCopies; from there
// the calls work on the rows in g.setup. Racers put on the card later reach those rows only
// through another opening. ui.Clear separates the events of one step from those of the next.
class RacersTest : public setuptest::SetupTest {
 protected:
  // Reads one column from top to bottom, so that a whole sort order can be compared as a single
  // list.
  std::vector<std::string> Column(int race, const std::string& mode, int col) {
    std::vector<std::string> cells;
    for (const RacerRow& row : RacerRows(race, mode)) cells.push_back(row[col]);
    return cells;
  }
};

using Cells = std::vector<std::string>;

TEST_F(RacersTest, RowsShowEveryOccupiedSlotWithItsOddsAndSlotNumber) {
  // Odds are stored as a quotient and shown as a fraction: 2.5 becomes 5 to 2, each part padded to
  // two characters, hence " 5- 2" below.
  AddRacer(1, 1, 2, "Able").HcapOdds = 2.5;
  AddRacer(1, 3, 1, "Baker").Scratched = true;
  AddRacer(1, 4, 3, "Charlie").HcapOdds = 0;
  OpenWorkingCopies();
  std::vector<RacerRow> rows = RacerRows(1, "");
  // An ASSERT, because the indexing of rows below would run past the end if fewer came back.
  ASSERT_EQ(rows.size(), 3u) << "the empty slot 2 is skipped";
  EXPECT_EQ(rows[0], (RacerRow{"2", "2", "2", "Able", " 5- 2", "1"}));
  // A scratched racer shows the word in place of its odds, whatever odds are stored.
  EXPECT_EQ(rows[1][colOdds], "Scratched");
  EXPECT_EQ(rows[2][colOdds], " 0-0");
  EXPECT_EQ(Column(1, "", colSlot), (Cells{"1", "3", "4"})) << "an unknown mode keeps slot order";
}

TEST_F(RacersTest, EachSortModeOrdersByItsColumnsNumbersBeforeTexts) {
  // Betting numbers, program numbers, post positions and names each give a different order here,
  // so a mode that sorted by the wrong column would fail.
  AddRacer(2, 1, 10, "delta").ProgramNbr = "10";
  AddRacer(2, 2, 1, "Echo").ProgramNbr = "1B";
  AddRacer(2, 3, 9, "alpha").ProgramNbr = "9";
  AddRacer(2, 4, 1, "Bravo").ProgramNbr = "1A";
  g.card.Racers(2, 1).PostPos = "3";
  g.card.Racers(2, 2).PostPos = "";
  g.card.Racers(2, 3).PostPos = "12";
  g.card.Racers(2, 4).PostPos = "x";
  OpenWorkingCopies();
  // Two racers share betting number 1, so the program number decides between them: 1A (slot 4)
  // comes before 1B (slot 2). Then follow 9 and 10, compared as numbers; as text, 10 would come
  // before 9.
  EXPECT_EQ(Column(2, kIdBettingNumber, colProgramNbr), (Cells{"1A", "1B", "9", "10"}))
      << "coupled racers by program number; 10 after 9";
  // 9 and 10 are numbers and lead in numeric order; 1A and 1B do not read as numbers and follow as
  // texts.
  EXPECT_EQ(Column(2, kIdProgramNumber, colProgramNbr), (Cells{"9", "10", "1A", "1B"}));
  // A blank post position counts as text, not as 0, so it follows 12 and precedes "x".
  EXPECT_EQ(Column(2, kIdPostPosition, colPostPos), (Cells{"3", "12", "", "x"}));
  EXPECT_EQ(Column(2, kIdName, colName), (Cells{"alpha", "Bravo", "delta", "Echo"})) << "case ignored";
}

TEST_F(RacersTest, TheCellOrderIsAStrictWeakOrderingAndTheSortIsStable) {
  // The mix covers numbers with a thousands separator, padding, a sign or no leading digit, texts
  // that differ only in case, a blank, and a duplicate. Standard sorts have undefined behaviour if
  // the comparison breaks any of the rules checked below.
  const Cells cells = {"2", "10", "1,000", " 7 ", "abc", "ABC", "", "1A", "-3", ".5", "x", "2"};
  for (const std::string& a : cells) {
    EXPECT_FALSE(CellBefore(a, a)) << a;
    for (const std::string& b : cells) {
      // Asymmetry: two cells cannot each come before the other.
      if (CellBefore(a, b)) {
        EXPECT_FALSE(CellBefore(b, a)) << a << " / " << b;
      }
      for (const std::string& c : cells) {
        if (CellBefore(a, b) && CellBefore(b, c)) {
          EXPECT_TRUE(CellBefore(a, c)) << a << " " << b << " " << c;
        }
        // Equivalence must carry over too: if a ties with b and b with c, then a ties with c.
        // Comparing mixed pairs by a different rule than like pairs is the usual way to break
        // this.
        const bool abEq = !CellBefore(a, b) && !CellBefore(b, a), bcEq = !CellBefore(b, c) && !CellBefore(c, b);
        if (abEq && bcEq) {
          EXPECT_TRUE(!CellBefore(a, c) && !CellBefore(c, a)) << a << " " << b << " " << c;
        }
      }
    }
  }
  // Equal names keep their slot order, whatever order the slots were filled in.
  std::vector<int> slots = {1, 2, 3, 4, 5, 6};
  // The fixed seed repeats the same shuffle on each run with a given standard library, so a
  // failure can be reproduced.
  std::shuffle(slots.begin(), slots.end(), std::mt19937(7));
  // Odd slots get "Same" and even slots "same", which tie once case is ignored. Only a stable sort
  // that starts from slot order then yields 1 to 6.
  for (int s : slots) AddRacer(3, s, static_cast<int16_t>(s), s % 2 ? "Same" : "same");
  OpenWorkingCopies();
  EXPECT_EQ(Column(3, kIdName, colSlot), (Cells{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(RacersTest, TheRacersTabRefusesWhatItCannotDo) {
  EXPECT_FALSE(CheckRaceEstablished(""));
  EXPECT_EQ(ui.LastBox().Prompt, kMsgRaceNotEstablished);
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  EXPECT_TRUE(CheckRaceEstablished(" 4th Race"));

  // Slot 1 stays empty, so the check below has to look beyond the first slot to find the racer.
  AddRacer(4, 2, 1, "Bolt");
  OpenWorkingCopies();
  // Drops the box of the race check above, so that Events holds only what the next refusal causes.
  ui.Clear();
  EXPECT_FALSE(CheckRaceHasNoRacers(4));
  EXPECT_EQ(ui.Events(), (Cells{"beep", std::string("box:") + kMsgCopyOnlyIntoEmptyRace}));
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbExclamation);
  // Clears the working rows, which is enough for the same check to pass and for the grid to come
  // back empty.
  ClearRaceRacers(4);
  EXPECT_TRUE(CheckRaceHasNoRacers(4));
  EXPECT_EQ(RacerRows(4, kIdBettingNumber).size(), 0u);
  // A cleared slot holds the post position "0", not an empty text; code that looks for free slots
  // should not rely on a blank there.
  EXPECT_EQ(g.setup.RacersEdit(4, 2).PostPos, "0");
}

TEST_F(RacersTest, SortModesAndIdentifiersStayConsistent) {
  // Post and Program tell whether post positions and program numbers are in use. A sort by an
  // identifier that is not in use falls back to the betting number with a message; a sort by name
  // depends on neither.
  const struct {
    const char* Mode;
    bool Post, Program;
    const char* Result;
    const char* Message;
  } cases[] = {
      {kIdPostPosition, false, true, kIdBettingNumber, kMsgSortNeedsPostPositions},
      {kIdProgramNumber, true, false, kIdBettingNumber, kMsgSortNeedsProgramNumbers},
      {kIdPostPosition, true, false, kIdPostPosition, nullptr},
      {kIdName, false, false, kIdName, nullptr},
  };
  for (const auto& c : cases) {
    ui.Clear();
    EXPECT_EQ(CheckedRacerSort(c.Mode, c.Post, c.Program), c.Result);
    // A null Message marks a mode that is accepted silently, so no box may appear.
    EXPECT_EQ(ui.Boxes().size(), c.Message ? 1u : 0u);
    if (c.Message) {
      EXPECT_EQ(ui.LastBox().Prompt, c.Message);
    }
  }
  ui.Clear();
  // The reverse guard: an identifier cannot be switched off while the racers are sorted by it.
  // With the betting number as the sort, the same post position box may be unticked.
  EXPECT_FALSE(MayStopUsing(RacerIdBox::PostPosition, kIdPostPosition));
  EXPECT_EQ(ui.LastBox().Prompt, kMsgPostPositionsInUse);
  EXPECT_FALSE(MayStopUsing(RacerIdBox::ProgramNumber, kIdProgramNumber));
  EXPECT_EQ(ui.LastBox().Prompt, kMsgProgramNumbersInUse);
  EXPECT_TRUE(MayStopUsing(RacerIdBox::PostPosition, kIdBettingNumber));
  // One beep for each of the two refusals; the permitted change adds none.
  EXPECT_EQ(ui.Beeps(), 2);
}

// --- Copy racers ---------------------------------------------------------------------------

TEST_F(RacersTest, CopyListsTheCardsNamedRacesOnly) {
  NameRace(1, "Opener");
  NameRace(2, "Second");
  OpenWorkingCopies();
  // This name exists only in the working copy, so race 3 must not be offered as a source: the list
  // is built from the card.
  g.setup.RacesEdit(3).Name = "typed, not committed";
  std::vector<CopySource> sources = CopySources();
  ASSERT_EQ(sources.size(), 2u);
  // The race number is padded to four characters, here three blanks and the 1.
  EXPECT_EQ(sources[0].Text, "   1 - Opener");
  EXPECT_EQ(sources[0].Race, 1);
  EXPECT_EQ(sources[1].Race, 2);
}

TEST_F(RacersTest, CopyKeepsTheSourcesSlotsAndGapsAndEveryField) {
  AddRacer(1, 1, 1, "Able");
  AddRacer(1, 2, 2, "Baker");
  // Slot 3 is left empty on purpose, and this racer gets a distinct value in several fields, so a
  // copy that closes the gap or drops a field shows up below.
  Racer& scratched = AddRacer(1, 4, 4, "Dog");
  scratched.Scratched = true;
  scratched.HcapOdds = 7;
  scratched.ProgramNbr = "4X";
  scratched.PostPos = "6";
  OpenWorkingCopies();
  EXPECT_EQ(CopyRacers(1, 5), RacerCopy::Copied);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(g.setup.RacersEdit(5, slot), g.setup.RacersEdit(1, slot)) << slot;
  EXPECT_EQ(g.setup.RacersEdit(5, 3).BetNbr, 0) << "the gap stays a gap";
  // The highest slot in use is 4, although the race has only three racers.
  EXPECT_EQ(g.card.MaxRacerIdx, 4);
  EXPECT_EQ(g.card.Racers(5, 1).BetNbr, 0) << "the card changes only at OK";
}

TEST_F(RacersTest, CopyNeverOverwritesARacerAndGrowsTheTablesAsFarAsItNeeds) {
  AddRacer(1, 1, 1, "Able");
  AddRacer(1, 2, 2, "Baker");
  AddRacer(1, 3, 3, "Charlie");
  AddRacer(6, 2, 9, "Keeper");
  g.card.Racers(6, 2).Name.clear();  // a numbered slot without a name passes the tab's refusal
  OpenWorkingCopies();
  EXPECT_EQ(CopyRacers(1, 6), RacerCopy::Copied);
  // Slot 2 of the target is taken by number 9, so the three source racers land in slots 1, 3 and
  // 4, still in their order.
  EXPECT_EQ(g.setup.RacersEdit(6, 2).BetNbr, 9);
  EXPECT_EQ(g.setup.RacersEdit(6, 1).Name, "Able");
  EXPECT_EQ(g.setup.RacersEdit(6, 3).Name, "Baker");
  EXPECT_EQ(g.setup.RacersEdit(6, 4).Name, "Charlie");
  EXPECT_EQ(g.card.MaxRacerIdx, 4);
  // Both tables must reach slot 4, because the commit later moves the working rows into the card
  // slot by slot.
  EXPECT_GE(g.card.Racers.Upper2(), 4);
  EXPECT_GE(g.setup.RacersEdit.Upper2(), 4);
}

TEST_F(RacersTest, CopyRefusesTheRaceItselfAndNoChoice) {
  AddRacer(1, 1, 1, "Able");
  OpenWorkingCopies();
  // A full copy of the table, taken by value, to show at the end that neither refusal touched a
  // row.
  const Table2<Racer> before = g.setup.RacersEdit;
  EXPECT_EQ(CopyRacers(1, 1), RacerCopy::SameRace);
  EXPECT_EQ(ui.Events(), (Cells{"beep", std::string("box:") + kMsgCopyFromCurrentRace}));
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  ui.Clear();
  // Race 0 stands for no choice in the list; it gets a beep but no message, unlike copying a race
  // onto itself.
  EXPECT_EQ(CopyRacers(0, 2), RacerCopy::NoSource);
  EXPECT_EQ(ui.Events(), (Cells{"beep"}));
  EXPECT_EQ(g.setup.RacersEdit, before);
}

// --- The racer editor ----------------------------------------------------------------------

class RacerEditorTest : public setuptest::SetupTest {
 protected:
  RacerEditorTest() {
    NameRace(3, "Feature");
    g.card.RacerKind = "Horse";
  }
  // Rebuilds the working copies from the card, which discards racers saved earlier but not
  // committed. The selection must be set before OpenRacerEdit, which is passed only the boxes to
  // fill; slot 0 asks for a new racer.
  RacerEdit Open(int16_t slot, RacerBoxes& boxes) {
    OpenWorkingCopies();
    g.SelRace = 3;
    g.SelRacer = slot;
    return OpenRacerEdit(boxes);
  }
};

TEST_F(RacerEditorTest, ANewRacerGetsTheNextNumberAndTheFirstFreeSlot) {
  RacerBoxes boxes;
  RacerEdit edit = Open(0, boxes);
  EXPECT_EQ(RacerEditorTitle(3), "Race 3 - Feature");
  EXPECT_EQ(boxes, (RacerBoxes{"", "1", "", "", "1", "1", false}));
  // The flag is up from the opening and comes down only with a successful save or delete, so
  // closing without either counts as cancelled.
  EXPECT_TRUE(g.AbortFlag);
  boxes.Name = "Able";
  edit.FieldsChanged = true;
  EXPECT_EQ(SaveRacer(edit, boxes, "Horse"), RacerSave::Saved);
  // The slot is chosen during the save; until then the edit stands for a new racer without one.
  EXPECT_EQ(edit.Slot, 1);
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_EQ(g.setup.RacersEdit(3, 1).Name, "Able");
  EXPECT_EQ(g.setup.RacersEdit(3, 1).HcapOdds, 1.0);
  // One above the highest number in the race, now 1.
  EXPECT_EQ(NewRacerBoxes(3).BetNbr, "2");

  // These go onto the card, and the next Open replaces the saved but uncommitted Able with them.
  AddRacer(3, 1, 4, "Four");
  AddRacer(3, 3, 6, "Six");
  edit = Open(0, boxes);
  // Highest number 6 plus one, not the unused 5; the slot, in contrast, is the first free one, 2,
  // between the occupied 1 and 3.
  EXPECT_EQ(boxes.BetNbr, "7");
  boxes.Name = "Fills the gap";
  EXPECT_EQ(SaveRacer(edit, boxes, "Horse"), RacerSave::Saved);
  EXPECT_EQ(edit.Slot, 2);
}

TEST_F(RacerEditorTest, TheSaveChecksTheNameTheNumberAndTheOdds) {
  // Number 0.4 rounds to 0 and a blank reads as 0, so both get the zero message; 40000 exceeds the
  // 16-bit limit of 32767 and -2 is negative, so both get the range message. Odds fail when
  // negative, as -5/2, or too large for a double, as 400 nines.
  const struct {
    const char* Kind;
    RacerBoxes Boxes;
    RacerSave Outcome;
    std::string Message;
  } cases[] = {
      {"Horse", {"", "1", "", "", "1", "1"}, RacerSave::NameBlank, "Horse name must not be blank!"},
      {"", {"", "1", "", "", "1", "1"}, RacerSave::NameBlank, " name must not be blank!"},
      {"Horse", {"A", "0.4", "", "", "1", "1"}, RacerSave::BetNbrWrong, kMsgBetNbrZero},
      {"Horse", {"A", "", "", "", "1", "1"}, RacerSave::BetNbrWrong, kMsgBetNbrZero},
      {"Horse", {"A", "40000", "", "", "1", "1"}, RacerSave::BetNbrWrong, kMsgBetNbrRange},
      {"Horse", {"A", "-2", "", "", "1", "1"}, RacerSave::BetNbrWrong, kMsgBetNbrRange},
      {"Horse", {"A", "1", "", "", "-5", "2"}, RacerSave::OddsWrong, kMsgOddsInvalid},
      {"Horse", {"A", "1", "", "", std::string(400, '9'), "1"}, RacerSave::OddsWrong, kMsgOddsInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    RacerBoxes boxes;
    RacerEdit edit = Open(0, boxes);
    ui.Clear();
    // SaveRacer may write into the boxes it is given, so it gets a copy of the constant table row.
    RacerBoxes typed = c.Boxes;
    EXPECT_EQ(SaveRacer(edit, typed, c.Kind), c.Outcome);
    EXPECT_EQ(ui.Events(), (Cells{"beep", "box:" + c.Message}));
    EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbExclamation);
    EXPECT_EQ(g.setup.RacersEdit(3, edit.Slot).BetNbr, 0) << "nothing stored";
  }
  // The failed saves took a new slot each time none was free; the next OK uses it.
  EXPECT_EQ(g.card.MaxRacerIdx, 1);
}

TEST_F(RacerEditorTest, NumbersAndOddsAreStoredAsTheirBoxesRead) {
  RacerBoxes boxes;
  RacerEdit edit = Open(0, boxes);
  // In order: name, betting number, program number, post position, the two parts of the odds, and
  // the scratched tick.
  boxes = {"Able", "2.5", "2A", "5", "5", "2", true};
  EXPECT_EQ(SaveRacer(edit, boxes, "Horse"), RacerSave::Saved);
  const Racer& r = g.setup.RacersEdit(3, edit.Slot);
  EXPECT_EQ(r.BetNbr, 2) << "2.5 rounds to the even 2";
  EXPECT_EQ(r.ProgramNbr, "2A");
  EXPECT_EQ(r.PostPos, "5");
  EXPECT_EQ(r.HcapOdds, 2.5);
  EXPECT_TRUE(r.Scratched);
  // A blank, a zero divisor or text gives odds of 0 instead of an error or an infinity.
  for (auto [num, den, odds] : {std::tuple{"5", "2", 2.5}, {"1", "1", 1.0}, {"", "2", 0.0}, {"3", "0", 0.0}, {"x", "y", 0.0}})
    EXPECT_EQ(OddsFromParts(num, den), odds) << num << "/" << den;
}

TEST_F(RacerEditorTest, ChangingANumberThatBetsPickIsAskedOncePerOpening) {
  AddRacer(3, 1, 5, "Able");
  // The racer's number 5 is the second pick here, so BetsExist must come from looking past the
  // first pick.
  AddBet(3, btExacta, "2", 2, 5);
  RacerBoxes boxes;
  RacerEdit edit = Open(1, boxes);
  EXPECT_TRUE(edit.BetsExist);
  boxes.BetNbr = "6";
  // Answers are queued before the call that shows the box.
  ui.Answer(vbNo);
  EXPECT_EQ(SaveRacer(edit, boxes, "Horse"), RacerSave::NumberKept);
  EXPECT_EQ(boxes.BetNbr, "5") << "the stored number is put back";
  EXPECT_EQ(ui.LastBox().Prompt, kMsgBetNbrChangeQuestion);
  EXPECT_EQ(ui.LastBox().Style, vbYesNo + vbExclamation + vbDefaultButton1);
  boxes.BetNbr = "6";
  ui.Answer(vbYes);
  EXPECT_EQ(SaveRacer(edit, boxes, "Horse"), RacerSave::Saved);
  EXPECT_EQ(g.setup.RacersEdit(3, 1).BetNbr, 6);
  ui.Clear();
  boxes.BetNbr = "8";
  // The Yes above holds for this edit, so going from 6 to 8 is stored without a box.
  EXPECT_EQ(SaveRacer(edit, boxes, "Horse"), RacerSave::Saved);
  EXPECT_TRUE(ui.Boxes().empty()) << "not asked again in this opening";
}

TEST_F(RacerEditorTest, DeleteAsksForEveryPickOfTheNumberAndCancelKeepsTheRacer) {
  AddRacer(3, 2, 4, "Able");
  // Number 4 is picked once in each of three bets, as first or second pick, which makes three
  // questions.
  AddBet(3, btWin, "2", 4);
  AddBet(3, btExacta, "2", 4, 1);
  AddBet(3, btTrifecta, "2", 1, 4);
  RacerBoxes boxes;
  RacerEdit edit = Open(2, boxes);
  edit.FieldsChanged = true;
  // The last answer decides: two OKs followed by Cancel still keep the racer.
  for (int a : {vbOK, vbOK, vbCancel}) ui.Answer(a);
  EXPECT_FALSE(DeleteRacer(edit));
  EXPECT_EQ(ui.Boxes().size(), 3u);
  // Two beeps for each of the three boxes.
  EXPECT_EQ(ui.Beeps(), 6);
  EXPECT_EQ(ui.LastBox().Style, vbOKCancel + vbExclamation);
  EXPECT_EQ(g.setup.RacersEdit(3, 2).BetNbr, 4);
  EXPECT_TRUE(edit.FieldsChanged);

  for (int a : {vbOK, vbOK, vbOK}) ui.Answer(a);
  EXPECT_TRUE(DeleteRacer(edit));
  const Racer& r = g.setup.RacersEdit(3, 2);
  // Betting number 0 marks the slot as free again.
  EXPECT_EQ(r, (Racer{"0", 0, "", "", 0, false}));
  EXPECT_FALSE(edit.FieldsChanged) << "the close must not store the edits again";
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_EQ(g.card.Bets(3, 1).Picks(1), 4) << "stored bets keep their picks";
}

TEST_F(RacerEditorTest, DeletingANewRacerAsksNothing) {
  AddBet(3, btWin, "2", 1);  // its empty picks are 0, as a new racer's number
  RacerBoxes boxes;
  RacerEdit edit = Open(0, boxes);
  edit.FieldsChanged = true;
  // The new racer's number 0 matches the unused picks of the win bet; counting those as picks
  // would raise a question here.
  EXPECT_TRUE(DeleteRacer(edit));
  EXPECT_TRUE(ui.Events().empty());
  EXPECT_FALSE(edit.FieldsChanged);
  EXPECT_TRUE(g.AbortFlag) << "nothing was saved or deleted";
}

}  // namespace
