#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/linux/ddc/ddc_ci_frames.h"

namespace dravolin {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <std::size_t N>
Bytes bytesOf(const std::array<std::uint8_t, N>& frame) {
  return {frame.begin(), frame.end()};
}

// A reply frame with its checksum appended: XOR of the host's address 0x50 and every byte.
Bytes sealed(Bytes frame) {
  std::uint8_t checksum = 0x50;
  for (const auto byte : frame) checksum ^= byte;
  frame.push_back(checksum);
  return frame;
}

// What an 11-byte read returns after a shorter frame: the idle bus.
Bytes padded(Bytes frame) {
  frame.resize(11, 0xFF);
  return frame;
}

TEST(DdcCiFramesTest, RequestsCarryValuesBigEndianAndAChecksumSeededWithTheDisplayAddress) {
  // Checksums worked out by hand: 0x6E ^ every byte.
  EXPECT_EQ(bytesOf(encodeGetVcpRequest(0x10)), (Bytes{0x51, 0x82, 0x01, 0x10, 0xAC}));
  EXPECT_EQ(bytesOf(encodeGetVcpRequest(0xDF)), (Bytes{0x51, 0x82, 0x01, 0xDF, 0x63}));
  EXPECT_EQ(bytesOf(encodeSetVcpRequest(0x10, 50)), (Bytes{0x51, 0x84, 0x03, 0x10, 0x00, 0x32, 0x9A}));
  EXPECT_EQ(bytesOf(encodeSetVcpRequest(0x60, 0x1234)), (Bytes{0x51, 0x84, 0x03, 0x60, 0x12, 0x34, 0xFE}));
}

TEST(DdcCiFramesTest, DecodesMaximumBeforeCurrentEachHighByteFirst) {
  // Worked out by hand: 0x50 ^ every byte = 0xC2.
  const Bytes reply{0x6E, 0x88, 0x02, 0x00, 0x10, 0x00, 0x01, 0x2C, 0x00, 0x4B, 0xC2};
  const auto decoded = decodeGetVcpReply(reply, 0x10);
  ASSERT_TRUE(std::holds_alternative<VcpFeatureReply>(decoded));
  EXPECT_EQ(std::get<VcpFeatureReply>(decoded),
            (VcpFeatureReply{.code = 0x10, .type = 0x00, .maximum = 300, .current = 75}));

  const auto momentary = decodeGetVcpReply(sealed({0x6E, 0x88, 0x02, 0x00, 0xAC, 0x01, 0x12, 0x34, 0xAB, 0xCD}), 0xAC);
  ASSERT_TRUE(std::holds_alternative<VcpFeatureReply>(momentary));
  EXPECT_EQ(std::get<VcpFeatureReply>(momentary),
            (VcpFeatureReply{.code = 0xAC, .type = 0x01, .maximum = 0x1234, .current = 0xABCD}));

  // Whatever follows the frame on a longer read is not part of it.
  auto longer = reply;
  longer.insert(longer.end(), {0x12, 0x34, 0x56});
  EXPECT_TRUE(std::holds_alternative<VcpFeatureReply>(decodeGetVcpReply(longer, 0x10)));
}

TEST(DdcCiFramesTest, NamesEveryWayAReplyCanBeWrong) {
  const Bytes good = sealed({0x6E, 0x88, 0x02, 0x00, 0x10, 0x00, 0x00, 0x64, 0x00, 0x32});
  auto flippedChecksum = good;
  flippedChecksum.back() ^= 0x01;
  Bytes seededWithDisplayAddress(good.begin(), good.end() - 1);
  std::uint8_t wrongSeed = 0x6E;
  for (const auto byte : seededWithDisplayAddress) wrongSeed ^= byte;
  seededWithDisplayAddress.push_back(wrongSeed);
  Bytes withoutSource(good.begin(), good.end() - 1);
  std::uint8_t skippedSource = 0x50;
  for (std::size_t i = 1; i < withoutSource.size(); ++i) skippedSource ^= withoutSource[i];
  withoutSource.push_back(skippedSource);

  struct Case {
    const char* name;
    Bytes bytes;
    DdcCiReplyError expected;
  };
  const std::vector<Case> cases{
      {"null message on an 11-byte read", padded({0x6E, 0x80, 0xBE}), DdcCiReplyError::nullMessage},
      {"null message with a bad checksum", padded({0x6E, 0x80, 0xBF}), DdcCiReplyError::badChecksum},
      {"nothing read", {}, DdcCiReplyError::truncated},
      {"source only", {0x6E}, DdcCiReplyError::truncated},
      {"idle bus", Bytes(11, 0xFF), DdcCiReplyError::badSource},
      {"display's read address as source", sealed({0x6F, 0x88, 0x02, 0x00, 0x10, 0x00, 0x00, 0x64, 0x00, 0x32}),
       DdcCiReplyError::badSource},
      {"length without its flag", sealed({0x6E, 0x08, 0x02, 0x00, 0x10, 0x00, 0x00, 0x64, 0x00, 0x32}),
       DdcCiReplyError::badLength},
      {"seven data bytes", padded(sealed({0x6E, 0x87, 0x02, 0x00, 0x10, 0x00, 0x00, 0x64, 0x00})),
       DdcCiReplyError::badLength},
      {"last byte missing", Bytes(good.begin(), good.end() - 1), DdcCiReplyError::truncated},
      {"header promises more than an 11-byte read holds", padded({0x6E, 0x89, 0x02, 0x00, 0x10}),
       DdcCiReplyError::truncated},
      {"checksum off by one bit", flippedChecksum, DdcCiReplyError::badChecksum},
      {"checksum seeded with 0x6E", seededWithDisplayAddress, DdcCiReplyError::badChecksum},
      {"checksum leaving out the source", withoutSource, DdcCiReplyError::badChecksum},
      {"a Set opcode", sealed({0x6E, 0x88, 0x03, 0x00, 0x10, 0x00, 0x00, 0x64, 0x00, 0x32}),
       DdcCiReplyError::wrongOpcode},
      {"reply about 0x12", sealed({0x6E, 0x88, 0x02, 0x00, 0x12, 0x00, 0x00, 0x64, 0x00, 0x32}),
       DdcCiReplyError::wrongCode},
      {"unsupported", sealed({0x6E, 0x88, 0x02, 0x01, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00}),
       DdcCiReplyError::unsupportedCode},
      {"unsupported, but about 0x12", sealed({0x6E, 0x88, 0x02, 0x01, 0x12, 0x00, 0x00, 0x00, 0x00, 0x00}),
       DdcCiReplyError::wrongCode},
      {"result code 2", sealed({0x6E, 0x88, 0x02, 0x02, 0x10, 0x00, 0x00, 0x64, 0x00, 0x32}),
       DdcCiReplyError::badResultCode},
  };
  for (const auto& c : cases) {
    const auto decoded = decodeGetVcpReply(c.bytes, 0x10);
    ASSERT_TRUE(std::holds_alternative<DdcCiReplyError>(decoded)) << c.name;
    EXPECT_EQ(std::get<DdcCiReplyError>(decoded), c.expected) << c.name;
  }
  EXPECT_TRUE(std::holds_alternative<VcpFeatureReply>(decodeGetVcpReply(good, 0x10)));
}

TEST(DdcCiFramesTest, EveryErrorReadsDifferently) {
  std::set<std::string> texts;
  for (const auto error : {DdcCiReplyError::nullMessage, DdcCiReplyError::badSource, DdcCiReplyError::badLength,
                           DdcCiReplyError::truncated, DdcCiReplyError::badChecksum, DdcCiReplyError::wrongOpcode,
                           DdcCiReplyError::wrongCode, DdcCiReplyError::unsupportedCode,
                           DdcCiReplyError::badResultCode}) {
    texts.emplace(describeDdcCiReplyError(error));
  }
  EXPECT_EQ(texts.size(), 9U);
}

}  // namespace
}  // namespace dravolin
