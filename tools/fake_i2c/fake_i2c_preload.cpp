// The preload library: lets unmodified programs see emulated monitors. With DRAVOLIN_FAKE_I2C
// naming the emulator server's folder, paths under /sys lead into the folder's fake sysfs, a
// listing of /dev shows the folder's nodes, and each open of /dev/i2c-N becomes a connection to
// the server that read, write and the i2c-dev ioctls are carried over. Without the variable
// every call goes straight to the C library.
//
// Only the entry points that programs reach through the dynamic linker can be taken over; the C
// library's own internal calls (fopen's open, opendir's openat, realpath's readlink...) bypass
// them, which is why those outer calls are taken over themselves.
//
// Everything here may run on any thread, before main and after exit handlers, so the state is
// constant-initialised or set up once behind a function-local static, nothing allocates on the
// paths every call takes, and errno is left as the program would see it from the real call.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <linux/magic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <type_traits>

#include "fake_i2c_protocol.h"

#define DRAVOLIN_INTERPOSE extern "C" __attribute__((visibility("default")))

namespace {

namespace protocol = dravolin::fake_i2c;

// ---------------------------------------------------------------------------------------------
// The real functions, found on first use behind this library in the lookup order.

// RTLD_NEXT is a C-style cast inside glibc's macro. A function rather than a constant: a lookup
// may come before this library's static initialisers have run.
void* nextInLookupOrder() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
  return RTLD_NEXT;
#pragma GCC diagnostic pop
}

template <class Signature>
class Real {
 public:
  constexpr Real(const char* name, const char* version = nullptr) : name_(name), version_(version) {}

  Signature* get() {
    void* function = slot_.load(std::memory_order_acquire);
    if (function == nullptr) {
      // Two threads may both look it up; they find the same address.
      function = version_ != nullptr ? dlvsym(nextInLookupOrder(), name_, version_) : dlsym(nextInLookupOrder(), name_);
      slot_.store(function, std::memory_order_release);
    }
    return reinterpret_cast<Signature*>(function);
  }

 private:
  const char* name_;
  const char* version_;
  std::atomic<void*> slot_{nullptr};
};

// The stat family as glibc before 2.33 exported it; programs built against it still call these.
constexpr const char* kOldStatVersion = "GLIBC_2.2.5";

Real<int(const char*, int, ...)> realOpen("open");
Real<int(const char*, int, ...)> realOpen64("open64");
Real<int(int, const char*, int, ...)> realOpenat("openat");
Real<int(int, const char*, int, ...)> realOpenat64("openat64");
Real<int(const char*, int)> realOpen2("__open_2");
Real<int(const char*, int)> realOpen64_2("__open64_2");
Real<int(int, const char*, int)> realOpenat2("__openat_2");
Real<int(int, const char*, int)> realOpenat64_2("__openat64_2");
Real<FILE*(const char*, const char*)> realFopen("fopen");
Real<FILE*(const char*, const char*)> realFopen64("fopen64");
Real<FILE*(const char*, const char*, FILE*)> realFreopen("freopen");
Real<FILE*(const char*, const char*, FILE*)> realFreopen64("freopen64");
Real<DIR*(const char*)> realOpendir("opendir");
using DirentFilter = int (*)(const struct dirent*);
using DirentCompare = int (*)(const struct dirent**, const struct dirent**);
using Dirent64Filter = int (*)(const struct dirent64*);
using Dirent64Compare = int (*)(const struct dirent64**, const struct dirent64**);
Real<int(const char*, struct dirent***, DirentFilter, DirentCompare)> realScandir("scandir");
Real<int(const char*, struct dirent64***, Dirent64Filter, Dirent64Compare)> realScandir64("scandir64");
Real<int(const char*, struct stat*)> realStat("stat");
Real<int(const char*, struct stat64*)> realStat64("stat64");
Real<int(const char*, struct stat*)> realLstat("lstat");
Real<int(const char*, struct stat64*)> realLstat64("lstat64");
Real<int(int, const char*, struct stat*, int)> realFstatat("fstatat");
Real<int(int, const char*, struct stat64*, int)> realFstatat64("fstatat64");
Real<int(int, const char*, struct stat*)> realXstat("__xstat", kOldStatVersion);
Real<int(int, const char*, struct stat64*)> realXstat64("__xstat64", kOldStatVersion);
Real<int(int, const char*, struct stat*)> realLxstat("__lxstat", kOldStatVersion);
Real<int(int, const char*, struct stat64*)> realLxstat64("__lxstat64", kOldStatVersion);
Real<int(int, int, const char*, struct stat*, int)> realFxstatat("__fxstatat", kOldStatVersion);
Real<int(int, int, const char*, struct stat64*, int)> realFxstatat64("__fxstatat64", kOldStatVersion);
Real<int(int, const char*, int, unsigned int, struct statx*)> realStatx("statx");
Real<int(const char*, int)> realAccess("access");
Real<int(int, const char*, int, int)> realFaccessat("faccessat");
Real<int(const char*, struct statfs*)> realStatfs("statfs");
Real<int(const char*, struct statfs64*)> realStatfs64("statfs64");
Real<int(int, struct statfs*)> realFstatfs("fstatfs");
Real<int(int, struct statfs64*)> realFstatfs64("fstatfs64");
Real<ssize_t(const char*, char*, size_t)> realReadlink("readlink");
Real<ssize_t(int, const char*, char*, size_t)> realReadlinkat("readlinkat");
Real<char*(const char*, char*)> realRealpath("realpath");
Real<char*(const char*)> realCanonicalizeFileName("canonicalize_file_name");
Real<ssize_t(int, void*, size_t)> realRead("read");
Real<ssize_t(int, void*, size_t, size_t)> realReadChk("__read_chk");
Real<ssize_t(int, const void*, size_t)> realWrite("write");
Real<int(int)> realClose("close");
Real<int(int, unsigned long, ...)> realIoctl("ioctl");
Real<int(int)> realDup("dup");
Real<int(int, int)> realDup2("dup2");
Real<int(int, int, int)> realDup3("dup3");

