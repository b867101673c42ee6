#pragma once
// Tickets through the program's Qt printer, written to a PDF instead of a printer
// (support/pdf_device.h) and read back as text: the character columns of a ticket hold in the
// real Courier.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace trantest {

// The PDF's lines that hold text, in the tickets' own columns. A Courier character of 10 points is
// 6 points wide: pdftotext lays the text out in columns of that pitch, so a column of the page is
// a column of its text; the left margin is taken off so that the banner's first "*" stands in
// column 4, where the ticket puts it.
inline QStringList TicketPdfLines(const QString& pdftotext, const QString& pdf) {
  QProcess run;
  run.start(pdftotext, {"-layout", "-fixed", "6", pdf, "-"});
  EXPECT_TRUE(run.waitForFinished(30000));
  QStringList lines;
  for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line;
  const int margin = static_cast<int>(lines.value(0).indexOf(u'*')) - 3;
  EXPECT_GE(margin, 0) << lines.join(u'\n').toStdString();
  if (margin > 0)
    for (QString& line : lines) line = line.mid(margin);
  return lines;
}

}  // namespace trantest
