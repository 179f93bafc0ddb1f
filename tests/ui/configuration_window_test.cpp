#include "ui/configuration_window/configuration_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <set>

#include "configuration_window_fixture.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The controls whose enabled state follows the window's state.
constexpr const char* kRuledControls[] = {
    "lProfiles",      "cbProfiles", "bProfileAdd",    "bProfileRename", "bProfileDuplicate",
    "bProfileRemove", "lButtons",   "cbButtonChoice", "lActions",       "lvActions",
    "cbFilterButton", "bAddAction", "bModifyAction",  "bRemoveAction",  "bUnindent",
    "bIndent",        "bActionUp",  "bActionDown",    "bApply"};

TCVAction Line(const std::string& caption, std::uint8_t indentation,
               const std::string& command = "", const std::string& image = "") {
    return TCVAction{kActionKind, caption, command, indentation, image};
}

// The red pixels of the picture area: their bounds and how many there are.
struct RedPixels {
    QRect bounds;
    int count = 0;
};

RedPixels RedPixelsOf(const QImage& image) {
    RedPixels red;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0)) {
                red.bounds |= QRect(x, y, 1, 1);
                ++red.count;
            }
        }
    }
    return red;
}

// Answers the next modal dialog, once it is shown, with what the test decides.
void WhenModal(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

class UrlRecorder final : public QObject {
    Q_OBJECT

  public:
    std::vector<QString> opened;

  public slots:
    void Open(const QUrl& url) { opened.push_back(url.toString()); }
};

using ConfigurationWindow = testing::ConfigurationWindowTest;

TEST_F(ConfigurationWindow, HasEveryControlWithItsCaption) {
    AddRemoteAndKeyboard();
    Open();
    EXPECT_EQ(window->objectName(), "TFMain");
    EXPECT_EQ(window->windowTitle(), "Corvane - Configuration");
    const std::vector<std::pair<const char*, const char*>> captions = {
        {"lProfiles", "Profile:"},
        {"bProfileAdd", "Add..."},
        {"bProfileRename", "Rename..."},
        {"bProfileDuplicate", "Duplicate..."},
        {"bProfileRemove", "Remove..."},
        {"lButtons", "Buttons"},
        {"lActions", "Actions:"},
        {"bAddAction", "Add..."},
        {"bModifyAction", "Modify..."},
        {"bRemoveAction", "Remove..."},
        {"bUnindent", "Unindent"},
        {"bIndent", "Indent"},
        {"bActionUp", "Up"},
        {"bActionDown", "Down"},
        {"bOk", "OK"},
        {"bApply", "Apply"},
        {"bCancel", "Cancel"},
        {"cbFilterButton", "Prevent this button events from going to the next softwares"}};
    for (const auto& [name, caption] : captions) {
        QWidget* control = Find(name);
        const QString text = control->property("text").toString();
        EXPECT_EQ(text.toStdString(), caption) << name;
    }
    for (const char* name : {"cbDeviceChoice", "pName", "Shape1", "iDevice", "pbMainPaintBox",
                             "cbProfiles", "cbButtonChoice", "lvActions", "lNoDevices"}) {
        Find(name);
    }
    EXPECT_TRUE(Find<QPushButton>("bOk")->isDefault());
    EXPECT_FALSE(Find<QComboBox>("cbDeviceChoice")->isEditable());

    auto* list = Find<QTreeWidget>("lvActions");
    EXPECT_EQ(list->columnCount(), 1);
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_GE(list->columnWidth(0), 335);
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(ConfigurationWindow, OpensWithoutDevicesOnTheMakersPage) {
    Open();
    auto* notice = Find<QLabel>("lNoDevices");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(),
              "You don't have any devices installed. Please go to https://example.org/devices to "
              "get some.");
    EXPECT_EQ(Find<QComboBox>("cbDeviceChoice")->count(), 0);
    for (const char* name : kRuledControls) {
        EXPECT_FALSE(Find(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(Find("cbDeviceChoice")->isEnabled());
    EXPECT_TRUE(Find("bOk")->isEnabled());
    EXPECT_TRUE(Find("bCancel")->isEnabled());

    UrlRecorder urls;
    QDesktopServices::setUrlHandler("https", &urls, "Open");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), notice->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                        notice->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(notice, &press);
    QApplication::sendEvent(notice, &release);
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_THAT(urls.opened, ElementsAre("https://example.org/devices"));

    // Nothing to save: OK closes and writes nothing.
    Click("bOk");
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(pushTimer.starts, 1) << "only the start-up push";
}

TEST_F(ConfigurationWindow, DeviceChoiceListsProfilesAndShowsThePicture) {
    AddRemoteAndKeyboard();
    Open();
    EXPECT_FALSE(Find("lNoDevices")->isVisible());
    EXPECT_THAT(Items("cbDeviceChoice"), ElementsAre("Acme - Remote", "Keys - Keyboard"));
    EXPECT_EQ(Find<QComboBox>("cbDeviceChoice")->currentIndex(), -1);

    Choose("cbDeviceChoice", 0);
    EXPECT_EQ(window->CurrentDevice(), 0);
    EXPECT_THAT(Items("cbProfiles"), ElementsAre("Films", "Music", "Films"));
    EXPECT_EQ(Find<QComboBox>("cbProfiles")->currentIndex(), -1);
    EXPECT_THAT(Items("cbButtonChoice"), IsEmpty());
    EXPECT_EQ(window->ButtonRect(), ButtonRectangle{});
    EXPECT_EQ(window->findChild<QMessageBox*>(), nullptr) << "the picture loads";

    // The device picture, centred; the bitmap's bottom-left colour is transparent, so
    // the white background shows through.
    const QImage area = Find("pName")->grab().toImage();
    EXPECT_EQ(area.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(RedPixelsOf(area).count, 0);

    // A second device empties the profile and button lists of the first.
    Choose("cbProfiles", 1);
    Choose("cbButtonChoice", 0);
    Choose("cbDeviceChoice", 1);
    EXPECT_THAT(Items("cbProfiles"), ElementsAre("Default"));
    EXPECT_THAT(Items("cbButtonChoice"), IsEmpty());
    EXPECT_EQ(window->ChosenEntry(), TCVButtonIDAndType{});
}

TEST_F(ConfigurationWindow, ButtonListFollowsTheDeviceType) {
    const std::string buttons =
        Button("Play", 7, "rectangle|0|0|5|5") + Button("Stop", 8, "rectangle|0|0|5|5");
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"PRESSANDUNPRESS", {"Play pressed", "Play unpressed", "Stop pressed", "Stop unpressed"}},
        {"PRESSONLY", {"Play pressed", "Stop pressed"}},
        {"PRESSANDREPEAT", {"Play pressed", "Play repeated", "Stop pressed", "Stop repeated"}},
        {"PRESSREPEATUNPRESS",
         {"Play pressed", "Play repeated", "Play unpressed", "Stop pressed", "Stop repeated",
          "Stop unpressed"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        AddDevice(
            "device" + std::to_string(i),
            "<name>" + cases[i].first + "</name><devicetype>" + cases[i].first + "</devicetype>",
            buttons);
    }
    Open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        Choose("cbDeviceChoice", static_cast<int>(i));
        Choose("cbProfiles", 0);
        EXPECT_EQ(Items("cbButtonChoice"), cases[i].second);
    }

    // Every item carries its button and the event type of the script it edits.
    const std::vector<TCVButtonIDAndType> entries = {
        {7, EventType::Pressed}, {7, EventType::Repeated}, {7, EventType::Unpressed},
        {8, EventType::Pressed}, {8, EventType::Repeated}, {8, EventType::Unpressed}};
    for (std::size_t item = 0; item < entries.size(); ++item) {
        Choose("cbButtonChoice", static_cast<int>(item));
        EXPECT_EQ(window->ChosenEntry(), entries[item]) << item;
    }
}

TEST_F(ConfigurationWindow, ProfileChoiceKeepsTheButtonAndBecomesTheCurrentProfile) {
    AddRemoteAndKeyboard();
    Open();
    editing[0].Profiles[0].Buttons[2].UnpressedActions = {Line("films vol", 0)};
    editing[0].Profiles[1].Buttons[2].UnpressedActions = {Line("music vol", 0)};
    ChooseButton(0, 0, 5);  // "Vol unpressed"
    EXPECT_EQ(Find<QComboBox>("cbButtonChoice")->currentText(), "Vol unpressed");
    EXPECT_THAT(Lines(), ElementsAre(" films vol"));

    Choose("cbProfiles", 1);
    EXPECT_EQ(editing[0].CurrentProfile, 1);
    EXPECT_EQ(Find<QComboBox>("cbButtonChoice")->currentText(), "Vol unpressed");
    EXPECT_EQ(window->ChosenEntry(), (TCVButtonIDAndType{3, EventType::Unpressed}));
    EXPECT_THAT(Lines(), ElementsAre(" music vol"));
    EXPECT_FALSE(window->Modified());

    // Two profiles of the same name are told apart by position.
    Choose("cbProfiles", 2);
    EXPECT_EQ(editing[0].CurrentProfile, 2);
    EXPECT_THAT(Lines(), IsEmpty());

    // Choosing the second profile and pressing OK makes it the running one.
    Choose("cbProfiles", 1);
    Click("bOk");
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(runtime.CatalogueSnapshot()[0].CurrentProfile, 1);
}

TEST_F(ConfigurationWindow, ProfileChoiceTellsApartCaptionsThatDifferOnlyInCase) {
    AddDevice("a-player", "<name>Player</name><devicetype>PRESSONLY</devicetype>",
              Button("Play", 1, "rectangle|0|0|5|5") + Button("PLAY", 2, "rectangle|0|0|5|5"));
    tree.AddProfile("a-player", "0.xml", "A", "");
    tree.AddProfile("a-player", "1.xml", "B", "");
    Open();
    editing[0].Profiles[1].Buttons[1].PressedActions = {Line("loud", 0)};
    ChooseButton(0, 0, 1);  // "PLAY pressed"
    Choose("cbProfiles", 1);
    EXPECT_EQ(Find<QComboBox>("cbButtonChoice")->currentIndex(), 1);
    EXPECT_EQ(window->ChosenEntry(), (TCVButtonIDAndType{2, EventType::Pressed}));
    EXPECT_THAT(Lines(), ElementsAre(" loud"));
}

TEST_F(ConfigurationWindow, FramesTheChosenButtonOnThePicture) {
    AddRemoteAndKeyboard();
    const auto big = AddDevice("c-big", "<name>Big</name><image>big.png</image>",
                               Button("Corner", 1, "rectangle|100|100|120|130"));
    testing::WritePicture(big / "big.png", QSize(400, 500), Qt::darkGreen, "PNG");
    Open();

    struct Case {
        int device;
        int item;
        ButtonRectangle rectangle;
        QSize picture;
        QRect frame;  // in the picture area; empty for none
    };
    // The area is 249 x 385: a 100 x 200 picture starts at (74, 92); a 400 x 500 picture
    // at (-75, -57), halves truncated toward zero.
    const std::vector<Case> cases = {
        {0, 0, {10, 20, 30, 40}, {100, 200}, QRect(QPoint(84, 112), QPoint(103, 131))},
        {0, 4, {10, 20, 30, 0}, {100, 200}, QRect(QPoint(84, 92), QPoint(103, 111))},
        {0, 6, {1, 2, 0, 9}, {100, 200}, QRect()},
        {0, 2, {}, {40, 60}, QRect()},  // a picture of its own, no frame
        {2, 0, {100, 100, 120, 130}, {400, 500}, QRect(QPoint(25, 43), QPoint(44, 72))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "device " << c.device << " item " << c.item);
        ChooseButton(c.device, 0, c.item);
        EXPECT_EQ(window->ButtonRect(), c.rectangle);
        const QImage area = Find("pName")->grab().toImage();
        ASSERT_EQ(area.size(), QSize(249, 385));
        const RedPixels red = RedPixelsOf(area);
        EXPECT_EQ(red.bounds, c.frame);
        if (!c.frame.isEmpty()) {
            EXPECT_EQ(red.count, 2 * c.frame.width() + 2 * c.frame.height() - 4)
                << "a one-pixel frame";
        }
    }
    EXPECT_EQ(window->findChild<QMessageBox*>(), nullptr);
}

TEST_F(ConfigurationWindow, APictureThatCannotBeShownIsReportedAndTheChoiceCompletes) {
    const std::string buttons = Button("A", 1, "rectangle|1|1|9|9") + Button("B", 2, "b.emf");
    AddDevice("a-missing", "<name>Missing</name><image>gone.bmp</image>", buttons);
    const auto broken = AddDevice("b-broken", "<name>Broken</name><image>bad.jpg</image>", buttons);
    testing::DeviceTree::Write(broken / "bad.jpg", "not a JPEG at all");
    testing::DeviceTree::Write(broken / "b.emf", "metafile");
    Open();

    Choose("cbDeviceChoice", 0);
    auto* box = window->findChild<QMessageBox*>("PictureError");
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->text().toStdString(), HasSubstr("a-missing/gone.bmp"));
    delete box;
    EXPECT_THAT(Items("cbProfiles"), ElementsAre("Default"));

    // The rectangle of a button needs the device picture: no frame, but the lists fill.
    Choose("cbProfiles", 0);
    Choose("cbButtonChoice", 0);
    EXPECT_EQ(window->ChosenEntry(), (TCVButtonIDAndType{1, EventType::Pressed}));
    EXPECT_EQ(window->ButtonRect(), ButtonRectangle{});
    EXPECT_EQ(window->findChild<QMessageBox*>("PictureError"), nullptr)
        << "the same picture is reported once";
    EXPECT_TRUE(Find("bAddAction")->isEnabled());

    Choose("cbDeviceChoice", 1);
    box = window->findChild<QMessageBox*>("PictureError");
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->text().toStdString(), HasSubstr("bad.jpg"));
    EXPECT_THAT(box->text().toStdString(), HasSubstr("JPEG"));
    delete box;

    Choose("cbProfiles", 0);
    Choose("cbButtonChoice", 2);  // "B pressed": a metafile
    box = window->findChild<QMessageBox*>("PictureError");
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->text().toStdString(), HasSubstr("metafile"));
    EXPECT_EQ(window->ChosenEntry(), (TCVButtonIDAndType{2, EventType::Pressed}));
}

