#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <system_error>
#include <nlohmann/json.hpp>

#include "cli/commands/commands.h"
#include "features/monitors/edid/edid_input.h"
#include "features/monitors/model/manufacturer_table.h"

namespace dravolin::cli {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The system's reason for the last failed file call, as the C library words it.
std::string systemReason() { return std::generic_category().message(errno); }

std::vector<std::uint8_t> readInput(const std::string& path) {
  if (path == "-") return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  std::error_code status;
  if (std::filesystem::is_directory(path, status)) throw std::runtime_error(path + " is a directory, not an EDID file");
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error("cannot open " + path + ": " + systemReason());
  std::vector<std::uint8_t> contents;
  std::array<std::uint8_t, 4096> chunk{};
  while (const auto count = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
    contents.insert(contents.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
  }
  if (std::ferror(file.get())) throw std::runtime_error("cannot read " + path + ": " + systemReason());
  return contents;
}

int fail(CommandContext& context, const std::string& message) {
  if (context.json) {
    context.out << nlohmann::ordered_json{{"error", message}}.dump() << '\n';
  } else {
    context.err << "kelvanectl edid: " << message << '\n';
  }
  return kExitFailure;
}

int runEdid(CommandContext& context) {
  if (context.arguments.size() != 1) throw UsageError("expected exactly one FILE (or - for standard input)");
  std::vector<std::uint8_t> contents;
  try {
    contents = readInput(context.arguments.front());
  } catch (const std::exception& error) {
    return fail(context, error.what());
  }
  const auto parsed = parseEdidFileContents(contents);
  if (!parsed.ok()) return fail(context, parsed.error().message);

  const auto& edid = parsed.value();
  const auto name = edid.monitorName();
  nlohmann::ordered_json descriptors = nlohmann::ordered_json::array();
  for (const auto& descriptor : edid.descriptors) descriptors.push_back(edidDescriptorTagName(descriptor.tag));
  const nlohmann::ordered_json report{{"manufacturerId", edid.manufacturerId},
                                      {"brand", manufacturerNameFromPnpId(edid.manufacturerId)},
                                      {"name", name ? nlohmann::ordered_json(*name) : nlohmann::ordered_json(nullptr)},
                                      {"descriptors", descriptors}};
  if (context.json) {
    context.out << report.dump() << '\n';
    return kExitOk;
  }
  context.out << "Manufacturer id  " << edid.manufacturerId << '\n'
              << "Brand            " << report["brand"].get<std::string>() << '\n'
              << "Display name     " << name.value_or("(none)") << '\n'
              << "Descriptors      ";
  for (std::size_t i = 0; i < descriptors.size(); ++i) context.out << (i ? ", " : "") << descriptors[i].get<std::string>();
  context.out << '\n';
  return kExitOk;
}

}  // namespace

Command edidCommand() {
  return {"edid", "edid FILE",
          "Parses an EDID base block from FILE (or - for standard input), given as raw bytes or as\n"
          "a hex dump (white space, commas and 0x prefixes allowed); extension blocks are ignored.\n"
          "Prints the manufacturer id, its brand, the display name and the four descriptor tags.\n"
          "\n"
          "--json prints {\"manufacturerId\": \"ACR\", \"brand\": \"Acer\", \"name\": \"XB271HU\" | null,\n"
          "  \"descriptors\": [\"detailedTiming\", \"monitorRangeLimits\", \"monitorName\", ...]}\n"
          "Input that is not an EDID base block prints {\"error\": \"...\"} and exits with 2.\n",
          runEdid};
}

}  // namespace dravolin::cli
