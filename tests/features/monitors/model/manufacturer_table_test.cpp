/*
 * Checks the table of three-letter ids and brand names, first row by row for its form and then
 * through the lookup function.
 */
#include "features/monitors/model/manufacturer_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dravolin {
namespace {

TEST(ManufacturerTable, HoldsFortyThreeDistinctUpperCaseIds) {
  std::set<std::string_view> ids;
  for (const auto& row : kManufacturerNames) {
    EXPECT_EQ(row.pnpId.size(), 3U) << row.pnpId;
    for (char c : row.pnpId) EXPECT_TRUE(c >= 'A' && c <= 'Z') << row.pnpId;
    EXPECT_FALSE(row.name.empty()) << row.pnpId;
    ids.insert(row.pnpId);
  }
  // The set drops repeats, so this counts distinct ids rather than rows.
  EXPECT_EQ(ids.size(), 43U);
}

TEST(ManufacturerTable, LooksUpBrandsIgnoringCase) {
  struct Case {
    const char* id;
    const char* brand;
  };
  // Two ids may share a brand, as GSM and LGE do, and an id without a row gives an empty name;
  // ORVX shows that a matching prefix is not enough.
  for (const auto& [id, brand] :
       {Case{"ORV", "Orravan"}, Case{"orv", "Orravan"}, Case{"GSM", "LG"}, Case{"LGE", "LG"}, Case{"LGD", "LG Display"},
        Case{"TOS", "Toshiba"}, Case{"TSB", "Toshiba"}, Case{"IVM", "iiyama"}, Case{"CMN", "Chimei Innolux"},
        Case{"AAC", "AcerView"}, Case{"VSC", "ViewSonic"}, Case{"AUS", ""}, Case{"BOE", ""}, Case{"MS_", ""},
        Case{"", ""}, Case{"ORVX", ""}}) {
    EXPECT_EQ(manufacturerNameFromPnpId(id), brand) << id;
  }
}

}  // namespace
}  // namespace dravolin
