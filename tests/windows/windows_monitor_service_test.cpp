#include "platform/windows/windows_monitor_service.h"

#include <cctype>
#include <chrono>
#include <sstream>

#include "core/loop/manual_event_loop.h"
#include "windows_test_support.h"

namespace dravolin {
namespace {

using std::chrono::milliseconds;
using testing_windows::edidOf;
using testing_windows::FakeWin32;
using testing_windows::kKeyA;
using testing_windows::kKeyB;
using testing_windows::kKeyC;
using testing_windows::kPathA;
using testing_windows::kPathB;
using testing_windows::kPathC;
using ::testing::ElementsAre;

// Every field of a monitor on one line, so a failure shows all of them.
std::string summary(const Monitor& monitor) {
  std::ostringstream out;
  out << monitor.name << " | " << monitor.manufacturer << " | " << monitor.manufacturerId << " | "
      << (monitor.isPrimary ? "primary" : "-") << " | " << monitor.position.x << "," << monitor.position.y << " "
      << monitor.size.width << "x" << monitor.size.height << " @" << monitor.refreshRate << " | "
      << (monitor.topologyMode == TopologyMode::duplicate ? "duplicate" : "extend") << " " << monitor.physicalIndex
      << " | ddc " << monitor.ddcCiSupported << " | hdr " << monitor.hdrEnabled;
  return out.str();
}

std::vector<std::string> summaries(const std::vector<Monitor>& monitors) {
  std::vector<std::string> lines;
  for (const auto& monitor : monitors) lines.push_back(summary(monitor));
  return lines;
}

class WindowsMonitorServiceTest : public testing_windows::FakeWin32Test {
 protected:
  FakeWin32::Adapter& addSource(const std::string& name, FakeWin32::Mode mode, std::vector<std::string> paths,
                                bool primary = false) {
    FakeWin32::Adapter adapter{.name = name, .mode = mode};
    if (primary) adapter.stateFlags |= kDisplayDevicePrimaryDevice;
    for (auto& path : paths) adapter.children.push_back({.interfacePath = std::move(path)});
    return win32_->adapters.emplace_back(std::move(adapter));
  }
  Win32Handle addDisplay(Win32Rect rect, std::vector<FakeWin32::Physical> physical) {
    const Win32Handle handle = 0x10001 + 0x10 * win32_->displays.size();
    win32_->displays.push_back({handle, rect, std::move(physical)});
    return handle;
  }

  // Drives the loop until the future is ready; probe workers post from their own threads.
  template <class T>
  void settle(const Future<T>& future) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    loop_.runPending();
    while (!future.isReady() && std::chrono::steady_clock::now() < deadline) {
      loop_.waitForPost(milliseconds(100));
      loop_.runPending();
    }
    ASSERT_TRUE(future.isReady()) << "the enumeration never ended";
  }
  Result<std::vector<Monitor>> enumerate() {
    const auto future = service_.enumerateMonitors();
    settle(future);
    return future.isReady() ? *future.result() : Result<std::vector<Monitor>>(Error::failure("not ready"));
  }
  std::vector<Monitor> monitors() {
    const auto result = enumerate();
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message);
    return result.ok() ? result.value() : std::vector<Monitor>{};
  }

  ManualEventLoop loop_;
  WindowsMonitorService service_{loop_, win32_};
};

