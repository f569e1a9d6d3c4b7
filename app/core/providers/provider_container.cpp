#include "core/providers/provider_container.h"

#include <algorithm>

namespace dravolin {

ProviderContainer::~ProviderContainer() {
  for (auto key = creationOrder_.rbegin(); key != creationOrder_.rend(); ++key) instances_.erase(*key);
}

void ProviderContainer::requireUnread(const void* key, const char* name) const {
  if (instances_.count(key) != 0) throw std::logic_error(std::string(name) + " was read before it was overridden");
}

std::shared_ptr<void> ProviderContainer::instanceOf(const void* key, const char* name, const Factory& create) {
  if (auto found = instances_.find(key); found != instances_.end()) return found->second;
  if (std::find(underConstruction_.begin(), underConstruction_.end(), key) != underConstruction_.end()) {
    throw std::logic_error(std::string(name) + " depends on itself");
  }
  underConstruction_.push_back(key);
  std::shared_ptr<void> instance;
  try {
    auto override = overrides_.find(key);
    instance = override != overrides_.end() ? override->second(*this) : create(*this);
  } catch (...) {
    underConstruction_.pop_back();
    throw;
  }
  underConstruction_.pop_back();
  instances_.emplace(key, instance);
  creationOrder_.push_back(key);
  return instance;
}

}  // namespace dravolin
