#pragma once

#include <cstddef>
#include <vector>

#include "features/monitors/model/monitor.h"

namespace dravolin {

// Groups monitors that show exactly the same desktop rectangle (a cloned desktop): groups in
// the order their first monitor appears, monitors in enumeration order (as indexes into
// `monitors`). A monitor without an area on the desktop (one no screen shows) stands alone. Sets each monitor's topology (duplicate in a group of two or more, else
// extend) and its physical index, its position within its group.
std::vector<std::vector<std::size_t>> groupDuplicateMonitors(std::vector<Monitor>& monitors);

}  // namespace dravolin
