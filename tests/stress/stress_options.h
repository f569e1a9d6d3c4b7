#pragma once

#include <cstdint>
#include <optional>

namespace dravolin::stress {

// `--seed=N` on the command line replays every scenario with that seed.
std::optional<std::uint32_t>& seedOverride();

}  // namespace dravolin::stress
