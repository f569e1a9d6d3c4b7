#include <iomanip>
#include <nlohmann/json.hpp>

#include "cli/commands/commands.h"
#include "cli/live_session.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin::cli {
namespace {

using Json = nlohmann::ordered_json;

Json modelOf(const Monitor& monitor) {
  const auto* spec = findExactSpec(monitor.manufacturerId, monitor.name);
  return spec ? Json(spec->matches.front().model) : Json(nullptr);
}

int runList(CommandContext& context) {
  if (!context.arguments.empty()) throw UsageError("list takes no arguments");
  LiveSession session(context.simulate);
  const auto& monitors = session.monitors();
  Json report = Json::array();
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const auto& monitor = monitors[i];
    report.push_back(Json{{"index", i},
                          {"alias", session.aliases().at(monitor.id)},
                          {"id", monitor.id},
                          {"name", monitor.name},
                          {"manufacturer", monitor.manufacturer},
                          {"manufacturerId", monitor.manufacturerId},
                          {"isPrimary", monitor.isPrimary},
                          {"position", {{"x", monitor.position.x}, {"y", monitor.position.y}}},
                          {"size", {{"width", monitor.size.width}, {"height", monitor.size.height}}},
                          {"refreshRate", monitor.refreshRate},
                          {"topologyMode", monitor.topologyMode == TopologyMode::duplicate ? "duplicate" : "extend"},
                          {"ddcCiSupported", monitor.ddcCiSupported},
                          {"hdrEnabled", monitor.hdrEnabled},
                          {"physicalIndex", monitor.physicalIndex},
                          {"model", modelOf(monitor)}});
  }
  if (context.json) {
    context.out << report.dump() << '\n';
    return kExitOk;
  }
  if (monitors.empty()) context.out << "No monitors detected.\n";
  for (const auto& row : report) {
    context.out << std::left << row["index"].get<std::size_t>() << "  " << std::setw(3) << row["alias"].get<std::string>()
                << std::setw(12) << row["name"].get<std::string>() << std::setw(12) << row["manufacturer"].get<std::string>()
                << std::right << std::setw(6) << row["position"]["x"].get<double>() << ',' << std::left << std::setw(6)
                << row["position"]["y"].get<double>() << std::right << std::setw(5) << row["size"]["width"].get<double>() << 'x'
                << std::left << std::setw(6) << row["size"]["height"].get<double>() << std::setw(7)
                << (std::to_string(static_cast<int>(row["refreshRate"].get<double>())) + "Hz")
                << std::setw(10) << row["topologyMode"].get<std::string>()
                << (row["isPrimary"].get<bool>() ? "primary  " : "         ")
                << (row["ddcCiSupported"].get<bool>() ? "DDC/CI  " : "no DDC  ") << (row["hdrEnabled"].get<bool>() ? "HDR  " : "     ")
                << (row["model"].is_null() ? "(brightness/contrast only)" : row["model"].get<std::string>()) << std::right << '\n';
  }
  return kExitOk;
}

}  // namespace

Command listCommand() {
  return {"list", "list",
          "Lists the attached monitors in enumeration order with their index and card letter (either\n"
          "names a monitor in the other commands), name, brand, desktop position and size, refresh\n"
          "rate, topology, primary flag, DDC/CI and HDR state and the model whose settings they get.\n"
          "\n"
          "--json prints [{\"index\", \"alias\", \"id\", \"name\", \"manufacturer\", \"manufacturerId\",\n"
          "  \"isPrimary\", \"position\": {\"x\", \"y\"}, \"size\": {\"width\", \"height\"}, \"refreshRate\",\n"
          "  \"topologyMode\", \"ddcCiSupported\", \"hdrEnabled\", \"physicalIndex\", \"model\": \"KRE27FWM\" | null}]\n",
          runList};
}

}  // namespace dravolin::cli
