#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/Input.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/g2d/ImageDecoder.h"

namespace nubo::zindo::common {
class GameData;
}
namespace doz::files {
class FileHandle;
}
namespace doz::audio {
class Sound;
}
namespace doz::graphics {
class Texture;
}
namespace doz::graphics::g2d {
class BitmapFont;
class TextureAtlas;
class TextureRegion;
}  // namespace doz::graphics::g2d

namespace brisora::global {

/// The game's packaged images, fonts, sounds and rules data. Process-wide and static; render
/// thread only (textures are made on the GL thread). Loaded in two steps: loadInitial() before
/// the splash screen (the atlas and the loading spinner), load() during it (fonts, sounds and the
/// other images); disposeAll() frees everything at shut-down.
///
/// Ownership: textures made by the tracked loaders are kept in `ownedTextures` and freed by
/// disposeAll(); an untracked texture belongs to its caller. Atlas regions are copies that
/// borrow the atlas's page textures, which go with the atlas. After disposeAll() the fields keep
/// their objects, whose textures must not be drawn any more.
///
/// Every region name must exist in the atlas: a missing one stops the load with an
/// IllegalStateException naming every missing region (the game cannot start without them).
class Assets {
public:
    using Texture = doz::graphics::Texture;
    using TextureFilter = doz::graphics::TextureFilter;
    using TexturePtr = std::shared_ptr<doz::graphics::Texture>;
    using RegionPtr = std::shared_ptr<doz::graphics::g2d::TextureRegion>;
    using FontPtr = std::shared_ptr<doz::graphics::g2d::BitmapFont>;
    using SoundPtr = std::shared_ptr<doz::audio::Sound>;

    Assets() = delete;

    /// Creates `ownedTextures`, reads the atlas "images/atlas/pack.atlas" and the loading spinner.
    static void loadInitial();
    /// Fonts, sounds and every other image; before loadInitial() only the error "Load initial
    /// must be called before loading the rest".
    static void load();

    /// The largest side of a picture the game makes a texture of: twice the largest packaged
    /// picture (the atlas pages, 2048), so a theme's picture from outside never costs more than
    /// 64 MB and a fraction of a second to decode, whatever GL would take.
    static constexpr int32_t MAX_PICTURE_SIDE = 4096;
    /// What a picture of the game may be: GL's largest texture side, at most MAX_PICTURE_SIDE a
    /// side and MAX_PICTURE_SIDE squared pixels.
    static doz::graphics::g2d::ImageLimits pictureLimits();

    /// The image file with the filter on both axes, tracked in `ownedTextures` unless
    /// `unmanaged`; null when the file is missing. A picture beyond pictureLimits() is refused
    /// from its header ("Couldn't load file: " + path, the size as the cause).
    static TexturePtr loadTexture(const doz::files::FileHandle* file, TextureFilter filter, bool unmanaged);
    static TexturePtr loadTexture(const std::string& path, TextureFilter filter, bool unmanaged);
    static TexturePtr loadTexture(const std::string& path, TextureFilter filter);
    /// The untracked splash picture of the orientation ("images/splash_screen_port.png" or
    /// "_land.png"); the caller owns it.
    static TexturePtr getSplashScreenTexture(doz::Input::Orientation orientation);

    /// A bitmap font with a linear filter, every glyph advancing one pixel more than its file
    /// says; tracked in `ownedFonts` unless `unmanaged`. A missing or broken font file fails with
    /// the font reader's error.
    static FontPtr loadFont(const std::string& path, bool unmanaged = false);
    /// A sound, tracked in `ownedSounds` unless `unmanaged`; null, with the warning "Sound could
    /// not be loaded: " + path + ". Exception: " + the reason, when it cannot be made.
    static SoundPtr loadSound(const std::string& path, bool unmanaged = false);

    /// The packaged rules file "data/gamedata.json", read anew on every call. A missing or
    /// malformed file is logged ("Failed to load game data") and gives null.
    static std::shared_ptr<nubo::zindo::common::GameData> getGameData();

    /// Frees the tracked textures, fonts, sounds and the atlas and forgets the lists; a second
    /// call does nothing.
    static void disposeAll();
    /// Every field back to null, without disposing (tests only).
    static void resetForTests();

