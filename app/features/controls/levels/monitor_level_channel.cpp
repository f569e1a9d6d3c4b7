#include "features/controls/levels/monitor_level_channel.h"

#include <algorithm>
#include <map>
#include <utility>

#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {

MonitorLevelChannel::MonitorLevelChannel(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                                         std::shared_ptr<VcpService> service, Monitor monitor, const VcpSpec& spec,
                                         int code)
    : cache_(cache),
      monitor_(monitor),
      spec_(spec),
      code_(code),
      codes_(quickControlsCodes(spec)),
      // Its answers serve every view of the code, so they are kept even after the channel ends.
      reads_(loop, cache, service, monitor, [] { return VcpPriority::high; }, VcpReadScheduler::ZeroMaximum::failure,
             VcpReadScheduler::LateResults::stored),
      writer_(loop, std::move(cache), std::move(service), std::move(monitor), [] { return VcpPriority::high; }) {}

MonitorLevelChannel::~MonitorLevelChannel() { writer_.flush(); }

void MonitorLevelChannel::readMissing() {
  for (const int code : codes_.readWhenMissing) {
    const bool otherSlider = (code == kBrightnessCode || code == kContrastCode) && code != code_;
    if (!otherSlider && !cache_->read(monitor_.id, code)) reads_.scheduleRead(code);
  }
}

std::optional<MonitorLevelChannel::Level> MonitorLevelChannel::level() const {
  const auto entry = cache_->read(monitor_.id, code_);
  if (!entry || !entry->value || !entry->maximum || *entry->maximum == 0) return std::nullopt;
  return Level{*entry->value, *entry->maximum};
}

VcpEntryEnableState MonitorLevelChannel::enableState() const {
  std::map<int, int> values;
  for (const int code : codes_.watched) {
    const auto entry = cache_->read(monitor_.id, code);
    if (entry && entry->value) values[code] = static_cast<int>(*entry->value);
  }
  const auto state = resolveQuickControlsEnableState(monitor_, spec_, values);
  return code_ == kBrightnessCode ? state.brightness : state.contrast;
}

void MonitorLevelChannel::set(std::uint32_t value) {
  if (!enableState().enabled) return;
  if (const auto known = level()) value = std::min(value, known->maximum);
  writer_.change(code_, value);
}

}  // namespace dravolin
