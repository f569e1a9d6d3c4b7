#include "features/controls/debounced_vcp_writer.h"

#include <utility>
#include <vector>

namespace dravolin {

DebouncedVcpWriter::DebouncedVcpWriter(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                                       std::shared_ptr<VcpService> service, Monitor monitor, PriorityNow priority)
    : loop_(loop),
      cache_(std::move(cache)),
      service_(std::move(service)),
      monitor_(std::move(monitor)),
      priority_(std::move(priority)) {}

void DebouncedVcpWriter::change(int code, std::uint32_t value) {
  cache_->updateValue(monitor_.id, code, value);
  auto& pending = pending_[code];
  pending.value = value;
  // The timer's owner is this object, so a fired timer can never outlive it.
  pending.timer = loop_.startTimer(kQuietPeriod, [this, code] {
    const auto found = pending_.find(code);
    if (found == pending_.end()) return;
    const auto latest = found->second.value;
    pending_.erase(found);
    write(code, latest);
  });
}

bool DebouncedVcpWriter::hasPending(int code) const { return pending_.count(code) != 0; }

void DebouncedVcpWriter::flush() {
  std::vector<std::pair<int, std::uint32_t>> waiting;
  for (const auto& [code, pending] : pending_) waiting.emplace_back(code, pending.value);
  pending_.clear();
  for (const auto& [code, value] : waiting) write(code, value);
}

void DebouncedVcpWriter::cancel() { pending_.clear(); }

void DebouncedVcpWriter::write(int code, std::uint32_t value) {
  // Not awaited: a write never fails from the caller's view, and the slider already shows it.
  (void)service_->write(monitor_, static_cast<std::uint8_t>(code), value, priority_());
  if (afterWrite_) afterWrite_(code);
}

}  // namespace dravolin
