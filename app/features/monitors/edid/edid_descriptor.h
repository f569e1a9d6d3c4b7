#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dravolin {

// What one 18-byte descriptor slot of the EDID base block holds.
enum class EdidDescriptorTag {
  detailedTiming,
  monitorName,
  monitorRangeLimits,
  monitorSerialNumber,
  unspecifiedText,
  colorPoint,
  standardTimingsExt,
  displayColorManagement,
  cvt3byteTimingCodes,
  establishedTimingsIII,
  dummy,
  unknown,
};

struct EdidDescriptor {
  EdidDescriptorTag tag = EdidDescriptorTag::unknown;
  // Trimmed UTF-8 text of a name, serial number or unspecified-text slot; none when the slot
  // holds no text kind or its text is empty.
  std::optional<std::string> text;

  friend bool operator==(const EdidDescriptor&, const EdidDescriptor&) = default;
};

// The tag's name as written in code ("monitorName"), for tools and test output.
std::string_view edidDescriptorTagName(EdidDescriptorTag tag);

}  // namespace dravolin
