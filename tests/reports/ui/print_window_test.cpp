// The print dialog and the odds report chooser as the operator uses them, and each report
// printed through the Qt printer into a PDF, read back in its real columns and pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <QComboBox>
#include <cmath>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/printer_qt.h"
#include "platform/window_helpers.h"
#include "reports/frmListBets.h"
#include "reports/frmPrint.h"
#include "reports/frmSelectRaceAndBetType.h"
#include "reports/pick_lists.h"
#include "reports/print_report.h"
#include "reports/reports_fixture.h"
#include "reports/ui/list_entries.h"
#include "reports/reports_windows.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"
#include "support/ui_tab_order.h"

using namespace q;

namespace {

using rtest::Entries;

class PrintWindowTest : public qtest::UiTest {
 protected:
  PrintWindowTest() {
    printer.SetPrintableHeight(100000);
    shell.OwnerWidget = &area;
    shell.ChildArea = &area;
    shell.Mru[0] = QStringLiteral("/cards/spring.qnd");
  }
  void Select(frmPrint& dlg, int report) { dlg.lstReports->setCurrentRow(report - 1); }
  rtest::SmallCard small;
  QMdiArea area;
  qtest::RecordingShell shell;
};

TEST_F(PrintWindowTest, OpensWithTheCardsFontSizeAndNoReportSelected) {
  g.card.ReportFontSize = 12;
  frmPrint dlg(&area);
  EXPECT_EQ(dlg.windowTitle(), "Print");
  EXPECT_EQ(dlg.txtFontSize->text(), "12");
  ASSERT_EQ(dlg.lstReports->count(), 4);
  EXPECT_EQ(dlg.lstReports->item(3)->text(), "Current Odds for selected race!");
  EXPECT_TRUE(dlg.lstReports->selectedItems().isEmpty());
  g.card.ReportFontSize = 100;
  frmPrint other(&area);
  EXPECT_EQ(other.txtFontSize->text(), "8");
}

TEST_F(PrintWindowTest, OkPrintsTheSelectedReportAndCloses) {
  frmPrint dlg(&area);
  dlg.show();
  QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgSelectReport);
  EXPECT_TRUE(dlg.isVisible());
  Select(dlg, rcBettors);
  dlg.txtFontSize->setText("1");
  QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgFontSize);
  EXPECT_EQ(dlg.focusWidget(), dlg.txtFontSize);
  EXPECT_EQ(dlg.txtFontSize->selectedText(), "1");
  dlg.txtFontSize->setText("10");
  QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(rtest::PageTexts(printer.LastJob())[0].at(5), "   Spring Meeting      " + LongDateToday() + "      /cards/spring.qnd");
  EXPECT_EQ(printer.EndedJobs(), 1);
}

TEST_F(PrintWindowTest, ADoubleClickPrintsAtOnce) {
  frmPrint dlg(&area);
  dlg.show();
  Select(dlg, rcRaceCard);
  emit dlg.lstReports->itemDoubleClicked(dlg.lstReports->item(0));
  EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
  EXPECT_EQ(printer.EndedJobs(), 1);
}

TEST_F(PrintWindowTest, ListedBetsPrintOnlyWhileTheBetListIsTheActiveChildWindow) {
  {
    frmPrint dlg(&area);
    dlg.show();
    Select(dlg, rcListedBets);
    dlg.cmdOK_Click();
    EXPECT_EQ(ui.LastBox().Prompt, kMsgShowBetList);
    EXPECT_FALSE(dlg.isVisible()) << "the dialog closes";
    EXPECT_TRUE(printer.Jobs().empty());
  }
  area.show();
  RegisterReportsWindows(Windows());
  Windows().ShowListBets(shell);
  frmPrint dlg(&area);
  Select(dlg, rcListedBets);
  dlg.cmdOK_Click();
  EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
  const auto pages = rtest::PageTexts(printer.LastJob());
  EXPECT_EQ(pages[0].at(2).substr(49, 11), "Bet Listing");
  EXPECT_EQ(pages[0].at(7), rtest::At({{4, "   1 - Opener"}, {25, " All Bettors"}, {46, "All Bet Types"}, {68, "All Bets"}}));
  EXPECT_TRUE(area.findChild<frmListBets*>()->flxBets->isVisible()) << "the grid is shown again";
  Windows() = ShellWindows{};
}

