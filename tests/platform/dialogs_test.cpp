// Common dialogs: the filter strings as Qt sees them, the default extension, and the scripted
// dialogs of tests.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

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
