// The tickets of a finished transaction through the program's Qt printer, read back from the PDF
// it writes: the character columns hold in the real Courier.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "betting/commit.h"
#include "betting/ticket_print.h"
#include "platform/printer_qt.h"
#include "tran_fixture.h"

namespace {

using namespace trantest;
using q::g;

TEST_F(TranTest, TwoTicketsReadBackFromThePdfInTheirColumns) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath("tickets.pdf");
  plat::QtPrinter qt([&] {
    auto d = std::make_unique<QPrinter>(QPrinter::HighResolution);
    d->setOutputFormat(QPrinter::PdfFormat);
    d->setOutputFileName(pdf);
    d->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                                 QPageLayout::Point));
    return d;
  });
  q::ScopedPort<q::Printer> use(qt);

  g.card.PrintTicketsOn = true;
  g.card.MaxTransInPrinter = 1;
  NewTicket(2, 1, {{"2", q::btAcrossTheBoard, {5}, false, "6"}, {"1.5", q::btExacta, {1, 3}, true, "3"}});
  NewTicket(1, 3, {{"10", q::btWin, {4}}});
  q::TicketPrintSession session;
  q::PrepareTicketPrinter();
  ASSERT_TRUE(q::FinishTransaction(session, {}));
  ASSERT_EQ(qt.LastFile(), pdf) << "one job, sent after the transaction";

  // A Courier character of 10 points is 6 points wide: pdftotext lays the text out in columns of
  // that pitch, so a column of the page is a column of its text.
  QProcess run;
  run.start(pdftotext, {"-layout", "-fixed", "6", pdf, "-"});
  ASSERT_TRUE(run.waitForFinished(30000));
  QStringList lines;
  for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line;
  // The left margin is the text's column 1: take it off so columns count from 1 again.
  int margin = static_cast<int>(lines.value(0).indexOf(u'*')) - 3;
  ASSERT_GE(margin, 0) << lines.join(u'\n').toStdString();
  for (QString& line : lines) line = line.mid(margin);
  const QStringList expected = {
      "   **** Quendle - www.halverix.example **** 4242 - Spring Meeting at ****",
      "   Ticket#:  1      Race:  2 - Derby              Bettor: Pat",
      "   Amount  Type         Pick  Bet#   Name             Pgm#   PP     Bet Total",
      "   $2.00   ATB           1     5     Runner 2-5        5     2      $6.00",
      "                               5     Runner 2-6        6A    1",
      "   $1.50   Exacta   Box  1     1     Runner 2-1        1     6      $3.00",
      "                         2     3     Runner 2-3        3     4",
      "   **** Quendle - www.halverix.example **** 4242 - Spring Meeting at ****",
      "   Ticket#:  2      Race:  1 - Opener             Bettor: Sam",
      "   Amount  Type         Pick  Bet#   Name             Pgm#   PP     Bet Total",
      "   $10.00  Win           1     4     Runner 1-4        4     3      $10.00",
  };
  ASSERT_EQ(lines.size(), expected.size()) << lines.join(u'\n').toStdString();
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString()) << i;
}

}  // namespace
