// Common dialogs: the filter strings as Qt sees them, the default extension, the folder and size
// Qt's file dialog opens with, and the scripted dialogs of tests.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "core/errors.h"
#include "platform/dialogs.h"
#include "support/ui_fixture.h"

namespace {

TEST(QtNameFilters, TranslatesDescriptionPatternPairs) {
  EXPECT_EQ(plat::QtNameFilters("Quendle Files (*.qnd)|*.qnd|All (*.*)|*.*"),
            (QStringList{"Quendle Files (*.qnd) (*.qnd)", "All (*.*) (*)"}));
  EXPECT_EQ(plat::QtNameFilters("Quendle Recovery Files (*.qdr)|*.qdr|All (*.*)|*.*"),
            (QStringList{"Quendle Recovery Files (*.qdr) (*.qdr)", "All (*.*) (*)"}));
  EXPECT_EQ(plat::QtNameFilters("Text|*.txt;*.prn"), (QStringList{"Text (*.txt *.prn)"}));
  EXPECT_EQ(plat::QtNameFilters(""), QStringList{});
  EXPECT_EQ(plat::QtNameFilters("Dangling description"), QStringList{});
  EXPECT_EQ(plat::QtNameFilters("Cards|*.qnd|Nothing|"), (QStringList{"Cards (*.qnd)"}));
}

TEST(ApplyDefaultExtension, OnlyANameWithoutExtensionGetsIt) {
  EXPECT_EQ(plat::ApplyDefaultExtension("/races/derby", "qnd"), "/races/derby.qnd");
  EXPECT_EQ(plat::ApplyDefaultExtension("/races/derby", ".qnd"), "/races/derby.qnd");
  EXPECT_EQ(plat::ApplyDefaultExtension("/races/derby.txt", "qnd"), "/races/derby.txt");
  EXPECT_EQ(plat::ApplyDefaultExtension("/races.2024/derby", "qnd"), "/races.2024/derby.qnd");  // a dot in the folder
  EXPECT_EQ(plat::ApplyDefaultExtension("/races/derby", ""), "/races/derby");
  EXPECT_EQ(plat::ApplyDefaultExtension("", "qnd"), "");
}

TEST(StartFolder, TheStartingFilesFolderElseTheStartingFolderElseTheNearestOneAbove) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString cards = root.filePath("cards");
  const QString other = root.filePath("other");
  ASSERT_TRUE(QDir().mkpath(cards) && QDir().mkpath(other));
  struct Case {
    QString FileName, InitialDir, Expected;
  };
  const Case cases[] = {
      {cards + "/derby.qnd", other, cards},               // the starting file's folder first
      {"derby.qnd", other, other},                         // a name without folder: the starting folder
      {"", other, other},
      {cards + "/gone/deeper/derby.qnd", other, cards},    // a folder that is gone: the nearest above
      {"", other + "/gone", other},
      {"", "", ""},                                        // nothing known: Qt's own choice
  };
  for (const Case& c : cases) {
    plat::FileDialogRequest r;
    r.FileName = c.FileName;
    r.InitialDir = c.InitialDir;
    EXPECT_EQ(plat::StartFolder(r), c.Expected) << c.FileName.toStdString() << " | " << c.InitialDir.toStdString();
  }
}

// Qt's file dialog as the program opens it, seen by a driver that then cancels it.
class QtFileDialogTest : public qtest::UiTest {
 protected:
  struct Seen {
    QString Folder;
    QSize Size;
    std::vector<int> Columns;    // widths of name, size, type and date
    std::vector<int> Needed;     // widths their headings and the files listed need
    bool ColumnsInView = false;  // every column lies inside the list, none cut at its right edge
    QString Title;
  };
  Seen Open(QWidget* owner, const plat::FileDialogRequest& request, bool save = false) {
    Seen seen;
    qtest::OnModalOnce(plat::kCommonDialogName, [&](QDialog& d) {
      auto& dlg = static_cast<QFileDialog&>(d);
      seen.Folder = dlg.directory().absolutePath();
      seen.Size = d.size();
      seen.Title = d.windowTitle();
      if (auto* tree = qtest::Child<QTreeView>(d, "treeView")) {
        QHeaderView* h = tree->header();
        // The list fills in the background; wait for the folder's files.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) > 0; }, 5000));
        for (int i = 0; i < 4; ++i) {
          seen.Columns.push_back(h->sectionSize(i));
          seen.Needed.push_back(std::max(h->sectionSizeHint(i), static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(i)));
        }
        int last = h->logicalIndex(h->count() - 1);
        seen.ColumnsInView = h->sectionViewportPosition(last) + h->sectionSize(last) <= tree->viewport()->width();
      }
      d.reject();
    });
    plat::QtDialogs qt;
    EXPECT_EQ(save ? qt.SaveFile(owner, request) : qt.OpenFile(owner, request), std::nullopt);
    return seen;
  }
  QWidget* MainWindow(QSize size) {
    main_ = std::make_unique<QWidget>();
    main_->resize(size);
    main_->show();
    return main_.get();
  }
  std::unique_ptr<QWidget> main_;
};

