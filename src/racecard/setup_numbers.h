#pragma once
// How the race card setup's number boxes read and show their values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace q {

// The shortest text that reads back as the same single-precision value, without a leading blank:
// 2.5, 0.1, 100.
std::string PercentText(float value);
// A double as a single; a value beyond the single range raises the overflow error.
float ToSingle(double value);

// Whether the whole text (blanks around it allowed) is a number: an optional sign, digits with
// "," separators, an optional point and decimals.
bool ReadsAsNumber(std::string_view text);
// "#,#.00" of a text that reads as a number; any other text (an empty one included) unchanged.
std::string FormatAmountText(std::string_view text);

// The whole number a 16-bit box stores, or nothing when it lies outside lo..hi: the box's leading
// number cut to its whole part, or the leading number itself (which must lie in the range)
// rounded, halves to even.
enum class WholeRule { RoundHalfEven, WholePart };
std::optional<int16_t> WholeInRange(std::string_view text, WholeRule rule, int lo, int hi);

}  // namespace q
