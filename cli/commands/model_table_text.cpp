#include "cli/commands/model_table_text.h"

#include <iomanip>
#include <sstream>
#include <string>

namespace dravolin::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string hex(int code) {
  std::ostringstream text;
  text << "0x" << std::uppercase << std::hex << std::setw(2) << std::setfill('0') << code;
  return text.str();
}

std::string codeList(const Json& codes) {
  std::string text;
  for (const auto& code : codes) text += (text.empty() ? "" : ", ") + hex(code.get<int>());
  return text;
}

std::string range(const Json& item) {
  std::string text = std::to_string(item["min"].get<int>()) + ".." + std::to_string(item["max"].get<int>()) + " step " +
                     std::to_string(item["step"].get<int>());
  if (item.contains("mask")) text += "  mask " + hex(item["mask"].get<int>()) + " >> " + std::to_string(item["shift"].get<int>());
  return text;
}

void printOptions(std::ostream& out, const Json& options, const std::string& indent) {
  for (const auto& option : options) {
    out << indent << std::setw(5) << option["value"].get<int>() << "  " << option["label"].get<std::string>() << "  ("
        << option["id"].get<std::string>();
    if (option["mask"].get<int>() != 255 || option["shift"].get<int>() != 0) {
      out << ", mask " << hex(option["mask"].get<int>()) << " >> " << option["shift"].get<int>();
    }
    out << (option["hidden"].get<bool>() ? ", hidden" : "") << ")\n";
  }
}

std::string names(const Json& list) {
  std::string text;
  for (const auto& name : list) text += (text.empty() ? "" : " / ") + name.get<std::string>();
  return text;
}

}  // namespace

void printSpecEntries(std::ostream& out, const Json& entries) {
  for (const auto& entry : entries) {
    const auto kind = entry["kind"].get<std::string>();
    out << std::left << std::setw(22) << entry["id"].get<std::string>() << std::setw(6) << hex(entry["code"].get<int>())
        << std::setw(15) << kind << std::setw(10) << (entry["tab"].is_null() ? "-" : entry["tab"].get<std::string>())
        << entry["caption"].get<std::string>() << std::right;
    if (entry["names"].size() > 1) out << "  (names: " << names(entry["names"]) << ")";
    if (entry["writeOnly"].get<bool>()) out << "  [write-only]";
    if (kind == "continuous") out << "  " << range(entry);
    if (kind == "procedure") {
      out << "  reads " << hex(entry["code"].get<int>());
      if (!entry["extraReadCodes"].empty()) out << ", " << codeList(entry["extraReadCodes"]);
      if (entry["refreshOnOpen"].get<bool>()) out << "  [refreshed on open]";
    }
    out << '\n';
    if (entry.contains("options")) printOptions(out, entry["options"], "    ");
    if (entry.contains("subFields")) {
      for (const auto& subField : entry["subFields"]) {
        out << "    " << subField["id"].get<std::string>() << "  " << names(subField["names"]);
        if (subField["kind"] == "continuous") out << "  " << range(subField);
        out << '\n';
        if (subField.contains("options")) printOptions(out, subField["options"], "        ");
      }
    }
  }
}

void printSpecTraits(std::ostream& out, const Json& traits) {
  out << "Traits\n";
  const auto& gate = traits["hdrGate"];
  out << "  HDR gate              ";
  if (gate.is_null()) {
    out << "none\n";
  } else {
    out << hex(gate["code"].get<int>()) << " = " << gate["value"].get<int>() << ", settle "
        << (gate["settleDelayMs"].is_null() ? std::string("50 ms (default)") : std::to_string(gate["settleDelayMs"].get<int>()) + " ms")
        << '\n';
  }
  out << "  Reset settle delay    "
      << (traits["resetSettleDelayMs"].is_null() ? std::string("5000 ms (default)")
                                                 : std::to_string(traits["resetSettleDelayMs"].get<int>()) + " ms")
      << '\n';
  out << "  Image mode delays     ";
  if (traits["imageModeDelaysMs"].empty()) out << "none (600 ms each)";
  for (const auto& [value, delay] : traits["imageModeDelaysMs"].items()) out << value << ": " << delay.get<int>() << " ms  ";
  out << "\n  Aim point style       " << traits["aimPointStyle"].get<std::string>() << '\n';
  out << "  HDR-locked codes      " << (traits["hdrLockedCodes"].empty() ? "none" : codeList(traits["hdrLockedCodes"])) << '\n';
  out << "  Lock table            " << (traits["lockTable"].empty() ? "none" : "") << '\n';
  for (const auto& row : traits["lockTable"]) {
    std::string values = row["value"].is_null() ? "" : std::to_string(row["value"].get<int>());
    if (values.empty()) {
      for (const auto& value : row["values"]) values += (values.empty() ? "" : ", ") + std::to_string(value.get<int>());
    }
    out << "    " << hex(row["code"].get<int>()) << (row["lockWhenMatched"].get<bool>() ? " in {" : " not in {") << values
        << "} locks " << codeList(row["targets"]) << '\n';
  }
  out << "  Mutual exclusions     " << (traits["mutualExclusions"].empty() ? "none" : "") << '\n';
  for (const auto& pair : traits["mutualExclusions"]) {
    out << "    " << hex(pair["first"].get<int>()) << " / " << hex(pair["second"].get<int>()) << " (off = "
        << pair["offValue"].get<int>() << ")\n";
  }
}

}  // namespace dravolin::cli
