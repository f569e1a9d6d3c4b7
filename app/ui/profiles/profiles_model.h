#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <functional>
#include <memory>

#include "features/monitors/providers/selected_monitor.h"
#include "features/profiles/profiles_panel_controller.h"
#include "ui/adapters/localization_model.h"

namespace dravolin {

// The profiles panel of the quick settings card: the selected monitor's profiles, saving and
// applying with their progress, and what the last action left to say, in the interface's
// language.
class ProfilesModel final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("One profiles model per session")
  Q_PROPERTY(bool available READ available NOTIFY changed)
  Q_PROPERTY(QVariantList profiles READ profiles NOTIFY changed)
  Q_PROPERTY(Activity activity READ activity NOTIFY changed)
  Q_PROPERTY(int done READ done NOTIFY changed)
  Q_PROPERTY(int total READ total NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)
  Q_PROPERTY(bool messageIsError READ messageIsError NOTIFY changed)
  // [{label, count}] of the last apply, empty otherwise.
  Q_PROPERTY(QVariantList summary READ summary NOTIFY changed)
  // [{caption, reason, failed}]: what the last save left out or the last apply skipped or failed.
  Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
  Q_PROPERTY(QString setAside READ setAside NOTIFY changed)

 public:
  enum class Activity { Idle, Saving, Applying };
  Q_ENUM(Activity)

  // Asks where to export to (`save` true, with a suggested file name) or what to import, under
  // `title`; an empty answer means the user gave up.
  using FileChooser = std::function<QString(bool save, const QString& title, const QString& suggested)>;

  ProfilesModel(SelectedMonitor& selected, std::unique_ptr<ProfilesPanelController> panel, LocalizationModel& localization,
                FileChooser chooseFile, QObject* parent = nullptr);
  ~ProfilesModel() override;

  [[nodiscard]] bool available() const { return panel_->monitor().has_value(); }
  [[nodiscard]] QVariantList profiles() const;
  [[nodiscard]] Activity activity() const;
  [[nodiscard]] int done() const { return static_cast<int>(panel_->state().done); }
  [[nodiscard]] int total() const { return static_cast<int>(panel_->state().total); }
  [[nodiscard]] QString message() const;
  [[nodiscard]] bool messageIsError() const { return panel_->state().message == ProfilesPanelMessage::failed; }
  [[nodiscard]] QVariantList summary() const;
  [[nodiscard]] QVariantList lines() const;
  [[nodiscard]] QString setAside() const;

  Q_INVOKABLE void reload() { panel_->reload(); }
  Q_INVOKABLE void save(const QString& name);
  Q_INVOKABLE void apply(const QString& name);
  Q_INVOKABLE void remove(const QString& name);
  Q_INVOKABLE void exportProfile(const QString& name);
  Q_INVOKABLE void importProfile();
  Q_INVOKABLE void cancel() { panel_->cancel(); }

 Q_SIGNALS:
  void changed();

 private:
  void follow(const std::shared_ptr<const Monitor>& monitor);

  std::unique_ptr<ProfilesPanelController> panel_;
  LocalizationModel& localization_;
  FileChooser chooseFile_;
  Subscription selectedSubscription_;
  Subscription panelSubscription_;
};

}  // namespace dravolin
