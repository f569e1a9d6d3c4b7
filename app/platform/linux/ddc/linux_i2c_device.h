#pragma once

#include <memory>

#include "platform/linux/ddc/i2c_device.h"

namespace dravolin {

// The kernel's i2c-dev character devices, /dev/i2c-N. Needs read and write access to the
// node (the i2c group on most distributions, after loading the i2c-dev module).
class LinuxI2cBusOpener final : public I2cBusOpener {
 public:
  std::unique_ptr<I2cDevice> open(int bus, int& errorNumber) override;
};

}  // namespace dravolin
