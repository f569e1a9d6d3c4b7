#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {
namespace {

struct LockCase {
  const char* name;
  VcpLockWhen row;
  int value;
  bool locks;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class VcpLockWhenLocksAt : public ::testing::TestWithParam<LockCase> {};

TEST_P(VcpLockWhenLocksAt, MatchesTheLockingValues) {
  EXPECT_EQ(GetParam().row.locksAt(GetParam().value), GetParam().locks);
}

const VcpLockWhen kInSet{.code = 0xDC, .values = {1, 2, 16}, .lockWhenMatched = true, .targets = {0x24},
                         .value = std::nullopt};
const VcpLockWhen kSingle{.code = 0xDC, .values = {}, .lockWhenMatched = true, .targets = {0x24}, .value = 8};
const VcpLockWhen kUnlessNative{.code = 0x2C, .values = {}, .lockWhenMatched = false, .targets = {0x12},
                                .value = 0};
// With a single value present the set is ignored.
const VcpLockWhen kSingleOverridesSet{.code = 0xDC, .values = {1, 2}, .lockWhenMatched = true, .targets = {0x24},
                                      .value = 8};

INSTANTIATE_TEST_SUITE_P(Cases, VcpLockWhenLocksAt,
                         ::testing::Values(LockCase{"InSet", kInSet, 16, true},
                                           LockCase{"NotInSet", kInSet, 0, false},
                                           LockCase{"SingleMatches", kSingle, 8, true},
                                           LockCase{"SingleDiffers", kSingle, 9, false},
                                           LockCase{"NegatedAtOffValue", kUnlessNative, 0, false},
                                           LockCase{"NegatedElsewhere", kUnlessNative, 3, true},
                                           LockCase{"SingleIgnoresSetMember", kSingleOverridesSet, 1, false},
                                           LockCase{"SingleIgnoresSetMatch", kSingleOverridesSet, 8, true}),
                         [](const ::testing::TestParamInfo<LockCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST(ProcedureVcpEntry, ReadCodesStartWithTheOwnCode) {
  const VcpSpec& spec = kre27fwmVcpSpec();
  const auto* usage = vcpEntryAs<ProcedureVcpEntry>(spec.findEntry(0x33));
  ASSERT_NE(usage, nullptr);
  EXPECT_EQ(usage->readCodes(), (std::vector<int>{0x33, 0x34}));
  const auto* hFrequency = vcpEntryAs<ProcedureVcpEntry>(spec.findEntry(0xAC));
  ASSERT_NE(hFrequency, nullptr);
  EXPECT_EQ(hFrequency->readCodes(), std::vector<int>{0xAC});
  EXPECT_EQ(hFrequency->reader({{0xAC, {.maximum = 2, .value = 8000}}}), "139.07 kHz");
}

TEST(VcpSpecEntry, DowncastChecksTheKind) {
  const VcpSpec& spec = kre27fwmVcpSpec();
  const VcpSpecEntry& brightness = *spec.findEntry(0x10);
  EXPECT_NE(vcpEntryAs<ContinuousVcpEntry>(brightness), nullptr);
  EXPECT_EQ(vcpEntryAs<NonContinuousVcpEntry>(brightness), nullptr);
  EXPECT_EQ(vcpEntryAs<ProcedureVcpEntry>(brightness), nullptr);
  EXPECT_EQ(vcpEntryAs<CompositeVcpEntry>(brightness), nullptr);
  EXPECT_EQ(vcpEntryAs<CompositeVcpEntry>(spec.findEntry(0x99)), nullptr);  // no such entry
  EXPECT_NE(vcpEntryAs<CompositeVcpEntry>(spec.findEntry(0xEC)), nullptr);
}

TEST(CompositeSubField, ReadsAndReplacesOnlyItsOwnBits) {
  const auto* detection = vcpEntryAs<CompositeVcpEntry>(kre27fwmVcpSpec().findEntry(0xE3));
  ASSERT_NE(detection, nullptr);
  const CompositeSubField& onOff = *detection->findSubField("vcp_0xE3_S0");
  const CompositeSubField& timeRequired = *detection->findSubField("vcp_0xE3_S2");
  const CompositeSubField& level = *detection->findSubField("vcp_0xE3_S3");
  EXPECT_EQ(detection->findSubField("vcp_0xE3_S4"), nullptr);

  const int value = 0x513;  // level 5, 240 sec, starting in 100 sec, on
  EXPECT_EQ(subFieldValue(onOff, value), 1);
  EXPECT_EQ(subFieldValue(timeRequired, value), 1);
  EXPECT_EQ(subFieldValue(level, value), 5);
  EXPECT_EQ(withSubFieldValue(level, value, 7), 0x713);
  EXPECT_EQ(withSubFieldValue(timeRequired, value, 0), 0x503);
  EXPECT_EQ(withSubFieldValue(onOff, value, 0), 0x512);
  // A value too wide for its field must not spill into the neighbouring field.
  EXPECT_EQ(withSubFieldValue(level, 0x013, 9), 0x113);
}

}  // namespace
}  // namespace dravolin
