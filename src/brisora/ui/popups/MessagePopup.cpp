/*
 * Shows one wrapped message in a popup stripped of title, icon and accept button, and hides it
 * when the message is tapped. The label ignores touches, so a tap lands on the widget around it,
 * whose listener leads to messageTapped; that asks both canTapMessageToClose and the input guard
 * before hiding anything. The text is kept in the label, which setMessage writes and getMessage
 * reads.
 */
#include "brisora/ui/popups/MessagePopup.h"

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/detail/PopupStyles.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace messagepopupdetail {
/// Hands a tap on the message to its popup; the popup owns the widget that holds this.
class MessageTapListener : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit MessageTapListener(std::function<void()> tapped) : tapped(std::move(tapped)) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override { tapped(); }

private:
    std::function<void()> tapped;
};
}  // namespace messagepopupdetail

MessagePopup::CentralWidget::CentralWidget() {
    label = doz::scenes::scene2d::ui::Label::create("", detail::whiteLabelStyle(global::Assets::font24));
    label->setAlignment(doz::utils::Align::center);
    label->setWrap(true);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    // The height of wrapped text depends on the width, so a width is set before getPrefHeight is
    // first asked.
    label->setWidth(460);
    addActor(label);
}

float MessagePopup::CentralWidget::getPrefHeight() { return label->getPrefHeight(); }

void MessagePopup::CentralWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    label->setBounds(0, 0, getWidth(), getHeight());
}

MessagePopup::MessagePopup(const std::string& message) : PlexaPopup(PopupStyle::Green, CancelStyle::Red) {
    messageWidget = std::make_shared<CentralWidget>();
    setCentralWidget(messageWidget);
    setShowTitle(false);
    setShowIcon(false);
    setShowAcceptButton(false);
    // With both paddings at 0 the popup prefers 263 plus the message height, so a message 60 high
    // gives 323.
    setCentralWidgetTopPadding(0);
    setCentralWidgetBottomPadding(0);
    setMessage(message);
    messageWidget->addListener(std::make_shared<messagepopupdetail::MessageTapListener>([this] { messageTapped(); }));
}

void MessagePopup::setMessage(const std::string& message) { messageWidget->getLabel()->setText(message); }

std::string MessagePopup::getMessage() const { return messageWidget->getLabel()->getTextUtf8(); }

void MessagePopup::messageTapped() {
    if (canTapMessageToClose() && InputGuard::canAcceptUserInput()) {
        // shared_from_this needs the popup to be owned by a shared_ptr already.
        global::Zindo::hidePopup(std::static_pointer_cast<ZindoPopup>(shared_from_this()));
    }
}

}  // namespace brisora::ui::popups
