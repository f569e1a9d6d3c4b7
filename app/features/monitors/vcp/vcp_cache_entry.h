#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dravolin {

// The last known state of one (monitor, code) pair: a read under way, a value with its
// maximum, or the error of the last read.
struct VcpCacheEntry {
  std::optional<std::string> error;
  bool loading = false;
  std::optional<std::uint32_t> maximum;
  std::optional<std::uint32_t> value;

  static VcpCacheEntry pending() { return {std::nullopt, true, std::nullopt, std::nullopt}; }
  static VcpCacheEntry success(std::uint32_t value, std::uint32_t maximum) { return {std::nullopt, false, maximum, value}; }
  static VcpCacheEntry failure(std::string error) { return {std::move(error), false, std::nullopt, std::nullopt}; }

  friend bool operator==(const VcpCacheEntry&, const VcpCacheEntry&) = default;
};

}  // namespace dravolin
