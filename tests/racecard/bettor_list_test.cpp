// The bettor list: the names in order, the selection it opens on, Edit, New and Delete.
#include "racecard/frmSelectBettor.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "racecard/bettor_card.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"
#include "support/ui_tab_order.h"

using namespace q;

namespace {

// Exercises the bettor list window against a card built in the global store. Rows are sorted by
// name, so each item carries its bettor's number as user data and a row says nothing about the
// number. The window picks its opening row from g.SelBettor, and Edit and New pass the bettor to
// the editor through the same global; afterwards the list is filled again and its selection set
// anew. The editor is modal, so a test registers the callback that works it before clicking the
// button that opens it.
class SelectBettorTest : public qtest::UiTest {
 protected:
  SelectBettorTest() { InitStoreAtStartup(); }
  // The window chooses its row from g.SelBettor, so a test sets that first. There is no wait for
  // activation here; the one test that sends a key waits for it itself.
  std::unique_ptr<frmSelectBettor> Open() {
    auto dlg = std::make_unique<frmSelectBettor>(nullptr);
    dlg->show();
    return dlg;
  }
  static std::vector<QString> Names(const frmSelectBettor& dlg) {
    std::vector<QString> names;
    for (int i = 0; i < dlg.lstBettors->count(); ++i) names.push_back(dlg.lstBettors->item(i)->text());
    return names;
  }
  // Gives -1 when nothing is selected. It asks for the selected items and not the current row,
  // because Qt keeps the two apart and a list can have a current row with no selection.
  static int Selected(const frmSelectBettor& dlg) {
    QList<QListWidgetItem*> s = dlg.lstBettors->selectedItems();
    return s.isEmpty() ? -1 : dlg.lstBettors->row(s.first());
  }
  btest::BettorCard c;
  qtest::RecordingShell shell;
};

TEST_F(SelectBettorTest, ListsTheNamedBettorsAlphabeticallyCapitalsNotCounting) {
  int16_t carter = c.Bettor("Carter");
  c.Bettor("");  // deleted
  int16_t baker = c.Bettor("baker");
  int16_t adams = c.Bettor("Adams");
  // Added last but listed first, since its text begins with a blank, which sorts before the
  // letters.
  c.Bettor(kDummyBettorName);
  auto dlg = Open();
  EXPECT_EQ(dlg->windowTitle(), "Select a Participant");
  EXPECT_EQ(Names(*dlg), (std::vector<QString>{" Not Specified", "Adams", "baker", "Carter"}));
  // Rows and numbers run against each other here: rows 1, 2 and 3 hold bettors 4, 3 and 1, so a
  // mix-up of the two would show.
  EXPECT_EQ(dlg->lstBettors->item(1)->data(Qt::UserRole).toInt(), adams);
  EXPECT_EQ(dlg->lstBettors->item(2)->data(Qt::UserRole).toInt(), baker);
  EXPECT_EQ(dlg->lstBettors->item(3)->data(Qt::UserRole).toInt(), carter);
  EXPECT_EQ(Selected(*dlg), -1) << "SelBettor 0 is not listed";
  EXPECT_EQ(qtest::TabOrder(dlg.get()),
            (std::vector<QString>{"lstBettors", "cmdEdit", "cmdNew", "cmdDelete", "cmdHelp", "cmdCancel"}));
}

TEST_F(SelectBettorTest, OpensOnTheSelectedBettorWithTheNamesAfterItInView) {
  // The two-digit numbers make alphabetical order equal to the order of entry, so bettor n stands
  // in row n - 1.
  for (int i = 1; i <= 40; ++i) c.Bettor(QString::asprintf("Bettor %02d", i).toStdString());
  // Near the start, in the middle and near the end. The last row that must be visible is 2 + 15 =
  // 17, then 19 + 15 = 34, and for 39 the sum 53 is cut to the last row, 39.
  for (int chosen : {3, 20, 39}) {
    g.SelBettor = static_cast<int16_t>(chosen);
    auto dlg = Open();
    const int row = chosen - 1;
    EXPECT_EQ(Selected(*dlg), row);
    EXPECT_EQ(dlg->lstBettors->currentRow(), row);
    // The list shows 16 names or more, so the chosen one and the 15 after it (or up to the last)
    // are all in view.
    QListWidget* list = dlg->lstBettors;
    QRect view = list->viewport()->rect();
    // contains() wants the whole rectangle inside, so a name cut off at the edge fails too.
    EXPECT_TRUE(view.contains(list->visualItemRect(list->item(row)))) << chosen;
    EXPECT_TRUE(view.contains(list->visualItemRect(list->item(std::min(row + 15, 39))))) << chosen;
  }
}

TEST_F(SelectBettorTest, EditAndDeleteWantASelectedBettor) {
  c.Bettor("Ann");
  auto dlg = Open();
  for (const auto& [button, message] :
       {std::pair{"cmdEdit", "Select a Bettor to Edit"}, std::pair{"cmdDelete", "Select a Bettor to Delete"}}) {
    ui.Clear();
    qtest::Click(*dlg, button);
    ASSERT_EQ(ui.Boxes().size(), 1u) << button;
    EXPECT_EQ(ui.LastBox().Prompt, message);
    EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
    EXPECT_EQ(ui.LastBox().Title, "Quendle");
    EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", std::string("box:") + message}));
    // Null means that no override cursor is left in place, so a busy pointer set during the click
    // and not restored would show here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is the default again";
  }
  EXPECT_EQ(qtest::ModalCount("frmEditBettor"), 0);
}

TEST_F(SelectBettorTest, EditOpensTheEditorOnTheSelectedBettorAndListsTheResult) {
  c.Bettor("Ann");
  int16_t bob = c.Bettor("Bob");
  QWidget main;
  // The editor's parent is the shell's owner window and not the list, so a plain widget is set as
  // owner before the click to recognize it by.
  shell.OwnerWidget = &main;
  auto dlg = Open();
  dlg->lstBettors->setCurrentRow(1);
  qtest::OnModalOnce("frmEditBettor", [&](QDialog& d) {
    EXPECT_EQ(d.parentWidget(), &main) << "owned by the main window";
    EXPECT_EQ(g.SelBettor, bob);
    EXPECT_EQ(qtest::Child<QLineEdit>(d, "txtBettorName")->text(), "Bob");
    qtest::SetText(d, "txtBettorName", "Aaron");
    qtest::Click(d, "cmdOK");
  });
  qtest::Click(*dlg, "cmdEdit");
  // Bob, now Aaron, sorts ahead of Ann. The selection follows bettor 2 from row 1 to row 0 and
  // does not stay on the old row.
  EXPECT_EQ(Names(*dlg), (std::vector<QString>{"Aaron", "Ann"}));
  EXPECT_EQ(Selected(*dlg), 0) << "the edited bettor is selected again";

  // A double click on a name edits it too.
  qtest::OnModalOnce("frmEditBettor", [&](QDialog& d) {
    EXPECT_EQ(g.SelBettor, 1);
    qtest::Click(d, "cmdCancel");
  });
  dlg->lstBettors->setCurrentRow(1);
  // Emits the list's signal directly, so this covers what the window does on a double click and
  // not the mouse handling.
  emit dlg->lstBettors->itemDoubleClicked(dlg->lstBettors->item(1));
  EXPECT_EQ(Selected(*dlg), 1);
}

TEST_F(SelectBettorTest, NewOpensTheEditorOnANewBettorAndSelectsItWhenSaved) {
  c.Bettor("Ann");
  c.Bettor("");
  // Starts on Ann, so the 0 seen in the editor must come from the New button.
  g.SelBettor = 1;
  auto dlg = Open();
  qtest::OnModalOnce("frmEditBettor", [](QDialog& d) {
    EXPECT_EQ(g.SelBettor, 0);
    EXPECT_EQ(qtest::Child<QLineEdit>(d, "txtBettorName")->text(), "");
    qtest::SetText(d, "txtBettorName", "Zoe");
    qtest::Click(d, "cmdOK");
  });
  qtest::Click(*dlg, "cmdNew");
  EXPECT_EQ(g.SelBettor, 2) << "the free slot, no ticket naming it";
  EXPECT_EQ(Names(*dlg), (std::vector<QString>{"Ann", "Zoe"}));
  EXPECT_EQ(Selected(*dlg), 1);

  qtest::OnModalOnce("frmEditBettor", [](QDialog& d) { qtest::Click(d, "cmdCancel"); });
  qtest::Click(*dlg, "cmdNew");
  EXPECT_EQ(Selected(*dlg), -1) << "after a cancel nothing is selected";
}

TEST_F(SelectBettorTest, DeleteAsksAndBlanksTheBettorInPlace) {
  c.Bettor("Ann");
  int16_t bob = c.Bettor("Bob", "bob@example.org", "555-0101");
  // Bet 20.00 and won nothing, which leaves a balance of 20.00 that must outlast the deleted
  // bettor.
  int32_t ticket = c.Ticket(bob, 1, Money::Cents(2000), Money{});
  g.SelBettor = bob;
  auto dlg = Open();
  ASSERT_EQ(Selected(*dlg), 1);

  // No comes first: it must leave Bob in place, so the same window can then be used for Yes.
  ui.Answer(vbNo);
  qtest::Click(*dlg, "cmdDelete");
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "Are you sure you want to delete Bob?");
  EXPECT_EQ(ui.LastBox().Style, vbYesNo + vbDefaultButton1);
  EXPECT_EQ(ui.LastBox().Title, "Quendle");
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", "beep", "box:Are you sure you want to delete Bob?"}));
  EXPECT_EQ(g.card.Bettors(bob).Name, "Bob");
  EXPECT_FALSE(g.DataChanged);

