/*
 * Shows one asynchronous game or challenge as a lobby row and carries out the tap that fits its
 * state. The setters write into the shared data record and refresh the labels made from it;
 * setState also picks the visible buttons and the button's picture. Taps lead to doAction,
 * respondToChallenge or showChallengePopup, which send a request through PlatformConnectionManager
 * or open a popup whose callbacks come back to the row. Hiding a challenge goes through
 * AsyncGameManager, keyed by the game session id.
 */
#include "brisora/ui/widgets/lobby/PlayAndWaitGameWidget.h"

#include <algorithm>
#include <string>

#include "brisora/AsyncGameManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ChallengePopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/profile/PlainLabelText.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/ScissorStack.h"
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/enums/ChallengeAnswer.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/tournament/MatchRegisterRequest.h"
#include "nubo/zindo/enums/ZindoGameMode.h"

namespace brisora::ui::widgets::lobby {

using doz::scenes::scene2d::ui::Label;
using nubo::core::logger::Log;

namespace {

// Touch is off because these labels lie over the row's buttons: a tap on the text has to reach the
// button beneath.
std::shared_ptr<Label> pawRowLabel(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font, doz::graphics::Color color) {
    auto label = Label::create("", std::make_shared<Label::LabelStyle>(font, color));
    label->setAlignment(doz::utils::Align::center);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

// Gives null for an index past the end, so a list that is empty or shorter than expected does not
// cause a read out of range; draw() tests the background for that null.
std::shared_ptr<doz::graphics::g2d::TextureRegion> pawRowRegion(const std::vector<std::shared_ptr<doz::graphics::g2d::TextureRegion>>& list,
                                                                 size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

void pawRowMessage(const std::string& text) {
    global::Zindo::showPopup(popups::ZindoPopup::create<popups::MessagePopup>(text));
}

// The popups of a row: each holds the row, and acts through it once.
class PawChallengePopup : public popups::ChallengePopup {
public:
    PawChallengePopup(Data data, std::shared_ptr<PlayAndWaitGameWidget> row) : ChallengePopup(std::move(data)), row(std::move(row)) {}
    // The popup closes whether or not the answer went out. When sending fails, respondToChallenge
    // leaves the row as it is, so the challenge can be opened again from there.
    void onAccept() override {
        row->respondToChallenge(nubo::core::enums::ChallengeAnswer::Accept);
        close();
    }
    void onReject() override {
        row->respondToChallenge(nubo::core::enums::ChallengeAnswer::Decline);
        close();
    }

private:
    std::shared_ptr<PlayAndWaitGameWidget> row;
};

class PawMessagePopup : public popups::MessagePopup {
public:
    PawMessagePopup(const std::string& text, std::function<void()> closed) : MessagePopup(text), closed(std::move(closed)) {}
    void onClose() override {
        // The callback is emptied before it runs, so a second close finds nothing to call, and the
        // row it captured is let go once the call is over.
        if (closed) std::exchange(closed, nullptr)();
    }

private:
    std::function<void()> closed;
};

// Keeps the callback of onCancelFromButton apart from that of onCancel, so a caller can give the
// button a meaning of its own: nudgeOpponent sends a join request from the first and passes null
// for the second. A null callback is skipped.
class PawConfirmationPopup : public popups::ConfirmationPopup {
public:
    PawConfirmationPopup(const std::string& text, std::function<void()> accepted, std::function<void()> cancelledByButton,
                         std::function<void()> cancelled)
        : ConfirmationPopup(text),
          accepted(std::move(accepted)),
          cancelledByButton(std::move(cancelledByButton)),
          cancelled(std::move(cancelled)) {}
    void onAccept() override {
        if (accepted) std::exchange(accepted, nullptr)();
        close();
    }
    void onCancelFromButton() override {
        if (cancelledByButton) std::exchange(cancelledByButton, nullptr)();
    }
    void onCancel() override {
        if (cancelled) std::exchange(cancelled, nullptr)();
        close();
    }

private:
    std::function<void()> accepted, cancelledByButton, cancelled;
};

class PawChipsNeededPopup : public popups::ChipsNeededPopup {
public:
    PawChipsNeededPopup(const std::string& text, std::function<void()> cancelled)
        : ChipsNeededPopup(text), cancelled(std::move(cancelled)) {}
    void onCancel() override {
        if (cancelled) std::exchange(cancelled, nullptr)();
        close();
    }

private:
    std::function<void()> cancelled;
};

}  // namespace

PlayAndWaitGameWidget::PlayAndWaitGameWidget() = default;

PlayAndWaitGameWidget::~PlayAndWaitGameWidget() = default;

// build() has to follow make_shared: it calls weak_from_this(), which is empty until a shared
// pointer owns the row. Run from the constructor, it would give the click listeners an expired
// pointer and they would ignore their taps.
std::shared_ptr<PlayAndWaitGameWidget> PlayAndWaitGameWidget::create() {
    auto row = std::make_shared<PlayAndWaitGameWidget>();
    row->build();
    return row;
}

void PlayAndWaitGameWidget::build() {
    using global::Assets;
    namespace ui = doz::scenes::scene2d::ui;
    if (Assets::texAsyncGameItem) {
        prefWidth = static_cast<float>(Assets::texAsyncGameItem->getRegionWidth());
        prefHeight = static_cast<float>(Assets::texAsyncGameItem->getRegionHeight());
    }
    // The listeners get a weak pointer because the row holds the buttons and the buttons hold the
    // listeners: a shared one would close a circle and keep the row alive for good.
    std::weak_ptr<doz::scenes::scene2d::Actor> weakRow = weak_from_this();
    auto backgroundStyle = std::make_shared<ui::TextButton::TextButtonStyle>();
    backgroundStyle->font = Assets::font18;
    btnBackground = ui::TextButton::create("", backgroundStyle);
    // The whole row acts as one large button. A received challenge opens the popup; otherwise the
    // tap does what the action button does, provided that button is shown.
    common::GuardedClickListener::on(btnBackground, [this, weakRow] {
        if (weakRow.expired()) return;
        if (data.state == State::GameRequestReceived) {
            showChallengePopup();
        } else if (btnAction->isVisible()) {
            doAction();
        }
    });
    addActor(btnBackground);
    btnAccept = Utility::createImageButton(Assets::texBtnSmallAccept);
    btnDecline = Utility::createImageButton(Assets::texBtnSmallDecline);
    btnAction = Utility::createImageButton(Assets::texSmallButtonTransparent);
    actionPicture = Assets::texSmallButtonTransparent;
    common::GuardedClickListener::on(btnAccept, [this, weakRow] {
        if (!weakRow.expired()) respondToChallenge(nubo::core::enums::ChallengeAnswer::Accept);
    });
    common::GuardedClickListener::on(btnDecline, [this, weakRow] {
        if (!weakRow.expired()) respondToChallenge(nubo::core::enums::ChallengeAnswer::Decline);
    });
    common::GuardedClickListener::on(btnAction, [this, weakRow] {
        if (weakRow.expired()) return;
        Log::d("Action clicked");
        doAction();
    });
    addActor(btnAccept);
    addActor(btnDecline);
    addActor(btnAction);
    // Children are drawn in the order they are added, so the frame covers the buttons; with its
    // touch disabled, taps still go through to them.
    imgFrame = ui::Image::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texAsyncGameItem));
    imgFrame->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgFrame);
    lblOpponentName = pawRowLabel(Assets::font24, doz::graphics::Color::WHITE);
    lblOpponentName->setEllipsis(true);
    addActor(lblOpponentName);
    rankPicture = pawRowRegion(Assets::texPlayerRankMini, 0);
    imgOpponentRank = ui::Image::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(rankPicture));
    imgOpponentRank->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgOpponentRank);
    lblAction = pawRowLabel(Assets::font24, doz::graphics::Color::WHITE);
    lblActionDesc = pawRowLabel(Assets::font18, doz::graphics::Color::WHITE);
    lblCurrentRound = pawRowLabel(Assets::font18, doz::graphics::Color::WHITE);
    lblStake = pawRowLabel(Assets::font18, Utility::createColor(193, 1, 1));
    lblVariation = pawRowLabel(Assets::font18, Utility::createColor(193, 1, 1));
    for (const auto& label : {lblAction, lblActionDesc, lblCurrentRound, lblStake, lblVariation}) addActor(label);
    texBackground = pawRowRegion(Assets::texLevelBackground, 0);
    retranslateUI();
    setScale(ROW_SCALE);
    setSize(prefWidth, prefHeight);
}

