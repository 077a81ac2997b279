/*
 * Builds the result panel of a finished game and keeps its texts, buttons and podium in step with
 * the results, the language and the online state. The constructor picks the buttons and title
 * once, while setPlayerInfos() rebuilds the medals whenever results arrive. Texts are set in
 * retranslateUI(), and layout() then places everything and fits the fonts, so the label contents
 * must be in place before the sizes are worked out. Entry i of the medals belongs to entry i of
 * the sorted results, a pairing that both passes rely on. The event listeners hold a plain pointer
 * to the widget and are taken off the dispatcher in dispose().
 */
#include "brisora/ui/widgets/game/GameFinishedRankWidget.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ReadyOnlineStateChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/detail/PersonName.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "brisora/ui/widgets/game/detail/ResultPanelButtons.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Scaling.h"
#include "nubo/core/enums/GameResultStatus.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

namespace {

using MedalLabel = doz::scenes::scene2d::ui::Label;

/// A score shrunk below this share of its place's size goes on two lines instead.
constexpr float kOneLineScoreShare = 0.9f;

/// The widest line of `text` in the label's style at `scale`.
float widestLine(const MedalLabel& label, const std::string& text, float scale) {
    // A throwaway label does the measuring, so the shown label keeps its text and scale. For a
    // text with line breaks the preferred width is that of its longest line.
    const auto probe = MedalLabel::create(std::string_view(text), label.getStyle());
    probe->setFontScale(scale);
    return probe->getPrefWidth();
}

/// A medal's score: one line at the place's size where it fits the medal's round centre, else two
/// lines at that size (broken at the space that leaves the shorter longer line) hanging from the
/// top of its box, under the name, and shrunk only as far as the longer line needs. Shrunk to one
/// line, the third medal's score was a few pixels high in the desktop's window.
void fitMedalScore(const std::shared_ptr<MedalLabel>& score, float maxWidth, float fullScale) {
    std::string text = score->getTextUtf8();
    // The label may still hold the break chosen by an earlier layout. Turning it back into a space
    // makes every pass start from the same single line, so a wider medal can get its one-line
    // score back.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::string shown = text;
    const float oneLine = widestLine(*score, text, fullScale);
    // With a width of 102, a line measuring 110 would shrink to about 0.93 of full size and stays
    // whole; one measuring 120 would shrink to 0.85 and is broken. The first test avoids dividing
    // by zero for an empty text.
    if (oneLine > 0 && fullScale * maxWidth / oneLine < kOneLineScoreShare * fullScale) {
        float best = oneLine;
        for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
            std::string broken = text;
            broken[at] = '\n';
            const float width = widestLine(*score, broken, fullScale);
            // Only a break narrower than the best so far is kept, starting from the unbroken line.
            // A text without spaces therefore stays on one line and is merely shrunk.
            if (width < best) {
                best = width;
                shown = broken;
            }
        }
    }
    score->setText(shown);
    const int32_t align = shown == text ? doz::utils::Align::center : doz::utils::Align::top | doz::utils::Align::center;
    if (score->getLabelAlign() != align) score->setAlignment(align, doz::utils::Align::center);
    Utility::adjustFontScale({score}, maxWidth, fullScale);
}

}  // namespace

// Defined here so that the header needs no event types. The destructor has to stay in this file
// too, because the unique_ptr can delete the struct only where it is complete.
struct GameFinishedRankWidget::Listeners {
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> language;
    std::shared_ptr<events::EventListener<events::ReadyOnlineStateChangeEvent>> readyOnline;
};