TEST_F(ConfigurationWindow, EnablesTheControlsTheStateAllows) {
    AddRemoteAndKeyboard();
    Open();
    editing[0].Profiles[0].Buttons[0].PressedActions = {Line("a", 0), Line("b", 1), Line("c", 0)};
    const auto enabled = [this] {
        std::set<std::string> names;
        for (const char* name : kRuledControls) {
            if (Find(name)->isEnabled()) {
                names.insert(name);
            }
        }
        return names;
    };
    using Names = std::set<std::string>;
    const Names device = {"lProfiles", "cbProfiles", "bProfileAdd", "lButtons", "cbButtonChoice"};
    const Names profile = {"lProfiles",         "cbProfiles",     "bProfileAdd", "bProfileRename",
                           "bProfileDuplicate", "bProfileRemove", "lButtons",    "cbButtonChoice"};
    Names button = profile;
    button.insert({"lActions", "lvActions", "cbFilterButton", "bAddAction"});
    const auto with = [](Names names, std::initializer_list<const char*> more) {
        names.insert(more.begin(), more.end());
        return names;
    };

    Choose("cbDeviceChoice", 0);
    EXPECT_EQ(enabled(), device);
    Choose("cbProfiles", 0);
    EXPECT_EQ(enabled(), profile);
    Choose("cbButtonChoice", 0);
    EXPECT_EQ(enabled(), button);
    SelectLine(0);
    EXPECT_EQ(enabled(),
              with(button, {"bModifyAction", "bRemoveAction", "bIndent", "bActionDown"}));
    SelectLine(1);
    EXPECT_EQ(enabled(), with(button, {"bModifyAction", "bRemoveAction", "bIndent", "bActionUp",
                                       "bActionDown", "bUnindent"}));
    SelectLine(2);
    EXPECT_EQ(enabled(), with(button, {"bModifyAction", "bRemoveAction", "bIndent", "bActionUp"}));

    // A device that cannot filter never offers the filter check box.
    ChooseButton(1, 0, 0);
    Names keyboard = button;
    keyboard.erase("cbFilterButton");
    EXPECT_EQ(enabled(), keyboard);

    // An edit enables Apply.
    Click("bAddAction");
    EXPECT_EQ(enabled(), with(keyboard, {"bApply"}));
}

