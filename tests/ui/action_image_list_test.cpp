#include "ui/widgets/action_image_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/device_tree.h"

namespace corvane {
namespace {

class ActionImageListTest : public ::testing::Test {
  protected:
    ActionImageListTest() { std::filesystem::create_directories(images); }
    void AddIcon(const char* name) {
        std::filesystem::copy_file(CORVANE_IMAGES_FOLDER "/1616run.bmp", images / name);
    }

    testing::DeviceTree tree;
    std::filesystem::path images = tree.Base() / "images";
    TCVActionImageList list{images};
};

TEST_F(ActionImageListTest, LoadsEachIconOnceWhateverTheLetterCase) {
    AddIcon("1616run.bmp");
    AddIcon("1616mouse.bmp");
    EXPECT_EQ(list.IndexOfImage("1616mouse.bmp"), 0);
    EXPECT_EQ(list.IndexOfImage("1616run.bmp"), 1);
    EXPECT_EQ(list.IndexOfImage("1616run.bmp"), 1);
    EXPECT_EQ(list.IndexOfImage("1616RUN.BMP"), 1);
    EXPECT_EQ(list.Images().size(), 2);
    EXPECT_EQ(list.Images()[0].size(), QSize(16, 16));
}

TEST_F(ActionImageListTest, MissingOrUnreadableIconsAreLookedForAgain) {
    EXPECT_EQ(list.IndexOfImage("later.bmp"), -1);
    EXPECT_EQ(list.IndexOfImage(""), -1);
    EXPECT_EQ(list.IndexOfImage("../images/later.bmp"), -1);
    testing::DeviceTree::Write(images / "broken.bmp", "not a picture");
    EXPECT_EQ(list.IndexOfImage("broken.bmp"), -1);

    AddIcon("later.bmp");
    EXPECT_EQ(list.IndexOfImage("later.bmp"), 0);
    EXPECT_TRUE(list.Images().size() == 1);
}

}  // namespace
}  // namespace corvane
