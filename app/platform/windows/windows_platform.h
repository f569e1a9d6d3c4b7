#pragma once

#include "core/providers/provider_container.h"

namespace dravolin {

// Points the application's monitor services at Windows: enumeration through the display
// devices, the registry and the display configuration, DDC/CI through dxva2. Call before
// anything reads the monitor providers. Windows only.
void useWindowsPlatform(ProviderContainer& container);

}  // namespace dravolin
