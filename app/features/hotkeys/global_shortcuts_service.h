#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/providers/provider_container.h"
#include "features/hotkeys/shortcut.h"

namespace dravolin {

// Whether this session can have shortcuts that work while other applications have the focus,
// and if not, why not.
enum class GlobalShortcutsAvailability {
  available,
  waylandWithoutPortal,  // a Wayland session whose desktop offers no GlobalShortcuts portal
  noDisplayServer,       // no X11 display to grab keys on
  notOnThisPlatform,     // this platform's shortcuts are not implemented yet
};

enum class GrabOutcome {
  active,
  takenElsewhere,     // the system or another application holds that combination
  notOnThisKeyboard,  // the keyboard map has no key for it
  refusedByDesktop,   // the desktop (or its user) did not grant it
};

// Shortcuts that reach the application whatever window has the focus. Everything happens on
// the loop thread: `bind` replaces every shortcut held, and the listener hears how each grab
// went, every press (a held key repeats its press; `released` ends it) and when the
// availability changed (a service may learn it only after asking the desktop).
class GlobalShortcutsService {
 public:
  struct Listener {
    std::function<void(const std::map<Shortcut, GrabOutcome>&)> outcomes;
    std::function<void(const Shortcut&)> pressed;
    std::function<void(const Shortcut&)> released;
    std::function<void()> availabilityChanged;
  };

  virtual ~GlobalShortcutsService() = default;
  [[nodiscard]] virtual GlobalShortcutsAvailability availability() const = 0;
  virtual void setListener(Listener listener) = 0;
  virtual void bind(const std::vector<Shortcut>& shortcuts) = 0;
};

// Where no shortcuts can be had: says why, holds nothing, reports nothing.
class UnavailableGlobalShortcuts final : public GlobalShortcutsService {
 public:
  explicit UnavailableGlobalShortcuts(GlobalShortcutsAvailability why) : why_(why) {}
  [[nodiscard]] GlobalShortcutsAvailability availability() const override { return why_; }
  void setListener(Listener) override {}
  void bind(const std::vector<Shortcut>&) override {}

 private:
  GlobalShortcutsAvailability why_;
};

// The platform's choice overrides it (app/platform); without one there are none.
inline const Provider<GlobalShortcutsService> globalShortcutsServiceProvider{
    "globalShortcutsServiceProvider", [](ProviderContainer&) -> std::shared_ptr<GlobalShortcutsService> {
      return std::make_shared<UnavailableGlobalShortcuts>(GlobalShortcutsAvailability::notOnThisPlatform);
    }};

}  // namespace dravolin
