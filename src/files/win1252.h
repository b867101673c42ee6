#pragma once
// The program's files are 8-bit Windows-1252 text; inside the program text is UTF-8. These two
// conversions are the only place where the two meet. Every byte has a character (the five bytes
// the code page leaves undefined stand for U+0081, U+008D, U+008F, U+0090 and U+009D), so any
// file converts to UTF-8 and back byte for byte.
#include <string>
#include <string_view>

namespace q {

std::string Win1252ToUtf8(std::string_view bytes);
// A character the code page cannot hold, and a byte that is not valid UTF-8, is written as "?".
std::string Utf8ToWin1252(std::string_view text);

}  // namespace q
