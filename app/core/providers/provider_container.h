#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace dravolin {

class ProviderContainer;

// Raised when a provider that only start-up can supply is read without its override.
class UnimplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A named, lazily created piece of shared state. Providers are constants declared next to
// the type they create; the container holds the instances. A container knows a provider by its
// name, which is unique: a provider defined in a header has a copy in each module on Windows
// (the application library and a program linking it), and every copy must find the same
// instance.
template <class T>
struct Provider {
  const char* name;
  std::function<std::shared_ptr<T>(ProviderContainer&)> create;
};

// Creates each provider's instance on first read, keeps it for the container's lifetime and
// destroys instances in the reverse order of their creation, so an instance can rely on what
// it read while being created for as long as it lives.
class ProviderContainer {
 public:
  ProviderContainer() = default;
  ProviderContainer(const ProviderContainer&) = delete;
  ProviderContainer& operator=(const ProviderContainer&) = delete;
  ~ProviderContainer();

  // Replaces what `provider` creates; only before it was first read.
  template <class T>
  void overrideWith(const Provider<T>& provider, std::shared_ptr<T> instance) {
    overrideFactory(provider, [instance = std::move(instance)](ProviderContainer&) { return instance; });
  }
  template <class T>
  void overrideFactory(const Provider<T>& provider,
                       std::type_identity_t<std::function<std::shared_ptr<T>(ProviderContainer&)>> factory) {
    requireUnread(provider.name);
    overrides_[provider.name] = [factory = std::move(factory)](ProviderContainer& container) {
      return std::shared_ptr<void>(factory(container));
    };
  }

  template <class T>
  T& read(const Provider<T>& provider) {
    return *readShared(provider);
  }

  // The instance as shared ownership, for holders that may outlive the container (a worker
  // thread abandoned past its time limit).
  template <class T>
  std::shared_ptr<T> readShared(const Provider<T>& provider) {
    return std::static_pointer_cast<T>(instanceOf(provider.name, [&provider](ProviderContainer& container) {
      return std::shared_ptr<void>(provider.create(container));
    }));
  }

 private:
  using Factory = std::function<std::shared_ptr<void>(ProviderContainer&)>;

  std::shared_ptr<void> instanceOf(std::string_view name, const Factory& create);
  void requireUnread(std::string_view name) const;

  std::unordered_map<std::string_view, Factory> overrides_;
  std::unordered_map<std::string_view, std::shared_ptr<void>> instances_;
  std::vector<std::string_view> creationOrder_;
  std::vector<std::string_view> underConstruction_;
};

}  // namespace dravolin
