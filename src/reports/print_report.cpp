#include "reports/print_report.h"

#include <cmath>
#include <optional>

#include "core/errors.h"
#include "core/rounding.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "reports/reports.h"

namespace q {
namespace {

constexpr int kMinFontSize = 2, kMaxFontSize = 72;

// Lines per page: the printable height less 100 twips, in heights of the text "1".
int16_t LinesPerPageOf(Printer& p) {
  const double height = p.TextHeight("1");
  if (height == 0) Raise(ErrDivisionByZero);
  return To16(static_cast<long long>(std::floor((std::round(p.PrintableHeight()) - 100) / height)));
}

struct Busy {
  PrintHost& Host;
  explicit Busy(PrintHost& host) : Host(host) { Host.SetBusy(true); }
  ~Busy() { Host.SetBusy(false); }
};

}  // namespace

int16_t OpeningFontSize() {
  const int16_t size = g.card.ReportFontSize;
  return size >= kMinFontSize && size <= kMaxFontSize ? size : 8;
}

PrintOutcome PrintSelectedReport(const std::string& fontSizeText, int report, PrintHost& host) {
  // The size is taken whole (halves to the even neighbour) before it is checked, so 72.4 prints
  // in 72 and 1.5 in 2.
  const double fontSize = RoundHalfEven(Val(fontSizeText), 0);
  if (fontSize < kMinFontSize || fontSize > kMaxFontSize) {
    Beep();
    MsgBox(kMsgFontSize, vbOKOnly + vbExclamation);
    host.FocusFontSize();
    return PrintOutcome::StayOpen;
  }

  Printer& p = Port<Printer>::Get();
  std::optional<Busy> busy(std::in_place, host);
  ReportPage* running = nullptr;
  try {
    // Pages still held in an open job (the betting window's tickets) go to the printer first.
    p.EndDoc();
    p.SetFontName(kReportFontName);
    p.SetFontSize(fontSize);
    p.SetFontBold(true);
    g.LinesPerPage = LinesPerPageOf(p);
    if (report == rcNone) {
      busy.reset();
      Beep();
      MsgBox(kMsgSelectReport, vbOKOnly + vbExclamation);
      return PrintOutcome::StayOpen;
    }

    ReportPage page(p, host.Head(), g.LinesPerPage);
    running = &page;
    switch (report) {
      case rcRaceCard: PrintRaceCardReport(page); break;
      case rcBettors: PrintBettorListing(page); break;
      case rcListedBets: {
        BetListView* list = host.ActiveBetList();
        if (!list) {
          busy.reset();
          Beep();
          MsgBox(kMsgShowBetList, vbOKOnly);
          return PrintOutcome::Close;
        }
        PrintListedBets(page, *list);
        break;
      }
      case rcOdds:
        busy.reset();
        if (!host.ChooseOddsReport() || g.SelRace > kRaceCount) return PrintOutcome::StayOpen;
        busy.emplace(host);
        PrintOddsReport(page, g.SelRace, g.payouts.SelBetType);
        break;
      default: Raise(ErrInvalidCall);
    }
    p.EndDoc();
    running = nullptr;
    busy.reset();
    // Only a report that was printed says so.
    MsgBox(page.PageNbr > 0 ? kMsgReportSent : kMsgNothingToPrint, vbOKOnly);
    return PrintOutcome::Close;
  } catch (const RuntimeError& e) {
    // A report that failed is dropped whole, never sent half printed with the next job.
    if (running) p.AbortDoc();
    if (e.Number != ErrPrinter) throw;
    busy.reset();
    Beep();
    MsgBox(kMsgNotPrinted, vbOKOnly + vbExclamation);
    return PrintOutcome::StayOpen;
  } catch (...) {
    if (running) p.AbortDoc();
    throw;
  }
}

}  // namespace q
