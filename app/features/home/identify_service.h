#pragma once

#include <memory>

#include "core/async/future.h"
#include "core/providers/provider_container.h"
#include "features/monitors/model/monitor.h"

namespace dravolin {

// The monitor's desktop rectangle in whole pixels, the only thing an overlay worker needs.
struct FlashBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const FlashBox&, const FlashBox&) = default;
};

// Position and size rounded to the nearest pixel, halves away from zero.
FlashBox flashBoxFor(const Monitor& monitor);

// Shows which physical screen a card stands for: a red frame along the monitor's edges for
// 1.5 s, above every window, taking neither focus nor clicks.
class IdentifyService {
 public:
  virtual ~IdentifyService() = default;

  // Completes when the frame is gone, or at once when the overlay could not be set up.
  virtual Future<void> flash(const Monitor& monitor) = 0;
};

// Start-up supplies the platform's overlay; tests a fake.
inline const Provider<IdentifyService> identifyServiceProvider{
    "identifyServiceProvider", [](ProviderContainer&) -> std::shared_ptr<IdentifyService> {
      throw UnimplementedError("identifyServiceProvider must be overridden");
    }};

}  // namespace dravolin
