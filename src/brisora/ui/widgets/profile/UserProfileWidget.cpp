/*
 * Builds and runs the account board: it shows the player's name, rank and password row, and offers
 * login, upgrade, support and account deletion according to the type of the current user. Global
 * events drive it: user and connection events lead through updateUserType() to setUserType(),
 * which sets visibility, then texts, then positions. A provider upgrade runs in two stages: the
 * sign-in's token is stored together with the guest's id and the connection is reset, then the
 * token is sent once the connection reports Authenticated. Callbacks that can outlast the board,
 * such as sign-in results, confirmations and delayed steps, hold it weakly, while the global
 * listeners hold a plain pointer and depend on dispose() to detach them.
 */
#include "brisora/ui/widgets/profile/UserProfileWidget.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/SignInHandlers.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ChangeNicknamePopup.h"
#include "brisora/ui/popups/ChangePasswordPopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/DeleteAccountPopup.h"
#include "brisora/ui/popups/LoginPlexaPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/RankPopups.h"
#include "brisora/ui/popups/SupportTicketPopup.h"
#include "brisora/ui/popups/UpgradePlexaPopup.h"
#include "brisora/ui/popups/ZindoPopup.h"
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
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Enums.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/enums/GeneralRequestType.h"
#include "nubo/core/enums/Status.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace brisora::ui::widgets::profile {

namespace profileboarddetail {

using nubo::core::logger::Log;

// Turns a plain function into a click listener, so that each button or picture can be given a
// lambda instead of a listener class of its own. The action must not be empty, since clicked()
// calls it without a check.
class BoardClick : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit BoardClick(std::function<void()> action) : action(std::move(action)) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override { action(); }

private:
    std::function<void()> action;
};

// Gives the "provider" value for the click events. The switch has no default, so a compiler can
// point out an enumerator added later without a name; the empty string after it is reached just
// for a value outside the listed ones.
const char* providerName(UserProfileWidget::LoginMethod method) {
    switch (method) {
        case UserProfileWidget::LoginMethod::PLEXA: return "plexa";
        case UserProfileWidget::LoginMethod::FACEBOOK: return "facebook";
        case UserProfileWidget::LoginMethod::APPLE: return "apple";
        case UserProfileWidget::LoginMethod::GOOGLE: return "google";
    }
    return "";
}

// Uses the same spellings as providerName(), so that the click events and "upgrade_finished" agree
// on the provider. A provider without an upgrade path on this board gives an empty string.
const char* tokenProviderName(nubo::core::enums::TokenProvider provider) {
    switch (provider) {
        case nubo::core::enums::TokenProvider::Facebook: return "facebook";
        case nubo::core::enums::TokenProvider::Apple: return "apple";
        case nubo::core::enums::TokenProvider::Google: return "google";
        default: return "";
    }
}

// Without a platform helper the event is dropped silently, so callers need no check of their own.
void logAnalytics(const std::string& name, const nubo::core::PlatformHelper::Parameters& parameters) {
    if (const auto helper = global::Zindo::getPlatformHelper()) helper->logEvent(name, parameters);
}

// Makes an empty, centred label; its text comes later from retranslateUI() or a setter. Each label
// gets its own LabelStyle, so a style change on one does not reach the others.
std::shared_ptr<doz::scenes::scene2d::ui::Label> boardLabel(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font,
                                                            const doz::graphics::Color& color) {
    auto label = doz::scenes::scene2d::ui::Label::create(
        "", std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(font, color));
    label->setAlignment(doz::utils::Align::center);
    // A label that took touches could swallow clicks meant for an actor it overlaps.
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

// The board's question before leaving the current account, answered with YES or NO.
class BoardConfirmation : public popups::ConfirmationPopup {
public:
    BoardConfirmation(const std::string& text, std::function<void()> accepted)
        : ConfirmationPopup(text), accepted(std::move(accepted)) {}
    void onAccept() override {
        // The question closes before the action runs, because the action may open the next popup,
        // as the Plexa login does.
        close();
        // Calling an empty std::function would throw, so a confirmation without an action just
        // closes.
        if (accepted) accepted();
    }

private:
    std::function<void()> accepted;
};

// Texts are looked up at the moment of showing, so the popup has the language in use then. The
// action runs on YES; NO leaves the account and the flow as they were.
void showBoardConfirmation(const std::string& key, std::function<void()> accepted) {
    auto popup = popups::ZindoPopup::create<BoardConfirmation>(global::Zindo::getText(key), std::move(accepted));
    popup->setAcceptButtonText(global::Zindo::getText("YES"));
    popup->setCancelButtonText(global::Zindo::getText("NO"));
    global::Zindo::showPopup(popup);
}

// An upgrade sign-in's result, recorded on the board while it lives; one for a board that has
// gone is only logged.
template <typename... Args>
std::function<void(const Args&...)> upgradeRecorder(std::weak_ptr<UserProfileWidget> board,
                                                    void (UserProfileWidget::*record)(const Args&...)) {
    // The sign-in may finish long after it was started. The weak pointer lets the board go in the
    // meantime, and lock() then keeps it alive for the length of the call to the recording method.
    return [board = std::move(board), record](const Args&... args) {
        if (const auto live = board.lock()) {
            ((*live).*record)(args...);
        } else {
            Log::w("Upgrade sign-in ignored: the profile board is gone");
        }
    };
}

}  // namespace profileboarddetail

