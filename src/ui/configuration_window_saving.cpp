#include "ui/configuration_window_saving.h"

#include <algorithm>
#include <exception>

#include "ui/configuration_window_messages.h"

namespace corvane {

ConfigurationSaving::ConfigurationSaving(Runtime& runtime, EditingSelection& selection,
                                         QPushButton& ok, QPushButton& apply, QDialog& window)
    : runtime_(runtime), selection_(selection), window_(window) {
    connect(&ok, &QPushButton::clicked, this, &ConfigurationSaving::bOkClick);
    connect(&apply, &QPushButton::clicked, this, &ConfigurationSaving::bApplyClick);
}

void ConfigurationSaving::Reset() {
    saved_ = selection_.EditingCopy();
}

bool ConfigurationSaving::HasUnsavedChanges() const {
    return !std::ranges::equal(selection_.EditingCopy(), saved_,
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
// with its edits, and nothing of them is in service.
std::optional<SaveSummary> ConfigurationSaving::SaveEditedConfiguration() {
    KeepRunningProfiles();
    try {
        SaveSummary summary = runtime_.SaveEditedConfiguration(selection_.EditingCopy());
        saved_ = selection_.EditingCopy();
        return summary;
    } catch (const std::exception& error) {
        ShowErrorBox(window_, "SaveError",
                     QStringLiteral("The configuration could not be saved.\n%1")
                         .arg(QString::fromStdString(error.what())));
        return std::nullopt;
    }
}

// The tray and the scripts go on switching profiles while the window is open. A device
// whose profile was not chosen here keeps the one it runs with, rather than going back
// to the one it ran with when the window opened.
void ConfigurationSaving::KeepRunningProfiles() {
    TArrayOfCVDevice& editingCopy = selection_.EditingCopy();
    const TArrayOfCVDevice running = runtime_.CatalogueSnapshot();
    for (std::size_t index = 0; index < editingCopy.size() && index < running.size(); ++index) {
        TCVDevice& edited = editingCopy[index];
        const TCVDevice& runningDevice = running[index];
        if (!selection_.ProfileSetHere(index) && runningDevice.FolderName == edited.FolderName &&
            runningDevice.Profiles.size() == edited.Profiles.size()) {
            edited.CurrentProfile = runningDevice.CurrentProfile;
        }
    }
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