TEST_F(ConfigurationWindow, AddsDuplicatesRenamesAndRemovesProfiles) {
    AddRemoteAndKeyboard();
    Open();
    TCVDevice& remote = editing[0];
    remote.Profiles[1].Buttons[0].PressedActions = {Line("music power", 0)};
    Choose("cbDeviceChoice", 0);
    Choose("cbProfiles", 1);
    auto* profiles = Find<QComboBox>("cbProfiles");

    Choose("cbButtonChoice", 2);  // "Mute pressed"

    // Add: a "New Profile" with the device's buttons and empty scripts, chosen at once:
    // it becomes the current profile, its buttons are listed and the button stays chosen.
    Click("bProfileAdd");
    EXPECT_THAT(Items("cbProfiles"), ElementsAre("Films", "Music", "Films", "New Profile"));
    EXPECT_EQ(profiles->currentIndex(), 3);
    EXPECT_EQ(remote.CurrentProfile, 3);
    EXPECT_EQ(Items("cbButtonChoice").size(), 8U);
    EXPECT_EQ(Find<QComboBox>("cbButtonChoice")->currentText(), "Mute pressed");
    EXPECT_EQ(window->ChosenEntry(), (TCVButtonIDAndType{2, EventType::Pressed}));
    EXPECT_TRUE(Find("bAddAction")->isEnabled());
    ASSERT_EQ(remote.Profiles[3].Buttons.size(), 4U);
    EXPECT_EQ(remote.Profiles[3].Buttons[0].Caption, "Power");
    EXPECT_TRUE(remote.Profiles[3].Buttons[0].PressedActions.empty());

    // Duplicate: a deep copy under the same name, chosen at once like a new profile.
    Choose("cbProfiles", 1);
    Choose("cbButtonChoice", 0);  // "Power pressed"
    Click("bProfileDuplicate");
    EXPECT_THAT(Items("cbProfiles"),
                ElementsAre("Films", "Music", "Films", "New Profile", "Music"));
    EXPECT_EQ(profiles->currentIndex(), 4);
    EXPECT_EQ(remote.CurrentProfile, 4);
    EXPECT_THAT(Lines(), ElementsAre(" music power"));
    remote.Profiles[4].Buttons[0].PressedActions[0].Caption = "changed";
    EXPECT_EQ(remote.Profiles[1].Buttons[0].PressedActions[0].Caption, "music power");

    // Rename: the input box starts on the old name; an emptied box keeps it.
    WhenModal([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), "New Name");
        EXPECT_EQ(input->labelText(), "Enter a new name");
        EXPECT_EQ(input->textValue(), "Music");
        input->setTextValue("Jazz");
        input->accept();
    });
    Click("bProfileRename");
    EXPECT_THAT(Items("cbProfiles"), ElementsAre("Films", "Music", "Films", "New Profile", "Jazz"));
    EXPECT_EQ(profiles->currentIndex(), 4);
    WhenModal([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        input->setTextValue("");
        input->accept();
    });
    Click("bProfileRename");
    EXPECT_EQ(remote.Profiles[4].Caption, "Jazz");
    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    Click("bProfileRename");
    EXPECT_EQ(remote.Profiles[4].Caption, "Jazz");

    // Remove: a profile after the current one goes and the current one stays; removing
    // the current profile makes the first one current.
    Click("bProfileAdd");
    EXPECT_EQ(remote.CurrentProfile, 5);
    Choose("cbProfiles", 1);
    profiles->setCurrentIndex(5);  // selected without being chosen, as after a rename
    Click("bProfileRemove");
    EXPECT_THAT(Items("cbProfiles"), ElementsAre("Films", "Music", "Films", "New Profile", "Jazz"));
    EXPECT_EQ(profiles->currentIndex(), -1);
    EXPECT_EQ(remote.CurrentProfile, 1);
    Choose("cbProfiles", 4);
    Click("bProfileRemove");
    EXPECT_THAT(Items("cbProfiles"), ElementsAre("Films", "Music", "Films", "New Profile"));
    EXPECT_EQ(remote.CurrentProfile, 0);

    // The last profile of a device gives way to a "New Profile".
    Choose("cbDeviceChoice", 1);
    Choose("cbProfiles", 0);
    Click("bProfileRemove");
    EXPECT_THAT(Items("cbProfiles"), ElementsAre("New Profile"));
    EXPECT_EQ(editing[1].CurrentProfile, 0);
    ASSERT_EQ(editing[1].Profiles[0].Buttons.size(), 2U);

    // Profile operations are no script edits, but OK saves them.
    EXPECT_FALSE(Find("bApply")->isEnabled());
    Click("bOk");
    EXPECT_EQ(window->result(), QDialog::Accepted);
    const TArrayOfCVDevice running = runtime.CatalogueSnapshot();
    ASSERT_EQ(running[0].Profiles.size(), 4U);
    EXPECT_EQ(running[0].Profiles[3].Caption, "New Profile");
    EXPECT_TRUE(std::filesystem::exists(tree.Base() / "Devices/a-remote/profiles/3.xml"));
    EXPECT_EQ(running[1].Profiles[0].Caption, "New Profile");
}