  ui.Answer(vbYes);
  qtest::Click(*dlg, "cmdDelete");
  // Equal to a default record, so the email and phone are gone as well. The slot itself stays,
  // which keeps the other bettors' numbers valid.
  EXPECT_EQ(g.card.Bettors(bob), Bettor{});
  EXPECT_EQ(Names(*dlg), (std::vector<QString>{"Ann"}));
  // SelBettor still names Bob's slot, but a blank bettor has no row, so there is nothing to
  // select.
  EXPECT_EQ(Selected(*dlg), -1);
  EXPECT_TRUE(g.DataChanged);
  EXPECT_EQ(g.SelBettor, bob) << "SelBettor is not changed";
  EXPECT_EQ(g.card.Tickets(ticket).Bettor, bob) << "the ticket keeps its bettor's number";
  EXPECT_EQ(g.card.Tickets(ticket).Balance(), Money::Cents(2000));
}

TEST_F(SelectBettorTest, CloseAndEscCloseTheList) {
  for (bool byKey : {false, true}) {
    auto dlg = Open();
    dlg->activateWindow();
    // The Esc key below needs an active window to reach the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    dlg->lstBettors->setFocus();
    if (byKey) QTest::keyClick(dlg->lstBettors, Qt::Key_Escape);
    else qtest::Click(*dlg, "cmdCancel");
    EXPECT_FALSE(dlg->isVisible()) << byKey;
  }
}

}  // namespace
