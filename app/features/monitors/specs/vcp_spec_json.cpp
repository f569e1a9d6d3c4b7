#include "features/monitors/specs/vcp_spec_json.h"

#include <string>

#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_entry_caption.h"

namespace dravolin {

namespace {

using Json = nlohmann::ordered_json;

Json namesToJson(const std::vector<VcpName>& names) {
  Json texts = Json::array();
  for (const VcpName& name : names) texts.push_back(name.text);
  return texts;
}

Json optionsToJson(const std::vector<VcpOption>& options) {
  Json list = Json::array();
  for (const VcpOption& option : options) {
    list.push_back(Json{{"id", option.id},
                        {"value", option.value},
                        {"label", option.label},
                        {"hidden", option.hidden},
                        {"mask", option.mask},
                        {"shift", option.shift}});
  }
  return list;
}

template <class Codes>
Json codesToJson(const Codes& codes) {
  Json list = Json::array();
  for (int code : codes) list.push_back(code);
  return list;
}

template <class Duration>
Json optionalMs(const std::optional<Duration>& duration) {
  return duration ? Json(duration->count()) : Json(nullptr);
}

const char* entryKindName(VcpEntryKind kind) {
  switch (kind) {
    case VcpEntryKind::continuous: return "continuous";
    case VcpEntryKind::nonContinuous: return "nonContinuous";
    case VcpEntryKind::procedure: return "procedure";
    case VcpEntryKind::composite: return "composite";
  }
  return "";
}

Json subFieldToJson(const CompositeSubField& subField) {
  Json json{{"id", subField.id}, {"names", namesToJson(subField.names)}, {"code", subField.code}};
  if (const auto* continuous = subFieldAs<CompositeContinuousSubField>(subField)) {
    json["kind"] = "continuous";
    json["mask"] = continuous->mask;
    json["shift"] = continuous->shift;
    json["min"] = continuous->min;
    json["max"] = continuous->max;
    json["step"] = continuous->step;
  } else if (const auto* options = subFieldAs<CompositeNonContinuousSubField>(subField)) {
    json["kind"] = "nonContinuous";
    json["options"] = optionsToJson(options->options);
  }
  return json;
}

Json traitsToJson(const VcpSpecTraits& traits) {
  Json hdrGate = nullptr;
  if (traits.hdrGate) {
    hdrGate = Json{{"code", traits.hdrGate->code},
                   {"value", traits.hdrGate->value},
                   {"settleDelayMs", optionalMs(traits.hdrGate->settleDelay)}};
  }
  Json imageModeDelays = Json::object();
  for (const auto& [value, delay] : traits.imageModeDelays) imageModeDelays[std::to_string(value)] = delay.count();
  Json lockTable = Json::array();
  for (const VcpLockWhen& row : traits.lockTable) {
    lockTable.push_back(Json{{"code", row.code},
                             {"values", codesToJson(row.values)},
                             {"lockWhenMatched", row.lockWhenMatched},
                             {"targets", codesToJson(row.targets)},
                             {"value", row.value ? Json(*row.value) : Json(nullptr)}});
  }
  Json exclusions = Json::array();
  for (const VcpMutualExclusion& exclusion : traits.mutualExclusions) {
    exclusions.push_back(
        Json{{"first", exclusion.first}, {"second", exclusion.second}, {"offValue", exclusion.offValue}});
  }
  return Json{{"hdrGate", hdrGate},
              {"resetSettleDelayMs", optionalMs(traits.resetSettleDelay)},
              {"imageModeDelaysMs", imageModeDelays},
              {"aimPointStyle", traits.aimPointStyle == AimPointStyle::set1 ? "set1" : "set2"},
              {"lockTable", lockTable},
              {"hdrLockedCodes", codesToJson(traits.hdrLockedCodes)},
              {"mutualExclusions", exclusions}};
}

Json entriesToJson(const std::vector<VcpEntryPtr>& entries) {
  Json list = Json::array();
  for (const VcpEntryPtr& entry : entries) list.push_back(vcpEntryToJson(*entry));
  return list;
}

}  // namespace

Json vcpEntryToJson(const VcpSpecEntry& entry) {
  const std::optional<HomeTab> tab = homeTabForCode(entry.code);
  Json json{{"id", entry.id},
            {"kind", entryKindName(entry.kind())},
            {"code", entry.code},
            {"names", namesToJson(entry.names)},
            {"caption", resolveVcpEntryCaption(entry)},
            {"writeOnly", entry.writeOnly},
            {"tab", tab ? Json(std::string(homeTabName(*tab))) : Json(nullptr)}};
  if (const auto* continuous = vcpEntryAs<ContinuousVcpEntry>(entry)) {
    json["min"] = continuous->min;
    json["max"] = continuous->max;
    json["step"] = continuous->step;
  } else if (const auto* options = vcpEntryAs<NonContinuousVcpEntry>(entry)) {
    json["options"] = optionsToJson(options->options);
  } else if (const auto* procedure = vcpEntryAs<ProcedureVcpEntry>(entry)) {
    json["extraReadCodes"] = codesToJson(procedure->extraReadCodes);
    json["refreshOnOpen"] = procedure->refreshOnOpen;
  } else if (const auto* composite = vcpEntryAs<CompositeVcpEntry>(entry)) {
    Json subFields = Json::array();
    for (const CompositeSubFieldPtr& subField : composite->subFields) subFields.push_back(subFieldToJson(*subField));
    json["subFields"] = subFields;
  }
  return json;
}

Json vcpSpecToJson(const VcpSpec& spec) {
  Json matches = Json::array();
  for (const VcpModelMatch& match : spec.matches) {
    matches.push_back(Json{{"manufacturerId", match.manufacturerId}, {"model", match.model}});
  }
  return Json{{"model", spec.matches.empty() ? Json(nullptr) : Json(spec.matches.front().model)},
              {"matches", matches},
              {"osdTabsEnabled", spec.osdTabsEnabled},
              {"entries", entriesToJson(spec.entries)},
              {"traits", traitsToJson(spec.traits)}};
}

Json vcpTabToJson(const VcpSpec& spec, HomeTab tab) {
  return Json{{"tab", std::string(homeTabName(tab))}, {"entries", entriesToJson(vcpEntriesForTab(spec, tab))}};
}

}  // namespace dravolin
