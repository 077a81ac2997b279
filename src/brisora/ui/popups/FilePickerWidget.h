#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/core/wrappers/AbstractAttachmentPicker.h"

namespace doz::scenes::scene2d::ui {
class Button;
class Image;
class Label;
class ScrollPane;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace doz::scenes::scene2d::utils {
class Drawable;
}
namespace nubo::core::wrappers {
class AttachmentPickerCallback;
}
namespace brisora::events {
class LanguageChangeEvent;
template <typename E>
class EventListener;
}  // namespace brisora::events

namespace brisora::ui::popups {

/// The in-game attachment picker for hosts without one of their own: a scrolling list of the
/// files and folders of one folder, folders first, and a CANCEL button. A folder opens, ".."
/// goes up, a file goes to the callback.
///
/// It never leaves the user's folder it starts in (the external storage root): ".." is offered
/// only below it, a folder or file whose real path (links resolved) lies outside it is neither
/// listed nor opened, only folders and regular files are offered (never a pipe or a device,
/// whose reading could wait for ever), and a file larger than kMaxAttachmentBytes is refused
/// with a message.
class FilePickerWidget : public doz::scenes::scene2d::ui::WidgetGroup,
                         public nubo::core::wrappers::AbstractAttachmentPicker {
public:
    /// The largest file handed over as an attachment.
    static constexpr int64_t kMaxAttachmentBytes = 5 * 1024 * 1024;
    /// The refusal of a file over the limit, naming the limit.
    static std::string tooLargeMessage(int64_t limit = kMaxAttachmentBytes);

    /// What the picker offers beside folders: the regular files `files` accepts (every one when
    /// unset), handed over up to `maxBytes`.
    struct Offer {
        std::function<bool(const doz::files::FileHandle&)> files;
        int64_t maxBytes = kMaxAttachmentBytes;
    };

    /// One row of the list: icon, name and, for files, the size.
    class Item : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        Item(doz::files::FileHandle file, const std::string& shownName, bool directory);

        virtual std::shared_ptr<doz::scenes::scene2d::utils::Drawable> getFileDrawable();
        virtual std::string getFileSizeString();
        virtual const doz::files::FileHandle& getFile() const { return file; }
        /// Called for an accepted tap; nothing by default.
        virtual void onClick() {}
        bool isDirectory() const { return directory; }
        std::string getShownName() const;
        const std::shared_ptr<doz::scenes::scene2d::ui::Button>& getButton() const { return button; }
        const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getIcon() const { return icon; }
        const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getNameLabel() const { return name; }
        const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getSizeLabel() const { return size; }

        float getPrefWidth() override { return 200; }
        float getPrefHeight() override { return 60; }
        void layout() override;

    private:
        doz::files::FileHandle file;
        bool directory;
        std::shared_ptr<doz::scenes::scene2d::ui::Button> button;
        std::shared_ptr<doz::scenes::scene2d::ui::Image> icon;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> name;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> size;
        float iconNameOffset = 8;
    };

    /// The list: rows stacked from the top.
    class Pane : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        virtual void setItems(std::vector<std::shared_ptr<Item>> list);
        virtual void clearItems();
        const std::vector<std::shared_ptr<Item>>& getItems() const { return items; }
        float getPrefWidth() override { return prefWidth; }
        float getPrefHeight() override { return prefHeight; }
        void layout() override;

    private:
        void calculatePrefSizes();

        std::vector<std::shared_ptr<Item>> items;
        float prefWidth = 0;
        float prefHeight = 0;
        float topSpacing = 0;
        float midSpacing = 0;
        float botSpacing = 0;
    };

    /// Over the user's storage, offering every regular file.
    FilePickerWidget();
    /// Over the folder `start` (none: an empty list), offering what `offer` says. It never
    /// leaves that folder.
    FilePickerWidget(const std::optional<doz::files::FileHandle>& start, Offer offer);
    ~FilePickerWidget() override;

    /// Nothing: the owner shows the widget by adding it to its tree.
    void show() override {}
    void setCallback(std::shared_ptr<nubo::core::wrappers::AttachmentPickerCallback> callback) override;
    virtual void dispose();

    /// Lists the folder; one outside the user's folder is refused with a warning and the list
    /// stays as it was.
    void changeDirectory(const doz::files::FileHandle& dir);
    const std::shared_ptr<Pane>& getPane() const { return pane; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane>& getScrollPane() const { return scrollPane; }
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getCancelButton() const { return btnCancel; }

    void layout() override;

private:
    void onItemClicked(const Item& item);
    /// Whether the path, links resolved, is the user's folder or lies in it.
    bool isInsideRoot(const std::string& path) const;

    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<Pane> pane;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnCancel;
    std::shared_ptr<nubo::core::wrappers::AttachmentPickerCallback> callback;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    Offer offer;
    /// The user's folder, links resolved; empty when there is none.
    std::string root;
};

}  // namespace brisora::ui::popups
