/*
 * Builds a touch-driven folder browser whose list is replaced as a whole each time a folder is
 * opened. A tap runs from the row's button through its onClick to the picker's onItemClicked,
 * which either lists another folder or hands an attachment to the callback. The resolved start
 * folder is kept as the boundary, and paths are tested against it both when rows are made and when
 * one is tapped, because the disk can change in between. The constructor has to set that boundary
 * before the first listing, since nothing counts as inside an empty one. The language listener
 * refers to the picker and is therefore removed by dispose, which the destructor also runs.
 */
#include "brisora/ui/popups/FilePickerWidget.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/wrappers/AbstractUtility.h"
#include "nubo/core/wrappers/Attachment.h"
#include "nubo/core/wrappers/AttachmentPickerCallback.h"

namespace brisora::ui::popups {

namespace filepickerdetail {
std::shared_ptr<doz::scenes::scene2d::ui::Label> rowLabel(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font,
                                                          const std::string& text) {
    using doz::scenes::scene2d::ui::Label;
    auto label = Label::create(text, std::make_shared<Label::LabelStyle>(font, doz::graphics::Color::WHITE));
    label->setAlignment(doz::utils::Align::left);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

/// The real path (links resolved); empty when the file cannot be resolved.
std::string realPathOf(const std::string& path) {
    // The error_code overload reports a missing file or a broken link through the return value
    // instead of throwing, and callers take the empty string as a refusal.
    std::error_code error;
    const auto real = std::filesystem::canonical(path, error);
    return error ? std::string() : real.string();
}

/// Whether the path (links resolved) is a regular file: pipes, sockets and devices are not, and
/// reading one could wait for ever.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && !error;
}

// Orders names byte by byte with case folded, so "a.txt" comes before "B.txt". The cast to
// unsigned char is needed because std::tolower is undefined for negative values, which the bytes
// of UTF-8 names can be where char is signed.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

/// A row whose taps go to its picker, which owns the row through its pane.
class PickerItem : public FilePickerWidget::Item {
public:
    PickerItem(doz::files::FileHandle file, const std::string& shownName, bool directory,
               std::function<void(const Item&)> clicked)
        : Item(std::move(file), shownName, directory), clicked(std::move(clicked)) {}
    void onClick() override { clicked(*this); }

private:
    std::function<void(const Item&)> clicked;
};
}  // namespace filepickerdetail

// Only files get a size label; for folders it stays null, and layout relies on that to choose
// between one and two lines. The icon and labels are not touchable, so a tap on them reaches the
// button underneath. getFileDrawable and getFileSizeString are called during construction, when a
// subclass's override is not yet in effect, so these versions are the ones used here.
FilePickerWidget::Item::Item(doz::files::FileHandle handle, const std::string& shownName, bool isFolder)
    : file(std::move(handle)), directory(isFolder) {
    using doz::scenes::scene2d::ui::Button;
    auto style = std::make_shared<Button::ButtonStyle>();
    style->up = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texBlackDot);
    button = Button::create(style);
    addActor(button);
    icon = doz::scenes::scene2d::ui::Image::create(getFileDrawable());
    icon->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(icon);
    name = filepickerdetail::rowLabel(global::Assets::font24, shownName);
    // A name too long for its box is shortened with an ellipsis instead of running out of the row.
    name->setEllipsis(true);
    addActor(name);
    if (!directory) {
        size = filepickerdetail::rowLabel(global::Assets::font18, getFileSizeString());
        addActor(size);
    }
    // onClick is looked up at the time of the tap, so a subclass's override runs even though the
    // listener is attached in this constructor.
    widgets::common::GuardedClickListener::on(button, [this] { onClick(); });
}

std::shared_ptr<doz::scenes::scene2d::utils::Drawable> FilePickerWidget::Item::getFileDrawable() {
    return std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(
        directory ? global::Assets::texFileDirectory : global::Assets::texFileBlank);
}

