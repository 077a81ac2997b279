/*
 * Builds one player's card from its own copy of the buddy data and turns taps into BuddyManager
 * calls. The constructor creates the picture, labels and buttons, sets the texts through
 * retranslateUI and takes its size from the picture; layout then places everything in scaled
 * picture pixels. Which buttons exist is decided once, in createButtons, so later code tests each
 * button pointer before using it. Add, accept and decline act and close the card at once, while
 * remove first opens a question that closes the card with itself. The language listener holds a
 * raw pointer to the card, so dispose has to take it off before the card goes.
 */
#include "brisora/ui/popups/UserInfoPopup.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "brisora/BuddyManager.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/events/ZindoEventListener.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/detail/PopupStyles.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/profile/PlainLabelText.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace userinfodetail {

using nubo::core::logger::Log;

// Starts empty, since the caller sets the text. Touch is off so that the label does not take taps
// meant for the card.
std::shared_ptr<doz::scenes::scene2d::ui::Label> cardLabel() {
    auto label = doz::scenes::scene2d::ui::Label::create("", detail::whiteLabelStyle(global::Assets::font32));
    label->setAlignment(doz::utils::Align::center);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

// Without a face the button still works, but has only its text and no background. The text is
// empty here and comes from retranslateUI.
std::shared_ptr<doz::scenes::scene2d::ui::TextButton> actionButton(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& face) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::TextButton::TextButtonStyle>();
    style->font = global::Assets::font32;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 2, 1);
    if (face != nullptr) {
        // The margins mark the patch's fixed edges, so the button can be stretched by layout
        // without distorting its corners. The other three states are tints of this one drawable.
        auto up = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*face, 30, 30, 25, 30));
        style->up = up;
        style->over = up->tint(Utility::TINT_COLOR_OVER);
        style->down = up->tint(Utility::TINT_COLOR_DOWN);
        style->disabled = up->tint(Utility::TINT_COLOR_DISABLED);
    }
    return doz::scenes::scene2d::ui::TextButton::create("", style);
}

// Without a platform helper nothing is logged and the caller's action goes on. A null canProceed
// leaves the parameter out: add and accept pass it because they can be refused, remove and decline
// do not.
void logCardEvent(const std::string& type, const char* canProceed) {
    const auto helper = global::Zindo::getPlatformHelper();
    if (!helper) return;
    nubo::core::PlatformHelper::Parameters parameters{{"type", type}};
    if (canProceed != nullptr) parameters.emplace("can_proceed", canProceed);
    helper->logEvent("click_user_info", parameters);
}

// The question before a buddy is removed; either answer also closes the card.
class RemoveBuddyConfirmation : public ConfirmationPopup {
public:
    // The base gets an empty question and the text is set afterwards through setPlainLabelText,
    // because it contains the player's name, which must not be read as markup.
    RemoveBuddyConfirmation(const std::string& text, std::weak_ptr<UserInfoPopup> card, int64_t clid)
        : ConfirmationPopup(""), card(std::move(card)), clid(clid) {
        widgets::profile::setPlainLabelText(*getQuestionWidget()->getLabel(), text);
    }
    // The "remove" event is logged here and not at the card's button, so it counts confirmed
    // removals only. The id is the question's own copy, so the removal does not depend on the card
    // still being there.
    void onAccept() override {
        logCardEvent("remove", nullptr);
        BuddyManager::getInstance().removeBuddy(clid);
        closeBoth();
    }
    void onCancel() override { closeBoth(); }
    void onCancelFromButton() override {}

private:
    // The card may already be gone when the player answers; then lock gives null and only the
    // question closes. Otherwise the locked pointer keeps the card alive through its close.
    void closeBoth() {
        close();
        if (const auto owner = card.lock()) owner->close();
    }

    // Weak, so that this member does not prolong the card's life.
    std::weak_ptr<UserInfoPopup> card;
    int64_t clid;
};

}  // namespace userinfodetail