// Creates every actor first, because updateUserType(true) may go straight on to set visibility,
// texts and positions, and those steps dereference the actors unchecked. No shared_ptr owns the
// board yet at this stage, so nothing called from here may use weakBoard(); the click actions
// reach it later, when the player clicks.
UserProfileWidget::UserProfileWidget() {
    namespace ui = doz::scenes::scene2d::ui;
    using doz::graphics::Color;
    using global::Assets;
    using profileboarddetail::boardLabel;

    // Added first, since scene2d draws children in the order they were added and everything else
    // has to appear on top of the board picture.
    imgBoard = ui::Image::create(*Assets::texProfileBoard);
    addActor(imgBoard);
    createUpgradeAndLoginSection();

    imgUserName = ui::Image::create(Assets::texIconUsername);
    imgUserName->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgUserName);
    btnChangeUserName = createChangeButton();
    addActor(btnChangeUserName);
    lblUserName = boardLabel(Assets::font32, Color::WHITE);
    // The name is cut with an ellipsis where it exceeds the width layout() grants it, so a long
    // name does not run under the change button.
    lblUserName->setEllipsis(true);
    addActor(lblUserName);

    imgPasswordBar = ui::Image::create(Assets::texBarPassword);
    imgPasswordBar->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgPasswordBar);
    imgPassword = ui::Image::create(Assets::texIconPassword);
    imgPassword->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgPassword);
    btnChangePassword = createChangeButton();
    addActor(btnChangePassword);
    lblPassword = boardLabel(Assets::font32, Color::WHITE);
    // A fixed row of six bullets: it stands for the password without telling anything of its
    // length.
    lblPassword->setText("\u2022 \u2022 \u2022 \u2022 \u2022 \u2022");
    lblPassword->setEllipsis(true);
    addActor(lblPassword);

    auto supportStyle = std::make_shared<ui::TextButton::TextButtonStyle>();
    supportStyle->font = Assets::font32;
    supportStyle->fontColor = Color(0.9f, 0.9f, 0.9f, 1);
    supportStyle->overFontColor = Color(1, 1, 1, 1);
    supportStyle->downFontColor = Color(0.8f, 0.8f, 0.8f, 1);
    supportStyle->disabledFontColor = Color(1, 1, 1, 1);
    // The borders of 25, 25, 25 and 30 pixels keep the button's edges unstretched when layout()
    // fits its width to the translated text.
    auto supportDrawable = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texBtnSupport, 25, 25, 25, 30));
    // One drawable serves all three states, so hovering and pressing show in the font colour
    // alone.
    supportStyle->up = supportDrawable;
    supportStyle->over = supportDrawable;
    supportStyle->down = supportDrawable;
    btnSupport = ui::TextButton::create("", supportStyle);
    addActor(btnSupport);

    // Starts with the picture of rank 0. It has to be a TextureRegionDrawable, because
    // refreshRank() changes the rank picture by swapping the region inside this drawable.
    imgPlayerRank = ui::Image::create(
        std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(getPlayerRankTextureRegion(0)));
    // The action reads playerRank at the time of the click, so the listener need not be replaced
    // when the rank changes.
    imgPlayerRank->addListener(std::make_shared<profileboarddetail::BoardClick>([this] {
        if (!InputGuard::canAcceptUserInput()) return;
        // A rank without an info text would open an empty popup, so it is logged and the click has
        // no further effect.
        if (global::Zindo::getProfileRankInfoText(playerRank).empty()) {
            nubo::core::logger::Log::w("No rank info message for rank: " + std::to_string(playerRank));
            return;
        }
        global::Zindo::showPopup(popups::ZindoPopup::create<popups::RankInfoPopup>(playerRank));
    }));
    addActor(imgPlayerRank);
    lblPlayerRank = boardLabel(Assets::font24, Color::WHITE);
    addActor(lblPlayerRank);

    lblNoInternet = boardLabel(Assets::font32, Color::RED);
    lblNoInternet->setWrap(true);
    addActor(lblNoInternet);

    // Forced, because the user's type may equal the initial value of userType, and setUserType()
    // would then return before it has set any visibility.
    updateUserType(true);
    addGlobalEventListeners();
    setEventListeners();
    // setUserType() fills the texts too, but it is not reached when there is no user yet. This
    // call gives the labels and buttons their texts in that case as well.
    retranslateUI();
    // Gives the board its preferred size, that of the board picture. Until then its size is too
    // small for layout() to place anything.
    pack();
}

// Makes the button used for both the name and the password. Its text stays empty until
// retranslateUI(), and each call builds a separate style, so the two buttons share no state apart
// from the texture.
std::shared_ptr<doz::scenes::scene2d::ui::TextButton> UserProfileWidget::createChangeButton() {
    namespace ui = doz::scenes::scene2d::ui;
    using doz::graphics::Color;
    auto style = std::make_shared<ui::TextButton::TextButtonStyle>();
    style->font = global::Assets::font24;
    style->fontColor = Color(0.9f, 0.9f, 0.9f, 1);
    style->overFontColor = Color(1, 1, 1, 1);
    style->downFontColor = Color(0.8f, 0.8f, 0.8f, 1);
    style->disabledFontColor = Color(1, 1, 1, 1);
    auto drawable = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texBtnChange);
    style->up = drawable;
    style->over = drawable;
    style->down = drawable;
    Utility::setTextOffsetsY(style.get(), 0, 1);
    return ui::TextButton::create("", style);
}

// Creates the login and upgrade rows together from the same two flags, so Apple or Google has a
// button in both rows or in neither. Plexa and Facebook have theirs in every case. Buttons that
// are not created stay null, and code that walks the rows must check for that.
void UserProfileWidget::createUpgradeAndLoginSection() {
    namespace ui = doz::scenes::scene2d::ui;
    using doz::graphics::Color;
    using global::Assets;
    using profileboarddetail::boardLabel;
    // Both conditions are needed: the texture to draw the button and a sign-in that is available
    // to handle its click.
    const bool apple = Assets::texBtnAppleID != nullptr && global::Zindo::isAppleSignInAvailable();
    const bool google = Assets::texBtnGoogle != nullptr && global::Zindo::isGoogleSignInAvailable();
    const auto add = [this](const auto& actor) { addActor(actor); };

    lblUpgrade = boardLabel(Assets::font38, Color::WHITE);
    add(lblUpgrade);
    lblUpgradeDesc = boardLabel(Assets::font24, Color::WHITE);
    // Wrapping makes the label's height depend on its width, which is why layout() sets the width
    // before it asks for the height.
    lblUpgradeDesc->setWrap(true);
    add(lblUpgradeDesc);
    btnUpgradePlexa = Utility::createImageButton(Assets::texBtnPlexa);
    add(btnUpgradePlexa);
    btnUpgradeFacebook = Utility::createImageButton(Assets::texBtnFacebook);
    add(btnUpgradeFacebook);
    if (apple) add(btnUpgradeAppleID = Utility::createImageButton(Assets::texBtnAppleID));
    if (google) add(btnUpgradeGoogle = Utility::createImageButton(Assets::texBtnGoogle));
    lblLogin = boardLabel(Assets::font38, Color::WHITE);
    add(lblLogin);
    lblLoginDesc = boardLabel(Assets::font24, Color::WHITE);
    lblLoginDesc->setWrap(true);
    add(lblLoginDesc);
    btnLoginPlexa = Utility::createImageButton(Assets::texBtnPlexa);
    add(btnLoginPlexa);
    btnLoginFacebook = Utility::createImageButton(Assets::texBtnFacebook);
    add(btnLoginFacebook);
    if (apple) add(btnLoginAppleID = Utility::createImageButton(Assets::texBtnAppleID));
    if (google) add(btnLoginGoogle = Utility::createImageButton(Assets::texBtnGoogle));

    auto deleteStyle = std::make_shared<ui::TextButton::TextButtonStyle>();
    auto deleteDrawable = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texRedButtonBorderless, 15, 15, 15, 15));
    deleteStyle->up = deleteDrawable;
    deleteStyle->over = deleteDrawable;
    deleteStyle->down = deleteDrawable;
    deleteStyle->font = Assets::font32;
    Utility::setTextOffsetsY(deleteStyle.get(), 0, 1);
    btnDeleteAccount = ui::TextButton::create("", deleteStyle);
    add(btnDeleteAccount);
}

