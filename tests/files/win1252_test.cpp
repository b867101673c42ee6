#include "files/win1252.h"

#include <gtest/gtest.h>

using namespace q;

namespace {

TEST(Win1252Test, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = Win1252ToUtf8(all);
  EXPECT_EQ(Utf8ToWin1252(utf8), all);
}

TEST(Win1252Test, CodePageCharacters) {
  EXPECT_EQ(Win1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(Win1252ToUtf8("\xE9"), "\xC3\xA9");
  EXPECT_EQ(Win1252ToUtf8("\x93q\x94"), "\xE2\x80\x9Cq\xE2\x80\x9D");
  // The five undefined bytes stand for the control characters of their values.
  EXPECT_EQ(Win1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
  EXPECT_EQ(Utf8ToWin1252("\xC2\x81\xC2\x9D"), "\x81\x9D");
}

TEST(Win1252Test, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
  EXPECT_EQ(Utf8ToWin1252("a\xE4\xB8\xAD" "b"), "a?b");           // a CJK character
  EXPECT_EQ(Utf8ToWin1252("\xF0\x9F\x8F\x87"), "?");              // an emoji, four bytes, one mark
  EXPECT_EQ(Utf8ToWin1252("\xC2\x80"), "?");                      // U+0080 is not the euro sign
  EXPECT_EQ(Utf8ToWin1252("x\xFF\xC3"), "x??");                   // not UTF-8 at all
  EXPECT_EQ(Utf8ToWin1252("\xED\xA0\x80"), "???");                // a surrogate half
  EXPECT_EQ(Utf8ToWin1252("plain text"), "plain text");
}

}  // namespace