TEST_F(ConfigurationWindow, FilterCheckBoxSetsTheChosenButton) {
    AddRemoteAndKeyboard();
    Open();
    editing[0].Profiles[0].Buttons[1].Filtered = true;
    ChooseButton(0, 0, 2);  // "Mute pressed"
    auto* filter = Find<QCheckBox>("cbFilterButton");
    EXPECT_TRUE(filter->isChecked());
    Choose("cbButtonChoice", 0);  // "Power pressed"
    EXPECT_FALSE(filter->isChecked());
    EXPECT_FALSE(Find("bApply")->isEnabled());

    filter->click();
    EXPECT_TRUE(editing[0].Profiles[0].Buttons[0].Filtered);
    EXPECT_TRUE(window->Modified());
    EXPECT_TRUE(Find("bApply")->isEnabled());
    EXPECT_FALSE(editing[0].Profiles[1].Buttons[0].Filtered) << "only the current profile";
}

// The editing copy shares its button tables with the catalogue in service: showing a
// button and its script keeps them shared, and only a change makes the changed table
// the editing copy's own, never seen in service.
TEST_F(ConfigurationWindow, ShowingAButtonSharesItsTableAndAChangeStaysInTheEditingCopy) {
    AddRemoteAndKeyboard();
    Open();
    const TArrayOfCVDevice running = runtime.CatalogueSnapshot();
    const auto shared = [&](std::size_t profile) {
        return editing[0].Profiles[profile].Buttons.SharesWith(
            running[0].Profiles[profile].Buttons);
    };
    ChooseButton(0, 0, 0);  // "Power pressed"
    EXPECT_TRUE(shared(0));

    Find<QCheckBox>("cbFilterButton")->click();
    EXPECT_FALSE(shared(0));
    EXPECT_TRUE(shared(1));
    EXPECT_TRUE(editing[0].Profiles[0].Buttons[0].Filtered);
    EXPECT_FALSE(runtime.CatalogueSnapshot()[0].Profiles[0].Buttons[0].Filtered);
}