// Ends the board's part in global events and withdraws its delayed steps. Without the removal, a
// step still waiting would run on a disposed board that someone keeps alive, since its weak
// pointer would still lock. A second call finds no listeners and no steps left.
void UserProfileWidget::dispose() {
    removeGlobalEventListeners();
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) {
        for (const auto& step : delayedSteps) tasks->remove(step);
    }
    delayedSteps.clear();
}

// The board picture sets the preferred size, and layout() uses the same size as the unit system
// for its coordinates.
float UserProfileWidget::getPrefWidth() { return imgBoard->getPrefWidth(); }

float UserProfileWidget::getPrefHeight() { return imgBoard->getPrefHeight(); }

// The index of the last rank picture: 10 pictures give 9. With no pictures the result is -1, which
// leaves 0 outside the range too.
int32_t UserProfileWidget::getMaxPlayerRank() const {
    return static_cast<int32_t>(global::Assets::texPlayerRank.size()) - 1;
}

// Falls back to the first picture for a rank out of range and returns null when no pictures are
// loaded, so callers must expect null.
std::shared_ptr<doz::graphics::g2d::TextureRegion> UserProfileWidget::getPlayerRankTextureRegion(int32_t rank) {
    const auto& regions = global::Assets::texPlayerRank;
    if (regions.empty()) return nullptr;
    // The sign is tested first, because a negative rank cast to size_t would become a huge number.
    if (rank < 0 || static_cast<size_t>(rank) >= regions.size()) return regions[0];
    return regions[static_cast<size_t>(rank)];
}

// Stores an invalid rank as 0. With 10 pictures, rank 12 is logged and shown as rank 0; as 12
// still differs from the stored 0, the next call with 12 passes the first check and is logged
// again.
void UserProfileWidget::setPlayerRank(int32_t rank) {
    if (rank == playerRank) return;
    if (rank < getMinPlayerRank() || rank > getMaxPlayerRank()) {
        nubo::core::logger::Log::e("Invalid player rank: " + std::to_string(rank));
        playerRank = 0;
    } else {
        playerRank = rank;
    }
    refreshRank();
}

// Brings the picture and the rank's name in line with playerRank. It is split from setPlayerRank()
// because a language change must renew the name although the rank stays the same.
void UserProfileWidget::refreshRank() {
    const auto region = getPlayerRankTextureRegion(playerRank);
    auto* drawable = dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(imgPlayerRank->getDrawable().get());
    // The cast gives null if the image holds another kind of drawable; the picture then stays as
    // it is and the name alone is renewed. An unchanged region is not set again.
    if (drawable != nullptr && drawable->getRegion() != region) drawable->setRegion(region);
    lblPlayerRank->setText(std::string_view(global::Zindo::getRankName(playerRank)));
}

void UserProfileWidget::setPlayerName(const std::string& name) { setPlainLabelText(*lblUserName, name); }

// Refills every translated text from the current language. The player's name and the password
// bullets are not translated, so they are left alone. It also runs on a change of user type,
// because the login description depends on the type.
void UserProfileWidget::retranslateUI() {
    using global::Zindo;
    refreshRank();
    lblUpgrade->setText(std::string_view(Zindo::getText("REGISTER_NEW_ACCOUNT")));
    lblUpgradeDesc->setText(std::string_view(Zindo::getText("UPGRADE_ACCOUNT_DESC")));
    lblLogin->setText(std::string_view(Zindo::getText("LOGIN")));
    // A guest is told in three lines that logging in elsewhere gives up the guest account; other
    // types get the question about switching users. The texts differ in height, so layout() hangs
    // the login buttons below the measured description.
    if (userType == User::Type::Guest) {
        lblLoginDesc->setText(std::string_view(Zindo::getText("ALREADY_HAVE_AN_ACCOUNT") + "\n" +
                                               Zindo::getText("LOGIN_AND_CONTINUE_WITH_THAT_ACCOUNT") + "\n" +
                                               Zindo::getText("CURRENT_GUEST_ACCOUNT_WILL_BE_LOST")));
    } else {
        lblLoginDesc->setText(std::string_view(Zindo::getText("LOGIN_CONFIRMATION_ANOTHER_USER")));
    }
    lblNoInternet->setText(std::string_view(Zindo::getText("INTERNET_CONNECTION_REQUIRED")));
    btnSupport->setText(Zindo::getText("SUPPORT"));
    btnChangeUserName->setText(Zindo::getText("CHANGE"));
    btnChangePassword->setText(Zindo::getText("CHANGE"));
    btnDeleteAccount->setText(Zindo::getText("DELETE_ACCOUNT"));
}

// Derives the type to show from the current user. The constructor passes force; the event
// listeners do not, so repeated events with an unchanged type cost no new layout.
void UserProfileWidget::updateUserType(bool force) {
    using nubo::core::logger::Log;
    const auto user = global::Zindo::getUser();
    // With no user the board keeps the type and visibility it had; it does not fall back to
    // Unknown.
    if (user == nullptr) {
        Log::d("No user");
        return;
    }
    User::Type type = User::Type::Unknown;
    // Until the user is authenticated the stored type is disregarded and Unknown is shown, which
    // hides login and upgrade and brings up the message about the connection.
    if (!user->isAuthenticated) {
        Log::d("User not authenticated");
    } else {
        type = user->type;
        Log::d("User type: " + std::string(doz::utils::enumName(type)));
    }
    setUserType(type, force);
}

