#include "features/monitors/specs/orravan_lock_rows.h"

#include "features/monitors/specs/vcp_spec_builders.h"

namespace dravolin {

std::vector<VcpLockWhen> kreVxeLockRows(std::set<int> freeSyncTargets) {
  return {
      // Image modes FPS Game, sRGB, Movie, RTS Game, MOBA Game, Internet and User lock low blue
      // light, dark boost and aspect ratio.
      {.code = 0xDC, .values = {1, 2, 3, 4, 5, 14, 16}, .lockWhenMatched = true, .targets = {0x24, 0xF5, 0x86},
       .value = std::nullopt},
      // ECO locks low blue light and dark boost.
      {.code = 0xDC, .values = {}, .lockWhenMatched = true, .targets = {0x24, 0xF5}, .value = 8},
      // Any colour space but Native locks contrast, HDR10, colour temperature, gamma, low blue
      // light and dark boost.
      {.code = 0x2C, .values = {}, .lockWhenMatched = false, .targets = {0x12, 0x2E, 0x14, 0x72, 0x24, 0xF5},
       .value = 0},
      // FreeSync on locks the given targets.
      {.code = 0xF4, .values = {}, .lockWhenMatched = true, .targets = std::move(freeSyncTargets), .value = 1},
  };
}

std::vector<VcpLockWhen> vxLockRows(std::set<int> mprtTargets) {
  return {
      // Image mode User locks low blue light.
      {.code = 0xDC, .values = {}, .lockWhenMatched = true, .targets = {0x24}, .value = 16},
      // Image mode sRGB locks contrast, colour temperature, gamma, low blue light, dark boost,
      // colour space and the six-axis colours.
      {.code = 0xDC, .values = {}, .lockWhenMatched = true,
       .targets = withSixAxisCodes({0x12, 0x14, 0x72, 0x24, 0xF5, 0x2C}), .value = 2},
      // Low blue light above 0 locks colour temperature.
      {.code = 0x24, .values = {}, .lockWhenMatched = false, .targets = {0x14}, .value = 0},
      // MPRT on locks the given targets (brightness, contrast, DCR, ...).
      {.code = 0xDB, .values = {}, .lockWhenMatched = true, .targets = std::move(mprtTargets), .value = 1},
      // Any colour space but Native locks contrast, colour temperature, gamma, low blue light,
      // dark boost and the six-axis colours.
      {.code = 0x2C, .values = {}, .lockWhenMatched = false,
       .targets = withSixAxisCodes({0x12, 0x14, 0x72, 0x24, 0xF5}), .value = 0},
  };
}

}  // namespace dravolin
