#include "runner/common/uninstall_switch.h"

#include <gtest/gtest.h>

#include <string_view>

namespace dravolin::runner {
namespace {

TEST(UninstallSwitch, TakesOnePrefixAndFoldsOnlyAsciiCase) {
  struct Case {
    std::string_view argument;
    bool isSwitch;
  };
  for (const auto& [argument, isSwitch] : std::initializer_list<Case>{
           {"/uninstall", true},
           {"-uninstall", true},
           {"--uninstall", true},
           {"/UNINSTALL", true},
           {"--UnInstall", true},
           {"uninstall", false},       // no prefix
           {"/uninstall2", false},
           {"/uninstal", false},
           {"/uninstall ", false},
           {"/-uninstall", false},     // one prefix only
           {"//uninstall", false},
           {"-/uninstall", false},
           {"---uninstall", false},
           {"--", false},              // "--" is only a prefix when more follows
           {"-", false},
           {"/", false},
           {"", false},
           {"/UNİNSTALL", false},      // a non-ASCII capital I does not fold
           {"/unınstall", false},      // nor does a dotless i
       }) {
    EXPECT_EQ(isUninstallSwitch(argument), isSwitch) << '"' << argument << '"';
  }
}

}  // namespace
}  // namespace dravolin::runner
