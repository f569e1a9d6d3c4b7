#pragma once

#include <utility>

namespace dravolin {

// Runs `release` when the scope ends, on every path out of it (return or exception), so the
// function that acquired a native resource also releases it.
template <class Release>
class ScopeExit {
 public:
  explicit ScopeExit(Release release) : release_(std::move(release)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { release_(); }

 private:
  Release release_;
};

}  // namespace dravolin
