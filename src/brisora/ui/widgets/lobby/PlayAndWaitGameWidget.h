#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "brisora/PlayAndWaitGameData.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::graphics::g2d {
class TextureRegion;
}
namespace nubo::core::enums {
enum class ChallengeAnswer;
}
namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::lobby {

/// One row of the play-and-wait list: an asynchronous match, running or finished, or a
/// challenge received or sent. It shows the stake level's picture behind a frame, the opponent's
/// rank badge and name, the stake, round and variant along the bottom, and in the top right
/// corner either the state's action word on its coloured button or, for a challenge received,
/// accept and decline. A tap does what the state calls for (open the game, ask for a result,
/// nudge, cancel, answer, hide or resend) through the platform channel and popups; the list
/// refreshes the rows from the server's answers.
///
/// The popups a row opens act on the row's data, and only while its session is still among
/// the play-and-wait manager's matches or requests. Drawn at scale 1.33. Made with create().
/// Render thread only.
class PlayAndWaitGameWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using State = PlayAndWaitGameData::State;

    static constexpr float ROW_SCALE = 1.33f;
    /// Seconds after a sent cancel before the request leaves the manager's list.
    static constexpr float CANCEL_REMOVE_DELAY = 0.1f;

    PlayAndWaitGameWidget();
    ~PlayAndWaitGameWidget() override;
    static std::shared_ptr<PlayAndWaitGameWidget> create();

    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override;
    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    void layout() override;

    std::optional<State> getState() const { return data.state; }
    /// The same state again changes nothing.
    void setState(State state);
    void retranslateUI();
    const std::string& getGameSessionId() const { return data.gameSessionId; }
    void setGameSessionId(const std::string& id) { data.gameSessionId = id; }
    int32_t getMatchConfigId() const { return data.matchConfigId; }
    /// Also picks the level picture: the configuration's level when it has a picture, else 0.
    void setMatchConfigId(int32_t id);
    /// A rank outside 1 to 7 logs "Unknown rank: " and is stored as 0.
    void setOpponentRank(int64_t rank);
    void setOpponentName(const std::string& name);
    std::string getOpponentName() const { return data.getOpponentName(); }
    int64_t getOpponentId() const { return data.opponentId; }
    void setOpponentId(int64_t id) { data.opponentId = id; }
    int64_t getMatchId() const { return data.matchId; }
    void setMatchId(int64_t id) { data.matchId = id; }
    int64_t getAutoCancelTimeoutSeconds() const { return data.autoCancelTimeoutSeconds; }
    void setAutoCancelTimeoutSeconds(int64_t seconds);
    int32_t getTurnExpirationSeconds() const { return data.turnExpirationSeconds; }
    void setTurnExpirationSeconds(int32_t seconds);
    std::optional<int64_t> getDateCreated() const { return data.dateCreated; }
    void setDateCreated(std::optional<int64_t> millis);
    std::optional<nubo::zindo::common::MatchConfig::StakesType> getStakesType() const { return data.stakesType; }
    void setStakesType(std::optional<nubo::zindo::common::MatchConfig::StakesType> type) { data.stakesType = type; }
    void setVariation(std::optional<nubo::zindo::enums::ZindoVariation> variation);
    void setRounds(int32_t current, int32_t total);
    void setStake(const std::string& stake);
    void setStakesRange(const std::string& range);
    bool isActiveMatch() const { return data.isActiveMatch(); }
    bool isClientRequest() const { return data.isClientRequest(); }
    const PlayAndWaitGameData& getData() const { return data; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getActionLabel() const { return lblAction; }

    // Children and picture, for the list's and the tests' reading.
    doz::scenes::scene2d::ui::ImageButton& getActionButton() const { return *btnAction; }
    doz::scenes::scene2d::ui::ImageButton& getAcceptButton() const { return *btnAccept; }
    doz::scenes::scene2d::ui::ImageButton& getDeclineButton() const { return *btnDecline; }
    doz::scenes::scene2d::ui::TextButton& getBackgroundButton() const { return *btnBackground; }
    doz::scenes::scene2d::ui::Label& getOpponentNameLabel() const { return *lblOpponentName; }
    doz::scenes::scene2d::ui::Label& getActionDescriptionLabel() const { return *lblActionDesc; }
    doz::scenes::scene2d::ui::Label& getRoundLabel() const { return *lblCurrentRound; }
    doz::scenes::scene2d::ui::Label& getStakeLabel() const { return *lblStake; }
    doz::scenes::scene2d::ui::Label& getVariationLabel() const { return *lblVariation; }
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& getLevelPicture() const { return texBackground; }
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& getActionPicture() const { return actionPicture; }
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& getRankPicture() const { return rankPicture; }

    /// The tap on the row or its action button.
    void doAction();
    void respondToChallenge(nubo::core::enums::ChallengeAnswer answer);

private:
    void build();
    void setActionButtonTexture(const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region);
    void drawBackground(doz::graphics::g2d::Batch& batch);
    void showChallengePopup();
    void hideRejectedClientRequest();
    void nudgeOpponent();
    void cancelUnansweredClientRequest();
    void handleCanceledChallenge();
    bool resendChallenge();
    void hideChallenge();
    /// Whether the session is still among the manager's matches or requests; logs when not.
    bool isStillListed() const;

    float prefWidth = 0;
    float prefHeight = 0;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgFrame, imgOpponentRank;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblOpponentName, lblCurrentRound, lblStake, lblVariation,
        lblActionDesc, lblAction;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnAction, btnAccept, btnDecline;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnBackground;
    std::shared_ptr<doz::graphics::g2d::TextureRegion> texBackground, actionPicture, rankPicture;
    PlayAndWaitGameData data;
};

}  // namespace brisora::ui::widgets::lobby
