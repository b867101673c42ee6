#pragma once
// The page frame every printed report shares: the page header at the top of each page, the page
// number, and the line count by which a report decides where a new page starts. Reports are laid
// out in character columns on q::Printer (core/printer.h), in the fixed-pitch font "Courier".
#include <cstdint>
#include <string>
#include <utility>

#include "core/maker.h"
#include "core/printer.h"

namespace q {

inline constexpr const char* kMakerLine = "by Halverix, Inc. ";
inline constexpr const char* kReportFontName = "Courier";

// What the page header shows besides the report's title.
struct PageHead {
  std::string RaceCardTitle;
  std::string Today;     // today's date in the system's long date format
  std::string FilePath;  // the race card file most recently opened or saved (the first recent file)
};

class ReportPage {
 public:
  ReportPage(Printer& printer, PageHead head, int linesPerPage)
      : P(printer), head_(std::move(head)), LinesPerPage(linesPerPage) {}

  // Starts a page (the first one opens the job) and prints the seven header lines; LineCount 7.
  void PrintPageHeader(const std::string& title);
  // Whether LineCount + `more` lines pass the page; if so, a new page with the header of `title`.
  void BreakIfPast(int more, const std::string& title) {
    if (LineCount + more > LinesPerPage) PrintPageHeader(title);
  }
  // Text at a column as a number prints: a blank before a number that is not negative, one after.
  static std::string NumberItem(long long n);

  Printer& P;

 private:
  PageHead head_;

 public:
  bool FirstPage = true;
  int PageNbr = 0;
  int LineCount = 0;
  int BlockLines = 0;
  int LinesPerPage = 0;
};

// Right-aligns a text (its surrounding blanks removed) in a field of `width` columns; a text as
// wide as the field or wider comes back whole, so a figure is never cut. Empty above width 80.
std::string FitColumn(const std::string& text, int width);

// The first `n` characters of a text (UTF-8: characters, not bytes).
std::string Left(const std::string& text, size_t n);

}  // namespace q