// A received challenge swaps the action button and its word for the accept and decline pair; other
// states do the reverse. Setting the present state again returns early and repeats no texture or
// text work.
void PlayAndWaitGameWidget::setState(State state) {
    if (data.state == state) return;
    data.state = state;
    using global::Assets;
    const bool received = state == State::GameRequestReceived;
    btnAction->setVisible(!received);
    lblAction->setVisible(!received);
    btnAccept->setVisible(received);
    btnDecline->setVisible(received);
    lblActionDesc->setVisible(state == State::WaitingOnLocalPlayerMove || state == State::GameRequestSent);
    lblCurrentRound->setVisible(state == State::WaitingOnLocalPlayerMove || state == State::NudgeOpponent ||
                                state == State::WaitingOnOpponentMove);
    // GameRequestReceived keeps the old picture because its action button is hidden. The default
    // branch gives red to the remaining states, among them NudgeOpponent, WaitingOnOpponentMove
    // and MatchCanceled.
    switch (state) {
        case State::GameRequestReceived: break;
        case State::WaitingOnLocalPlayerMove: setActionButtonTexture(Assets::texSmallButtonGreen); break;
        case State::Won: setActionButtonTexture(Assets::texSmallButtonGold); break;
        case State::Lost: setActionButtonTexture(Assets::texSmallButtonSilver); break;
        case State::GameRequestSent: setActionButtonTexture(Assets::texSmallButtonTransparent); break;
        default: setActionButtonTexture(Assets::texSmallButtonRed); break;
    }
    retranslateUI();
    // layout() splits the button's area in two when lblActionDesc is visible, so a change of
    // visibility needs a new layout.
    invalidate();
}

