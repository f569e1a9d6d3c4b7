// Renders the interface's main states to PNG files, for looking at them: the home scene of the
// default simulated fleet, the cloned pair's rear card selected, quick settings with values,
// a locked slider's reason, the "DDC/CI Not Available" notice, linked brightness with a
// calibrated and a locked monitor (light, dark, German), the hotkeys page (light, dark, German,
// refusing a combination another hotkey has, and its saved profiles in light, dark, German), the level indicator of a hotkey (light, dark,
// German, and a locked monitor's), preferences in light and dark
// with other seeds, the language menu, every tab's card of every model of the maker's (light
// and dark) and in German, Japanese and Thai, the monitor's language menu, the image mode
// bar's SDR and HDR presets (light and dark), the PIP/PBP diagram (PIP, PBP and the HDR
// advisory, light and dark), the factory reset confirmation, the profiles panel after an apply
// (light, dark and German), the picture tab's card growing out
// of its button and open in a window smaller than the application's minimum (as a tiling window
// manager may make it), and the home and preferences pages in several languages.
//
// Usage: dravolin_screenshots OUTPUT_FOLDER [NAME...]   (run under a real X server or Xvfb, so
// that the blur is rendered); with names, only the shots whose file name starts with one of them

#include <QDir>
#include <QQuickStyle>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings/app_settings.h"
#include "features/home/home_tabs_offer.h"
#include "features/hotkeys/hotkey_runner.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/profiles/profile_file_format.h"
#include "platform/sim/default_simulated_fleet.h"
#include "ui/adapters/home_model.h"
#include "ui/adapters/shell_model.h"
#include "ui/gui_application.h"
#include "ui/home/image_mode_bar_model.h"
#include "ui/home/linked_brightness_model.h"
#include "ui/home/quick_settings_model.h"
#include "ui/hotkeys/hotkeys_model.h"
#include "ui/hotkeys/qt_level_indicator.h"
#include "ui/osd/osd_cards_model.h"
#include "ui/profiles/profiles_model.h"
#include "ui_driver/session_driver.h"