// A play-and-wait game gets a title, plus a collect button if the award is above zero, and ignores
// playAgainImpossible. Other games get a play-again button unless that flag is set. Collect and
// play again thus never exist together, and code using either, or the title, must allow for null.
GameFinishedRankWidget::GameFinishedRankWidget(int64_t entryFee, int64_t localPlayerId, int64_t localPlayerAward,
                                               bool playAndWait, bool playAgainImpossible)
    : entryFee(entryFee), localPlayerId(localPlayerId), localPlayerAward(localPlayerAward) {
    imgBackground = Image::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(
                                      global::Assets::texPopupBackgroundOverlay),
                                  doz::utils::Scaling::stretch);
    imgBackground->setFillParent(true);
    addActor(imgBackground);
    btnHome = detail::createResultPanelButton(global::Assets::texRedButton, global::Assets::font32);
    addActor(btnHome);
    if (playAndWait) {
        if (localPlayerAward > 0) {
            btnCollect = detail::createResultPanelButton(global::Assets::texGreenButton, global::Assets::font32);
            addActor(btnCollect);
        }
        lblTitle = Label::create("", std::make_shared<Label::LabelStyle>(global::Assets::font38, doz::graphics::Color::WHITE));
        lblTitle->setAlignment(doz::utils::Align::center);
        lblTitle->setWrap(true);
        lblTitle->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        addActor(lblTitle);
    } else if (!playAgainImpossible) {
        btnPlayAgain = detail::createResultPanelButton(global::Assets::texRedButton, global::Assets::font32);
        addActor(btnPlayAgain);
    }
    // Sets the starting state; the listener registered below follows later changes, as an event
    // only tells of a change after registration.
    if (btnCollect) btnCollect->setDisabled(!global::Zindo::getReadyOnlineState());

    listeners = std::make_unique<Listeners>();
    listeners->language = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const events::LanguageChangeEvent&) { retranslateUI(); });
    listeners->readyOnline = events::LambdaEventListener<events::ReadyOnlineStateChangeEvent>::create(
        [this](const events::ReadyOnlineStateChangeEvent& event) {
            if (btnCollect) btnCollect->setDisabled(!event.isOnlineStateReady());
        });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(listeners->language);
        dispatcher->addListener(listeners->readyOnline);
    }

    btnHome->addListener(TapListener::create([this] {
        if (InputGuard::canAcceptUserInput(btnHome.get())) onCloseClicked();
    }));
    if (btnCollect) {
        btnCollect->addListener(TapListener::create([this] {
            if (!InputGuard::canAcceptUserInput(btnCollect.get())) return;
            // Disabled before the hook runs, so the button is already off while onCollectClicked()
            // does its work. Within this class, only a ready online-state event turns it on again.
            btnCollect->setDisabled(true);
            onCollectClicked();
        }));
    }
    if (btnPlayAgain) {
        btnPlayAgain->addListener(TapListener::create([this] {
            if (InputGuard::canAcceptUserInput(btnPlayAgain.get())) onPlayAgainClicked();
        }));
    }
    // No results exist yet, so the outcome is Unknown and the title stays blank until
    // setPlayerInfos() is called. The buttons get their texts here, before pack() needs them.
    retranslateUI();
    pack();
}

// The qualified call names the version that runs: during destruction an override in a derived
// class is no longer reachable. After an explicit dispose() it does nothing.
GameFinishedRankWidget::~GameFinishedRankWidget() { GameFinishedRankWidget::dispose(); }

void GameFinishedRankWidget::dispose() {
    // A null pointer marks the widget as disposed, which makes repeated calls harmless.
    if (listeners == nullptr) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->removeListener(listeners->language);
        dispatcher->removeListener(listeners->readyOnline);
    }
    listeners.reset();
}

bool GameFinishedRankWidget::isPlayAgainDisabled() const { return btnPlayAgain == nullptr || btnPlayAgain->isDisabled(); }

void GameFinishedRankWidget::setPlayAgainDisabled(bool disabled) {
    if (btnPlayAgain) btnPlayAgain->setDisabled(disabled);
}

void GameFinishedRankWidget::setPlayerInfos(const std::vector<PlayerInfo>* list) {
    // The old images and labels are children of this widget as well as entries in the list, so
    // they must be removed as actors before the list is cleared, or they would stay on screen.
    for (const auto& medal : medals) {
        medal.image->remove();
        medal.nameLabel->remove();
        medal.scoreLabel->remove();
    }
    medals.clear();
    infos.clear();
    // A null list leaves the podium empty, just as an empty one does.
    if (list != nullptr) {
        infos = *list;
        std::stable_sort(infos.begin(), infos.end(),
                         [](const PlayerInfo& a, const PlayerInfo& b) { return a.rank < b.rank; });
    }
    // Medals go by position after sorting, not by rank: two players who share rank 1 get the
    // first-place and second-place medals. Players past the third stay in infos and still count
    // towards the outcome.
    const size_t places = std::min<size_t>(3, infos.size());
    const std::shared_ptr<doz::graphics::Texture> textures[] = {
        global::Assets::texMedalFirstPlace, global::Assets::texMedalSecondPlace, global::Assets::texMedalThirdPlace};
    for (size_t i = 0; i < places; ++i) {
        Medal medal;
        medal.image = Image::create(*textures[i]);
        auto label = [i](const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font) {
            auto made = Label::create("", std::make_shared<Label::LabelStyle>(font, doz::graphics::Color::BLACK));
            made->setAlignment(doz::utils::Align::center);
            made->setTouchable(doz::scenes::scene2d::Touchable::disabled);
            made->setFontScale(i == 0 ? 1.0f : 0.8f);
            return made;
        };
        medal.nameLabel = label(global::Assets::font24);
        medal.scoreLabel = label(global::Assets::font18);
        // The label is hidden rather than left out, so each medal has both labels; layout() reads
        // this visibility to decide how much room the name gets.
        medal.scoreLabel->setVisible(infos[i].score >= 0);
        medals.push_back(std::move(medal));
    }
    // Third place first, so the winner is drawn on top.
    for (size_t i = places; i-- > 0;) {
        addActor(medals[i].image);
        addActor(medals[i].nameLabel);
        addActor(medals[i].scoreLabel);
    }
    // The title depends on the results too, so all texts are renewed here, before the layout that
    // fits them.
    retranslateUI();
    invalidate();
}

