/*
 * Holds the state behind one slider with its stepper buttons and number field. The owner pushes
 * cache entries in through update, and drags, steps and committed text go out through onChanged_
 * without altering the stored entry. A new value therefore shows only once the owner calls update
 * again.
 */
#include "features/controls/slider_row.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "features/controls/numeric_field.h"

namespace dravolin {

SliderRow::SliderRow(std::function<void(std::uint32_t)> onChanged) : onChanged_(std::move(onChanged)) {}

void SliderRow::update(std::optional<VcpCacheEntry> state, bool enabled, std::optional<std::string> reason) {
  // Taken before state_ is replaced, so that an update with the same value leaves the field's text
  // alone.
  const auto previous = value();
  state_ = std::move(state);
  enabled_ = enabled;
  reason_ = std::move(reason);
  if (value() != previous && !focused_) text_ = value() ? std::to_string(*value()) : std::string();
}

SliderRowPhase SliderRow::phase() const {
  if (!state_ || state_->loading) return SliderRowPhase::loading;
  if (state_->error) return SliderRowPhase::failed;
  if (state_->value && state_->maximum) return SliderRowPhase::ready;
  return SliderRowPhase::blank;
}

std::uint32_t SliderRow::sliderMaximum() const { return maximum().value_or(kPlaceholderMaximum); }

std::optional<std::uint32_t> SliderRow::divisions() const {
  const auto top = sliderMaximum();
  // A reported maximum of 0 gives no divisions.
  return top >= 1 ? std::optional(top) : std::nullopt;
}

std::uint32_t SliderRow::thumbValue() const { return std::min(value().value_or(0), sliderMaximum()); }

void SliderRow::drag(double position) {
  // NaN would pass through the clamp unchanged and has no meaningful rounding.
  if (!sliderReacts() || std::isnan(position)) return;
  const double clamped = std::clamp(position, 0.0, static_cast<double>(sliderMaximum()));
  onChanged_(static_cast<std::uint32_t>(std::lround(clamped)));
}

bool SliderRow::canStepDown() const { return value().value_or(0) > 0; }

bool SliderRow::canStepUp() const { return value() && maximum() && *value() < *maximum(); }

void SliderRow::step(int direction) {
  if (direction == 0 || !value() || !maximum()) return;
  const auto current = static_cast<std::int64_t>(*value());
  // The signed 64-bit type lets 0 - 1 become -1 and clamp to 0 instead of wrapping. At either end
  // `next` equals `current` and nothing is reported.
  const auto next = std::clamp<std::int64_t>(current + (direction < 0 ? -1 : 1), 0, *maximum());
  if (next != current) onChanged_(static_cast<std::uint32_t>(next));
}

std::size_t SliderRow::maxTextLength() const { return numericFieldLength(sliderMaximum()); }

void SliderRow::edit(std::string_view typed) { text_ = filterNumericInput(typed, sliderMaximum()); }

void SliderRow::setFocused(bool focused) {
  const bool lost = focused_ && !focused;
  // Stored before commit, so an update made from within onChanged_ may already replace the text.
  focused_ = focused;
  if (lost) commit();
}

void SliderRow::commit() {
  auto outcome = commitNumericText(text_, value(), maximum());
  // Set before reporting, so that text written by an update during the callback is not overwritten
  // here.
  text_ = std::move(outcome.text);
  if (outcome.reported) onChanged_(*outcome.reported);
}

}  // namespace dravolin