namespace dravolin {
namespace {

struct Shot {
  std::string file;
  AppSettings settings;
  std::function<void(SessionDriver&)> prepare;
  SimulatedFleetConfig fleet = defaultSimulatedFleetConfig();
  // What to save; none: the main window.
  std::function<QImage(SessionDriver&)> picture = {};
  std::vector<MonitorProfile> profiles{};  // profiles.json beside settings.json
};

// The maker's models; the KRE27JDN, absent from the default desk, takes the primary's place.
constexpr const char* kMakerModels[] = {"KRE27FWM", "KRE27JDN", "VX34HNT", "VXE27HNB", "VX27HN"};

SimulatedFleetConfig fleetWith(const std::string& model) {
  auto fleet = defaultSimulatedFleetConfig();
  for (auto& display : fleet.displays) {
    for (auto& monitor : display.monitors) {
      if (monitor.model == model) return fleet;
    }
  }
  fleet.displays.front().monitors.front().model = model;
  return fleet;
}

// The tabs the model offers on a monitor that answers DDC/CI.
std::vector<HomeTab> tabsOf(const std::string& model) {
  Monitor monitor;
  monitor.ddcCiSupported = true;
  return homeTabsOfferFor(&monitor, &resolveVcpSpec(model, "ORV")).tabs;
}

AppSettings settingsWith(ThemeMode mode, std::string seed, std::optional<std::string> locale) {
  AppSettings settings;
  settings.themeMode = mode;
  settings.themeSeedId = std::move(seed);
  if (locale) {
    settings.locale = Locale::parse(*locale);
    settings.lastNonSystemLocale = *settings.locale;
  }
  return settings;
}

// The scene is up and the selected monitor's sliders show their values.
void waitForHome(SessionDriver& driver) {
  driver.waitUntil([&] { return driver.session().home().pageKind() == "scene"; });
  driver.waitUntil([&] {
    return driver.session().quickSettings().bodyKind() != QuickSettingsModel::BodyKind::Controls ||
           driver.quickSlidersReady();
  });
  driver.settle(std::chrono::milliseconds(700));  // the cards' glide and the theme's fade
}

void selectByName(SessionDriver& driver, const std::string& name) {
  waitForHome(driver);
  driver.session().home().select(driver.monitorIdNamed(QString::fromStdString(name)));
  waitForHome(driver);
}

// Opens a home tab of the selected monitor and waits until its rows show their values.
void openTab(SessionDriver& driver, HomeTab tab) {
  waitForHome(driver);
  driver.session().home().toggleTab(static_cast<int>(tab));
  driver.waitUntil([&] {
    const auto* body = driver.session().osdCards().body(static_cast<int>(tab));
    return body != nullptr && !body->waitingForValues();
  });
  driver.settle(std::chrono::milliseconds(500));  // the card's growth
}

// Presses the first button of the row with `code` in the open tab (the confirmation shows).
void pressAction(SessionDriver& driver, HomeTab tab, int code) {
  auto* body = driver.session().osdCards().body(static_cast<int>(tab));
  if (body == nullptr) return;
  const auto roles = body->roleNames();
  for (int item = 0; item < body->rowCount(); ++item) {
    const auto at = body->index(item);
    if (body->data(at, roles.key("code")).toInt() != code) continue;
    const auto options = body->data(at, roles.key("options")).toList();
    if (!options.isEmpty()) body->press(item, options.first().toMap()["value"].toInt());
  }
  driver.settle(std::chrono::milliseconds(500));
}

// Selects the monitor named `name` and waits until its image mode bar shows the presets.
void showImageModeBar(SessionDriver& driver, const std::string& name) {
  selectByName(driver, name);
  driver.waitUntil([&] {
    const auto* bar = driver.session().home().imageModeBar();
    return bar != nullptr && bar->state() == ImageModeBarModel::State::Presets;
  });
  driver.settle(std::chrono::milliseconds(300));
}

// Sets the PIP/PBP tab's rows as the user would: mode, the second picture's input, the PIP size
// and location bits of 0xEC (sub-settings 0 and 1), then the KVM port (offered with a Type-C
// second picture); the diagram above follows.
void setPipPbp(SessionDriver& driver, int mode, int source, int size, int location, int kvm) {
  openTab(driver, HomeTab::pipPbp);
  auto* body = driver.session().osdCards().body(static_cast<int>(HomeTab::pipPbp));
  if (body == nullptr) return;
  const int code = body->roleNames().key("code");
  const auto itemOf = [&](int wanted) {
    for (int item = 0; item < body->rowCount(); ++item) {
      if (body->data(body->index(item), code).toInt() == wanted) return item;
    }
    return -1;
  };
  body->choose(itemOf(kPipPbpModeCode), mode);
  body->choose(itemOf(kPipPbpSourceCode), source);
  body->chooseSubField(itemOf(kPipPbpLayoutCode), 0, size);
  body->chooseSubField(itemOf(kPipPbpLayoutCode), 1, location);
  body->choose(itemOf(kKvmCode), kvm);
  driver.settle(std::chrono::milliseconds(600));
}

// The picture tab's card early in its growth out of the tab's button, over the tab bar.
void growPictureTab(SessionDriver& driver) {
  waitForHome(driver);
  driver.session().home().toggleTab(static_cast<int>(HomeTab::picture));
  driver.settle(std::chrono::milliseconds(40));
}

// The picture tab open in a quarter of a 1366 × 768 screen, as a tiling window manager shares
// it out whatever minimum the application asks for: the card reaches over the tab bar.
void pictureTabInASmallWindow(SessionDriver& driver) {
  auto& view = driver.session().view();
  view.setMinimumSize(QSize());
  view.resize(683, 384);
  openTab(driver, HomeTab::picture);
}

void openPreferences(SessionDriver& driver) {
  driver.session().shell().openPreferences();
  driver.settle(std::chrono::milliseconds(500));
}

// Hovers over the view named `objectName` inside `within` (or anywhere) and waits for its tooltip.
void hover(SessionDriver& driver, const QString& within, const char* objectName) {
  QQuickItem* scope = driver.item(within);
  QQuickItem* target = scope != nullptr ? scope->findChild<QQuickItem*>(objectName) : nullptr;
  if (target == nullptr) return;
  QTest::mouseMove(&driver.session().view(),
                   target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
  driver.settle(std::chrono::milliseconds(900));
}

// Clicks the middle of the view named `objectName` and lets what it opens settle.
void clickItem(SessionDriver& driver, const char* objectName) {
  QQuickItem* item = driver.item(objectName);
  if (item == nullptr) return;
  QTest::mouseClick(&driver.session().view(), Qt::LeftButton, {},
                    item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
  driver.settle(std::chrono::milliseconds(500));
}

void openLanguageMenu(SessionDriver& driver) {
  openPreferences(driver);
  clickItem(driver, "moreLanguagesButton");
}

// Linked brightness switched on, the cloned pair's rear monitor calibrated to 10 … 60.
void showLinkedBrightness(SessionDriver& driver) {
  waitForHome(driver);
  auto& linked = driver.session().linkedBrightness();
  linked.setEnabled(true);
  driver.waitUntil([&] { return linked.level() >= 0; }, std::chrono::seconds(10));
  const auto rear = driver.monitorIdNamed("VX27HN");
  linked.setCalibrationEnd(rear, false, "10");
  linked.setCalibrationEnd(rear, true, "60");
  driver.settle(std::chrono::milliseconds(600));
}

// A few hotkeys set, one of them for a saved profile ("Films", see primaryProfiles) and one an
// entry of a later version.
AppSettings withHotkeys(AppSettings settings) {
  settings.hotkeys = nlohmann::ordered_json::parse(
      R"({"brightnessUp":{"shortcut":"Ctrl+Alt+Up","target":"pointer","step":10},)"
      R"("brightnessDown":{"shortcut":"Ctrl+Alt+Down","target":"pointer","step":10},)"
      R"("contrastUp":{"shortcut":"Meta+F6","target":"all"},"inputSource:17":{"shortcut":"Ctrl+Alt+1","target":"selected"},)"
      R"("applyProfile:Films":{"shortcut":"Ctrl+Alt+F","target":"selected"},"launchApp:Notes":{"shortcut":"Ctrl+Alt+N"}})");
  return settings;
}

void openHotkeys(SessionDriver& driver) {
  waitForHome(driver);
  driver.session().shell().openHotkeys();
  driver.settle(std::chrono::milliseconds(400));
}

// The end of the hotkeys page: the image mode and the saved profiles.
void openHotkeysAtTheProfiles(SessionDriver& driver) {
  openHotkeys(driver);
  if (QQuickItem* page = driver.item("hotkeysPage")) {
    page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
  }
  driver.settle(std::chrono::milliseconds(300));
}

// Recording brightness down with the combination brightness up has.
void refuseTakenCombination(SessionDriver& driver) {
  openHotkeys(driver);
  driver.session().hotkeys().startRecording("brightnessDown");
  driver.session().hotkeys().recordKey(Qt::Key_Up, static_cast<int>(Qt::ControlModifier | Qt::AltModifier));
  driver.settle(std::chrono::milliseconds(300));
}

// The level indicator of a brightness-down press on all monitors, on `model`'s screen.
std::function<QImage(SessionDriver&)> levelIndicatorOn(std::string model) {
  return [model](SessionDriver& driver) {
    waitForHome(driver);
    HotkeyBinding binding;
    binding.action = {HotkeyActionKind::brightnessDown};
    binding.target = HotkeyTarget::allMonitors;
    const auto id = driver.monitorIdNamed(QString::fromStdString(model)).toStdString();
    auto& indicator = driver.session().levelIndicator();
    driver.waitUntil([&] {
      driver.session().hotkeyRunner().run(binding);  // the first presses read what is missing
      driver.settle(std::chrono::milliseconds(100));
      return indicator.windowOn(id) != nullptr;
    }, std::chrono::seconds(10));
    QQuickView* window = indicator.windowOn(id);
    return window == nullptr ? QImage() : window->grabWindow();
  };
}

// Two profiles of the primary KRE27FWM: one saved from it, and one whose warm colour
// temperature locks the red gain it also holds, and whose Movie preset locks low blue light.
std::vector<MonitorProfile> primaryProfiles() {
  MonitorProfile desk{"Desk", "KRE27FWM", "ORV", "", "SIM10001", "2027-01-02T09:00:00Z", {{0x10, 60}, {0x12, 55}}};
  MonitorProfile films{"Films", "KRE27FWM", "ORV", "elsewhere", "", "2027-01-03T21:30:00Z",
                       {{kVcpImageModeCode, 3}, {0x10, 30}, {kColorTemperatureCode, 4}, {0x16, 70}, {0x24, 40}}};
  return {desk, films};
}

// Opens the quick settings card's profiles, applies "Films" and waits for its summary.
void applyFilmsProfile(SessionDriver& driver) {
  waitForHome(driver);
  clickItem(driver, "profilesButton");
  auto& profiles = driver.session().profiles();
  profiles.apply("Films");
  driver.waitUntil([&] { return profiles.activity() == ProfilesModel::Activity::Idle; }, std::chrono::seconds(30));
  driver.settle(std::chrono::milliseconds(500));
}

// The cloned pair's second monitor (behind the first), and a monitor without DDC/CI.
std::string rearOfClonedPair(const SimulatedFleetConfig& fleet) {
  for (const auto& display : fleet.displays) {
    if (display.monitors.size() > 1) return display.monitors[1].model;
  }
  return {};
}

std::string withoutDdcCi(const SimulatedFleetConfig& fleet) {
  for (const auto& display : fleet.displays) {
    for (const auto& monitor : display.monitors) {
      if (!monitor.ddcCi) return monitor.model;
    }
  }
  return {};
}

std::vector<Shot> tour() {
  const auto fleet = defaultSimulatedFleetConfig();
  const auto light = [](std::string seed) { return settingsWith(ThemeMode::light, std::move(seed), std::nullopt); };
  std::vector<Shot> shots = {
      {"home-light.png", light("indigo"), waitForHome},
      {"home-dark.png", settingsWith(ThemeMode::dark, "indigo", std::nullopt), waitForHome},
      {"home-rear-card-selected.png", light("indigo"),
       [rear = rearOfClonedPair(fleet)](SessionDriver& d) { selectByName(d, rear); }},
      {"quick-settings-locked-reason.png", light("indigo"),
       [](SessionDriver& d) {
         selectByName(d, "VX34HNT");
         hover(d, "quickRow-16", "reasonIcon");
       }},
      {"quick-settings-ddc-ci-unavailable.png", light("indigo"),
       [none = withoutDdcCi(fleet)](SessionDriver& d) { selectByName(d, none); }},
      {"quick-settings-linked-brightness-light.png", light("indigo"), showLinkedBrightness},
      {"quick-settings-linked-brightness-dark.png", settingsWith(ThemeMode::dark, "indigo", std::nullopt),
       showLinkedBrightness},
      {"quick-settings-linked-brightness-de.png", settingsWith(ThemeMode::light, "blue", "de"), showLinkedBrightness},
      {"hotkeys-light.png", withHotkeys(light("indigo")), openHotkeys},
      {"hotkeys-dark.png", withHotkeys(settingsWith(ThemeMode::dark, "indigo", std::nullopt)), openHotkeys},
      {"hotkeys-de.png", withHotkeys(settingsWith(ThemeMode::light, "blue", "de")), openHotkeys},
      {"hotkeys-taken-combination.png", withHotkeys(light("indigo")), refuseTakenCombination},
      {"hotkeys-profiles-light.png", withHotkeys(light("indigo")), openHotkeysAtTheProfiles, fleet, {},
       primaryProfiles()},
      {"hotkeys-profiles-dark.png", withHotkeys(settingsWith(ThemeMode::dark, "indigo", std::nullopt)),
       openHotkeysAtTheProfiles, fleet, {}, primaryProfiles()},
      {"hotkeys-profiles-de.png", withHotkeys(settingsWith(ThemeMode::light, "blue", "de")), openHotkeysAtTheProfiles,
       fleet, {}, primaryProfiles()},
      {"level-indicator-light.png", light("indigo"), [](SessionDriver&) {}, fleet, levelIndicatorOn("KRE27FWM")},
      {"level-indicator-dark.png", settingsWith(ThemeMode::dark, "indigo", std::nullopt), [](SessionDriver&) {}, fleet,
       levelIndicatorOn("KRE27FWM")},
      {"level-indicator-de.png", settingsWith(ThemeMode::light, "blue", "de"), [](SessionDriver&) {}, fleet,
       levelIndicatorOn("KRE27FWM")},
      {"level-indicator-locked-de.png", settingsWith(ThemeMode::light, "blue", "de"), [](SessionDriver&) {}, fleet,
       levelIndicatorOn("VX34HNT")},
      {"preferences-light-teal.png", light("teal"), openPreferences},
      {"preferences-dark-deep-orange.png", settingsWith(ThemeMode::dark, "deepOrange", std::nullopt), openPreferences},
      {"preferences-language-menu.png", light("indigo"), openLanguageMenu},
      {"preferences-language-menu-dark.png", settingsWith(ThemeMode::dark, "indigo", std::nullopt), openLanguageMenu},
  };
  for (const std::string model : kMakerModels) {
    std::string file = model;
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto tab : tabsOf(model)) {
      const auto open = [model, tab](SessionDriver& d) {
        selectByName(d, model);
        openTab(d, tab);
      };
      const std::string name = "tab-" + std::string(homeTabName(tab)) + "-" + file;
      shots.push_back({name + ".png", light("indigo"), open, fleetWith(model)});
      shots.push_back(
          {name + "-dark.png", settingsWith(ThemeMode::dark, "teal", std::nullopt), open, fleetWith(model)});
    }
  }
  // The image mode bar with the SDR presets (the primary) and the HDR ones (the ultrawide).
  for (const auto& [name, model] : {std::pair{"sdr", "KRE27FWM"}, std::pair{"hdr", "VX34HNT"}}) {
    const auto show = [model = std::string(model)](SessionDriver& d) { showImageModeBar(d, model); };
    shots.push_back({std::string("image-mode-bar-") + name + "-light.png", light("indigo"), show});
    shots.push_back({std::string("image-mode-bar-") + name + "-dark.png",
                     settingsWith(ThemeMode::dark, "indigo", std::nullopt), show});
  }
  // The PIP/PBP diagram: a medium window left bottom, a large one right bottom with the HDR
  // advisory on the ultrawide, and PBP with the KVM on USB-C, light and dark.
  const auto dark = [](std::string seed) { return settingsWith(ThemeMode::dark, std::move(seed), std::nullopt); };
  const auto pipLeftBottom = [](SessionDriver& d) { setPipPbp(d, 1, 17, 1, 2, 0); };
  const auto pbpUsbC = [](SessionDriver& d) {
    setPipPbp(d, 2, 21, 1, 1, 2);
    QQuickItem* card = d.item(QString("osdCard-%1").arg(static_cast<int>(HomeTab::pipPbp)));
    // A flick, unlike positioning at the end, stops at the list's bottom margin.
    QMetaObject::invokeMethod(SessionDriver::itemIn(card, "categoryBody"), "flick", Q_ARG(qreal, 0),
                              Q_ARG(qreal, -4000));
    d.settle(std::chrono::milliseconds(1200));
  };
  const auto hdrPip = [](SessionDriver& d) {
    selectByName(d, "VX34HNT");
    setPipPbp(d, 1, 17, 2, 4, 0);
  };
  shots.push_back({"pip-pbp-pip-left-bottom-light.png", light("indigo"), pipLeftBottom});
  shots.push_back({"pip-pbp-pip-left-bottom-dark.png", dark("indigo"), pipLeftBottom});
  shots.push_back({"pip-pbp-pbp-usb-c-light.png", light("teal"), pbpUsbC});
  shots.push_back({"pip-pbp-pbp-usb-c-dark.png", dark("teal"), pbpUsbC});
  shots.push_back({"pip-pbp-hdr-advisory-light.png", light("deepOrange"), hdrPip});
  shots.push_back({"pip-pbp-hdr-advisory-dark.png", dark("deepOrange"), hdrPip});
  shots.push_back({"confirm-factory-reset.png", light("indigo"), [](SessionDriver& d) {
                     openTab(d, HomeTab::system);
                     pressAction(d, HomeTab::system, kFactoryResetCode);
                   }});
  shots.push_back({"tab-picture-growing.png", light("indigo"), growPictureTab});
  shots.push_back({"tab-picture-small-window.png", light("indigo"), pictureTabInASmallWindow});
  shots.push_back({"tab-picture-de.png", settingsWith(ThemeMode::light, "blue", "de"),
                   [](SessionDriver& d) { openTab(d, HomeTab::picture); }});
  shots.push_back({"tab-system-ja.png", settingsWith(ThemeMode::light, "blue", "ja"),
                   [](SessionDriver& d) { openTab(d, HomeTab::system); }});
  shots.push_back({"tab-gaming-th.png", settingsWith(ThemeMode::light, "blue", "th"),
                   [](SessionDriver& d) { openTab(d, HomeTab::gaming); }});
  shots.push_back({"tab-system-language-menu.png", light("indigo"), [](SessionDriver& d) {
                     openTab(d, HomeTab::system);
                     clickItem(d, "otherLanguages");
                   }});
  shots.push_back({"profiles-applied-light.png", light("indigo"), applyFilmsProfile, fleet, {}, primaryProfiles()});
  shots.push_back({"profiles-applied-dark.png", dark("indigo"), applyFilmsProfile, fleet, {}, primaryProfiles()});
  shots.push_back({"profiles-applied-de.png", settingsWith(ThemeMode::light, "blue", "de"), applyFilmsProfile, fleet, {},
                   primaryProfiles()});
  for (const std::string locale : {"ja", "th", "de", "ru"}) {
    shots.push_back({"home-" + locale + ".png", settingsWith(ThemeMode::light, "blue", locale), waitForHome});
    shots.push_back(
        {"preferences-" + locale + ".png", settingsWith(ThemeMode::light, "blue", locale), openPreferences});
  }
  return shots;
}

bool take(const Shot& shot, const QDir& output) {
  const auto folder = std::filesystem::temp_directory_path() / ("dravolin-tour-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "settings.json") << shot.settings.toJson().dump();
  if (!shot.profiles.empty()) std::ofstream(folder / "profiles.json") << encodeProfilesFile(shot.profiles);
  bool saved = false;
  {
    SessionDriver driver(folder, std::make_shared<SimulatedFleet>(shot.fleet));
    shot.prepare(driver);
    const QImage picture = shot.picture ? shot.picture(driver) : driver.grab();
    saved = !picture.isNull() && picture.save(output.filePath(QString::fromStdString(shot.file)));
  }
  std::filesystem::remove_all(folder);
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", shot.file.c_str());
  return saved;
}

}  // namespace
}  // namespace dravolin

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("Usage: dravolin_screenshots OUTPUT_FOLDER [NAME...]\n", stderr);
    return 2;
  }
  dravolin::GuiApplication application(argc, argv);
  QQuickStyle::setStyle("Basic");
  QDir output(QString::fromLocal8Bit(argv[1]));
  if (!output.mkpath(".")) {
    std::fprintf(stderr, "dravolin_screenshots: cannot create %s\n", argv[1]);
    return 1;
  }
  const std::vector<std::string> names(argv + 2, argv + argc);
  const auto chosen = [&](const dravolin::Shot& shot) {
    return names.empty() || std::any_of(names.begin(), names.end(), [&](const std::string& name) {
             return shot.file.starts_with(name);
           });
  };
  bool ok = true;
  for (const auto& shot : dravolin::tour()) {
    if (chosen(shot)) ok = dravolin::take(shot, output) && ok;
  }
  return ok ? 0 : 1;
}