TEST_F(ConfigurationWindow, ListsTheScriptWithIndentationAndIcons) {
    AddRemoteAndKeyboard();
    Open();
    editing[0].Profiles[0].Buttons[0].PressedActions = {Line("if", 0, "", "1616condition.bmp"),
                                                        Line("deep", 3, "", "no-such-icon.bmp")};
    ChooseButton(0, 0, 0);
    EXPECT_THAT(Lines(), ElementsAre(" if", "       deep"));
    const auto* list = Find<QTreeWidget>("lvActions");
    EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());
    // A line whose icon is missing shows a blank in its place.
    const QImage blank = list->topLevelItem(1)->icon(0).pixmap(16, 16).toImage();
    ASSERT_FALSE(blank.isNull());
    for (int y = 0; y < blank.height(); ++y) {
        for (int x = 0; x < blank.width(); ++x) {
            ASSERT_EQ(qAlpha(blank.pixel(x, y)), 0) << x << ", " << y;
        }
    }
    EXPECT_EQ(SelectedLine(), -1);
}

TEST_F(ConfigurationWindow, LinesWithAndWithoutIconStartTheirTextInOneColumn) {
    AddRemoteAndKeyboard();
    Open();
    editing[0].Profiles[0].Buttons[0].PressedActions = {Line("same", 0, "", "1616condition.bmp"),
                                                        Line("same", 0, "", "no-such-icon.bmp")};
    ChooseButton(0, 0, 0);
    auto* list = Find<QTreeWidget>("lvActions");
    const QImage view = list->viewport()->grab().toImage();
    const QRect withIcon = list->visualItemRect(list->topLevelItem(0));
    const QRect without = list->visualItemRect(list->topLevelItem(1));
    ASSERT_EQ(withIcon.height(), without.height());
    // Right of the icon column both lines look alike: their texts start together.
    const int textColumn = 2 * list->iconSize().width();
    const auto textPart = [&](const QRect& line) {
        return view.copy(textColumn, line.top(), view.width() - textColumn, line.height());
    };
    EXPECT_EQ(textPart(withIcon), textPart(without));
}

