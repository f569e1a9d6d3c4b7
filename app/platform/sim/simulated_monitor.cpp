#include "platform/sim/simulated_monitor.h"

#include <algorithm>
#include <utility>

#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_category_resets.h"
#include "features/monitors/specs/image_mode_delay.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/monitors/specs/vcp_write_side_effects.h"
#include "features/monitors/rules/vcp_entry_enable_state.h"
#include "features/monitors/rules/vcp_state_view.h"
#include "features/monitors/vcp/ddc_ci_probe.h"

namespace dravolin {
namespace {

constexpr std::uint8_t kFactoryReset = 0x04;
constexpr std::uint8_t kRestoreLuminanceContrast = 0x05;
constexpr std::uint8_t kRestoreColor = 0x08;
constexpr std::uint8_t kCategoryReset = 0x42;
constexpr std::uint8_t kDisplaySwitch = 0xF6;
constexpr std::uint8_t kPipPbpMode = 0xA5;
constexpr std::uint8_t kInputSelect = 0x60;
constexpr std::uint8_t kPipPbpSource = 0xEA;
constexpr std::uint8_t kPowerMode = 0xD6;
constexpr std::uint8_t kHFrequency = 0xAC;
constexpr std::uint8_t kPixelClock = 0xAD;
constexpr std::uint8_t kVFrequency = 0xAE;
constexpr std::uint8_t kUsageHours = 0x33;
constexpr std::uint8_t kUsageMinutes = 0x34;

std::optional<int> hdrGateCodeOf(const VcpSpec& spec) {
  if (!spec.traits.hdrGate) return std::nullopt;
  return spec.traits.hdrGate->code;
}

// The first HDR mode in the model's own order: the mode an HDR signal starts in.
std::optional<std::uint32_t> firstHdrImageMode(const VcpSpec& spec) {
  const auto* modes = vcpEntryAs<NonContinuousVcpEntry>(spec.findEntry(kVcpImageModeCode));
  if (modes == nullptr) return std::nullopt;
  for (const auto& option : modes->options) {
    if (option.value >= 0 && isHdrImageMode(static_cast<std::uint32_t>(option.value))) {
      return static_cast<std::uint32_t>(option.value);
    }
  }
  return std::nullopt;
}

// A 32-bit reading split as DDC/CI carries it: the high word in the maximum field.
std::pair<std::uint32_t, std::uint32_t> splitReading(std::uint32_t value) { return {value & 0xFFFFU, value >> 16}; }

}  // namespace

SimulatedMonitor::SimulatedMonitor(SimulatedMonitorConfig config, SimulatedSignalTiming signal, SimulatedTime time)
    : config_(std::move(config)),
      spec_(resolveVcpSpec(config_.model, config_.manufacturerId)),
      knownModel_(findExactSpec(config_.manufacturerId, config_.model) != nullptr),
      table_(knownModel_ ? simulatedVcpTableForSpec(spec_) : simulatedGenericVcpTable()),
      ownedCodes_(dravolin::imageModeOwnedCodes(table_, hdrGateCodeOf(spec_))),
      signal_(signal),
      time_(std::move(time)),
      startedAt_(time_.now()),
      firstHdrImageMode_(firstHdrImageMode(spec_)),
      faults_(config_.faults),
      ddcCi_(config_.ddcCi),
      outputHdr_(config_.hdr),
      random_(config_.faults.seed) {
  for (const auto& [code, entry] : table_) {
    if (entry.access == SimulatedAccess::readWrite && entry.kind != SimulatedValueKind::reading && code != kVcpImageModeCode) {
      values_[code] = entry.defaultValue;
    }
  }
  if (const auto modes = table_.find(kVcpImageModeCode); modes != table_.end()) sdrImageMode_ = modes->second.defaultValue;
  hdrImageMode_ = firstHdrImageMode_.value_or(0);
  for (const auto& [code, value] : imageModePreset(table_, ownedCodes_, currentImageMode())) values_[code] = value;
}

// ---- DDC/CI ---------------------------------------------------------------------------------

bool SimulatedMonitor::getVcp(std::uint8_t code, std::uint32_t& current, std::uint32_t& maximum) {
  const Lock bus(busMutex_);
  waitWhileHung();
  time_.sleep(config_.latency.read);
  const Lock lock(mutex_);
  ++getCalls_;
  if (!reachable() || getFailsFlakily() || busyNow()) return false;
  const auto reading = readLocked(code);
  if (!reading) return false;
  current = reading->first;
  maximum = reading->second;
  return true;
}

bool SimulatedMonitor::setVcp(std::uint8_t code, std::uint32_t value) {
  const Lock bus(busMutex_);
  waitWhileHung();
  time_.sleep(config_.latency.write);
  const Lock lock(mutex_);
  ++setCalls_;
  if (!reachable() || busyNow() || faults_.refuseWrites) return false;
  const auto found = table_.find(code);
  if (found == table_.end() || found->second.access == SimulatedAccess::readOnly) return true;
  const auto accepted = acceptedValue(found->second, value);
  if (accepted && !lockedByRules(code, *accepted)) writeLocked(found->second, *accepted);
  return true;
}

void SimulatedMonitor::waitWhileHung() {
  Lock lock(mutex_);
  if (!faults_.hang) return;
  if (faults_.hangFor) {
    const auto pause = *faults_.hangFor;
    lock.unlock();
    time_.sleep(pause);
    return;
  }
  ++blockedCalls_;
  hangReleased_.wait(lock, [this] { return !faults_.hang; });
  --blockedCalls_;
}

bool SimulatedMonitor::reachable() const { return ddcCi_ && !faults_.vanished; }

bool SimulatedMonitor::busyNow() const { return busyUntil_ && time_.now() < *busyUntil_; }

bool SimulatedMonitor::getFailsFlakily() {
  const std::uint64_t call = ++flakyAttempts_;  // counted from 1, so call N is the first to fail
  bool fails = faults_.failEveryNthRead > 0 && call % faults_.failEveryNthRead == 0;
  if (faults_.readFailureProbability > 0) {
    // Drawn on every call, so the sequence depends on the seed alone.
    fails = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < faults_.readFailureProbability || fails;
  }
  return fails;
}

// ---- State ------------------------------------------------------------------------------------

bool SimulatedMonitor::lockedByRules(std::uint8_t code, std::uint32_t value) const {
  if (!config_.refusesLockedWrites || !knownModel_) return false;
  const auto* entry = spec_.findEntry(code);
  if (entry == nullptr) return false;
  Monitor self;
  self.hdrEnabled = config_.hdr;
  self.refreshRate = signal_.vFrequencyCentiHz / 100.0;
  const VcpStateView view(self, [this](int asked) -> std::optional<int> {
    const auto reading = readLocked(static_cast<std::uint8_t>(asked));
    return reading ? std::optional<int>(static_cast<int>(reading->first)) : std::nullopt;
  }, spec_.traits);
  if (!resolveEntryEnableState(*entry, view).enabled) return true;
  // A composite takes a value only where every sub-field it changes is open.
  const auto* composite = vcpEntryAs<CompositeVcpEntry>(entry);
  const auto current = view[code];
  if (composite == nullptr || !current) return false;
  for (const auto& subField : composite->subFields) {
    if (subFieldValue(*subField, *current) == subFieldValue(*subField, static_cast<int>(value))) continue;
    if (!resolveSubFieldEnableState(code, view, subField->id).enabled) return true;
  }
  return false;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> SimulatedMonitor::readLocked(std::uint8_t code) const {
  const auto found = table_.find(code);
  if (found == table_.end() || found->second.access == SimulatedAccess::writeOnly) return std::nullopt;
  const auto& entry = found->second;
  if (code == kVcpImageModeCode) return std::pair{currentImageMode(), entry.maximum};
  if (entry.kind != SimulatedValueKind::reading) return std::pair{values_.at(code), entry.maximum};
  switch (code) {
    case kVFrequency:
      return std::pair{signal_.vFrequencyCentiHz, std::uint32_t{0}};
    case kHFrequency:
      return splitReading(signal_.hFrequencyHz);
    case kPixelClock:
      return splitReading(signal_.pixelClockKHz);
    case kUsageHours:
      return std::pair{usageMinutes() / 60, std::uint32_t{0xFFFF}};
    case kUsageMinutes:
      return std::pair{usageMinutes() % 60, std::uint32_t{59}};
    case kVcpVersionCode:
      return std::pair{kSimulatedMccsVersion, std::uint32_t{0}};
    default:
      return std::nullopt;
  }
}

void SimulatedMonitor::writeLocked(const SimulatedVcpCode& code, std::uint32_t value) {
  if (code.access == SimulatedAccess::writeOnly) {
    runAction(code.code, value);
    return;
  }
  if (code.code == kVcpImageModeCode) {
    setImageMode(value);
    return;
  }
  const auto modeBefore = currentImageMode();
  values_[code.code] = value;
  const auto& gate = spec_.traits.hdrGate;
  if (gate && gate->code == code.code && outputHdr_ && gate->settleDelay) {
    // The monitor renegotiates the HDR signal.
    keepBusyFor(*gate->settleDelay);
  }
  if (const auto modeAfter = currentImageMode(); modeAfter != modeBefore) switchPreset(modeBefore, modeAfter);
  applySideEffects(code.code);
}

void SimulatedMonitor::runAction(std::uint8_t code, std::uint32_t value) {
  switch (code) {
    case kFactoryReset:
      factoryReset();
      keepBusyFor(resetSettleDelayOf(spec_.traits));
      return;
    case kRestoreLuminanceContrast:
      resetCodes({0x10, 0x12});
      keepBusyFor(resetSettleDelayOf(spec_.traits));
      return;
    case kRestoreColor:
      resetCodes({0x14, 0x16, 0x18, 0x1A});
      keepBusyFor(resetSettleDelayOf(spec_.traits));
      return;
    case kCategoryReset:
      if (const auto tab = resetTabForValue(static_cast<int>(value))) {
        resetCodes(vcpCodesForTab(*tab));
        keepBusyFor(categoryResetForTab(*tab)->delay);
      }
      return;
    case kDisplaySwitch: {
      // Swap exchanges the main and the PIP/PBP source, only while PIP or PBP is on.
      const auto mode = values_.find(kPipPbpMode);
      const auto main = values_.find(kInputSelect);
      const auto sub = values_.find(kPipPbpSource);
      if (mode == values_.end() || main == values_.end() || sub == values_.end()) return;
      if (mode->second != 1 && mode->second != 2) return;
      if (table_.at(kInputSelect).options.contains(sub->second) && table_.at(kPipPbpSource).options.contains(main->second)) {
        std::swap(main->second, sub->second);
      }
      return;
    }
    default:
      return;  // pixel refresh and the like run inside the panel; nothing to read back
  }
}

void SimulatedMonitor::setImageMode(std::uint32_t mode) {
  // An HDR signal offers only the HDR modes, an SDR signal only the others.
  if (isHdrImageMode(mode) != hdrActiveLocked()) return;
  const auto current = currentImageMode();
  if (mode != current) {
    switchPreset(current, mode);
    (isHdrImageMode(mode) ? hdrImageMode_ : sdrImageMode_) = mode;
  }
  keepBusyFor(imageModeDelayForSpec(spec_, static_cast<int>(mode)));
}

void SimulatedMonitor::applySideEffects(std::uint8_t code) {
  // The monitor itself does what the application mirrors in its cache (volume unmutes).
  for (const auto& rule : kVcpWriteSideEffectRules()) {
    if (rule.triggerCode != code) continue;
    const auto target = values_.find(static_cast<std::uint8_t>(rule.vcpCode));
    if (target == values_.end() || !rule.whenValues.contains(static_cast<int>(target->second))) continue;
    const auto value = static_cast<std::uint32_t>(rule.value);
    if (const auto accepted = acceptedValue(table_.at(target->first), value); accepted && *accepted == value) {
      target->second = value;
    }
  }
}

void SimulatedMonitor::keepBusyFor(std::chrono::milliseconds settle) {
  if (settle <= std::chrono::milliseconds::zero()) return;
  const auto until = time_.now() + settle;
  busyUntil_ = busyUntil_ ? std::max(*busyUntil_, until) : until;
}

void SimulatedMonitor::factoryReset() {
  // The input and the power state are where the user is, not settings; they survive.
  for (auto& [code, value] : values_) {
    if (code != kInputSelect && code != kPowerMode) value = table_.at(code).defaultValue;
  }
  storedPresets_.clear();
  if (const auto modes = table_.find(kVcpImageModeCode); modes != table_.end()) sdrImageMode_ = modes->second.defaultValue;
  hdrImageMode_ = firstHdrImageMode_.value_or(0);
  for (const auto& [code, value] : imageModePreset(table_, ownedCodes_, currentImageMode())) values_[code] = value;
}

void SimulatedMonitor::resetCodes(const std::set<int>& codes) {
  const auto modeBefore = currentImageMode();
  const auto preset = imageModePreset(table_, ownedCodes_, modeBefore);
  for (const int code : codes) {
    const auto value = values_.find(static_cast<std::uint8_t>(code));
    if (value == values_.end()) continue;
    const auto owned = preset.find(value->first);
    value->second = owned != preset.end() ? owned->second : table_.at(value->first).defaultValue;
  }
  if (const auto modeAfter = currentImageMode(); modeAfter != modeBefore) switchPreset(modeBefore, modeAfter);
}

std::uint32_t SimulatedMonitor::currentImageMode() const { return hdrActiveLocked() ? hdrImageMode_ : sdrImageMode_; }

bool SimulatedMonitor::hdrActiveLocked() const {
  if (!outputHdr_ || !firstHdrImageMode_) return false;
  const auto& gate = spec_.traits.hdrGate;
  if (!gate) return true;
  const auto value = values_.find(static_cast<std::uint8_t>(gate->code));
  return value == values_.end() || value->second == static_cast<std::uint32_t>(gate->value);
}

void SimulatedMonitor::switchPreset(std::uint32_t from, std::uint32_t to) {
  SimulatedValues leaving;
  for (const auto code : ownedCodes_) leaving[code] = values_.at(code);
  storedPresets_[from] = std::move(leaving);
  const auto stored = storedPresets_.find(to);
  const SimulatedValues arriving = stored != storedPresets_.end() ? stored->second : imageModePreset(table_, ownedCodes_, to);
  for (const auto& [code, value] : arriving) values_[code] = value;
}

std::uint32_t SimulatedMonitor::usageMinutes() const {
  const auto elapsed = std::chrono::duration_cast<std::chrono::minutes>(time_.now() - startedAt_).count();
  return config_.oledUsageMinutes + static_cast<std::uint32_t>(std::max<long long>(elapsed, 0));
}

// ---- Inspection and faults ----------------------------------------------------------------------

std::optional<std::uint32_t> SimulatedMonitor::peek(std::uint8_t code) const {
  const Lock lock(mutex_);
  const auto reading = readLocked(code);
  if (!reading) return std::nullopt;
  return reading->first;
}

bool SimulatedMonitor::isBusy() const {
  const Lock lock(mutex_);
  return busyNow();
}

bool SimulatedMonitor::isHdrActive() const {
  const Lock lock(mutex_);
  return hdrActiveLocked();
}

SimulatedFaults SimulatedMonitor::faults() const {
  const Lock lock(mutex_);
  return faults_;
}

void SimulatedMonitor::setFaults(SimulatedFaults faults) {
  {
    const Lock lock(mutex_);
    faults_ = std::move(faults);
    random_.seed(faults_.seed);
    flakyAttempts_ = 0;
  }
  hangReleased_.notify_all();
}

void SimulatedMonitor::setVanished(bool vanished) {
  const Lock lock(mutex_);
  faults_.vanished = vanished;
}

bool SimulatedMonitor::isVanished() const {
  const Lock lock(mutex_);
  return faults_.vanished;
}

void SimulatedMonitor::setDdcCi(bool enabled) {
  const Lock lock(mutex_);
  ddcCi_ = enabled;
}

bool SimulatedMonitor::outputHdr() const {
  const Lock lock(mutex_);
  return outputHdr_;
}

void SimulatedMonitor::setOutputHdr(bool on) {
  const Lock lock(mutex_);
  const auto modeBefore = currentImageMode();
  outputHdr_ = on;
  if (const auto modeAfter = currentImageMode(); modeAfter != modeBefore) switchPreset(modeBefore, modeAfter);
}

void SimulatedMonitor::releaseHungCalls() {
  {
    const Lock lock(mutex_);
    faults_.hang = false;
  }
  hangReleased_.notify_all();
}

std::size_t SimulatedMonitor::blockedCallCount() const {
  const Lock lock(mutex_);
  return blockedCalls_;
}

bool SimulatedMonitor::consumeNullHandleOpen() {
  const Lock lock(mutex_);
  if (faults_.nullHandleOpens == 0) return false;
  --faults_.nullHandleOpens;
  return true;
}

std::uint64_t SimulatedMonitor::getCallCount() const {
  const Lock lock(mutex_);
  return getCalls_;
}

std::uint64_t SimulatedMonitor::setCallCount() const {
  const Lock lock(mutex_);
  return setCalls_;
}

}  // namespace dravolin
