#include "platform/sim/simulated_vcp_transport.h"

#include <thread>

namespace dravolin {
namespace {

constexpr int kReadAttempts = 2;
constexpr std::chrono::milliseconds kPauseBetweenReadAttempts{50};
constexpr const char* kGone = "The monitor is no longer connected";

}  // namespace

SimulatedVcpTransport::SimulatedVcpTransport(std::shared_ptr<const SimulatedFleet> fleet, Sleep sleep)
    : fleet_(std::move(fleet)), sleep_(std::move(sleep)) {
  if (!sleep_) sleep_ = [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
}

SimulatedMonitor* SimulatedVcpTransport::find(const Monitor& monitor) const {
  for (const auto& member : fleet_->members()) {
    if (member.id == monitor.id) return member.monitor->isVanished() ? nullptr : member.monitor.get();
  }
  return nullptr;
}

VcpReadResult SimulatedVcpTransport::readVcpSync(const Monitor& monitor, std::uint8_t code) {
  auto* simulated = find(monitor);
  if (simulated == nullptr) return VcpReadResult{0, 0, false, kGone};
  for (int attempt = 1; attempt <= kReadAttempts; ++attempt) {
    if (attempt > 1) sleep_(kPauseBetweenReadAttempts);
    std::uint32_t current = 0;
    std::uint32_t maximum = 0;
    if (simulated->getVcp(code, current, maximum)) return VcpReadResult{current, maximum, true, std::nullopt};
  }
  return VcpReadResult{0, 0, false,
                       "No DDC/CI reply for VCP code " + vcpCodeText(code) + " (after " + std::to_string(kReadAttempts) +
                           " attempts)"};
}

VcpWriteResult SimulatedVcpTransport::writeVcpSync(const Monitor& monitor, std::uint8_t code, std::uint32_t value) {
  auto* simulated = find(monitor);
  if (simulated == nullptr) return VcpWriteResult{false, kGone};
  // Sent once: DDC/CI has no reply to tell a lost write from a taken one, and resending
  // commands such as a factory reset is not harmless.
  if (simulated->setVcp(code, value)) return VcpWriteResult{true, std::nullopt};
  return VcpWriteResult{false, "The monitor did not take VCP code " + vcpCodeText(code) + " (no DDC/CI answer)"};
}

}  // namespace dravolin