TEST_F(ConfigurationWindow, ADoubleClickOnALineModifiesIt) {
    AddRemoteAndKeyboard();
    Open();
    editing[0].Profiles[0].Buttons[0].PressedActions = {Line("first", 0),
                                                        Line("second", 1, "mouse|wheelup")};
    ChooseButton(0, 0, 0);
    editorAnswer = [](TCVAction& action, bool) {
        action.Caption = "changed";
        return true;
    };
    auto* list = Find<QTreeWidget>("lvActions");
    const QPoint second = list->visualItemRect(list->topLevelItem(1)).center();
    // The first click of a double click, then the second, which the system reports
    // as a double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(editorsOpened, 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(editorsOpened, 1);
    EXPECT_TRUE(editorSawModify);
    EXPECT_EQ(editorSaw, Line("second", 1, "mouse|wheelup"));
    EXPECT_THAT(Lines(), ElementsAre(" first", "   changed"));
}

TEST_F(ConfigurationWindow, EditsTheListLineByLine) {
    AddRemoteAndKeyboard();
    Open();
    TCVActionArray& script = editing[0].Profiles[0].Buttons[0].PressedActions;
    script = {Line("cond", 0), Line("act", 1), Line("other", 0)};
    ChooseButton(0, 0, 0);
    auto* list = Find<QTreeWidget>("lvActions");

    struct Step {
        int line;            // selected before the click
        const char* button;  // clicked
        std::vector<std::string> lines;
        int selected;  // afterwards
    };
    const std::vector<Step> steps = {
        // Down swaps two records whole: the indented line does not follow its condition.
        {0, "bActionDown", {"   act", " cond", " other"}, 1},
        {1, "bActionDown", {"   act", " other", " cond"}, 2},
        {2, "bActionDown", {"   act", " other", " cond"}, 2},  // the last line: disabled
        {2, "bActionUp", {"   act", " cond", " other"}, 1},
        {0, "bActionUp", {"   act", " cond", " other"}, 0},  // the first line: disabled
        {1, "bIndent", {"   act", "   cond", " other"}, 1},
        {0, "bIndent", {"     act", "   cond", " other"}, 0},
        {0, "bUnindent", {"   act", "   cond", " other"}, 0},
        {2, "bUnindent", {"   act", "   cond", " other"}, 2},  // at 0: disabled
        {1, "bRemoveAction", {"   act", " other"}, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.button << " on line " << step.line);
        SelectLine(step.line);
        Click(step.button);
        EXPECT_EQ(Lines(), step.lines);
        EXPECT_EQ(SelectedLine(), step.selected);
        if (step.selected >= 0) {
            EXPECT_EQ(list->currentItem(), list->topLevelItem(step.selected));
        }
    }
    EXPECT_EQ(script[0].Indentation, 1);
    EXPECT_EQ(script[0].Caption, "act");
    EXPECT_TRUE(window->Modified());

    // Indent stops at the deepest level an action can have.
    script = {Line("deepest", 255)};
    Choose("cbButtonChoice", 0);
    SelectLine(0);
    Click("bIndent");
    EXPECT_EQ(script[0].Indentation, 255);

    // Removing the only line leaves an empty script.
    SelectLine(0);
    Click("bRemoveAction");
    EXPECT_TRUE(script.empty());
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(ConfigurationWindow, AddsAndModifiesThroughTheActionEditor) {
    AddRemoteAndKeyboard();
    AddDevice("c-pad", "<name>Pad</name><devicetype>PRESSREPEATUNPRESS</devicetype>",
              Button("Play", 5, "rectangle|0|0|5|5"));
    Open();
    TCVFilterDeviceButton& play = editing[2].Profiles[0].Buttons[0];

    // Add, cancelled: the script stays as it was, yet Apply is offered.
    ChooseButton(2, 0, 1);  // "Play repeated"
    Click("bAddAction");
    EXPECT_EQ(editorsOpened, 1);
    EXPECT_FALSE(editorSawModify);
    EXPECT_EQ(editorSaw, TCVAction{});
    EXPECT_TRUE(play.RepeatedActions.empty());
    EXPECT_TRUE(Find("bApply")->isEnabled());

    // Add, accepted: appended to the script of the chosen event type.
    editorAnswer = [](TCVAction& action, bool) {
        action = TCVAction{kActionKind, "Run it", "execute-program|a|b|c", 0, "1616run.bmp"};
        return true;
    };
    Click("bAddAction");
    Choose("cbButtonChoice", 2);  // "Play unpressed"
    Click("bAddAction");
    EXPECT_EQ(play.RepeatedActions.size(), 1U);
    EXPECT_EQ(play.UnpressedActions.size(), 1U);
    EXPECT_TRUE(play.PressedActions.empty());
    EXPECT_THAT(Lines(), ElementsAre(" Run it"));
    EXPECT_EQ(SelectedLine(), -1);

    // Modify gives the editor a copy of the line and puts the answer in its place,
    // indentation included.
    play.UnpressedActions = {Line("first", 0), Line("second", 2, "old")};
    Choose("cbButtonChoice", 2);
    SelectLine(1);
    editorAnswer = [](TCVAction& action, bool) {
        action.Caption = "changed";
        return true;
    };
    Click("bModifyAction");
    EXPECT_TRUE(editorSawModify);
    EXPECT_EQ(editorSaw, Line("second", 2, "old"));
    EXPECT_EQ(play.UnpressedActions[1], Line("changed", 2, "old"));
    EXPECT_THAT(Lines(), ElementsAre(" first", "     changed"));

    editorAnswer = [](TCVAction& action, bool) {
        action.Caption = "dropped";
        return false;
    };
    SelectLine(0);
    Click("bModifyAction");
    EXPECT_EQ(play.UnpressedActions[0], Line("first", 0));
}

TEST_F(ConfigurationWindow, ApplyPutsTheScriptInServiceAndCancelKeepsWhatWasApplied) {
    AddRemoteAndKeyboard();
    Open();
    ChooseButton(0, 0, 0);
    editorAnswer = [](TCVAction& action, bool) {
        action = TCVAction{kActionKind, "Set", "variable-set|applied|yes", 0, ""};
        return true;
    };
    Click("bAddAction");
    runtime.HandleDriverEvent(0, "set|1");
    EXPECT_EQ(runtime.Variables().Value("applied"), "") << "not saved yet";

    Click("bApply");
    EXPECT_FALSE(window->Modified());
    EXPECT_FALSE(Find("bApply")->isEnabled());
    EXPECT_EQ(pushTimer.starts, 2) << "the filter flags are pushed again";
    runtime.HandleDriverEvent(0, "set|1");
    EXPECT_EQ(runtime.Variables().Value("applied"), "yes");
    EXPECT_TRUE(std::filesystem::exists(tree.Base() / "Devices/a-remote/profiles/0.xml"));

    // Further edits, then Cancel: what Apply saved stays running.
    editorAnswer = [](TCVAction& action, bool) {
        action = TCVAction{kActionKind, "Set", "variable-set|cancelled|yes", 0, ""};
        return true;
    };
    SelectLine(0);
    Click("bModifyAction");
    Click("bCancel");
    QMessageBox* question = ShownBox("DiscardChanges");
    ASSERT_NE(question, nullptr);
    question->button(QMessageBox::Discard)->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    runtime.HandleDriverEvent(0, "set|1");
    EXPECT_EQ(runtime.Variables().Value("cancelled"), "");
    EXPECT_EQ(runtime.CatalogueSnapshot()[0].Profiles[0].Buttons[0].PressedActions[0].Command,
              "variable-set|applied|yes");
}

TEST_F(ConfigurationWindow, ASaveThatFailsKeepsTheWindowAndItsEdits) {
    AddRemoteAndKeyboard();
    Open();
    // A file where the profiles folder should be: no one can write into it, root neither.
    const auto profiles = tree.Base() / "Devices/a-remote/profiles";
    std::filesystem::remove_all(profiles);
    testing::DeviceTree::Write(profiles, "not a folder");

    ChooseButton(0, 0, 0);
    Find<QCheckBox>("cbFilterButton")->click();
    Click("bApply");
    auto* box = window->findChild<QMessageBox*>("SaveError");
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->text().toStdString(), HasSubstr("a-remote/profiles"));
    EXPECT_TRUE(window->Modified());
    EXPECT_TRUE(Find("bApply")->isEnabled());
    delete box;

    Click("bOk");
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window->findChild<QMessageBox*>("SaveError"), nullptr);
    EXPECT_TRUE(editing[0].Profiles[0].Buttons[0].Filtered);
    EXPECT_FALSE(runtime.CatalogueSnapshot()[0].Profiles[0].Buttons[0].Filtered);
    EXPECT_EQ(pushTimer.starts, 1);
}