// Swaps the region inside the drawables of the button's present style instead of building a new
// style. A null region changes nothing, so the button keeps its last picture.
void PlayAndWaitGameWidget::setActionButtonTexture(const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    if (!region) return;
    actionPicture = region;
    const auto& style = btnAction->getStyle();
    if (!style) return;
    for (const auto* image : {&style->imageUp, &style->imageOver, &style->imageDown, &style->imageDisabled}) {
        if (*image == nullptr) continue;
        if (auto* plain = dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(image->get())) {
            plain->setRegion(region);
        } else if (auto* sprite = dynamic_cast<doz::scenes::scene2d::utils::SpriteDrawable*>(image->get());
                   sprite != nullptr && sprite->getSprite() != nullptr) {
            sprite->getSprite()->setRegion(*region);
        } else {
            Log::e("Unknown drawable type");
        }
    }
}

// Rebuilds five labels from data, so data has to be updated first, as setState does. The
// opponent's name is not among them, since it is not translated.
void PlayAndWaitGameWidget::retranslateUI() {
    lblCurrentRound->setText(data.getTranslatedRound());
    lblStake->setText(data.getStakeString());
    lblAction->setText(data.getTranslatedAction());
    lblVariation->setText(data.getTranslatedVariation());
    lblActionDesc->setText(data.getTranslatedRemainingTime());
}

void PlayAndWaitGameWidget::setMatchConfigId(int32_t id) {
    data.matchConfigId = id;
    const auto config = global::Zindo::getH2HConfig(id);
    const auto& pictures = global::Assets::texLevelBackground;
    // leid serves as an index from 1 up, with picture 0 as the fallback. With five pictures, leid
    // 4 takes picture 4, while leid 5, leid 0 or a missing config takes picture 0. The test for at
    // least 1 comes before the cast, as a negative number would turn into a huge size_t.
    const bool own = config && config->leid >= 1 && static_cast<size_t>(config->leid) < pictures.size();
    texBackground = pawRowRegion(pictures, own ? static_cast<size_t>(config->leid) : 0);
}

