#include "features/preferences/theme_seed_color.h"

#include "core/theme/theme_seeds.h"

namespace dravolin {

ThemeSeedColor::ThemeSeedColor(ThemeSeedController& seed) : color_(themeSeedColorOf(seed.state())) {
  seedSubscription_ = seed.subscribe([this](const std::string& id) { color_.set(themeSeedColorOf(id)); });
}

}  // namespace dravolin