TEST_F(WindowsMonitorServiceTest, ClonedMonitorsOfOneSourceAreADuplicateGroupProbedInPhysicalOrder) {
  addSource(R"(\\.\DISPLAY1)", {0, 0, 2560, 1440, 144}, {kPathA, kPathB}, /*primary=*/true);
  addSource(R"(\\.\DISPLAY2)", {2560, 0, 1920, 1080, 60}, {kPathC});
  win32_->registry[kKeyA] = edidOf("ORV", "KRE27FWM");
  win32_->registry[kKeyB] = edidOf("ORV", "VX34HNT");
  win32_->registry[kKeyC] = edidOf("DEL", "DELL U2720Q");
  const auto clone = addDisplay({0, 0, 2560, 1440}, {{.answers = true}, {.answers = false}});
  const auto side = addDisplay({2560, 0, 4480, 1080}, {{.answers = true}});

  const auto found = monitors();
  EXPECT_THAT(summaries(found),
              ElementsAre("KRE27FWM | Orravan | ORV | primary | 0,0 2560x1440 @144 | duplicate 0 | ddc 1 | hdr 0",
                          "VX34HNT | Orravan | ORV | - | 0,0 2560x1440 @144 | duplicate 1 | ddc 0 | hdr 0",
                          "DELL U2720Q | Dell | DEL | - | 2560,0 1920x1080 @60 | extend 0 | ddc 1 | hdr 0"));
  ASSERT_EQ(found.size(), 3U);
  EXPECT_EQ(found[0].id, kPathA);
  EXPECT_EQ(found[2].id, kPathC);
  // One read of the MCCS version per answering monitor; a silent one is asked three times.
  EXPECT_THAT(win32_->vcpReads(clone, 0), ElementsAre(0xDF));
  EXPECT_THAT(win32_->vcpReads(clone, 1), ElementsAre(0xDF, 0xDF, 0xDF));
  EXPECT_THAT(win32_->vcpReads(side, 0), ElementsAre(0xDF));
}

TEST_F(WindowsMonitorServiceTest, OnlyExactlyEqualRectanglesAreClonesAndOnlyTheFirstPrimaryMonitorIsPrimary) {
  // Two sources showing the same rectangle are a clone too; a different size is not.
  addSource(R"(\\.\DISPLAY1)", {0, 0, 1920, 1080, 60}, {kPathA}, /*primary=*/true);
  addSource(R"(\\.\DISPLAY2)", {0, 0, 2560, 1440, 60}, {kPathB});
  addSource(R"(\\.\DISPLAY3)", {0, 0, 1920, 1080, 60}, {kPathC}, /*primary=*/true);

  const auto found = monitors();
  EXPECT_THAT(summaries(found), ElementsAre("Generic PnP Monitor |  |  | primary | 0,0 1920x1080 @60 | duplicate 0 | ddc 0 | hdr 0",
                                            "Generic PnP Monitor |  |  | - | 0,0 2560x1440 @60 | extend 0 | ddc 0 | hdr 0",
                                            "Generic PnP Monitor |  |  | - | 0,0 1920x1080 @60 | duplicate 1 | ddc 0 | hdr 0"));
}

TEST_F(WindowsMonitorServiceTest, NameFallsBackFromTheEdidToTheDescriptionToTheSourceName) {
  auto& source = addSource(R"(\\.\DISPLAY1)", {}, {});
  source.children = {{.interfacePath = kPathA, .description = "Generic PnP Monitor"},
                     {.interfacePath = kPathB, .description = "LG ULTRAGEAR"},
                     {.interfacePath = kPathC, .description = ""},
                     {.interfacePath = R"(\\?\DISPLAY#XYZ0001#1&0&UID1#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7})",
                      .description = "Generic PnP Monitor"}};
  win32_->registry[kKeyA] = edidOf("ORV", "KRE27FWM");
  win32_->registry[kKeyC] = std::nullopt;  // the key exists, the EDID value does not
  // A maker outside the brand table, and an EDID without a display name.
  win32_->registry[R"(SYSTEM\CurrentControlSet\Enum\DISPLAY\XYZ0001\1&0&UID1\Device Parameters)"] = edidOf("XYZ", "");

  const auto found = monitors();
  ASSERT_EQ(found.size(), 4U);
  EXPECT_EQ(found[0].name, "KRE27FWM");
  EXPECT_EQ(found[1].name, "LG ULTRAGEAR");
  EXPECT_EQ(found[1].manufacturerId, "");
  EXPECT_EQ(found[2].name, R"(\\.\DISPLAY1)");
  EXPECT_EQ(found[3].name, "Generic PnP Monitor");
  EXPECT_EQ(found[3].manufacturerId, "XYZ");
  EXPECT_EQ(found[3].manufacturer, "");
}

