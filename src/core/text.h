#pragma once
// Text rules shared by windows, files and reports: the two number-to-text conversions, the
// leading-number conversion of text boxes, and the quote replacement applied before writing.
#include <string>
#include <string_view>

#include "core/money.h"

namespace q {

// Number to text with a leading blank before a non-negative number: 3 gives " 3", -3 gives "-3".
std::string Str(long long v);
std::string Str(double v);
// Plain number to text: 3 gives "3".
std::string CStr(long long v);
std::string CStr(double v);

// Leading-number conversion: leading blanks skipped, "," separators skipped, reading stops at the
// first character that cannot continue the number; "12abc" reads 12, "" reads 0.
double Val(std::string_view text);
// The same reading straight into money, without passing through a double.
Money ValMoney(std::string_view text);

// Every double quote becomes an apostrophe; `s` is changed too. Returns the result.
std::string FixQuotes(std::string& s);
// Overwrites each occurrence of `find` in `s` by `repl` without changing the length of `s`.
std::string ReplaceText(std::string& s, const std::string& find, const std::string& repl);

// Windows-style upper case of ASCII letters, for comparisons that ignore case.
std::string ToUpperAscii(std::string_view s);
std::string Trim(std::string_view s);

}  // namespace q
