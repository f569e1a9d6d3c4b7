#include "core/theme/theme_seeds.h"

#include <gtest/gtest.h>

namespace dravolin {
namespace {

TEST(ThemeSeeds, ListsTheFourteenSeedsInMenuOrder) {
  const auto seeds = themeSeedOptions();
  ASSERT_EQ(seeds.size(), 14u);
  EXPECT_EQ(seeds.front().id, "indigo");
  EXPECT_EQ(seeds[8].id, "deepOrange");
  EXPECT_EQ(seeds[8].label, "Deep Orange");
  EXPECT_EQ(seeds.back().id, "blueGrey");
}

TEST(ThemeSeeds, ColourLookupIsExactAndFallsBackToIndigo) {
  EXPECT_EQ(themeSeedColorOf("blue"), 0xFF2196F3u);
  EXPECT_EQ(themeSeedColorOf("deepPurple"), 0xFF673AB7u);
  EXPECT_EQ(themeSeedColorOf("magenta"), 0xFF3F51B5u);
  EXPECT_EQ(themeSeedColorOf("Blue"), 0xFF3F51B5u) << "ids are case-sensitive";
  EXPECT_EQ(themeSeedColorOf(""), 0xFF3F51B5u);
}

}  // namespace
}  // namespace dravolin
