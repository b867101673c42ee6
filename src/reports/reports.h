#pragma once
// The printed reports, each laid out in character columns on the page frame of report_page.h.
// A report starts with its first page header (page 1) and leaves the print job open, except the
// listed-bets report, which ends it; an error ends a report where it stands.
#include <cstdint>
#include <string>

#include "reports/report_page.h"

namespace q {

inline constexpr const char* kTitleRaceCard = "Race Card with Results";
inline constexpr const char* kTitleBettors = "Bettor Listing";
inline constexpr const char* kTitleBetListing = "Bet Listing";

// Every named race with its settings and racers and, once it has results, its finishers and the
// payouts for a $2.00 bet of the bets decided in it.
void PrintRaceCardReport(ReportPage& page);

// The pools and current odds of race `race` (0: races 1 to 20): `code` 0 every table, 99 the
// pools, 1 to 4 the Win, Place, Show or Exacta odds, 6 the Daily Double of the race and the next
// one, 62 that of the race before and the race.
void PrintOddsReport(ReportPage& page, int16_t race, int16_t code);

// The bettors, sorted by name, with phone, e-mail and their additional information.
void PrintBettorListing(ReportPage& page);

// What the bet list window shows, as the listed-bets report reads it.
class BetListView {
 public:
  virtual ~BetListView() = default;
  virtual int Rows() const = 0;  // row 0 holds the column heads
  virtual std::string Cell(int row, int col) const = 0;
  virtual std::string RaceText() const = 0;
  virtual std::string BettorText() const = 0;
  virtual std::string BetTypeText() const = 0;
  virtual bool AllBets() const = 0;  // "All Bets" rather than "Winners Only"
  virtual std::string TotalCaption() const = 0;
  virtual std::string WonCaption() const = 0;
  virtual std::string CollectedCaption() const = 0;
  virtual std::string DistributedCaption() const = 0;
  virtual std::string DueCaption() const = 0;
  // The grid is hidden while the report reads it.
  virtual void SetGridVisible(bool visible) = 0;
};

// The bet list as shown: its filters, every row of its grid and its totals; ends the job.
void PrintListedBets(ReportPage& page, BetListView& list);

// Payout texts of the race card report for a $2.00 bet: "No Pay" for a negative ratio; for a
// Daily Double or Pick pool, "Incomplt" for a sequence not yet complete.
std::string PayoutText(double ratio, int16_t roundTo);
std::string SequencePayoutText(double ratio, int16_t roundTo);

}  // namespace q