// Falls back to 0 for a missing picture as well as for a rank out of range: with four pictures
// loaded, rank 3 gives 3, but rank 5 gives 0. Entry 0 itself is not checked, so a caller must
// still test it before use.
int32_t UserInfoPopup::backgroundIndex(int32_t rank) {
    const auto& pictures = global::Assets::texPlayerInfoBackground;
    if (rank < 0 || rank > 7 || static_cast<size_t>(rank) >= pictures.size() || !pictures[static_cast<size_t>(rank)]) {
        return 0;
    }
    return rank;
}

// The argument is moved into the member, so the body must read buddyInfo and not info, which is
// left moved-from.
UserInfoPopup::UserInfoPopup(nubo::core::common::BuddyInfoEx info) : buddyInfo(std::move(info)) {
    using global::Assets;
    using userinfodetail::cardLabel;
    const auto& pictures = Assets::texPlayerInfoBackground;
    const size_t index = static_cast<size_t>(backgroundIndex(buddyInfo.rank));
    // With no picture at all the image is created empty, and layout guards its divisions against
    // that. It is added first so that the labels and buttons are drawn over it.
    imgBackground = index < pictures.size() && pictures[index] ? doz::scenes::scene2d::ui::Image::create(*pictures[index])
                                                              : doz::scenes::scene2d::ui::Image::create();
    addActor(imgBackground);

    lblName = cardLabel();
    lblName->setEllipsis(true);
    // A player without a name is shown as the word "null", here as in the note and the removal
    // question.
    widgets::profile::setPlainLabelText(*lblName, buddyInfo.userName.value_or("null"));
    addActor(lblName);
    lblRank = cardLabel();
    lblRank->setEllipsis(true);
    lblRank->setText(global::Zindo::getRankName(buddyInfo.rank));
    addActor(lblRank);
    lblBalance = cardLabel();
    lblBalance->setText(Utility::getStringWithUnit(static_cast<double>(buddyInfo.balance)) + " *");
    addActor(lblBalance);

    // Has to come before retranslateUI below, which gives the buttons their texts.
    createButtons();

    auto noteStyle = detail::whiteLabelStyle(Assets::font32);
    noteStyle->background = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texRoundedRectBlack, 10, 10, 10, 10));
    // Created but not added to the card: setIsBuddyRequestNotification adds and removes it, and
    // this member keeps it alive in between.
    lblTopNote = doz::scenes::scene2d::ui::Label::create("", noteStyle);
    lblTopNote->setAlignment(doz::utils::Align::center);
    lblTopNote->setWrap(true);
    lblTopNote->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    widgets::profile::setPlainLabelText(
        *lblTopNote, global::Zindo::getFormattedText("BUDDY_INVITATION_RECEIVED", buddyInfo.userName.value_or("null")));

    btnClose = Utility::createImageButton(Assets::texCloseCircle);
    addActor(btnClose);
    widgets::common::GuardedClickListener::on(btnClose, [this] { close(); });

    // The lambda captures a raw this, so the listener must not stay registered longer than the
    // card lives.
    languageChangeListener =
        events::LambdaEventListener<events::LanguageChangeEvent>::create([this](const auto&) { retranslateUI(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);
    retranslateUI();
    setSize(getPrefWidth(), getPrefHeight());
}

// The qualified name makes plain that this class's dispose runs, as a virtual call in a destructor
// never reaches a derived override. It does nothing if the card was disposed of before.
UserInfoPopup::~UserInfoPopup() { UserInfoPopup::dispose(); }

// Reads the relation once; a change while the card is open does not swap the buttons. Being a
// buddy outranks a pending request, so if both are reported the error is logged and the card
// offers only remove.
void UserInfoPopup::createButtons() {
    using global::Assets;
    using widgets::common::GuardedClickListener;
    const auto& buddies = BuddyManager::getInstance();
    const bool buddy = buddies.isBuddy(buddyInfo.clid);
    bool pending = buddies.hasPendingRequest(buddyInfo.clid);
    if (buddy && pending) {
        userinfodetail::Log::e("HasPendingRequest && IsBuddy. CLID: " + std::to_string(buddyInfo.clid));
        pending = false;
    }
    if (buddy) {
        btnRemove = userinfodetail::actionButton(Assets::texButtonFriendRemove);
        addActor(btnRemove);
        GuardedClickListener::on(btnRemove, [this] { onRemove(); });
    } else if (pending) {
        btnAccept = userinfodetail::actionButton(Assets::texButtonFriendAcceptAdd);
        addActor(btnAccept);
        GuardedClickListener::on(btnAccept, [this] { onAccept(); });
        btnDecline = userinfodetail::actionButton(Assets::texButtonFriendDecline);
        addActor(btnDecline);
        GuardedClickListener::on(btnDecline, [this] { onDecline(); });
    } else {
        btnAdd = userinfodetail::actionButton(Assets::texButtonFriendAcceptAdd);
        addActor(btnAdd);
        GuardedClickListener::on(btnAdd, [this] { onAdd(); });
    }
}

// Runs at the end of construction and again at each language change. The name and balance labels
// are left alone. The note is updated even while it is hidden, so it is in the current language
// when it is shown.
void UserInfoPopup::retranslateUI() {
    using global::Zindo;
    if (btnAdd) btnAdd->setText(Zindo::getText("ADD_BUDDY"));
    if (btnRemove) btnRemove->setText(Zindo::getText("REMOVE_BUDDY"));
    if (btnAccept) btnAccept->setText(Zindo::getText("ACCEPT"));
    if (btnDecline) btnDecline->setText(Zindo::getText("DECLINE"));
    lblRank->setText(Zindo::getRankName(buddyInfo.rank));
    widgets::profile::setPlainLabelText(
        *lblTopNote, Zindo::getFormattedText("BUDDY_INVITATION_RECEIVED", buddyInfo.userName.value_or("null")));
}

void UserInfoPopup::setIsBuddyRequestNotification(bool shown) {
    // Keeps the note from being added twice or removed when it is not there.
    if (shown == buddyRequestNotification) return;
    buddyRequestNotification = shown;
    if (shown) {
        addActor(lblTopNote);
    } else {
        removeActor(lblTopNote.get());
    }
    invalidate();
    layout();
}

// The listener pointer doubles as the mark that the card is still registered. Resetting it makes a
// second call, such as the destructor's, return at once.
void UserInfoPopup::dispose() {
    if (languageChangeListener == nullptr) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->removeListener(languageChangeListener);
    languageChangeListener.reset();
}

float UserInfoPopup::getPrefWidth() { return kScale * imgBackground->getPrefWidth(); }

float UserInfoPopup::getPrefHeight() { return kScale * imgBackground->getPrefHeight(); }

// The factors come from the actual size, so the places hold at any size. At the preferred size
// both are 1.3, and the name starts at 115 * 1.3 = 149.5 and is 296 * 1.3 = 384.8 wide.
void UserInfoPopup::layout() {
    ZindoPopup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    // An empty image may report a size of 0; the minimum of 1 keeps the divisions below finite.
    const float pictureWidth = std::max(1.0f, imgBackground->getPrefWidth());
    const float pictureHeight = std::max(1.0f, imgBackground->getPrefHeight());
    const float sx = width / pictureWidth;
    const float sy = height / pictureHeight;
    imgBackground->setBounds(0, 0, width, height);
    lblName->setBounds(115 * sx, 177 * sy, 296 * sx, 38 * sy);
    lblRank->setBounds(115 * sx, 132 * sy, 142 * sx, 38 * sy);
    lblBalance->setBounds(266 * sx, 132 * sy, 145 * sx, 38 * sy);

    const float buttonWidth = 199 * sx;
    const float buttonHeight = 75 * sy;
    const float buttonY = 40 * sy;
    const float centre = width / 2;
    // A single action is centred, while accept and decline meet at the centre line, accept on the
    // left. At a factor of 1.3 each button is 258.7 wide.
    if (btnAdd) btnAdd->setBounds(centre - buttonWidth / 2, buttonY, buttonWidth, buttonHeight);
    if (btnRemove) btnRemove->setBounds(centre - buttonWidth / 2, buttonY, buttonWidth, buttonHeight);
    if (btnAccept) btnAccept->setBounds(centre - buttonWidth, buttonY, buttonWidth, buttonHeight);
    if (btnDecline) btnDecline->setBounds(centre, buttonY, buttonWidth, buttonHeight);
    // One font scale for every button, so that each text fits.
    std::vector<std::shared_ptr<doz::scenes::scene2d::ui::TextButton>> buttons;
    for (const auto& button : {btnAdd, btnRemove, btnAccept, btnDecline}) {
        if (button) buttons.push_back(button);
    }
    // The text may use the button's width less 52 picture pixels, so 147 * 1.3 = 191.1 at the
    // preferred size.
    if (!buttons.empty()) Utility::adjustFontScale(buttons, buttonWidth - 52 * sx);

    nubo::core::logger::Log::d(std::string("isBuddyRequestNotification: ") + (buddyRequestNotification ? "true" : "false"));
    if (buddyRequestNotification) {
        const float noteWidth = 0.8f * width;
        // The width must be set before the preferred height is read: the note wraps, so its height
        // depends on how wide it is.
        if (lblTopNote->getWidth() != noteWidth) lblTopNote->setWidth(noteWidth);
        const float noteHeight = lblTopNote->getPrefHeight();
        // The note lies above the card's top edge, outside its bounds, and so does not change the
        // card's size.
        lblTopNote->setBounds(centre - noteWidth / 2, height + 10 * sy, noteWidth, noteHeight);
    }
    // The close button keeps its own size; only its distance from the top right corner is scaled.
    btnClose->setSize(btnClose->getPrefWidth(), btnClose->getPrefHeight());
    btnClose->setPosition(width - 56 * sx, height - 50 * sy);
}

// The permission is read once, so the logged value and the branch taken agree. The card closes
// either way; a refused player is left with the message.
void UserInfoPopup::onAdd() {
    const bool allowed = BuddyManager::canInitiateBuddyAction();
    userinfodetail::logCardEvent("add", allowed ? "true" : "false");
    if (allowed) {
        BuddyManager::getInstance().addBuddy(buddyInfo.clid);
    } else {
        global::Zindo::showPopup(ZindoPopup::create<MessagePopup>(global::Zindo::getText("UPGRADE_TO_INVITE_BUDDIES")));
    }
    close();
}

// Accepting needs the same permission as adding, and a refusal shows the same message.
void UserInfoPopup::onAccept() {
    const bool allowed = BuddyManager::canInitiateBuddyAction();
    userinfodetail::logCardEvent("accept", allowed ? "true" : "false");
    if (allowed) {
        BuddyManager::getInstance().acceptBuddy(buddyInfo.clid);
    } else {
        global::Zindo::showPopup(ZindoPopup::create<MessagePopup>(global::Zindo::getText("UPGRADE_TO_INVITE_BUDDIES")));
    }
    close();
}

// Declining needs no permission, so it goes through for players who may not add or accept.
void UserInfoPopup::onDecline() {
    userinfodetail::logCardEvent("decline", nullptr);
    BuddyManager::getInstance().declineBuddy(buddyInfo.clid);
    close();
}

// Needs the card to be owned by a shared_ptr, as shared_from_this fails otherwise. The card stays
// open behind the question, and nothing is removed or logged until the player confirms.
void UserInfoPopup::onRemove() {
    auto self = std::static_pointer_cast<UserInfoPopup>(shared_from_this());
    auto question = ZindoPopup::create<userinfodetail::RemoveBuddyConfirmation>(
        global::Zindo::getFormattedText("REMOVE_BUDDY_CONFIRMATION", buddyInfo.userName.value_or("null")), self,
        buddyInfo.clid);
    // Sizes the question to its finished text before it is shown.
    question->pack();
    global::Zindo::showPopup(question, self);
}

}  // namespace brisora::ui::popups
