#include "features/monitors/edid/edid_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace dravolin {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Slot = std::array<std::uint8_t, 18>;
constexpr std::array<std::size_t, 4> kSlotOffsets{54, 72, 90, 108};

Bytes baseBlock(std::uint8_t id0 = 0x04, std::uint8_t id1 = 0x72) {
  Bytes bytes(128, 0);
  const std::uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  std::copy(std::begin(header), std::end(header), bytes.begin());
  bytes[8] = id0;
  bytes[9] = id1;
  bytes[127] = 0x5A;  // deliberately not the checksum
  return bytes;
}

Slot displayDescriptor(std::uint8_t type, const std::string& payload = "") {
  Slot slot{};
  slot[3] = type;
  for (std::size_t i = 0; i < payload.size() && 5 + i < slot.size(); ++i)
    slot[5 + i] = static_cast<std::uint8_t>(payload[i]);
  return slot;
}

void putSlot(Bytes& bytes, std::size_t index, const Slot& slot) {
  std::copy(slot.begin(), slot.end(), bytes.begin() + static_cast<std::ptrdiff_t>(kSlotOffsets[index]));
}

EdidDescriptor firstSlotOf(const Slot& slot) {
  auto bytes = baseBlock();
  putSlot(bytes, 0, slot);
  const auto edid = EdidData::parse(bytes);
  EXPECT_TRUE(edid.has_value());
  return edid ? edid->descriptors[0] : EdidDescriptor{};
}

Bytes fromHex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

TEST(EdidData, RejectsShortInputAndAnyHeaderByteDifference) {
  const auto block = baseBlock();
  EXPECT_FALSE(EdidData::parse(Bytes(block.begin(), block.begin() + 127)).has_value());
  EXPECT_FALSE(EdidData::parse(Bytes{}).has_value());
  for (std::size_t i = 0; i < 8; ++i) {
    auto bytes = baseBlock();
    bytes[i] ^= 0x01;
    EXPECT_FALSE(EdidData::parse(bytes).has_value()) << "header byte " << i;
  }
  EXPECT_TRUE(EdidData::parse(baseBlock()).has_value()) << "a wrong checksum is accepted";
}

TEST(EdidData, IgnoresExtensionBlocks) {
  auto base = baseBlock();
  putSlot(base, 2, displayDescriptor(0xFC, "Orravan VX\n"));
  auto withExtension = base;
  withExtension.resize(256, 0xFC);  // an extension full of bytes that would confuse a sloppy parser
  const auto plain = EdidData::parse(base);
  const auto extended = EdidData::parse(withExtension);
  ASSERT_TRUE(plain && extended);
  EXPECT_EQ(extended->manufacturerId, plain->manufacturerId);
  EXPECT_EQ(extended->descriptors, plain->descriptors);
  EXPECT_EQ(extended->monitorName(), "Orravan VX");
}

TEST(EdidData, DecodesManufacturerIdIncludingOutOfRangeLetters) {
  struct Case {
    std::uint8_t id0, id1;
    const char* expected;
  };
  for (const auto& [id0, id1, expected] :
       {Case{0x04, 0x72, "ACR"}, Case{0x3E, 0x56, "ORV"}, Case{0x10, 0xAC, "DEL"}, Case{0x00, 0x00, "@@@"},
        Case{0x7F, 0xFF, "___"}, Case{0xFF, 0xFF, "___"}, Case{0x36, 0x7F, "MS_"}}) {
    const auto edid = EdidData::parse(baseBlock(id0, id1));
    ASSERT_TRUE(edid.has_value());
    EXPECT_EQ(edid->manufacturerId, expected) << std::hex << int{id0} << " " << int{id1};
  }
}

TEST(EdidData, NameTextStopsAtLineFeedOrNulAndIsTrimmed) {
  struct Case {
    std::string payload;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"Orravan VX27\n  ", "Orravan VX27"},            // eleven characters, 0x0A, two spaces
      {"\nOrravan VX27 ", std::nullopt},               // starts with the terminator
      {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},              // all thirteen bytes printable
      {"  VX  27     ", "VX  27"},                     // inner spaces stay, outer ones go
      {std::string("KR\0ignored", 10), "KR"},          // NUL ends the text too
      {"             ", std::nullopt},                 // only spaces
      {"\t\x0B\x0C\r VX", "VX"},                       // all ASCII white space is trimmed
      {std::string("Caf\xE9\xA0", 5), "Caf\xC3\xA9"},  // ISO 8859-1 in, UTF-8 out; no-break space trimmed
  };
  for (const auto& [payload, expected] : cases) {
    const auto descriptor = firstSlotOf(displayDescriptor(0xFC, payload));
    EXPECT_EQ(descriptor.tag, EdidDescriptorTag::monitorName);
    EXPECT_EQ(descriptor.text, expected) << "payload \"" << payload << "\"";
  }
}