// ---------------------------------------------------------------------------------------------
// The folder, read once.

constexpr std::size_t kPathBuffer = PATH_MAX * 2;

struct Config {
  bool active = false;
  char folder[PATH_MAX] = {};  // as given
  std::size_t folderLength = 0;
  char canonical[PATH_MAX] = {};  // symbolic links resolved, for mapping realpath's answers back
  std::size_t canonicalLength = 0;
  sockaddr_un socket{};
  long edidDelayMs = 0;  // from the folder's kEdidDelayName
};

Config loadConfig() {
  Config config;
  const int savedErrno = errno;
  const char* folder = getenv(protocol::kFolderVariable);
  if (folder != nullptr && folder[0] == '/') {
    std::size_t length = strlen(folder);
    while (length > 1 && folder[length - 1] == '/') --length;
    char canonical[PATH_MAX];
    char socketPath[sizeof(config.socket.sun_path) + 1];
    const int socketLength = snprintf(socketPath, sizeof socketPath, "%.*s/%s", static_cast<int>(length), folder,
                                      protocol::kSocketName);
    if (length < PATH_MAX && socketLength > 0 && static_cast<std::size_t>(socketLength) < sizeof(config.socket.sun_path) &&
        realRealpath.get()(folder, canonical) != nullptr) {
      memcpy(config.folder, folder, length);
      config.folderLength = length;
      config.canonicalLength = strlen(canonical);
      memcpy(config.canonical, canonical, config.canonicalLength + 1);
      config.socket.sun_family = AF_UNIX;
      memcpy(config.socket.sun_path, socketPath, static_cast<std::size_t>(socketLength) + 1);
      config.active = true;
      char delayPath[kPathBuffer];
      if (snprintf(delayPath, sizeof delayPath, "%s/%s", config.folder, protocol::kEdidDelayName) <
          static_cast<int>(sizeof delayPath)) {
        if (FILE* file = realFopen.get()(delayPath, "r")) {
          if (fscanf(file, "%ld", &config.edidDelayMs) != 1 || config.edidDelayMs < 0) config.edidDelayMs = 0;
          fclose(file);
        }
      }
    }
  }
  errno = savedErrno;
  return config;
}

const Config& config() {
  static const Config loaded = loadConfig();
  return loaded;
}

// ---------------------------------------------------------------------------------------------
// Which paths are ours.

enum class Route {
  none,        // the real file system
  sys,         // /sys and below: the folder's sys
  i2cNode,     // /dev/i2c-N: the server, or the folder's placeholder where a path is all that is asked
  devListing,  // /dev itself, when listed: the folder's dev
};

struct Routed {
  Route route = Route::none;
  int bus = -1;  // for i2cNode
};

bool startsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

Routed routeOf(const char* path) {
  if (path == nullptr || !config().active || path[0] != '/') return {};
  if (startsWith(path, "/sys") && (path[4] == '\0' || path[4] == '/')) return {Route::sys};
  if (strcmp(path, "/dev") == 0 || strcmp(path, "/dev/") == 0) return {Route::devListing};
  constexpr const char* kNodePrefix = "/dev/i2c-";
  if (startsWith(path, kNodePrefix)) {
    const char* digits = path + strlen(kNodePrefix);
    long bus = 0;
    const char* c = digits;
    for (; *c >= '0' && *c <= '9' && bus < 1'000'000; ++c) bus = bus * 10 + (*c - '0');
    if (c != digits && *c == '\0' && bus < 1'000'000) return {Route::i2cNode, static_cast<int>(bus)};
  }
  return {};
}

// Whether `directory` is the root folder. systemd's path walk (in libudev) opens "/" and then
// each component relative to the one before, so "sys" under the root is where it must turn into
// the folder; from there on the walk stays inside the fake tree by itself.
bool isRoot(int directory) {
  struct RootId {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
  };
  static const RootId root = [] {
    const int savedErrno = errno;
    struct stat status {};
    RootId id;
    if (realStat.get()("/", &status) == 0) id = {status.st_dev, status.st_ino, true};
    errno = savedErrno;
    return id;
  }();
  if (directory == AT_FDCWD || !root.known) return false;
  const int savedErrno = errno;
  struct stat status {};
  const bool same = fstat(directory, &status) == 0 && status.st_dev == root.device && status.st_ino == root.inode;
  errno = savedErrno;
  return same;
}

