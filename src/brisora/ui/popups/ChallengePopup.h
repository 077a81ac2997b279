#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "brisora/ui/popups/ZindoPopup.h"
#include "nubo/zindo/common/MatchConfig.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace brisora::events {
class LanguageChangeEvent;
template <typename E>
class EventListener;
}  // namespace brisora::events

namespace brisora::ui::popups {

/// A match challenge from another player: a header by the challenger's rank with the name, the
/// variant's picture, the stakes, and accept and reject buttons. The hooks do nothing here: the
/// code that shows it subclasses it to answer and close. With closeButtonOnly it is a notice
/// with one close button. 520 x 420 design units.
class ChallengePopup : public ZindoPopup {
public:
    /// What the challenge is about; filled by the caller.
    struct Data {
        bool closeButtonOnly = false;
        bool isAsync = false;
        int64_t matchId = 0;
        int32_t challengerRank = 0;
        std::string challengerName;
        nubo::zindo::enums::ZindoVariation variation = nubo::zindo::enums::ZindoVariation::Standard;
        nubo::zindo::common::MatchConfig::StakesType stakesType = nubo::zindo::common::MatchConfig::StakesType::Low;
        std::string stakesString;
    };

    explicit ChallengePopup(Data data);
    ~ChallengePopup() override;

    /// Shows the note under the buttons (added once), then lays out again.
    virtual void setBottomNote(const std::string& text);
    virtual const Data& getData() const { return data; }
    virtual void onAccept() {}
    virtual void onReject() {}

    /// Plays the incoming buddy-match sound.
    void aboutToShow() override;
    /// Removes the language listener.
    void dispose() override;
    float getPrefWidth() override { return 520; }
    float getPrefHeight() override { return 420; }
    void layout() override;

    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getAcceptButton() const { return btnAccept; }
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getRejectButton() const { return btnReject; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getHeader() const { return imgHeader; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getSubtitle() const { return lblSubtitle; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getStakesTypeLabel() const { return lblStakesType; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getBottomNote() const { return lblBottomNote; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getFrame() const { return imgFrame; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getVariationImage() const { return imgVariation; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getPlayerLabel() const { return lblPlayer; }

private:
    void retranslateUI();

    Data data;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgHeader;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgFrame;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgVariation;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblPlayer;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblSubtitle;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblStakesType;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblStakesRange;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblBottomNote;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnAccept;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnReject;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
};

}  // namespace brisora::ui::popups