// Decides what each type sees. Unknown gets the connection message instead of login and support;
// Guest gets the login and upgrade sections; Plexa and Facebook get login, name change and
// deletion, and Plexa alone the password row. A new type must be sorted into these conditions, or
// it will see just login and support besides the name and rank.
void UserProfileWidget::setUserType(User::Type type, bool force) {
    if (!force && type == userType) return;
    userType = type;
    const bool unknown = type == User::Type::Unknown;
    const bool guest = type == User::Type::Guest;
    const bool registered = type == User::Type::Plexa || type == User::Type::Facebook;
    btnChangeUserName->setVisible(registered);
    // The four actors have different classes, so they are listed as plain Actor pointers; the
    // board's members keep them alive.
    for (const auto& actor : std::initializer_list<doz::scenes::scene2d::Actor*>{
             imgPasswordBar.get(), imgPassword.get(), lblPassword.get(), btnChangePassword.get()}) {
        actor->setVisible(type == User::Type::Plexa);
    }
    lblNoInternet->setVisible(unknown);
    btnSupport->setVisible(!unknown);
    lblLogin->setVisible(!unknown);
    lblLoginDesc->setVisible(!unknown);
    for (const auto& button : {btnLoginPlexa, btnLoginFacebook, btnLoginAppleID, btnLoginGoogle}) {
        // The Apple and Google entries are null where that sign-in is not offered.
        if (button) button->setVisible(!unknown);
    }
    lblUpgrade->setVisible(guest);
    lblUpgradeDesc->setVisible(guest);
    for (const auto& button : {btnUpgradePlexa, btnUpgradeFacebook, btnUpgradeAppleID, btnUpgradeGoogle}) {
        if (button) button->setVisible(guest);
    }
    btnDeleteAccount->setVisible(registered);
    // The order matters: layout() reads the visibility set above to choose positions, and measures
    // the texts that retranslateUI() has just filled in.
    retranslateUI();
    layout();
}

// Returns a reference, so the provider's button must exist: ask for Apple or Google just where
// that button was created. findLoginButton() returns a pointer and gives null in the same case.
doz::scenes::scene2d::ui::ImageButton& UserProfileWidget::getUpgradeButton(LoginMethod method) const {
    switch (method) {
        case LoginMethod::PLEXA: return *btnUpgradePlexa;
        case LoginMethod::FACEBOOK: return *btnUpgradeFacebook;
        case LoginMethod::APPLE: return *btnUpgradeAppleID;
        // Leaves the switch so that the return after it serves Google and every path returns a
        // value.
        case LoginMethod::GOOGLE: break;
    }
    return *btnUpgradeGoogle;
}

doz::scenes::scene2d::ui::ImageButton* UserProfileWidget::findLoginButton(LoginMethod method) const {
    switch (method) {
        case LoginMethod::PLEXA: return btnLoginPlexa.get();
        case LoginMethod::FACEBOOK: return btnLoginFacebook.get();
        case LoginMethod::APPLE: return btnLoginAppleID.get();
        case LoginMethod::GOOGLE: break;
    }
    return btnLoginGoogle.get();
}

