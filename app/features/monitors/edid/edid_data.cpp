#include "features/monitors/edid/edid_data.h"

#include <algorithm>
#include <iterator>

namespace dravolin {
namespace {

constexpr std::array<std::uint8_t, 8> kHeader{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr std::array<std::size_t, 4> kSlotOffsets{54, 72, 90, 108};
constexpr std::size_t kSlotSize = 18;
constexpr std::size_t kTextStart = 5;

char pnpLetter(unsigned value) { return static_cast<char>(0x40 + (value & 0x1F)); }

// White space of ISO 8859-1: tab to carriage return, space, next line and no-break space.
bool isLatin1Space(std::uint8_t byte) {
  return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20 || byte == 0x85 || byte == 0xA0;
}

// Slot text is ISO 8859-1 ending at the first line feed or NUL; we hand it on as UTF-8.
std::optional<std::string> slotText(std::span<const std::uint8_t> slot) {
  auto text = slot.subspan(kTextStart);
  auto end = std::find_if(text.begin(), text.end(), [](std::uint8_t b) { return b == 0x0A || b == 0x00; });
  const auto first = std::find_if_not(text.begin(), end, isLatin1Space);
  while (end != first && isLatin1Space(*std::prev(end))) --end;
  if (first == end) return std::nullopt;
  std::string utf8;
  for (auto byte = first; byte != end; ++byte) {
    if (*byte < 0x80) {
      utf8.push_back(static_cast<char>(*byte));
    } else {
      utf8.push_back(static_cast<char>(0xC0 | (*byte >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (*byte & 0x3F)));
    }
  }
  return utf8;
}

EdidDescriptorTag displayDescriptorTag(std::uint8_t type) {
  switch (type) {
    case 0xFC:
      return EdidDescriptorTag::monitorName;
    case 0xFD:
      return EdidDescriptorTag::monitorRangeLimits;
    case 0xFF:
      return EdidDescriptorTag::monitorSerialNumber;
    case 0xFE:
      return EdidDescriptorTag::unspecifiedText;
    case 0xFB:
      return EdidDescriptorTag::colorPoint;
    case 0xFA:
      return EdidDescriptorTag::standardTimingsExt;
    case 0xF9:
      return EdidDescriptorTag::displayColorManagement;
    case 0xF8:
      return EdidDescriptorTag::cvt3byteTimingCodes;
    case 0xF7:
      return EdidDescriptorTag::establishedTimingsIII;
    case 0x10:
      return EdidDescriptorTag::dummy;
    default:
      return EdidDescriptorTag::unknown;
  }
}

EdidDescriptor parseSlot(std::span<const std::uint8_t> slot) {
  if (slot[0] != 0 || slot[1] != 0 || slot[2] != 0) {
    const unsigned pixelClock = slot[0] + 256U * slot[1];
    return {pixelClock == 0 ? EdidDescriptorTag::unknown : EdidDescriptorTag::detailedTiming, std::nullopt};
  }
  const auto tag = displayDescriptorTag(slot[3]);
  const bool holdsText = tag == EdidDescriptorTag::monitorName || tag == EdidDescriptorTag::unspecifiedText ||
                         tag == EdidDescriptorTag::monitorSerialNumber;
  return {tag, holdsText ? slotText(slot) : std::nullopt};
}

}  // namespace

std::optional<EdidData> EdidData::parse(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kBaseBlockSize) return std::nullopt;
  if (!std::equal(kHeader.begin(), kHeader.end(), bytes.begin())) return std::nullopt;

  const unsigned a = bytes[8];
  const unsigned b = bytes[9];
  EdidData edid;
  edid.manufacturerId = {pnpLetter(a >> 2), pnpLetter(((a & 0x03U) << 3) | (b >> 5)), pnpLetter(b)};
  for (std::size_t i = 0; i < kSlotOffsets.size(); ++i) {
    edid.descriptors[i] = parseSlot(bytes.subspan(kSlotOffsets[i], kSlotSize));
  }
  edid.serialNumber = bytes[12] | (static_cast<std::uint32_t>(bytes[13]) << 8) | (static_cast<std::uint32_t>(bytes[14]) << 16) |
                      (static_cast<std::uint32_t>(bytes[15]) << 24);
  return edid;
}

std::optional<std::string> EdidData::monitorName() const {
  for (const auto& descriptor : descriptors) {
    if (descriptor.tag == EdidDescriptorTag::monitorName && descriptor.text) return descriptor.text;
  }
  return std::nullopt;
}

std::string EdidData::serialText() const {
  for (const auto& descriptor : descriptors) {
    if (descriptor.tag == EdidDescriptorTag::monitorSerialNumber && descriptor.text) return *descriptor.text;
  }
  return serialNumber != 0 ? std::to_string(serialNumber) : std::string();
}

}  // namespace dravolin