// "sys" or "sys/..." relative to the root folder, as the absolute path it stands for.
bool rootRelativeSys(int directory, const char* path, char (&absolute)[kPathBuffer]) {
  if (path == nullptr || !config().active || path[0] == '/' || strncmp(path, "sys", 3) != 0) return false;
  if ((path[3] != '\0' && path[3] != '/') || !isRoot(directory)) return false;
  return snprintf(absolute, sizeof absolute, "/%s", path) < static_cast<int>(sizeof absolute);
}

// <folder><path>; false, with errno set, when it does not fit.
bool fakePath(const char* path, char (&out)[kPathBuffer]) {
  const auto& folder = config();
  const std::size_t length = strlen(path);
  if (folder.folderLength + length + 1 > sizeof out) {
    errno = ENAMETOOLONG;
    return false;
  }
  memcpy(out, folder.folder, folder.folderLength);
  memcpy(out + folder.folderLength, path, length + 1);
  return true;
}

// A path inside the folder, as the program should see it: "/sys/..." rather than
// "<folder>/sys/...". In place; other paths are left alone.
void hideFolder(char* path) {
  const auto& folder = config();
  if (strncmp(path, folder.canonical, folder.canonicalLength) != 0 || path[folder.canonicalLength] != '/') return;
  memmove(path, path + folder.canonicalLength, strlen(path + folder.canonicalLength) + 1);
}

// ---------------------------------------------------------------------------------------------
// The descriptors that stand for /dev/i2c-N: sockets to the server.

constexpr int kMaxFakeFds = 65536;
// bus + 1 for a fake descriptor, 0 for any other.
std::array<std::atomic<int>, kMaxFakeFds> fakeBusOf{};
// One exchange at a time per descriptor, as i2c-dev holds the adapter for a transfer.
std::array<std::mutex, 64> fdLocks;

std::mutex& lockFor(int fd) { return fdLocks[static_cast<std::size_t>(fd) % fdLocks.size()]; }

// The bus of a fake descriptor; -1 for any other.
int fakeBus(int fd) {
  if (fd < 0 || fd >= kMaxFakeFds) return -1;
  return fakeBusOf[static_cast<std::size_t>(fd)].load(std::memory_order_acquire) - 1;
}

void markFake(int fd, int bus) {
  if (fd >= 0 && fd < kMaxFakeFds) fakeBusOf[static_cast<std::size_t>(fd)].store(bus + 1, std::memory_order_release);
}

// The address I2C_SLAVE chose, per descriptor, as i2c-dev keeps it with the open file.
std::array<std::atomic<std::uint16_t>, kMaxFakeFds> addressOf{};

std::uint16_t selectedAddress(int fd) {
  return addressOf[static_cast<std::size_t>(fd)].load(std::memory_order_acquire);
}

// One request and its reply. The reply's bytes go to `in`, at most `capacity` of them, their
// count to `*received`. Returns the errno of the call, 0 for success; EIO when the server went
// away or broke the protocol, as a vanished adapter would. The caller holds the descriptor's lock.
int exchangeLocked(int fd, protocol::Op op, std::uint32_t arg, const void* out, std::size_t outSize, void* in,
                   std::size_t capacity, std::size_t* received) {
  const protocol::RequestHeader request{op, arg, static_cast<std::uint32_t>(outSize)};
  if (!protocol::sendAll(fd, &request, sizeof request) || (outSize > 0 && !protocol::sendAll(fd, out, outSize))) {
    return EIO;
  }
  protocol::ReplyHeader reply;
  if (!protocol::receiveAll(fd, &reply, sizeof reply) || reply.length > capacity) return EIO;
  if (reply.length > 0 && !protocol::receiveAll(fd, in, reply.length)) return EIO;
  if (received != nullptr) *received = reply.length;
  return reply.error;
}

int exchange(int fd, protocol::Op op, std::uint32_t arg, const void* out, std::size_t outSize, void* in,
             std::size_t capacity, std::size_t* received) {
  const std::lock_guard lock(lockFor(fd));
  return exchangeLocked(fd, op, arg, out, outSize, in, capacity, received);
}

// open("/dev/i2c-N"): a connection to the server for bus N. The folder's placeholder decides
// whether the node exists, so a test can take one away.
int openBus(int bus, int flags) {
  const int savedErrno = errno;
  char placeholder[kPathBuffer];
  char node[32];
  snprintf(node, sizeof node, "/dev/i2c-%d", bus);
  if (!fakePath(node, placeholder)) return -1;
  struct stat status {};
  if (realStat.get()(placeholder, &status) != 0) return -1;
  if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) {
    errno = EEXIST;
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | ((flags & O_CLOEXEC) != 0 ? SOCK_CLOEXEC : 0), 0);
  if (fd < 0) return -1;
  const auto& address = config().socket;
  int error = 0;
  if (fd >= kMaxFakeFds) {
    error = EMFILE;
  } else if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // No server: the adapter behind the node is gone.
    error = ENXIO;
  } else {
    error = exchange(fd, protocol::Op::open, static_cast<std::uint32_t>(bus), nullptr, 0, nullptr, 0, nullptr);
  }
  if (error != 0) {
    realClose.get()(fd);
    errno = error;
    return -1;
  }
  markFake(fd, bus);
  errno = savedErrno;
  return fd;
}

