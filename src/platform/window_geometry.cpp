/*
 * Carries a window's place between the settings store and the screen, in twips. Restore keeps both
 * the values it read and the pixels they came to, and Save compares the window with those pixels.
 * A window still in that place gets the values read written back, so rounding does not creep into
 * the store; otherwise it is measured afresh, as it is when Restore was not called first.
 */
#include "platform/window_geometry.h"

#include <QWidget>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/text.h"
#include "core/ui_port.h"
#include "platform/settings.h"
#include "platform/twips.h"

namespace plat {
namespace {

constexpr const char* kSection = "Settings";

double ReadTwips(std::string_view key, double missing) {
  std::string text = q::Trim(GetSetting(q::kAppTitle, kSection, std::string(key), ""));
  if (text.empty()) return missing;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one finite number, so "120x" and "1,5" both count as missing.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return missing;
  if (value < INT32_MIN || value > INT32_MAX) return missing;
  return value;
}

// Plain decimal digits, as the values are read: a whole number without a point.
std::string TwipsText(double value) {
  if (value == std::trunc(value)) return std::to_string(static_cast<long long>(value));
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  // A tiny fraction such as 1e-100 does not fit the buffer in fixed form and falls back to
  // to_string's six decimals.
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

void WriteTwips(std::string_view key, double value) {
  SaveSetting(q::kAppTitle, kSection, std::string(key), TwipsText(value));
}

}  // namespace

StoredPlace RememberedGeometry::Read() const {
  const GeometrySettings& s = settings_;
  StoredPlace p{ReadTwips(s.Left, s.DefaultLeft), ReadTwips(s.Top, s.DefaultTop), 0, 0};
  // Either coordinate below the limit resets both, even when the other one is acceptable.
  if (p.Left < s.ResetBelow || p.Top < s.ResetBelow) {
    p.Left = s.DefaultLeft;
    p.Top = s.DefaultTop;
  }
  if (KeepsSize()) {
    p.Width = ReadTwips(s.Width, s.DefaultWidth);
    p.Height = ReadTwips(s.Height, s.DefaultHeight);
    if (p.Width < s.MinWidth) p.Width = s.MinWidth;
    if (p.Height < s.MinHeight) p.Height = s.MinHeight;
  }
  return p;
}

StoredPlace RememberedGeometry::Restore(QWidget* window) {
  read_ = Read();
  if (KeepsSize()) {
    SetGeometryTwips(window, read_.Left, read_.Top, read_.Width, read_.Height);
  } else {
    MoveTwips(window, read_.Left, read_.Top);
  }
  // Where the window was asked to be, not where it went: a window that could not take the place
  // read (held to a minimum size, say) writes where it is.
  pixelLeft_ = TwipsToPixelsX(read_.Left);
  pixelTop_ = TwipsToPixelsY(read_.Top);
  pixelWidth_ = TwipsToPixelsX(read_.Width);
  pixelHeight_ = TwipsToPixelsY(read_.Height);
  restored_ = true;
  return read_;
}

void RememberedGeometry::Save(const QWidget* window) const {
  // In these states the window does not have its normal size and place, so the values already
  // stored are left alone.
  if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) return;
  // At 96 dpi a stored 1000 becomes pixel 67, which would measure as 1005; matching pixels let
  // 1000 be written again.
  bool unmoved = restored_ && window->x() == pixelLeft_ && window->y() == pixelTop_ &&
                 (!KeepsSize() || (window->width() == pixelWidth_ && window->height() == pixelHeight_));
  StoredPlace p = read_;
  if (!unmoved) {
    TwipsRect now = GeometryTwips(window);
    p = {static_cast<double>(now.Left), static_cast<double>(now.Top), static_cast<double>(now.Width),
         static_cast<double>(now.Height)};
  }
  WriteTwips(settings_.Left, p.Left);
  WriteTwips(settings_.Top, p.Top);
  if (!KeepsSize()) return;
  WriteTwips(settings_.Width, p.Width);
  WriteTwips(settings_.Height, p.Height);
}

}  // namespace plat
