#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "features/monitors/vcp/vcp_cache_entry.h"

namespace dravolin {

// What the trailing part of a slider row shows.
enum class SliderRowPhase {
  loading,  // no entry yet, or a read under way: a progress indicator, the slider does not move
  failed,   // the last read failed: "Read failed"
  ready,    // value and maximum known: the steppers and the number field
  blank,    // neither (an entry without value or maximum): nothing
};

// The brightness or contrast row of the quick settings card, bound to one cache entry. It
// never talks to the monitor or the cache: every change goes to `onChanged`, and the owner
// hands the row the resulting entry through `update`. It keeps the number field's text and
// focus, which must survive those updates while the user types.
class SliderRow {
 public:
  static constexpr std::uint32_t kPlaceholderMaximum = 100;

  explicit SliderRow(std::function<void(std::uint32_t)> onChanged);

  // The owner's rebuild. A changed value replaces the field's text unless the user is editing it.
  void update(std::optional<VcpCacheEntry> state, bool enabled, std::optional<std::string> reason);

  [[nodiscard]] SliderRowPhase phase() const;
  [[nodiscard]] bool enabled() const { return enabled_; }
  [[nodiscard]] const std::optional<std::string>& reason() const { return reason_; }
  // A locked row with a reason dims its caption and offers the reason in a tooltip.
  [[nodiscard]] bool showsReason() const { return !enabled_ && reason_.has_value(); }

  // The slider: 0…maximum (100 until the monitor reports one), one division per step, the thumb
  // at the value (0 while there is none).
  [[nodiscard]] std::uint32_t sliderMaximum() const;
  [[nodiscard]] std::optional<std::uint32_t> divisions() const;
  [[nodiscard]] std::uint32_t thumbValue() const;
  [[nodiscard]] bool sliderReacts() const { return enabled_ && phase() == SliderRowPhase::ready; }
  // Reports every drag position, rounded, while the row is ready; ignored otherwise.
  void drag(double position);

  // The −/+ buttons move by one whatever the setting's own step.
  [[nodiscard]] bool canStepDown() const;
  [[nodiscard]] bool canStepUp() const;
  void step(int direction);

  // The number field.
  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] bool hasFocus() const { return focused_; }
  [[nodiscard]] std::size_t maxTextLength() const;
  void edit(std::string_view typed);
  void submit() { commit(); }
  // Losing the focus commits what was typed.
  void setFocused(bool focused);

 private:
  void commit();
  [[nodiscard]] std::optional<std::uint32_t> value() const { return state_ ? state_->value : std::nullopt; }
  [[nodiscard]] std::optional<std::uint32_t> maximum() const { return state_ ? state_->maximum : std::nullopt; }

  std::function<void(std::uint32_t)> onChanged_;
  std::optional<VcpCacheEntry> state_;
  bool enabled_ = true;
  std::optional<std::string> reason_;
  std::string text_;
  bool focused_ = false;
};

}  // namespace dravolin
