#include "features/controls/rows/vcp_row_view.h"

#include <gtest/gtest.h>

#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/specs/vcp_spec_builders.h"

namespace dravolin {
namespace {

VcpCacheEntry valueOf(std::uint32_t value) { return VcpCacheEntry::success(value, 255); }

std::vector<VcpOption> languages() {
  return vcpOptions({{1, "English"}, {2, "Deutsch"}, {3, "Hidden", true}, {4, "日本語"}});
}

TEST(VcpRowViewTest, CustomSelectorsTakeTheirCodesBeforeTheGenericControls) {
  const auto inputs = vcpOptions({{15, "DP-1"}, {17, "HDMI-1"}, {21, "Type-C", true}});
  const struct {
    VcpEntryPtr entry;
    VcpRowControl control;
  } cases[] = {
      {optionsEntry(kInputSelectCode, {"Input Select"}, inputs), VcpRowControl::inputTiles},
      {optionsEntry(kPipPbpSourceCode, {"PIP/PBP Source"}, inputs), VcpRowControl::inputTiles},
      {optionsEntry(kPipPbpAudioCode, {"PIP/PBP Audio Switch"}, inputs), VcpRowControl::inputTiles},
      {optionsEntry(kAimPointCode, {"Aim Point"}, vcpOptions({{0, "Off"}, {1, "Type 1"}})), VcpRowControl::aimPointTiles},
      {optionsEntry(kRefreshRateNumCode, {"Refresh Rate Num"}, vcpOptions({{0, "Off"}, {1, "Left Top"}})),
       VcpRowControl::counterTiles},
      {optionsEntry(kOsdLanguageCode, {"Language"}, languages()), VcpRowControl::language},
      // A write-only code with a selector is still drawn by it.
      {actionEntry(kInputSelectCode, {"Input Select"}, inputs), VcpRowControl::inputTiles},
      // A selector that cannot draw the kind leaves the row to the generic control.
      {continuousEntry(kAimPointCode, {"Aim Point"}, 0, 5, 1), VcpRowControl::continuous},
      // A composite is drawn only where it has an editor.
      {compositeEntry(0x77, {"Packed"}, {optionsSubField(0x77, 0, {"Bit"}, {{0, "Off"}, {1, "On"}}, 1, 0)}),
       VcpRowControl::unsupported},
      {compositeEntry(kPipPbpLayoutCode, {"PIP size"},
                      {optionsSubField(kPipPbpLayoutCode, 0, {"PIP Size"}, {{0, "Small"}, {1, "Medium"}}, 0x0F, 0)}),
       VcpRowControl::composite},
  };
  for (const auto& [entry, control] : cases) {
    SCOPED_TRACE(entry->code);
    EXPECT_EQ(vcpRowView(*entry, valueOf(17)).control, control);
  }
  // Tiles offer every input in the table's order, each once.
  const auto tiles = vcpRowView(*optionsEntry(kInputSelectCode, {"Input Select"}, inputs), valueOf(17));
  EXPECT_EQ(tiles.options, inputs);
}

TEST(VcpRowViewTest, LanguageShowsTheCurrentNameAndMenusTheOthers) {
  const auto entry = optionsEntry(kOsdLanguageCode, {"Language"}, languages());

  const auto german = vcpRowView(*entry, valueOf(2));
  EXPECT_EQ(german.text, "Deutsch");
  ASSERT_EQ(german.options.size(), 2U);
  EXPECT_EQ(german.options[0].label, "English");
  EXPECT_EQ(german.options[1].label, "日本語");

  // A value no visible option has: its code in upper-case hexadecimal, and every visible
  // language in the menu (the hidden one too is never offered).
  for (const std::uint32_t unknown : {0x1FU, 3U}) {
    const auto row = vcpRowView(*entry, valueOf(unknown));
    EXPECT_EQ(row.text, unknown == 3 ? "0x3" : "0x1F");
    EXPECT_EQ(row.options.size(), 3U);
  }
}

}  // namespace
}  // namespace dravolin
