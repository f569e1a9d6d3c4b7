#include "features/monitors/edid/edid_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dravolin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A base block naming "VX27" from Orravan.
Bytes orravanBlock() {
  Bytes bytes(128, 0);
  const std::uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x3E, 0x56};
  std::copy(std::begin(header), std::end(header), bytes.begin());
  const std::uint8_t name[] = {0x00, 0x00, 0x00, 0xFC, 0x00, 'V', 'X', '2', '7', 0x0A};
  std::copy(std::begin(name), std::end(name), bytes.begin() + 54);
  return bytes;
}

std::string spacedHex(const Bytes& bytes, const std::string& prefix, const std::string& separator,
                      std::size_t perLine) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text += prefix;
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0x0F];
    text += (i + 1) % perLine == 0 ? "\n" : separator;
  }
  return text;
}

std::string errorOf(const Result<EdidData>& result) { return result.ok() ? "(parsed)" : result.error().message; }

TEST(EdidInput, AcceptsTheCommonHexDumpShapes) {
  const auto block = orravanBlock();
  const std::string dumps[] = {
      spacedHex(block, "", " ", 16),    // "00 ff ff …" in lines of 16
      spacedHex(block, "", "", 32),     // a solid run of digits per line
      spacedHex(block, "0x", ", ", 8),  // a C array body
      "  " + spacedHex(block, "0X", ",", 12) + "\r\n\t",
  };
  for (const auto& dump : dumps) {
    const auto bytes = decodeHexDump(dump);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    EXPECT_EQ(bytes.value(), block);
    const auto edid = parseEdidHexDump(dump);
    ASSERT_TRUE(edid.ok()) << edid.error().message;
    EXPECT_EQ(edid.value().manufacturerId, "ORV");
    EXPECT_EQ(edid.value().monitorName(), "VX27");
  }
  EXPECT_EQ(decodeHexDump("0x0, 0xA,0xff").value(), (Bytes{0x00, 0x0A, 0xFF})) << "a prefixed single digit is a byte";
}

TEST(EdidInput, ExplainsMalformedHexDumps) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const auto& [text, message] : {
           Case{"00 ff fg", "not a hex dump: 'g' at offset 7 is not a hex digit"},
           Case{"00 fff", "not a hex dump: \"fff\" at offset 3 has an odd number of hex digits"},
           Case{"0x, 00", "not a hex dump: \"0x\" at offset 0 has no digits"},
           Case{"0x0102", "not a hex dump: \"0x0102\" at offset 0 is more than one byte"},
           Case{"00;ff", "not a hex dump: ';' at offset 2 is not a hex digit"},
           Case{"00 \x01", "not a hex dump: byte 0x01 at offset 3 is not a hex digit"},
       }) {
    const auto bytes = decodeHexDump(text);
    ASSERT_FALSE(bytes.ok()) << text;
    EXPECT_EQ(bytes.error().message, message);
    EXPECT_EQ(errorOf(parseEdidHexDump(text)), message);
  }
}

TEST(EdidInput, ExplainsBytesThatAreNoBaseBlock) {
  auto block = orravanBlock();
  EXPECT_EQ(errorOf(parseEdidBytes(Bytes(block.begin(), block.begin() + 127))),
            "not an EDID: 127 bytes, a base block has 128");
  EXPECT_EQ(errorOf(parseEdidHexDump("")), "not an EDID: 0 bytes, a base block has 128");
  block[7] = 0xFF;
  EXPECT_EQ(errorOf(parseEdidBytes(block)),
            "not an EDID: the first 8 bytes are not the header 00 FF FF FF FF FF FF 00");
}

TEST(EdidInput, TellsRawFilesFromHexDumps) {
  const auto block = orravanBlock();
  auto withExtension = block;
  withExtension.resize(256, 0x20);  // an extension that happens to look like text must not matter
  const auto raw = parseEdidFileContents(withExtension);
  ASSERT_TRUE(raw.ok()) << raw.error().message;
  EXPECT_EQ(raw.value().monitorName(), "VX27");

  const auto dumpText = spacedHex(block, "", " ", 16);
  const auto dump = parseEdidFileContents(Bytes(dumpText.begin(), dumpText.end()));
  ASSERT_TRUE(dump.ok()) << dump.error().message;
  EXPECT_EQ(dump.value().monitorName(), "VX27");

  const std::string prose = "this is not an EDID\n";
  EXPECT_EQ(errorOf(parseEdidFileContents(Bytes(prose.begin(), prose.end()))),
            "not a hex dump: 't' at offset 0 is not a hex digit");
  EXPECT_EQ(errorOf(parseEdidFileContents(Bytes(200, 0xAB))),
            "not an EDID: the first 8 bytes are not the header 00 FF FF FF FF FF FF 00");
}

}  // namespace
}  // namespace dravolin