std::string FilePickerWidget::Item::getFileSizeString() {
    return Utility::getStringWithUnitForBytes(static_cast<double>(file.length()));
}

std::string FilePickerWidget::Item::getShownName() const { return name->getTextUtf8(); }

// The icon is a square as high as the row, and the text takes the rest. In a row of 400 by 60 the
// text starts at 68 and is 332 wide.
void FilePickerWidget::Item::layout() {
    WidgetGroup::layout();
    const float width = getWidth();
    const float height = getHeight();
    button->setBounds(0, 0, width, height);
    icon->setBounds(0, 0, height, height);
    const float textX = icon->getRight() + iconNameOffset;
    const float textWidth = width - iconNameOffset - icon->getWidth();
    if (size != nullptr) {
        // With a height of 60 the margin is 3.6 at top and bottom and each label is 28.2 high, the
        // name starting at 28.2 and the size at 3.6.
        const float a = 0.06f * height;
        const float half = (height - a) / 2;
        name->setBounds(textX, height - a - half, textWidth, half);
        size->setBounds(textX, a, textWidth, half);
    } else {
        name->setBounds(textX, 0, textWidth, height);
    }
}

void FilePickerWidget::Pane::setItems(std::vector<std::shared_ptr<Item>> list) {
    // The old rows must go first: clearItems finds the actors to remove through the list that the
    // next step overwrites.
    clearItems();
    items = std::move(list);
    for (const auto& item : items) addActor(item);
    calculatePrefSizes();
    layout();
}

void FilePickerWidget::Pane::clearItems() {
    if (items.empty()) return;
    for (const auto& item : items) removeActor(item.get());
    items.clear();
    calculatePrefSizes();
    layout();
}

void FilePickerWidget::Pane::calculatePrefSizes() {
    prefWidth = 0;
    prefHeight = 0;
    // Besides leaving both sizes at zero, this return keeps items.size() - 1 below from wrapping
    // round to a huge unsigned value.
    if (items.empty()) return;
    for (const auto& item : items) {
        prefWidth = std::max(prefWidth, item->getPrefWidth());
        prefHeight += item->getPrefHeight();
    }
    // Spacing lies between rows only, hence one gap fewer than rows. Three rows of 60 with the
    // default spacings of 0 give 180.
    prefHeight += topSpacing + midSpacing * static_cast<float>(items.size() - 1) + botSpacing;
    invalidateHierarchy();
}

void FilePickerWidget::Pane::layout() {
    if (items.empty()) return;
    // The y axis points up, so the rows are placed from the top edge downwards: in a pane 300
    // high, rows of 60 start at 240, 180 and so on.
    float y = getHeight() - topSpacing;
    for (const auto& item : items) {
        y -= item->getPrefHeight();
        item->setBounds(0, y, getWidth(), item->getPrefHeight());
        y -= midSpacing;
    }
}

namespace {

// The user's storage, when there is one.
std::optional<doz::files::FileHandle> filePickerStorageRoot() {
    auto* files = doz::Doz::files;
    if (files == nullptr || !files->isExternalStorageAvailable()) return std::nullopt;
    return files->absolute(files->getExternalStoragePath());
}

}  // namespace

FilePickerWidget::FilePickerWidget() : FilePickerWidget(filePickerStorageRoot(), Offer{}) {}

