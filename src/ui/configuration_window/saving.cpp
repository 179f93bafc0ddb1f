#include "ui/configuration_window/saving.h"

#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <memory>

#include "ui/configuration_window/messages.h"

namespace corvane {

ConfigurationSaving::ConfigurationSaving(Runtime& runtime, EditingSelection& selection,
                                         QPushButton& ok, QPushButton& apply, QDialog& window,
                                         SaveFunction save)
    : runtime_(runtime),
      selection_(selection),
      apply_(apply),
      window_(window),
      save_(std::move(save)) {
    if (!save_) {
        save_ = [this](const TArrayOfCVDevice& devices, const std::vector<bool>& keep) {
            return runtime_.SaveEditedConfiguration(devices, keep);
        };
    }
    connect(&ok, &QPushButton::clicked, this, &ConfigurationSaving::bOkClick);
    connect(&apply, &QPushButton::clicked, this, &ConfigurationSaving::bApplyClick);
    window_.installEventFilter(this);
}

ConfigurationSaving::~ConfigurationSaving() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ConfigurationSaving::Reset() {
    saved_ = std::make_shared<const TArrayOfCVDevice>(selection_.EditingCopy());
    ShowUnreadProfiles(window_, *saved_);
}

bool ConfigurationSaving::HasUnsavedChanges() const {
    if (!saved_) {
        return !selection_.EditingCopy().empty();  // nothing saved yet: as saved empty
    }
    return !std::ranges::equal(selection_.EditingCopy(), *saved_,
                               [](const TCVDevice& edited, const TCVDevice& saved) {
                                   return edited.Profiles == saved.Profiles;
                               });
}

// Saves and closes; when the save met problems, the window closes once the user has
// read them.
void ConfigurationSaving::bOkClick() {
    const std::optional<SaveSummary> summary = SaveEditedConfiguration();
    if (!summary) {
        return;
    }
    if (QMessageBox* warnings = ShowSaveWarnings(summary->warnings)) {
        connect(warnings, &QMessageBox::finished, &window_, &QDialog::accept);
    } else {
        window_.accept();
    }
}

void ConfigurationSaving::bApplyClick() {
    if (const std::optional<SaveSummary> summary = SaveEditedConfiguration()) {
        emit Applied();
        ShowSaveWarnings(summary->warnings);
    }
}

// A save that fails is reported with the file and the reason; the window stays open
// with its edits, and nothing of them is in service. While a save runs, the window's
// events go on being handled here, and another save is refused.
std::optional<SaveSummary> ConfigurationSaving::SaveEditedConfiguration() {
    if (saving_) {
        return std::nullopt;
    }
    // The running profiles are taken again when the saved devices go into service, under
    // the catalogue's lock: a switch made while the save runs is kept too.
    auto keep = std::make_shared<const std::vector<bool>>(KeepRunningProfiles());
    // The saving thread works on its own copy (its texts are shared, so it is cheap),
    // and nothing it reads changes while it runs.
    auto devices = std::make_shared<const TArrayOfCVDevice>(selection_.EditingCopy());
    struct Outcome {
        std::optional<SaveSummary> summary;
        std::string error;
    };
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    saving_ = true;
    ShowSaving(true);
    thread_ = std::thread([save = save_, devices, keep, outcome, ended = &loop] {
        try {
            outcome->summary = save(*devices, *keep);
        } catch (const std::exception& error) {
            outcome->error = error.what();
        } catch (...) {
            outcome->error = "an unknown error occurred";
        }
        QMetaObject::invokeMethod(ended, &QEventLoop::quit, Qt::QueuedConnection);
    });
    const QPointer<ConfigurationSaving> alive(this);
    loop.exec();
    if (!alive) {
        return std::nullopt;  // the window went meanwhile; its end waited for the save
    }
    thread_.join();
    saving_ = false;
    ShowSaving(false);
    if (!outcome->summary) {
        ShowErrorBox(window_, "SaveError",
                     QStringLiteral("The configuration could not be saved.\n%1")
                         .arg(QString::fromStdString(outcome->error)));
        return std::nullopt;
    }
    // The profiles that were edited after a failed load are in their files now.
    ForgetSavedLoadFailures(selection_.EditingCopy());
    saved_ = devices;
    return std::move(outcome->summary);
}

// The whole window is disabled while a save runs, so that nothing is edited that the
// save would not hold; enabling it again restores every control's own state.
void ConfigurationSaving::ShowSaving(bool saving) {
    window_.setEnabled(!saving);
    if (saving) {
        applyText_ = apply_.text();
        apply_.setText(QStringLiteral("Saving..."));
        window_.setCursor(Qt::BusyCursor);
    } else {
        apply_.setText(applyText_);
        window_.unsetCursor();
    }
}

// While a save runs the window neither closes nor takes Escape as Cancel.
bool ConfigurationSaving::eventFilter(QObject* watched, QEvent* event) {
    if (saving_ && watched == &window_) {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The tray and the scripts go on switching profiles while the window is open. A device
// whose profile was not chosen here keeps the one it runs with, rather than going back
// to the one it ran with when the window opened.
std::vector<bool> ConfigurationSaving::KeepRunningProfiles() {
    TArrayOfCVDevice& editingCopy = selection_.EditingCopy();
    std::vector<bool> keep(editingCopy.size());
    const TArrayOfCVDevice running = runtime_.CatalogueSnapshot();
    for (std::size_t index = 0; index < editingCopy.size(); ++index) {
        keep[index] = !selection_.ProfileSetHere(index);
        TCVDevice& edited = editingCopy[index];
        if (keep[index] && index < running.size() &&
            running[index].FolderName == edited.FolderName &&
            running[index].Profiles.size() == edited.Profiles.size()) {
            edited.CurrentProfile = running[index].CurrentProfile;
        }
    }
    return keep;
}

// The problems that did not stop a save, in one box; null when there were none.
QMessageBox* ConfigurationSaving::ShowSaveWarnings(const std::vector<std::string>& warnings) {
    if (warnings.empty()) {
        return nullptr;
    }
    QString text = QStringLiteral("The configuration was saved, but:");
    for (const std::string& warning : warnings) {
        text += "\n" + QString::fromStdString(warning);
    }
    auto* box = new QMessageBox(QMessageBox::Warning, "Corvane", text, QMessageBox::Ok, &window_);
    box->setObjectName("SaveWarnings");
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

}  // namespace corvane