// Places everything in units of the board picture, with y counted from the bottom, and scales by
// sx and sy. It must run again after a change of visibility or text, because the groups shift to
// fill the space of hidden ones and several heights follow the text.
void UserProfileWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    // During construction setUserType() calls this before pack() has given the board a size.
    // Placing actors in so small an area would be pointless, so they wait for the next layout.
    if (w < 50 || h < 50) return;
    const float bw = imgBoard->getPrefWidth();
    const float bh = imgBoard->getPrefHeight();
    // The ratio of actual to designed size. A picture 500 wide shown at 750 gives sx = 1.5, so the
    // name icon designed at x = 145 lands at 217.5.
    const float sx = w / bw;
    const float sy = h / bh;
    const float cx = w / 2;
    imgBoard->setBounds(0, 0, w, h);

    imgUserName->setBounds(145 * sx, 584 * sy, imgUserName->getPrefWidth() * sx, imgUserName->getPrefHeight() * sy);
    // 190 units leave room for the change button. A guest has no such button and gets 250, or 274
    // if the name needs more. At sx = 1.5 the limit is 375: a name 400 wide gets 274 * 1.5 = 411
    // and fits, while one 420 wide is cut with an ellipsis.
    float nameWidth = 190;
    if (userType == User::Type::Guest) nameWidth = lblUserName->getPrefWidth() > 250 * sx ? 274 : 250;
    lblUserName->setBounds(168 * sx, 582 * sy, nameWidth * sx, 27 * sy);
    // A hidden button keeps its old bounds. That does no harm, because setUserType() calls
    // layout() again after it has made the button visible.
    if (btnChangeUserName->isVisible()) {
        btnChangeUserName->setBounds(changeButtonPosX * sx, 575 * sy, changeButtonWidth * sx, changeButtonHeight * sy);
        Utility::adjustFontScale(btnChangeUserName, 0.8f * btnChangeUserName->getWidth());
    }
    if (isPasswordSectionVisible()) {
        imgPasswordBar->setBounds(134 * sx, 536 * sy, imgPasswordBar->getPrefWidth() * sx,
                                  imgPasswordBar->getPrefHeight() * sy);
        imgPassword->setBounds(145 * sx, 545 * sy, imgPassword->getPrefWidth() * sx, imgPassword->getPrefHeight() * sy);
        lblPassword->setBounds(168 * sx, 544 * sy, 190 * sx, 27 * sy);
        btnChangePassword->setBounds(changeButtonPosX * sx, 536 * sy, changeButtonWidth * sx, changeButtonHeight * sy);
        Utility::adjustFontScale(btnChangePassword, 0.8f * btnChangePassword->getWidth());
    }

    const float titleWidth = 0.9f * w;
    // The larger scale sets the side for both directions, so the provider buttons stay square even
    // if the board is stretched unevenly.
    const float b = 74 * std::max(sx, sy);
    const bool apple = btnLoginAppleID != nullptr || btnUpgradeAppleID != nullptr;
    const bool google = btnLoginGoogle != nullptr || btnUpgradeGoogle != nullptr;
    // Left edges of the slots for Plexa, Facebook, Apple and Google, in that order, with fixed
    // gaps of 30 and the row centred on cx. With cx = 250 and b = 74, two buttons stand at 161 and
    // 265, three at 109, 213 and 317, and four at 57, 161, 265 and 369.
    float xs[4] = {cx - b - 15, cx + 15, 0, 0};
    if (apple && google) {
        xs[0] = cx - 2 * b - 45;
        xs[1] = cx - b - 15;
        xs[2] = cx + 15;
        xs[3] = cx + b + 45;
    } else if (apple || google) {
        xs[0] = cx - 1.5f * b - 30;
        xs[1] = cx - 0.5f * b;
        // The third button may be Apple or Google, so the position goes into the slot of the one
        // that exists. The other slot keeps 0, which is not used because its button is null.
        xs[apple ? 2 : 3] = cx + 0.5f * b + 30;
    }
    // The width has to come first: a wrapped label works out its preferred height from the width
    // it has.
    const auto placeTitle = [&](doz::scenes::scene2d::ui::Label& label, float y) {
        label.setWidth(titleWidth);
        label.setHeight(label.getPrefHeight());
        label.setPosition(cx - titleWidth / 2, y);
    };
    const auto placeRow = [&](std::initializer_list<doz::scenes::scene2d::ui::ImageButton*> buttons, float y) {
        int i = 0;
        for (auto* button : buttons) {
            if (button != nullptr) {
                Utility::setImageButtonSize(*button, b, b);
                button->setPosition(xs[i], y);
            }
            // Counts missing buttons as well, so that each button stays paired with its own slot
            // in xs. Skipping them would give Google the slot of Apple.
            ++i;
        }
    };
    // The login group starts at 400 when the upgrade section is shown below it, and at 300 when it
    // has that space to itself.
    placeTitle(*lblLogin, (lblUpgradeDesc->isVisible() ? 400 : 300) * sy);
    // Placed at 0 just to get its height; the next line hangs it directly below the title. With
    // the title at y = 400 and a description 60 high, the description's y is 340.
    placeTitle(*lblLoginDesc, 0);
    lblLoginDesc->setY(lblLogin->getY() - lblLoginDesc->getHeight());
    // The row goes 10 below the text above it. For a description at y = 340 and b = 74, the
    // buttons' lower edge is 340 - 84 = 256 and their upper edge 330.
    placeRow({btnLoginPlexa.get(), btnLoginFacebook.get(), btnLoginAppleID.get(), btnLoginGoogle.get()},
             (lblLoginDesc->isVisible() ? lblLoginDesc->getY() : lblLogin->getY()) - (b + 10));
    placeTitle(*lblUpgrade, (lblUpgradeDesc->isVisible() ? 190 : 260) * sy);
    placeTitle(*lblUpgradeDesc, 0);
    lblUpgradeDesc->setY(lblUpgrade->getY() - lblUpgradeDesc->getHeight());
    placeRow({btnUpgradePlexa.get(), btnUpgradeFacebook.get(), btnUpgradeAppleID.get(), btnUpgradeGoogle.get()},
             (lblUpgradeDesc->isVisible() ? lblUpgradeDesc->getY() : lblUpgrade->getY()) - (b + 10));
    Utility::adjustFontScale({lblUpgrade, lblLogin}, titleWidth);

    // The width is limited to 40% of the board, and the height follows the button's own
    // proportions instead of sy. At w = 500 and sx = 1, a button preferring 300 by 60 becomes 200
    // by 40. The test for a positive preferred width avoids a division by zero.
    const float deleteWidth = std::min(0.4f * w, btnDeleteAccount->getPrefWidth() * sx);
    const float deleteHeight = btnDeleteAccount->getPrefWidth() > 0
                                   ? btnDeleteAccount->getPrefHeight() * deleteWidth / btnDeleteAccount->getPrefWidth()
                                   : 0;
    btnDeleteAccount->setBounds(cx - deleteWidth / 2, 40 * sy, deleteWidth, deleteHeight);
    Utility::adjustFontScale(btnDeleteAccount, 0.8f * deleteWidth);

    // Same order as for the titles: the width first, then the height the wrapped text needs at
    // that width.
    if (lblNoInternet->isVisible()) {
        lblNoInternet->setWidth(w - 60 * sx);
        lblNoInternet->setHeight(lblNoInternet->getPrefHeight());
        lblNoInternet->setPosition(cx - lblNoInternet->getWidth() / 2, 25 * sy);
        Utility::adjustFontScale(lblNoInternet);
    }
    imgPlayerRank->setBounds(7 * sx, 485 * sy, 133 * sx, 133 * sy);
    lblPlayerRank->setBounds(12 * sx, 460 * sy, 122 * sx, 22 * sy);
    Utility::adjustFontScale(lblPlayerRank);  // a long rank name in some languages
    if (btnSupport->isVisible()) {
        // The button may take up to 71% of the board's width and is centred in a strip that begins
        // at 130 units, right of most of the rank picture. At w = 500 and sx = 1 the strip is 355
        // wide, so a button of 200 starts at 130 + 77.5 = 207.5.
        const float most = 0.71f * w;
        const float supportWidth = std::min(most, btnSupport->getPrefWidth() * sx);
        // The lower position, 457, makes room for the password row above; without that row the
        // button moves up to 475.
        btnSupport->setBounds(130 * sx + (most - supportWidth) / 2, (btnChangePassword->isVisible() ? 457 : 475) * sy,
                              supportWidth, static_cast<float>(global::Assets::texBtnSupport->getRegionHeight()) * sy);
        // The offsets depend on the scale, so they are set anew on each layout. This changes the
        // style itself, which is possible because no other button uses it.
        Utility::setTextOffsetsY(btnSupport->getStyle().get(), 2 * sy, sy);
        Utility::adjustFontScale(btnSupport);
    }
}

// The gate for the buttons' clicks. Callers pass the one button that was clicked and null for the
// other kind. The sound is played after the guard has accepted the click, so a refused click stays
// silent.
bool UserProfileWidget::canClick(const doz::scenes::scene2d::ui::TextButton* textButton,
                                 const doz::scenes::scene2d::ui::ImageButton* imageButton) {
    const doz::scenes::scene2d::ui::Button* button = textButton;
    if (button == nullptr) button = imageButton;
    if (!InputGuard::canAcceptUserInput(button)) return false;
    global::Zindo::playSoundButtonClicked();
    return true;
}

void UserProfileWidget::logProviderEvent(const std::string& name, LoginMethod method) {
    profileboarddetail::logAnalytics(name, {{"provider", profileboarddetail::providerName(method)}});
}

