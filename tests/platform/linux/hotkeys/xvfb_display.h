#pragma once

#include <sys/types.h>

#include <string>

namespace dravolin::testing {

// A private Xvfb server for one test: started on a display number it picks itself, ended
// with the object. `name()` is empty when Xvfb could not be started.
class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace dravolin::testing
