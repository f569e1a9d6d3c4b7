#include "platform/linux/ddc/linux_i2c_device.h"

#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace dravolin {
namespace {

// Retries a system call that a signal interrupted before it did anything.
template <class Call>
auto retryOnInterrupt(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

class LinuxI2cDevice final : public I2cDevice {
 public:
  explicit LinuxI2cDevice(int fd) : fd_(fd) {}
  LinuxI2cDevice(const LinuxI2cDevice&) = delete;
  LinuxI2cDevice& operator=(const LinuxI2cDevice&) = delete;
  ~LinuxI2cDevice() override { ::close(fd_); }  // never retried: the descriptor is gone either way

  I2cResult write(std::uint8_t address, std::span<const std::uint8_t> bytes) override {
    if (const auto selected = select(address); !selected.ok()) return selected;
    const auto written = retryOnInterrupt([&] { return ::write(fd_, bytes.data(), bytes.size()); });
    return transferResult(written, bytes.size());
  }

  I2cResult read(std::uint8_t address, std::span<std::uint8_t> bytes) override {
    if (const auto selected = select(address); !selected.ok()) return selected;
    const auto received = retryOnInterrupt([&] { return ::read(fd_, bytes.data(), bytes.size()); });
    return transferResult(received, bytes.size());
  }

 private:
  // The slave address belongs to the open file, so it is set only when it changes. EBUSY means
  // a kernel driver has claimed the address; we do not force it away from that driver.
  I2cResult select(std::uint8_t address) {
    if (address_ == address) return {};
    if (retryOnInterrupt([&] { return ::ioctl(fd_, I2C_SLAVE, static_cast<unsigned long>(address)); }) < 0) {
      return {errno};
    }
    address_ = address;
    return {};
  }

  // i2c-dev moves a message whole or fails; a short count would be a driver fault, and is
  // reported as an I/O error rather than passed off as data.
  static I2cResult transferResult(ssize_t count, std::size_t expected) {
    if (count < 0) return {errno};
    return {static_cast<std::size_t>(count) == expected ? 0 : EIO};
  }

  const int fd_;
  std::optional<std::uint8_t> address_;
};

}  // namespace

std::unique_ptr<I2cDevice> LinuxI2cBusOpener::open(int bus, int& errorNumber) {
  errorNumber = 0;
  const auto path = "/dev/i2c-" + std::to_string(bus);
  const int fd = retryOnInterrupt([&] { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); });
  if (fd < 0) {
    errorNumber = errno;
    return nullptr;
  }
  return std::make_unique<LinuxI2cDevice>(fd);
}

}  // namespace dravolin