// The list widgets are made before the first folder is read, because changeDirectory puts its rows
// straight into the pane.
FilePickerWidget::FilePickerWidget(const std::optional<doz::files::FileHandle>& start, Offer offered)
    : offer(std::move(offered)) {
    using doz::scenes::scene2d::ui::ScrollPane;
    using doz::scenes::scene2d::ui::TextButton;
    using global::Assets;
    imgBackground = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texBlackDot));
    imgBackground->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgBackground);
    pane = std::make_shared<Pane>();
    scrollPane = ScrollPane::create(pane, std::make_shared<ScrollPane::ScrollPaneStyle>());
    scrollPane->setScrollingDisabled(true, false);
    addActor(scrollPane);

    auto style = std::make_shared<TextButton::TextButtonStyle>();
    style->font = Assets::font32;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 2, 1);
    auto up = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texRedButton, 35, 35, 35, 40));
    style->up = up;
    style->over = up->tint(Utility::TINT_COLOR_OVER);
    style->down = up->tint(Utility::TINT_COLOR_DOWN);
    style->disabled = up->tint(Utility::TINT_COLOR_DISABLED);
    btnCancel = TextButton::create("", style);
    addActor(btnCancel);
    widgets::common::GuardedClickListener::on(btnCancel, [this] {
        // Held for the call: the one answered may take the picker, and this callback, away.
        if (const auto target = callback) target->onCancel();
    });

    if (start) {
        // Must come before changeDirectory, which tests against it. When the folder cannot be
        // resolved the root stays empty, each folder is then refused and the list remains empty.
        root = filepickerdetail::realPathOf(start->file());
        changeDirectory(*start);
    } else {
        nubo::core::logger::Log::e("External storage unavailable!");
        pane->setItems({});
    }

    // The event only announces later changes, so the text is also set once by hand below.
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const auto&) { btnCancel->setText(global::Zindo::getText("CANCEL")); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);
    btnCancel->setText(global::Zindo::getText("CANCEL"));
}

// The qualified name states that this class's own dispose runs, as virtual calls no longer reach a
// subclass here. After an earlier explicit dispose it does nothing.
FilePickerWidget::~FilePickerWidget() { FilePickerWidget::dispose(); }

// Null is accepted: CANCEL and taps on files then have no effect, while folders still open.
void FilePickerWidget::setCallback(std::shared_ptr<nubo::core::wrappers::AttachmentPickerCallback> pickerCallback) {
    callback = std::move(pickerCallback);
}

void FilePickerWidget::dispose() {
    // The listener doubles as the mark of being disposed, which makes repeated calls harmless.
    if (languageChangeListener == nullptr) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->removeListener(languageChangeListener);
    languageChangeListener.reset();
}

// Both sides are compared with links resolved, so a link or ".." in the path cannot disguise where
// it leads. A path that does not resolve counts as outside.
bool FilePickerWidget::isInsideRoot(const std::string& path) const {
    if (root.empty()) return false;
    const std::string real = filepickerdetail::realPathOf(path);
    if (real.empty()) return false;
    if (real == root) return true;
    // The closing slash makes the match end at a whole folder name: with root "/data/user",
    // "/data/user/a" is inside but "/data/user2/a" is not. A root of "/" already ends in one and
    // must not get a second.
    const std::string prefix = root.back() == '/' ? root : root + "/";
    return real.compare(0, prefix.size(), prefix) == 0;
}

