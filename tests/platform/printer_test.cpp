// The printer: character columns with tab positioning, lines, pages and jobs (on the recording
// printer), the printer error without a printer, the Qt printer's real output (to a PDF), and
// printing with no system printer set up, which goes to PDF files.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/errors.h"
#include "core/printer.h"
#include "platform/dialogs.h"
#include "platform/printer_qt.h"
#include "support/pdf_device.h"
#include "support/ui_fixture.h"

namespace {

using qtest::PrintedLine;
using qtest::PrintedPage;

class PrinterTest : public qtest::UiTest {
 protected:
  q::Printer& p = q::Port<q::Printer>::Get();
};

TEST_F(PrinterTest, TheRecordingPrinterIsTheCurrentOne) { EXPECT_EQ(&p, &printer); }

TEST_F(PrinterTest, TextGoesToItsColumnsAndLinesEndWhereTold) {
  EXPECT_FALSE(p.JobOpen());
  p.EndLine();  // an empty line opens the job too
  EXPECT_TRUE(p.JobOpen());
  p.PrintAt(4, "**** Quendle ****");
  p.Print(" 12 - Derby Day ****");
  p.EndLine();
  p.PrintAt(4, "Ticket#:  7 ");
  p.PrintAt(21, "Race:  1 - Opener");
  p.PrintAt(51, "Bettor: Pat");
  p.EndLine();
  p.EndDoc();
  EXPECT_FALSE(p.JobOpen());

  ASSERT_EQ(printer.Jobs().size(), 1u);
  const qtest::PrintedJob& job = printer.LastJob();
  EXPECT_TRUE(job.Ended);
  ASSERT_EQ(job.Pages.size(), 1u);
  EXPECT_EQ(job.Pages[0].Texts(), (std::vector<std::string>{
                                      "",
                                      "   **** Quendle **** 12 - Derby Day ****",
                                      "   Ticket#:  7      Race:  1 - Opener             Bettor: Pat",
                                  }));
  const PrintedLine& l = job.Pages[0].Lines[2];
  ASSERT_EQ(l.Items.size(), 3u);
  EXPECT_EQ(l.Items[1].Column, 21);
  EXPECT_EQ(l.Items[2].Column, 51);
  EXPECT_TRUE(l.Ended);
}

TEST_F(PrinterTest, AColumnAlreadyPassedContinuesOnTheNextLine) {
  std::string title60(60, 'T');
  p.PrintAt(50, title60);  // ends exactly at column 110
  p.PrintAt(110, "Page  1 ");
  p.EndLine();
  p.PrintAt(50, title60 + "X");  // one column further
  p.PrintAt(110, "Page  2 ");
  p.EndLine();
  p.PrintAt(10, "ab");
  p.PrintAt(12, "cd");  // the current column itself stays on the line
  p.PrintAt(0, "z");    // columns count from 1
  p.EndDoc();
  const PrintedPage& page = printer.LastJob().Pages[0];
  ASSERT_EQ(page.Lines.size(), 5u);
  EXPECT_EQ(page.Lines[0].Items.size(), 2u);
  EXPECT_EQ(page.Lines[1].Items.size(), 1u);
  ASSERT_EQ(page.Lines[2].Items.size(), 1u);
  EXPECT_EQ(page.Lines[2].Items[0].Column, 110);
  EXPECT_EQ(page.Lines[2].Items[0].Text, "Page  2 ");
  EXPECT_EQ(page.Lines[3].Text(), "         abcd");
  EXPECT_EQ(page.Lines[4].Text(), "z");
  EXPECT_FALSE(page.Lines[4].Ended);  // the job ended with the line open
}

TEST_F(PrinterTest, FontAndBoldAreKeptPerItem) {
  p.SetFontName("Courier");
  p.SetFontSize(10);
  p.SetFontBold(true);
  p.PrintAt(4, "Quendle");
  p.SetFontBold(false);
  p.PrintAt(50, "Race Card with Results");
  p.EndDoc();
  const PrintedLine& l = printer.LastJob().Pages[0].Lines[0];
  ASSERT_EQ(l.Items.size(), 2u);
  EXPECT_TRUE(l.Items[0].Bold);
  EXPECT_FALSE(l.Items[1].Bold);
  EXPECT_EQ(l.Items[0].FontName, "Courier");
  EXPECT_EQ(l.Items[0].FontSize, 10);
}

TEST_F(PrinterTest, TextPastTheBottomGoesOnANewPageByItself) {
  printer.SetPrintableHeight(1000);
  printer.SetLineHeight(240);  // lines at 0, 240, 480 and 720 fit; the fifth would reach 1200
  for (int i = 1; i <= 6; ++i) {
    p.PrintAt(5, "line " + std::to_string(i));
    p.EndLine();
  }
  p.EndDoc();
  const qtest::PrintedJob& job = printer.LastJob();
  ASSERT_EQ(job.Pages.size(), 2u);
  EXPECT_EQ(job.Pages[0].Lines.size(), 4u);
  EXPECT_EQ(job.Pages[1].Texts(), (std::vector<std::string>{"    line 5", "    line 6"}));
}

TEST_F(PrinterTest, NewPageAndSeparateJobs) {
  p.PrintAt(1, "first page");
  p.EndLine();
  p.NewPage();
  p.PrintAt(1, "second page");
  p.EndLine();
  p.EndDoc();
  p.EndDoc();  // nothing open: nothing happens
  p.PrintAt(1, "next job");
  ASSERT_EQ(printer.Jobs().size(), 2u);
  EXPECT_EQ(printer.Jobs()[0].Pages.size(), 2u);
  EXPECT_EQ(printer.Jobs()[0].Pages[1].Texts(), (std::vector<std::string>{"second page"}));
  EXPECT_FALSE(printer.Jobs()[1].Ended);  // still open
  EXPECT_EQ(printer.EndedJobs(), 1);
}

TEST_F(PrinterTest, HeightsAndCopies) {
  printer.SetPrintableHeight(14400);
  p.SetFontSize(10);
  EXPECT_EQ(p.PrintableHeight(), 14400);
  EXPECT_EQ(p.TextHeight("1"), 240);
  p.SetFontSize(8);
  EXPECT_EQ(p.TextHeight("1"), 192);
  EXPECT_EQ(p.Copies(), 1);
  p.SetCopies(2);
  EXPECT_EQ(p.Copies(), 2);
  p.PrintAt(1, "x");
  EXPECT_EQ(printer.LastJob().Copies, 2);
}

TEST_F(PrinterTest, WithoutAPrinterEveryUseIsThePrinterError) {
  printer.SetNoPrinter(true);
  for (auto use : std::vector<std::function<void()>>{[&] { p.PrintAt(4, "x"); }, [&] { p.EndLine(); },
                                                       [&] { p.PrintableHeight(); }, [&] { p.TextHeight("1"); },
                                                       [&] { p.Copies(); }}) {
    try {
      use();
      ADD_FAILURE() << "no error";
    } catch (const q::RuntimeError& e) {
      EXPECT_EQ(e.Number, q::ErrPrinter);
      EXPECT_EQ(e.Description, "Printer error");
    }
  }
  EXPECT_FALSE(p.JobOpen());
  EXPECT_TRUE(printer.Jobs().empty());
}

TEST(NoPrinterInstalled, EveryUseIsThePrinterError) {
  q::ScopedPort<q::Printer> none(nullptr);
  q::Printer& p = q::Port<q::Printer>::Get();
  EXPECT_THROW(p.PrintAt(1, "x"), q::RuntimeError);
  EXPECT_THROW(p.PrintableHeight(), q::RuntimeError);
  EXPECT_FALSE(p.JobOpen());
}

void ExpectPrinterError(const std::function<void()>& use) {
  try {
    use();
    ADD_FAILURE() << "no error";
  } catch (const q::RuntimeError& e) {
    EXPECT_EQ(e.Number, q::ErrPrinter);
  }
}

TEST(QtPrinterTest, WithoutADeviceTheJobCannotStart) {
  plat::QtPrinter p([] { return std::unique_ptr<QPrinter>(); });
  ExpectPrinterError([&] { p.PrintAt(4, "Ticket"); });
  ExpectPrinterError([&] { p.PrintableHeight(); });
  ExpectPrinterError([&] { p.TextHeight("1"); });
  ExpectPrinterError([&] { p.Copies(); });
  EXPECT_FALSE(p.JobOpen());
  p.EndDoc();  // nothing to end
}

TEST(QtPrinterTest, CourierIsAFixedPitchFont) {
  plat::QtPrinter p([] { return std::unique_ptr<QPrinter>(); });
  p.SetFontName("Courier");
  p.SetFontSize(10);
  p.SetFontBold(true);
  QFont f = p.CurrentFont();
  EXPECT_TRUE(QFontInfo(f).fixedPitch()) << QFontInfo(f).family().toStdString();
  EXPECT_TRUE(f.bold());
  EXPECT_EQ(f.pointSizeF(), 10);
}

// The Qt printer's painting, checked through the text of a PDF it writes.
class QtPrinterPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("job.pdf");
  }
  plat::QtPrinter::DeviceFactory Factory() { return qtest::PdfDevice(pdf); }
  // pdftotext's words with their left edges, in points, page by page.
  struct Word {
    int Page;
    double X;
    QString Text;
  };
  std::vector<Word> Words() {
    QProcess run;
    run.start(pdftotext, {"-bbox", pdf, "-"});
    EXPECT_TRUE(run.waitForFinished(30000));
    QString html = QString::fromUtf8(run.readAllStandardOutput());
    std::vector<Word> words;
    int page = 0;
    QRegularExpression tag(R"re(<page |<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    for (auto it = tag.globalMatch(html); it.hasNext();) {
      QRegularExpressionMatch m = it.next();
      if (m.captured(0).startsWith("<page")) {
        ++page;
        continue;
      }
      words.push_back({page, m.captured(1).toDouble(), m.captured(2)});
    }
    return words;
  }
  // The text of a PDF file, laid out as printed, with each run of blanks as one blank.
  QStringList Lines(const QString& file) {
    QProcess run;
    run.start(pdftotext, {"-layout", file, "-"});
    EXPECT_TRUE(run.waitForFinished(30000));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split(u'\n')) {
      QString text = line.simplified();
      if (!text.isEmpty()) lines << text;
    }
    return lines;
  }
  QString Fonts() {
    QProcess run;
    run.start(QStandardPaths::findExecutable("pdffonts"), {pdf});
    EXPECT_TRUE(run.waitForFinished(30000));
    return QString::fromUtf8(run.readAllStandardOutput());
  }
  QString pdftotext;
  QTemporaryDir dir;
  QString pdf;
};

