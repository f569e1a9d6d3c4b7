#include "features/monitors/specs/vcp_spec_builders.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace dravolin {

std::string vcpEntryId(int code) {
  char text[16];
  std::snprintf(text, sizeof text, "vcp_0x%02X", static_cast<unsigned>(code));
  return text;
}

std::vector<VcpName> vcpNames(std::initializer_list<const char*> texts) {
  std::vector<VcpName> names;
  names.reserve(texts.size());
  for (const char* text : texts) {
    names.push_back(VcpName{.id = "name_" + std::to_string(names.size()), .text = text});
  }
  return names;
}

std::vector<VcpOption> vcpOptions(std::initializer_list<VcpOptionRow> rows, int mask, int shift) {
  std::vector<VcpOption> options;
  options.reserve(rows.size());
  for (const VcpOptionRow& row : rows) {
    options.push_back(VcpOption{.id = "opt_" + std::to_string(options.size()),
                                .value = row.value,
                                .mask = mask,
                                .shift = shift,
                                .label = row.label,
                                .hidden = row.hidden});
  }
  return options;
}

VcpOption vcpOptionWithId(const char* id, int value, const char* label) {
  return VcpOption{.id = id, .value = value, .mask = 255, .shift = 0, .label = label, .hidden = false};
}

VcpEntryPtr continuousEntry(int code, std::initializer_list<const char*> names, int min, int max, int step) {
  return std::make_shared<ContinuousVcpEntry>(vcpEntryId(code), vcpNames(names), code, min, max, step);
}

VcpEntryPtr optionsEntry(int code, std::initializer_list<const char*> names, std::vector<VcpOption> options) {
  return std::make_shared<NonContinuousVcpEntry>(vcpEntryId(code), vcpNames(names), code, std::move(options));
}

VcpEntryPtr actionEntry(int code, std::initializer_list<const char*> names, std::vector<VcpOption> options) {
  return std::make_shared<NonContinuousVcpEntry>(vcpEntryId(code), vcpNames(names), code, std::move(options),
                                                 /*entryWriteOnly=*/true);
}

VcpEntryPtr procedureEntry(std::string id, int code, std::initializer_list<const char*> names,
                           std::vector<int> extraReadCodes, VcpProcedureReader reader, bool refreshOnOpen) {
  return std::make_shared<ProcedureVcpEntry>(std::move(id), vcpNames(names), code, std::move(extraReadCodes),
                                             std::move(reader), refreshOnOpen);
}

namespace {

std::string subFieldId(int compositeCode, int index) {
  return vcpEntryId(compositeCode) + "_S" + std::to_string(index);
}

}  // namespace

CompositeSubFieldPtr optionsSubField(int compositeCode, int index, std::initializer_list<const char*> names,
                                     std::initializer_list<VcpOptionRow> rows, int mask, int shift) {
  return std::make_shared<CompositeNonContinuousSubField>(subFieldId(compositeCode, index), vcpNames(names),
                                                          compositeCode, vcpOptions(rows, mask, shift));
}

CompositeSubFieldPtr continuousSubField(int compositeCode, int index, std::initializer_list<const char*> names,
                                        int mask, int shift, int min, int max, int step) {
  return std::make_shared<CompositeContinuousSubField>(subFieldId(compositeCode, index), vcpNames(names),
                                                       compositeCode, mask, shift, min, max, step);
}

VcpEntryPtr compositeEntry(int code, std::initializer_list<const char*> names,
                           std::vector<CompositeSubFieldPtr> subFields) {
  return std::make_shared<CompositeVcpEntry>(vcpEntryId(code), vcpNames(names), code, std::move(subFields));
}

std::set<int> withSixAxisCodes(std::set<int> codes) {
  codes.insert(kSixAxisHueCodes.begin(), kSixAxisHueCodes.end());
  codes.insert(kSixAxisSaturationCodes.begin(), kSixAxisSaturationCodes.end());
  return codes;
}

}  // namespace dravolin