TEST_F(WindowsMonitorServiceTest, SourcesOffTheDesktopOrWithoutModeOrMonitorsAndInactiveMonitorsAreLeftOut) {
  auto& detached = addSource(R"(\\.\DISPLAY1)", {}, {kPathA}, /*primary=*/true);
  detached.stateFlags = kDisplayDevicePrimaryDevice;  // primary but not on the desktop
  addSource(R"(\\.\DISPLAY2)", {}, {kPathA}).mode = std::nullopt;
  addSource(R"(\\.\DISPLAY3)", {}, {});
  auto& shown = addSource(R"(\\.\DISPLAY4)", {}, {kPathB, kPathC});
  shown.children[0].stateFlags = 0;
  shown.children[1].stateFlags = kDisplayDeviceAttached;

  const auto found = monitors();
  ASSERT_EQ(found.size(), 1U);
  EXPECT_EQ(found[0].id, kPathC);
  EXPECT_FALSE(found[0].isPrimary);
}

TEST_F(WindowsMonitorServiceTest, NoDisplayIsAnEmptyListNotAnError) {
  const auto result = enumerate();
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result.value().empty());
}

TEST_F(WindowsMonitorServiceTest, RegistryEdidShorterThanABlockIsAbsentAndALongerOneIsReadWhole) {
  auto extended = edidOf("ORV", "VX34HNT");
  extended.resize(256, 0x02);  // a CTA extension block after the base block
  win32_->registry[kKeyA] = std::vector<std::uint8_t>(extended.begin(), extended.begin() + 127);
  win32_->registry[kKeyB] = extended;

  EXPECT_EQ(service_.readEdidBytesFromRegistry(kKeyA), std::nullopt);
  EXPECT_EQ(service_.readEdidBytesFromDeviceId(kPathB), extended);
  EXPECT_EQ(service_.readEdidBytesFromDeviceId(kPathC), std::nullopt);  // no such key
  EXPECT_EQ(service_.readEdidBytesFromDeviceId(kPathB.substr(4)), std::nullopt);  // no \\?\ prefix
  win32_->secondEdidQueryFails = true;
  EXPECT_EQ(service_.readEdidBytesFromRegistry(kKeyB), std::nullopt);

  win32_->secondEdidQueryFails = false;
  addSource(R"(\\.\DISPLAY1)", {}, {kPathA, kPathB});
  const auto found = monitors();
  ASSERT_EQ(found.size(), 2U);
  EXPECT_EQ(found[0].manufacturerId, "");
  EXPECT_EQ(found[0].name, "Generic PnP Monitor");
  EXPECT_EQ(found[1].name, "VX34HNT");
}

TEST_F(WindowsMonitorServiceTest, AGroupWhoseRectangleHasNoDisplayHandleIsNotProbed) {
  addSource(R"(\\.\DISPLAY1)", {0, 0, 1920, 1080, 60}, {kPathA});
  addDisplay({0, 0, 1920, 1200}, {{.answers = true}});  // not the source's rectangle

  const auto found = monitors();
  ASSERT_EQ(found.size(), 1U);
  EXPECT_FALSE(found[0].ddcCiSupported);
  EXPECT_EQ(win32_->physicalMonitorOpens(), 0U);
}

TEST_F(WindowsMonitorServiceTest, AGroupOfOneProbesOnlyTheFirstPhysicalMonitorOfItsDisplay) {
  addSource(R"(\\.\DISPLAY1)", {-1920, 360, 1920, 1080, 60}, {kPathA});
  const auto display = addDisplay({-1920, 360, 0, 1440}, {{.answers = false}, {.answers = true}});

  const auto found = monitors();
  ASSERT_EQ(found.size(), 1U);
  EXPECT_FALSE(found[0].ddcCiSupported);
  EXPECT_THAT(win32_->vcpReads(display, 1), ::testing::IsEmpty());
}

