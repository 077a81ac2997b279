/*
 * Shows a rank's text over a picture that fills the popup, with a shared base doing the work and
 * two subclasses choosing picture, geometry and text. Each subclass constructor passes its picture
 * and geometry down and then calls build(), which creates the children, registers the language
 * listener and fills in the text. The rank is fixed at construction, and a language change reads
 * the text again through messageText(). layout() turns the design-size geometry into positions for
 * the current size. dispose() takes the listener back out of the dispatcher and has to run before
 * the object goes, so the destructor calls it too.
 */
#include "brisora/ui/popups/RankPopups.h"

#include <string>
#include <utility>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/events/ZindoEventListener.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/detail/PopupStyles.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace rankpopupdetail {

// A tap anywhere on the picture: debounced only (it is no button).
class PictureTap : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit PictureTap(std::function<void()> tapped) : tapped(std::move(tapped)) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override {
        if (InputGuard::canAcceptUserInput()) tapped();
    }

private:
    std::function<void()> tapped;
};

std::shared_ptr<doz::scenes::scene2d::ui::Image> roundedBlackFrame() {
    return doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texRoundedRectBlack, 10, 10, 10, 10));
}

std::shared_ptr<doz::scenes::scene2d::ui::Image> rankUpPicture(int32_t rank) {
    const int32_t index = RankUpPopup::pictureIndex(rank);
    const auto& pictures = global::Assets::texPlayerRankUp;
    // pictureIndex() falls back to 0 even when the list is empty or its first slot is null, so the
    // slot is tested again here. An image without a picture then stands in, and the popup still
    // has a background to lay out and tap.
    if (pictures.empty() || !pictures[static_cast<size_t>(index)]) return doz::scenes::scene2d::ui::Image::create();
    return doz::scenes::scene2d::ui::Image::create(*pictures[static_cast<size_t>(index)]);
}

}  // namespace rankpopupdetail

// Nothing is built here: build() calls messageText(), which is pure virtual until the subclass
// constructor body runs.
RankPopupBase::RankPopupBase(int32_t rank, std::shared_ptr<doz::scenes::scene2d::ui::Image> background,
                             Geometry geometry)
    : rank(rank), geometry(geometry), imgBackground(std::move(background)) {}

RankPopupBase::~RankPopupBase() { RankPopupBase::dispose(); }

void RankPopupBase::build() {
    using global::Assets;
    addActor(imgBackground);
    imgBackground->addListener(std::make_shared<rankpopupdetail::PictureTap>([this] { close(); }));
    lblMessage = doz::scenes::scene2d::ui::Label::create("", detail::whiteLabelStyle(Assets::font32));
    lblMessage->setAlignment(doz::utils::Align::center);
    lblMessage->setWrap(true);
    // The label lies over the picture, so without this a tap on the text would not reach
    // PictureTap.
    lblMessage->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblMessage);
    btnClose = Utility::createImageButton(Assets::texCloseCircle);
    addActor(btnClose);
    widgets::common::GuardedClickListener::on(btnClose, [this] { close(); });
    // The lambda holds a bare this, so the listener must not outlive the popup; dispose() sees to
    // that.
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const auto&) { lblMessage->setText(messageText()); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);
    lblMessage->setText(messageText());
    setSize(geometry.width, geometry.height);
}

void RankPopupBase::dispose() {
    // The null listener marks a popup already disposed, which makes a second call, such as the
    // destructor's, do nothing.
    if (languageChangeListener == nullptr) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->removeListener(languageChangeListener);
    languageChangeListener.reset();
}

void RankPopupBase::layout() {
    ZindoPopup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    const float sx = width / geometry.width;
    const float sy = height / geometry.height;
    imgBackground->setBounds(0, 0, width, height);
    const float messageWidth = geometry.messageWidth * width;
    const float messageHeight = geometry.messageHeight * height;
    // At design size the info popup passes -1 and is centred: its box is 0.85 * 400 = 340 high, so
    // y = 200 - 170 = 30. The rank-up popup passes 60 and gets y = 60 there.
    const float messageY = geometry.messageBottom < 0 ? height / 2 - messageHeight / 2 : geometry.messageBottom * sy;
    lblMessage->setBounds(width / 2 - messageWidth / 2, messageY, messageWidth, messageHeight);
    btnClose->setSize(btnClose->getPrefWidth(), btnClose->getPrefHeight());
    // The offsets scale with the popup while the button keeps its preferred size. At 580 x 495 the
    // rank-up button's bottom left corner is at (580 - 84, 495 - 140) = (496, 355).
    btnClose->setPosition(width - geometry.closeRight * sx, height - geometry.closeTop * sy);
}

RankInfoPopup::RankInfoPopup(int32_t rank)
    : RankPopupBase(rank, rankpopupdetail::roundedBlackFrame(), Geometry{520, 400, 0.85f, 0.85f, -1, 50, 54}) {
    build();
}

std::string RankInfoPopup::messageText() { return global::Zindo::getProfileRankInfoText(getRank()); }

int32_t RankUpPopup::pictureIndex(int32_t rank) {
    const auto& pictures = global::Assets::texPlayerRankUp;
    // Ranks count from 1, so rank 1 takes index 0. Rank 0 gives -1 and, like a rank past the end
    // or one with a null slot, is logged and shown with index 0.
    const int32_t index = rank - 1;
    if (index < 0 || static_cast<size_t>(index) >= pictures.size() || !pictures[static_cast<size_t>(index)]) {
        nubo::core::logger::Log::w("Unknown rank: " + std::to_string(rank) + ". Using default background.");
        return 0;
    }
    return index;
}

RankUpPopup::RankUpPopup(int32_t rank)
    : RankPopupBase(rank, rankpopupdetail::rankUpPicture(rank), Geometry{580, 495, 0.82f, 0.44f, 60, 84, 140}) {
    build();
}

std::string RankUpPopup::messageText() { return global::Zindo::getRankUpText(getRank()); }

}  // namespace brisora::ui::popups