// I2C_RDWR: the messages go to the server as one request, so no other client's transfer comes
// between them, as with the repeated start of a real combined transfer.
int transferBus(int fd, const i2c_msg* messages, std::uint32_t count, std::uint32_t arg) {
  if (count == 0 || count > protocol::kMaxTransferMessages) return EINVAL;
  std::size_t outSize = 0;
  std::size_t inSize = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto& message = messages[i];
    if (message.len > protocol::kMaxMessageBytes || (message.len > 0 && message.buf == nullptr)) return EINVAL;
    // Block reads that learn their length from the first byte: no display adapter offers them.
    if ((message.flags & I2C_M_RECV_LEN) != 0) return EOPNOTSUPP;
    outSize += sizeof(protocol::TransferMessage);
    if ((message.flags & I2C_M_RD) != 0) {
      inSize += message.len;
    } else {
      outSize += message.len;
    }
  }
  // At most 42 messages of 8 KiB each: bounded, but too much for the stack.
  auto* out = static_cast<std::uint8_t*>(malloc(outSize));
  auto* in = static_cast<std::uint8_t*>(malloc(inSize > 0 ? inSize : 1));
  if (out == nullptr || in == nullptr) {
    free(out);
    free(in);
    return ENOMEM;
  }
  std::size_t at = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto& message = messages[i];
    const protocol::TransferMessage header{message.addr, message.flags, message.len};
    memcpy(out + at, &header, sizeof header);
    at += sizeof header;
    if ((message.flags & I2C_M_RD) == 0 && message.len > 0) {
      memcpy(out + at, message.buf, message.len);
      at += message.len;
    }
  }
  std::size_t received = 0;
  int error = exchange(fd, protocol::Op::transfer, arg, out, outSize, in, inSize, &received);
  if (error == 0 && received != inSize) error = EIO;
  if (error == 0) {
    std::size_t from = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
      const auto& message = messages[i];
      if ((message.flags & I2C_M_RD) == 0 || message.len == 0) continue;
      memcpy(message.buf, in + from, message.len);
      from += message.len;
    }
  }
  free(out);
  free(in);
  return error;
}

// read() and write(): one message to the selected address. i2c-dev moves at most 8 KiB a call.
ssize_t readBus(int fd, void* buffer, std::size_t count) {
  const int savedErrno = errno;
  const auto size = static_cast<std::uint16_t>(count < protocol::kMaxMessageBytes ? count : protocol::kMaxMessageBytes);
  const i2c_msg message{selectedAddress(fd), I2C_M_RD, size, static_cast<std::uint8_t*>(buffer)};
  if (const int error = transferBus(fd, &message, 1, 0); error != 0) {
    errno = error;
    return -1;
  }
  errno = savedErrno;
  return size;
}

ssize_t writeBus(int fd, const void* buffer, std::size_t count) {
  const int savedErrno = errno;
  const auto size = static_cast<std::uint16_t>(count < protocol::kMaxMessageBytes ? count : protocol::kMaxMessageBytes);
  // The message only reads from the buffer; i2c_msg has one pointer for both directions.
  const i2c_msg message{selectedAddress(fd), 0, size, static_cast<std::uint8_t*>(const_cast<void*>(buffer))};
  if (const int error = transferBus(fd, &message, 1, 0); error != 0) {
    errno = error;
    return -1;
  }
  errno = savedErrno;
  return size;
}

// I2C_SMBUS, emulated over plain messages as the kernel does for an I2C adapter.
int smbusBus(int fd, const i2c_smbus_ioctl_data& call) {
  const std::uint16_t address = selectedAddress(fd);
  const bool reading = call.read_write == I2C_SMBUS_READ;
  std::uint8_t command[I2C_SMBUS_BLOCK_MAX + 2] = {call.command};
  std::uint8_t answer[I2C_SMBUS_BLOCK_MAX] = {};
  std::array<i2c_msg, 2> messages{};
  std::uint32_t count = 1;
  const auto sending = [&](std::uint16_t length) { return i2c_msg{address, 0, length, command}; };
  const auto receiving = [&](std::uint16_t length) { return i2c_msg{address, I2C_M_RD, length, answer}; };
  switch (call.size) {
    case I2C_SMBUS_QUICK:
      messages[0] = reading ? receiving(0) : sending(0);
      break;
    case I2C_SMBUS_BYTE:
      messages[0] = reading ? receiving(1) : sending(1);
      break;
    case I2C_SMBUS_BYTE_DATA:
    case I2C_SMBUS_WORD_DATA: {
      const std::uint16_t size = call.size == I2C_SMBUS_BYTE_DATA ? 1 : 2;
      if (call.data == nullptr) return EINVAL;
      if (reading) {
        messages = {sending(1), receiving(size)};
        count = 2;
      } else {
        command[1] = call.data->block[0];
        command[2] = call.data->block[1];
        messages[0] = sending(static_cast<std::uint16_t>(1 + size));
      }
      break;
    }
    case I2C_SMBUS_I2C_BLOCK_DATA: {
      if (call.data == nullptr) return EINVAL;
      const std::uint8_t length = call.data->block[0];
      if (length == 0 || length > I2C_SMBUS_BLOCK_MAX) return EINVAL;
      if (reading) {
        messages = {sending(1), receiving(length)};
        count = 2;
      } else {
        memcpy(command + 1, call.data->block + 1, length);
        messages[0] = sending(static_cast<std::uint16_t>(1 + length));
      }
      break;
    }
    default:
      return EOPNOTSUPP;
  }
  const int error = transferBus(fd, messages.data(), count, protocol::kTransferFromSmbus);
  if (error != 0 || !reading || call.size == I2C_SMBUS_QUICK) return error;
  switch (call.size) {
    case I2C_SMBUS_BYTE:
    case I2C_SMBUS_BYTE_DATA:
      call.data->byte = answer[0];
      break;
    case I2C_SMBUS_WORD_DATA:
      call.data->word = static_cast<std::uint16_t>(answer[0] | (answer[1] << 8));
      break;
    default:
      memcpy(call.data->block + 1, answer, call.data->block[0]);
      break;
  }
  return 0;
}

