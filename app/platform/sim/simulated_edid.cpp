#include "platform/sim/simulated_edid.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "platform/sim/simulated_signal_timing.h"

namespace dravolin {
namespace {

using Block = std::array<std::uint8_t, 128>;

constexpr std::size_t kNameLength = 13;
constexpr double kPixelsPerMillimetre = 109.0 / 25.4;  // a 27-inch 1440p panel

std::uint8_t byteOf(std::uint32_t value) { return static_cast<std::uint8_t>(value & 0xFFU); }

std::uint8_t letterCode(char letter) {
  if (letter < 'A' || letter > 'Z') throw std::invalid_argument("manufacturer id must be three letters A-Z");
  return static_cast<std::uint8_t>(letter - 'A' + 1);
}

// An 18-byte display descriptor holding text: tag, then up to 13 characters ended by a line
// feed and padded with spaces.
void writeTextDescriptor(Block& block, std::size_t offset, std::uint8_t tag, std::string_view text) {
  block[offset + 3] = tag;
  const auto kept = text.substr(0, kNameLength);
  std::size_t at = offset + 5;
  for (const char c : kept) block[at++] = static_cast<std::uint8_t>(c);
  if (at < offset + 18) block[at++] = 0x0A;
  while (at < offset + 18) block[at++] = 0x20;
}

void writeDetailedTiming(Block& block, std::size_t offset, std::uint32_t width, std::uint32_t height) {
  const auto timing = simulatedSignalTiming(width, height, 60);
  const std::uint32_t clock = timing.pixelClockKHz / 10;  // 10 kHz units
  const std::uint32_t hBlank = timing.horizontalTotal - width;
  const std::uint32_t vBlank = timing.verticalTotal - height;
  const auto widthMm = static_cast<std::uint32_t>(width / kPixelsPerMillimetre);
  const auto heightMm = static_cast<std::uint32_t>(height / kPixelsPerMillimetre);
  const std::uint32_t hSyncOffset = 48;
  const std::uint32_t hSyncWidth = 32;
  const std::uint32_t vSyncOffset = 3;
  const std::uint32_t vSyncWidth = 5;
  std::uint8_t* d = &block[offset];
  d[0] = byteOf(clock);
  d[1] = byteOf(clock >> 8);
  d[2] = byteOf(width);
  d[3] = byteOf(hBlank);
  d[4] = byteOf(((width >> 8) << 4) | (hBlank >> 8));
  d[5] = byteOf(height);
  d[6] = byteOf(vBlank);
  d[7] = byteOf(((height >> 8) << 4) | (vBlank >> 8));
  d[8] = byteOf(hSyncOffset);
  d[9] = byteOf(hSyncWidth);
  d[10] = byteOf((vSyncOffset << 4) | vSyncWidth);
  d[11] = 0;
  d[12] = byteOf(widthMm);
  d[13] = byteOf(heightMm);
  d[14] = byteOf(((widthMm >> 8) << 4) | (heightMm >> 8));
  d[17] = 0x1A;  // digital separate sync, +hsync -vsync (reduced blanking)
}

void writeRangeLimits(Block& block, std::size_t offset, const SimulatedEdidSource& source) {
  const auto fastest = simulatedSignalTiming(source.width, source.height, source.maxRefreshRate);
  std::uint8_t* d = &block[offset];
  d[3] = 0xFD;
  d[5] = 48;                                                         // min vertical Hz
  d[6] = byteOf(std::clamp<std::uint32_t>(source.maxRefreshRate, 48, 255));
  d[7] = 30;                                                         // min horizontal kHz
  d[8] = byteOf(std::clamp<std::uint32_t>((fastest.hFrequencyHz + 999) / 1000, 30, 255));
  d[9] = byteOf(std::clamp<std::uint32_t>((fastest.pixelClockKHz + 9999) / 10000, 1, 255));  // 10 MHz units
  d[10] = 0x01;  // range limits only
  d[11] = 0x0A;
  for (std::size_t i = 12; i < 18; ++i) d[i] = 0x20;
}

}  // namespace

std::array<std::uint8_t, 128> buildSimulatedEdid(const SimulatedEdidSource& source) {
  if (source.manufacturerId.size() != 3) throw std::invalid_argument("manufacturer id must be three letters A-Z");
  Block block{};
  constexpr std::array<std::uint8_t, 8> kHeader{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  std::copy(kHeader.begin(), kHeader.end(), block.begin());

  const std::uint32_t packed = (std::uint32_t{letterCode(source.manufacturerId[0])} << 10) |
                               (std::uint32_t{letterCode(source.manufacturerId[1])} << 5) |
                               letterCode(source.manufacturerId[2]);
  block[8] = byteOf(packed >> 8);
  block[9] = byteOf(packed);
  block[10] = byteOf(source.productCode);
  block[11] = byteOf(source.productCode >> 8);
  for (std::size_t i = 0; i < 4; ++i) block[12 + i] = byteOf(source.serialNumber >> (8 * i));
  block[16] = 1;          // week of manufacture
  block[17] = 2024 - 1990;
  block[18] = 1;          // EDID 1.4
  block[19] = 4;
  block[20] = 0xB5;       // digital, 10 bits per colour, DisplayPort
  block[21] = byteOf(static_cast<std::uint32_t>(source.width / kPixelsPerMillimetre / 10));
  block[22] = byteOf(static_cast<std::uint32_t>(source.height / kPixelsPerMillimetre / 10));
  block[23] = 120;        // gamma 2.2
  block[24] = 0x2A;       // active-off, RGB 4:4:4 and YCbCr 4:4:4, preferred mode is native
  constexpr std::array<std::uint8_t, 10> kChromaticity{0xEE, 0x91, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54};
  std::copy(kChromaticity.begin(), kChromaticity.end(), block.begin() + 25);
  block[35] = 0x21;  // 640×480 and 800×600 at 60 Hz
  block[36] = 0x08;  // 1024×768 at 60 Hz
  for (std::size_t i = 38; i < 54; ++i) block[i] = 0x01;  // no standard timings

  writeDetailedTiming(block, 54, source.width, source.height);
  writeTextDescriptor(block, 72, 0xFC, source.displayName);
  writeRangeLimits(block, 90, source);
  writeTextDescriptor(block, 108, 0xFF, "SIM" + std::to_string(source.serialNumber % 1'000'000'000U));

  const unsigned sum = std::accumulate(block.begin(), block.end() - 1, 0U);
  block[127] = byteOf(256U - sum % 256U);
  return block;
}

std::uint16_t simulatedProductCode(std::string_view model) {
  std::uint32_t hash = 2166136261U;  // FNV-1a
  for (const char c : model) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619U;
  }
  return static_cast<std::uint16_t>((hash ^ (hash >> 16)) & 0xFFFFU);
}

}  // namespace dravolin
