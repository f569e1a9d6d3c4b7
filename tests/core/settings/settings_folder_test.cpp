#include "core/settings/settings_folder.h"

#include <gtest/gtest.h>

namespace dravolin {
namespace {

TEST(SettingsFolder, SanitisesNamesForWindows) {
  EXPECT_EQ(sanitizeFolderName("Orravan Incorporation"), "Orravan Incorporation");
  EXPECT_EQ(sanitizeFolderName(R"(a<b>c:d"e/f\g|h?i*j)"), "a_b_c_d_e_f_g_h_i_j");
  EXPECT_EQ(sanitizeFolderName("Corp. . "), "Corp");
  EXPECT_EQ(sanitizeFolderName(std::string(300, 'x')), std::string(255, 'x'));
  // Cutting counts characters, not bytes, and never splits one.
  const std::string cyrillic = "Ж";
  std::string longName;
  for (int i = 0; i < 300; ++i) longName += cyrillic;
  EXPECT_EQ(sanitizeFolderName(longName).size(), 255u * cyrillic.size());
}

TEST(SettingsFolder, CompanyThenProductWithFallbacks) {
  const std::filesystem::path base = "/base";
  EXPECT_EQ(settingsFolderUnder(base, "Orravan Incorporation", "kelvane", "kelvane"),
            base / "Orravan Incorporation" / "kelvane");
  EXPECT_EQ(settingsFolderUnder(base, std::nullopt, "kelvane", "runner"), base / "kelvane");
  EXPECT_EQ(settingsFolderUnder(base, "Acme", std::nullopt, "runner"), base / "Acme" / "runner");
}

}  // namespace
}  // namespace dravolin
