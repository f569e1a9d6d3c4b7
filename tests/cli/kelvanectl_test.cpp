#include "cli/kelvanectl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace dravolin::cli {
namespace {

using Json = nlohmann::ordered_json;

struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

Outcome kelvanectl(std::vector<std::string> arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = runKelvanectl(arguments, out, err);
  return {exitCode, out.str(), err.str()};
}

TEST(Kelvanectl, ExitCodesTellUsageFromFailure) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  for (const auto& [arguments, exitCode] : std::initializer_list<Case>{
           {{}, 1},
           {{"--help"}, 0},
           {{"help", "rules"}, 0},
           {{"spec", "--help"}, 0},
           {{"frobnicate"}, 1},
           {{"spec"}, 1},
           {{"spec", "KRE27FWM", "--tab", "colour"}, 1},
           {{"spec", "KRE27FWM", "--verbose"}, 1},
           {{"rules", "VX34HNT", "0x1FF=1"}, 1},
           {{"rules", "VX34HNT", "brightness"}, 1},
           {{"edid", "/nonexistent/edid.bin"}, 2},
       }) {
    EXPECT_EQ(kelvanectl(arguments).exitCode, exitCode) << ::testing::PrintToString(arguments);
  }
}

TEST(Kelvanectl, EdidReportsTheMonitorFromRawBytesAndRejectsOtherFiles) {
  const auto folder = std::filesystem::temp_directory_path() / "kelvanectl-edid-test";
  std::filesystem::create_directories(folder);
  std::vector<unsigned char> edid(128, 0);
  const unsigned char header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x04, 0x72};
  std::copy(std::begin(header), std::end(header), edid.begin());
  const unsigned char nameSlot[] = {0, 0, 0, 0xFC, 0, 'X', 'B', '2', '7', '1', 'H', 'U', 0x0A, ' ', ' ', ' ', ' ', ' '};
  std::copy(std::begin(nameSlot), std::end(nameSlot), edid.begin() + 72);
  std::ofstream(folder / "acer.bin", std::ios::binary).write(reinterpret_cast<const char*>(edid.data()), 128);
  std::ofstream(folder / "short.bin", std::ios::binary).write(reinterpret_cast<const char*>(edid.data()), 100);

  const auto good = kelvanectl({"--json", "edid", (folder / "acer.bin").string()});
  EXPECT_EQ(good.exitCode, 0);
  const auto report = Json::parse(good.out);
  EXPECT_EQ(report["manufacturerId"], "ACR");
  EXPECT_EQ(report["brand"], "Acer");
  EXPECT_EQ(report["name"], "XB271HU");
  EXPECT_EQ(report["descriptors"], Json::parse(R"(["unknown","monitorName","unknown","unknown"])"));

  const auto bad = kelvanectl({"--json", "edid", (folder / "short.bin").string()});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(Json::parse(bad.out).contains("error")) << bad.out;
  std::filesystem::remove_all(folder);
}

TEST(Kelvanectl, SpecPrintsTheResolvedModelAndTabsInOrder) {
  const auto whole = Json::parse(kelvanectl({"--json", "spec", "KRE27JDM"}).out);
  EXPECT_EQ(whole["model"], "KRE27FWM") << "KRE27JDM shares the KRE27FWM table";
  EXPECT_TRUE(whole["osdTabsEnabled"].get<bool>());

  const auto unknown = Json::parse(kelvanectl({"--json", "spec", "XYZ123"}).out);
  EXPECT_FALSE(unknown["osdTabsEnabled"].get<bool>());
  ASSERT_EQ(unknown["entries"].size(), 2u);
  EXPECT_EQ(unknown["entries"][0]["caption"], "Brightness");

  const auto picture = Json::parse(kelvanectl({"--json", "spec", "KRE27FWM", "--tab", "picture"}).out);
  EXPECT_EQ(picture["tab"], "picture");
  EXPECT_EQ(picture["entries"].front()["id"], "vcp_0x10");
  EXPECT_EQ(picture["entries"].back()["id"], "vcp_0x42_picture");
}

