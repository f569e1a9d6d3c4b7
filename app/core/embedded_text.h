#pragma once

#include <span>
#include <string_view>

namespace dravolin {

// A text file compiled into the binary (see cmake/embed.cmake).
struct EmbeddedText {
  std::string_view name;
  std::string_view content;
};

}  // namespace dravolin