TEST_F(PrintWindowTest, TheOddsReportPrintsWhatTheChooserChose) {
  frmPrint dlg(&area);
  Select(dlg, rcOdds);
  qtest::OnModalOnce("frmSelectRaceAndBetType", [](QDialog& d) { qtest::Click(d, "cmdCancel"); });
  dlg.cmdOK_Click();
  EXPECT_TRUE(printer.Jobs().empty());
  EXPECT_TRUE(ui.Boxes().empty());
  qtest::OnModalOnce("frmSelectRaceAndBetType", [](QDialog& d) {
    SelectByItemData(qtest::Child<QComboBox>(d, "comRaceName"), 2);
    SelectByItemData(qtest::Child<QComboBox>(d, "comBetType"), kOddsPools);
    qtest::Click(d, "cmdOK");
  });
  dlg.cmdOK_Click();
  EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
  EXPECT_EQ(rtest::PageTexts(printer.LastJob())[0].at(8), "   ****  Betting Pools  ****");
}

TEST_F(PrintWindowTest, AReportIsPrintedFromTheKeyboard) {
  frmPrint dlg(&area);
  dlg.show();
  dlg.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  EXPECT_EQ(qtest::TabOrder(&dlg), (std::vector<QString>{"lstReports", "txtFontSize", "cmdOK", "cmdCancel", "cmdPageSetup",
                                                          "cmdHelp"}));
  dlg.lstReports->setFocus();
  QTest::keyClick(dlg.lstReports, Qt::Key_Down);  // from the first entry, which has the focus, to Bettors
  ASSERT_EQ(dlg.lstReports->selectedItems().size(), 1);
  EXPECT_EQ(dlg.lstReports->selectedItems().front()->text(), "Bettors");
  QTest::keyClick(dlg.lstReports, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dlg.txtFontSize);
  QApplication::processEvents();
  EXPECT_EQ(dlg.txtFontSize->selectedText(), "8") << "the size is selected for typing over";
  QTest::keyClicks(dlg.txtFontSize, "10");
  QTest::keyClick(dlg.txtFontSize, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dlg.cmdOK);
  QTest::keyClick(dlg.cmdOK, Qt::Key_Space);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
  EXPECT_EQ(rtest::PageTexts(printer.LastJob())[0].at(2).substr(49, 14), "Bettor Listing");
  EXPECT_EQ(printer.LastJob().Pages[0].Lines[0].Items[0].FontSize, 10);
}

TEST_F(PrintWindowTest, PageSetupAndHelpGoToTheMainWindow) {
  frmPrint dlg(&area);
  dlg.show();
  QTest::mouseClick(dlg.cmdPageSetup, Qt::LeftButton);
  QTest::mouseClick(dlg.cmdHelp, Qt::LeftButton);
  EXPECT_EQ(shell.Calls(), (std::vector<std::string>{"mnuFilePageSetup_Click", "DisplayHelp 2000"}));
  EXPECT_TRUE(dlg.isVisible());
  QTest::keyClick(dlg.lstReports, Qt::Key_Escape);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_TRUE(printer.Jobs().empty());
}

TEST_F(PrintWindowTest, TheChooserOpensOnTheDefaultRaceAndOffersItsOddsTables) {
  g.card.DefaultRace = 2;
  frmSelectRaceAndBetType dlg(&area);
  EXPECT_EQ(dlg.windowTitle(), "Select Race to Print");
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(g.SelRace, 2);
  // Race 2 offers Win, Place and Show; race 1 before it offers the Daily Double.
  EXPECT_EQ(Entries(dlg.comBetType), (std::vector<std::string>{"All Bet Types", "Betting Pools", "Win", "Place", "Show",
                                                                "Daily Double (prior race)"}));
  SelectByItemData(dlg.comBetType, btPlace);
  SelectByItemData(dlg.comRaceName, 1);
  EXPECT_EQ(g.SelRace, 1);
  EXPECT_EQ(dlg.comBetType->currentText(), "All Bet Types");
  EXPECT_EQ(Entries(dlg.comBetType), (std::vector<std::string>{"All Bet Types", "Betting Pools", "Win", "Place", "Show",
                                                                "Exacta", "Daily Double"}));
  SelectByItemData(dlg.comRaceName, 0);
  EXPECT_EQ(dlg.comBetType->count(), 8);
  SelectByItemData(dlg.comBetType, kOddsDailyDoublePrior);
  dlg.cmdOK_Click();
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_EQ(g.SelRace, 0);
  EXPECT_EQ(g.payouts.SelBetType, kOddsDailyDoublePrior);
  // Esc and the close box leave AbortFlag set.
  frmSelectRaceAndBetType again(&area);
  again.show();
  QTest::keyClick(again.comRaceName, Qt::Key_Escape);
  EXPECT_FALSE(again.isVisible());
  EXPECT_TRUE(g.AbortFlag);
  frmSelectRaceAndBetType closed(&area);
  closed.show();
  closed.close();
  EXPECT_TRUE(g.AbortFlag);
}

