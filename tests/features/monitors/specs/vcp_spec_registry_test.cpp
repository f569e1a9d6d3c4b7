#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/providers/provider_container.h"
#include "features/monitors/specs/effective_vcp_spec_provider.h"
#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin {
namespace {

struct MatchCase {
  const char* name;
  std::string manufacturerId;
  std::string model;
  const VcpSpec* expected;  // null: the default settings table
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class VcpSpecMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(VcpSpecMatching, ResolvesTheModelTable) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(findExactSpec(c.manufacturerId, c.model), c.expected);
  const VcpSpec& expected = c.expected != nullptr ? *c.expected : kDefaultVcpSpec();
  EXPECT_EQ(&resolveVcpSpec(c.model, c.manufacturerId), &expected);
  EXPECT_EQ(&resolveEffectiveVcpSpec(c.model, c.manufacturerId), &expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VcpSpecMatching,
    ::testing::Values(MatchCase{"Exact", "ORV", "VX27HN", &vx27hnVcpSpec()},
                      MatchCase{"SecondMatchOfASpec", "ORV", "KRE27JDM", &kre27fwmVcpSpec()},
                      MatchCase{"LowerCaseManufacturer", "orv", "KRE27JDN", &kre27jdnVcpSpec()},
                      MatchCase{"MixedCaseManufacturer", "oRv", "VX34HNT", &vx34hntVcpSpec()},
                      MatchCase{"SurroundingSpaces", "ORV", "  VXE27HNB \t", &vxe27hnbVcpSpec()},
                      MatchCase{"ModelInOtherCase", "ORV", "vx27hn", nullptr},
                      MatchCase{"ModelPrefixOnly", "ORV", "VX27", nullptr},
                      MatchCase{"UnknownModelOfTheMaker", "ORV", "VX32QN", nullptr},
                      MatchCase{"OtherManufacturer", "DEL", "VX27HN", nullptr},
                      MatchCase{"NoEdid", "", "Generic PnP Monitor", nullptr},
                      MatchCase{"Empty", "", "", nullptr}),
    [](const ::testing::TestParamInfo<MatchCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST(VcpSpecRegistry, HoldsTheFiveModelsWithKre27fwmFirst) {
  const std::vector<const VcpSpec*> expected{&kre27fwmVcpSpec(), &vxe27hnbVcpSpec(), &vx27hnVcpSpec(),
                                             &vx34hntVcpSpec(), &kre27jdnVcpSpec()};
  EXPECT_EQ(kVcpSpecRegistry(), expected);
}

// Names people type: any case, stray white space; another maker's name or an unknown model is
// not turned into one of ours.
TEST(VcpSpecRegistry, RegisteredModelNameIgnoresCaseAndSurroundingSpace) {
  EXPECT_EQ(registeredModelName("kre27fwm", "ORV"), "KRE27FWM");
  EXPECT_EQ(registeredModelName("  Vx34hnt\t", "orv"), "VX34HNT");
  EXPECT_EQ(registeredModelName("kre27jdm", "ORV"), "KRE27JDM") << "a second name of one table";
  EXPECT_EQ(registeredModelName("kre27fwm", "DEL"), std::nullopt);
  EXPECT_EQ(registeredModelName("kre27", "ORV"), std::nullopt);
}

TEST(VcpSpecRegistry, DefaultSpecOffersBrightnessAndContrastOnly) {
  const VcpSpec& spec = kDefaultVcpSpec();
  EXPECT_TRUE(spec.matches.empty());
  EXPECT_FALSE(spec.osdTabsEnabled);
  ASSERT_EQ(spec.entries.size(), 2u);
  const int codes[] = {0x10, 0x12};
  const char* captions[] = {"Brightness", "Contrast"};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto* entry = vcpEntryAs<ContinuousVcpEntry>(*spec.entries[i]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->code, codes[i]);
    EXPECT_EQ(entry->id, i == 0 ? "vcp_0x10" : "vcp_0x12");
    ASSERT_EQ(entry->names.size(), 1u);
    EXPECT_EQ(entry->names[0].text, captions[i]);
    EXPECT_EQ(entry->min, 0);
    EXPECT_EQ(entry->max, 100);
    EXPECT_EQ(entry->step, 1);
    EXPECT_FALSE(entry->writeOnly);
  }
  EXPECT_EQ(spec.traits, VcpSpecTraits{});
  EXPECT_EQ(resetSettleDelayOf(spec.traits), std::chrono::seconds(5));
}

Monitor monitor(std::string id, std::string name, std::string manufacturerId) {
  Monitor m;
  m.id = std::move(id);
  m.name = std::move(name);
  m.manufacturerId = std::move(manufacturerId);
  return m;
}

TEST(EffectiveVcpSpecProvider, GivesEachMonitorItsModelTable) {
  ProviderContainer container;
  EffectiveVcpSpecFamily& family = container.read(effectiveVcpSpecProvider);
  EXPECT_EQ(&container.read(effectiveVcpSpecProvider), &family);  // one family for the run

  const Monitor kre = monitor(R"(\\?\DISPLAY#ORV2701#1)", "KRE27FWM", "ORV");
  const Monitor generic = monitor(R"(\\?\DISPLAY#DEL4321#2)", "DELL U2720Q", "DEL");
  const Monitor noEdid = monitor(R"(\\?\DISPLAY#Default_Monitor#3)", "Generic PnP Monitor", "");
  EXPECT_EQ(&family.specFor(kre), &kre27fwmVcpSpec());
  EXPECT_EQ(&family.specFor(generic), &kDefaultVcpSpec());
  EXPECT_EQ(&family.specFor(noEdid), &kDefaultVcpSpec());
  EXPECT_EQ(&family.specFor(kre), &kre27fwmVcpSpec());

  // A new enumeration can report the same connector with another model: it gets a fresh lookup.
  const Monitor swapped = monitor(kre.id, "VX34HNT", "ORV");
  EXPECT_EQ(&family.specFor(swapped), &vx34hntVcpSpec());
}

}  // namespace
}  // namespace dravolin
