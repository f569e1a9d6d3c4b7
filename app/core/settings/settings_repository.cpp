#include "core/settings/settings_repository.h"

#include <optional>

#include "core/settings/atomic_file.h"

namespace dravolin {

// Where settings.json is, found on first use and remembered. Shared with queued writes so
// they stay valid whatever happens to the repository.
class SettingsRepository::File {
 public:
  explicit File(FolderResolver folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& path() {
    if (!path_) {
      const auto folder = folder_();
      std::filesystem::create_directories(folder);
      path_ = folder / "settings.json";
    }
    return *path_;
  }

 private:
  FolderResolver folder_;
  std::optional<std::filesystem::path> path_;
};

SettingsRepository::SettingsRepository(EventLoop& loop, FolderResolver folder)
    : loop_(loop), folder_(folder), file_(std::make_shared<File>(std::move(folder))), pendingWrite_(Future<void>::ready(loop)) {}

Future<AppSettings> SettingsRepository::load() {
  try {
    const auto& path = file_->path();
    if (!std::filesystem::exists(path)) return Future<AppSettings>::ready(loop_, current_);
    if (auto decoded = decodeSettingsText(readWholeFile(path))) current_ = std::move(*decoded);
  } catch (const std::exception&) {
    // No folder or an unreadable file: start from the defaults.
  }
  return Future<AppSettings>::ready(loop_, current_);
}

Future<void> SettingsRepository::save(AppSettings settings) {
  current_ = settings;
  auto write = pendingWrite_.whenSettled([file = file_, settings = std::move(settings), loop = &loop_](const Result<void>&) {
    try {
      writeFileAtomically(file->path(), settings.toJson().dump());
      return Future<void>::ready(*loop);
    } catch (const std::exception& error) {
      return Future<void>::failed(*loop, Error::failure(error.what()));
    }
  });
  pendingWrite_ = write.whenSettled([](const Result<void>&) {});
  return write;
}

}  // namespace dravolin
