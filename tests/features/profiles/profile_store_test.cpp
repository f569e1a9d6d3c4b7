/*
 * Exercises profile storage at two levels: the store that keeps profiles in a file, and the
 * functions that encode and decode the text. The store tests make a new store for each call, so
 * what they see has gone through the file. A file that cannot be read is set aside and reported
 * once, and decoding refuses wrong input with a message that says where it is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/settings/atomic_file.h"
#include "features/profiles/profile_file_format.h"
#include "features/profiles/profile_store.h"

namespace dravolin {
namespace {

MonitorProfile workProfile() {
  return {"Work", "KRE27FWM", "ORV", "sim-0", "10001", "2027-01-03T12:38:00Z", {{0x10, 40}, {0xDC, 1}, {0xEC, 0x142}}};
}

class ProfileStoreTest : public ::testing::Test {
 protected:
  // The seed and test name can repeat between runs, so the folder is removed first in case an
  // interrupted run left something behind. `remove_all` accepts a missing folder.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("dravolin-profiles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  ProfileStore store() const {
    return ProfileStore([folder = folder_] { return folder; });
  }
  void writeFile(const std::string& text) const {
    // An ofstream does not create folders. The temporary stream closes at the end of its
    // statement, so the text is written out before a store opens the file.
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / ProfileStore::kFileName) << text;
  }

  std::filesystem::path folder_;
};

TEST_F(ProfileStoreTest, ProfilesSurviveARoundTripAndAreReplacedByName) {
  EXPECT_TRUE(store().load().value().profiles.empty());  // no file yet
  ASSERT_TRUE(store().put(workProfile()).ok());
  auto games = workProfile();
  games.name = "Games";
  ASSERT_TRUE(store().put(games).ok());
  auto brighter = workProfile();
  brighter.values[0x10] = 90;
  ASSERT_TRUE(store().put(brighter).ok());

  const auto loaded = store().load().value();
  ASSERT_EQ(loaded.profiles.size(), 2U);
  // The changed "Work" keeps first place: a put under a known name replaces the entry where it
  // stands instead of appending it.
  EXPECT_EQ(loaded.profiles[0], brighter);
  EXPECT_EQ(loaded.profiles[1], games);

  ASSERT_TRUE(store().remove("Games").ok());
  EXPECT_EQ(store().load().value().profiles.size(), 1U);
  const auto missing = store().remove("Games");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "no profile named \"Games\"");
}

TEST_F(ProfileStoreTest, AnUnreadableFileIsMovedAsideOnceAndNeverEmptied) {
  // Valid JSON with the right format and version, yet one bad field makes the whole file
  // unreadable. Profiles are counted from 1 in the message.
  const std::string broken = R"({"format": "dravolin-profiles", "version": 1, "profiles": [{"name": 5}]})";
  writeFile(broken);
  const auto first = store().load().value();
  EXPECT_TRUE(first.profiles.empty());
  ASSERT_TRUE(first.setAsideAs.has_value());
  EXPECT_EQ(first.setAsideReason, "profile 1: \"name\" must be a string");
  EXPECT_EQ(readWholeFile(*first.setAsideAs), broken);  // kept as it was
  EXPECT_FALSE(store().load().value().setAsideAs.has_value());  // told once

  // A save over a broken file keeps the broken one aside too.
  writeFile("{not json");
  const auto saved = store().put(workProfile()).value();
  ASSERT_TRUE(saved.setAsideAs.has_value());
  EXPECT_EQ(readWholeFile(*saved.setAsideAs), "{not json");
  EXPECT_EQ(store().load().value().profiles, std::vector{workProfile()});
}

TEST(ProfileFileFormatTest, RefusesWhatItCannotReadFaithfully) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The texts fail in turn on the version, the format name, a code key in decimal and a fractional
  // value. Once a profile's name is known, the message gives it next to the number.
  const Case cases[] = {
      {R"({"format": "dravolin-profiles", "version": 2, "profiles": []})",
       "version 2 is not one this program reads (it reads version 1)"},
      {R"({"format": "dravolin-profile", "version": 1, "profiles": []})", "not a \"dravolin-profiles\" file"},
      {R"({"format": "dravolin-profiles", "version": 1, "profiles": [{"name": "A", "model": "M", "manufacturerId": "ORV",
          "savedAt": "", "monitor": {"id": "", "serial": ""}, "values": {"16": 3}}]})",
       "profile 1 \"A\": \"16\" is not a VCP code such as \"0x10\""},
      {R"({"format": "dravolin-profiles", "version": 1, "profiles": [{"name": "A", "model": "M", "manufacturerId": "ORV",
          "savedAt": "", "monitor": {"id": "", "serial": ""}, "values": {"0x10": 2.5}}]})",
       "profile 1 \"A\": the value of 0x10 must be a whole number from 0 to 65535"},
  };
  for (const auto& c : cases) {
    const auto decoded = decodeProfilesFile(c.text);
    ASSERT_FALSE(decoded.ok()) << c.text;
    EXPECT_EQ(decoded.error().message, c.error);
  }
}

TEST(ProfileFileFormatTest, AnExportHoldsOneProfileAndReadsBackTheSame) {
  const auto text = encodeProfileExport(workProfile());
  // 0x142 is 256 + 64 + 2 = 322: codes are written in hex as keys, values in decimal.
  EXPECT_NE(text.find("\"0xEC\": 322"), std::string::npos);
  EXPECT_EQ(decodeProfileExport(text).value(), workProfile());
  // A file in the store's format is refused as an export even when it holds just one profile, so
  // the two forms are not interchangeable.
  EXPECT_FALSE(decodeProfileExport(encodeProfilesFile({workProfile()})).ok());
}

}  // namespace
}  // namespace dravolin
