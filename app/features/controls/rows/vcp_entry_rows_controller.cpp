#include "features/controls/rows/vcp_entry_rows_controller.h"

#include <utility>

#include "features/monitors/rules/vcp_entry_enable_state.h"
#include "features/monitors/specs/image_mode_delay.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_category_resets.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/specs/vcp_write_side_effects.h"

namespace dravolin {
namespace {

constexpr std::uint32_t kWriteOnlyMaximum = 255;
constexpr Duration kDisplaySwitchSettleDelay = std::chrono::seconds(2);
constexpr Duration kStaticScreenRereadDelay = std::chrono::milliseconds(500);

}  // namespace

VcpEntryRowsController::VcpEntryRowsController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                                               std::shared_ptr<VcpService> service, Monitor monitor,
                                               const VcpSpec& spec, Config config)
    : loop_(loop),
      cache_(std::move(cache)),
      service_(std::move(service)),
      monitor_(std::move(monitor)),
      spec_(&spec),
      entries_(std::move(config.entries)),
      watchedCodes_(std::move(config.watchedCodes)),
      readWhenMissing_(std::move(config.readWhenMissing)),
      enableState_(std::move(config.enableState)),
      priority_(std::move(config.priority)),
      hiddenRows_(std::move(config.hiddenRows)),
      reads_(std::make_unique<VcpReadScheduler>(loop_, cache_, service_, monitor_, priority_, config.zeroMaximum)),
      writes_(loop_, cache_, service_, monitor_, priority_) {
  writes_.setAfterWrite([this](int code) { applySideEffects(code); });
  watch();
}

VcpEntryRowsController::~VcpEntryRowsController() { dispose(); }

void VcpEntryRowsController::setMonitor(Monitor monitor) {
  if (disposed_) return;
  monitor_ = std::move(monitor);
  reads_->setMonitor(monitor_);
  writes_.setMonitor(monitor_);
  publish();
}

const VcpSpecEntry* VcpEntryRowsController::entryAt(std::size_t row) const {
  return row < entries_.size() ? entries_[row].get() : nullptr;
}

std::vector<int> VcpEntryRowsController::codesOf(std::size_t row) const {
  const auto& entry = *entries_[row];
  if (const auto* procedure = vcpEntryAs<ProcedureVcpEntry>(entry)) return procedure->readCodes();
  return {entry.code};
}

void VcpEntryRowsController::watch() {
  for (const int code : watchedCodes_) {
    if (const auto entry = cache_->read(monitor_.id, code); entry && entry->value) {
      watchedValues_[code] = static_cast<int>(*entry->value);
    }
    watches_.push_back(cache_->watch(VcpCacheController::keyOf(monitor_.id, code), [this, code](const VcpCacheEntry* entry) {
      if (entry != nullptr && entry->value) {
        watchedValues_[code] = static_cast<int>(*entry->value);
      } else {
        watchedValues_.erase(code);
      }
      if (entry == nullptr && readWhenMissing_.count(code) != 0) reads_->scheduleRead(code);
      updateHiddenRows();
      publish();
    }));
    if (readWhenMissing_.count(code) != 0 && !cache_->read(monitor_.id, code)) reads_->scheduleRead(code);
  }
  if (hiddenRows_) hidden_ = hiddenRows_(watchedValues_);
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    for (const int code : codesOf(row)) {
      watches_.push_back(cache_->watch(VcpCacheController::keyOf(monitor_.id, code), [this, row](const VcpCacheEntry*) {
        onRowEntry(row);
      }));
    }
    const auto* procedure = vcpEntryAs<ProcedureVcpEntry>(*entries_[row]);
    if (procedure != nullptr && procedure->refreshOnOpen) {
      refreshProcedure(row);
    } else {
      ensureValue(row);
    }
  }
  publish();
}

void VcpEntryRowsController::updateHiddenRows() {
  if (disposed_ || !hiddenRows_) return;
  const auto before = std::exchange(hidden_, hiddenRows_(watchedValues_));
  for (const auto row : before) {
    if (hidden_.count(row) == 0) ensureValue(row);
  }
}

// Readings kept from an earlier viewing are dropped on the next turn, so the line is fresh.
void VcpEntryRowsController::refreshProcedure(std::size_t row) {
  refreshing_.insert(row);
  loop_.post([this, alive = std::weak_ptr(alive_), row] {
    if (alive.expired() || disposed_) return;
    refreshing_.erase(row);
    for (const int code : codesOf(row)) cache_->invalidate(monitor_.id, code);
    ensureValue(row);
    publish();
  });
}