void PlayAndWaitGameWidget::setOpponentRank(int64_t rank) {
    const auto& pictures = global::Assets::texPlayerRankMini;
    // The range is checked in 64 bits, before the narrowing below. With ten pictures, ranks 1 to 9
    // stand; 0, 10 or -3 is logged and becomes 0, which is then also the challengerRank of the
    // challenge popup.
    if (rank < 1 || rank >= static_cast<int64_t>(pictures.size())) {
        Log::w("Unknown rank: " + std::to_string(rank));
        rank = 0;
    }
    data.opponentRank = static_cast<int32_t>(rank);
    const auto region = pawRowRegion(pictures, static_cast<size_t>(rank));
    if (region == rankPicture) return;
    rankPicture = region;
    // build() makes this drawable for the row alone, so changing its region in place touches no
    // other row.
    if (auto* drawable = dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(imgOpponentRank->getDrawable().get())) {
        drawable->setRegion(region);
    }
}

void PlayAndWaitGameWidget::setOpponentName(const std::string& name) {
    data.opponentName = name;
    // A name comes from the server: shown as written, never read as markup.
    profile::setPlainLabelText(*lblOpponentName, name);
}

// This setter and the next two feed the one text of getTranslatedRemainingTime(), so they refresh
// the same label, even while the state hides it.
void PlayAndWaitGameWidget::setAutoCancelTimeoutSeconds(int64_t seconds) {
    if (data.autoCancelTimeoutSeconds == seconds) return;
    data.autoCancelTimeoutSeconds = seconds;
    lblActionDesc->setText(data.getTranslatedRemainingTime());
}

void PlayAndWaitGameWidget::setTurnExpirationSeconds(int32_t seconds) {
    if (data.turnExpirationSeconds == seconds) return;
    data.turnExpirationSeconds = seconds;
    lblActionDesc->setText(data.getTranslatedRemainingTime());
}

void PlayAndWaitGameWidget::setDateCreated(std::optional<int64_t> millis) {
    // Two empty optionals compare equal, so clearing an empty date does nothing, while going from
    // empty to 0 counts as a change.
    if (data.dateCreated == millis) return;
    data.dateCreated = millis;
    lblActionDesc->setText(data.getTranslatedRemainingTime());
}

void PlayAndWaitGameWidget::setVariation(std::optional<nubo::zindo::enums::ZindoVariation> variation) {
    if (data.variation == variation) return;
    data.variation = variation;
    lblVariation->setText(data.getTranslatedVariation());
}

void PlayAndWaitGameWidget::setRounds(int32_t current, int32_t total) {
    if (data.currentRound == current && data.totalRounds == total) return;
    data.currentRound = current;
    data.totalRounds = total;
    lblCurrentRound->setText(data.getTranslatedRound());
}

void PlayAndWaitGameWidget::setStake(const std::string& stake) {
    data.stake = stake;
    lblStake->setText(data.getStakeString());
}

// Shares lblStake with setStake: getStakeString() makes the text from data, so either setter may
// come first. The range is also what showChallengePopup passes on as stakesString.
void PlayAndWaitGameWidget::setStakesRange(const std::string& range) {
    data.stakesRange = range;
    lblStake->setText(data.getStakeString());
}

// A game counts as listed when its session id is found among the active matches, the incoming
// requests or the outgoing ones. An empty id is not looked up and yields false. Popup callbacks
// ask this before sending, because the game may leave the lists while the popup is open.
bool PlayAndWaitGameWidget::isStillListed() const {
    const auto& manager = AsyncGameManager::getInstance();
    const auto& id = data.gameSessionId;
    if (!id.empty() && (!manager.getActiveMatches(id).empty() || !manager.getIncomingRequests(id).empty() ||
                        !manager.getOutgoingRequests(id).empty())) {
        return true;
    }
    Log::w("The game is no longer listed. GSID: " + id);
    return false;
}

