#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What one monitor model offers over DDC/CI: every setting with its VCP code, kind, names and
// value encoding, and the model's traits. All of it is immutable shared data: entries and
// sub-fields are held through shared pointers to const, so any number of screens may keep them.

namespace dravolin {

// A display name. `text` is English source text and doubles as the localization key.
struct VcpName {
  std::string id;  // "name_0", "name_1", ...
  std::string text;
  friend bool operator==(const VcpName&, const VcpName&) = default;
};

// One choice of an option list. For options of a composite sub-field, `mask` and `shift`
// locate the sub-field's bits in the composite value and `value` is already shifted.
struct VcpOption {
  std::string id;  // "opt_" and an index that need not equal `value`
  int value = 0;
  int mask = 255;
  int shift = 0;
  std::string label;  // English source text; the localization key
  bool hidden = false;  // never offered as a chip, menu item or button
  friend bool operator==(const VcpOption&, const VcpOption&) = default;
};

struct VcpModelMatch {
  std::string manufacturerId;  // three-letter EDID id
  std::string model;           // EDID display name exactly as the monitor reports it
  friend bool operator==(const VcpModelMatch&, const VcpModelMatch&) = default;
};

enum class VcpEntryKind { continuous, nonContinuous, procedure, composite };

// Base of the four entry kinds; `kind()` tells the concrete type, `vcpEntryAs<T>` casts safely.
class VcpSpecEntry {
 public:
  virtual ~VcpSpecEntry() = default;
  virtual VcpEntryKind kind() const = 0;

  std::string id;  // "vcp_0xF0"; also the caption when `names` is empty
  std::vector<VcpName> names;  // only the first is ever shown
  int code = 0;  // the VCP code read and written
  bool writeOnly = false;  // an action: never read, each visible option is a button

 protected:
  VcpSpecEntry(std::string entryId, std::vector<VcpName> entryNames, int entryCode, bool entryWriteOnly);
  VcpSpecEntry(const VcpSpecEntry&) = default;
  VcpSpecEntry& operator=(const VcpSpecEntry&) = default;
};

using VcpEntryPtr = std::shared_ptr<const VcpSpecEntry>;

class ContinuousVcpEntry final : public VcpSpecEntry {
 public:
  static constexpr VcpEntryKind kKind = VcpEntryKind::continuous;

  ContinuousVcpEntry(std::string entryId, std::vector<VcpName> entryNames, int entryCode, int minValue,
                     int maxValue, int stepValue, bool entryWriteOnly = false);
  VcpEntryKind kind() const override { return kKind; }

  int min = 0;
  int max = 0;  // used when the monitor reports no maximum of its own
  int step = 1;
};

class NonContinuousVcpEntry final : public VcpSpecEntry {
 public:
  static constexpr VcpEntryKind kKind = VcpEntryKind::nonContinuous;

  NonContinuousVcpEntry(std::string entryId, std::vector<VcpName> entryNames, int entryCode,
                        std::vector<VcpOption> entryOptions, bool entryWriteOnly = false);
  VcpEntryKind kind() const override { return kKind; }

  // The first option with `value`, or null.
  const VcpOption* findOption(int value) const;

  std::vector<VcpOption> options;  // display order
};

// The value pair a DDC/CI read returns for one code.
struct VcpProcedureReading {
  int maximum = 0;
  int value = 0;
  friend bool operator==(const VcpProcedureReading&, const VcpProcedureReading&) = default;
};

// The readings of a procedure's codes whose last read succeeded; a failed or pending code is absent.
using VcpProcedureReadings = std::map<int, VcpProcedureReading>;
using VcpProcedureReader = std::function<std::string(const VcpProcedureReadings&)>;

// A read-only line of text computed from one or more codes.
class ProcedureVcpEntry final : public VcpSpecEntry {
 public:
  static constexpr VcpEntryKind kKind = VcpEntryKind::procedure;

  ProcedureVcpEntry(std::string entryId, std::vector<VcpName> entryNames, int entryCode,
                    std::vector<int> entryExtraReadCodes, VcpProcedureReader entryReader, bool entryRefreshOnOpen);
  VcpEntryKind kind() const override { return kKind; }

  // `code` followed by `extraReadCodes`.
  std::vector<int> readCodes() const;

  std::vector<int> extraReadCodes;
  VcpProcedureReader reader;
  bool refreshOnOpen = false;  // drop the cached readings each time the control is created
};

enum class VcpSubFieldKind { continuous, nonContinuous };

// One sub-setting packed into a composite value: (composite AND mask) >> shift.
class CompositeSubField {
 public:
  virtual ~CompositeSubField() = default;
  virtual VcpSubFieldKind kind() const = 0;

  std::string id;  // the composite's id, "_S" and the index: "vcp_0xEC_S0"
  std::vector<VcpName> names;
  int code = 0;  // the composite's code

