// The in-game file picker over a real folder standing for the user's storage: the order of the
// rows, hidden files, sizes, going down and up, and what it refuses: folders and links that lead
// out of the user's folder, pipes, and files too large to attach.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "brisora/global/Assets.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/FilePickerWidget.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "nubo/core/wrappers/Attachment.h"
#include "nubo/core/wrappers/AttachmentPickerCallback.h"
#include "support/TempFolder.h"

namespace brisora {
namespace {

using ui::popups::FilePickerWidget;

// Stands in for the code that asked for a file and keeps what the picker reports, so a test can
// count after each tap. Each accept adds one entry to both lists, so equal indexes belong to the
// same attachment.
class RecordingPickerCallback : public nubo::core::wrappers::AttachmentPickerCallback {
public:
    void onAccept(std::shared_ptr<nubo::core::wrappers::Attachment> attachment) override {
        // An attachment with an empty path is recorded by its name, so both lists still grow by
        // one.
        accepted.push_back(attachment->getPath().empty() ? attachment->getName() : attachment->getPath());
        names.push_back(attachment->getName());
    }
    void onCancel() override { ++cancels; }
    std::vector<std::string> accepted;
    std::vector<std::string> names;
    int cancels = 0;
};

// Replaces whatever the path held. The stream is closed when the function returns, so the full
// size is on disk before a picker reads the folder. The parent folder has to exist first; a count
// of 0 leaves an empty file.
void writeBytes(const std::string& path, size_t count) {
    std::ofstream out(path, std::ios::binary);
    out << std::string(count, 'x');
}

// Keeps the order of the pane's items, so comparing two results checks both which rows there are
// and how they are sorted. The names are copies and outlast a change of folder.
std::vector<std::string> shownNames(const FilePickerWidget& picker) {
    std::vector<std::string> names;
    for (const auto& item : picker.getPane()->getItems()) names.push_back(item->getShownName());
    return names;
}

// Gives the first row of that name, or nullptr when none is listed. The rows differ from folder to
// folder, so the tests look a row up again for each tap instead of keeping it.
std::shared_ptr<FilePickerWidget::Item> row(const FilePickerWidget& picker, const std::string& name) {
    for (const auto& item : picker.getPane()->getItems()) {
        if (item->getShownName() == name) return item;
    }
    return nullptr;
}

/// The user's folder of the bed with two folders, files of known sizes, a hidden file, a link to
/// a folder inside and one to a folder outside it.
class FilePickerWidgetTest : public ::testing::Test {
protected:
    // Builds the whole tree before the test body makes its picker. A failed ASSERT here keeps the
    // body from running on a half-built folder.
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        home = doz::Doz::files->getExternalStoragePath();
        std::filesystem::create_directory(home + "/b");
        std::filesystem::create_directory(home + "/A");
        // The sizes sit around the step from bytes to kilobytes: 1023 is the last one below 1024,
        // and 1536 is 1.5 times 1024.
        writeBytes(home + "/c.txt", 1023);
        writeBytes(home + "/B.png", 1536);
        writeBytes(home + "/A/one.txt", 1024);
        writeBytes(home + "/.secret", 10);
        std::filesystem::create_directory(outside.path() + "/private");
        writeBytes(outside.path() + "/private/key.txt", 5);
        // The link's own path lies under the user's folder; only its resolved target shows that it
        // leads out.
        std::filesystem::create_directory_symlink(outside.path() + "/private", home + "/escape");
        std::filesystem::create_symlink(outside.path() + "/private/key.txt", home + "/key-link.txt");
        // This link's target stays inside, so it has to be listed, which shows that links are not
        // refused as such.
        std::filesystem::create_directory_symlink(home + "/A", home + "/inner");
        // Opening a pipe for reading normally waits until someone writes to it, so a picker that
        // treated it as a file could hang.
        ASSERT_EQ(::mkfifo((home + "/pipe").c_str(), 0600), 0);
        // Sparse: the size is what counts, not the bytes on the disk.
        writeBytes(home + "/big.bin", 0);
        // One byte over the cap, the smallest size that has to be refused.
        std::filesystem::resize_file(home + "/big.bin", FilePickerWidget::kMaxAttachmentBytes + 1);
    }

