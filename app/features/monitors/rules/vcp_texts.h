#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/locale/app_localizations.h"

namespace dravolin {

// Model tables hold English source texts and the dependency rules hold reason key
// names; these turn them into the active language. Anything unknown comes back unchanged, so
// brand and technical terms ("FreeSync Premium", "HDR10", "sRGB") read the same everywhere.

// The localized text of a known source text (exact, case-sensitive), else `text` itself.
std::string localizedVcpText(const AppLocalizations& localizations, std::string_view text);

// The localized reason for one of the dependency rules' reason keys, else `key` itself.
std::string localizedVcpReason(const AppLocalizations& localizations, std::string_view key);

// The key name a source text maps to: "vcpText" followed by the text's parts, split at spaces,
// hyphens, full stops and slashes, each with its first character in upper case
// ("6-axis Color" → "vcpText6AxisColor", "Reset PIP/PBP" → "vcpTextResetPIPPBP").
std::string vcpTextKeyName(std::string_view text);

// The source texts that have a translation, and the reason keys of the dependency rules.
std::span<const std::string_view> knownVcpTexts();
std::span<const std::string_view> vcpReasonKeys();

}  // namespace dravolin
