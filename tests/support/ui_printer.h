#pragma once
// A printer that keeps what was printed: jobs, their pages, the pages' lines and each line's
// items (column, text, bold, font). The printable height and the height of a line are the
// test's to choose. Installs itself for its lifetime.
#include <optional>
#include <string>
#include <vector>

#include "core/printer.h"

namespace qtest {

struct PrintedItem {
  int Column = 1;
  std::string Text;
  bool Bold = false;
  std::string FontName;
  double FontSize = 0;
};

struct PrintedLine {
  std::vector<PrintedItem> Items;
  bool Ended = false;  // closed by a line end (the last line of a page may be left open)
  // The line as text: each item from its column, blanks before it.
  std::string Text() const;
};

struct PrintedPage {
  std::vector<PrintedLine> Lines;
  std::vector<std::string> Texts() const;  // Text() of every line
};

struct PrintedJob {
  std::vector<PrintedPage> Pages;
  bool Ended = false;  // sent by EndDoc
  bool Aborted = false;  // dropped by AbortDoc: nothing of it was printed
  int Copies = 1;      // copies the printer was set to when the job started
};

class RecordingPrinter : public q::Printer {
 public:

  // Printable height in twips (default 15000) and the height of a line (default: 24 twips per
  // point of the font size, 240 at size 10).
  void SetPrintableHeight(double twips) { printableHeight_ = twips; }
  void SetLineHeight(double twips) { lineHeight_ = twips; }
  // No printer: every use raises error 482, as the system printer does when there is none.
  void SetNoPrinter(bool none) { noPrinter_ = none; }

  const std::vector<PrintedJob>& Jobs() const { return jobs_; }
  const PrintedJob& LastJob() const;
  int EndedJobs() const;
  void Clear() { jobs_.clear(); }

  int Copies() override;
  void SetCopies(int copies) override;
  double PrintableHeight() override;
  double TextHeight(const std::string& text) override;

 protected:
  void BeginJob() override;
  void BeginPage() override;
  void PutText(int column, double topTwips, const std::string& text) override;
  void LineEnded() override;
  void FinishJob() override;
  void AbortJob() override;

 private:
  void CheckPrinter() const;
  PrintedPage& Page() { return jobs_.back().Pages.back(); }
  void ClosePage();

  q::ScopedPort<q::Printer> use_{*this};
  std::vector<PrintedJob> jobs_;
  double printableHeight_ = 15000;
  std::optional<double> lineHeight_;
  bool noPrinter_ = false;
  int copies_ = 1;
};

}  // namespace qtest
