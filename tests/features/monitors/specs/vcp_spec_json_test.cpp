#include <gtest/gtest.h>

#include <string>

#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_spec_json.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin {
namespace {

using Json = nlohmann::ordered_json;

const Json* entryWithId(const Json& entries, const std::string& id) {
  for (const Json& entry : entries) {
    if (entry.at("id") == id) return &entry;
  }
  return nullptr;
}

TEST(VcpSpecJson, DefaultSpec) {
  const Json expected = Json::parse(R"({
    "model": null, "matches": [], "osdTabsEnabled": false,
    "entries": [
      {"id": "vcp_0x10", "kind": "continuous", "code": 16, "names": ["Brightness"], "caption": "Brightness",
       "writeOnly": false, "tab": "picture", "min": 0, "max": 100, "step": 1},
      {"id": "vcp_0x12", "kind": "continuous", "code": 18, "names": ["Contrast"], "caption": "Contrast",
       "writeOnly": false, "tab": "picture", "min": 0, "max": 100, "step": 1}],
    "traits": {"hdrGate": null, "resetSettleDelayMs": null, "imageModeDelaysMs": {}, "aimPointStyle": "set1",
               "lockTable": [], "hdrLockedCodes": [], "mutualExclusions": []}})");
  const Json actual = vcpSpecToJson(kDefaultVcpSpec());
  EXPECT_EQ(actual, expected) << actual.dump(2);
  // Key order is part of the format scripts read.
  EXPECT_EQ(actual.dump(), expected.dump());
}

TEST(VcpSpecJson, ModelSpecCarriesEveryKindAndTrait) {
  const Json json = vcpSpecToJson(vx34hntVcpSpec());
  EXPECT_EQ(json.at("model"), "VX34HNT");
  EXPECT_EQ(json.at("matches"), Json::parse(R"([{"manufacturerId": "ORV", "model": "VX34HNT"}])"));
  EXPECT_EQ(json.at("entries").size(), vx34hntVcpSpec().entries.size());

  const Json& traits = json.at("traits");
  EXPECT_EQ(traits.at("hdrGate"), Json::parse(R"({"code": 46, "value": 0, "settleDelayMs": null})"));
  EXPECT_EQ(traits.at("resetSettleDelayMs"), 10000);
  EXPECT_EQ(traits.at("imageModeDelaysMs"), Json::parse(R"({"2": 3000})"));
  EXPECT_EQ(traits.at("aimPointStyle"), "set2");
  EXPECT_EQ(traits.at("hdrLockedCodes"), Json::parse("[219]"));
  EXPECT_EQ(traits.at("mutualExclusions"), Json::parse(R"([{"first": 240, "second": 241, "offValue": 0}])"));
  EXPECT_EQ(traits.at("lockTable").at(0).dump(),
            R"({"code":220,"values":[],"lockWhenMatched":true,"targets":[36],"value":16})");

  const Json* freeSync = entryWithId(json.at("entries"), "vcp_0xF4");
  ASSERT_NE(freeSync, nullptr);
  EXPECT_EQ(freeSync->dump(),
            R"({"id":"vcp_0xF4","kind":"nonContinuous","code":244,"names":["FreeSync Premium","Adaptive-Sync"],)"
            R"("caption":"FreeSync Premium","writeOnly":false,"tab":"gaming","options":[)"
            R"({"id":"opt_0","value":0,"label":"Off","hidden":false,"mask":255,"shift":0},)"
            R"({"id":"opt_1","value":1,"label":"On","hidden":false,"mask":255,"shift":0}]})");

  const Json* imageMode = entryWithId(json.at("entries"), "vcp_0xDC");
  ASSERT_NE(imageMode, nullptr);
  EXPECT_TRUE(imageMode->at("tab").is_null());

  const Json* pixelClock = entryWithId(json.at("entries"), "vcp_0xAD");
  ASSERT_NE(pixelClock, nullptr);
  EXPECT_EQ(pixelClock->dump(),
            R"({"id":"vcp_0xAD","kind":"procedure","code":173,"names":["Pixel Clock"],"caption":"Pixel Clock",)"
            R"("writeOnly":false,"tab":"system","extraReadCodes":[],"refreshOnOpen":false})");

  const Json* pip = entryWithId(json.at("entries"), "vcp_0xEC");
  ASSERT_NE(pip, nullptr);
  EXPECT_EQ(pip->at("kind"), "composite");
  EXPECT_FALSE(pip->contains("options"));
  EXPECT_EQ(pip->at("subFields").at(2).dump(),
            R"({"id":"vcp_0xEC_S2","names":["PBP Size"],"code":236,"kind":"nonContinuous","options":[)"
            R"({"id":"opt_0","value":0,"label":"Full","hidden":false,"mask":3840,"shift":8},)"
            R"({"id":"opt_1","value":1,"label":"Aspect","hidden":false,"mask":3840,"shift":8}]})");
}

TEST(VcpSpecJson, ContinuousSubFieldAndSettleDelay) {
  const Json json = vcpSpecToJson(kre27fwmVcpSpec());
  const Json* detection = entryWithId(json.at("entries"), "vcp_0xE3");
  ASSERT_NE(detection, nullptr);
  EXPECT_EQ(detection->at("subFields").at(3).dump(),
            R"({"id":"vcp_0xE3_S3","names":["Reducing Level"],"code":227,"kind":"continuous",)"
            R"("mask":1792,"shift":8,"min":1,"max":7,"step":1})");
  const Json* usage = entryWithId(json.at("entries"), "vcp_oled_usage_info");
  ASSERT_NE(usage, nullptr);
  EXPECT_EQ(usage->at("extraReadCodes"), Json::parse("[52]"));
  EXPECT_EQ(usage->at("refreshOnOpen"), true);
  EXPECT_EQ(json.at("model"), "KRE27FWM");
  EXPECT_EQ(vcpSpecToJson(vx27hnVcpSpec()).at("traits").at("hdrGate").at("settleDelayMs"), 3000);
}

TEST(VcpSpecJson, TabListsItsEntriesAndTheReset) {
  const Json json = vcpTabToJson(kre27jdnVcpSpec(), HomeTab::oledCare);
  EXPECT_EQ(json.at("tab"), "oledCare");
  std::vector<std::string> ids;
  for (const Json& entry : json.at("entries")) ids.push_back(entry.at("id"));
  EXPECT_EQ(ids, (std::vector<std::string>{"vcp_0x27", "vcp_0xE1", "vcp_0xE2", "vcp_0xE4", "vcp_oled_usage_info",
                                           "vcp_0x42_oledCare"}));
  const Json& reset = json.at("entries").back();
  EXPECT_EQ(reset.at("caption"), "Reset OLED Care");
  EXPECT_EQ(reset.at("writeOnly"), true);
  EXPECT_TRUE(reset.at("tab").is_null());  // 0x42 is in no tab's codes
  EXPECT_EQ(vcpTabToJson(kDefaultVcpSpec(), HomeTab::gaming).dump(), R"({"tab":"gaming","entries":[]})");
}

}  // namespace
}  // namespace dravolin