// Attaches the click actions, so all buttons must have been created. It is meant to run once:
// listeners are added, not replaced, and after a second call one click would start its action
// twice.
void UserProfileWidget::setEventListeners() {
    using profileboarddetail::BoardClick;
    const auto onProvider = [this](const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& button,
                                   LoginMethod method, bool upgrade) {
        if (!button) return;
        // The listener belongs to the button, so it captures a plain pointer; a shared_ptr here
        // would make the button own itself and keep it from being freed.
        auto* raw = button.get();
        button->addListener(std::make_shared<BoardClick>([this, raw, method, upgrade] {
            if (!canClick(nullptr, raw)) return;
            logProviderEvent(upgrade ? "click_upgrade" : "click_login", method);
            if (upgrade) {
                startUpgradeFlow(method);
            } else {
                startLoginFlow(method);
            }
        }));
    };
    onProvider(btnLoginPlexa, LoginMethod::PLEXA, false);
    onProvider(btnLoginFacebook, LoginMethod::FACEBOOK, false);
    onProvider(btnLoginAppleID, LoginMethod::APPLE, false);
    onProvider(btnLoginGoogle, LoginMethod::GOOGLE, false);
    onProvider(btnUpgradePlexa, LoginMethod::PLEXA, true);
    onProvider(btnUpgradeFacebook, LoginMethod::FACEBOOK, true);
    onProvider(btnUpgradeAppleID, LoginMethod::APPLE, true);
    onProvider(btnUpgradeGoogle, LoginMethod::GOOGLE, true);
    using PopupFactory = std::shared_ptr<popups::ZindoPopup> (*)();
    // Takes a plain function pointer, which the lambdas below convert to because they capture
    // nothing. The popup is built on each click, not when the board is built. There is no null
    // check, as the four account buttons are created in every case.
    const auto onAccountButton = [this](const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& button,
                                        const char* event, PopupFactory popup) {
        auto* raw = button.get();
        button->addListener(std::make_shared<BoardClick>([this, raw, event, popup] {
            if (!canClick(raw, nullptr)) return;
            profileboarddetail::logAnalytics(event, {});
            global::Zindo::showPopup(popup());
        }));
    };
    onAccountButton(btnChangeUserName, "click_change_username",
                    []() -> std::shared_ptr<popups::ZindoPopup> { return popups::ZindoPopup::create<popups::ChangeNicknamePopup>(); });
    onAccountButton(btnChangePassword, "click_change_password",
                    []() -> std::shared_ptr<popups::ZindoPopup> { return popups::ZindoPopup::create<popups::ChangePasswordPopup>(); });
    onAccountButton(btnSupport, "click_support",
                    []() -> std::shared_ptr<popups::ZindoPopup> { return popups::ZindoPopup::create<popups::SupportTicketPopup>(); });
    onAccountButton(btnDeleteAccount, "delete_account",
                    []() -> std::shared_ptr<popups::ZindoPopup> { return popups::ZindoPopup::create<popups::DeleteAccountPopup>(); });
}

// Starts signing in to another account. A guest is asked first, since the guest account is given
// up by it; other types go on at once. An Unknown type is refused, as no authenticated account is
// known at that point.
void UserProfileWidget::startLoginFlow(LoginMethod method) {
    using nubo::core::logger::Log;
    if (userType == User::Type::Unknown) {
        Log::w("Unknown type");
        return;
    }
    if (userType == User::Type::Guest) {
        // The popup may stay open after the board has gone, so the answer looks the board up
        // through a weak pointer and does nothing if it is no longer there.
        profileboarddetail::showBoardConfirmation("LOGIN_CONFIRMATION", [weak = weakBoard(), method] {
            if (const auto board = weak.lock()) board->continueLoginFlow(method);
        });
    } else {
        continueLoginFlow(method);
    }
}

// Plexa has its own popup for name and password, shown at once. The other providers are started
// through later(), after flowStartDelay, so the current click or popup callback has ended before
// their sign-in begins.
void UserProfileWidget::continueLoginFlow(LoginMethod method) {
    switch (method) {
        case LoginMethod::PLEXA:
            global::Zindo::showPopup(popups::ZindoPopup::create<popups::LoginPlexaPopup>());
            return;
        case LoginMethod::FACEBOOK:
            later([](UserProfileWidget& board) { board.startFacebookAction(ProviderAction::LOGIN); });
            return;
        case LoginMethod::APPLE:
            later([](UserProfileWidget& board) { board.startSignInWithAppleAction(ProviderAction::LOGIN); });
            return;
        case LoginMethod::GOOGLE:
            later([](UserProfileWidget& board) { board.startGoogleAction(ProviderAction::LOGIN); });
            return;
    }
}

// Starts attaching a provider to the current guest. Other types are asked before going on, and a
// provider's result is still checked in finishUpgradeSignIn(), which accepts it for a guest alone.
void UserProfileWidget::startUpgradeFlow(LoginMethod method) {
    using nubo::core::logger::Log;
    if (userType == User::Type::Unknown) {
        Log::w("Unknown type");
        return;
    }
    if (userType == User::Type::Guest) {
        continueUpgradeFlow(method);
        return;
    }
    profileboarddetail::showBoardConfirmation("LOGIN_CONFIRMATION_ANOTHER_USER", [weak = weakBoard(), method] {
        if (const auto board = weak.lock()) {
            // Delayed, so that the sign-in starts after the confirmation's callback has returned.
            // The method is captured by value because the step runs after this call has ended.
            board->later([method](UserProfileWidget& self) { self.continueUpgradeFlow(method); });
        }
    });
}

// Unlike continueLoginFlow(), this starts the providers directly; where a delay is needed,
// startUpgradeFlow() has already added it.
void UserProfileWidget::continueUpgradeFlow(LoginMethod method) {
    switch (method) {
        case LoginMethod::PLEXA:
            global::Zindo::showPopup(popups::ZindoPopup::create<popups::UpgradePlexaPopup>());
            return;
        case LoginMethod::FACEBOOK: return startFacebookAction(ProviderAction::UPGRADE);
        case LoginMethod::APPLE: return startSignInWithAppleAction(ProviderAction::UPGRADE);
        case LoginMethod::GOOGLE: return startGoogleAction(ProviderAction::UPGRADE);
    }
}

// A login's result needs no board: the facade completes it. An upgrade's reaches the board only
// while the board lives. A started sign-in discards the provider's upgrade waiting.
void UserProfileWidget::startFacebookAction(ProviderAction action) {
    using nubo::core::wrappers::AbstractFacebookManager;
    std::function<void(const AbstractFacebookManager::AccessToken&)> signedIn =
        [](const AbstractFacebookManager::AccessToken& token) { global::Zindo::loginWithFacebook(token.token); };
    if (action == ProviderAction::UPGRADE) {
        // Replaces the login handler entirely, so an upgrade sign-in hands its token to the board
        // and does not log in with that Facebook account.
        signedIn = profileboarddetail::upgradeRecorder(weakBoard(), &UserProfileWidget::upgradeWithFacebook);
    }
    // If the flow cannot be launched, the token of an earlier sign-in stays waiting. The reset
    // follows the launch call, so the handler has to run after that call has returned; a token
    // stored during it would be cleared here.
    if (global::Zindo::launchFacebookLoginFlow(std::make_shared<global::FacebookSignInHandler>(std::move(signedIn)))) {
        facebookUpgradeAccessToken.reset();
    }
}

