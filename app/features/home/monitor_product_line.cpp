#include "features/home/monitor_product_line.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace dravolin {
namespace {

std::string trimmedUpper(std::string_view text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(),
                         [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return upper;
}

}  // namespace

MonitorProductLine productLineOf(const Monitor& monitor) {
  if (trimmedUpper(monitor.manufacturerId) != "ORV") return MonitorProductLine::otherMaker;
  const std::string model = trimmedUpper(monitor.name);
  if (model.starts_with("VX")) return MonitorProductLine::vx;
  if (model.starts_with("KR")) return MonitorProductLine::kr;
  return MonitorProductLine::lm;
}

}  // namespace dravolin
