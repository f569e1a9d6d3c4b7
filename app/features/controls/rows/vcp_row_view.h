#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/monitors/rules/vcp_entry_enable_state.h"
#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/vcp/vcp_cache_entry.h"

namespace dravolin {

// The control under a setting row's caption.
enum class VcpRowControl {
  loading,         // no value yet, or a read under way: a spinner
  readFailed,      // "Read failed"
  continuous,      // slider, −/+ and the number field
  segmented,       // up to five choice chips
  dropdown,        // six or more choices
  actions,         // one button per choice of a write-only setting
  procedureText,   // a read-only line computed from one or more codes
  composite,       // one control per sub-setting packed into the value
  inputTiles,      // a tile with a drawn connector per input
  aimPointTiles,   // a tile with a drawn crosshair per aim point
  counterTiles,    // a tile per corner the refresh-rate counter may take
  language,        // the current language, and a menu of the others
  unsupported,     // "Unsupported entry type"
};

// Option lists of up to this many visible choices are chips; longer ones a drop-down.
inline constexpr std::size_t kMaxSegmentedOptions = 5;

// One sub-setting of a composite setting, decoded from the whole value.
struct VcpSubFieldView {
  std::string id;
  std::string caption;  // source text
  bool continuous = false;
  int value = 0;
  int minimum = 0;
  int maximum = 0;
  int step = 1;
  std::vector<VcpOption> options;  // choices of a non-continuous sub-setting, visible ones
  VcpEntryEnableState enable;
  bool shown = true;  // false while the setting's own switch is off
  friend bool operator==(const VcpSubFieldView&, const VcpSubFieldView&) = default;
};

// The sub-setting of static screen detection that switches the others on.
inline constexpr const char* kStaticScreenSwitchId = "vcp_0xE3_S0";

// Everything one row shows. Texts are source texts (captions, option labels) or the reader's
// own text; screens localize the former.
struct VcpRowView {
  int code = 0;
  std::string caption;
  VcpEntryEnableState enable;
  VcpRowControl control = VcpRowControl::loading;
  std::uint32_t value = 0;    // 0 when the cache has none
  std::uint32_t maximum = 0;  // the monitor's maximum, else the setting's own
  int minimum = 0;
  int step = 1;
  // The choices, in order: the visible ones; every one for tiles; the other languages for the
  // language selector.
  std::vector<VcpOption> options;
  std::string text;  // the procedure's line; the current language's name
  std::vector<VcpSubFieldView> subFields;  // of a composite setting
  friend bool operator==(const VcpRowView&, const VcpRowView&) = default;
};

// The options a row offers: those not hidden, in order.
std::vector<VcpOption> visibleOptions(const std::vector<VcpOption>& options);

// The row of a readable or write-only setting (not a procedure) with the cache entry of its code.
VcpRowView vcpRowView(const VcpSpecEntry& entry, const std::optional<VcpCacheEntry>& cached);

// The sub-settings of a composite setting at `value`. Static screen detection shows the others
// only while its switch is on.
std::vector<VcpSubFieldView> compositeSubFieldViews(const CompositeVcpEntry& entry, int value);

// The row of a procedure with the cache entries of its read codes, in `readCodes` order; a code
// missing from the cache counts as loading (its read is scheduled by the owner).
VcpRowView procedureRowView(const ProcedureVcpEntry& entry, const std::vector<std::optional<VcpCacheEntry>>& cached);

}  // namespace dravolin
