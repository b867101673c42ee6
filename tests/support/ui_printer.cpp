/*
 * Keeps print output in memory as jobs, pages and lines, so that a test can read back what a
 * window printed. Output goes to the last line of the last page of the last job, so BeginJob has
 * to run before any text, line end or page change. BeginJob, BeginPage and LineEnded each leave
 * one open line for the next text, and ClosePage takes it away again if nothing was put there.
 */
#include "support/ui_printer.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace qtest {

std::string PrintedLine::Text() const {
  std::string s;
  int column = 1;
  for (const PrintedItem& item : Items) {
    // After "ab" the column is 3, so an item at column 5 gets two blanks; an item at or left of
    // the current column follows without any.
    if (item.Column > column) {
      s.append(static_cast<size_t>(item.Column - column), ' ');
      column = item.Column;
    }
    s += item.Text;
    for (unsigned char c : item.Text)
      if ((c & 0xC0) != 0x80) ++column;
  }
  return s;
}

std::vector<std::string> PrintedPage::Texts() const {
  std::vector<std::string> out;
  for (const PrintedLine& line : Lines) out.push_back(line.Text());
  return out;
}

const PrintedJob& RecordingPrinter::LastJob() const {
  static const PrintedJob none;
  if (jobs_.empty()) {
    ADD_FAILURE() << "Nothing was printed";
    return none;
  }
  return jobs_.back();
}

int RecordingPrinter::EndedJobs() const {
  int n = 0;
  for (const PrintedJob& j : jobs_) n += j.Ended;
  return n;
}

void RecordingPrinter::CheckPrinter() const {
  if (noPrinter_) q::Raise(q::ErrPrinter);
}

int RecordingPrinter::Copies() {
  CheckPrinter();
  return copies_;
}

void RecordingPrinter::SetCopies(int copies) {
  CheckPrinter();
  copies_ = copies < 1 ? 1 : copies;
}

double RecordingPrinter::PrintableHeight() {
  CheckPrinter();
  return printableHeight_;
}

double RecordingPrinter::TextHeight(const std::string& text) {
  CheckPrinter();
  double lines = 1;
  // "a\nb" is two lines: 480 twips at size 10 with no height set.
  for (char c : text) lines += c == '\n';
  return lines * (lineHeight_ ? *lineHeight_ : FontSize() * 24.0);
}

void RecordingPrinter::BeginJob() {
  CheckPrinter();
  PrintedJob job;
  job.Copies = copies_;
  job.Pages.emplace_back();
  job.Pages.back().Lines.emplace_back();
  jobs_.push_back(std::move(job));
}

void RecordingPrinter::ClosePage() {
  std::vector<PrintedLine>& lines = Page().Lines;
  if (!lines.empty() && !lines.back().Ended && lines.back().Items.empty()) lines.pop_back();
}

void RecordingPrinter::BeginPage() {
  ClosePage();
  jobs_.back().Pages.emplace_back();
  Page().Lines.emplace_back();
}

void RecordingPrinter::PutText(int column, double, const std::string& text) {
  Page().Lines.back().Items.push_back({column, text, FontBold(), FontName(), FontSize()});
}

void RecordingPrinter::LineEnded() {
  Page().Lines.back().Ended = true;
  Page().Lines.emplace_back();
}

void RecordingPrinter::FinishJob() {
  ClosePage();
  jobs_.back().Ended = true;
}

void RecordingPrinter::AbortJob() {
  ClosePage();
  jobs_.back().Aborted = true;
}

}  // namespace qtest