 protected:
  CompositeSubField(std::string subFieldId, std::vector<VcpName> subFieldNames, int compositeCode);
  CompositeSubField(const CompositeSubField&) = default;
  CompositeSubField& operator=(const CompositeSubField&) = default;
};

using CompositeSubFieldPtr = std::shared_ptr<const CompositeSubField>;

// The options carry the mask and shift; every option of one sub-field has the same pair.
class CompositeNonContinuousSubField final : public CompositeSubField {
 public:
  static constexpr VcpSubFieldKind kKind = VcpSubFieldKind::nonContinuous;

  CompositeNonContinuousSubField(std::string subFieldId, std::vector<VcpName> subFieldNames, int compositeCode,
                                 std::vector<VcpOption> subFieldOptions);
  VcpSubFieldKind kind() const override { return kKind; }

  std::vector<VcpOption> options;
};

class CompositeContinuousSubField final : public CompositeSubField {
 public:
  static constexpr VcpSubFieldKind kKind = VcpSubFieldKind::continuous;

  CompositeContinuousSubField(std::string subFieldId, std::vector<VcpName> subFieldNames, int compositeCode,
                              int maskBits, int shiftBits, int minValue, int maxValue, int stepValue);
  VcpSubFieldKind kind() const override { return kKind; }

  int mask = 0;
  int shift = 0;
  int min = 0;
  int max = 0;
  int step = 1;
};

// Bits of the composite value that hold the sub-field (0 for an option list without options).
int subFieldMask(const CompositeSubField& subField);
int subFieldShift(const CompositeSubField& subField);
// The sub-field's own value inside `compositeValue`.
int subFieldValue(const CompositeSubField& subField, int compositeValue);
// `compositeValue` with the sub-field's bits replaced by `value`; the other bits stay.
int withSubFieldValue(const CompositeSubField& subField, int compositeValue, int value);

// Several sub-settings packed into the single value of `code`.
class CompositeVcpEntry final : public VcpSpecEntry {
 public:
  static constexpr VcpEntryKind kKind = VcpEntryKind::composite;

  CompositeVcpEntry(std::string entryId, std::vector<VcpName> entryNames, int entryCode,
                    std::vector<CompositeSubFieldPtr> entrySubFields, bool entryWriteOnly = false);
  VcpEntryKind kind() const override { return kKind; }

  const CompositeSubField* findSubField(const std::string& subFieldId) const;

  std::vector<CompositeSubFieldPtr> subFields;
};

// Checked downcasts: null when the entry or sub-field is of another kind.
template <class T>
const T* vcpEntryAs(const VcpSpecEntry& entry) {
  return entry.kind() == T::kKind ? static_cast<const T*>(&entry) : nullptr;
}
template <class T>
const T* vcpEntryAs(const VcpSpecEntry* entry) {
  return entry != nullptr ? vcpEntryAs<T>(*entry) : nullptr;
}
template <class T>
const T* subFieldAs(const CompositeSubField& subField) {
  return subField.kind() == T::kKind ? static_cast<const T*>(&subField) : nullptr;
}

// The code that decides whether HDR can be active: HDR needs `code` to read `value`.
struct VcpHdrGate {
  int code = 0;
  int value = 0;
  std::optional<std::chrono::milliseconds> settleDelay;  // spacing after writing `code` while HDR is on
  friend bool operator==(const VcpHdrGate&, const VcpHdrGate&) = default;
};

// One row of a lock table: values of `code` that lock (or, with `lockWhenMatched` false,
// unlock) the `targets`.
struct VcpLockWhen {
  int code = 0;
  std::set<int> values;  // locking values; ignored when `value` is set
  bool lockWhenMatched = true;
  std::set<int> targets;
  std::optional<int> value;

  bool locksAt(int v) const;
  friend bool operator==(const VcpLockWhen&, const VcpLockWhen&) = default;
};

// At most one of the two codes may be away from `offValue`.
struct VcpMutualExclusion {
  int first = 0;
  int second = 0;
  int offValue = 0;
  friend bool operator==(const VcpMutualExclusion&, const VcpMutualExclusion&) = default;
};

enum class AimPointStyle { set1, set2 };

inline constexpr std::chrono::milliseconds kDefaultResetSettleDelay{5000};

struct VcpSpecTraits {
  std::optional<VcpHdrGate> hdrGate;
  std::optional<std::chrono::milliseconds> resetSettleDelay;  // none means kDefaultResetSettleDelay
  std::map<int, std::chrono::milliseconds> imageModeDelays;  // image mode value → spacing after writing it
  AimPointStyle aimPointStyle = AimPointStyle::set1;
  std::vector<VcpLockWhen> lockTable;
  std::set<int> hdrLockedCodes;
  std::vector<VcpMutualExclusion> mutualExclusions;
  friend bool operator==(const VcpSpecTraits&, const VcpSpecTraits&) = default;
};

// How long the monitor needs after a factory reset.
std::chrono::milliseconds resetSettleDelayOf(const VcpSpecTraits& traits);

// One model's table, or the default one for every other monitor.
struct VcpSpec {
  std::vector<VcpModelMatch> matches;  // empty for the default settings table
  std::vector<VcpEntryPtr> entries;  // display order
  bool osdTabsEnabled = false;
  VcpSpecTraits traits;

  // The first entry with `code`, or null.
  const VcpSpecEntry* findEntry(int code) const;
};

}  // namespace dravolin
