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

TEST(Kelvanectl, RulesTableKeepsEveryColumnApart) {
  // The HDR image mode locks through the longest rule id there is; the others mix short and long ids.
  for (const std::vector<std::string>& state : std::initializer_list<std::vector<std::string>>{
           {"KRE27FWM", "0xDC=33"},
           {"KRE27FWM", "0xDC=1"},
           {"VX34HNT", "--refresh", "60", "0xA5=0"},
       }) {
    std::vector<std::string> arguments{"rules"};
    arguments.insert(arguments.end(), state.begin(), state.end());
    const auto table = kelvanectl(arguments);
    arguments.insert(arguments.begin(), "--json");
    const auto locked = Json::parse(kelvanectl(arguments).out)["locked"];
    ASSERT_FALSE(locked.empty()) << ::testing::PrintToString(state);

    std::istringstream lines(table.out);
    std::string line;
    std::size_t reasonColumn = std::string::npos;
    for (const auto& row : locked) {
      ASSERT_TRUE(std::getline(lines, line)) << table.out;
      const std::string target = row["target"], ruleId = row["ruleId"], reason = row["reasonText"];
      const std::size_t rule = line.find(' ' + ruleId + ' ');
      ASSERT_EQ(line.rfind(target + ' ', 0), 0U) << line;
      ASSERT_NE(rule, std::string::npos) << "the rule id touches a neighbour: " << line;
      ASSERT_GE(line.size(), reason.size());
      const std::size_t column = line.size() - reason.size();
      EXPECT_EQ(line.substr(column), reason) << line;
      EXPECT_GT(column, rule + ruleId.size() + 1) << line;
      if (reasonColumn == std::string::npos) reasonColumn = column;
      EXPECT_EQ(column, reasonColumn) << "the reasons line up: " << line;
    }
  }
}

// Live commands against a simulated fleet whose monitors answer at once.
class KelvanectlLive : public ::testing::Test {
 protected:
  static constexpr const char* kFleet = "--simulate=" DRAVOLIN_TEST_DATA_DIR "/fleets/instant.json";

  static Outcome live(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--json", kFleet});
    return kelvanectl(std::move(arguments));
  }
};

// The fleet: 0 = B the VX34HNT, 1 = C a Dell, 2 = A a Samsung left of them without DDC/CI.
TEST_F(KelvanectlLive, ExitCodesAndMessagesSayWhatWentWrong) {
  enum Stream { out, err };
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    Stream stream;
    std::string says;
    std::string mustNotSay = {};
  };
  const auto folder = std::filesystem::temp_directory_path();
  for (const auto& [arguments, exitCode, stream, says, mustNotSay] : std::initializer_list<Case>{
           {{kFleet, "get", "Z", "0x10"}, 1, err, "no monitor 'Z'", "DISPLAY#"},
           {{kFleet, "get", "Z", "0x10"}, 1, err, "\n  2  A  C24F390"},
           {{kFleet, "get", "A", "0x10", "0x12"}, 2, err, "2 of 2 reads failed"},
           {{kFleet, "dump", "A"}, 2, err, "2 of 2 reads failed"},
           {{kFleet, "dump", "B", "--tab", "foo"}, 1, err, "tabs are gaming, picture, pipPbp, oledCare, system"},
           {{"help", "dump"}, 0, out, "gaming, picture, pipPbp, oledCare or system"},
           {{kFleet, "set", "B", "0x10", "-5"}, 1, err, "'-5' is out of range", "unknown option"},
           {{kFleet, "get", "B", "-1"}, 1, err, "'-1' is out of range", "unknown option"},
           {{kFleet, "set", "B", "0x10", "ten"}, 1, err, "must be a number"},
           {{kFleet, "set", "A", "0x10", "40"}, 2, err, "does not answer DDC/CI", "Wrote"},
           {{kFleet, "set", "A", "0x10", "40", "--force"}, 2, err, "The monitor did not take VCP code 0x10", "Wrote"},
           {{"help", "set"}, 0, out, "a monitor that does not answer DDC/CI"},
           {{"spec", "kre27fwm"}, 0, out, "Models: ORV KRE27FWM", "not a known"},
           {{"spec", " Kre27Fwm ", "--tab", "picture"}, 0, out, "Brightness"},
           {{"--json", "rules", "vx34hnt", "--refresh", "60", "0xA5=0"}, 0, out, "mprt_needs_75hz"},
           {{"edid", folder.string()}, 2, err, "is a directory"},
           {{"edid", "/nonexistent/edid.bin"}, 2, err, "cannot open /nonexistent/edid.bin: No such file or directory"},
           {{kFleet, "list"}, 0, out, "Card  Name"},
           {{"help", "list"}, 0, out, "letter of the monitor's card"},
           {{"--help"}, 0, out, "letter of the monitor's card"},
           {{"--help"}, 0, out, "nothing carries over from one run to the next"},
       }) {
    const auto run = kelvanectl(arguments);
    const auto& text = stream == out ? run.out : run.err;
    EXPECT_EQ(run.exitCode, exitCode) << ::testing::PrintToString(arguments) << "\n" << run.err;
    EXPECT_NE(text.find(says), std::string::npos) << ::testing::PrintToString(arguments) << " says:\n" << text;
    if (!mustNotSay.empty()) {
      EXPECT_EQ(text.find(mustNotSay), std::string::npos) << ::testing::PrintToString(arguments) << " says:\n" << text;
    }
  }
}