void PlayAndWaitGameWidget::doAction() {
    // The state is optional, and reading it while empty would be undefined behaviour, so this test
    // comes before the log line and the switch.
    if (!data.state) {
        Log::d("Action: null");
        return;
    }
    Log::d("Action: " + std::string(doz::utils::enumName(*data.state)));
    auto& connection = PlatformConnectionManager::getInstance();
    switch (*data.state) {
        case State::WaitingOnLocalPlayerMove:
        case State::WaitingOnOpponentMove:
            if (connection.sendAsyncJoinGameRequest(data.gameSessionId)) global::Zindo::showLoadingView();
            break;
        case State::Won:
        case State::Lost:
            if (connection.sendGameResultRequest(data.gameSessionId)) global::Zindo::showLoadingView();
            break;
        case State::GameRequestRejected: hideRejectedClientRequest(); break;
        case State::MatchCanceled: handleCanceledChallenge(); break;
        case State::NudgeOpponent: nudgeOpponent(); break;
        case State::GameRequestSent: cancelUnansweredClientRequest(); break;
        // A received challenge is answered through the accept and decline buttons or the popup, so
        // there is nothing to do here.
        case State::GameRequestReceived: break;
    }
}

// Sends the answer once the checks pass: a match id other than 0, a game still listed and, for
// Accept alone, canStartGame with the row's match config. A decline skips that last check, so a
// player who cannot start the game can still refuse it.
void PlayAndWaitGameWidget::respondToChallenge(nubo::core::enums::ChallengeAnswer answer) {
    const std::string answerName(doz::utils::enumName(answer));
    if (data.matchId == 0) {
        Log::e("No match id. Answer: " + answerName);
        return;
    }
    if (!isStillListed()) return;
    Log::d("Match: " + std::to_string(data.matchId) + ". Answer: " + answerName);
    if (answer == nubo::core::enums::ChallengeAnswer::Accept) {
        gamesettings::H2HGameSettings settings;
        settings.matchConfigId = data.matchConfigId;
        if (!global::Zindo::canStartGame(nubo::zindo::enums::ZindoGameMode::H2H, &settings)) return;
    }
    if (!PlatformConnectionManager::getInstance().sendH2HChallengeAnswerRequest(data.matchId, answer)) {
        Log::w("Match: " + std::to_string(data.matchId) + ". Answer: " + answerName + ". Request failed");
        return;
    }
    // The challenge is hidden after a decline that went out; a failed send has returned above, so
    // the row stays and the answer can be given again.
    if (answer == nubo::core::enums::ChallengeAnswer::Decline) {
        if (data.gameSessionId.empty()) {
            Log::w("No GSID");
        } else {
            hideChallenge();
        }
    }
}

void PlayAndWaitGameWidget::showChallengePopup() {
    popups::ChallengePopup::Data challenge;
    challenge.closeButtonOnly = false;
    challenge.isAsync = true;
    challenge.matchId = data.matchId;
    challenge.challengerRank = data.opponentRank;
    challenge.challengerName = getOpponentName();
    challenge.stakesString = data.stakesRange;
    if (data.stakesType) challenge.stakesType = *data.stakesType;
    if (data.variation) challenge.variation = *data.variation;
    // The popup shares ownership, so the row it answers through stays alive even if the list drops
    // it meanwhile. shared_from_this() needs a row already held by a shared pointer, as create()
    // provides.
    auto self = std::static_pointer_cast<PlayAndWaitGameWidget>(shared_from_this());
    global::Zindo::showPopup(popups::ZindoPopup::create<PawChallengePopup>(challenge, self));
}

// The challenge is hidden when the message closes, not when it opens.
void PlayAndWaitGameWidget::hideRejectedClientRequest() {
    auto self = std::static_pointer_cast<PlayAndWaitGameWidget>(shared_from_this());
    global::Zindo::showPopup(popups::ZindoPopup::create<PawMessagePopup>(
        global::Zindo::getFormattedText("CHALLENGE_REJECTED_BY_X", getOpponentName()), [self] { self->hideChallenge(); }));
}

