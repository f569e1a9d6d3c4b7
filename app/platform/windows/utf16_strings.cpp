#include "platform/windows/utf16_strings.h"

#include <algorithm>
#include <cstdint>

namespace dravolin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Appends `codePoint` as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint) {
  const auto byte = [](char32_t bits) { return static_cast<char>(static_cast<unsigned char>(bits)); };
  if (codePoint < 0x80) {
    out += byte(codePoint);
  } else if (codePoint < 0x800) {
    out += byte(0xC0 | (codePoint >> 6));
    out += byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += byte(0xE0 | (codePoint >> 12));
    out += byte(0x80 | ((codePoint >> 6) & 0x3F));
    out += byte(0x80 | (codePoint & 0x3F));
  } else {
    out += byte(0xF0 | (codePoint >> 18));
    out += byte(0x80 | ((codePoint >> 12) & 0x3F));
    out += byte(0x80 | ((codePoint >> 6) & 0x3F));
    out += byte(0x80 | (codePoint & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
  } else {
    const char32_t offset = codePoint - 0x10000;
    out += static_cast<char16_t>(0xD800 + (offset >> 10));
    out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
  }
}

// Decodes one code point at `text[i]` and moves `i` past it; ill-formed bytes give U+FFFD
// and are skipped one at a time.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // Continuation bytes, payload bits of the lead byte, smallest code point of that length.
  struct Shape {
    std::size_t length;
    unsigned char payload;
    char32_t minimum;
  };
  const Shape shape = (lead & 0xE0) == 0xC0   ? Shape{1, 0x1F, 0x80}
                      : (lead & 0xF0) == 0xE0 ? Shape{2, 0x0F, 0x800}
                      : (lead & 0xF8) == 0xF0 ? Shape{3, 0x07, 0x10000}
                                              : Shape{0, 0, 0};
  if (shape.length == 0) return kReplacement;
  const std::size_t length = shape.length;
  const char32_t minimum = shape.minimum;
  char32_t codePoint = lead & shape.payload;
  if (text.size() - i < length) return kReplacement;
  for (std::size_t k = 0; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000)) return kReplacement;
  i += length;
  return codePoint;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) appendUtf16(out, decodeUtf8(text, i));
  return out;
}

std::string utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

WinBuffer<char16_t> stringToWchar(WinAllocator& allocator, std::string_view text) {
  const auto units = utf8ToUtf16(text);
  WinBuffer<char16_t> buffer(allocator, units.size() + 1);  // the allocation is zero-filled: the 0 is there
  std::copy(units.begin(), units.end(), buffer.data());
  return buffer;
}

std::string wcharArrayToString(const char16_t* units, std::size_t max) {
  const auto end = std::find(units, units + max, u'\0');
  return utf16ToUtf8(std::u16string_view(units, static_cast<std::size_t>(end - units)));
}

}  // namespace dravolin
