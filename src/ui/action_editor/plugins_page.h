#pragma once

#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "engine/action.h"
#include "plugins/plugin_host.h"
#include "ui/action_editor/page.h"

namespace corvane {

// The Plugins page: the loaded plug-ins. The page itself builds no action: the chosen
// plug-in composes one in a dialog of its own.
class PluginsPage final : public ActionEditorPage {
    Q_OBJECT

  public:
    PluginsPage(PluginHost& plugins, QWidget* parent);

    void Fill() override;
    void UpdateControls() override;
    ActionBuild Build() const override;
    bool Reads(const SharedCommand& command) const override;
    void Read(const SharedCommand& command) override;

  signals:
    // The chosen plug-in composed action.
    void ActionChosen(const TCVAction& action);

  private:
    std::shared_ptr<TCVPlugin> SelectedPlugin() const;
    void bPluginGetClick();
    void bPluginAboutClick();

    PluginHost& host_;
    std::shared_ptr<const TArrayOfCVPlugin> plugins_;  // the rows of lvPluginListView

    QPushButton* bPluginGet_;
    QPushButton* bPluginAbout_;
    QTreeWidget* lvPluginListView_;
};

}  // namespace corvane
