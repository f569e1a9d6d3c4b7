#pragma once

#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "features/monitors/specs/vcp_spec.h"

// Small builders that keep the model tables close to how they read: a code, its names and
// its values. Ids follow the house rules ("vcp_0xF0", "name_0", "opt_0").

namespace dravolin {

// "vcp_0x" and the code as two upper-case hexadecimal digits.
std::string vcpEntryId(int code);

// Names "name_0", "name_1", ... in the order given.
std::vector<VcpName> vcpNames(std::initializer_list<const char*> texts);

struct VcpOptionRow {
  int value = 0;
  const char* label = "";
  bool hidden = false;
};

// Options "opt_0", "opt_1", ... by position.
std::vector<VcpOption> vcpOptions(std::initializer_list<VcpOptionRow> rows, int mask = 255, int shift = 0);

// An option whose id is given because its list skips numbers.
VcpOption vcpOptionWithId(const char* id, int value, const char* label);

VcpEntryPtr continuousEntry(int code, std::initializer_list<const char*> names, int min, int max, int step);
VcpEntryPtr optionsEntry(int code, std::initializer_list<const char*> names, std::vector<VcpOption> options);
// Write-only: every visible option is a button.
VcpEntryPtr actionEntry(int code, std::initializer_list<const char*> names, std::vector<VcpOption> options);
VcpEntryPtr procedureEntry(std::string id, int code, std::initializer_list<const char*> names,
                           std::vector<int> extraReadCodes, VcpProcedureReader reader, bool refreshOnOpen);

// Sub-fields of the composite with `compositeCode`; ids are the composite id, "_S" and `index`.
CompositeSubFieldPtr optionsSubField(int compositeCode, int index, std::initializer_list<const char*> names,
                                     std::initializer_list<VcpOptionRow> rows, int mask, int shift);
CompositeSubFieldPtr continuousSubField(int compositeCode, int index, std::initializer_list<const char*> names,
                                        int mask, int shift, int min, int max, int step);
VcpEntryPtr compositeEntry(int code, std::initializer_list<const char*> names,
                           std::vector<CompositeSubFieldPtr> subFields);

// The six-axis colour codes, red, green, blue, cyan, magenta, yellow.
inline constexpr std::array<int, 6> kSixAxisHueCodes{0x9B, 0x9D, 0x9F, 0x9E, 0xA0, 0x9C};
inline constexpr std::array<int, 6> kSixAxisSaturationCodes{0x59, 0x5B, 0x5D, 0x5C, 0x5E, 0x5A};

// `codes` plus the six hue and six saturation codes, for lock rows that cover all of them.
std::set<int> withSixAxisCodes(std::set<int> codes);

}  // namespace dravolin
