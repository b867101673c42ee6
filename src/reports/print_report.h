#pragma once
// The print dialog's OK: the font size check, the printer set up in "Courier" with the lines per
// page, and the chosen report run as one print job that is sent whole or not at all.
#include <cstdint>
#include <string>

#include "reports/report_page.h"

namespace q {

class BetListView;

// The reports of the print dialog's list, by item data.
enum ReportCode : int {
  rcNone = 0,
  rcRaceCard = 1,
  rcBettors = 2,
  rcListedBets = 3,
  rcOdds = 4,
};
inline constexpr const char* kReportRaceCard = "Race Card w/Results";
inline constexpr const char* kReportBettors = "Bettors";
inline constexpr const char* kReportListedBets = "Listed Bets";
inline constexpr const char* kReportOdds = "Current Odds for selected race!";

inline constexpr const char* kMsgFontSize = "Font Size is too small or too large!\r\nPlease change it to a font size between 2 and 72.";
inline constexpr const char* kMsgSelectReport = "Select a report to print";
inline constexpr const char* kMsgShowBetList = "Please display the list of bets to print\n\rusing View/List Bets";
inline constexpr const char* kMsgReportSent = "Report has been sent to printer";
inline constexpr const char* kMsgNotPrinted =
    "The report was not printed: the printer reported an error (Printer error).\r\n"
    "Please check the printer with File/Page Setup, then print again.";
inline constexpr const char* kMsgNothingToPrint = "There is nothing to print: no race of the race card has a name.";

// What the print dialog's OK asks of the windows around it.
class PrintHost {
 public:
  virtual ~PrintHost() = default;
  virtual void FocusFontSize() = 0;
  // The bet list window when it is the main window's active child window, else nullptr.
  virtual BetListView* ActiveBetList() = 0;
  // The odds report chooser, modal; false when it was cancelled (AbortFlag set). It leaves the
  // race in SelRace and the report code in SelBetType.
  virtual bool ChooseOddsReport() = 0;
  // The hourglass pointer on or off.
  virtual void SetBusy(bool busy) = 0;
  virtual PageHead Head() = 0;
};

enum class PrintOutcome { StayOpen, Close };

// Runs OK for the font size text and the selected report (rcNone when none is selected). Errors
// other than the printer's are raised for the dialog's handler after the report's job has been
// dropped.
PrintOutcome PrintSelectedReport(const std::string& fontSizeText, int report, PrintHost& host);

// The font size the dialog opens with: ReportFontSize when it lies in 2 to 72, else 8.
int16_t OpeningFontSize();

}  // namespace q