int ioctlBus(int fd, unsigned long request, void* argument) {
  const auto value = reinterpret_cast<std::uintptr_t>(argument);
  switch (request) {
    case I2C_SLAVE:
    case I2C_SLAVE_FORCE: {
      // No kernel driver holds an address here, so forcing changes nothing.
      if (value > 0x7F) return EINVAL;
      addressOf[static_cast<std::size_t>(fd)].store(static_cast<std::uint16_t>(value), std::memory_order_release);
      return 0;
    }
    case I2C_TENBIT:
      return value != 0 ? EINVAL : 0;  // none of the adapters speaks 10-bit addresses
    case I2C_PEC:
    case I2C_RETRIES:
    case I2C_TIMEOUT:
      return 0;
    case I2C_FUNCS: {
      if (argument == nullptr) return EFAULT;
      std::uint64_t functions = 0;
      std::size_t received = 0;
      const int error = exchange(fd, protocol::Op::functions, 0, nullptr, 0, &functions, sizeof functions, &received);
      if (error != 0) return error;
      if (received != sizeof functions) return EIO;
      *static_cast<unsigned long*>(argument) = static_cast<unsigned long>(functions);
      return 0;
    }
    case I2C_RDWR: {
      if (argument == nullptr) return EFAULT;
      const auto& data = *static_cast<const i2c_rdwr_ioctl_data*>(argument);
      if (data.msgs == nullptr) return EFAULT;
      return transferBus(fd, data.msgs, data.nmsgs, 0);
    }
    case I2C_SMBUS:
      if (argument == nullptr) return EFAULT;
      return smbusBus(fd, *static_cast<const i2c_smbus_ioctl_data*>(argument));
    default:
      return ENOTTY;
  }
}

// ---------------------------------------------------------------------------------------------
// Paths.

// What a call answers when the path cannot be built: null or -1, errno already set.
template <class Result>
Result failure() {
  if constexpr (std::is_pointer_v<Result>) {
    return nullptr;
  } else {
    return Result(-1);
  }
}

// Opening a connector's `edid` takes the folder's delay, on the calling thread.
void delayIfEdid(const char* path) {
  const long delay = config().edidDelayMs;
  const std::size_t length = strlen(path);
  constexpr std::size_t kSuffix = 5;  // "/edid"
  if (delay <= 0 || length < kSuffix || strcmp(path + length - kSuffix, "/edid") != 0) return;
  const int savedErrno = errno;
  timespec pause{delay / 1000, (delay % 1000) * 1'000'000};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  errno = savedErrno;
}

template <class Call>
auto withPath(const char* path, Route wanted, Call call) -> decltype(call(path)) {
  if (routeOf(path).route != wanted) return call(path);
  char fake[kPathBuffer];
  if (!fakePath(path, fake)) return failure<decltype(call(path))>();
  if (wanted == Route::sys) delayIfEdid(path);
  return call(fake);
}

// Opens: /sys into the folder, /dev/i2c-N to the server, /dev as a directory to the folder's.
template <class Call>
int openRouted(const char* path, int flags, Call call) {
  const auto routed = routeOf(path);
  if (routed.route == Route::i2cNode) return openBus(routed.bus, flags);
  if (routed.route == Route::sys || (routed.route == Route::devListing && (flags & O_DIRECTORY) != 0)) {
    char fake[kPathBuffer];
    if (!fakePath(path, fake)) return -1;
    if (routed.route == Route::sys) delayIfEdid(path);
    return call(fake);
  }
  return call(path);
}

mode_t modeOf(int flags, va_list arguments) {
  // As glibc's __OPEN_NEEDS_MODE: the mode argument is there only for these.
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) return static_cast<mode_t>(va_arg(arguments, int));
  return 0;
}

// A placeholder file of the folder, dressed as i2c-dev's character device (major 89, minor N).
template <class Status>
void dressAsNode(Status& status, int bus) {
  status.st_mode = static_cast<decltype(status.st_mode)>(S_IFCHR | (status.st_mode & 07777));
  status.st_rdev = makedev(89, static_cast<unsigned>(bus));
  status.st_size = 0;
}