    testsupport::PopupBed bed;
    doz::support::TempFolder outside;
    std::string home;
};

TEST_F(FilePickerWidgetTest, ListsFoldersFirstIgnoringCaseWithoutHiddenFilesOrLinksLeadingOut) {
    auto picker = std::make_shared<FilePickerWidget>();
    // Each unwanted name is checked on its own first, so a failure tells which rule broke before
    // the whole list is compared.
    for (const auto& name : shownNames(*picker)) {
        EXPECT_NE(name, ".secret");
        EXPECT_NE(name, "escape") << "a link out of the user's folder";
        EXPECT_NE(name, "key-link.txt") << "a link out of the user's folder";
        EXPECT_NE(name, "pipe") << "only folders and regular files";
    }
    // In one common alphabet "inner" would come last, after "c.txt"; it stands third because
    // folders form the first group and a link to a folder counts as one.
    const std::vector<std::string> expected{"A", "b", "inner", "B.png", "big.bin", "c.txt"};
    EXPECT_EQ(shownNames(*picker), expected) << "no '..' above the user's folder";
    EXPECT_EQ(row(*picker, "c.txt")->getSizeLabel()->getTextUtf8(), "1023 B");
    EXPECT_EQ(row(*picker, "B.png")->getSizeLabel()->getTextUtf8(), "1.5 KB");
    // A folder's row has no size label at all, so code that reads it must check for null.
    EXPECT_EQ(row(*picker, "A")->getSizeLabel(), nullptr);
    // Each row is 60 high: the six rows listed here make 360.
    EXPECT_FLOAT_EQ(picker->getPane()->getPrefHeight(), 60.0f * static_cast<float>(picker->getPane()->getItems().size()));

    const auto before = shownNames(*picker);
    // The outside folder is tried by its real path and then through the link under the user's
    // folder. Each try logs one refusal, hence 2, and the rows stay as they were.
    picker->changeDirectory(doz::Doz::files->absolute(outside.path()));
    picker->changeDirectory(doz::Doz::files->absolute(home + "/escape"));
    EXPECT_EQ(shownNames(*picker), before) << "folders outside are refused";
    EXPECT_EQ(bed.logged("FilePicker. Refused a folder outside the user's folder"), 2);
    picker->dispose();
}

TEST_F(FilePickerWidgetTest, TapsOpenFoldersGoUpAndHandOverFilesUpToTheCap) {
    auto picker = std::make_shared<FilePickerWidget>();
    auto callback = std::make_shared<RecordingPickerCallback>();
    picker->setCallback(callback);
    picker->setSize(560, 900);
    bed.place(picker);
    bed.screenshot("file-picker");

    bed.tap(*row(*picker, "A")->getButton());
    // The ".." row appears once the picker is below the user's folder, and comes before the files.
    EXPECT_EQ(shownNames(*picker), (std::vector<std::string>{"..", "one.txt"}));
    bed.settle();
    bed.tap(*row(*picker, "..")->getButton());
    EXPECT_NE(row(*picker, "c.txt"), nullptr) << "back in the user's folder";
    bed.frame();
    bed.settle();
    bed.tap(*row(*picker, "c.txt")->getButton());
    ASSERT_EQ(callback->names.size(), 1u);
    EXPECT_EQ(callback->names[0], "c.txt");

    bed.settle();
    bed.tap(*row(*picker, "big.bin")->getButton());
    // The count is still 1 from "c.txt": the tap on the large file reached the log but not the
    // callback.
    EXPECT_EQ(callback->names.size(), 1u) << "too large";
    EXPECT_EQ(bed.logged("FilePicker. File too large"), 1);

    // A listed file replaced by a pipe before the tap is refused, not handed over.
    std::filesystem::remove(home + "/c.txt");
    // The picker still shows the row from its earlier listing while the path now names a pipe, so
    // the refusal can only come from a check made at the tap.
    ASSERT_EQ(::mkfifo((home + "/c.txt").c_str(), 0600), 0);
    bed.settle();
    bed.tap(*row(*picker, "c.txt")->getButton());
    EXPECT_EQ(callback->names.size(), 1u) << "not a readable file";
    EXPECT_EQ(bed.logged("FilePicker. Not a readable file"), 1);

    bed.settle();
    bed.tap(*picker->getCancelButton());
    EXPECT_EQ(callback->cancels, 1);
    picker->dispose();
}

// The list scrolls up and down only, from the picker's top to 15 above the centred CANCEL
// button; rows stack from the top, each a square icon with the name on the upper half of a file's
// row and its size on the lower half.
TEST_F(FilePickerWidgetTest, RowsStackFromTheTopWithTheirIconNameAndSizeAboveTheCancelButton) {
    auto picker = std::make_shared<FilePickerWidget>();
    picker->setSize(560, 900);
    bed.place(picker);
    const auto& cancel = *picker->getCancelButton();
    // Half of the 560 the picker was given as its width.
    EXPECT_FLOAT_EQ(cancel.getX() + cancel.getWidth() / 2, 280) << "centred";
    EXPECT_FLOAT_EQ(cancel.getY(), 5);
    const auto& scroll = *picker->getScrollPane();
    EXPECT_TRUE(scroll.isScrollingDisabledX());
    EXPECT_FALSE(scroll.isScrollingDisabledY());
    EXPECT_FLOAT_EQ(scroll.getY(), cancel.getHeight() + 15) << "15 over the button's height";
    EXPECT_FLOAT_EQ(scroll.getTop(), 900);

    const auto& items = picker->getPane()->getItems();
    ASSERT_GE(items.size(), 2u);
    // Heights count upwards from the bottom, so the first row's top equals the pane's height and
    // the next row's top is the first one's bottom.
    EXPECT_FLOAT_EQ(items[0]->getTop(), picker->getPane()->getHeight()) << "the first row at the top";
    EXPECT_FLOAT_EQ(items[1]->getTop(), items[0]->getY());
    const auto file = row(*picker, "c.txt");
    ASSERT_NE(file, nullptr);
    const auto& icon = *file->getIcon();
    EXPECT_FLOAT_EQ(icon.getWidth(), file->getHeight()) << "a square as high as the row";
    EXPECT_FLOAT_EQ(icon.getHeight(), file->getHeight());
    const auto& name = *file->getNameLabel();
    const auto& size = *file->getSizeLabel();
    EXPECT_GT(name.getY(), size.getY()) << "the name over the size";
    EXPECT_FLOAT_EQ(name.getX(), icon.getRight() + 8);
    // In a row 60 high this is 3.6 from the bottom.
    EXPECT_FLOAT_EQ(size.getY(), 0.06f * file->getHeight());
    // Gives a null region when the image holds another kind of drawable, so the comparison fails
    // instead of the test crashing.
    const auto pictureOf = [](const doz::scenes::scene2d::ui::Image& image) {
        const auto drawable = std::dynamic_pointer_cast<doz::scenes::scene2d::utils::TextureRegionDrawable>(image.getDrawable());
        return drawable != nullptr ? drawable->getRegion() : nullptr;
    };
    EXPECT_EQ(pictureOf(icon), global::Assets::texFileBlank) << "a file's icon";
    ASSERT_NE(row(*picker, "A"), nullptr);
    EXPECT_EQ(pictureOf(*row(*picker, "A")->getIcon()), global::Assets::texFileDirectory) << "a folder's icon";
    picker->dispose();
}

}  // namespace
}  // namespace brisora