// A login gives no handler: the facade's own completes it.
void UserProfileWidget::startSignInWithAppleAction(ProviderAction action) {
    std::shared_ptr<global::AppleSignInHandler> callback;
    if (action == ProviderAction::UPGRADE) {
        callback = std::make_shared<global::AppleSignInHandler>(
            profileboarddetail::upgradeRecorder(weakBoard(), &UserProfileWidget::upgradeWithApple));
    }
    // As with Facebook, an earlier token is given up only once a new sign-in has really been
    // launched.
    if (global::Zindo::launchAppleLoginFlow(callback)) appleUpgradeToken.reset();
}

// Follows the Apple flow: a login passes a null handler, an upgrade one that records the result on
// the board.
void UserProfileWidget::startGoogleAction(ProviderAction action) {
    std::shared_ptr<global::GoogleSignInHandler> callback;
    if (action == ProviderAction::UPGRADE) {
        callback = std::make_shared<global::GoogleSignInHandler>(
            profileboarddetail::upgradeRecorder(weakBoard(), &UserProfileWidget::upgradeWithGoogle));
    }
    if (global::Zindo::launchGoogleLoginFlow(callback)) googleUpgradeToken.reset();
}

// Runs a step on the board after flowStartDelay. The step gets the board as its argument and
// should not capture it, since the weak pointer is what tells whether it still exists. Without a
// task manager the step is dropped.
void UserProfileWidget::later(std::function<void(UserProfileWidget&)> step) {
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return;
    // Finished tasks are cleared out here on each call, so the list does not grow with every
    // sign-in the player starts.
    std::erase_if(delayedSteps, [](const auto& task) { return task->isFinished(); });
    auto task = std::make_shared<nubo::core::common::PeriodicTask>(
        [weak = weakBoard(), step = std::move(step)] {
            if (const auto board = weak.lock()) step(*board);
        },
        flowStartDelay);
    // The list keeps its own pointer to the task so that dispose() can remove it; this copy must
    // be taken before the task is moved into the manager.
    delayedSteps.push_back(task);
    tasks->add(std::move(task));
}

// shared_from_this() needs a shared_ptr that already owns the board, so this must not be called
// from the constructor or on a board that is not shared.
std::weak_ptr<UserProfileWidget> UserProfileWidget::weakBoard() {
    return std::static_pointer_cast<UserProfileWidget>(shared_from_this());
}

// Stores the token with the id of the guest it was obtained for, then reconnects. The token has to
// be stored first, because it is picked up by sendPendingUpgradeRequest() when the new connection
// reports Authenticated.
void UserProfileWidget::upgradeWithFacebook(const nubo::core::wrappers::AbstractFacebookManager::AccessToken& accessToken) {
    if (const std::optional<int64_t> guest = finishUpgradeSignIn(nubo::core::enums::TokenProvider::Facebook)) {
        facebookUpgradeAccessToken = GuestUpgrade<nubo::core::wrappers::AbstractFacebookManager::AccessToken>{accessToken, *guest};
        reconnectForUpgrade();
    }
}

void UserProfileWidget::upgradeWithApple(const std::string& identityToken, const std::string& userName) {
    if (const std::optional<int64_t> guest = finishUpgradeSignIn(nubo::core::enums::TokenProvider::Apple)) {
        // The identity token and the user name are joined into one string now, as just that single
        // token is sent after the reconnect.
        appleUpgradeToken = GuestUpgrade<std::string>{global::Zindo::makeAppleToken(identityToken, userName), *guest};
        reconnectForUpgrade();
    }
}

void UserProfileWidget::upgradeWithGoogle(const std::string& userIdentifier, const std::string& userName) {
    if (const std::optional<int64_t> guest = finishUpgradeSignIn(nubo::core::enums::TokenProvider::Google)) {
        // Stored in the same form as the Apple token: one combined string and the guest's id.
        googleUpgradeToken = GuestUpgrade<std::string>{global::Zindo::makeGoogleToken(userIdentifier, userName), *guest};
        reconnectForUpgrade();
    }
}

// Returns the id of the guest to upgrade, or nullopt if the result must be ignored. The account
// can change while the provider's sign-in is open, so the current user is checked again here and
// not just at the start of the flow.
std::optional<int64_t> UserProfileWidget::finishUpgradeSignIn(nubo::core::enums::TokenProvider provider) {
    const auto user = global::Zindo::getUser();
    if (user == nullptr || !user->isAuthenticated || user->type != User::Type::Guest) {
        nubo::core::logger::Log::w("Upgrade sign-in ignored: the current account is not a guest");
        return std::nullopt;
    }
    // Reported when the provider's sign-in has succeeded. At this point the upgrade request has
    // not been sent yet, so the event does not mean that the account was upgraded.
    profileboarddetail::logAnalytics("upgrade_finished", {{"provider", profileboarddetail::tokenProviderName(provider)}});
    if (const auto helper = global::Zindo::getPlatformHelper()) helper->upgradeFinished(provider);
    return user->id;
}

// The game data is cleared before the event is published, so that listeners reacting to it no
// longer find the old data. The reset comes last and leads to the Authenticated state in which the
// waiting token is sent.
void UserProfileWidget::reconnectForUpgrade() {
    global::Zindo::setGameData(nullptr);
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->publish(events::UserDataChangeEvent());
    PlatformConnectionManager::getInstance().resetConnection(true);
}

bool UserProfileWidget::hasPendingUpgrade() const {
    return facebookUpgradeAccessToken || appleUpgradeToken || googleUpgradeToken;
}

bool UserProfileWidget::hasPendingUpgrade(nubo::core::enums::TokenProvider provider) const {
    switch (provider) {
        case nubo::core::enums::TokenProvider::Facebook: return facebookUpgradeAccessToken.has_value();
        case nubo::core::enums::TokenProvider::Apple: return appleUpgradeToken.has_value();
        case nubo::core::enums::TokenProvider::Google: return googleUpgradeToken.has_value();
        default: return false;
    }
}

