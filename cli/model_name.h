#pragma once

#include <string>
#include <string_view>

namespace dravolin::cli {

// The maker whose model names the commands take.
inline constexpr std::string_view kModelMaker = "ORV";

// The registry's spelling of a model name typed in any case, surrounding white space ignored
// ("kre27fwm" gives "KRE27FWM"); a name the registry does not know comes back as given. The
// application matches the name a monitor reports exactly; people typing it should not have to.
std::string canonicalModelName(std::string_view model);

}  // namespace dravolin::cli