void VcpEntryRowsController::onRowEntry(std::size_t row) {
  ensureValue(row);
  publish();
}

void VcpEntryRowsController::ensureValue(std::size_t row) {
  if (disposed_ || refreshing_.count(row) != 0 || hidden_.count(row) != 0) return;
  const auto& entry = *entries_[row];
  if (entry.writeOnly) {
    // An action is never read: its buttons show at once. Set on the next turn, as this may
    // run inside the cache's own notification.
    if (cache_->read(monitor_.id, entry.code)) return;
    loop_.post([this, alive = std::weak_ptr(alive_), code = entry.code] {
      if (alive.expired() || disposed_ || cache_->read(monitor_.id, code)) return;
      cache_->setSuccess(monitor_.id, code, 0, kWriteOnlyMaximum);
    });
    return;
  }
  for (const int code : codesOf(row)) {
    if (!cache_->read(monitor_.id, code)) reads_->scheduleRead(code);
  }
}

VcpRowView VcpEntryRowsController::viewOf(std::size_t row) const {
  const auto& entry = *entries_[row];
  VcpRowView view;
  if (const auto* procedure = vcpEntryAs<ProcedureVcpEntry>(entry)) {
    std::vector<std::optional<VcpCacheEntry>> readings;
    if (refreshing_.count(row) == 0) {
      for (const int code : procedure->readCodes()) readings.push_back(cache_->read(monitor_.id, code));
    }
    view = procedureRowView(*procedure, readings);
  } else {
    view = vcpRowView(entry, cache_->read(monitor_.id, entry.code));
  }
  const VcpValueLookup watched = [this](int code) -> std::optional<int> {
    const auto found = watchedValues_.find(code);
    return found == watchedValues_.end() ? std::nullopt : std::optional(found->second);
  };
  view.enable = enableState_ ? enableState_(entry, VcpStateView(monitor_, watched, spec_->traits)) : kVcpEntryEnabled;
  if (view.subFields.empty()) return view;
  // A sub-setting's lock looks at the PIP/PBP mode alone.
  static const VcpSpecTraits kNoTraits{};
  const VcpStateView pipPbpOnly(
      monitor_, [&watched](int code) { return code == kPipPbpModeCode ? watched(code) : std::nullopt; }, kNoTraits);
  for (auto& subField : view.subFields) subField.enable = resolveSubFieldEnableState(entry.code, pipPbpOnly, subField.id);
  return view;
}

void VcpEntryRowsController::publish() {
  if (disposed_) return;
  State next;
  next.watched = watchedValues_;
  for (std::size_t row = 0; row < entries_.size(); ++row) next.rows.push_back(viewOf(row));
  state_.set(std::move(next));
}

void VcpEntryRowsController::change(std::size_t row, std::uint32_t value) {
  const auto* entry = entryAt(row);
  if (disposed_ || entry == nullptr) return;
  writes_.change(entry->code, value);
}

void VcpEntryRowsController::changeNow(std::size_t row, std::uint32_t value) {
  const auto* entry = entryAt(row);
  if (disposed_ || entry == nullptr) return;
  cache_->updateValue(monitor_.id, entry->code, value);
  writes_.cancel(entry->code);
  write(entry->code, value);
  // The monitor changes its image mode together with the HDR gate setting.
  if (spec_->traits.hdrGate && spec_->traits.hdrGate->code == entry->code) {
    cache_->invalidate(monitor_.id, kVcpImageModeCode);
  }
  applySideEffects(entry->code);
}

void VcpEntryRowsController::changeSubField(std::size_t row, std::size_t subField, int value) {
  const auto* composite = entryAt(row) == nullptr ? nullptr : vcpEntryAs<CompositeVcpEntry>(*entryAt(row));
  if (disposed_ || composite == nullptr || subField >= composite->subFields.size()) return;
  const auto& field = *composite->subFields[subField];
  const auto cached = cache_->read(monitor_.id, composite->code);
  const int current = cached && cached->value ? static_cast<int>(*cached->value) : 0;
  const int whole = withSubFieldValue(field, current, value);
  if (whole == current) return;
  if (field.kind() == VcpSubFieldKind::continuous) {
    writes_.change(composite->code, static_cast<std::uint32_t>(whole));
    return;
  }
  const bool isSwitch = field.id == kStaticScreenSwitchId;
  if (isSwitch && value == 0) staticScreenReread_ = {};
  changeNow(row, static_cast<std::uint32_t>(whole));
  if (isSwitch && value == 1) {
    staticScreenReread_ = loop_.startTimer(kStaticScreenRereadDelay, [this] { rereadStaticScreenDetection(); });
  }
}