// Stat calls: /sys into the folder, /dev/i2c-N to its placeholder (as a character device).
template <class Status, class Call>
int statRouted(const char* path, Status* status, Call call) {
  const auto routed = routeOf(path);
  if (routed.route != Route::sys && routed.route != Route::i2cNode) return call(path);
  char fake[kPathBuffer];
  if (!fakePath(path, fake)) return -1;
  const int result = call(fake);
  if (result == 0 && routed.route == Route::i2cNode && status != nullptr) dressAsNode(*status, routed.bus);
  return result;
}

template <class Call>
int accessRouted(const char* path, Call call) {
  const auto route = routeOf(path).route;
  if (route != Route::sys && route != Route::i2cNode) return call(path);
  char fake[kPathBuffer];
  if (!fakePath(path, fake)) return -1;
  return call(fake);
}

char* realpathRouted(const char* path, char* resolved, Real<char*(const char*, char*)>& real) {
  const auto route = routeOf(path).route;
  if (route != Route::sys && route != Route::i2cNode) return real.get()(path, resolved);
  char fake[kPathBuffer];
  if (!fakePath(path, fake)) return nullptr;
  char* result = real.get()(fake, resolved);
  if (result != nullptr) hideFolder(result);
  return result;
}

// Whether a descriptor's file lies in the folder's sys. udev trusts a device folder only on a
// sysfs mount, so these report sysfs's magic number.
bool insideFakeSys(int fd) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[kPathBuffer];
  const ssize_t length = realReadlink.get()(link, target, sizeof target - 1);
  if (length < 0) return false;
  target[length] = '\0';
  const auto& folder = config();
  return strncmp(target, folder.canonical, folder.canonicalLength) == 0 &&
         strncmp(target + folder.canonicalLength, "/sys", 4) == 0 &&
         (target[folder.canonicalLength + 4] == '\0' || target[folder.canonicalLength + 4] == '/');
}

template <class Status, class Call>
int statfsRouted(const char* path, Status* status, Call call) {
  if (routeOf(path).route != Route::sys) return call(path);
  char fake[kPathBuffer];
  if (!fakePath(path, fake)) return -1;
  const int result = call(fake);
  if (result == 0) status->f_type = SYSFS_MAGIC;
  return result;
}

template <class Status>
int fstatfsRouted(int fd, Status* status, int result) {
  if (result != 0 || !config().active) return result;
  const int savedErrno = errno;
  if (insideFakeSys(fd)) status->f_type = SYSFS_MAGIC;
  errno = savedErrno;
  return result;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The interposed entry points.

DRAVOLIN_INTERPOSE int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return openRouted(path, flags, [&](const char* p) { return realOpen.get()(p, flags, mode); });
}

DRAVOLIN_INTERPOSE int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return openRouted(path, flags, [&](const char* p) { return realOpen64.get()(p, flags, mode); });
}

DRAVOLIN_INTERPOSE int openat(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  char absolute[kPathBuffer];
  if (rootRelativeSys(directory, path, absolute)) path = absolute;
  return openRouted(path, flags, [&](const char* p) { return realOpenat.get()(directory, p, flags, mode); });
}

DRAVOLIN_INTERPOSE int openat64(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  char absolute[kPathBuffer];
  if (rootRelativeSys(directory, path, absolute)) path = absolute;
  return openRouted(path, flags, [&](const char* p) { return realOpenat64.get()(directory, p, flags, mode); });
}

// The fortified opens that _FORTIFY_SOURCE builds call when the flags need no mode.
DRAVOLIN_INTERPOSE int __open_2(const char* path, int flags) {
  return openRouted(path, flags, [&](const char* p) { return realOpen2.get()(p, flags); });
}

DRAVOLIN_INTERPOSE int __open64_2(const char* path, int flags) {
  return openRouted(path, flags, [&](const char* p) { return realOpen64_2.get()(p, flags); });
}

DRAVOLIN_INTERPOSE int __openat_2(int directory, const char* path, int flags) {
  char absolute[kPathBuffer];
  if (rootRelativeSys(directory, path, absolute)) path = absolute;
  return openRouted(path, flags, [&](const char* p) { return realOpenat2.get()(directory, p, flags); });
}

DRAVOLIN_INTERPOSE int __openat64_2(int directory, const char* path, int flags) {
  char absolute[kPathBuffer];
  if (rootRelativeSys(directory, path, absolute)) path = absolute;
  return openRouted(path, flags, [&](const char* p) { return realOpenat64_2.get()(directory, p, flags); });
}

DRAVOLIN_INTERPOSE FILE* fopen(const char* path, const char* mode) {
  return withPath(path, Route::sys, [&](const char* p) { return realFopen.get()(p, mode); });
}

DRAVOLIN_INTERPOSE FILE* fopen64(const char* path, const char* mode) {
  return withPath(path, Route::sys, [&](const char* p) { return realFopen64.get()(p, mode); });
}

