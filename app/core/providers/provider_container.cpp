#include "core/providers/provider_container.h"

#include <algorithm>
#include <string>

namespace dravolin {

ProviderContainer::~ProviderContainer() {
  for (auto key = creationOrder_.rbegin(); key != creationOrder_.rend(); ++key) instances_.erase(*key);
}

void ProviderContainer::requireUnread(std::string_view name) const {
  if (instances_.count(name) != 0) throw std::logic_error(std::string(name) + " was read before it was overridden");
}

std::shared_ptr<void> ProviderContainer::instanceOf(std::string_view name, const Factory& create) {
  if (auto found = instances_.find(name); found != instances_.end()) return found->second;
  if (std::find(underConstruction_.begin(), underConstruction_.end(), name) != underConstruction_.end()) {
    throw std::logic_error(std::string(name) + " depends on itself");
  }
  underConstruction_.push_back(name);
  std::shared_ptr<void> instance;
  try {
    auto override = overrides_.find(name);
    instance = override != overrides_.end() ? override->second(*this) : create(*this);
  } catch (...) {
    underConstruction_.pop_back();
    throw;
  }
  underConstruction_.pop_back();
  instances_.emplace(name, instance);
  creationOrder_.push_back(name);
  return instance;
}

}  // namespace dravolin
