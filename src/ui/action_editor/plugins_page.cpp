#include "ui/action_editor/plugins_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <variant>

#include "engine/command.h"
#include "ui/action_editor/controls.h"

namespace corvane {

PluginsPage::PluginsPage(PluginHost& plugins, QWidget* parent)
    : ActionEditorPage(parent), host_(plugins) {
    bPluginGet_ = new QPushButton("Get the action from this plugin...", this);
    bPluginGet_->setObjectName("bPluginGet");
    bPluginGet_->setEnabled(false);
    bPluginAbout_ = new QPushButton("About this plugin...", this);
    bPluginAbout_->setObjectName("bPluginAbout");
    bPluginAbout_->setEnabled(false);
    lvPluginListView_ =
        ReportList("lvPluginListView", {"Name", "Description", "Author", "FileName"}, this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bPluginGet_);
    buttons->addWidget(bPluginAbout_);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvPluginListView_, 1);
    layout->addLayout(buttons);

    // Choosing a plug-in only enables its buttons: an action a plug-in gave stays.
    connect(lvPluginListView_, &QTreeWidget::itemSelectionChanged, this,
            &PluginsPage::UpdateControls);
    connect(bPluginGet_, &QPushButton::clicked, this, &PluginsPage::bPluginGetClick);
    connect(lvPluginListView_, &QTreeWidget::itemDoubleClicked, this,
            &PluginsPage::bPluginGetClick);
    connect(bPluginAbout_, &QPushButton::clicked, this, &PluginsPage::bPluginAboutClick);
}

void PluginsPage::Fill() {
    lvPluginListView_->clear();
    plugins_ = host_.Plugins();
    for (const std::shared_ptr<TCVPlugin>& plugin : *plugins_) {
        AddRow(*lvPluginListView_,
               {FromUtf8(plugin->Name()), FromUtf8(plugin->Description()),
                FromUtf8(plugin->Author()), FromUtf8(plugin->LibraryFileName())});
    }
}

void PluginsPage::UpdateControls() {
    const bool pluginChosen = !lvPluginListView_->selectedItems().isEmpty();
    bPluginGet_->setEnabled(pluginChosen);
    bPluginAbout_->setEnabled(pluginChosen);
}

ActionBuild PluginsPage::Build() const {
    return BuildPluginsPage();
}

bool PluginsPage::Reads(const SharedCommand& command) const {
    return std::holds_alternative<PluginCommand>(command.Parsed());
}

// A plug-in's action keeps its fields in its own form: the page has nothing to show.
void PluginsPage::Read(const SharedCommand& /*command*/) {}

std::shared_ptr<TCVPlugin> PluginsPage::SelectedPlugin() const {
    const QList<QTreeWidgetItem*> selected = lvPluginListView_->selectedItems();
    if (selected.isEmpty() || plugins_ == nullptr) {
        return nullptr;
    }
    const int row = lvPluginListView_->indexOfTopLevelItem(selected.first());
    if (row < 0 || static_cast<std::size_t>(row) >= plugins_->size()) {
        return nullptr;
    }
    return (*plugins_)[static_cast<std::size_t>(row)];
}

void PluginsPage::bPluginGetClick() {
    const std::shared_ptr<TCVPlugin> plugin = SelectedPlugin();
    if (plugin == nullptr) {
        return;
    }
    TCVAction chosen;
    if (plugin->Choose(chosen)) {
        emit ActionChosen(chosen);
    }
}

void PluginsPage::bPluginAboutClick() {
    if (const std::shared_ptr<TCVPlugin> plugin = SelectedPlugin()) {
        plugin->ShowAbout();
    }
}

}  // namespace corvane
