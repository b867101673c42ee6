// The message box: line breaks, buttons, icon and default of the Qt box, its answers, and boxes
// answered from a script in tests.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "platform/msgbox.h"
#include "support/ui_fixture.h"

namespace {

// Shown is read as UTF-8, and holds only line feeds as breaks.
struct BreakCase {
  const char* Prompt;
  const char* Shown;
};

// GoogleTest finds this by argument type when it names a case, so it must stay in the namespace of
// BreakCase. Breaks are written as escapes to keep a name on one line.
void PrintTo(const BreakCase& c, std::ostream* os) {
  *os << '"';
  // The plain character becomes a std::string because the branches of the conditional need a
  // common type, and a char has none with a string literal.
  for (const char* p = c.Prompt; *p; ++p) *os << (*p == '\r' ? "\\r" : *p == '\n' ? "\\n" : std::string(1, *p));
  *os << '"';
}

class BoxTextTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BoxTextTest, EachBreakSequenceShowsAsLineBreaks) {
  EXPECT_EQ(plat::BoxText(GetParam().Prompt), QString::fromUtf8(GetParam().Shown));
}

// The results follow from reading left to right and taking a CR and an LF side by side, in either
// order, as one break, while the same character twice is two. So LF LF CR is LF, then LF CR: two
// breaks. LF CR LF CR is two pairs, not three breaks. LF CR CR is a pair and a lone CR, again two.
INSTANTIATE_TEST_SUITE_P(Sequences, BoxTextTest,
                         ::testing::Values(BreakCase{"one line", "one line"},
                                           BreakCase{"a\rb", "a\nb"},
                                           BreakCase{"a\nb", "a\nb"},
                                           BreakCase{"a\r\nb", "a\nb"},
                                           BreakCase{"a\n\rb", "a\nb"},            // LF CR, the common one
                                           BreakCase{"a\r\n\nb", "a\n\nb"},        // the error box's empty line
                                           BreakCase{"a\n\n\rb", "a\n\nb"},        // LF LF CR
                                           BreakCase{"a\n\r\n\rb", "a\n\nb"},      // two LF CR pairs
                                           BreakCase{"a\r\rb", "a\n\nb"},
                                           BreakCase{"a\n\r\rb", "a\n\nb"},
                                           BreakCase{"\r\nend\n", "\nend\n"},
                                           BreakCase{"Pat\xc3\xa9 $2.00", "Pat\xc3\xa9 $2.00"}));

struct StyleCase {
  int Style;
  std::vector<int> Answers;  // of the buttons, in order
  // An answer code, not the position of the button.
  int DefaultAnswer;
  QMessageBox::Icon Icon;
};

// Without this GoogleTest would print the bytes of the struct as the name of a failed case.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << "style " << c.Style; }

class BuildBoxTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(BuildBoxTest, ButtonsIconAndDefaultFollowTheStyle) {
  const StyleCase& c = GetParam();
  std::unique_ptr<QMessageBox> box = plat::BuildBox("text", c.Style, "Title");
  std::vector<int> answers;
  for (QAbstractButton* b : box->buttons()) answers.push_back(plat::AnswerOf(b, c.Style));
  // Both lists are sorted, so the order in which Qt returns its buttons does not count, only which
  // answers are on offer.
  std::sort(answers.begin(), answers.end());
  std::vector<int> expected = c.Answers;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(answers, expected);
  // The default button is checked by the answer it stands for, through the same function as the
  // others.
  EXPECT_EQ(plat::AnswerOf(box->defaultButton(), c.Style), c.DefaultAnswer);
  EXPECT_EQ(box->icon(), c.Icon);
  EXPECT_EQ(box->windowTitle(), "Title");
}

// A style is the sum of a button set, an icon and a default position. With Yes, No and Cancel, the
// second position is No and the third Cancel. Yes/No with the third position names a button that
// is not there, and the default falls back to the first, Yes.
INSTANTIATE_TEST_SUITE_P(
    Styles, BuildBoxTest,
    ::testing::Values(StyleCase{q::vbOKOnly, {q::vbOK}, q::vbOK, QMessageBox::NoIcon},
                      StyleCase{q::vbOKOnly + q::vbExclamation, {q::vbOK}, q::vbOK, QMessageBox::Warning},
                      StyleCase{q::vbOKOnly + q::vbInformation, {q::vbOK}, q::vbOK, QMessageBox::Information},
                      StyleCase{q::vbOKCancel + q::vbQuestion, {q::vbOK, q::vbCancel}, q::vbOK, QMessageBox::Question},
                      StyleCase{q::vbYesNoCancel, {q::vbYes, q::vbNo, q::vbCancel}, q::vbYes, QMessageBox::NoIcon},
                      StyleCase{q::vbYesNoCancel + q::vbExclamation + q::vbDefaultButton2,
                                {q::vbYes, q::vbNo, q::vbCancel}, q::vbNo, QMessageBox::Warning},
                      StyleCase{q::vbYesNoCancel + q::vbDefaultButton3, {q::vbYes, q::vbNo, q::vbCancel}, q::vbCancel,
                                QMessageBox::NoIcon},
                      StyleCase{q::vbYesNo + q::vbInformation + q::vbDefaultButton2, {q::vbYes, q::vbNo}, q::vbNo,
                                QMessageBox::Information},
                      StyleCase{q::vbYesNo + q::vbDefaultButton3, {q::vbYes, q::vbNo}, q::vbYes, QMessageBox::NoIcon},
                      StyleCase{q::vbRetryCancel + q::vbCritical, {q::vbRetry, q::vbCancel}, q::vbRetry,
                                QMessageBox::Critical},
                      StyleCase{q::vbAbortRetryIgnore, {q::vbAbort, q::vbRetry, q::vbIgnore}, q::vbAbort,
                                QMessageBox::NoIcon}));

