#include "core/settings/atomic_file.h"

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dravolin {
namespace {

[[noreturn]] void throwErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

#ifdef _WIN32
// Fails with EEXIST when the file is there already.
int createForWriting(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int processId() { return _getpid(); }
int writeSome(int fd, const char* data, std::size_t size) { return _write(fd, data, static_cast<unsigned>(size)); }
int flushToDisk(int fd) { return _commit(fd); }
int closeFile(int fd) { return _close(fd); }
// Replaces the old file in one step; write-through returns only once the move is on disk.
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "cannot replace " + to.string());
  }
}
void flushFolder(const std::filesystem::path&) {}  // the write-through move is durable already
#else
// Fails with EEXIST when the file is there already.
int createForWriting(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
int processId() { return static_cast<int>(::getpid()); }
ssize_t writeSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int flushToDisk(int fd) { return ::fsync(fd); }
int closeFile(int fd) { return ::close(fd); }
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) { std::filesystem::rename(from, to); }
// Makes the rename itself durable.
void flushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
#endif

// A temporary file beside `file` that no other writer uses: the process id and a number counted
// per process tell apart writers in other processes and threads; a name left behind by a process
// that had the same id is skipped. Returns its descriptor and sets `temporary`.
int createTemporaryBeside(const std::filesystem::path& file, std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    std::string suffix = ".";
    suffix += std::to_string(processId());
    suffix += '-';
    suffix += std::to_string(counter++);
    suffix += ".tmp";
    temporary = file;
    temporary += suffix;
    const int fd = createForWriting(temporary);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

void writeAndFlush(int fd, const std::filesystem::path& path, std::string_view content) {
  while (!content.empty()) {
    const auto written = writeSome(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      closeFile(fd);
      throw std::system_error(error, std::generic_category(), "cannot write " + path.string());
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  if (flushToDisk(fd) != 0) {
    const int error = errno;
    closeFile(fd);
    throw std::system_error(error, std::generic_category(), "cannot flush " + path.string());
  }
  if (closeFile(fd) != 0) throwErrno("cannot close " + path.string());
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
  std::filesystem::path temporary;
  const int fd = createTemporaryBeside(file, temporary);
  if (fd < 0) throwErrno("cannot create " + temporary.string());
  try {
    writeAndFlush(fd, temporary, content);
    replaceFile(temporary, file);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  flushFolder(file.parent_path());
}

std::string readWholeFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
  std::string content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (stream.bad()) throw std::system_error(errno, std::generic_category(), "cannot read " + file.string());
  return content;
}

}  // namespace dravolin