TEST_F(QtPrinterPdfTest, PrintsInCharacterColumnsOnPagesOfThePrintableHeight) {
  plat::QtPrinter p(Factory());
  p.SetFontName("Courier");
  p.SetFontSize(10);
  p.SetFontBold(true);
  EXPECT_NEAR(p.PrintableHeight(), 10 * 1440, 1);  // 11 inches less two half-inch margins
  double line = p.TextHeight("1");
  EXPECT_GT(line, 10 * 20);  // taller than the font's size, well short of two lines
  EXPECT_LT(line, 10 * 20 * 1.5);
  int linesPerPage = static_cast<int>((p.PrintableHeight() - 100) / line);

  p.PrintAt(1, "|");
  p.PrintAt(4, "Amount");
  p.PrintAt(12, "Type");
  p.PrintAt(25, "Pick");
  p.EndLine();
  for (int i = 1; i < linesPerPage + 3; ++i) {
    p.PrintAt(1, "|line" + std::to_string(i));
    p.EndLine();
  }
  p.EndDoc();
  ASSERT_TRUE(QFile::exists(pdf));

  std::vector<Word> words = Words();
  ASSERT_GE(words.size(), 4u);
  auto x = [&](const QString& text) {
    for (const Word& w : words)
      if (w.Text == text) return w.X;
    ADD_FAILURE() << "no word " << text.toStdString();
    return 0.0;
  };
  // A Courier character of 10 points is 6 points wide; columns 4, 12 and 25 are 3, 11 and 24
  // characters from column 1.
  double origin = x("|");
  EXPECT_NEAR(x("Amount") - origin, 3 * 6.0, 0.5);
  EXPECT_NEAR(x("Type") - origin, 11 * 6.0, 0.5);
  EXPECT_NEAR(x("Pick") - origin, 24 * 6.0, 0.5);
  EXPECT_NEAR(origin, 36, 0.5);  // the left margin

  // One heading and linesPerPage + 1 lines fit a page of (printable height / line height) lines;
  // the rest continued on page 2 by itself.
  int fit = static_cast<int>(p.PrintableHeight() / line);
  int onPage2 = 0;
  for (const Word& w : words) onPage2 += w.Page == 2;
  EXPECT_EQ(onPage2, linesPerPage + 3 - fit);
  QString fonts = Fonts();
  EXPECT_TRUE(fonts.contains("Bold")) << fonts.toStdString();
  EXPECT_TRUE(fonts.contains("Mono") || fonts.contains("Courier")) << fonts.toStdString();
}

