// Modal windows in tests: a registered driver runs the dialog; none fails the test, never hangs.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/modal.h"
#include "support/ui_fixture.h"

namespace {

// A small dialog like the program's: a name box, OK (accepts when a name was typed) and Cancel.
class NameDialog : public QDialog {
 public:
  // The object names are the keys of these tests: drivers are registered under the dialog's name
  // and reach the controls by theirs.
  NameDialog() {
    setObjectName("frmEditBettor");
    auto* layout = new QVBoxLayout(this);
    // Created without a parent; adding it to the layout makes the dialog its owner.
    name = new QLineEdit;
    name->setObjectName("txtName");
    auto* ok = new QPushButton("OK");
    ok->setObjectName("cmdOK");
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("cmdCancel");
    layout->addWidget(name);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    // With an empty name OK does nothing and the dialog stays open, which a later test relies on.
    connect(ok, &QPushButton::clicked, this, [this] {
      if (!name->text().isEmpty()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  }
  QLineEdit* name;
};

using ModalTest = qtest::UiTest;

TEST_F(ModalTest, ADriverFillsTheDialogAndPressesOK) {
  bool visibleWhileDriven = false;
  // The driver must be registered before ShowModal(), which runs it and returns only when the
  // dialog is done. That is why it can write to the test's locals.
  qtest::OnModal("frmEditBettor", [&](QDialog& d) {
    visibleWhileDriven = d.isVisible();
    qtest::SetText(d, "txtName", "Pat Quill");
    qtest::Click(d, "cmdOK");
  });
  NameDialog dlg;
  EXPECT_EQ(plat::ShowModal(&dlg), QDialog::Accepted);
  EXPECT_EQ(dlg.name->text(), "Pat Quill");
  EXPECT_TRUE(visibleWhileDriven);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(qtest::ModalCount("frmEditBettor"), 1);
}

TEST_F(ModalTest, OnceDriversGoFirstInOrder) {
  qtest::OnModal("frmEditBettor", [](QDialog& d) { qtest::Click(d, "cmdCancel"); });
  // Registered second but used first, and only for one showing: dialog a is accepted by it, and
  // dialog b falls back to the standing driver, which cancels.
  qtest::OnModalOnce("frmEditBettor", [](QDialog& d) {
    qtest::SetText(d, "txtName", "First");
    qtest::Click(d, "cmdOK");
  });
  NameDialog a, b;
  EXPECT_EQ(plat::ShowModal(&a), QDialog::Accepted);
  EXPECT_EQ(plat::ShowModal(&b), QDialog::Rejected);
  EXPECT_EQ(a.name->text(), "First");
  EXPECT_EQ(qtest::ModalCount("frmEditBettor"), 2);
}

TEST_F(ModalTest, ADriverCanAnswerANestedModal) {
  // This driver itself shows a modal window, so the second driver runs while the first has not
  // returned.
  qtest::OnModal("frmOuter", [](QDialog& outer) {
    NameDialog inner;
    EXPECT_EQ(plat::ShowModal(&inner), QDialog::Accepted);
    // 5 is neither Accepted nor Rejected, so the check below shows that ShowModal() passes on any
    // result code.
    outer.done(5);
  });
  qtest::OnModal("frmEditBettor", [](QDialog& d) {
    qtest::SetText(d, "txtName", "x");
    qtest::Click(d, "cmdOK");
  });
  QDialog outer;
  outer.setObjectName("frmOuter");
  EXPECT_EQ(plat::ShowModal(&outer), 5);
  // The outer window is listed first because it was shown first, although the inner one finished
  // earlier.
  EXPECT_EQ(qtest::ModalsShown(), (std::vector<QString>{"frmOuter", "frmEditBettor"}));
}

TEST_F(ModalTest, AModalWithoutADriverFailsTheTestAndIsClosed) {
  NameDialog dlg;
  dlg.setObjectName("frmNobodyDrives");
  // Neither of QDialog's two codes, so the check below proves that ShowModal() returned and gave
  // Rejected.
  int result = -1;
  // The macro catches the expected failure and passes only if exactly one is reported, with this
  // text in its message.
  EXPECT_NONFATAL_FAILURE(result = plat::ShowModal(&dlg), "Modal window \"frmNobodyDrives\" was shown with no test driver");
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ModalTest, ADriverThatLeavesTheDialogOpenFailsTheTest) {
  qtest::OnModal("frmEditBettor", [](QDialog& d) { qtest::Click(d, "cmdOK"); });  // no name: OK refuses
  NameDialog dlg;
  // The dialog is closed even so, which keeps ShowModal() from waiting forever.
  EXPECT_NONFATAL_FAILURE(plat::ShowModal(&dlg), "left it open");
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ModalTest, ClickingAMissingOrDisabledButtonFailsTheTest) {
  // The dialog is never shown: these clicks fail before a modal loop is needed.
  NameDialog dlg;
  EXPECT_NONFATAL_FAILURE(qtest::Click(dlg, "cmdHelp"), "No control \"cmdHelp\"");
  dlg.findChild<QPushButton*>("cmdOK")->setEnabled(false);
  EXPECT_NONFATAL_FAILURE(qtest::Click(dlg, "cmdOK"), "is disabled");
}

}  // namespace
