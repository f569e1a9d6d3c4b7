#pragma once

#include <string>

#include "cli/command.h"
#include "features/monitors/specs/vcp_spec.h"
#include "features/profiles/profile_apply.h"
#include "features/profiles/profile_capture.h"

namespace dravolin::cli {

// "Brightness": the caption of the model's entry for `code`, "" when it has none.
std::string settingCaption(const VcpSpec& spec, int code);
// "1 (FPS Game)" for an option, the number for anything else.
std::string settingValueText(const VcpSpec& spec, int code, int value);

// What `profile save` reports: how many settings were saved and which reads failed.
void printCapture(CommandContext& context, const MonitorProfile& profile, const ProfileCaptureState& state,
                  const std::string& monitorAlias);
// What `profile apply` reports: the counts and every setting written, skipped or failed.
void printApply(CommandContext& context, const MonitorProfile& profile, const ProfileApplyState& state, bool dryRun,
                const std::string& monitorAlias);

}  // namespace dravolin::cli