// With no printer set up (the offscreen platform has none) the program's printer writes PDF
// files: one per job, a new file for every job, so an earlier job's pages are never replaced.
class NoSystemPrinterTest : public QtPrinterPdfTest {
 protected:
  void SetUp() override {
    QtPrinterPdfTest::SetUp();
    if (IsSkipped()) return;
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this system has a default printer";
    ASSERT_TRUE(p.PrintsToFile());
  }
  void PrintTicket(int number) {
    p.SetFontName("Courier");
    p.SetFontSize(10);
    p.SetFontBold(true);
    p.EndLine();
    p.PrintAt(4, "**** Quendle ****");
    p.EndLine();
    p.PrintAt(4, "Ticket#: " + std::to_string(number));
    p.PrintAt(21, "Race:  1 - Opener");
    p.EndLine();
  }
  plat::QtPrinter p;
};

TEST_F(NoSystemPrinterTest, APageOfTextReadsBackFromItsPdfFile) {
  p.SetFileName(dir.filePath("tickets"));  // a name without extension gets ".pdf"
  EXPECT_EQ(p.FileName(), dir.filePath("tickets.pdf"));
  PrintTicket(7);
  PrintTicket(8);  // a job held open over two transactions stays one file
  p.EndDoc();
  ASSERT_EQ(p.LastFile(), dir.filePath("tickets.pdf"));
  EXPECT_EQ(Lines(p.LastFile()), (QStringList{"**** Quendle ****", "Ticket#: 7 Race: 1 - Opener", "**** Quendle ****",
                                              "Ticket#: 8 Race: 1 - Opener"}));
}

