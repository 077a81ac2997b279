#pragma once

#include <memory>
#include <vector>

#include "brisora/ui/widgets/profile/InstructionsContent.h"

namespace brisora::ui::widgets::profile {

/// The home section's page: the five game modes with their menu buttons, the top bar and its
/// indicators, the profile, the ranks (one picture and name each), server connectivity, chips
/// and the statistics, leaderboards, history and settings buttons.
class InstructionsHome : public InstructionsContent {
public:
    InstructionsHome();
    void retranslateUI() override;
    void layout() override;

    /// The ranks shown (rank 0 is not): the top-bar rank pictures less one, and no more than the
    /// small rank pictures less one.
    static int32_t GetNumberOfRanks();

    const std::vector<std::shared_ptr<Image>>& getRankImages() const { return imgRanks; }
    const std::vector<std::shared_ptr<Label>>& getRankLabels() const { return lblRanks; }
    const std::vector<std::shared_ptr<Image>>& getConnectionImages() const { return imgConnQuality; }
    const std::vector<std::shared_ptr<Label>>& getConnectionLabels() const { return lblConnQuality; }

private:
    std::shared_ptr<Label> lblIntro, lblChooseGameMode, lblTraining, lblNearby, lblBet, lblOnline, lblPlayAndWait,
        lblTrainingDesc, lblNearbyDesc, lblBetDesc, lblOnlineDesc, lblPlayAndWaitDesc, lblTopBarProfile,
        lblTopBarConnection, lblTopBarRank, lblTopBarBalance, lblProfileTitle, lblProfileIntro, lblProfileBenefit1,
        lblProfileBenefit2, lblProfileBenefit3, lblProfileManagement, lblRankTitle, lblRankIntro, lblRankInfo,
        lblConnectivityTitle, lblConnectivityIntro, lblChipsTitle, lblChipsIntro, lblChipsVideo, lblStatsHistory,
        lblLeaderboards;
    std::vector<std::shared_ptr<Label>> lblRanks;
    std::vector<std::shared_ptr<Label>> lblConnQuality;
    std::shared_ptr<Image> imgTopBar, imgStatistics, imgLeaderboards, imgHistory, imgSettings;
    std::vector<std::shared_ptr<Image>> imgRanks;
    std::vector<std::shared_ptr<Image>> imgConnQuality;
};

}  // namespace brisora::ui::widgets::profile
