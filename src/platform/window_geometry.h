#pragma once
// The place a window remembers between runs: its left, top, width and height in twips under the
// section "Settings" of the program's settings store, one key each, read back with the defaults
// and minimums the window gives and written only while the window is neither minimised nor
// maximised. Every window that remembers its place goes through this:
//   constexpr plat::GeometrySettings kOddsPlace = {.Left = "OddsLeft", .Top = "OddsTop",
//       .Width = "OddsWidth", .Height = "OddsHeight", .MinWidth = 5000, .MinHeight = 5000};
//   plat::RememberedGeometry place_{kOddsPlace};
//   place_.Restore(this);  // on load
//   place_.Save(this);     // on close
#include <limits>
#include <string_view>

class QWidget;

namespace plat {

struct GeometrySettings {
  // The keys; a window that keeps only its position leaves Width and Height empty.
  std::string_view Left, Top, Width = {}, Height = {};
  // What a missing value reads as (a value that is not a number, or is outside the 32-bit range
  // of the stored values, counts as missing).
  double DefaultLeft = 1000, DefaultTop = 1000, DefaultWidth = 0, DefaultHeight = 0;
  // A smaller width or height is raised to these.
  double MinWidth = 0, MinHeight = 0;
  // A left or top below this puts both back to their defaults (a window lost off the desktop).
  double ResetBelow = std::numeric_limits<double>::lowest();
};

// The place in twips, as read (after the defaults and minimums) or as written.
struct StoredPlace {
  double Left = 0, Top = 0, Width = 0, Height = 0;
};

class RememberedGeometry {
 public:
  explicit RememberedGeometry(const GeometrySettings& settings) : settings_(settings) {}

  // Reads the stored place and puts the window there (a window without stored size keeps its
  // size). Returns the place read.
  StoredPlace Restore(QWidget* window);
  // Writes the window's place back unless it is minimised, maximised or full screen. A window
  // whose pixel geometry is still what Restore gave it writes back the place Restore read, so a
  // window that was neither moved nor resized keeps its stored values exactly instead of
  // creeping through the rounding to whole pixels.
  void Save(const QWidget* window) const;

 private:
  bool KeepsSize() const { return !settings_.Width.empty(); }
  StoredPlace Read() const;

  GeometrySettings settings_;
  bool restored_ = false;
  StoredPlace read_;
  int pixelLeft_ = 0, pixelTop_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace plat