TEST_F(NoSystemPrinterTest, EveryJobWritesAFileOfItsOwn) {
  p.SetFileName(dir.filePath("tickets.pdf"));
  for (int ticket = 1; ticket <= 3; ++ticket) {
    PrintTicket(ticket);
    p.EndDoc();
  }
  EXPECT_EQ(p.LastFile(), dir.filePath("tickets-3.pdf"));
  const QStringList files{"tickets.pdf", "tickets-2.pdf", "tickets-3.pdf"};
  for (int i = 0; i < files.size(); ++i)
    EXPECT_EQ(Lines(dir.filePath(files[i])).value(1), QStringLiteral("Ticket#: %1 Race: 1 - Opener").arg(i + 1));
}

TEST_F(NoSystemPrinterTest, TheFileNameDefaultsToTheDocumentsFolderAndAFolderGetsTheDefaultName) {
  EXPECT_EQ(p.FileName(), plat::QtPrinter::DefaultFileName());
  EXPECT_TRUE(plat::QtPrinter::DefaultFileName().endsWith("/Quendle.pdf"));
  p.SetFileName(dir.path());
  EXPECT_EQ(p.FileName(), dir.filePath("Quendle.pdf"));
  p.SetFileName("");
  EXPECT_EQ(p.FileName(), plat::QtPrinter::DefaultFileName());
}

TEST_F(NoSystemPrinterTest, AFileThatCannotBeWrittenIsThePrinterError) {
  p.SetFileName(dir.filePath("no such folder/tickets.pdf"));
  ExpectPrinterError([&] { PrintTicket(1); });
  EXPECT_FALSE(p.JobOpen());
}

// Page Setup offers printing to a PDF file (and no selection), shows the file the next job would
// write and takes the one chosen; an open job is finished first, as the file of a job cannot
// change.
TEST_F(NoSystemPrinterTest, PageSetupOffersPrintToFileAndTakesTheFileChosen) {
  q::ScopedPort<q::Printer> use(p);
  p.SetFileName(dir.filePath("tickets.pdf"));
  PrintTicket(1);
  qtest::OnModalOnce(plat::kCommonDialogName, [&](QDialog& d) {
    auto& dlg = static_cast<QPrintDialog&>(d);
    EXPECT_TRUE(dlg.testOption(QAbstractPrintDialog::PrintToFile));
    EXPECT_FALSE(dlg.testOption(QAbstractPrintDialog::PrintSelection));
    auto* printers = qtest::Child<QComboBox>(d, "printers");
    ASSERT_NE(printers, nullptr);
    EXPECT_EQ(printers->currentText(), "Print to File (PDF)");
    auto* file = qtest::Child<QLineEdit>(d, "filename");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text(), dir.filePath("tickets-2.pdf"));  // where the next job would go
    file->setText(dir.filePath("report.pdf"));
    d.accept();
  });
  EXPECT_TRUE(plat::QtDialogs().PrinterSetup(nullptr));
  EXPECT_FALSE(p.JobOpen());
  EXPECT_EQ(Lines(dir.filePath("tickets.pdf")).value(1), "Ticket#: 1 Race: 1 - Opener");
  EXPECT_EQ(p.FileName(), dir.filePath("report.pdf"));
  PrintTicket(2);
  p.EndDoc();
  EXPECT_EQ(p.LastFile(), dir.filePath("report.pdf"));
}

}  // namespace
