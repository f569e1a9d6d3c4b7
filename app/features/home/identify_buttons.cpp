#include "features/home/identify_buttons.h"

#include <set>
#include <utility>

namespace dravolin {

IdentifyButtons::IdentifyButtons(IdentifyService& service, std::function<void(const std::string& id)> onRunningChanged)
    : service_(service), onRunningChanged_(std::move(onRunningChanged)) {}

void IdentifyButtons::sync(const std::vector<SceneCard>& cards) {
  std::set<std::string> shown;
  for (const auto& card : cards) {
    const auto& id = card.monitor.id;
    shown.insert(id);
    auto& button = buttons_[id];
    if (button.controller) {
      button.controller->update(card.monitor);
      continue;
    }
    button.controller = std::make_unique<IdentifyButtonController>(service_, card.monitor);
    button.subscription = button.controller->subscribe([this, id](const bool&) { onRunningChanged_(id); });
  }
  std::erase_if(buttons_, [&](const auto& entry) { return !shown.contains(entry.first); });
}

void IdentifyButtons::tap(const std::string& id) {
  const auto found = buttons_.find(id);
  if (found != buttons_.end()) (void)found->second.controller->tap();
}

bool IdentifyButtons::running(const std::string& id) const {
  const auto found = buttons_.find(id);
  return found != buttons_.end() && found->second.controller->running();
}

}  // namespace dravolin