TEST_F(QtFileDialogTest, OpensInTheFolderAskedForWithNoColumnCut) {
  QTemporaryDir cards;
  ASSERT_TRUE(cards.isValid());
  const QString name = "Harvest Festival Races - Final Day.qnd";  // a name of ordinary length
  const QString card = cards.filePath(name);
  {
    QFile f(card);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"Quendle race card\"\r\n");
  }
  QWidget* main = MainWindow(QSize(2000, 1500));  // wider than the screen
  plat::FileDialogRequest r;
  r.Filter = "Quendle Files (*.qnd)|*.qnd|All (*.*)|*.*";
  r.InitialDir = cards.path();
  Seen seen = Open(main, r);
  EXPECT_EQ(seen.Folder, QDir(cards.path()).absolutePath());
  EXPECT_EQ(seen.Title, "Open");
  // The card's name, size, type and date, and every heading, fit their columns whole.
  ASSERT_EQ(seen.Columns.size(), 4u);
  EXPECT_GT(seen.Needed[0], main->fontMetrics().horizontalAdvance(name));  // the card was listed
  for (int i = 0; i < 4; ++i) EXPECT_GE(seen.Columns[i], seen.Needed[i]) << "column " << i;
  EXPECT_TRUE(seen.ColumnsInView);
  const QSize screen = main->screen()->availableGeometry().size();
  EXPECT_LE(seen.Size.width(), screen.width());
  EXPECT_LE(seen.Size.height(), screen.height());

  r.FileName = cards.filePath(name);  // Save As starts at the card's own name and folder
  r.InitialDir.clear();
  seen = Open(main, r, true);
  EXPECT_EQ(seen.Folder, QDir(cards.path()).absolutePath());
  EXPECT_EQ(seen.Title, "Save As");
}

TEST_F(QtFileDialogTest, IsNeverLargerThanTheMainWindowAlsoWhenADialogOwnsIt) {
  QWidget* main = MainWindow(QSize(420, 300));
  EXPECT_LE(Open(main, {}).Size.width(), 420);
  QDialog owner(main);  // a dialog of the main window opens the file dialog
  owner.resize(200, 150);
  Seen seen = Open(&owner, {});
  EXPECT_LE(seen.Size.width(), 420);
  EXPECT_LE(seen.Size.height(), 300);
  EXPECT_GT(seen.Size.width(), 200);  // the limit is the main window, not the owner
}

using ScriptedDialogsTest = qtest::UiTest;

TEST_F(ScriptedDialogsTest, AnswersInOrderAndRecordsTheRequests) {
  dialogs.ChooseFile("/races/derby.qnd");
  dialogs.CancelFile();
  plat::FileDialogRequest open;
  open.Filter = "Quendle Files (*.qnd)|*.qnd|All (*.*)|*.*";
  std::optional<QString> chosen = plat::ShowOpenDialog(nullptr, open);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, "/races/derby.qnd");

  plat::FileDialogRequest save = open;
  save.FileName = "/races/derby.qnd";
  save.OverwritePrompt = true;
  EXPECT_EQ(plat::ShowSaveDialog(nullptr, save), std::nullopt);  // Cancel, told apart from a path

  ASSERT_EQ(dialogs.Requests().size(), 2u);
  EXPECT_EQ(dialogs.Requests()[0].Kind, qtest::DialogKind::Open);
  EXPECT_EQ(dialogs.LastRequest().Kind, qtest::DialogKind::Save);
  EXPECT_EQ(dialogs.LastRequest().File.FileName, "/races/derby.qnd");
  EXPECT_TRUE(dialogs.LastRequest().File.OverwritePrompt);
}

TEST_F(ScriptedDialogsTest, TheTypedNameGetsTheDefaultExtension) {
  dialogs.ChooseFile("/races/derby");
  plat::FileDialogRequest save;
  save.DefaultExt = "qdr";
  EXPECT_EQ(plat::ShowSaveDialog(nullptr, save), QString("/races/derby.qdr"));
}

TEST_F(ScriptedDialogsTest, AFailingDialogRaisesItsError) {
  dialogs.FailFile(q::ErrPathNotFound);
  dialogs.FailPrinterSetup(q::ErrPrinter);
  dialogs.CancelPrinterSetup();
  dialogs.AcceptPrinterSetup();
  try {
    plat::ShowOpenDialog(nullptr, {});
    ADD_FAILURE() << "no error";
  } catch (const q::RuntimeError& e) {
    EXPECT_EQ(e.Number, q::ErrPathNotFound);
  }
  EXPECT_THROW(plat::ShowPrinterSetup(nullptr), q::RuntimeError);
  EXPECT_FALSE(plat::ShowPrinterSetup(nullptr));
  EXPECT_TRUE(plat::ShowPrinterSetup(nullptr));
}

TEST_F(ScriptedDialogsTest, AnUnscriptedDialogFailsTheTestAndCancels) {
  std::optional<QString> chosen = QString("not this");
  EXPECT_NONFATAL_FAILURE(chosen = plat::ShowOpenDialog(nullptr, {}), "without a scripted answer");
  EXPECT_EQ(chosen, std::nullopt);
  bool ok = true;
  EXPECT_NONFATAL_FAILURE(ok = plat::ShowPrinterSetup(nullptr), "without a scripted answer");
  EXPECT_FALSE(ok);
}

}  // namespace