TEST(EdidData, TagsEverySlotKind) {
  struct Case {
    Slot slot;
    EdidDescriptorTag tag;
    std::optional<std::string> text;
  };
  Slot timing{};
  timing[0] = 0x01;  // pixel clock 1 (10 kHz) is enough to be a timing
  Slot highClockByte{};
  highClockByte[1] = 0x3A;
  Slot clockZeroButByte2{};
  clockZeroButByte2[2] = 0x80;
  clockZeroButByte2[3] = 0xFC;  // would be a name if it were a display descriptor
  const Case cases[] = {
      {timing, EdidDescriptorTag::detailedTiming, std::nullopt},
      {highClockByte, EdidDescriptorTag::detailedTiming, std::nullopt},
      {clockZeroButByte2, EdidDescriptorTag::unknown, std::nullopt},
      {displayDescriptor(0xFC, "Name\n"), EdidDescriptorTag::monitorName, "Name"},
      {displayDescriptor(0xFD, "Limits"), EdidDescriptorTag::monitorRangeLimits, std::nullopt},
      {displayDescriptor(0xFF, "SN123\n"), EdidDescriptorTag::monitorSerialNumber, "SN123"},
      {displayDescriptor(0xFE, "Panel\n"), EdidDescriptorTag::unspecifiedText, "Panel"},
      {displayDescriptor(0xFB, "xx"), EdidDescriptorTag::colorPoint, std::nullopt},
      {displayDescriptor(0xFA, "xx"), EdidDescriptorTag::standardTimingsExt, std::nullopt},
      {displayDescriptor(0xF9, "xx"), EdidDescriptorTag::displayColorManagement, std::nullopt},
      {displayDescriptor(0xF8, "xx"), EdidDescriptorTag::cvt3byteTimingCodes, std::nullopt},
      {displayDescriptor(0xF7, "xx"), EdidDescriptorTag::establishedTimingsIII, std::nullopt},
      {displayDescriptor(0x10, "Text"), EdidDescriptorTag::dummy, std::nullopt},
      {displayDescriptor(0x00), EdidDescriptorTag::unknown, std::nullopt},
      {displayDescriptor(0xF6, "Text"), EdidDescriptorTag::unknown, std::nullopt},
  };
  for (const auto& [slot, tag, text] : cases) {
    const auto descriptor = firstSlotOf(slot);
    EXPECT_EQ(edidDescriptorTagName(descriptor.tag), edidDescriptorTagName(tag)) << "type " << int{slot[3]};
    EXPECT_EQ(descriptor.text, text) << "type " << int{slot[3]};
  }
}

TEST(EdidData, ReadsAllFourSlotsInOrderAndNamesFromTheFirstNameWithText) {
  auto bytes = baseBlock();
  putSlot(bytes, 0, displayDescriptor(0xFF, "SERIAL\n"));
  putSlot(bytes, 1, displayDescriptor(0xFC, "\n"));
  putSlot(bytes, 2, displayDescriptor(0xFE, "Other\n"));
  putSlot(bytes, 3, displayDescriptor(0xFC, "Second\n"));
  const auto edid = EdidData::parse(bytes);
  ASSERT_TRUE(edid.has_value());
  EXPECT_EQ(edid->descriptors[0], (EdidDescriptor{EdidDescriptorTag::monitorSerialNumber, "SERIAL"}));
  EXPECT_EQ(edid->descriptors[1], (EdidDescriptor{EdidDescriptorTag::monitorName, std::nullopt}));
  EXPECT_EQ(edid->descriptors[2], (EdidDescriptor{EdidDescriptorTag::unspecifiedText, "Other"}));
  EXPECT_EQ(edid->monitorName(), "Second") << "an empty name descriptor is skipped, other text kinds never count";
}

TEST(EdidData, TheSerialIsTheSerialTextElseTheSerialNumber) {
  auto bytes = baseBlock();
  EXPECT_EQ(EdidData::parse(bytes)->serialText(), "") << "neither given";
  bytes[12] = 0x11;
  bytes[13] = 0x27;  // 10001
  EXPECT_EQ(EdidData::parse(bytes)->serialText(), "10001");
  putSlot(bytes, 2, displayDescriptor(0xFF, "A1B2C3\n"));
  EXPECT_EQ(EdidData::parse(bytes)->serialText(), "A1B2C3");
}

TEST(EdidData, ParsesRealMonitors) {
  std::ifstream file(std::string(DRAVOLIN_TEST_DATA_DIR) + "/edid/real_edids.json");
  ASSERT_TRUE(file) << "missing real_edids.json";
  const auto samples = nlohmann::json::parse(file);
  ASSERT_EQ(samples.size(), 16U);
  for (const auto& sample : samples) {
    const auto bytes = fromHex(sample.at("hex").get<std::string>());
    const std::string source = sample.at("source").get<std::string>();
    ASSERT_EQ(bytes.size(), sample.at("length").get<std::size_t>()) << source;
    const auto edid = EdidData::parse(bytes);
    ASSERT_TRUE(edid.has_value()) << source;
    EXPECT_EQ(edid->manufacturerId, sample.at("manufacturerId").get<std::string>()) << source;
    const auto& name = sample.at("name");
    EXPECT_EQ(edid->monitorName(), name.is_null() ? std::nullopt : std::optional(name.get<std::string>())) << source;
  }
}

TEST(EdidData, DecodesEveryDescriptorOfARealMonitor) {
  // Acer X243W: a timing, range limits, the name and the serial number.
  const auto edid = EdidData::parse(fromHex(
      "00ffffffffffff00047200004011708325120103803420782a5ad5a7564b9b24135054a54b0081808100810f9500950fa940b3000101"
      "283c80a070b023403020360006442100001a000000fd00384c1e5211000a202020202020000000fc00416365722058323433570a2020"
      "000000ff004c41473034303136343331310a002d"));
  ASSERT_TRUE(edid.has_value());
  EXPECT_EQ(edid->descriptors, (std::array<EdidDescriptor, 4>{{
                                   {EdidDescriptorTag::detailedTiming, std::nullopt},
                                   {EdidDescriptorTag::monitorRangeLimits, std::nullopt},
                                   {EdidDescriptorTag::monitorName, "Acer X243W"},
                                   {EdidDescriptorTag::monitorSerialNumber, "LAG040164311"},
                               }}));
}

}  // namespace
}  // namespace dravolin