// Called each time the connection reports Authenticated; with no token waiting it does nothing. At
// most one token is sent per call, and if several wait, Facebook goes before Apple and Apple
// before Google.
void UserProfileWidget::sendPendingUpgradeRequest() {
    using nubo::core::enums::TokenProvider;
    using nubo::core::logger::Log;
    // A token goes only to the guest it was signed in for: one taken for another account is
    // dropped first.
    const auto user = global::Zindo::getUser();
    const bool guest = user != nullptr && user->type == User::Type::Guest;
    const auto forOtherAccount = [&](auto& pending) {
        // A token stored for guest 41 is kept while guest 41 is signed in, and dropped for guest
        // 57, a registered account or no user. The guest flag is tested first, which keeps
        // user->id from being read when user is null.
        if (!pending || (guest && pending->guestUserId == user->id)) return;
        Log::w("Pending upgrade dropped: signed in as another account");
        pending.reset();
    };
    forOtherAccount(facebookUpgradeAccessToken);
    forOtherAccount(appleUpgradeToken);
    forOtherAccount(googleUpgradeToken);
    std::string token;
    // Has no initial value: each branch that goes on sets it, and the last one returns.
    TokenProvider provider;
    if (facebookUpgradeAccessToken) {
        token = facebookUpgradeAccessToken->token.token;
        provider = TokenProvider::Facebook;
    } else if (appleUpgradeToken) {
        token = appleUpgradeToken->token;
        provider = TokenProvider::Apple;
    } else if (googleUpgradeToken) {
        token = googleUpgradeToken->token;
        provider = TokenProvider::Google;
    } else {
        return;
    }
    const std::string name(doz::utils::enumName(provider));
    if (PlatformConnectionManager::getInstance().sendUpgradeGuestUserRequest(token, provider)) {
        Log::i("UpgradeGuestUserRequest sent. Provider: " + name);
        // All three are cleared, not just the one sent: one upgrade settles the matter for this
        // guest, and a token left behind would be sent on the next connection. If sending fails,
        // they stay for the next Authenticated event.
        facebookUpgradeAccessToken.reset();
        appleUpgradeToken.reset();
        googleUpgradeToken.reset();
    } else {
        Log::w("Failed to send GuestUserRequest. Provider: " + name);
    }
}

// Handles the server's answer to the request. Every status except OK shows the same message, with
// the exact status in the log, and leaves the connection as it is.
void UserProfileWidget::handleUpgradeGuestUserResponse(const nubo::core::packets::GeneralResponse& response) {
    using nubo::core::logger::Log;
    using global::Zindo;
    if (response.status != nubo::core::enums::Status::OK) {
        Log::e("UpgradeGuestUser failed. Status: " + std::string(doz::utils::enumName(response.status)));
        Zindo::showPopup(popups::ZindoPopup::create<popups::MessagePopup>(Zindo::getText("ACCOUNT_ALREADY_REGISTERED")));
        return;
    }
    Log::i("UpgradeGuestUser: OK");
    Zindo::showPopup(popups::ZindoPopup::create<popups::MessagePopup>(Zindo::getText("ACCOUNT_UPGRADE_SUCCESSFULL")));
    // After a success the data is cleared, announced and the connection reset, as in
    // reconnectForUpgrade(). The sent token was cleared when the request went out, so this
    // reconnect does not send it a second time.
    Zindo::setGameData(nullptr);
    if (auto* dispatcher = Zindo::getEventDispatcher()) dispatcher->publish(events::UserDataChangeEvent());
    PlatformConnectionManager::getInstance().resetConnection(true);
}

// Creates the listeners and keeps them in members, because removing them later needs the same
// objects. They capture a plain this, so dispose() has to run before the board is destroyed.
void UserProfileWidget::addGlobalEventListeners() {
    userChangeListener =
        events::LambdaEventListener<events::UserChangeEvent>::create([this](const auto&) { updateUserType(false); });
    languageChangeListener =
        events::LambdaEventListener<events::LanguageChangeEvent>::create([this](const auto&) { retranslateUI(); });
    userDataChangeListener = events::LambdaEventListener<events::UserDataChangeEvent>::create([this](const auto&) {
        // Without a user, the last rank and name stay on display.
        if (const auto user = global::Zindo::getUser()) {
            setPlayerRank(user->rank);
            setPlayerName(user->userName);
        }
    });
    platformGeneralResponseListener = events::LambdaEventListener<events::PlatformGeneralResponseEvent>::create(
        [this](const events::PlatformGeneralResponseEvent& event) {
            const auto& response = event.getResponse();
            // The event carries answers to other general requests too, so the type is checked
            // before the answer is taken for that of an upgrade.
            if (response && response->requestType == nubo::core::enums::GeneralRequestType::UpgradeGuestUser) {
                handleUpgradeGuestUserResponse(*response);
            }
        });
    platformConnectionStateChangedListener =
        events::LambdaEventListener<events::PlatformConnectionStateChangedEvent>::create(
            [this](const events::PlatformConnectionStateChangedEvent& event) {
                // Any change of state can alter whether the user counts as authenticated, so the
                // type is refreshed for every state. The upgrade request needs the Authenticated
                // state and is sent after that refresh.
                updateUserType(false);
                const auto& state = event.getConnectionState();
                if (state && state->getState() == PlatformConnectionState::State::Authenticated) {
                    sendPendingUpgradeRequest();
                }
            });
    // Without a dispatcher the listeners exist but receive nothing, and the board then changes
    // just through direct calls.
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(userChangeListener);
        dispatcher->addListener(languageChangeListener);
        dispatcher->addListener(userDataChangeListener);
        dispatcher->addListener(platformGeneralResponseListener);
        dispatcher->addListener(platformConnectionStateChangedListener);
    }
}

// Takes the listeners off the dispatcher and lets go of them. The null checks allow for a repeated
// call, and the members are cleared even if the dispatcher has already gone.
void UserProfileWidget::removeGlobalEventListeners() {
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (userChangeListener) dispatcher->removeListener(userChangeListener);
        if (languageChangeListener) dispatcher->removeListener(languageChangeListener);
        if (userDataChangeListener) dispatcher->removeListener(userDataChangeListener);
        if (platformGeneralResponseListener) dispatcher->removeListener(platformGeneralResponseListener);
        if (platformConnectionStateChangedListener) dispatcher->removeListener(platformConnectionStateChangedListener);
    }
    userChangeListener = nullptr;
    languageChangeListener = nullptr;
    userDataChangeListener = nullptr;
    platformGeneralResponseListener = nullptr;
    platformConnectionStateChangedListener = nullptr;
}

}  // namespace brisora::ui::widgets::profile
