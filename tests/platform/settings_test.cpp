// The settings store: text values by application, section and key, in the test's own folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/settings.h"
#include "support/ui_fixture.h"

namespace {

using SettingsTest = qtest::UiTest;

TEST_F(SettingsTest, ValuesRoundTripAsText) {
  const std::vector<std::string> values = {
      "1000", "-15", "", " leading and trailing ", "C:\\Races\\Derby Day.qnd", "/home/pat/derby, final.qnd",
      "a;b#c=d", "\"quoted\"", "Pat\xc3\xa9", "[Settings]"};
  for (size_t i = 0; i < values.size(); ++i) plat::SaveSetting("Quendle", "Settings", "K" + std::to_string(i), values[i]);
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "K" + std::to_string(i), "missing"), values[i]) << i;
}

TEST_F(SettingsTest, AMissingKeyGivesTheDefault) {
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MainLeft", "1000"), "1000");
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MRU0"), "");
  plat::SaveSetting("Quendle", "Settings", "MainLeft", "2500");
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MainLeft", "1000"), "2500");
  EXPECT_EQ(plat::GetSetting("Quendle", "Other", "MainLeft", "1000"), "1000");  // sections apart
  EXPECT_EQ(plat::GetSetting("Other", "Settings", "MainLeft", "1000"), "1000");  // applications apart
}

TEST_F(SettingsTest, DeleteRemovesAKeyOrASection) {
  plat::SaveSetting("Quendle", "Settings", "MRU0", "a.qnd");
  plat::SaveSetting("Quendle", "Settings", "MRU1", "b.qnd");
  plat::SaveSetting("Quendle", "Keep", "X", "1");
  plat::DeleteSetting("Quendle", "Settings", "MRU0");
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MRU0", "gone"), "gone");
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MRU1"), "b.qnd");
  plat::DeleteSetting("Quendle", "Settings");
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MRU1", "gone"), "gone");
  EXPECT_EQ(plat::GetSetting("Quendle", "Keep", "X"), "1");
}

TEST_F(SettingsTest, TheStoreIsAFileInTheTestsOwnFolder) {
  plat::SaveSetting("Quendle", "Settings", "MainTop", "1000");
  QString file = QString::fromStdString(plat::SettingsFile("Quendle"));
  EXPECT_TRUE(file.startsWith(qtest::SettingsFolder() + "/")) << file.toStdString();
  EXPECT_FALSE(file.startsWith(QDir::homePath() + "/.config")) << file.toStdString();
  EXPECT_TRUE(QFileInfo::exists(file));
}

// Qt's file dialog writes its state when it goes; it lands beside the program's own settings,
// not in the QtProject.conf of the user's configuration folder that every Qt program shares, and
// the program's settings stay where they were.
TEST_F(SettingsTest, QtsDialogStateIsKeptInTheProgramsSettingsFolder) {
  const QString ours = QString::fromStdString(plat::SettingsFile("Quendle"));
  plat::KeepQtStateWithSettings();
  {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
  }
  EXPECT_TRUE(QFileInfo::exists(QFileInfo(ours).dir().filePath("QtProject.conf")));
  EXPECT_FALSE(QFileInfo::exists(QDir(qtest::SettingsFolder()).filePath("QtProject.conf")));
  plat::SaveSetting("Quendle", "Settings", "MRU0", "a.qnd");
  EXPECT_EQ(QString::fromStdString(plat::SettingsFile("Quendle")), ours);
  EXPECT_TRUE(QFileInfo::exists(ours));
}

// Two tests in one process: the second must not see what the first stored.
TEST_F(SettingsTest, EachTestStartsEmpty1) {
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "Leak", "none"), "none");
  plat::SaveSetting("Quendle", "Settings", "Leak", "1");
}
TEST_F(SettingsTest, EachTestStartsEmpty2) {
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "Leak", "none"), "none");
  plat::SaveSetting("Quendle", "Settings", "Leak", "2");
}

}  // namespace