TEST_F(ConfigurationWindow, LayoutHoldsTogetherAtItsSizeAndLarger) {
    AddRemoteAndKeyboard();
    Open();
    Choose("cbDeviceChoice", 0);
    EXPECT_EQ(window->size(), QSize(738, 544));
    for (const QSize size : {QSize(738, 544), QSize(1000, 760)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
        window->resize(size);
        QApplication::processEvents();
        std::vector<QWidget*> controls;
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && !child->objectName().isEmpty()) {
                controls.push_back(child);
            }
        }
        ASSERT_EQ(controls.size(), 25U);
        for (QWidget* control : controls) {
            EXPECT_TRUE(window->rect().contains(control->geometry()))
                << control->objectName().toStdString();
            EXPECT_GE(control->width(), control->minimumSizeHint().width())
                << control->objectName().toStdString();
            for (QWidget* other : controls) {
                if (other != control) {
                    EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                        << control->objectName().toStdString() << " and "
                        << other->objectName().toStdString();
                }
            }
        }
    }
    EXPECT_GT(Find("lvActions")->height(), 300);
    EXPECT_EQ(Find("pName")->size(), QSize(249, 385));
}

// The tray stays usable while the window is open: a save keeps the profiles switched
// there, except where the user chose a profile in the window.
TEST_F(ConfigurationWindow, ASaveKeepsTheProfilesSwitchedWhileTheWindowWasOpen) {
    AddRemoteAndKeyboard();
    Open();
    runtime.SwitchProfile(0, 2);
    editorAnswer = [](TCVAction& action, bool) {
        action = Line("typed", 0, "keyboard|event|65|False|False|False|False|0");
        return true;
    };
    ChooseButton(1, 0, 0);
    Click("bAddAction");
    Click("bApply");
    TArrayOfCVDevice running = runtime.CatalogueSnapshot();
    EXPECT_EQ(running[0].CurrentProfile, 2);
    EXPECT_EQ(running[1].Profiles[0].Buttons[0].PressedActions.size(), 1U);

    Choose("cbDeviceChoice", 0);
    Choose("cbProfiles", 1);
    runtime.SwitchProfile(0, 0);
    Click("bOk");
    EXPECT_EQ(runtime.CatalogueSnapshot()[0].CurrentProfile, 1);
}