TEST_F(WindowsMonitorServiceTest, AProbePastItsTimeLimitLeavesItsGroupFalseAndTheNextGroupIsProbed) {
  addSource(R"(\\.\DISPLAY1)", {0, 0, 1920, 1080, 60}, {kPathA, kPathB});
  addSource(R"(\\.\DISPLAY2)", {1920, 0, 1920, 1080, 60}, {kPathC});
  addDisplay({0, 0, 1920, 1080}, {{.answers = true}, {.answers = true, .hangs = true}});
  addDisplay({1920, 0, 3840, 1080}, {{.answers = true}});

  const auto future = service_.enumerateMonitors();
  loop_.runPending();
  loop_.advance(milliseconds(6499));  // 2.5 s + 2 s per monitor of the cloned pair
  loop_.runPending();
  EXPECT_FALSE(future.isReady());
  loop_.advance(milliseconds(1));
  settle(future);
  ASSERT_TRUE(future.result()->ok());
  const auto& found = future.result()->value();
  ASSERT_EQ(found.size(), 3U);
  EXPECT_FALSE(found[0].ddcCiSupported);  // it answered, but its group's probe never finished
  EXPECT_FALSE(found[1].ddcCiSupported);
  EXPECT_TRUE(found[2].ddcCiSupported);
}

TEST_F(WindowsMonitorServiceTest, HdrComesFromTheDisplayPathWithTheSameDevicePathInAnyLetterCase) {
  addSource(R"(\\.\DISPLAY1)", {0, 0, 1920, 1080, 60}, {kPathA});
  addSource(R"(\\.\DISPLAY2)", {1920, 0, 1920, 1080, 60}, {kPathB});
  addSource(R"(\\.\DISPLAY3)", {3840, 0, 1920, 1080, 60}, {kPathC});
  auto upper = kPathA;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  win32_->paths = {{.adapter = {7, 0}, .target = 1, .devicePath = upper, .colorValue = 0x3},
                   {.adapter = {7, 0}, .target = 2, .devicePath = kPathB, .colorValue = 0x1},  // supported, not on
                   {.adapter = {7, 0}, .target = 3, .devicePath = std::nullopt, .colorValue = 0x3}};

  const auto found = monitors();
  ASSERT_EQ(found.size(), 3U);
  EXPECT_TRUE(found[0].hdrEnabled);
  EXPECT_FALSE(found[1].hdrEnabled);
  EXPECT_FALSE(found[2].hdrEnabled);
}

TEST_F(WindowsMonitorServiceTest, WithoutDxva2NoMonitorAnswersAndTheEnumerationStillSucceeds) {
  addSource(R"(\\.\DISPLAY1)", {0, 0, 1920, 1080, 60}, {kPathA});
  addDisplay({0, 0, 1920, 1080}, {{.answers = true}});
  win32_->dxva2Missing = true;

  const auto found = monitors();
  ASSERT_EQ(found.size(), 1U);
  EXPECT_FALSE(found[0].ddcCiSupported);
}

// Each native buffer the enumeration allocates, by its size: a failure anywhere (also inside
// the probe worker) fails the enumeration with the allocator's text, after everything
// allocated before it was freed.
class AllocationFailureTest : public WindowsMonitorServiceTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(AllocationFailureTest, FailsTheEnumerationWithTheAllocatorsText) {
  addSource(R"(\\.\DISPLAY1)", {0, 0, 1920, 1080, 60}, {kPathA, kPathB}, /*primary=*/true);
  win32_->registry[kKeyA] = edidOf("ORV", "KRE27FWM");
  addDisplay({0, 0, 1920, 1080}, {{.answers = true}, {.answers = true}});
  win32_->paths = {{.adapter = {7, 0}, .target = 1, .devicePath = kPathA, .colorValue = 0x3}};
  win32_->failAllocationsOf = GetParam();

  const auto result = enumerate();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "Bad state: HeapAlloc failed for " + std::to_string(GetParam()) + " bytes");
}

INSTANTIATE_TEST_SUITE_P(Buffers, AllocationFailureTest,
                         ::testing::Values(sizeof(DisplayDeviceW), sizeof(DevModeW), sizeof(std::uint8_t) * 128,
                                           2 * sizeof(PhysicalMonitor), sizeof(DisplayConfigPathInfo),
                                           sizeof(DisplayConfigTargetDeviceName)));

}  // namespace
}  // namespace dravolin