    // Ownership lists; none until their loader runs.
    inline static std::optional<std::vector<TexturePtr>> ownedTextures;
    inline static std::optional<std::vector<FontPtr>> ownedFonts;
    inline static std::optional<std::vector<SoundPtr>> ownedSounds;
    inline static std::shared_ptr<doz::graphics::g2d::TextureAtlas> atlas;

    // Standalone images.
    inline static TexturePtr texMainButtonCrossPromotion, texMainButtonOffline, texMainButtonOnline,
        texMainButtonOnlineCount, texButtonStartGameRed, texChipsTemplate, texMedalFirstPlace, texMedalSecondPlace,
        texMedalThirdPlace, texMultitableActiveGame, texMultitableNewGame, texMultitableSlider, texMultitableAddBuddy,
        texCoinsBackground, texCoinsHalf, texCoins, texCoinsX;
    inline static TexturePtr texStoreAppStore, texStoreGooglePlay;
    inline static TexturePtr texLoginSuggestionPopup, texBtnLoginWithApple, texBtnLoginWithGoogle,
        texBtnLoginWithFacebook, texBtnContinueAsGuest;
    inline static TexturePtr texLeaderboardHallOfFameBackground, texLeaderboardHiScoreBackground,
        texLeaderboardTopPlayersBackground, texProfileBoard, texProfileFriendsBoard, texSearchBuddiesBackground,
        texSettingsBackground, texStatisticsBackground, texPopup315x288, texCrossPromotionButtonX,
        texCrossPromotionPopup, texCrossPromotionBanner;
    inline static TexturePtr texInstructionsHomeTopBar, texInstructionsBetCarousel, texInstructionsBetSliderChips,
        texInstructionsBetSliderScore, texInstructionsTrainingBotEasy, texInstructionsTrainingBotMedium,
        texInstructionsTrainingBotHard, texInstructionsTrainingHuman, texInstructionsWithBuddiesPopup,
        texInstructionsPlayAndWaitCreate, texInstructionsPlayAndWaitMatches, texInstructionsGameplayDice,
        texInstructionsGameplayDiceSelect, texInstructionsGameplayScorePopup, texInstructionsGameplayTimer;

    // Numbered images.
    inline static std::vector<TexturePtr> texLevelPopupBackground, texDailyBonusDays, texPlayerRankUp,
        texPlayerInfoBackground;