TEST_F(PrintWindowTest, TheChooserOpensOnAllRacesWhenNoNamedRaceFollowsTheDefault) {
  g.card.DefaultRace = 6;
  frmSelectRaceAndBetType dlg(&area);
  EXPECT_EQ(dlg.comRaceName->currentText(), "All Races");
  EXPECT_EQ(g.SelRace, 0);
}

// ---- the reports on paper --------------------------------------------------------------------

// A report printed through the Qt printer into a PDF of landscape Letter pages, read back page by
// page, and the same report on the recording printer given the Qt printer's page and line
// heights: the real pages must hold the same lines, and the words sit in their columns.
class PdfReportTest : public PrintWindowTest {
 protected:
  void SetUp() override {
    pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(dir.isValid());
  }
  struct Word {
    int Page;
    double X, Y;
    std::string Text;
  };
  using Pages = std::vector<std::vector<std::string>>;

  // `choose` runs before each print (a modal driver for the odds chooser).
  void PrintBoth(int report, int fontSize, const std::function<void()>& choose = {}) {
    pdf = dir.filePath(QStringLiteral("report%1.pdf").arg(++count_));
    const QString file = pdf;
    plat::QtPrinter qt([file] {
      auto d = std::make_unique<QPrinter>(QPrinter::HighResolution);
      d->setOutputFormat(QPrinter::PdfFormat);
      d->setOutputFileName(file);
      d->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(18, 18, 18, 18),
                                   QPageLayout::Point));
      return d;
    });
    double line = 0, height = 0;
    {
      ScopedPort<Printer> use(qt);
      RunDialog(report, fontSize, choose);
      // The lines per page come from the bold font the reports are set up in.
      qt.SetFontSize(fontSize);
      qt.SetFontBold(true);
      line = qt.TextHeight("1");
      height = qt.PrintableHeight();
    }
    printer.SetLineHeight(line);
    printer.SetPrintableHeight(height);
    printer.Clear();
    RunDialog(report, fontSize, choose);
    recorded = Simplified(rtest::PageTexts(printer.LastJob()));
    real = Simplified(PdfPages());
  }
  // The lines of all pages, one after the other.
  static std::vector<std::string> Flat(const Pages& pages) {
    std::vector<std::string> out;
    for (const auto& p : pages) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  // The real pages hold the recorded lines, and each page header of the report opens a page of
  // its own (a block longer than its estimate runs on to a page the printer starts by itself,
  // where the real line heights decide).
  void ExpectSameLinesAndPageStarts() {
    EXPECT_EQ(Flat(real), Flat(recorded));
    int headers = 0;
    for (const auto& page : real)
      for (size_t i = 0; i < page.size(); ++i)
        if (page[i].starts_with("Quendle ")) {
          ++headers;
          EXPECT_EQ(i, 0u) << "a page header inside a page: " << page[i];
        }
    int recordedHeaders = 0;
    for (const std::string& l : Flat(recorded)) recordedHeaders += l.starts_with("Quendle ");
    EXPECT_EQ(headers, recordedHeaders);
  }
  void RunDialog(int report, int fontSize, const std::function<void()>& choose) {
    if (choose) choose();
    frmPrint dlg(&area);
    dlg.txtFontSize->setText(QString::number(fontSize));
    Select(dlg, report);
    dlg.cmdOK_Click();
    EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
  }
  Pages PdfPages() {
    QProcess run;
    run.start(pdftotext, {"-layout", pdf, "-"});
    EXPECT_TRUE(run.waitForFinished(30000));
    Pages pages(1);
    for (QString line : QString::fromUtf8(run.readAllStandardOutput()).split(u'\n')) {
      while (line.startsWith(u'\f')) {
        pages.emplace_back();
        line.remove(0, 1);
      }
      pages.back().push_back(line.toStdString());
    }
    return pages;
  }
  // Each page's lines that hold text, with every run of blanks as one blank; pages without text
  // dropped.
  static Pages Simplified(const Pages& pages) {
    Pages out;
    for (const auto& page : pages) {
      std::vector<std::string> lines;
      for (const std::string& l : page) {
        QString text = QString::fromStdString(l).simplified();
        if (!text.isEmpty()) lines.push_back(text.toStdString());
      }
      if (!lines.empty()) out.push_back(lines);
    }
    return out;
  }
  // Words and their left edges (points), from pdftotext's boxes.
  std::vector<Word> Words() {
    QProcess run;
    run.start(pdftotext, {"-bbox", pdf, "-"});
    EXPECT_TRUE(run.waitForFinished(30000));
    std::vector<Word> words;
    int page = 0;
    QRegularExpression tag(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    for (auto it = tag.globalMatch(html); it.hasNext();) {
      QRegularExpressionMatch m = it.next();
      if (m.captured(0).startsWith("<page")) {
        ++page;
        continue;
      }
      QString text = m.captured(3);
      text.replace("&apos;", "'").replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
      words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), text.toStdString()});
    }
    return words;
  }
  // Words of one line of the first page (the first line holding the first word) stand at the
  // given character columns: the spacing of the first and last gives the character width, which
  // is six tenths of the font size as in Courier, and every word lies within a fifth of a
  // character of its column.
  void ExpectColumns(std::initializer_list<const char*> texts, std::vector<int> columns, int fontSize) {
    const std::vector<Word> words = Words();
    auto on = [&](const char* text, double y) {
      return std::find_if(words.begin(), words.end(), [&](const Word& w) {
        return w.Page == 1 && w.Text == text && (y < 0 || std::abs(w.Y - y) < 2);
      });
    };
    // The first line on which the first word has all the others beside it.
    std::vector<double> xs;
    for (const Word& first : words) {
      if (first.Page != 1 || first.Text != *texts.begin()) continue;
      xs.clear();
      for (const char* t : texts) {
        auto it = on(t, first.Y);
        if (it == words.end()) break;
        xs.push_back(it->X);
      }
      if (xs.size() == texts.size()) break;
    }
    if (xs.size() != texts.size()) {
      ADD_FAILURE() << "no line holds " << *texts.begin() << " and the words after it";
      return;
    }
    const double width = (xs.back() - xs.front()) / (columns.back() - columns.front());
    EXPECT_NEAR(width, 0.6 * fontSize, 0.03 * fontSize);
    for (size_t i = 0; i < xs.size(); ++i)
      EXPECT_NEAR((xs[i] - xs.front()) / width, columns[i] - columns.front(), 0.2) << *(texts.begin() + i);
  }

  QString pdftotext;
  QTemporaryDir dir;
  QString pdf;
  Pages recorded, real;
  int count_ = 0;
};

