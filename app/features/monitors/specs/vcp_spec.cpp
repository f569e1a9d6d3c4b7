#include "features/monitors/specs/vcp_spec.h"

#include <utility>

namespace dravolin {

VcpSpecEntry::VcpSpecEntry(std::string entryId, std::vector<VcpName> entryNames, int entryCode,
                           bool entryWriteOnly)
    : id(std::move(entryId)), names(std::move(entryNames)), code(entryCode), writeOnly(entryWriteOnly) {}

ContinuousVcpEntry::ContinuousVcpEntry(std::string entryId, std::vector<VcpName> entryNames, int entryCode,
                                       int minValue, int maxValue, int stepValue, bool entryWriteOnly)
    : VcpSpecEntry(std::move(entryId), std::move(entryNames), entryCode, entryWriteOnly),
      min(minValue),
      max(maxValue),
      step(stepValue) {}

NonContinuousVcpEntry::NonContinuousVcpEntry(std::string entryId, std::vector<VcpName> entryNames, int entryCode,
                                             std::vector<VcpOption> entryOptions, bool entryWriteOnly)
    : VcpSpecEntry(std::move(entryId), std::move(entryNames), entryCode, entryWriteOnly),
      options(std::move(entryOptions)) {}

const VcpOption* NonContinuousVcpEntry::findOption(int value) const {
  for (const VcpOption& option : options) {
    if (option.value == value) return &option;
  }
  return nullptr;
}

ProcedureVcpEntry::ProcedureVcpEntry(std::string entryId, std::vector<VcpName> entryNames, int entryCode,
                                     std::vector<int> entryExtraReadCodes, VcpProcedureReader entryReader,
                                     bool entryRefreshOnOpen)
    : VcpSpecEntry(std::move(entryId), std::move(entryNames), entryCode, false),
      extraReadCodes(std::move(entryExtraReadCodes)),
      reader(std::move(entryReader)),
      refreshOnOpen(entryRefreshOnOpen) {}

std::vector<int> ProcedureVcpEntry::readCodes() const {
  std::vector<int> codes;
  codes.reserve(extraReadCodes.size() + 1);
  codes.push_back(code);
  codes.insert(codes.end(), extraReadCodes.begin(), extraReadCodes.end());
  return codes;
}

CompositeSubField::CompositeSubField(std::string subFieldId, std::vector<VcpName> subFieldNames, int compositeCode)
    : id(std::move(subFieldId)), names(std::move(subFieldNames)), code(compositeCode) {}

CompositeNonContinuousSubField::CompositeNonContinuousSubField(std::string subFieldId,
                                                               std::vector<VcpName> subFieldNames,
                                                               int compositeCode,
                                                               std::vector<VcpOption> subFieldOptions)
    : CompositeSubField(std::move(subFieldId), std::move(subFieldNames), compositeCode),
      options(std::move(subFieldOptions)) {}

CompositeContinuousSubField::CompositeContinuousSubField(std::string subFieldId, std::vector<VcpName> subFieldNames,
                                                         int compositeCode, int maskBits, int shiftBits,
                                                         int minValue, int maxValue, int stepValue)
    : CompositeSubField(std::move(subFieldId), std::move(subFieldNames), compositeCode),
      mask(maskBits),
      shift(shiftBits),
      min(minValue),
      max(maxValue),
      step(stepValue) {}

int subFieldMask(const CompositeSubField& subField) {
  if (const auto* continuous = subFieldAs<CompositeContinuousSubField>(subField)) return continuous->mask;
  const auto& options = subFieldAs<CompositeNonContinuousSubField>(subField)->options;
  return options.empty() ? 0 : options.front().mask;
}

int subFieldShift(const CompositeSubField& subField) {
  if (const auto* continuous = subFieldAs<CompositeContinuousSubField>(subField)) return continuous->shift;
  const auto& options = subFieldAs<CompositeNonContinuousSubField>(subField)->options;
  return options.empty() ? 0 : options.front().shift;
}

int subFieldValue(const CompositeSubField& subField, int compositeValue) {
  return (compositeValue & subFieldMask(subField)) >> subFieldShift(subField);
}

int withSubFieldValue(const CompositeSubField& subField, int compositeValue, int value) {
  const int mask = subFieldMask(subField);
  // Bits of `value` that do not fit the field are dropped rather than spilling into a neighbour.
  return (compositeValue & ~mask) | ((value << subFieldShift(subField)) & mask);
}

CompositeVcpEntry::CompositeVcpEntry(std::string entryId, std::vector<VcpName> entryNames, int entryCode,
                                     std::vector<CompositeSubFieldPtr> entrySubFields, bool entryWriteOnly)
    : VcpSpecEntry(std::move(entryId), std::move(entryNames), entryCode, entryWriteOnly),
      subFields(std::move(entrySubFields)) {}

const CompositeSubField* CompositeVcpEntry::findSubField(const std::string& subFieldId) const {
  for (const CompositeSubFieldPtr& subField : subFields) {
    if (subField->id == subFieldId) return subField.get();
  }
  return nullptr;
}

bool VcpLockWhen::locksAt(int v) const {
  const bool matched = value ? v == *value : values.contains(v);
  return lockWhenMatched ? matched : !matched;
}

std::chrono::milliseconds resetSettleDelayOf(const VcpSpecTraits& traits) {
  return traits.resetSettleDelay.value_or(kDefaultResetSettleDelay);
}

const VcpSpecEntry* VcpSpec::findEntry(int code) const {
  for (const VcpEntryPtr& entry : entries) {
    if (entry->code == code) return entry.get();
  }
  return nullptr;
}

}  // namespace dravolin
