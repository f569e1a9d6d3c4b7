#pragma once

#include <string_view>

namespace dravolin {

// Why the display configuration may have changed. Every kind leads to the same debounced
// refresh; the kinds only tell apart what the native side saw.
enum class DisplayEvent { display, device, resume };

// Decodes a value of the display event channel: "device" and "resume" name their kinds, any
// other value (including ones a newer runner may send) is a configuration change.
DisplayEvent displayEventFromChannelValue(std::string_view value);

}  // namespace dravolin