TEST_F(PdfReportTest, TheRaceCardReportHoldsItsColumnsAndPages) {
  PrintBoth(rcRaceCard, 10);
  ASSERT_GE(recorded.size(), 2u) << "a race that does not fit starts a page";
  ExpectSameLinesAndPageStarts();
  ExpectColumns({"Prgm#", "Bet#", "Post", "Horse", "Handicap"}, {4, 11, 18, 28, 50}, 10);
  ExpectColumns({"Results", "Bet#", "Win", "Place", "Show"}, {4, 36, 46, 56, 66}, 10);
}

TEST_F(PdfReportTest, TheOddsReportHoldsItsColumnsAndPages) {
  auto allRaces = [] {
    qtest::OnModalOnce("frmSelectRaceAndBetType", [](QDialog& d) {
      SelectByItemData(qtest::Child<QComboBox>(d, "comRaceName"), 0);
      qtest::Click(d, "cmdOK");
    });
  };
  PrintBoth(rcOdds, 10, allRaces);
  ASSERT_GE(recorded.size(), 4u) << "three races, the first one's tables on two pages";
  ExpectSameLinesAndPageStarts();
  ExpectColumns({"Prgm#", "Bet#", "Post", "Horse", "Win", "Place", "Show"}, {4, 11, 18, 28, 56, 64, 75}, 10);
}

TEST_F(PdfReportTest, TheBettorsAndTheListedBetsHoldTheirColumns) {
  g.card.Bettors(1).Phone = "555-0101";
  g.card.Bettors(1).Email = "pat@example.org";
  PrintBoth(rcBettors, 8);
  ExpectSameLinesAndPageStarts();
  ExpectColumns({"Pat", "555-0101", "pat@example.org"}, {4, 30, 46}, 8);

  area.show();
  RegisterReportsWindows(Windows());
  Windows().ShowListBets(shell);
  PrintBoth(rcListedBets, 8);
  ExpectSameLinesAndPageStarts();
  ExpectColumns({"Ticket", "Race", "Bettor", "Coll'd", "Dist'd", "Tot", "Won", "Amt", "Box", "Picks"},
                {4, 11, 24, 39, 48, 56, 69, 78, 95, 100}, 8);
  Windows() = ShellWindows{};
}

}  // namespace
