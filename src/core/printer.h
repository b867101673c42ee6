#pragma once
// The printer as tickets and reports use it: a font, a page measured in twips, and text laid out
// in character columns with tab positioning. Free of any window system, so the printing routines
// can live with the logic and be tested against a recording printer.
//
// Column rule: text printed at column n starts at column n of the current line, or at column n
// of the next line when the current line has already passed column n. A line end closes the line.
// A job opens with the first output and stays open until EndDoc. Text that would run below the
// bottom of the page goes on a new page by itself.
//
// Every ticket and report goes to q::Port<Printer>. The program installs the system's printer at
// start-up (platform/printer_qt.h); tests install a recording one.
#include <cstddef>
#include <string>

#include "core/port.h"

namespace q {

class Printer {
 public:
  // Stands in while no printer is installed: every use is the printer error (482).
  static Printer& Fallback();
  virtual ~Printer() = default;

  // The font of the text printed from now on. "Courier" is the fixed-pitch font of tickets and
  // reports. Sizes are in points.
  void SetFontName(const std::string& name) { fontName_ = name; }
  const std::string& FontName() const { return fontName_; }
  void SetFontSize(double points) { fontSize_ = points; }
  double FontSize() const { return fontSize_; }
  void SetFontBold(bool bold) { bold_ = bold; }
  bool FontBold() const { return bold_; }

  // Number of copies the printer is set to. Without a printer these raise error 482.
  virtual int Copies() = 0;
  virtual void SetCopies(int copies) = 0;
  // Height of a page's printable area, and of a text in the current font, in twips (1/1440 inch).
  // Without a printer these raise error 482.
  virtual double PrintableHeight() = 0;
  virtual double TextHeight(const std::string& text) = 0;

  // Text at `column` (1 = the left margin) by the column rule; the line stays open.
  void PrintAt(int column, const std::string& text) {
    OpenJob();
    if (column < 1) column = 1;
    if (column_ > column) EndLine();
    column_ = column;
    Put(text);
  }
  // Text at the current column; the line stays open.
  void Print(const std::string& text) {
    OpenJob();
    Put(text);
  }
  // Closes the current line (an empty line when nothing was printed on it).
  void EndLine() {
    OpenJob();
    top_ += TextHeight("1");
    column_ = 1;
    LineEnded();
  }
  void NewPage() {
    OpenJob();
    StartNewPage();
  }
  // Sends the open job to the printer; does nothing when no job is open.
  void EndDoc() {
    if (!jobOpen_) return;
    jobOpen_ = false;
    top_ = 0;
    column_ = 1;
    FinishJob();
  }
  // Drops the open job without printing it (a report that failed half way); does nothing when
  // no job is open.
  void AbortDoc() {
    if (!jobOpen_) return;
    jobOpen_ = false;
    top_ = 0;
    column_ = 1;
    AbortJob();
  }

  bool JobOpen() const { return jobOpen_; }
  int Column() const { return column_; }  // where the next text starts

 protected:
  // Starts a job; raises error 482 ("Printer error") when none can start (no printer).
  virtual void BeginJob() = 0;
  // Every page after the first one of a job.
  virtual void BeginPage() = 0;
  // Draws `text` in the current font at `column` of the line whose top is `topTwips` below the
  // top of the printable area.
  virtual void PutText(int column, double topTwips, const std::string& text) = 0;
  virtual void LineEnded() {}
  virtual void FinishJob() = 0;
  // Discards the open job; a printer that cannot discard one sends what it holds.
  virtual void AbortJob() { FinishJob(); }

  // Columns a text takes: one per character (UTF-8 continuation bytes take none).
  static int Columns(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++n;
    return n;
  }

 private:
  void OpenJob() {
    if (jobOpen_) return;
    BeginJob();  // may raise; the job then stays closed
    jobOpen_ = true;
    top_ = 0;
    column_ = 1;
  }
  void StartNewPage() {
    BeginPage();
    top_ = 0;
    column_ = 1;
  }
  void Put(const std::string& text) {
    // A line that would reach below the printable area starts the next page; the first line of a
    // page is always printed, however tall the font.
    if (top_ > 0 && top_ + TextHeight("1") > PrintableHeight()) {
      int column = column_;
      StartNewPage();
      column_ = column;
    }
    PutText(column_, top_, text);
    column_ += Columns(text);
  }

  std::string fontName_ = "Courier";
  double fontSize_ = 10;
  bool bold_ = false;
  bool jobOpen_ = false;
  double top_ = 0;  // twips from the top of the printable area to the current line
  int column_ = 1;
};

}  // namespace q
