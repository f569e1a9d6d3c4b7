#include <array>
#include <iomanip>
#include <sstream>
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

std::string number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// One line of the table: every column but the last padded to its width.
void printRow(std::ostream& out, const std::array<std::string, 12>& cells) {
  static constexpr std::array<int, 11> kWidths{7, 6, 15, 12, 12, 11, 9, 10, 9, 8, 5};
  for (std::size_t i = 0; i < kWidths.size(); ++i) out << std::left << std::setw(kWidths[i]) << cells[i];
  out << cells.back() << std::right << '\n';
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
                          {"ddcCiProblem", monitor.ddcCiProblem.empty() ? Json(nullptr) : Json(monitor.ddcCiProblem)},
                          {"hdrEnabled", monitor.hdrEnabled},
                          {"physicalIndex", monitor.physicalIndex},
                          {"model", modelOf(monitor)}});
  }
  if (context.json) {
    context.out << report.dump() << '\n';
    return kExitOk;
  }
  if (monitors.empty()) {
    const auto reason = session.noMonitorsReason();
    context.out << "No monitors detected" << (reason.empty() ? "" : ": " + reason) << ".\n";
    if (!context.simulate) {
      context.out << "To try kelvanectl without monitors, use the built-in simulated fleet: "
                     "kelvanectl --simulate list\n";
    }
    return kExitOk;
  }
  printRow(context.out, {"Index", "Card", "Name", "Brand", "Position", "Size", "Refresh", "Topology", "Primary", "DDC/CI",
                         "HDR", "Model"});
  for (const auto& row : report) {
    printRow(context.out,
             {std::to_string(row["index"].get<std::size_t>()), row["alias"].get<std::string>(), row["name"].get<std::string>(),
              row["manufacturer"].get<std::string>(),
              number(row["position"]["x"].get<double>()) + "," + number(row["position"]["y"].get<double>()),
              number(row["size"]["width"].get<double>()) + "x" + number(row["size"]["height"].get<double>()),
              number(row["refreshRate"].get<double>()) + "Hz", row["topologyMode"].get<std::string>(),
              row["isPrimary"].get<bool>() ? "yes" : "", row["ddcCiSupported"].get<bool>() ? "yes" : "no",
              row["hdrEnabled"].get<bool>() ? "on" : "off",
              row["model"].is_null() ? "(brightness/contrast only)" : row["model"].get<std::string>()});
  }
  // Why DDC/CI is off, where the back-end knows, with the fix: below the table, one line each.
  for (const auto& row : report) {
    if (row["ddcCiProblem"].is_null()) continue;
    context.out << row["alias"].get<std::string>() << ": DDC/CI not available: " << row["ddcCiProblem"].get<std::string>()
                << '\n';
  }
  return kExitOk;
}

}  // namespace

Command listCommand() {
  return {"list", "list",
          "Lists the attached monitors in enumeration order with their index, card, name, brand,\n"
          "desktop position and size, refresh rate, topology, primary flag, DDC/CI and HDR state and\n"
          "the model whose settings they get. The card is the letter of the monitor's card in the\n"
          "application: cards are lettered in the order the desktop lays the monitors out (left to\n"
          "right, then top to bottom), so letters need not follow indexes. An index or a letter names\n"
          "a monitor in the other commands. Below the table, a line per monitor whose DDC/CI cannot\n"
          "be used says why and how to fix it, where the system can tell (on Linux: the i2c-dev\n"
          "module, permission on /dev/i2c-N, no bus for the output, no answer). Without any monitor it\n"
          "says why, where the system can tell (on Linux: no DRM connector, or none connected), and how\n"
          "to try the commands on the simulated fleet instead.\n"
          "\n"
          "--json prints [{\"index\", \"alias\", \"id\", \"name\", \"manufacturer\", \"manufacturerId\",\n"
          "  \"isPrimary\", \"position\": {\"x\", \"y\"}, \"size\": {\"width\", \"height\"}, \"refreshRate\",\n"
          "  \"topologyMode\", \"ddcCiSupported\", \"ddcCiProblem\": TEXT | null, \"hdrEnabled\",\n"
          "  \"physicalIndex\", \"model\": \"KRE27FWM\" | null}]\n",
          runList};
}

}  // namespace dravolin::cli