TEST(Kelvanectl, RulesListLockedTargetsForTheGivenState) {
  const auto run = kelvanectl({"--json", "rules", "VX34HNT", "--refresh", "60", "0xA5=0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto report = Json::parse(run.out);
  std::vector<std::string> targets;
  for (const auto& locked : report["locked"]) targets.push_back(locked["target"]);
  EXPECT_NE(std::find(targets.begin(), targets.end(), "vcp_0xDB"), targets.end()) << "MPRT needs 75 Hz";
  EXPECT_NE(std::find(targets.begin(), targets.end(), "vcp_0xEC.vcp_0xEC_S2"), targets.end());

  const auto fast = Json::parse(kelvanectl({"--json", "rules", "VX34HNT", "--refresh", "144", "0xA5=0"}).out);
  for (const auto& locked : fast["locked"]) EXPECT_NE(locked["target"], "vcp_0xDB");

  EXPECT_EQ(kelvanectl({"rules", "VX34HNT"}).out.find("vcp_0xDB"), std::string::npos)
      << "nothing read, refresh unknown: nothing may lock on a guess";
}

// Live commands against a simulated fleet whose monitors answer at once.
class KelvanectlLive : public ::testing::Test {
 protected:
  static Outcome live(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--json", "--simulate=" DRAVOLIN_TEST_DATA_DIR "/fleets/instant.json"});
    return kelvanectl(std::move(arguments));
  }
};

TEST_F(KelvanectlLive, ListsMonitorsWithTheirModelAndNamesThemByIndexLetterOrId) {
  const auto list = Json::parse(live({"list"}).out);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["model"], "VX34HNT");
  EXPECT_EQ(list[1]["model"], nullptr);
  EXPECT_EQ(list[1]["manufacturer"], "Dell");
  const auto id = list[1]["id"].get<std::string>();
  for (const auto& selector : {std::string("1"), list[1]["alias"].get<std::string>(), id}) {
    EXPECT_EQ(live({"get", selector, "0x10"}).exitCode, 0) << selector;
  }
  const auto missing = live({"get", "Z", "0x10"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find(id), std::string::npos) << "the error lists the monitors to choose from";
}

TEST_F(KelvanectlLive, SetRefusesLockedSettingsAndValuesTheSettingDoesNotOffer) {
  // MPRT needs 75 Hz; this ultrawide runs at 60.
  const auto locked = live({"set", "0", "0xDB", "1"});
  EXPECT_EQ(locked.exitCode, 2);
  EXPECT_EQ(Json::parse(locked.out)["lockedBy"]["ruleId"], "mprt_needs_75hz");
  EXPECT_EQ(live({"set", "0", "0xF0", "9"}).exitCode, 2);
  EXPECT_EQ(live({"set", "0", "0x10", "101"}).exitCode, 2);

  const auto forced = Json::parse(live({"set", "0", "0xDB", "1", "--force"}).out);
  EXPECT_TRUE(forced["written"].get<bool>());
  const auto written = Json::parse(live({"set", "0", "0xF0", "2"}).out);
  EXPECT_TRUE(written["written"].get<bool>());
  EXPECT_EQ(written["lockedBy"], nullptr);
}

TEST_F(KelvanectlLive, GetReportsFailuresPerCodeAndDumpReadsAWholeTab) {
  const auto get = live({"get", "1", "0x10", "0xF0"});
  EXPECT_EQ(get.exitCode, 2) << "a generic monitor has no aim point";
  const auto reads = Json::parse(get.out);
  EXPECT_TRUE(reads[0]["ok"].get<bool>());
  EXPECT_FALSE(reads[1]["ok"].get<bool>());
  EXPECT_NE(reads[1]["error"], nullptr);

  const auto dump = Json::parse(live({"dump", "0", "--tab", "gaming"}).out);
  EXPECT_EQ(dump["model"], "VX34HNT");
  ASSERT_FALSE(dump["entries"].empty());
  EXPECT_EQ(dump["entries"][0]["caption"], "Aim Point");
  EXPECT_TRUE(dump["entries"][0]["ok"].get<bool>());
  for (const auto& entry : dump["entries"]) {
    if (entry["id"] == "vcp_0xDB") {
      EXPECT_FALSE(entry["enabled"].get<bool>());
    }
  }
}

}  // namespace
}  // namespace dravolin::cli
