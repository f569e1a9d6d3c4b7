#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "core/async/future.h"
#include "core/loop/event_loop.h"
#include "core/settings/app_settings.h"

namespace dravolin {

// Loads settings.json once at start and writes it after every change. Reading never fails
// (an unusable file gives the defaults and is left on disk); writes run one at a time in the
// order of the save calls, and a failed write never holds up the ones after it.
class SettingsRepository {
 public:
  // Returns the folder settings.json lives in; may throw when there is none.
  using FolderResolver = std::function<std::filesystem::path()>;

  SettingsRepository(EventLoop& loop, FolderResolver folder);

  Future<AppSettings> load();
  // Makes `settings` current at once and queues its write; the returned future reports how
  // that write went, but nobody needs to wait for it.
  Future<void> save(AppSettings settings);
  [[nodiscard]] const AppSettings& current() const { return current_; }
  // Where settings.json lives, for the files kept beside it.
  [[nodiscard]] const FolderResolver& folder() const { return folder_; }

 private:
  class File;

  EventLoop& loop_;
  FolderResolver folder_;
  std::shared_ptr<File> file_;
  AppSettings current_;
  Future<void> pendingWrite_;
};

}  // namespace dravolin
