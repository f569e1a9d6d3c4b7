#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "stress_options.h"

namespace dravolin::stress {

std::optional<std::uint32_t>& seedOverride() {
  static std::optional<std::uint32_t> seed;
  return seed;
}

}  // namespace dravolin::stress

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  constexpr std::string_view kSeed = "--seed=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument.starts_with(kSeed)) {
      dravolin::stress::seedOverride() =
          static_cast<std::uint32_t>(std::strtoul(argument.substr(kSeed.size()).data(), nullptr, 10));
    } else {
      std::cerr << "unknown argument " << argument << " (expected --seed=N or gtest flags)\n";
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
