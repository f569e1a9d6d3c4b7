/*
 * Puts the panel controller's state into texts and lists for QML and forwards the view's commands
 * to it. The selected monitor comes in through follow, which hands the controller a copy of it or
 * nothing; the state goes out through getters that rebuild their result on each call. The single
 * signal changed covers all the properties, so a new state, monitor or language makes the view
 * read them again. Export and import ask for a file first and reach the controller only with a
 * path.
 */
#include "ui/profiles/profiles_model.h"

#include "features/monitors/rules/vcp_texts.h"
#include "features/monitors/specs/vcp_entry_caption.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/profiles/profile_texts.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {

ProfilesModel::ProfilesModel(SelectedMonitor& selected, std::unique_ptr<ProfilesPanelController> panel,
                             LocalizationModel& localization, FileChooser chooseFile, QObject* parent)
    : QObject(parent), panel_(std::move(panel)), localization_(localization), chooseFile_(std::move(chooseFile)) {
  panelSubscription_ = panel_->subscribe([this](const ProfilesPanelState&) { Q_EMIT changed(); });
  selectedSubscription_ = selected.subscribe([this](const std::shared_ptr<const Monitor>& monitor) { follow(monitor); });
  // Takes up the monitor that is already selected, without waiting for the next selection.
  follow(selected.state());
  connect(&localization_, &LocalizationModel::localeChanged, this, &ProfilesModel::changed);
}

ProfilesModel::~ProfilesModel() = default;

void ProfilesModel::follow(const std::shared_ptr<const Monitor>& monitor) {
  // A monitor without DDC/CI counts as no monitor, which also turns available() false.
  panel_->setMonitor(monitor && monitor->ddcCiSupported ? std::optional<Monitor>(*monitor) : std::nullopt);
  Q_EMIT changed();
}

QVariantList ProfilesModel::profiles() const {
  QVariantList list;
  for (const auto& item : panel_->state().profiles) {
    list.push_back(QVariantMap{{"name", toQString(item.name)},
                               {"savedAt", toQString(item.savedAt.substr(0, 10))},
                               {"fromThisMonitor", item.fromThisMonitor}});
  }
  return list;
}

ProfilesModel::Activity ProfilesModel::activity() const {
  switch (panel_->state().activity) {
    case ProfilesPanelActivity::idle: return Activity::Idle;
    case ProfilesPanelActivity::saving: return Activity::Saving;
    case ProfilesPanelActivity::applying: return Activity::Applying;
  }
  return Activity::Idle;
}

QString ProfilesModel::message() const {
  const auto& texts = localization_.localizations();
  const auto& state = panel_->state();
  switch (state.message) {
    case ProfilesPanelMessage::none: return {};
    case ProfilesPanelMessage::saved: return toQString(texts.profilesSaved());
    case ProfilesPanelMessage::imported: return toQString(texts.profilesImported());
    case ProfilesPanelMessage::exported: return toQString(texts.profilesExported());
    case ProfilesPanelMessage::cancelled: return toQString(texts.profilesCancelled());
    // Only the prefix is translated; the error text is appended as the controller gave it.
    case ProfilesPanelMessage::failed: return toQString(texts.engErrorPrefix() + ": " + state.error);
  }
  return {};
}

QVariantList ProfilesModel::summary() const {
  const auto& counts = panel_->state().summary;
  if (!counts) return {};
  const auto& texts = localization_.localizations();
  // The labels pair with the counts by position, so their order must match: applied, unchanged,
  // skipped, failed.
  const std::array labels{texts.profilesApplied(), texts.profilesUnchanged(), texts.profilesSkipped(), texts.profilesFailed()};
  QVariantList list;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    list.push_back(QVariantMap{{"label", toQString(labels[i])}, {"count", static_cast<int>((*counts)[i])}});
  }
  return list;
}

QVariantList ProfilesModel::lines() const {
  const auto& texts = localization_.localizations();
  const auto& monitor = panel_->monitor();
  // With no monitor the default spec supplies the captions.
  const auto& spec = monitor ? resolveVcpSpec(monitor->name, monitor->manufacturerId) : kDefaultVcpSpec();
  QVariantList list;
  for (const auto& line : panel_->state().lines) {
    const auto* entry = spec.findEntry(line.code);
    // A code the spec doesn't list is shown by its code key instead of a caption.
    const auto caption = entry ? localizedVcpText(texts, resolveVcpEntryCaption(*entry)) : profileCodeKey(line.code);
    const bool failed = line.status == ProfileValueStatus::failed;
    // A failure's reason is passed through as it stands, while the reasons of other lines are
    // translated.
    list.push_back(QVariantMap{{"caption", toQString(caption)},
                               {"reason", toQString(failed ? line.reason : localizedProfileReason(texts, line.reason))},
                               {"failed", failed}});
  }
  return list;
}

QString ProfilesModel::setAside() const { return toQString(panel_->state().setAsideAs.value_or("")); }

// Only a new name is trimmed; apply, remove and export pass theirs unchanged, so it has to match
// the stored name exactly.
void ProfilesModel::save(const QString& name) { panel_->save(name.trimmed().toStdString()); }

void ProfilesModel::apply(const QString& name) { panel_->apply(name.toStdString()); }

void ProfilesModel::remove(const QString& name) { panel_->remove(name.toStdString()); }

void ProfilesModel::exportProfile(const QString& name) {
  const auto file = chooseFile_(true, toQString(localization_.localizations().profilesExport()), name + ".json");
  // An empty path means the user cancelled, and the controller isn't called, so the panel's
  // message and lists stay as they were.
  if (!file.isEmpty()) panel_->exportTo(name.toStdString(), file.toStdString());
}

void ProfilesModel::importProfile() {
  const auto file = chooseFile_(false, toQString(localization_.localizations().profilesImport()), {});
  if (!file.isEmpty()) panel_->importFrom(file.toStdString());
}

}  // namespace dravolin