DRAVOLIN_INTERPOSE FILE* freopen(const char* path, const char* mode, FILE* stream) {
  return withPath(path, Route::sys, [&](const char* p) { return realFreopen.get()(p, mode, stream); });
}

DRAVOLIN_INTERPOSE FILE* freopen64(const char* path, const char* mode, FILE* stream) {
  return withPath(path, Route::sys, [&](const char* p) { return realFreopen64.get()(p, mode, stream); });
}

namespace {

// Listings: /sys into the folder, and /dev to the folder's dev, which holds the fake nodes and
// links to the real /dev's other entries.
template <class Call>
auto listingRouted(const char* path, Call call) -> decltype(call(path)) {
  const auto route = routeOf(path).route;
  if (route != Route::sys && route != Route::devListing) return call(path);
  char fake[kPathBuffer];
  if (!fakePath(path, fake)) return failure<decltype(call(path))>();
  return call(fake);
}

}  // namespace

DRAVOLIN_INTERPOSE DIR* opendir(const char* path) {
  return listingRouted(path, [&](const char* p) { return realOpendir.get()(p); });
}

DRAVOLIN_INTERPOSE int scandir(const char* path, struct dirent*** entries, DirentFilter filter, DirentCompare compare) {
  return listingRouted(path, [&](const char* p) { return realScandir.get()(p, entries, filter, compare); });
}

DRAVOLIN_INTERPOSE int scandir64(const char* path, struct dirent64*** entries, Dirent64Filter filter,
                                 Dirent64Compare compare) {
  return listingRouted(path, [&](const char* p) { return realScandir64.get()(p, entries, filter, compare); });
}

DRAVOLIN_INTERPOSE int stat(const char* path, struct stat* status) noexcept {
  return statRouted(path, status, [&](const char* p) { return realStat.get()(p, status); });
}

DRAVOLIN_INTERPOSE int stat64(const char* path, struct stat64* status) noexcept {
  return statRouted(path, status, [&](const char* p) { return realStat64.get()(p, status); });
}

DRAVOLIN_INTERPOSE int lstat(const char* path, struct stat* status) noexcept {
  return statRouted(path, status, [&](const char* p) { return realLstat.get()(p, status); });
}

DRAVOLIN_INTERPOSE int lstat64(const char* path, struct stat64* status) noexcept {
  return statRouted(path, status, [&](const char* p) { return realLstat64.get()(p, status); });
}

DRAVOLIN_INTERPOSE int fstatat(int directory, const char* path, struct stat* status, int flags) noexcept {
  return statRouted(path, status, [&](const char* p) { return realFstatat.get()(directory, p, status, flags); });
}

DRAVOLIN_INTERPOSE int fstatat64(int directory, const char* path, struct stat64* status, int flags) noexcept {
  return statRouted(path, status, [&](const char* p) { return realFstatat64.get()(directory, p, status, flags); });
}

DRAVOLIN_INTERPOSE int __xstat(int version, const char* path, struct stat* status) {
  return statRouted(path, status, [&](const char* p) { return realXstat.get()(version, p, status); });
}

DRAVOLIN_INTERPOSE int __xstat64(int version, const char* path, struct stat64* status) {
  return statRouted(path, status, [&](const char* p) { return realXstat64.get()(version, p, status); });
}

DRAVOLIN_INTERPOSE int __lxstat(int version, const char* path, struct stat* status) {
  return statRouted(path, status, [&](const char* p) { return realLxstat.get()(version, p, status); });
}

DRAVOLIN_INTERPOSE int __lxstat64(int version, const char* path, struct stat64* status) {
  return statRouted(path, status, [&](const char* p) { return realLxstat64.get()(version, p, status); });
}

DRAVOLIN_INTERPOSE int __fxstatat(int version, int directory, const char* path, struct stat* status, int flags) {
  return statRouted(path, status, [&](const char* p) { return realFxstatat.get()(version, directory, p, status, flags); });
}

DRAVOLIN_INTERPOSE int __fxstatat64(int version, int directory, const char* path, struct stat64* status, int flags) {
  return statRouted(path, status,
                    [&](const char* p) { return realFxstatat64.get()(version, directory, p, status, flags); });
}

DRAVOLIN_INTERPOSE int statx(int directory, const char* path, int flags, unsigned int mask, struct statx* status) noexcept {
  const auto routed = routeOf(path);
  if (routed.route != Route::sys && routed.route != Route::i2cNode) {
    return realStatx.get()(directory, path, flags, mask, status);
  }
  char fake[kPathBuffer];
  if (!fakePath(path, fake)) return -1;
  const int result = realStatx.get()(directory, fake, flags, mask, status);
  if (result == 0 && routed.route == Route::i2cNode) {
    status->stx_mode = static_cast<std::uint16_t>(S_IFCHR | (status->stx_mode & 07777));
    status->stx_rdev_major = 89;
    status->stx_rdev_minor = static_cast<std::uint32_t>(routed.bus);
    status->stx_size = 0;
  }
  return result;
}

DRAVOLIN_INTERPOSE int access(const char* path, int mode) noexcept {
  return accessRouted(path, [&](const char* p) { return realAccess.get()(p, mode); });
}