void PlayAndWaitGameWidget::nudgeOpponent() {
    auto self = std::static_pointer_cast<PlayAndWaitGameWidget>(shared_from_this());
    auto popup = popups::ZindoPopup::create<PawConfirmationPopup>(
        global::Zindo::getText("CONFIRM_SEND_NUDGE"),
        [self] {
            if (!self->isStillListed()) return;
            if (PlatformConnectionManager::getInstance().sendAsyncNudgeClientRequest(self->data.gameSessionId,
                                                                                     self->data.opponentId)) {
                // In the new state the next tap sends a join request in place of a second nudge.
                // After a failed send the state stays NudgeOpponent, so the player can try again.
                self->setState(State::WaitingOnOpponentMove);
            } else {
                pawRowMessage(global::Zindo::getGeneralErrorText(enums::ErrorCode::NudgeOpponentFailedToSendRequest));
            }
        },
        [self] {
            if (self->isStillListed()) PlatformConnectionManager::getInstance().sendAsyncJoinGameRequest(self->data.gameSessionId);
        },
        nullptr);
    popup->setAcceptButtonText(global::Zindo::getText("YES"));
    popup->setCancelButtonText(global::Zindo::getText("NO"));
    global::Zindo::showPopup(popup);
}

void PlayAndWaitGameWidget::cancelUnansweredClientRequest() {
    auto self = std::static_pointer_cast<PlayAndWaitGameWidget>(shared_from_this());
    std::string text = global::Zindo::getFormattedText("WAITING_FOR_X_TO_RESPOND", getOpponentName());
    text.append("\n").append(global::Zindo::getText("CANCEL_REQUEST_QUESTION"));
    auto popup = popups::ZindoPopup::create<PawConfirmationPopup>(
        text,
        [self] {
            if (!self->isStillListed()) return;
            // Copied because the delayed task captures the id alone: it neither keeps the row
            // alive nor depends on what data holds by then.
            const std::string session = self->data.gameSessionId;
            if (!PlatformConnectionManager::getInstance().sendAsyncCancelRequest(session)) {
                pawRowMessage(global::Zindo::getGeneralErrorText(enums::ErrorCode::AsyncCancelFailedToSendRequest));
                return;
            }
            // Reached after a successful send; the request leaves the local list after
            // CANCEL_REMOVE_DELAY, not at once.
            if (auto* tasks = global::Zindo::getPeriodicTaskManager()) {
                tasks->add(std::make_shared<nubo::core::common::PeriodicTask>(
                    [session] { AsyncGameManager::getInstance().removeOutgoingRequest(session); }, CANCEL_REMOVE_DELAY));
            }
        },
        nullptr, nullptr);
    popup->setAcceptButtonText(global::Zindo::getText("YES"));
    popup->setCancelButtonText(global::Zindo::getText("NO"));
    global::Zindo::showPopup(popup);
}

// Serves the challenger's side: an opponent id equal to the user's own means that the user was the
// one challenged, so no resend is offered.
void PlayAndWaitGameWidget::handleCanceledChallenge() {
    const auto user = global::Zindo::getUser();
    if (!user) {
        Log::w("No user");
        return;
    }
    if (data.opponentId == 0) {
        Log::w("No opponent");
        return;
    }
    if (user->id == data.opponentId) {
        Log::w("We've been challenged");
        return;
    }
    auto self = std::static_pointer_cast<PlayAndWaitGameWidget>(shared_from_this());
    const std::string text = global::Zindo::getFormattedText("X_ACCEPTED_BUT_BALANCE_TOO_LOW", getOpponentName());
    auto chipsNeeded = popups::ZindoPopup::create<PawChipsNeededPopup>(text, [self] { self->hideChallenge(); });
    chipsNeeded->setCancelButtonText(global::Zindo::getText("CANCEL"));
    gamesettings::H2HGameSettings settings;
    settings.matchConfigId = data.matchConfigId;
    // The popup is built beforehand because canStartGame takes it as an argument. On a refusal the
    // method stops here, and the question about resending is not shown.
    if (!global::Zindo::canStartGame(nubo::zindo::enums::ZindoGameMode::H2H, &settings, chipsNeeded)) return;
    auto resend = popups::ZindoPopup::create<PawConfirmationPopup>(
        text,
        [self] {
            // The old challenge goes only once the new one is on its way: a failed resend keeps
            // the row to try again.
            if (self->resendChallenge()) self->hideChallenge();
        },
        nullptr, [self] { self->hideChallenge(); });
    resend->setAcceptButtonText(global::Zindo::getText("RESEND"));
    resend->setCancelButtonText(global::Zindo::getText("CANCEL"));
    global::Zindo::showPopup(resend);
}

