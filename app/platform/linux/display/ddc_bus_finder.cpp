#include "platform/linux/display/ddc_bus_finder.h"

#include <algorithm>
#include <cerrno>

namespace dravolin {
namespace {

constexpr std::uint8_t kEdidAddress = 0x50;

}  // namespace

DdcBusFinder::DdcBusFinder(std::vector<I2cAdapter> adapters, std::shared_ptr<I2cBusOpener> opener,
                           std::shared_ptr<I2cBusLocks> locks)
    : opener_(std::move(opener)), locks_(std::move(locks)) {
  std::erase_if(adapters, [](const I2cAdapter& adapter) { return !isDisplayBus(adapter); });
  std::sort(adapters.begin(), adapters.end(), [](const auto& a, const auto& b) { return a.bus < b.bus; });
  buses_ = std::move(adapters);
}

void DdcBusFinder::exclude(int bus) { excluded_.insert(bus); }

std::vector<DdcBusMatch> DdcBusFinder::findBuses(const std::vector<DdcBusSearch>& searches) {
  std::vector<std::set<int>> candidates;
  candidates.reserve(searches.size());
  for (const auto& search : searches) candidates.push_back(candidatesFor(search));
  std::vector<DdcBusMatch> matches(searches.size());
  for (std::size_t i = 0; i < searches.size(); ++i) {
    if (candidates[i].empty()) continue;
    const int bus = *candidates[i].begin();
    const bool shared = std::any_of(candidates.begin(), candidates.end(), [&](const std::set<int>& others) {
      return &others != &candidates[i] && others.contains(bus);
    });
    if (candidates[i].size() == 1 && !shared) {
      matches[i].bus = bus;
    } else {
      matches[i].ambiguous = true;
    }
  }
  return matches;
}

std::set<int> DdcBusFinder::candidatesFor(const DdcBusSearch& search) {
  if (search.edid.size() < std::tuple_size_v<Block>) return {};
  const auto wanted = std::span(search.edid).first<std::tuple_size_v<Block>>();
  const auto showing = [&](bool ownCard) {
    std::set<int> found;
    for (const auto& adapter : buses_) {
      if (excluded_.contains(adapter.bus)) continue;
      const bool onOwnCard = !search.displayDevice.empty() && adapter.displayDevice == search.displayDevice;
      if (onOwnCard != ownCard) continue;
      const auto& block = edidOf(adapter.bus);
      if (block && std::equal(block->begin(), block->end(), wanted.begin())) found.insert(adapter.bus);
    }
    return found;
  };
  auto found = showing(true);
  return found.empty() ? showing(false) : found;
}

const std::optional<DdcBusFinder::Block>& DdcBusFinder::edidOf(int bus) {
  const auto known = read_.find(bus);
  if (known != read_.end()) return known->second;
  auto& block = read_[bus];
  // The transport holds the same lock for a whole DDC/CI exchange: this read never lands between
  // a request and its reply.
  const std::lock_guard hold(locks_->of(bus));
  int openError = 0;
  const auto device = opener_->open(bus, openError);
  if (!device) {
    if ((openError == EACCES || openError == EPERM) && !deniedBus_) deniedBus_ = bus;
    return block;
  }
  // Set the EDID's address pointer to 0, then read the base block from there.
  const std::array<std::uint8_t, 1> offset{0};
  Block bytes{};
  if (device->write(kEdidAddress, offset).ok() && device->read(kEdidAddress, bytes).ok()) block = bytes;
  return block;
}

}  // namespace dravolin