GameFinishedRankWidget::GameResultStatus GameFinishedRankWidget::getGameResultStatus() const {
    if (infos.empty()) return GameResultStatus::Unknown;
    // A lone entry counts as a win without comparing its id or rank.
    if (infos.size() == 1) return GameResultStatus::Won;
    const auto local = std::find_if(infos.begin(), infos.end(),
                                    [this](const PlayerInfo& info) { return info.clid == localPlayerId; });
    if (local == infos.end()) {
        nubo::core::logger::Log::e("Local player not found");
        return GameResultStatus::Unknown;
    }
    // With ranks 1, 1 and 2, a local player ranked 2 has lost, while either of the others gets a
    // tie, since two entries hold rank 1. With ranks 1, 2 and 3 the first has won.
    if (local->rank != 1) return GameResultStatus::Lost;
    const auto winners = std::count_if(infos.begin(), infos.end(), [](const PlayerInfo& info) { return info.rank == 1; });
    return winners == 1 ? GameResultStatus::Won : GameResultStatus::Tie;
}

void GameFinishedRankWidget::retranslateUI() {
    for (size_t i = 0; i < medals.size(); ++i) {
        medals[i].nameLabel->setText(infos[i].name);
        // This puts the score back on one line; fitMedalScore() chooses any line break again at
        // the next layout.
        medals[i].scoreLabel->setText(global::Zindo::getText("WITH") + " " + std::to_string(infos[i].score) + " " +
                                      global::Zindo::getText("POINTS"));
    }
    if (btnCollect) btnCollect->setText(global::Zindo::getText("COLLECT"));
    if (btnPlayAgain) btnPlayAgain->setText(global::Zindo::getText("PLAY_AGAIN"));
    btnHome->setText(global::Zindo::getText("HOME"));
    if (lblTitle) {
        switch (getGameResultStatus()) {
            case GameResultStatus::Won:
                lblTitle->setText(global::Zindo::getFormattedText(
                    "ONLINE_WON_MESSAGE", Utility::getStringWithUnit(static_cast<double>(localPlayerAward)),
                    std::string("\n")));
                break;
            case GameResultStatus::Lost: lblTitle->setText(global::Zindo::getText("ONLINE_LOST_MESSAGE")); break;
            case GameResultStatus::Tie: lblTitle->setText(global::Zindo::getText("ONLINE_TIE_MESSAGE")); break;
            // The title keeps whatever text it had, which is blank if no outcome was ever known.
            case GameResultStatus::Unknown: break;
        }
    }
}

void GameFinishedRankWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    // Fixed lengths below are in units of a 603 by 955 panel and multiplied by s, the smaller
    // ratio, so that they fit both ways. A 402 by 955 panel gives sw = 0.67 and sh = 1, hence s =
    // 0.67 and the narrow arrangement.
    const float sw = w / 603;
    const float sh = h / 955;
    const float s = std::min(sw, sh);
    const bool narrow = sw < sh;
    imgBackground->setBounds(0, 0, w, h);

    if (!medals.empty()) {
        auto& first = *medals[0].image;
        if (narrow) {
            // Four fifths of a narrow panel's width for the winner's medal hid the second and
            // third medals behind it, names and scores too: it takes the width that leaves them
            // beside it.
            const float width = w * (medals.size() > 1 ? kNarrowFirstMedalShare : 0.8f);
            // On a narrow panel 400 wide with three medals, the first is 176 wide and spans 112 to
            // 288. The second then spans about 18 to 142 and the third about 267 to 373, so each
            // is covered only at its inner edge.
            first.setSize(width, Utility::scaledHeight(first, width));
        } else {
            first.setSize(Utility::scaledWidth(first, h * 0.65f), h * 0.65f);
        }
        first.setPosition(w / 2 - first.getWidth() / 2, h / 2 - first.getHeight() / 2 + 40 * s);
        // All medals take the first one's proportions, whatever their own textures measure. The
        // fallback of 1 avoids a division by zero while the panel has no width.
        const float aspect = first.getWidth() > 0 ? first.getHeight() / first.getWidth() : 1;
        if (medals.size() > 1) {
            auto& second = *medals[1].image;
            const float width = first.getWidth() * 0.7f;
            // Centred on a fifth of the panel's width, but pushed right if it would cross the left
            // edge. The third medal mirrors this at four fifths and the right edge.
            second.setBounds(std::max(0.0f, w * 0.2f - width / 2), first.getY() + 105 * s, width, width * aspect);
        }
        if (medals.size() > 2) {
            auto& third = *medals[2].image;
            const float width = first.getWidth() * 0.6f;
            third.setBounds(std::min(w - width, w * 0.8f - width / 2), first.getY() + 108 * s, width, width * aspect);
        }
        // Heights of the name's lower edge as shares of each medal's height, measured from the
        // bottom. The table has one entry per possible medal, so raising the limit of three places
        // needs more entries here and in the texture list.
        const float nameAt[] = {0.53f, 0.36f, 0.34f};
        for (size_t i = 0; i < medals.size(); ++i) {
            const auto& medal = medals[i];
            const auto& image = *medal.image;
            const float width = image.getWidth() * 0.6f;
            const float height = 28 * s;
            const float x = image.getX() + image.getWidth() / 2 - width / 2;
            const float nameY = image.getY() + image.getHeight() * nameAt[i];
            medal.scoreLabel->setBounds(x, nameY - height, width, height);
            // A long name or score shrinks, never grows, to keep within the medal's round centre
            // (its middle, where the label is widest, is 0.85 of the label's width). The name is a
            // person's: it stands in that middle, smaller down to a readable size, then cut with an
            // ellipsis.
            const float centre = 0.85f * width;
            // For an image 200 wide, the label box is 120 and its centre part 102, so the name
            // starts 9 to the right of the box.
            const float centreX = x + (width - centre) / 2;
            if (medal.scoreLabel->isVisible()) {
                medal.nameLabel->setBounds(centreX, nameY, centre, height);
            } else {
                // Without a score, the name takes over the score's row as well and stands in a box
                // of double height.
                medal.nameLabel->setBounds(centreX, nameY - height, centre, 2 * height);
            }
            // These are the scales the labels were created with. Fitting starts from them at every
            // layout rather than from the last shrunken size, so text can grow back when the panel
            // does.
            const float fullScale = i == 0 ? 1.0f : 0.8f;
            common::detail::fitPersonName(medal.nameLabel, fullScale);
            fitMedalScore(medal.scoreLabel, centre, fullScale);
        }
    }

    std::vector<std::shared_ptr<TextButton>> buttons;
    for (const auto& button : {btnHome, btnCollect, btnPlayAgain}) {
        // Buttons this game does not have are null and take no space, so the remaining ones close
        // up and the row stays centred.
        if (button) buttons.push_back(button);
    }
    const float buttonWidth = 300 * s;
    // At s = 1 on a panel 603 wide, two buttons start at 1.5 and 301.5; a single one starts at
    // 151.5.
    float x = w / 2 - buttonWidth * static_cast<float>(buttons.size()) / 2;
    for (const auto& button : buttons) {
        button->setBounds(x, 20 * s, buttonWidth, 96 * s);
        x += buttonWidth;
    }
    // Text may fill 248 of a button's 300 units, which leaves a margin at the sides.
    Utility::adjustFontScale(buttons, 248 * s);

    if (lblTitle) {
        float medalsTop = 0;
        // Needs the medal positions set above. Tops beyond the panel are cut to its height, and
        // with no medals the title's box starts at the bottom edge.
        for (const auto& medal : medals) medalsTop = std::max(medalsTop, std::min(h, medal.image->getTop()));
        // The title takes the space above the highest medal less 10, but at least 50, so its box
        // never collapses when the medals reach the top.
        lblTitle->setBounds(w / 2 - w * 0.45f, medalsTop, w * 0.9f, std::max(60.0f, h - medalsTop) - 10);
    }
}

}  // namespace brisora::ui::widgets::game
