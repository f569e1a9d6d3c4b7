/*
 * Checks how setting captions and lock reasons are turned into display texts. A caption is first
 * turned into a string key name by vcpTextKeyName and then looked up, whereas a reason already is
 * such a name. Both lookups accept only their own known list and return anything else unchanged.
 * The tests pair literal examples with loops over the known lists and supported locales, which
 * compare the result with a direct lookup by key.
 */
#include "features/monitors/rules/vcp_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/locale/supported_locales.h"

namespace dravolin {
namespace {

const AppLocalizations& english() { return lookupAppLocalizations(Locale("en")); }
// Used where a translation must differ from its source; in English a translated text and one
// returned unchanged look alike.
const AppLocalizations& german() { return lookupAppLocalizations(Locale("de")); }

TEST(VcpTextKeyName, SplitsAtSpacesHyphensFullStopsAndSlashes) {
  const struct {
    std::string_view text;
    std::string_view key;
  } cases[] = {
      {"6-axis Color", "vcpText6AxisColor"},   {"1.5X Zoom", "vcpText15XZoom"},
      {"16hrs Usage", "vcpText16hrsUsage"},    {"Reset PIP/PBP", "vcpTextResetPIPPBP"},
      {"Starting in", "vcpTextStartingIn"},    {"V.Frequency", "vcpTextVFrequency"},
      {"DFR Mode", "vcpTextDFRMode"},          {"Off", "vcpTextOff"},
      {"OLED Usage Info", "vcpTextOLEDUsageInfo"},
  };
  for (const auto& c : cases) EXPECT_EQ(vcpTextKeyName(c.text), c.key) << c.text;
}

TEST(LocalizedVcpText, KnownTextsAreTranslatedOthersComeBackUnchanged) {
  EXPECT_EQ(localizedVcpText(german(), "Off"), "Aus");
  EXPECT_EQ(localizedVcpText(german(), "Reset Picture"), "Bild zurücksetzen");
  // Exact, case-sensitive: a lower-case "off" derives the key of "Off" but is not a known text.
  EXPECT_EQ(localizedVcpText(german(), "off"), "off");
  // Near misses count as unknown too: "Reset" does not match "Reset Picture", and "Off " fails
  // because of its trailing space.
  const std::string_view unchanged[] = {"FreeSync Premium", "Reset", "HDR10", "sRGB", "Image Mode", "Anti-Flicker",
                                        "KVM", "PIP/PBP", "Static Screen Detection", "", "Off "};
  for (const auto text : unchanged) EXPECT_EQ(localizedVcpText(german(), text), text) << text;
}

TEST(LocalizedVcpText, EveryKnownTextResolvesInEveryLocale) {
  // Fixes the size of the list, so adding or removing a known text has to be reflected here.
  ASSERT_EQ(knownVcpTexts().size(), 106u);
  // A set drops duplicates, so a text listed twice would bring its size below 106.
  EXPECT_EQ(std::set<std::string_view>(knownVcpTexts().begin(), knownVcpTexts().end()).size(), 106u);
  // English texts equal their source texts, so a text mapped to the wrong key shows up here.
  for (const auto text : knownVcpTexts()) EXPECT_EQ(localizedVcpText(english(), text), text);
  for (const auto& locale : appSupportedLocales()) {
    const auto& localizations = lookupAppLocalizations(locale);
    for (const auto text : knownVcpTexts()) {
      const auto key = stringKeyFromName(vcpTextKeyName(text));
      // Has to stop the test, since the key is dereferenced further down.
      ASSERT_TRUE(key) << text;
      const auto localized = localizedVcpText(localizations, text);
      // Needed beside the comparison below, which would also hold if both sides were empty.
      EXPECT_FALSE(localized.empty()) << locale.tag() << ": " << text;
      // Two routes must agree: the lookup by source text and the direct one by derived key. This
      // catches a text wired to another key in a language where no literal translations are
      // listed.
      EXPECT_EQ(localized, localizations.text(*key)) << locale.tag() << ": " << text;
    }
  }
}

// Pins the full English wording of the reasons. An unknown key comes back as itself, so a reason
// that is no longer recognised fails by showing its key instead of the sentence.
TEST(LocalizedVcpReason, EnglishReasonTexts) {
  const struct {
    std::string_view key;
    std::string_view text;
  } cases[] = {
      {"vcpReasonRequiresUserColor", "Available only when Color Temperature is set to User Color"},
      {"vcpReasonHdrActive", "Locked while Windows HDR is enabled"},
      {"vcpReasonRequiresPipPbpOn", "Available only when PIP or PBP is enabled"},
      {"vcpReasonRequiresTypeCPipSource", "Available only when PIP/PBP source is set to Type-C"},
      {"vcpReasonRequiresPipOn", "Available only when PIP is enabled"},
      {"vcpReasonRequiresPbpOn", "Available only when PBP is enabled"},
      {"vcpReasonRestrictedByImageMode", "Restricted by the current Image Mode"},
      {"vcpReasonRequiresFreeSyncOn", "Available only when FreeSync / Adaptive-Sync is enabled"},
      {"vcpReasonRestrictedByFreeSync", "Not available while FreeSync / Adaptive-Sync is on"},
      {"vcpReasonRequiresDisplayPortInput", "Available only when input source is DisplayPort"},
      {"vcpReasonRequiresDp12Off", "Available only when DisplayPort 1.2 is off"},
      {"vcpReasonRequiresRefreshRate75", "Available only at a refresh rate of 75 Hz or above"},
      {"vcpReasonRequiresSizeSimulationFull", "Available only when Size Simulation is Full"},
      {"vcpReasonRequiresAimPointOff", "Available only when Aim Point is off"},
      {"vcpReasonRequiresSniperScopeOff", "Available only when Sniper Scope is off"},
      {"vcpReasonRestrictedByDcr", "Not available while DCR is on"},
      {"vcpReasonRestrictedByMprt", "Not available while MPRT is on"},
      {"vcpReasonRequiresNativeColorSpace", "Available only when Color Space is Native"},
      {"vcpReasonRestrictedByLowBlueLight", "Not available while Low Blue Light is on"},
      {"vcpReasonRequiresDscOn", "Available only when DSC is on"},
  };
  // Ties the table to the list of reasons: a new reason key without a row here fails on the count.
  ASSERT_EQ(vcpReasonKeys().size(), std::size(cases));
  for (const auto& c : cases) EXPECT_EQ(localizedVcpReason(english(), c.key), c.text) << c.key;
}

TEST(LocalizedVcpReason, EveryReasonResolvesInEveryLocale) {
  for (const auto& locale : appSupportedLocales()) {
    const auto& localizations = lookupAppLocalizations(locale);
    for (const auto key : vcpReasonKeys()) {
      // Reason keys are used as string key names directly, without the derivation that captions go
      // through.
      const auto stringKey = stringKeyFromName(key);
      // Stops the test before the key is dereferenced in the comparison below.
      ASSERT_TRUE(stringKey) << key;
      const auto localized = localizedVcpReason(localizations, key);
      EXPECT_FALSE(localized.empty()) << locale.tag() << ": " << key;
      EXPECT_EQ(localized, localizations.text(*stringKey)) << locale.tag() << ": " << key;
    }
  }
}

// The first check shows that a real reason is translated into German, so the unchanged results
// after it come from the key being refused and not from a lookup that never translates.
TEST(LocalizedVcpReason, UnknownKeysComeBackUnchanged) {
  EXPECT_EQ(localizedVcpReason(german(), "vcpReasonHdrActive"), "Gesperrt, solange HDR in Windows aktiviert ist");
  // Other interface keys are not reasons, even though a text exists for them.
  const std::string_view unchanged[] = {"vcpReasonRequiresKvm", "appTitle", "vcpTextOff", "vcpreasonhdractive", ""};
  for (const auto key : unchanged) EXPECT_EQ(localizedVcpReason(german(), key), key) << key;
}

}  // namespace
}  // namespace dravolin