DRAVOLIN_INTERPOSE int faccessat(int directory, const char* path, int mode, int flags) noexcept {
  return accessRouted(path, [&](const char* p) { return realFaccessat.get()(directory, p, mode, flags); });
}

DRAVOLIN_INTERPOSE int statfs(const char* path, struct statfs* status) noexcept {
  return statfsRouted(path, status, [&](const char* p) { return realStatfs.get()(p, status); });
}

DRAVOLIN_INTERPOSE int statfs64(const char* path, struct statfs64* status) noexcept {
  return statfsRouted(path, status, [&](const char* p) { return realStatfs64.get()(p, status); });
}

DRAVOLIN_INTERPOSE int fstatfs(int fd, struct statfs* status) noexcept {
  return fstatfsRouted(fd, status, realFstatfs.get()(fd, status));
}

DRAVOLIN_INTERPOSE int fstatfs64(int fd, struct statfs64* status) noexcept {
  return fstatfsRouted(fd, status, realFstatfs64.get()(fd, status));
}

DRAVOLIN_INTERPOSE ssize_t readlink(const char* path, char* buffer, size_t size) noexcept {
  return withPath(path, Route::sys, [&](const char* p) { return realReadlink.get()(p, buffer, size); });
}

DRAVOLIN_INTERPOSE ssize_t readlinkat(int directory, const char* path, char* buffer, size_t size) noexcept {
  return withPath(path, Route::sys, [&](const char* p) { return realReadlinkat.get()(directory, p, buffer, size); });
}

DRAVOLIN_INTERPOSE char* realpath(const char* path, char* resolved) noexcept {
  return realpathRouted(path, resolved, realRealpath);
}

DRAVOLIN_INTERPOSE char* __realpath_chk(const char* path, char* resolved, size_t resolvedSize) noexcept {
  // The fortified call only checks the buffer: PATH_MAX bytes at least.
  if (resolved != nullptr && resolvedSize < PATH_MAX) {
    errno = EINVAL;
    return nullptr;
  }
  return realpathRouted(path, resolved, realRealpath);
}

DRAVOLIN_INTERPOSE char* canonicalize_file_name(const char* path) noexcept {
  const auto route = routeOf(path).route;
  if (route != Route::sys && route != Route::i2cNode) return realCanonicalizeFileName.get()(path);
  return realpathRouted(path, nullptr, realRealpath);
}

DRAVOLIN_INTERPOSE ssize_t read(int fd, void* buffer, size_t count) {
  if (fakeBus(fd) < 0) return realRead.get()(fd, buffer, count);
  return readBus(fd, buffer, count);
}

DRAVOLIN_INTERPOSE ssize_t __read_chk(int fd, void* buffer, size_t count, size_t bufferSize) {
  // The C library checks the buffer (and ends the program on an overflow) for every descriptor.
  if (fakeBus(fd) < 0 || count > bufferSize) return realReadChk.get()(fd, buffer, count, bufferSize);
  return readBus(fd, buffer, count);
}

DRAVOLIN_INTERPOSE ssize_t write(int fd, const void* buffer, size_t count) {
  if (fakeBus(fd) < 0) return realWrite.get()(fd, buffer, count);
  return writeBus(fd, buffer, count);
}

DRAVOLIN_INTERPOSE int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (fakeBus(fd) < 0) return realIoctl.get()(fd, request, argument);
  const int savedErrno = errno;
  const int error = ioctlBus(fd, request, argument);
  if (error != 0) {
    errno = error;
    return -1;
  }
  errno = savedErrno;
  // I2C_RDWR answers with the number of messages moved.
  return request == I2C_RDWR ? static_cast<int>(static_cast<const i2c_rdwr_ioctl_data*>(argument)->nmsgs) : 0;
}

DRAVOLIN_INTERPOSE int close(int fd) {
  if (fakeBus(fd) >= 0) {
    // Forgotten before the number can be handed out again.
    const std::lock_guard lock(lockFor(fd));
    markFake(fd, -1);
    addressOf[static_cast<std::size_t>(fd)].store(0, std::memory_order_release);
  }
  return realClose.get()(fd);
}

namespace {

// A copy of a fake descriptor is the same connection, as a copy of an i2c-dev descriptor is the
// same open file; a descriptor replaced by dup2 or dup3 stops being fake.
int afterDuplicate(int from, int to) {
  if (to < 0) return to;
  const int bus = fakeBus(from);
  if (to < kMaxFakeFds) {
    const auto address = bus >= 0 ? addressOf[static_cast<std::size_t>(from)].load() : std::uint16_t{0};
    addressOf[static_cast<std::size_t>(to)].store(address);
  }
  markFake(to, bus);
  return to;
}

}  // namespace

DRAVOLIN_INTERPOSE int dup(int fd) noexcept { return afterDuplicate(fd, realDup.get()(fd)); }

DRAVOLIN_INTERPOSE int dup2(int fd, int target) noexcept {
  const int result = realDup2.get()(fd, target);
  return result == fd ? result : afterDuplicate(fd, result);
}

DRAVOLIN_INTERPOSE int dup3(int fd, int target, int flags) noexcept { return afterDuplicate(fd, realDup3.get()(fd, target, flags)); }