void FilePickerWidget::changeDirectory(const doz::files::FileHandle& dir) {
    if (!isInsideRoot(dir.file())) {
        nubo::core::logger::Log::w("FilePicker. Refused a folder outside the user's folder");
        return;
    }
    // If the path is inside the root but is missing or not a folder, this stays empty and the list
    // is cleared.
    std::vector<std::shared_ptr<Item>> rows;
    if (dir.exists() && dir.isDirectory()) {
        const auto clicked = [this](const Item& item) { onItemClicked(item); };
        // Without a platform helper this stays null; hidden files are then listed too and ".." is
        // not offered.
        std::unique_ptr<nubo::core::wrappers::AbstractUtility> utility;
        if (auto helper = global::Zindo::getPlatformHelper()) utility = helper->createUtility();
        for (const auto& child : dir.list()) {
            if (utility != nullptr && utility->isFileHidden(child)) continue;
            // A link (or anything) that leads out of the user's folder is not offered, nor is
            // anything but a folder or a regular file.
            if (!isInsideRoot(child.file())) continue;
            const bool folder = child.isDirectory();
            // Folders skip the filter, so they can be opened whatever files are offered. The type
            // test comes first, so the filter is asked about regular files only.
            if (!folder && (!filepickerdetail::isRegularFile(child.file()) || (offer.files && !offer.files(child)))) continue;
            rows.push_back(std::make_shared<filepickerdetail::PickerItem>(child, child.name(), folder, clicked));
        }
        // Folders come first, then names regardless of case: "b.txt", "Docs", "a.txt" become
        // "Docs", "a.txt", "b.txt". Names differing only in case keep the order in which they were
        // listed.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            if (a->isDirectory() != b->isDirectory()) return a->isDirectory();
            return filepickerdetail::lessIgnoringCase(a->getFile().name(), b->getFile().name());
        });
        // The resolved path is compared, so reaching the root by way of a link still counts as
        // being at the root.
        const bool atRoot = filepickerdetail::realPathOf(dir.file()) == root;
        if (!atRoot && utility != nullptr && utility->hasParentDirectory(dir)) {
            // Inserted after sorting, so it heads the list whatever the folders are called.
            rows.insert(rows.begin(), std::make_shared<filepickerdetail::PickerItem>(dir.parent(), "..", true, clicked));
        }
        nubo::core::logger::Log::i("CurrentDirectory: " + dir.path() + ". Items: " + std::to_string(rows.size()));
    }
    pane->setItems(std::move(rows));
}

void FilePickerWidget::onItemClicked(const Item& item) {
    if (item.isDirectory()) {
        // The row's file is copied: the rows, this one included, are replaced.
        const doz::files::FileHandle folder = item.getFile();
        changeDirectory(folder);
        return;
    }
    // Checked after the folder branch, so browsing works without a callback.
    if (callback == nullptr) return;
    // The checks made while listing are repeated here, since the file may have been replaced or
    // relinked since.
    if (!isInsideRoot(item.getFile().file())) {
        nubo::core::logger::Log::w("FilePicker. Refused a file outside the user's folder");
        return;
    }
    if (!filepickerdetail::isRegularFile(item.getFile().file())) {
        // Replaced by something else (a pipe, say) since it was listed, or gone.
        nubo::core::logger::Log::w("FilePicker. Not a readable file");
        global::Zindo::showPopup(ZindoPopup::create<MessagePopup>(global::Zindo::getText("ATTACHMENT_UNREADABLE")));
        return;
    }
    // The length is read at the tap, not taken from the label. The limit itself is allowed: by
    // default 5242880 bytes pass and 5242881 are refused.
    const int64_t length = item.getFile().length();
    if (length > offer.maxBytes) {
        nubo::core::logger::Log::w("FilePicker. File too large: " + std::to_string(length) + " bytes");
        global::Zindo::showPopup(ZindoPopup::create<MessagePopup>(tooLargeMessage(offer.maxBytes)));
        return;
    }
    // As with CANCEL, this copy keeps the callback alive if it replaces itself in the picker while
    // answering.
    const auto target = callback;
    target->onAccept(std::make_shared<nubo::core::wrappers::Attachment>(item.getFile()));
}

std::string FilePickerWidget::tooLargeMessage(int64_t limit) {
    return global::Zindo::getFormattedText("ATTACHMENT_TOO_LARGE", Utility::getStringWithUnitForBytes(static_cast<double>(limit)));
}

// The button is centred at the bottom and the list fills the space above it. At 800 by 600 the
// button spans 260 to 540 across and 5 to 101 up; the list is 489 high and starts at 111, leaving
// a gap of 10.
void FilePickerWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    imgBackground->setBounds(0, 0, width, height);
    btnCancel->setBounds(width / 2 - 140, 5, 280, 96);
    Utility::adjustFontScale(btnCancel);
    // The rows take their width from the pane, so it has to follow the width of the picker.
    pane->setWidth(width);
    const float paneHeight = height - btnCancel->getHeight() - 15;
    scrollPane->setBounds(0, height - paneHeight, width, paneHeight);
}

}  // namespace brisora::ui::popups
