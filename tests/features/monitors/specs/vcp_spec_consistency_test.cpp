// Walks every model table for the house rules of the tables: ids follow the code, names and
// options are numbered, option values are unique, and sub-field masks fit their values.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/specs/vcp_spec_builders.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "model_specs_fixture.h"

namespace dravolin {
namespace {

std::vector<testing::NamedSpec> everySpec() {
  std::vector<testing::NamedSpec> specs = testing::allModelSpecs();
  specs.push_back({"default", &kDefaultVcpSpec()});
  return specs;
}

void expectNumberedNames(const std::vector<VcpName>& names, const std::string& where) {
  EXPECT_FALSE(names.empty()) << where;
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].id, "name_" + std::to_string(i)) << where;
    EXPECT_FALSE(names[i].text.empty()) << where;
  }
}

// Ids are unique and numbered by position, except where a list skips ids of a fuller list.
void expectWellFormedOptions(const std::vector<VcpOption>& options, bool idsMaySkip, const std::string& where) {
  EXPECT_FALSE(options.empty()) << where;
  std::set<int> values;
  std::set<std::string> ids;
  int lastIndex = -1;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const VcpOption& option = options[i];
    EXPECT_TRUE(values.insert(option.value).second) << where << " repeats value " << option.value;
    EXPECT_TRUE(ids.insert(option.id).second) << where << " repeats " << option.id;
    EXPECT_FALSE(option.label.empty()) << where;
    if (idsMaySkip) {
      ASSERT_EQ(option.id.rfind("opt_", 0), 0u) << where;
      const int index = std::stoi(option.id.substr(4));
      EXPECT_GT(index, lastIndex) << where << " " << option.id;
      lastIndex = index;
    } else {
      EXPECT_EQ(option.id, "opt_" + std::to_string(i)) << where;
    }
  }
}

TEST(VcpSpecConsistency, EntriesFollowTheHouseRules) {
  for (const auto& [model, spec] : everySpec()) {
    for (const VcpEntryPtr& entry : spec->entries) {
      const std::string where = model + " " + entry->id;
      EXPECT_GE(entry->code, 0);
      EXPECT_LE(entry->code, 255);
      const bool oledUsage = entry->code == 0x33;
      EXPECT_EQ(entry->id, oledUsage ? "vcp_oled_usage_info" : vcpEntryId(entry->code)) << where;
      expectNumberedNames(entry->names, where);
      EXPECT_LE(entry->names.size(), 2u) << where;

      if (const auto* range = vcpEntryAs<ContinuousVcpEntry>(*entry)) {
        EXPECT_EQ(range->min, 0) << where;
        EXPECT_LT(range->min, range->max) << where;
        EXPECT_GE(range->step, 1) << where;
        EXPECT_EQ((range->max - range->min) % range->step, 0) << where << ": the slider cannot reach max";
        EXPECT_FALSE(entry->writeOnly) << where;
      } else if (const auto* options = vcpEntryAs<NonContinuousVcpEntry>(*entry)) {
        const bool idsMaySkip = entry->code == 0x42 || entry->code == 0xDC;
        expectWellFormedOptions(options->options, idsMaySkip, where);
        for (const VcpOption& option : options->options) {
          EXPECT_EQ(option.mask, 255) << where;
          EXPECT_EQ(option.shift, 0) << where;
          EXPECT_TRUE(option.value >= 0 && option.value <= 0xFFFF) << where;
          // Only a button list may hide an option; a hidden value of a readable setting would
          // leave the control showing nothing.
          if (option.hidden) {
            EXPECT_TRUE(entry->writeOnly) << where;
          }
        }
      } else if (const auto* procedure = vcpEntryAs<ProcedureVcpEntry>(*entry)) {
        EXPECT_TRUE(static_cast<bool>(procedure->reader)) << where;
        EXPECT_FALSE(entry->writeOnly) << where;
      }
    }
  }
}

TEST(VcpSpecConsistency, CompositeSubFieldsFitTheirBits) {
  int composites = 0;
  for (const auto& [model, spec] : everySpec()) {
    for (const VcpEntryPtr& entry : spec->entries) {
      const auto* composite = vcpEntryAs<CompositeVcpEntry>(*entry);
      if (composite == nullptr) continue;
      ++composites;
      int usedBits = 0;
      for (std::size_t i = 0; i < composite->subFields.size(); ++i) {
        const CompositeSubField& subField = *composite->subFields[i];
        const std::string where = model + " " + subField.id;
        EXPECT_EQ(subField.id, entry->id + "_S" + std::to_string(i));
        EXPECT_EQ(subField.code, entry->code) << where;
        expectNumberedNames(subField.names, where);

        const int mask = subFieldMask(subField);
        const int shift = subFieldShift(subField);
        ASSERT_NE(mask, 0) << where;
        EXPECT_EQ(mask & ((1 << shift) - 1), 0) << where << ": shift cuts into the mask";
        EXPECT_EQ((mask >> shift) & 1, 1) << where << ": mask does not start at the shift";
        EXPECT_EQ(usedBits & mask, 0) << where << ": overlaps another sub-field";
        usedBits |= mask;

        auto expectFits = [&](int value) {
          EXPECT_EQ(((value << shift) & ~mask), 0) << where << " value " << value << " spills out of the mask";
          EXPECT_EQ(subFieldValue(subField, withSubFieldValue(subField, 0, value)), value) << where;
        };
        if (const auto* options = subFieldAs<CompositeNonContinuousSubField>(subField)) {
          expectWellFormedOptions(options->options, false, where);
          for (const VcpOption& option : options->options) {
            EXPECT_EQ(option.mask, mask) << where;
            EXPECT_EQ(option.shift, shift) << where;
            expectFits(option.value);
          }
        } else {
          const auto* range = subFieldAs<CompositeContinuousSubField>(subField);
          EXPECT_LE(range->min, range->max) << where;
          EXPECT_GE(range->step, 1) << where;
          expectFits(range->min);
          expectFits(range->max);
        }
      }
    }
  }
  EXPECT_EQ(composites, 5);  // 0xEC on three models, 0xE3 on two
}

}  // namespace
}  // namespace dravolin
