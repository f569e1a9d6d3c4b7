#include "features/monitors/edid/edid_input.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace dravolin {
namespace {

constexpr std::array<std::uint8_t, 8> kHeader{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == ',';
}

std::optional<std::uint8_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

// Quotes a character for an error message; control and non-ASCII bytes are shown by code.
std::string describeChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", byte);
  return std::string("byte ") + code;
}

Error hexError(std::string message) { return Error::failure("not a hex dump: " + std::move(message)); }

}  // namespace

Result<EdidData> parseEdidBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < EdidData::kBaseBlockSize) {
    return Error::failure("not an EDID: " + std::to_string(bytes.size()) + " bytes, a base block has 128");
  }
  if (!std::equal(kHeader.begin(), kHeader.end(), bytes.begin())) {
    return Error::failure("not an EDID: the first 8 bytes are not the header 00 FF FF FF FF FF FF 00");
  }
  // Length and header are all that parse checks, so it cannot refuse from here on.
  return *EdidData::parse(bytes);
}

Result<std::vector<std::uint8_t>> decodeHexDump(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  std::size_t position = 0;
  while (position < text.size()) {
    if (isSeparator(text[position])) {
      ++position;
      continue;
    }
    const std::size_t start = position;
    while (position < text.size() && !isSeparator(text[position])) ++position;
    std::string_view token = text.substr(start, position - start);
    const bool prefixed = token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
    std::size_t digitsAt = start;
    if (prefixed) {
      token.remove_prefix(2);
      digitsAt += 2;
      if (token.empty()) return hexError("\"0x\" at offset " + std::to_string(start) + " has no digits");
      if (token.size() > 2) {
        return hexError("\"0x" + std::string(token) + "\" at offset " + std::to_string(start) +
                        " is more than one byte");
      }
    }
    std::vector<std::uint8_t> digits;
    for (std::size_t i = 0; i < token.size(); ++i) {
      const auto digit = hexDigit(token[i]);
      if (!digit) {
        return hexError(describeChar(token[i]) + " at offset " + std::to_string(digitsAt + i) + " is not a hex digit");
      }
      digits.push_back(*digit);
    }
    if (prefixed && digits.size() == 1) {
      bytes.push_back(digits[0]);
    } else if (digits.size() % 2 != 0) {
      std::string message = "\"";
      message.append(token).append("\" at offset ").append(std::to_string(start)).append(" has an odd number of hex digits");
      return hexError(message);
    } else {
      for (std::size_t i = 0; i < digits.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(digits[i] << 4 | digits[i + 1]));
      }
    }
  }
  return bytes;
}

Result<EdidData> parseEdidHexDump(std::string_view text) {
  auto bytes = decodeHexDump(text);
  if (!bytes.ok()) return bytes.error();
  return parseEdidBytes(bytes.value());
}

Result<EdidData> parseEdidFileContents(std::span<const std::uint8_t> contents) {
  const bool isText = std::all_of(contents.begin(), contents.end(), [](std::uint8_t byte) {
    return (byte >= 0x20 && byte < 0x7F) || isSeparator(static_cast<char>(byte));
  });
  if (!isText) return parseEdidBytes(contents);
  return parseEdidHexDump(std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
}

}  // namespace dravolin
