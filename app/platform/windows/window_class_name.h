#pragma once

#include <string>
#include <string_view>

namespace dravolin {

// `prefix` followed by the current time in microseconds since the epoch (decimal). Each call in
// the process gets a later stamp than the one before, so workers that start in the same
// microsecond still register distinct window classes. Thread-safe.
std::string timeStampedClassName(std::string_view prefix);

}  // namespace dravolin
