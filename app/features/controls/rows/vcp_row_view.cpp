/*
 * Turns a setting's spec and its cached reading into the plain data one settings row draws.
 * vcpRowView settles the loading and failed states first, then lets applyCustomSelector claim the
 * row, and only after that picks a generic control from the entry's type. Composite values are
 * unpacked into sub-field views, while procedureRowView gathers several readings and hands them to
 * the entry's reader. The functions work from their arguments and keep no state between calls.
 */
#include "features/controls/rows/vcp_row_view.h"

#include "features/controls/selectors/custom_selectors.h"
#include "features/controls/selectors/language_selector.h"
#include "features/monitors/specs/vcp_entry_caption.h"

namespace dravolin {
namespace {

// The composite and language selectors are handled before applyCustomSelector gets here, so the
// default stands for inputSource.
VcpRowControl tileControlOf(VcpCustomSelector selector) {
  switch (selector) {
    case VcpCustomSelector::aimPoint: return VcpRowControl::aimPointTiles;
    case VcpCustomSelector::refreshRateNumber: return VcpRowControl::counterTiles;
    default: return VcpRowControl::inputTiles;
  }
}

// A setting drawn by its own selector; false when the code has none, or its selector cannot
// draw this kind of setting.
bool applyCustomSelector(const VcpSpecEntry& entry, VcpRowView& row) {
  const auto selector = customSelectorFor(entry.code);
  // Each false return comes before the first write to `row`, so the caller can go on to the
  // generic controls with the row untouched.
  if (!selector) return false;
  const auto* options = vcpEntryAs<NonContinuousVcpEntry>(entry);
  switch (*selector) {
    case VcpCustomSelector::staticScreenDetection:
    case VcpCustomSelector::pipPbpComposite:
      if (const auto* composite = vcpEntryAs<CompositeVcpEntry>(entry)) {
        row.control = VcpRowControl::composite;
        row.subFields = compositeSubFieldViews(*composite, static_cast<int>(row.value));
        return true;
      }
      return false;
    case VcpCustomSelector::language:
      if (options == nullptr) return false;
      row.control = VcpRowControl::language;
      {
        // Hidden languages are dropped before matching, so a current value whose option is hidden
        // shows as hex text, not as its label.
        auto choice = languageChoice(visibleOptions(options->options), row.value);
        row.text = std::move(choice.current);
        row.options = std::move(choice.others);
      }
      return true;
    default:
      if (options == nullptr) return false;
      row.control = tileControlOf(*selector);
      row.options = options->options;
      return true;
  }
}

}  // namespace

std::vector<VcpOption> visibleOptions(const std::vector<VcpOption>& options) {
  std::vector<VcpOption> visible;
  for (const auto& option : options) {
    if (!option.hidden) visible.push_back(option);
  }
  return visible;
}

VcpRowView vcpRowView(const VcpSpecEntry& entry, const std::optional<VcpCacheEntry>& cached) {
  VcpRowView row;
  row.code = entry.code;
  row.caption = resolveVcpEntryCaption(entry);
  // Leaves the row at its defaults: control loading, value 0.
  if (!cached || cached->loading) return row;
  if (cached->error) {
    row.control = VcpRowControl::readFailed;
    return row;
  }
  row.value = cached->value.value_or(0);
  // Asked before the write-only test, so a custom selector that fits the entry wins even when the
  // setting is write-only.
  if (applyCustomSelector(entry, row)) return row;
  const auto* options = vcpEntryAs<NonContinuousVcpEntry>(entry);
  // Has to precede the plain options branch below, which would also accept a write-only entry and
  // draw it as chips or a drop-down.
  if (options != nullptr && entry.writeOnly) {
    row.control = VcpRowControl::actions;
    row.options = visibleOptions(options->options);
  } else if (const auto* continuous = vcpEntryAs<ContinuousVcpEntry>(entry)) {
    row.control = VcpRowControl::continuous;
    // The monitor's answer wins: a reported maximum of 80 against a spec maximum of 100 gives 80.
    row.maximum = cached->maximum.value_or(static_cast<std::uint32_t>(continuous->max));
    row.minimum = continuous->min;
    row.step = continuous->step;
  } else if (options != nullptr) {
    row.options = visibleOptions(options->options);
    // Counted after hiding: seven options with two hidden leave five, hence chips; six visible
    // ones give a drop-down.
    row.control = row.options.size() <= kMaxSegmentedOptions ? VcpRowControl::segmented : VcpRowControl::dropdown;
  } else {
    row.control = VcpRowControl::unsupported;
  }
  return row;
}

std::vector<VcpSubFieldView> compositeSubFieldViews(const CompositeVcpEntry& entry, int value) {
  std::vector<VcpSubFieldView> views;
  // Takes effect in list order: only sub-fields after the switch are hidden. Those before it, and
  // composites without that switch, keep `shown` true.
  bool switchedOff = false;
  for (const auto& subField : entry.subFields) {
    VcpSubFieldView view;
    view.id = subField->id;
    view.caption = subField->names.empty() ? subField->id : subField->names.front().text;
    view.value = subFieldValue(*subField, value);
    if (const auto* continuous = subFieldAs<CompositeContinuousSubField>(*subField)) {
      view.continuous = true;
      view.minimum = continuous->min;
      view.maximum = continuous->max;
      view.step = continuous->step;
    } else if (const auto* options = subFieldAs<CompositeNonContinuousSubField>(*subField)) {
      view.options = visibleOptions(options->options);
    }
    if (view.id == kStaticScreenSwitchId) {
      switchedOff = view.value == 0;
    } else {
      view.shown = !switchedOff;
    }
    views.push_back(std::move(view));
  }
  return views;
}

VcpRowView procedureRowView(const ProcedureVcpEntry& entry, const std::vector<std::optional<VcpCacheEntry>>& cached) {
  VcpRowView row;
  row.code = entry.code;
  row.caption = resolveVcpEntryCaption(entry);
  const auto codes = entry.readCodes();
  VcpProcedureReadings readings;
  bool failed = false;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // A `cached` list shorter than the codes yields empty readings instead of an index past its
    // end.
    const auto& reading = i < cached.size() ? cached[i] : std::nullopt;
    // Loading outranks failure: an error is only noted and the loop goes on, so with the first
    // code failed and the second still loading the row stays loading.
    if (!reading || reading->loading) return row;
    if (reading->error) {
      failed = true;
    } else if (reading->value) {
      // The pair holds the maximum first, then the value. A reading with neither error nor value
      // adds nothing, so the reader can meet readings without that code.
      readings[codes[i]] = {static_cast<int>(reading->maximum.value_or(0)), static_cast<int>(*reading->value)};
    }
  }
  if (failed) {
    row.control = VcpRowControl::readFailed;
    return row;
  }
  row.control = VcpRowControl::procedureText;
  row.text = entry.reader(readings);
  return row;
}

}  // namespace dravolin