// Cancel, Esc and the close box close at once when nothing is unsaved, and otherwise
// only once the user agrees to discard the changes.
TEST_F(ConfigurationWindow, ClosingWithUnsavedChangesAsksFirst) {
    AddRemoteAndKeyboard();
    Open();
    const std::vector<std::pair<const char*, std::function<void()>>> closers = {
        {"Cancel", [this] { Click("bCancel"); }},
        {"Esc", [this] { QTest::keyClick(window.get(), Qt::Key_Escape); }},
        {"close box", [this] { window->close(); }},
    };
    for (const auto& [how, close] : closers) {
        SCOPED_TRACE(how);

        // Choosing profiles and buttons, and an editor left with Cancel, change nothing.
        ShowWindow();
        ChooseButton(0, 1, 0);
        Click("bAddAction");
        close();
        EXPECT_EQ(ShownBox("DiscardChanges"), nullptr);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);

        // An edit: the window asks, and stays with its edit when the user says no.
        ShowWindow();
        const bool running = editing[0].Profiles[0].Buttons[0].Filtered;
        ChooseButton(0, 0, 0);
        Find<QCheckBox>("cbFilterButton")->click();
        close();
        QMessageBox* question = ShownBox("DiscardChanges");
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(window->isVisible());
        question->button(QMessageBox::Cancel)->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_NE(editing[0].Profiles[0].Buttons[0].Filtered, running);

        close();
        question = ShownBox("DiscardChanges");
        ASSERT_NE(question, nullptr);
        question->button(QMessageBox::Discard)->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_EQ(runtime.CatalogueSnapshot()[0].Profiles[0].Buttons[0].Filtered, running);

        // A profile operation counts too; what Apply saved does not.
        ShowWindow();
        Choose("cbDeviceChoice", 1);
        Click("bProfileAdd");
        close();
        ASSERT_NE(ShownBox("DiscardChanges"), nullptr);
        ShownBox("DiscardChanges")->button(QMessageBox::Cancel)->click();
        Click("bOk");
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Accepted);
        ShowWindow();
        ChooseButton(0, 0, 0);
        Find<QCheckBox>("cbFilterButton")->click();
        Click("bApply");
        close();
        EXPECT_EQ(ShownBox("DiscardChanges"), nullptr);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(ConfigurationWindow, ProblemsThatDidNotStopTheSaveAreShown) {
    AddRemoteAndKeyboard();
    // An old profile file that cannot be set aside: a folder has its backup's name.
    tree.AddProfile("a-remote", "old.xml", "Old", "");
    std::filesystem::create_directories(tree.Base() / "Devices/a-remote/profiles/old.xml.bak/in");
    Open();
    ChooseButton(0, 0, 0);
    Find<QCheckBox>("cbFilterButton")->click();

    Click("bApply");
    QMessageBox* warnings = ShownBox("SaveWarnings");
    ASSERT_NE(warnings, nullptr);
    EXPECT_THAT(warnings->text().toStdString(), HasSubstr("old.xml"));
    EXPECT_FALSE(window->Modified()) << "the save went through";
    EXPECT_TRUE(runtime.CatalogueSnapshot()[0].Profiles[0].Buttons[0].Filtered);
    warnings->button(QMessageBox::Ok)->click();

    // OK closes the window once the user has read them.
    Find<QCheckBox>("cbFilterButton")->click();
    Click("bOk");
    warnings = ShownBox("SaveWarnings");
    ASSERT_NE(warnings, nullptr);
    EXPECT_TRUE(window->isVisible());
    warnings->button(QMessageBox::Ok)->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(runtime.CatalogueSnapshot()[0].Profiles[0].Buttons[0].Filtered);

    // A save without problems shows nothing.
    std::filesystem::remove_all(tree.Base() / "Devices/a-remote/profiles/old.xml.bak");
    ShowWindow();
    Choose("cbDeviceChoice", 0);
    Click("bOk");
    EXPECT_EQ(ShownBox("SaveWarnings"), nullptr);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ConfigurationWindow, TheMakersPageNamesItsAddressWhenNoBrowserStarts) {
    Open();
    QObject refusing;  // a handler without the slot: the page cannot be opened
    QDesktopServices::setUrlHandler("https", &refusing, "NoSuchSlot");
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Find("lNoDevices"), &release);
    QDesktopServices::unsetUrlHandler("https");
    QMessageBox* box = ShownBox("WebPageError");
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->text().toStdString(), HasSubstr("https://example.org/devices"));
}

}  // namespace
}  // namespace corvane

#include "configuration_window_test.moc"