// Registers a new match instead of reviving the old one: oldMatchId is 0, while the match config
// and the opponent come from the row. It shows a message on success and on failure, and returns
// whether the request was sent, which decides whether the caller hides the old challenge.
bool PlayAndWaitGameWidget::resendChallenge() {
    nubo::core::tournament::MatchRegisterRequest request;
    request.oldMatchId = 0;
    request.gameConfigId = global::Zindo::getGameConfigId();
    request.matchConfigId = data.matchConfigId;
    request.matchMakingMode = nubo::core::enums::MatchMakingMode::Manual;
    request.manualSynchroType = nubo::core::enums::ManualSynchroType::Async;
    request.manualMatchingType = nubo::core::enums::ManualMatchingType::Default;
    request.challengedPlayerId = data.opponentId;
    if (PlatformConnectionManager::getInstance().sendRequest(request)) {
        pawRowMessage(global::Zindo::getFormattedText("REQUEST_SENT_WAITING_FOR_X_TO_RESPOND", getOpponentName()));
        return true;
    }
    pawRowMessage(global::Zindo::getGeneralErrorText(enums::ErrorCode::ResendChallengeFailedToSendRequest));
    return false;
}

// The manager is given the session id, so without one there is nothing to hide. The row does not
// remove itself here.
void PlayAndWaitGameWidget::hideChallenge() {
    if (data.gameSessionId.empty()) {
        Log::w("No gsid");
        return;
    }
    AsyncGameManager::getInstance().hideClientRequest(data.gameSessionId);
}

void PlayAndWaitGameWidget::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    imgFrame->setBounds(0, 0, w, h);
    btnBackground->setBounds(0, 0, w, h);
    imgOpponentRank->setSize(imgOpponentRank->getPrefWidth(), imgOpponentRank->getPrefHeight());
    imgOpponentRank->setPosition(0, 22);
    // The order matters from here on: a button's position is computed from its size, btnDecline is
    // placed from btnAccept's x, and the name's width comes from the buttons' places.
    Utility::setImageButtonSize(*btnAction, 120, Utility::scaledHeight(*btnAction, 120));
    btnAction->setPosition(w - btnAction->getWidth(), h - btnAction->getHeight());
    btnAccept->setSize(btnAccept->getPrefWidth(), btnAccept->getPrefHeight());
    btnDecline->setSize(btnDecline->getPrefWidth(), btnDecline->getPrefHeight());
    btnAccept->setPosition(w - btnAccept->getWidth() - 1, h - btnAccept->getHeight() - 1);
    btnDecline->setPosition(btnAccept->getX() - btnDecline->getWidth(), h - btnDecline->getHeight() - 1);
    const float badgeRight = imgOpponentRank->getX() + imgOpponentRank->getWidth();
    const float badgeHeight = imgOpponentRank->getHeight();
    // The name runs from the rank badge to whichever of btnAccept and btnAction starts further
    // left, visible or not, so its width does not change with the state. With the badge ending at
    // 70 and the buttons starting at 300 and 280 it is 210 wide; in a row that is too narrow it
    // gets 0 and not a negative width.
    lblOpponentName->setBounds(badgeRight, imgOpponentRank->getY() + 8,
                               std::max(0.0f, std::min(btnAccept->getX(), btnAction->getX()) - badgeRight),
                               std::max(0.0f, badgeHeight - 16));
    // Three fixed boxes along the bottom, from 8 to 150, 156 to 250 and 257 to 399; they do not
    // stretch with the row.
    lblStake->setBounds(8, 6, 142, 18);
    lblCurrentRound->setBounds(156, 6, 94, 18);
    lblVariation->setBounds(257, 6, 142, 18);
    for (const auto& label : {lblStake, lblCurrentRound, lblVariation}) Utility::adjustFontScale(label);
    lblAction->setBounds(btnAction->getX() + 10, btnAction->getY() + 10, btnAction->getWidth() - 20, badgeHeight - 20);
    if (lblActionDesc->isVisible()) {
        // Two lines on the button: the action word on its upper half, the time left under it on
        // the lower half. Boxes taken from the rank badge (half of it less 10, one on top of the
        // other) are lower than either text, which then ran into each other.
        const float half = btnAction->getHeight() / 2;
        lblAction->setBounds(lblAction->getX(), btnAction->getY() + half, lblAction->getWidth(), half);
        lblActionDesc->setBounds(lblAction->getX(), btnAction->getY(), lblAction->getWidth(), half);
    }
}