TEST_F(KelvanectlLive, ListPutsAHeaderOverTheMonitors) {
  const auto run = kelvanectl({kFleet, "list"});
  ASSERT_EQ(run.exitCode, 0);
  std::istringstream lines(run.out);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header.rfind("Index", 0), 0U) << run.out;
  std::string first;
  std::getline(lines, first);
  EXPECT_EQ(first.rfind("0      B", 0), 0U) << run.out;
}

TEST_F(KelvanectlLive, AFailedWriteIsReportedAsNotWritten) {
  const auto run = live({"set", "A", "0x10", "40", "--force"});
  EXPECT_EQ(run.exitCode, 2);
  const auto report = Json::parse(run.out);
  EXPECT_FALSE(report["written"].get<bool>());
  EXPECT_EQ(report["error"], "The monitor did not take VCP code 0x10 (no DDC/CI answer)");

  const auto refused = live({"set", "A", "0x10", "40"});
  EXPECT_EQ(refused.exitCode, 2);
  const auto refusal = Json::parse(refused.out);
  EXPECT_FALSE(refusal["written"].get<bool>());
  EXPECT_NE(refusal["error"].get<std::string>().find("DDC/CI"), std::string::npos);
}

TEST_F(KelvanectlLive, ListsMonitorsWithTheirModelAndNamesThemByIndexLetterOrId) {
  const auto list = Json::parse(live({"list"}).out);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["model"], "VX34HNT");
  EXPECT_EQ(list[1]["model"], nullptr);
  EXPECT_EQ(list[1]["manufacturer"], "Dell");
  const auto id = list[1]["id"].get<std::string>();
  for (const auto& selector : {std::string("1"), list[1]["alias"].get<std::string>(), id}) {
    EXPECT_EQ(live({"get", selector, "0x10"}).exitCode, 0) << selector;
  }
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

#ifndef _WIN32
// Profiles go to profiles.json under $XDG_CONFIG_HOME, here a folder of the test's own (on
// Windows the folder is the user's roaming application data, which a test cannot move).
TEST_F(KelvanectlLive, ProfilesAreSavedAppliedToTheirModelAndTravelAsFiles) {
  const auto home = std::filesystem::temp_directory_path() / "kelvanectl-profile-test";
  std::filesystem::remove_all(home);
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  const auto exported = (home / "desk.json").string();

  const auto saved = live({"profile", "save", "Desk", "0"});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_GT(Json::parse(saved.out)["values"].get<int>(), 30);
  const auto listed = Json::parse(live({"profile", "list"}).out);
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_EQ(listed[0]["model"], "VX34HNT");

  ASSERT_EQ(live({"profile", "export", "Desk", exported}).exitCode, 0);
  auto file = Json::parse(std::ifstream(exported));
  file["profile"]["name"] = "Films";
  file["profile"]["values"]["0x10"] = 22;
  std::ofstream(exported) << file.dump();
  ASSERT_EQ(live({"profile", "import", exported}).exitCode, 0);
  const auto twice = live({"profile", "import", exported});
  EXPECT_EQ(twice.exitCode, 2);
  EXPECT_NE(twice.err.find("exists already"), std::string::npos);

  const auto applied = live({"profile", "apply", "Films", "0"});
  EXPECT_EQ(applied.exitCode, 0) << applied.err;
  const auto report = Json::parse(applied.out);
  EXPECT_EQ(report["applied"], 1);
  EXPECT_EQ(report["failed"], 0);
  for (const auto& outcome : report["outcomes"]) {
    if (outcome["code"] == 0x10) {
      EXPECT_EQ(outcome["monitorValue"], 22);
    }
  }
  const auto refused = live({"profile", "apply", "Films", "1"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(Json::parse(refused.out)["refused"].get<std::string>().find("DELL U2720Q"), std::string::npos);

  const auto folder = home / "Orravan Incorporation" / "kelvane";
  std::ofstream(folder / "profiles.json") << "{broken";
  const auto broken = kelvanectl({"profile", "list"});
  EXPECT_EQ(broken.exitCode, 0);
  EXPECT_NE(broken.err.find("profiles.json could not be read"), std::string::npos) << broken.err;
  EXPECT_EQ(kelvanectl({"profile", "list"}).err, "") << "told once";
  ::unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(home);
}
#endif

}  // namespace
}  // namespace dravolin::cli