    // Atlas regions.
    inline static RegionPtr texScoreTableBackgroundRed, texScoreTableBackgroundBlue,
        texScoreTableBackgroundTransparent, texZindoIcon, texPlayerDisconnected, texBtnPopupRed, texBtnPopupGreen,
        texBtnPopupOrange, texBtnZindoStandard, texBtnZindoAmerican, texBtnZindoMaxi, texIconPlexa, texIconVideo,
        texInstructionsButtonArrow, texIconUsername, texIconPassword, texShareSocial, texNotificationStar,
        texNotificationCircle, texArrowLeft, texArrowRight, texAttachmentAdd, texAttachmentRemove, texLeaderboards,
        texHistory, texStatistics, texSettings, texProfileRed, texProfileGreen, texInstructions, texBtnSmallAccept,
        texBtnSmallDecline, texAddBuddies, texNearbySmall, texRateUs, texCheckboxOn, texCheckboxOff, texTimerGreen,
        texTimerRed, texCloseCircle, texBtnFacebook, texFileDirectory, texFileBlank, texBtnPlexa,
        texButtonInstructions, texButtonOptions, texButtonLeave, texPlexaCoin, texLevelGames, texLevelLock,
        texChatButtonOn, texChatButtonOff, texChatButtonIncoming, texBtnBack, texPlayAndWaitCreateGame,
        texAsyncGameItem, texSmallButtonGold, texSmallButtonGreen, texSmallButtonRed, texSmallButtonSilver,
        texSmallButtonTransparent, texAvailablePlayersBar, texBuddyIconRed, texSwitchBorder, texSwitchOption,
        texSliderButton, texVerticalSliderBar, texBtnPlayerBlue, texBtnPlayerRed, texPlayerNameBar,
        texPlayersSelectBar, texSelectedPlayersHighlighter, texPencil, texLevelsProgressBar,
        texLevelsProgressBarBackground, texLevelChipsBackground, texLevelNameBackground, texPlayerHuman,
        texPlayerBotEasy, texPlayerBotMedium, texPlayerBotHard, texSliderBackground, texSliderProgress,
        texSliderFill, texRollsLeftJoker, texLevelBackgroundFrame;
    inline static RegionPtr texTopBarCenterPanel, texBarPassword, texBtnChange, texBtnSupport,
        texFriendItemBackground, texHeaderFriends, texHeaderFriendRequests, texBtnTransparentSmall,
        texBestScoreMultitable, texButtonFriendAcceptAdd, texButtonFriendDecline, texButtonFriendRemove,
        texChatBalloonP1L, texChatBalloonP1R, texChatBalloonP2L, texChatBalloonP2R, texChatSend,
        texDefaultOnlinePlayer, texHintCombinationHint, texLeaderboardPlayerTemplate,
        texLeaderboardPlayerTemplateSmall, texLogoWatermarkBanner, texButtonTriangleLeft, texButtonTriangleRight,
        texGreenButton, texRedButtonBorderless, texRedButtonLevelStakes, texRedButtonLevelWithBuddiesStakes,
        texRedButton, texRedButtonOnlinePlayers, texRedButtonWiFi, texRoundedRectTransparent,
        texRoundedRectGreenBlack, texRoundedRectBlack, texRoundedRectGreen, texSemiTransparentRect,
        texSemiTransparentRectFrame;
    inline static RegionPtr texHistoryFieldWinner, texHistoryFieldLoser, texHistoryItemTemplate, texStarGold,
        texStarSilver, texIconVisibleOn, texButtonBackgroundTransparent, texButtonBackgroundGreen;
    inline static RegionPtr texTextCursor, texTextSelection, texBlackDot, texWhiteDot, texChatSuggestionBackDot,
        texDotHistoryAwarded, texDotHistoryNonAwarded, texPopupBackgroundOverlay, texOverlayLight,
        texChatBackground, texMenuSelection;
    inline static RegionPtr texBtnAppleID, texBtnGoogle;

    // Numbered regions.
    inline static std::vector<RegionPtr> texLoadingSpinner, texRollsLeft, texRollButton, texConnQuality,
        texPlayerTabRank, texPlayerRankMini, texTopBarPlayerRank, texPlayerHeaders, texLevelBackground,
        texDotPlayer, texPlayerRank, texChallengeBackgroundRank, texIconRefresh, texLoadingSpinnerSmall,
        texDiceCup;
    // Region tables: [row][column].
    inline static std::vector<std::vector<RegionPtr>> texBubbles, texDice, texPlayerLabel;

    // Fonts.
    inline static FontPtr font18, font24, font32, font38;

    // Sounds.
    inline static SoundPtr sndChat, sndCarouselOpen, sndCarouselClick, sndTimerBeep, sndButtonClick, sndBubbleTap,
        sndDiceTap, sndRollDice, sndShakeDiceCup, sndZindo, sndBonusWin, sndWinningScreen, sndRematchAccepted,
        sndRematchReceived, sndStartMatchWithBuddy, sndMatchWithBuddyDeclined, sndReceivedWithBuddyMatchRequest,
        sndAsyncNotification, sndCollect;

private:
    static void loadFonts();
    static void loadSounds();
    static void loadTextures();
    static void loadSmallTextures();
    static void loadLargeTextures();
    static void loadPackedTextures();
    static void loadInstructionsTextures();
    static void loadInitialTextures();
    static void loadAds();
    static RegionPtr loadPackedTexture(const std::string& name, TextureFilter filter);
    static std::vector<TexturePtr> loadTextureSequence(const std::string& prefix, int32_t first, int32_t last,
                                                       TextureFilter filter);
    static std::vector<RegionPtr> loadPackedTextureSequence(const std::string& prefix, const std::string& suffix,
                                                            int32_t first, int32_t last, TextureFilter filter);
    /// Throws the error naming every region the last step could not find.
    static void checkMissingRegions();

    inline static std::vector<std::string> missingRegions;
};

}  // namespace brisora::global