// The background comes first so that it lies under the children. It is also drawn before
// WidgetGroup::draw applies the row's own transform, which is why drawBackground works in the
// parent's coordinates and multiplies by the scale itself.
void PlayAndWaitGameWidget::draw(doz::graphics::g2d::Batch& batch, float parentAlpha) {
    if (texBackground) drawBackground(batch);
    WidgetGroup::draw(batch, parentAlpha);
}

void PlayAndWaitGameWidget::drawBackground(doz::graphics::g2d::Batch& batch) {
    auto* stage = getStage();
    if (stage == nullptr) return;
    const float x = getX();
    const float y = getY();
    const float w = getWidth();
    const float h = getHeight();
    const float sx = getScaleX();
    const float sy = getScaleY();
    const float rw = static_cast<float>(texBackground->getRegionWidth());
    const float rh = static_cast<float>(texBackground->getRegionHeight());
    if (rw <= 0) return;
    // The clip starts 4 units inside the row's corner and takes 8 off the width and height before
    // scaling: a row of 408 by 108 at scale 0.5 gives a clip of 200 by 50.
    doz::math::Rectangle clip(x + 4, y + 4, sx * (w - 8), sy * (h - 8));
    if (clip.width <= 0 || clip.height <= 0) return;
    doz::math::Rectangle scissors;
    doz::scenes::scene2d::utils::ScissorStack::calculateScissors(stage->getCamera(), batch.getTransformMatrix(), clip, scissors);
    // Sprites batched earlier have to be drawn before the scissors change, or they would be cut to
    // this row. The flush before popScissors serves the background in the same way: it is drawn
    // while the clip still applies.
    batch.flush();
    // A false result means that nothing was pushed, so returning without a pop keeps the stack
    // balanced.
    if (!doz::scenes::scene2d::utils::ScissorStack::pushScissors(scissors)) return;
    // The height that keeps the region's proportions at the row's width: a region of 400 by 200 in
    // a row 800 wide gives 400. At scale 1 and a whole-number h, d below comes down to
    // pictureHeight - rh, here 200, so the picture is lowered by 100, half of its growth.
    const float pictureHeight = w * rh / rw;
    const float d = (static_cast<float>(static_cast<int32_t>(sy * h)) - rh) - (h - sy * pictureHeight);
    const auto previous = batch.getColor();
    // Half grey darkens the picture. The batch's colour also applies to what is drawn later, so
    // the previous one is put back after the draw.
    batch.setColor(0.5f, 0.5f, 0.5f, 1);
    const float width = sx * (w - 8);
    const float height = sy * pictureHeight;
    batch.draw(*texBackground, x + 4, y + 4 - d / 2, width / 2, height / 2, width, height, 1, 1, 0);
    batch.setColor(previous);
    batch.flush();
    doz::scenes::scene2d::utils::ScissorStack::popScissors();
}

}  // namespace brisora::ui::widgets::lobby
