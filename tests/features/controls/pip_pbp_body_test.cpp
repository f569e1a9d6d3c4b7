#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "features/controls/rows/category_body.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_codes.h"
#include "quick_controls_fixture.h"

namespace dravolin {
namespace {

using testing::monitorOf;
using testing::specOf;

struct Line {
  CategoryItemKind kind;
  int code;  // a row's code; 0 for a group
  bool framed;
  friend bool operator==(const Line&, const Line&) = default;
};

void PrintTo(const Line& line, std::ostream* out) {
  *out << "{" << static_cast<int>(line.kind) << ", 0x" << std::hex << line.code << ", " << line.framed << "}";
}

std::vector<Line> linesOf(const std::vector<VcpEntryPtr>& entries, const std::vector<CategoryItem>& items) {
  std::vector<Line> lines;
  for (const auto& item : items) {
    lines.push_back({item.kind, item.kind == CategoryItemKind::row ? entries.at(item.row)->code : 0, item.framed});
  }
  return lines;
}

// The display switch becomes the diagram's swap button, and the KVM row closes the list in a
// frame that is always open; the reset stays among the rows.
TEST(PipPbpBodyTest, TheSwitchLeavesTheRowsAndKvmGetsItsFrame) {
  constexpr auto row = CategoryItemKind::row;
  struct Case {
    const char* model;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {"KRE27FWM",
       {{row, kPipPbpModeCode, false}, {row, kPipPbpSourceCode, false}, {row, kPipPbpLayoutCode, false},
        {row, kPipPbpAudioCode, false}, {row, kVcpResetCode, false}, {CategoryItemKind::group, 0, true},
        {row, kKvmCode, true}}},
      {"VX34HNT",
       {{row, kPipPbpModeCode, false}, {row, kPipPbpSourceCode, false}, {row, kPipPbpLayoutCode, false},
        {row, kPipPbpAudioCode, false}, {row, kVcpResetCode, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const auto monitor = monitorOf("m1", c.model);
    const auto entries = vcpEntriesForTab(specOf(monitor), HomeTab::pipPbp);
    const auto items = categoryItems(HomeTab::pipPbp, entries, {}, monitor.id);
    EXPECT_EQ(linesOf(entries, items), c.lines);
    for (const auto& item : items) {
      if (item.kind == CategoryItemKind::group) {
        EXPECT_EQ(item.heldExpanded, std::optional(true));
      }
      if (item.framed) {
        EXPECT_EQ(item.group, "kvm-m1");
      }
    }
    const auto switchEntry = pipPbpSwitchEntry(entries);
    ASSERT_NE(switchEntry, nullptr);
    EXPECT_EQ(switchEntry->code, kDisplaySwitchCode);
  }
}

TEST(PipPbpBodyTest, ASwitchWithoutOptionsIsNoSwitch) {
  const VcpEntryPtr bare = std::make_shared<NonContinuousVcpEntry>("vcp_0xF6", std::vector<VcpName>{}, 0xF6,
                                                                   std::vector<VcpOption>{}, true);
  const VcpEntryPtr slider = std::make_shared<ContinuousVcpEntry>("vcp_0xF6", std::vector<VcpName>{}, 0xF6, 0, 1, 1);
  EXPECT_EQ(pipPbpSwitchEntry({bare, slider}), nullptr);
  const auto entries = vcpEntriesForTab(specOf(monitorOf("m1", "KRE27FWM")), HomeTab::pipPbp);
  std::vector<VcpEntryPtr> withBareFirst{bare};
  withBareFirst.insert(withBareFirst.end(), entries.begin(), entries.end());
  EXPECT_EQ(pipPbpSwitchEntry(withBareFirst), pipPbpSwitchEntry(entries));
}

TEST(PipPbpBodyTest, HdrAdvisoryShowsWhileWindowsHdrMeetsASecondPicture) {
  struct Case {
    bool hdr;
    std::optional<int> mode;
    bool shown;
  };
  const Case cases[] = {
      {true, 1, true}, {true, 2, true}, {true, 0, false}, {true, 3, false}, {true, std::nullopt, false},
      {false, 1, false}, {false, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hdr " << c.hdr << " mode " << c.mode.value_or(-1));
    EXPECT_EQ(pipPbpShowsHdrAdvisory(monitorOf("m1", "VX34HNT", c.hdr), c.mode), c.shown);
  }
}

}  // namespace
}  // namespace dravolin
