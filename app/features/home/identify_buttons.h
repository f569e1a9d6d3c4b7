#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/home/identify_button_controller.h"
#include "features/home/monitor_topology_scene.h"

namespace dravolin {

// The identify buttons of the scene's cards, one per monitor id. Each follows its card's
// latest monitor record, so a monitor moved or resized since the last tap flashes where it is
// now; a card that leaves the scene takes its button with it (a flash under way still ends on
// its own).
class IdentifyButtons {
 public:
  // `onRunningChanged` gets the id of a card whose button started or ended a flash.
  IdentifyButtons(IdentifyService& service, std::function<void(const std::string& id)> onRunningChanged);

  void sync(const std::vector<SceneCard>& cards);
  // A tap on the card's button; ignored for ids the scene does not show.
  void tap(const std::string& id);
  [[nodiscard]] bool running(const std::string& id) const;

 private:
  struct Button {
    std::unique_ptr<IdentifyButtonController> controller;
    Subscription subscription;
  };

  IdentifyService& service_;
  std::function<void(const std::string&)> onRunningChanged_;
  std::map<std::string, Button> buttons_;
};

}  // namespace dravolin
