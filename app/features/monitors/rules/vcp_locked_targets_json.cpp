#include "features/monitors/rules/vcp_locked_targets_json.h"

namespace dravolin {

nlohmann::ordered_json lockedTargetsToJson(std::string_view model, const std::vector<VcpLockedTarget>& locked) {
  auto list = nlohmann::ordered_json::array();
  for (const auto& target : locked) {
    list.push_back({{"target", target.target},
                    {"ruleId", target.ruleId},
                    {"reason", target.reason},
                    {"reasonText", target.reasonText}});
  }
  return {{"model", std::string(model)}, {"locked", std::move(list)}};
}

}  // namespace dravolin
