#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/windows/win_allocator.h"

// Strings cross the Windows API as UTF-16; the rest of the application speaks UTF-8.

namespace dravolin {

// Ill-formed input (bad UTF-8, lone surrogates) becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view units);

// `text` as a 0-terminated UTF-16 string in a native buffer of 2 × units + 2 bytes.
WinBuffer<char16_t> stringToWchar(WinAllocator& allocator, std::string_view text);

// A fixed UTF-16 field: at most `max` units, stopping before the first 0.
std::string wcharArrayToString(const char16_t* units, std::size_t max);

template <std::size_t N>
std::string wcharArrayToString(const char16_t (&units)[N]) {
  return wcharArrayToString(units, N);
}

}  // namespace dravolin