// Stores the monitor's sub-settings without losing the switch bit, unless the user switched
// detection off meanwhile. A failed read changes nothing.
void VcpEntryRowsController::rereadStaticScreenDetection() {
  const auto code = static_cast<std::uint8_t>(kStaticScreenDetectionCode);
  service_->read(monitor_, code, VcpPriority::normal, VcpCacheController::keyOf(monitor_.id, code))
      .whenSettled([this, alive = std::weak_ptr(alive_)](const Result<VcpReadResult>& outcome) {
        if (alive.expired() || disposed_ || !outcome.ok() || !outcome.value().ok) return;
        const auto cached = cache_->read(monitor_.id, kStaticScreenDetectionCode);
        if (!cached || !cached->value || (*cached->value & 1U) == 0) return;
        cache_->setSuccess(monitor_.id, kStaticScreenDetectionCode, outcome.value().value | 1U, outcome.value().maximum);
      });
}

std::optional<VcpActionConfirmation> VcpEntryRowsController::confirmationFor(std::size_t row, int value) const {
  const auto* entry = entryAt(row);
  return entry == nullptr ? std::nullopt : confirmationForAction(entry->code, value);
}

void VcpEntryRowsController::trigger(std::size_t row, int value) {
  const auto* entry = entryAt(row);
  if (disposed_ || entry == nullptr) return;
  const int code = entry->code;
  writes_.cancel(code);
  write(code, static_cast<std::uint32_t>(value));
  if (code == kDisplaySwitchCode) {
    cache_->invalidateAllAfterDelay(kDisplaySwitchSettleDelay);
  } else if (code == kFactoryResetCode) {
    cache_->invalidateAllAfterDelay(resetSettleDelayOf(spec_->traits));
  } else if (code == kVcpResetCode) {
    const auto tab = resetTabForValue(value);
    if (!tab) return;
    // A PIP/PBP reset while a second picture is shown changes nothing that needs reading.
    const auto pipMode = cache_->read(monitor_.id, kPipPbpModeCode);
    const bool pipShown = pipMode && pipMode->value && (*pipMode->value == kPipPbpModePip || *pipMode->value == kPipPbpModePbp);
    if (*tab == HomeTab::pipPbp && pipShown) return;
    const auto* reset = categoryResetForTab(*tab);
    cache_->invalidateCodesAfterDelay(monitor_.id, vcpCodesForTab(*tab), reset != nullptr ? reset->delay : Duration{});
  }
}

void VcpEntryRowsController::applySideEffects(int code) {
  const VcpCachedValueReader readCached = [this](int other) -> std::optional<int> {
    const auto entry = cache_->read(monitor_.id, other);
    return entry && entry->value ? std::optional(static_cast<int>(*entry->value)) : std::nullopt;
  };
  for (const auto& effect : resolveWriteSideEffects(readCached, *spec_, code)) {
    cache_->updateValue(monitor_.id, effect.vcpCode, static_cast<std::uint32_t>(effect.value));
    write(effect.vcpCode, static_cast<std::uint32_t>(effect.value));
  }
}

void VcpEntryRowsController::write(int code, std::uint32_t value) {
  // Not awaited: the cache already shows the value, and a failed write shows until the next read.
  (void)service_->write(monitor_, static_cast<std::uint8_t>(code), value, priority_());
}

void VcpEntryRowsController::dispose() {
  if (disposed_) return;
  watches_.clear();
  staticScreenReread_ = {};
  writes_.flush();
  disposed_ = true;

  std::set<int> withdrawn = reads_->issuedCodes();
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    for (const int code : codesOf(row)) withdrawn.insert(code);
  }
  reads_.reset();  // scheduled and running reads no longer touch the cache
  withdrawReads(loop_, cache_, *service_, monitor_.id, withdrawn);
}

}  // namespace dravolin
