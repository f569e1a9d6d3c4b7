#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/async/result.h"
#include "features/monitors/edid/edid_data.h"

namespace dravolin {

// Entry points for tools that take an EDID from a user: unlike EdidData::parse they say what
// is wrong with input that is not an EDID base block.

// Raw bytes, as the registry and sysfs hold them; extension blocks are ignored.
Result<EdidData> parseEdidBytes(std::span<const std::uint8_t> bytes);

// Hex text such as "00 ff ff", "00ffff" or "0x00, 0xFF": tokens are separated by white space
// or commas; a token with a 0x prefix is one byte, a bare token is a run of digit pairs.
Result<std::vector<std::uint8_t>> decodeHexDump(std::string_view text);
Result<EdidData> parseEdidHexDump(std::string_view text);

// The contents of a file that is either a raw EDID or a hex dump of one. Raw EDIDs start
// with a zero byte and hex dumps are plain text, so the bytes tell which it is.
Result<EdidData> parseEdidFileContents(std::span<const std::uint8_t> contents);

}  // namespace dravolin
