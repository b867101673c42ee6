/*
 * Prints the shared page header and restarts the line count below it, so that reports can decide
 * their next break, and supplies the text helpers that cut or align by UTF-8 characters rather
 * than bytes.
 */
#include "reports/report_page.h"

#include "core/text.h"
#include "files/racecard_file.h"  // kProductName

namespace q {

std::string ReportPage::NumberItem(long long n) { return Str(n) + " "; }

void ReportPage::PrintPageHeader(const std::string& title) {
  if (FirstPage) {
    PageNbr = 1;
    FirstPage = false;
  } else {
    ++PageNbr;
    P.NewPage();
  }
  P.SetFontBold(false);
  P.Print(" ");
  P.EndLine();
  P.Print(" ");
  P.EndLine();
  P.SetFontBold(true);
  P.PrintAt(4, kProductName);
  P.PrintAt(50, title);
  P.PrintAt(110, "Page " + NumberItem(PageNbr));
  P.EndLine();
  P.PrintAt(4, std::string(kMakerLine) + kMakerWebAddress);
  P.EndLine();
  P.SetFontBold(false);
  P.EndLine();
  P.PrintAt(4, Left(head_.RaceCardTitle, 30) + std::string(6, ' ') + head_.Today + std::string(6, ' ') +
                   Left(head_.FilePath, 60));
  P.EndLine();
  P.EndLine();
  // Matches the seven EndLine calls above; a header line added or removed must change it too.
  LineCount = 7;
}

std::string Left(const std::string& text, size_t n) {
  size_t chars = 0, i = 0;
  for (; i < text.size(); ++i) {
    // Continuation bytes are passed over before the limit is tested, so the cut never falls inside
    // a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == n) break;
    ++chars;
  }
  return text.substr(0, i);
}

std::string FitColumn(const std::string& text, int width) {
  if (width > 80) return std::string();
  std::string trimmed = Trim(text);
  int length = 0;
  for (unsigned char c : trimmed) length += (c & 0xC0) != 0x80;
  if (length < width) return std::string(static_cast<size_t>(width - length), ' ') + trimmed;
  return trimmed;
}

}  // namespace q
