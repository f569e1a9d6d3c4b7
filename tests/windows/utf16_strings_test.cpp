#include "platform/windows/utf16_strings.h"

#include "windows_test_support.h"

namespace dravolin {
namespace {

TEST(Utf16Strings, ConvertBothWaysAndReplaceIllFormedInput) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u""},
      {R"(\\.\DISPLAY1)", uR"(\\.\DISPLAY1)"},
      {"Orravan Incorporation — モニター", u"Orravan Incorporation — モニター"},
      {"\xF0\x9F\x96\xA5", u"\U0001F5A5"},  // outside the BMP: a surrogate pair
  };
  for (const auto& [utf8, utf16] : cases) {
    EXPECT_EQ(utf8ToUtf16(utf8), utf16) << utf8;
    EXPECT_EQ(utf16ToUtf8(utf16), utf8) << utf8;
  }
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t{0xD800}, u'b'}), "a\xEF\xBF\xBD" "b");  // lone surrogate
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t{0xDC00}}), "\xEF\xBF\xBD");
  EXPECT_EQ(utf8ToUtf16("a\xC3"), u"a\uFFFD");            // cut short
  EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");    // overlong, then a stray continuation byte
  EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
}

TEST(Utf16Strings, FixedFieldsStopAtTheFirstZeroOrTheirLength) {
  const char16_t field[8] = {u'D', u'E', u'L', u'L', u'\0', u'X', u'X', u'X'};
  EXPECT_EQ(wcharArrayToString(field), "DELL");
  const char16_t full[4] = {u'K', u'R', u'E', u'2'};  // no terminating 0
  EXPECT_EQ(wcharArrayToString(full), "KRE2");
  EXPECT_EQ(wcharArrayToString(field, 2), "DE");
}

class NativeStringTest : public testing_windows::FakeWin32Test {
 protected:
  WinAllocator allocator_{*win32_};
};

TEST_F(NativeStringTest, StringToWcharAllocatesTwoBytesPerUnitPlusTheTerminator) {
  {
    const auto text = stringToWchar(allocator_, "EDID\xF0\x9F\x96\xA5");  // 4 units + a surrogate pair
    EXPECT_EQ(std::u16string(text.data()), u"EDID\U0001F5A5");
    EXPECT_EQ(text[6], u'\0');
  }
  EXPECT_THAT(win32_->allocationSizes(), ::testing::ElementsAre(14U));
}

TEST_F(NativeStringTest, AFailedAllocationNamesItsSize) {
  win32_->failAllocationsOf = 10;
  try {
    (void)stringToWchar(allocator_, "EDID");
    FAIL() << "no error";
  } catch (const HeapAllocError& error) {
    EXPECT_STREQ(error.what(), "Bad state: HeapAlloc failed for 10 bytes");
  }
}

}  // namespace
}  // namespace dravolin
