#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dravolin {

// Replaces `file` with `content` so that a crash or power loss at any moment leaves either
// the old file or the new one, never a torn mix: the bytes go to a temporary file in the same
// folder, named for this call alone ("settings.json.<process>-<n>.tmp"), so writers in several
// processes at once never share one; they are flushed to disk, and the temporary file then
// replaces the old one in one step. Throws std::system_error on failure, leaving the old file
// untouched.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// The whole file as bytes; throws std::system_error when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

}  // namespace dravolin