TEST(BuildBoxText, AnEmptyTitleIsTheApplicationTitleAndTheTextIsPlain) {
  // The tags must come out as typed, which needs the plain text format, as Qt would otherwise
  // guess rich text from them. The LF LF CR becomes two line feeds, so one empty line is left
  // between the sentences.
  std::unique_ptr<QMessageBox> box = plat::BuildBox("<b>File already open.</b>\n\n\rDo you wish to re-open?", q::vbYesNo, "");
  EXPECT_EQ(box->windowTitle(), "Quendle");
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->text(), "<b>File already open.</b>\n\nDo you wish to re-open?");
}

// The real box, shown and answered as the operator would.
int ShowAnd(int style, std::function<void(QMessageBox&)> act) {
  // Queued before the box opens because MsgBox() blocks until it is answered. The timer fires
  // inside the box's own event loop, where the box is the active modal widget.
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    act(*box);
  });
  plat::QtUi ui;
  return ui.MsgBox("Do you wish to save the changes to file:\n\rDerby Day", style, "Quendle");
}

// The style shown must include this button, since button() returns null for one the box lacks.
std::function<void(QMessageBox&)> Press(QMessageBox::StandardButton b) {
  return [b](QMessageBox& box) { box.button(b)->click(); };
}

// Stands for the operator closing the window without pressing a button.
void CloseBox(QMessageBox& box) { box.close(); }

TEST(QtUiTest, TheShownBoxAnswersWithTheCodeOfThePressedButton) {
  EXPECT_EQ(ShowAnd(q::vbYesNoCancel, Press(QMessageBox::No)), q::vbNo);
  EXPECT_EQ(ShowAnd(q::vbYesNoCancel, Press(QMessageBox::Cancel)), q::vbCancel);
  EXPECT_EQ(ShowAnd(q::vbYesNo + q::vbExclamation, Press(QMessageBox::Yes)), q::vbYes);
  EXPECT_EQ(ShowAnd(q::vbOKCancel, Press(QMessageBox::Ok)), q::vbOK);
}

// Closing gives Cancel where there is one, even though Yes is the default button. Without Cancel
// it gives No, and a box with OK alone gives OK.
TEST(QtUiTest, TheCloseBoxIsCancelOrNoOrOK) {
  EXPECT_EQ(ShowAnd(q::vbYesNoCancel + q::vbDefaultButton1, CloseBox), q::vbCancel);
  EXPECT_EQ(ShowAnd(q::vbYesNo, CloseBox), q::vbNo);
  EXPECT_EQ(ShowAnd(q::vbOKOnly, CloseBox), q::vbOK);
}

using ScriptedBoxTest = qtest::UiTest;

TEST_F(ScriptedBoxTest, AMultiButtonBoxIsAnsweredFromTheScript) {
  // Answers are used in the order they were queued: No for the first box, Yes for the second.
  ui.Answer(q::vbNo);
  ui.Answer(q::vbYes);
  q::Beep();
  // One box goes through plat and the other through q, and both must reach the same script and the
  // same record.
  int first = plat::MsgBox("File already open.\n\n\rDo you wish to re-open?", q::vbYesNo + q::vbExclamation);
  int second = q::MsgBox("Do you wish to save the changes to file:\n\rDerby Day", q::vbYesNoCancel);
  EXPECT_EQ(first, q::vbNo);
  EXPECT_EQ(second, q::vbYes);
  ASSERT_EQ(ui.Boxes().size(), 2u);
  EXPECT_EQ(ui.Boxes()[0].Prompt, "File already open.\n\n\rDo you wish to re-open?");  // as given, breaks and all
  // Icon() and Buttons() give the separate parts of the style number that was passed as a sum.
  EXPECT_EQ(ui.Boxes()[0].Icon(), q::vbExclamation);
  EXPECT_EQ(ui.Boxes()[0].Title, "Quendle");
  EXPECT_EQ(ui.Boxes()[1].Buttons(), q::vbYesNoCancel);
  EXPECT_EQ(ui.Beeps(), 1);
  // Beeps and boxes share one list of events, and the beep came before both boxes.
  EXPECT_EQ(ui.Events().front(), "beep");
}

TEST_F(ScriptedBoxTest, AMultiButtonBoxWithoutAnAnswerFailsTheTest) {
  // Starts at 0 so that the check at the end proves an answer was returned after the failure was
  // reported.
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = q::MsgBox("Delete?", q::vbYesNo + q::vbDefaultButton2), "without a scripted answer");
  EXPECT_EQ(answer, q::vbNo);  // its default button
}

}  // namespace
