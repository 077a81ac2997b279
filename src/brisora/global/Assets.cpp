/*
 * Loads the game's pictures, fonts and sounds into shared static fields and disposes them again.
 * Control starts at loadInitial, which opens the atlas and cuts the spinner frames from it, and
 * goes on to load, which refuses to run without that atlas. Loose picture files and sounds that
 * can't be found leave a null field, while a region missing from the atlas ends the load with an
 * exception. Managed objects are put on the owned lists, which disposeAll works through together
 * with the atlas. getGameData stands apart: it reads and parses its JSON file on each call.
 */
#include "brisora/global/Assets.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "doz/Application.h"
#include "doz/Audio.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/audio/Sound.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/graphics/glutils/FileTextureData.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/Json.h"
#include "doz/utils/JsonReader.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::global {

using doz::graphics::Texture;
using doz::graphics::TextureFilter;
using doz::graphics::g2d::AtlasRegion;
using doz::graphics::g2d::BitmapFont;
using nubo::core::logger::Log;
using nubo::zindo::common::GameData;

namespace assetsdetail {
constexpr const char* gameDataPath = "data/gamedata.json";
// Start of each error line getGameData writes; the JSON and exception cases append their detail to
// it.
constexpr const char* failedToLoad = "Failed to load game data";
// Used twice: loadInitial opens the atlas from here, and checkMissingRegions names it in its
// message.
constexpr const char* atlasPath = "images/atlas/pack.atlas";

/// 1 to 9 with a leading zero, 10 and up as they are.
std::string twoDigits(int32_t n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

// Turns a refused path into a plain "not there", so loadTexture answers null for it just as it
// does for an absent file.
bool fileExists(const doz::files::FileHandle& file) {
    try {
        return file.exists();
    } catch (const std::exception&) {
        // A path the file service refuses (it leads out of its root) names no packaged file.
        return false;
    }
}
}  // namespace assetsdetail

// First of the two loading steps: afterwards texLoadingSpinner can be drawn although nothing else
// is loaded yet. Needs doz::Doz::files to be set. It starts a new texture list and replaces the
// atlas without calling dispose on the earlier ones, so disposeAll has to come before a second
// run.
void Assets::loadInitial() {
    ownedTextures.emplace();
    atlas = std::make_shared<doz::graphics::g2d::TextureAtlas>(doz::Doz::files->internal(assetsdetail::atlasPath));
    // Must follow the atlas assignment: the spinner frames are looked up in it, and with a null
    // atlas each of them would count as missing and the check would throw.
    loadInitialTextures();
}

// Combines the limits of the graphics layer with the game's own cap and keeps the smaller of each.
// If the cap were 4096 and the graphics layer allowed a side of 8192, a picture could have sides
// up to 4096 and at most 16,777,216 pixels. A tighter limit from the graphics layer stays as it
// is.
doz::graphics::g2d::ImageLimits Assets::pictureLimits() {
    doz::graphics::GLTexture::getMaxTextureSize();
    auto limits = doz::graphics::GLTexture::imageLimits();
    limits.maxSide = std::min(limits.maxSide, MAX_PICTURE_SIDE);
    // Widened to 64 bits before multiplying: a 32-bit product would overflow from a side of 46,341
    // on.
    limits.maxPixels = std::min(limits.maxPixels, int64_t{MAX_PICTURE_SIDE} * MAX_PICTURE_SIDE);
    return limits;
}

// Second loading step. A missing atlas means loadInitial has not run, or disposeAll has run since;
// then this logs and returns with nothing loaded, and the caller gets no exception. Fonts and
// sounds come before the textures, so they are already in place if loadTextures throws over a
// missing region.
void Assets::load() {
    if (atlas == nullptr) {
        Log::e("Load initial must be called before loading the rest");
        return;
    }
    loadFonts();
    loadSounds();
    loadTextures();
}

// The other loadTexture overloads end up here. A null handle or an absent file gives null with no
// log line, so whoever uses the field must expect null. An exception raised while the picture is
// decoded is not caught here and reaches the caller. The pixels are decoded up front under
// pictureLimits, which bounds the size of picture accepted.
Assets::TexturePtr Assets::loadTexture(const doz::files::FileHandle* file, TextureFilter filter, bool unmanaged) {
    if (file == nullptr || !assetsdetail::fileExists(*file)) return nullptr;
    // A file texture: reloaded from the file after a context loss.
    const auto texture = std::make_shared<Texture>(std::make_shared<doz::graphics::glutils::FileTextureData>(
        *file, std::make_shared<doz::graphics::Pixmap>(*file, pictureLimits()), std::nullopt, false));
    // One filter serves for both shrinking and enlarging.
    texture->setFilter(filter, filter);
    // An unmanaged texture stays off the list, so disposeAll won't touch it and the caller has to
    // dispose it.
    if (!unmanaged) {
        // Creates the list when there is none, so a managed texture can also be loaded before
        // loadInitial or after disposeAll.
        if (!ownedTextures) ownedTextures.emplace();
        ownedTextures->push_back(texture);
    }
    return texture;
}

// Resolves the path among the internal files. Without a file service the answer is null, the same
// as for an absent file, so callers have one case to handle.
Assets::TexturePtr Assets::loadTexture(const std::string& path, TextureFilter filter, bool unmanaged) {
    if (doz::Doz::files == nullptr) return nullptr;
    const doz::files::FileHandle file = doz::Doz::files->internal(path);
    return loadTexture(&file, filter, unmanaged);
}

// Shorthand for a managed texture, the form the field loaders below use; disposeAll disposes what
// it returns.
Assets::TexturePtr Assets::loadTexture(const std::string& path, TextureFilter filter) {
    return loadTexture(path, filter, false);
}

// Loads a fresh texture on each call and keeps no reference to it. It is unmanaged, so the caller
// owns it and must dispose it once the splash screen is gone. Any orientation other than Portrait
// gets the landscape picture.
Assets::TexturePtr Assets::getSplashScreenTexture(doz::Input::Orientation orientation) {
    return loadTexture(orientation == doz::Input::Orientation::Portrait ? "images/splash_screen_port.png"
                                                                        : "images/splash_screen_land.png",
                       TextureFilter::Linear, true);
}

// Needs the atlas from loadInitial for the packed step. That step throws when a region is missing;
// the loose pictures of the two steps before it are then loaded, while the instruction pictures
// after it are not.
void Assets::loadTextures() {
    loadSmallTextures();
    loadLargeTextures();
    loadPackedTextures();
    loadInstructionsTextures();
    loadAds();
}

// Pictures stored as single files. One that is absent leaves its field null and the loading goes
// on, unlike the packed regions. The platform decides which of the store and login pictures are
// read at all; fields that are skipped keep the value they had.
void Assets::loadSmallTextures() {
    const TextureFilter f = TextureFilter::Linear;
    texMainButtonCrossPromotion = loadTexture("images/cross_promotion/btn_main.png", f);
    texMainButtonOffline = loadTexture("images/btn_main_offline.png", f);
    texMainButtonOnline = loadTexture("images/btn_main_online.png", f);
    texMainButtonOnlineCount = loadTexture("images/btn_main_online_count.png", f);
    texButtonStartGameRed = loadTexture("images/btn_start_game_red.png", f);
    texChipsTemplate = loadTexture("images/chips_template_green.png", f);
    texMedalFirstPlace = loadTexture("images/medal_1_place.png", f);
    texMedalSecondPlace = loadTexture("images/medal_2_place.png", f);
    texMedalThirdPlace = loadTexture("images/medal_3_place.png", f);
    texMultitableActiveGame = loadTexture("images/multitable_active_game.png", f);
    texMultitableNewGame = loadTexture("images/multitable_new_game.png", f);
    texMultitableSlider = loadTexture("images/multitable_slider.png", f);
    texMultitableAddBuddy = loadTexture("images/multitable_add_buddy.png", f);
    texCoinsBackground = loadTexture("images/coins_bkg.png", f);
    texCoinsHalf = loadTexture("images/coins_half.png", f);
    texCoins = loadTexture("images/coins.png", f);
    texCoinsX = loadTexture("images/coins_x.png", f);

    using Type = doz::Application::ApplicationType;
    // Without an application object the type falls back to HeadlessDesktop, which matches neither
    // platform test below by itself, so no login pictures are loaded, and store pictures only with
    // the web backend.
    const Type type = doz::Doz::app != nullptr ? doz::Doz::app->getType() : Type::HeadlessDesktop;
    // The store and login tests are independent. Desktop gets the store pictures and no login
    // pictures, Android without the web backend gets the login pictures only, and WebGL with the
    // web backend gets both.
    if (type == Type::Desktop || gamesettings::Settings::isWebBackend()) {
        texStoreAppStore = loadTexture("images/stores/app_store.png", f);
        texStoreGooglePlay = loadTexture("images/stores/google_play.png", f);
    }
    if (type == Type::iOS || type == Type::Android || type == Type::WebGL) {
        const bool apple = Zindo::isAppleSignInAvailable();
        const bool google = Zindo::isGoogleSignInAvailable();
        // The popup picture depends on how many of the two optional sign-ins are available: both
        // give popup3, exactly one gives popup2, none gives the plain popup. With Apple available
        // and Google not, the first test fails, the second holds, and login_suggestion_popup2.png
        // is loaded. The Facebook and guest buttons don't depend on this and are loaded in each
        // case.
        texLoginSuggestionPopup = loadTexture(apple && google   ? "images/login_suggestion_popup3.png"
                                              : apple || google ? "images/login_suggestion_popup2.png"
                                                                : "images/login_suggestion_popup.png",
                                              f);
        if (apple) texBtnLoginWithApple = loadTexture("images/btn_login_with_apple.png", f);
        if (google) texBtnLoginWithGoogle = loadTexture("images/btn_login_with_google.png", f);
        texBtnLoginWithFacebook = loadTexture("images/btn_login_with_facebook.png", f);
        texBtnContinueAsGuest = loadTexture("images/btn_continue_as_guest.png", f);
    }
}

// Backgrounds and popups stored as single files, with the same rule as the small ones: an absent
// file means a null field or a null entry in a sequence.
void Assets::loadLargeTextures() {
    const TextureFilter f = TextureFilter::Linear;
    texLeaderboardHallOfFameBackground = loadTexture("images/backgrounds/leaderboard_hall_of_fame_bkg.png", f);
    texLeaderboardHiScoreBackground = loadTexture("images/backgrounds/leaderboard_hiscore_bkg.png", f);
    texLeaderboardTopPlayersBackground = loadTexture("images/backgrounds/leaderboard_top_players_bkg.png", f);
    texProfileBoard = loadTexture("images/backgrounds/profile_board.png", f);
    texProfileFriendsBoard = loadTexture("images/backgrounds/profile_friends_board.png", f);
    texSearchBuddiesBackground = loadTexture("images/backgrounds/search_buddies_board.png", f);
    texSettingsBackground = loadTexture("images/backgrounds/settings_background.png", f);
    texStatisticsBackground = loadTexture("images/backgrounds/statistics_background.png", f);
    texPopup315x288 = loadTexture("images/popup_315x288.png", f);
    texCrossPromotionButtonX = loadTexture("images/cross_promotion/btn_x.png", f);
    texCrossPromotionPopup = loadTexture("images/cross_promotion/popup.png", f);
    texCrossPromotionBanner = loadTexture("images/cross_promotion/banner.png", f);
    // Both bounds are included, so 0 to 7 makes eight entries and the index equals the number in
    // the file name.
    texLevelPopupBackground = loadTextureSequence("images/level_popup_bkg_", 0, 7, f);
    // This sequence starts at 1, so the index is one behind the number: entry 0 holds
    // daily_bonus_day_1.png and entry 4 holds daily_bonus_day_5.png.
    texDailyBonusDays = loadTextureSequence("images/daily_bonus_day_", 1, 5, f);
    texPlayerRankUp = loadTextureSequence("images/player_rank_up_bkg_", 0, 7, f);
    texPlayerInfoBackground = loadTextureSequence("images/user_info_bkg_rank_", 0, 7, f);
}

void Assets::loadInstructionsTextures() {
    // Adds the folder and the extension, so "bet_carousel" becomes
    // images/instructions/bet_carousel.png. It can do without a capture because loadTexture is
    // static.
    const auto load = [](const char* name) {
        return loadTexture(std::string("images/instructions/") + name + ".png", TextureFilter::Linear);
    };
    texInstructionsHomeTopBar = load("home_top_bar");
    texInstructionsBetCarousel = load("bet_carousel");
    texInstructionsBetSliderChips = load("bet_slider_chips");
    texInstructionsBetSliderScore = load("bet_slider_score");
    texInstructionsTrainingBotEasy = load("training_bot_easy");
    texInstructionsTrainingBotMedium = load("training_bot_medium");
    texInstructionsTrainingBotHard = load("training_bot_hard");
    texInstructionsTrainingHuman = load("training_human");
    texInstructionsWithBuddiesPopup = load("with_buddies_popup");
    texInstructionsPlayAndWaitCreate = load("paw_create");
    texInstructionsPlayAndWaitMatches = load("paw_matches");
    texInstructionsGameplayDice = load("gameplay_dice");
    texInstructionsGameplayDiceSelect = load("gameplay_dice_select");
    texInstructionsGameplayScorePopup = load("gameplay_score_popup");
    texInstructionsGameplayTimer = load("gameplay_timer");
}

// Fills the spinner with its twelve frames, loader_01 to loader_12, in playing order. The list of
// missing names is emptied first so that the check at the end reports this batch alone, and the
// frames are cleared because they are appended: a second run would otherwise leave 24.
void Assets::loadInitialTextures() {
    missingRegions.clear();
    texLoadingSpinner.clear();
    for (int32_t k = 0; k < 12; ++k) {
        texLoadingSpinner.push_back(
            loadPackedTexture("misc3/loader_" + assetsdetail::twoDigits(k + 1) + "_img", TextureFilter::Linear));
    }
    checkMissingRegions();
}

// Cuts the atlas regions into their fields. A missing region doesn't stop the run at once: its
// name is noted, its field becomes null, and the check at the end throws one exception that lists
// them all. A new region therefore has to be in the atlas before it is named here, or load fails.
void Assets::loadPackedTextures() {
    missingRegions.clear();
    const TextureFilter f = TextureFilter::Linear;
    texScoreTableBackgroundRed = loadPackedTexture("score_table_background_red", f);
    texScoreTableBackgroundBlue = loadPackedTexture("score_table_background_blue", f);
    texScoreTableBackgroundTransparent = loadPackedTexture("score_table_background_transparent", f);
    texZindoIcon = loadPackedTexture("zindo_icon", f);
    texPlayerDisconnected = loadPackedTexture("player_disconnected_icon", f);
    texBtnPopupRed = loadPackedTexture("btn_popup_red", f);
    texBtnPopupGreen = loadPackedTexture("btn_popup_green", f);
    texBtnPopupOrange = loadPackedTexture("btn_popup_orange", f);
    texBtnZindoStandard = loadPackedTexture("btn_zindo_standard", f);
    texBtnZindoAmerican = loadPackedTexture("btn_zindo_american", f);
    texBtnZindoMaxi = loadPackedTexture("btn_zindo_maxi", f);
    texIconPlexa = loadPackedTexture("icon_plexa", f);
    texIconVideo = loadPackedTexture("icon_video", f);
    texInstructionsButtonArrow = loadPackedTexture("icon_instructions_arrow", f);
    texIconUsername = loadPackedTexture("icon_username", f);
    texIconPassword = loadPackedTexture("icon_password", f);
    texShareSocial = loadPackedTexture("btn_share_social", f);
    texNotificationStar = loadPackedTexture("notification_star", f);
    texNotificationCircle = loadPackedTexture("notification_circle", f);
    texArrowLeft = loadPackedTexture("arrow_btn_left", f);
    texArrowRight = loadPackedTexture("arrow_btn_right", f);
    texAttachmentAdd = loadPackedTexture("btn_attachment_add", f);
    texAttachmentRemove = loadPackedTexture("btn_attachment_remove", f);
    texLeaderboards = loadPackedTexture("btn_leaderboards_104x103", f);
    texHistory = loadPackedTexture("btn_history_104x103", f);
    texStatistics = loadPackedTexture("btn_statistic_104x103", f);
    texSettings = loadPackedTexture("btn_settings", f);
    texProfileRed = loadPackedTexture("btn_profile_red", f);
    texProfileGreen = loadPackedTexture("btn_profile_green", f);
    texInstructions = loadPackedTexture("btn_instructions", f);
    texBtnSmallAccept = loadPackedTexture("btn_small_accept", f);
    texBtnSmallDecline = loadPackedTexture("btn_small_decline", f);
    texAddBuddies = loadPackedTexture("btn_add_buddies", f);
    texNearbySmall = loadPackedTexture("btn_nearby_small", f);
    texRateUs = loadPackedTexture("btn_rate_us", f);
    texCheckboxOn = loadPackedTexture("checkbox_checked", f);
    texCheckboxOff = loadPackedTexture("checkbox_unchecked", f);
    texTimerGreen = loadPackedTexture("timer_green", f);
    texTimerRed = loadPackedTexture("timer_red", f);
    texCloseCircle = loadPackedTexture("close_circle", f);
    texBtnFacebook = loadPackedTexture("facebook_btn", f);
    texFileDirectory = loadPackedTexture("file_directory", f);
    texFileBlank = loadPackedTexture("file_blank", f);
    texBtnPlexa = loadPackedTexture("plexa_btn", f);
    texButtonInstructions = loadPackedTexture("instructions_btn_background", f);
    texButtonOptions = loadPackedTexture("options_btn_background", f);
    texButtonLeave = loadPackedTexture("multitable_leave_btn", f);
    texPlexaCoin = loadPackedTexture("plexa_coins", f);
    texLevelGames = loadPackedTexture("level_icon_games", f);
    texLevelLock = loadPackedTexture("level_lock", f);
    texChatButtonOn = loadPackedTexture("chat_btn_on", f);
    texChatButtonOff = loadPackedTexture("chat_btn_off", f);
    texChatButtonIncoming = loadPackedTexture("chat_btn_incoming", f);
    texBtnBack = loadPackedTexture("btn_back", f);
    texPlayAndWaitCreateGame = loadPackedTexture("btn_paw_create_game", f);
    texAsyncGameItem = loadPackedTexture("async_game_item", f);
    texSmallButtonGold = loadPackedTexture("small_btn_bkg_gold", f);
    texSmallButtonGreen = loadPackedTexture("small_btn_bkg_green", f);
    texSmallButtonRed = loadPackedTexture("small_btn_bkg_red", f);
    texSmallButtonSilver = loadPackedTexture("small_btn_bkg_silver", f);
    texSmallButtonTransparent = loadPackedTexture("small_btn_bkg_transparent", f);
    texAvailablePlayersBar = loadPackedTexture("available_players_bar", f);
    texBuddyIconRed = loadPackedTexture("buddy_icon_red", f);
    texSwitchBorder = loadPackedTexture("switch_border", f);
    texSwitchOption = loadPackedTexture("switch_option", f);
    texSliderButton = loadPackedTexture("slider_btn", f);
    texVerticalSliderBar = loadPackedTexture("vertical_slider_bar", f);
    texBtnPlayerBlue = loadPackedTexture("player_btn_blue", f);
    texBtnPlayerRed = loadPackedTexture("player_btn_red", f);
    texPlayerNameBar = loadPackedTexture("player_name_bar", f);
    texPlayersSelectBar = loadPackedTexture("players_select_bar", f);
    texSelectedPlayersHighlighter = loadPackedTexture("selected_players_highlighter", f);
    texPencil = loadPackedTexture("pencil", f);
    texLevelsProgressBar = loadPackedTexture("levels_progress_bar", f);
    texLevelsProgressBarBackground = loadPackedTexture("levels_progress_bar_background", f);
    texLevelChipsBackground = loadPackedTexture("level_chips", f);
    texLevelNameBackground = loadPackedTexture("level_name", f);
    texPlayerHuman = loadPackedTexture("player_human", f);
    texPlayerBotEasy = loadPackedTexture("player_bot_easy", f);
    texPlayerBotMedium = loadPackedTexture("player_bot_medium", f);
    texPlayerBotHard = loadPackedTexture("player_bot_hard", f);
    texSliderBackground = loadPackedTexture("slider_background", f);
    texSliderProgress = loadPackedTexture("slider_progress", f);
    texSliderFill = loadPackedTexture("slider_fill", f);
    texRollsLeftJoker = loadPackedTexture("rolls_left_joker", f);
    texLevelBackgroundFrame = loadPackedTexture("carousel/level_bkg", f);

    // Puts the misc1 folder in front of the name, so "btn_change" is looked up in the atlas as
    // misc1/btn_change.
    const auto misc1 = [](const char* name) {
        return loadPackedTexture(std::string("misc1/") + name, TextureFilter::Linear);
    };
    texTopBarCenterPanel = misc1("top_bar_background");
    texBarPassword = misc1("bar_password");
    texBtnChange = misc1("btn_change");
    texBtnSupport = misc1("btn_support");
    texFriendItemBackground = misc1("item_friend_bkg");
    texHeaderFriends = misc1("header_friends");
    texHeaderFriendRequests = misc1("header_friend_requests");
    texBtnTransparentSmall = misc1("btn_transparent_183x85");
    texBestScoreMultitable = misc1("best_score_multitable");
    texButtonFriendAcceptAdd = misc1("btn_friend_accept_add");
    texButtonFriendDecline = misc1("btn_friend_decline");
    texButtonFriendRemove = misc1("btn_friend_remove");
    texChatBalloonP1L = misc1("chat_balloon_p1_left");
    texChatBalloonP1R = misc1("chat_balloon_p1_right");
    texChatBalloonP2L = misc1("chat_balloon_p2_left");
    texChatBalloonP2R = misc1("chat_balloon_p2_right");
    texChatSend = misc1("chat_btn_send");
    texDefaultOnlinePlayer = misc1("default_online_player");
    texHintCombinationHint = misc1("hint_combination_hint");
    texLeaderboardPlayerTemplate = misc1("leaderboard_player_template");
    texLeaderboardPlayerTemplateSmall = misc1("leaderboard_player_template_small");
    texLogoWatermarkBanner = misc1("logo_watermark_banner");
    texButtonTriangleLeft = misc1("btn_triangle_left");
    texButtonTriangleRight = misc1("btn_triangle_right");
    texGreenButton = misc1("green_btn_normal");
    texRedButtonBorderless = misc1("red_btn_borderless");
    texRedButtonLevelStakes = misc1("red_btn_level_stakes");
    texRedButtonLevelWithBuddiesStakes = misc1("red_btn_level_with_buddies_stakes");
    texRedButton = misc1("red_btn_normal");
    texRedButtonOnlinePlayers = misc1("red_btn_online_players_normal");
    texRedButtonWiFi = misc1("red_btn_wifi_normal");
    texRoundedRectTransparent = misc1("rounded_rect_transparent");
    texRoundedRectGreenBlack = misc1("rounded_rect_green_black");
    texRoundedRectBlack = misc1("rounded_rect_black");
    texRoundedRectGreen = misc1("rounded_rect_green");
    texSemiTransparentRect = misc1("semi_transparent_rect");
    texSemiTransparentRectFrame = misc1("semi_transparent_rect_frame");

    texHistoryFieldWinner = loadPackedTexture("misc2/history_field_winner", f);
    texHistoryFieldLoser = loadPackedTexture("misc2/history_field_loser", f);
    texHistoryItemTemplate = loadPackedTexture("misc2/history_item_template", f);
    texStarGold = loadPackedTexture("misc2/star_gold", f);
    texStarSilver = loadPackedTexture("misc2/star_silver", f);
    texIconVisibleOn = loadPackedTexture("misc3/icon_visible_on", f);
    texButtonBackgroundTransparent = loadPackedTexture("misc3/btn_bkg_none", f);
    texButtonBackgroundGreen = loadPackedTexture("misc3/btn_bkg_green", f);

    // The dots use Nearest, which keeps a stretched dot from blending with its neighbours on the
    // page. The filter is set on the whole texture page, not on the region, so these regions need
    // a page without Linear ones; on a mixed page the last region loaded decides for all.
    const TextureFilter n = TextureFilter::Nearest;
    texTextCursor = loadPackedTexture("dots/dot_text_cursor", n);
    texTextSelection = loadPackedTexture("dots/dot_text_selection", n);
    texBlackDot = loadPackedTexture("dots/dot_black", n);
    texWhiteDot = loadPackedTexture("dots/dot_white", n);
    texChatSuggestionBackDot = loadPackedTexture("dots/dot_chat_suggestion_back", n);
    texDotHistoryAwarded = loadPackedTexture("dots/dot_history_awarded", n);
    texDotHistoryNonAwarded = loadPackedTexture("dots/dot_history_non_awarded", n);
    texPopupBackgroundOverlay = loadPackedTexture("dots/dot_popup_background", n);
    texOverlayLight = loadPackedTexture("dots/dot_overlay_light", n);
    texChatBackground = loadPackedTexture("dots/dot_chat_background", n);
    texMenuSelection = loadPackedTexture("dots/dot_menu_selection", n);

    // Asked for only where the sign-in is available. Elsewhere the name is not looked up, so an
    // atlas without that button is not reported as incomplete.
    if (Zindo::isAppleSignInAvailable()) texBtnAppleID = loadPackedTexture("apple_id_btn", f);
    if (Zindo::isGoogleSignInAvailable()) texBtnGoogle = loadPackedTexture("google_btn", f);

    texBubbles.clear();
    // Five pairs, with the "l" picture at index 0 and the "r" picture at index 1. For p = 2 the
    // names are bubble-default-p2l and bubble-default-p2r, found later as texBubbles[2][0] and
    // texBubbles[2][1].
    for (int32_t p = 0; p < 5; ++p) {
        const std::string prefix = "bubble-default-p" + std::to_string(p);
        texBubbles.push_back({loadPackedTexture(prefix + "l", f), loadPackedTexture(prefix + "r", f)});
    }

    texRollsLeft = loadPackedTextureSequence("rolls_left", "", 0, 3, f);
    // Sequences that start at 1 are read with the number minus one: roll_button_p1 is entry 0 and
    // roll_button_p4 is entry 3. Those that start at 0, such as the ranks, are read with the
    // number itself.
    texRollButton = loadPackedTextureSequence("roll_button_p", "", 1, 4, f);
    texConnQuality = loadPackedTextureSequence("connection_quality", "", 0, 4, f);
    texPlayerTabRank = loadPackedTextureSequence("player_tab_rank", "", 0, 7, f);
    texPlayerRankMini = loadPackedTextureSequence("player_rank_mini", "", 0, 7, f);
    texTopBarPlayerRank = loadPackedTextureSequence("player_rank_49x49_r", "", 0, 7, f);
    // Here the number stands in the middle of the name: prefix, number and suffix give
    // player_1_header to player_4_header.
    texPlayerHeaders = loadPackedTextureSequence("player_", "_header", 1, 4, f);
    texLevelBackground = loadPackedTextureSequence("carousel/level_", "_bkg", 0, 7, f);
    // Takes the Nearest filter like the other regions under dots/, although it is loaded among
    // Linear sequences.
    texDotPlayer = loadPackedTextureSequence("dots/dot_player", "", 1, 4, n);
    texPlayerRank = loadPackedTextureSequence("misc2/player_rank_", "_img", 0, 7, f);
    texChallengeBackgroundRank = loadPackedTextureSequence("misc2/challenge_bkg_rank_", "_img", 0, 7, f);
    texIconRefresh = loadPackedTextureSequence("misc3/icon_refresh_", "_img", 1, 6, f);

    texLoadingSpinnerSmall.clear();
    // Eight frames, loader_small_01 to loader_small_08; the file numbers start at 1 while k starts
    // at 0.
    for (int32_t k = 0; k < 8; ++k) {
        texLoadingSpinnerSmall.push_back(
            loadPackedTexture("misc3/loader_small_" + assetsdetail::twoDigits(k + 1) + "_img", f));
    }

    // A table of 7 rows with 25 frames each, 175 regions in all, read as texDice[row][frame]. It
    // is cleared first because the rows are appended.
    texDice.clear();
    for (int32_t r = 0; r < 7; ++r) {
        std::vector<RegionPtr> row;
        for (int32_t c = 0; c < 25; ++c) {
            // Row 0 is numbered 01 to 25, the other rows 26 to 50. So texDice[0][0] is
            // dice_0_01_img, texDice[3][0] is dice_3_26_img and texDice[3][24] is dice_3_50_img.
            // Using one numbering for all rows would ask for names of the wrong range.
            const int32_t frame = r == 0 ? c + 1 : c + 26;
            row.push_back(loadPackedTexture(
                "dice/dice_" + std::to_string(r) + "_" + assetsdetail::twoDigits(frame) + "_img", f));
        }
        texDice.push_back(std::move(row));
    }

    texDiceCup.clear();
    for (int32_t k = 0; k < 10; ++k) {
        // Frames run from dice_cup_01 to dice_cup_10; the zero is added up to 9 only, so k = 9
        // gives "10".
        texDiceCup.push_back(loadPackedTexture("dice_cup/dice_cup_" + assetsdetail::twoDigits(k + 1) + "_img", f));
    }

    texPlayerLabel.clear();
    // Names count from 1 and entries from 0: texPlayerLabel[0] holds player_label_1, with the
    // active picture at index 0 and the inactive one at index 1.
    for (int32_t s = 0; s < 4; ++s) {
        const std::string prefix = "player_label_" + std::to_string(s + 1);
        texPlayerLabel.push_back({loadPackedTexture(prefix + "_active", f), loadPackedTexture(prefix + "_inactive", f)});
    }
    // Must stay last: a region looked up after it would be noted as missing without anything being
    // thrown for it.
    checkMissingRegions();
}

void Assets::loadAds() {}

// Looks up one region and never throws for a missing name itself; it notes the name for
// checkMissingRegions, so each batch of calls has to end with that check. With no atlas, every
// name counts as missing. The result is not put on ownedTextures: disposeAll disposes the atlas
// instead.
Assets::RegionPtr Assets::loadPackedTexture(const std::string& name, TextureFilter filter) {
    AtlasRegion* region = atlas != nullptr ? atlas->findRegion(name) : nullptr;
    // A region without a texture could not be drawn, so it is handled like one that was not found.
    if (region == nullptr || region->getTexture() == nullptr) {
        missingRegions.push_back(name);
        return nullptr;
    }
    // Changes the page that the region lies on, and with it the look of the other regions on that
    // page.
    region->getTexture()->setFilter(filter, filter);
    // The caller gets its own copy, so changing the bounds of the returned region leaves the atlas
    // entry as it was.
    return std::make_shared<AtlasRegion>(*region);
}

// Loads prefix + number + ".png" for each number from first to last, both included; the numbers
// get no leading zero. An absent file still takes its place as a null entry, so the later entries
// keep their index. If first is greater than last the result is empty.
std::vector<Assets::TexturePtr> Assets::loadTextureSequence(const std::string& prefix, int32_t first, int32_t last,
                                                            TextureFilter filter) {
    std::vector<TexturePtr> textures;
    for (int32_t n = first; n <= last; ++n) textures.push_back(loadTexture(prefix + std::to_string(n) + ".png", filter));
    return textures;
}

// The atlas counterpart of loadTextureSequence. A missing region keeps its place as null and is
// noted, so the check that closes the batch throws for it.
std::vector<Assets::RegionPtr> Assets::loadPackedTextureSequence(const std::string& prefix, const std::string& suffix,
                                                                 int32_t first, int32_t last, TextureFilter filter) {
    std::vector<RegionPtr> regions;
    for (int32_t n = first; n <= last; ++n) regions.push_back(loadPackedTexture(prefix + std::to_string(n) + suffix, filter));
    return regions;
}

// Closes a batch of loadPackedTexture calls: returns quietly if nothing was noted, otherwise logs
// all names, separated by commas, and throws an illegal state exception with the same text. Two
// missing names a and b end the message with "a, b".
void Assets::checkMissingRegions() {
    if (missingRegions.empty()) return;
    std::string message = "Regions missing from the atlas " + std::string(assetsdetail::atlasPath) + ": ";
    for (size_t i = 0; i < missingRegions.size(); ++i) message += (i == 0 ? "" : ", ") + missingRegions[i];
    // Emptied before the throw, since nothing after the throw runs; otherwise these names would
    // still be listed for a later check.
    missingRegions.clear();
    Log::e(message);
    doz::utils::throwIllegalStateException(message);
}

// Loads a font, sets Linear on its glyph pages and widens its spacing. Needs doz::Doz::files to be
// set; a failure to read the font is not caught here, so it ends loadFonts and load too, unlike a
// sound that fails.
Assets::FontPtr Assets::loadFont(const std::string& path, bool unmanaged) {
    auto font = std::make_shared<BitmapFont>(doz::Doz::files->internal(path));
    for (const auto& region : font->getRegions()) {
        if (region.getTexture() != nullptr) region.getTexture()->setFilter(TextureFilter::Linear, TextureFilter::Linear);
    }
    // Every character advances one pixel more than the file says; the missing glyph lives outside
    // the glyph pages and keeps its advance.
    auto& data = font->getData();
    // The missing glyph is told apart by its address. If the font has none this is null, no glyph
    // matches it, and all glyphs visited are widened.
    const auto* missing = data.missingGlyph.get();
    data.forEachGlyph([missing](doz::graphics::g2d::Glyph& glyph) {
        // A glyph with an advance of 10 becomes 11, so a text of eight characters takes eight more
        // pixels. This changes the font's own data, so it must run once per loaded font; text
        // widths measured from the font include the extra pixel.
        if (&glyph != missing) glyph.xadvance += 1;
    });
    // As with textures, an unmanaged font is left to the caller to dispose.
    if (!unmanaged) {
        if (!ownedFonts) ownedFonts.emplace();
        ownedFonts->push_back(font);
    }
    return font;
}

// Starts a new list, then loads the four sizes. The list replaces any earlier one, so disposeAll
// covers the managed fonts loaded from here on.
void Assets::loadFonts() {
    ownedFonts.emplace();
    font18 = loadFont("fonts/coolvetica-18.fnt");
    font24 = loadFont("fonts/coolvetica-24.fnt");
    font32 = loadFont("fonts/coolvetica-32.fnt");
    font38 = loadFont("fonts/coolvetica-38.fnt");
}

// A sound that can't be loaded costs only itself: the failure is logged as a warning with its
// path, and null is returned, so the game can run without audio. Whoever plays a sound must
// therefore expect a null field.
Assets::SoundPtr Assets::loadSound(const std::string& path, bool unmanaged) {
    SoundPtr sound;
    try {
        // Thrown to be caught a few lines below, so a missing audio service and a sound that was
        // not made share the log line and the null result of a real load failure.
        if (doz::Doz::audio == nullptr) throw std::runtime_error("no audio service");
        sound = doz::Doz::audio->newSound(doz::Doz::files->internal(path));
        if (sound == nullptr) throw std::runtime_error("no sound made");
    } catch (const std::exception& failure) {
        Log::w("Sound could not be loaded: " + path + ". Exception: " + failure.what());
        return nullptr;
    }
    // Reached only with a sound that was made, so the list holds no null and disposeAll can call
    // each entry without a test.
    if (!unmanaged) {
        if (!ownedSounds) ownedSounds.emplace();
        ownedSounds->push_back(sound);
    }
    return sound;
}

// Fills the sound fields one by one; one that fails stays null and the next is still tried. On a
// device without an audio service all of them end up null, with one warning each.
void Assets::loadSounds() {
    ownedSounds.emplace();
    sndChat = loadSound("sounds/ChatSound.wav");
    sndCarouselOpen = loadSound("sounds/CarouselOpen.wav");
    sndCarouselClick = loadSound("sounds/CarouselClick.wav");
    sndTimerBeep = loadSound("sounds/TimerBeep.wav");
    sndButtonClick = loadSound("sounds/ButtonSound.wav");
    sndBubbleTap = loadSound("sounds/BubbleTap.wav");
    sndDiceTap = loadSound("sounds/DiceTap.wav");
    sndRollDice = loadSound("sounds/RollDice.wav");
    sndShakeDiceCup = loadSound("sounds/ShakeDiceCup.wav");
    sndZindo = loadSound("sounds/Zindo.wav");
    sndBonusWin = loadSound("sounds/BonusWin.wav");
    sndWinningScreen = loadSound("sounds/WinningScreen.wav");
    sndRematchAccepted = loadSound("sounds/RematchAccepted.wav");
    sndRematchReceived = loadSound("sounds/RematchReceived.wav");
    sndStartMatchWithBuddy = loadSound("sounds/StartMatchWithBuddy.wav");
    sndMatchWithBuddyDeclined = loadSound("sounds/MatchWithBuddyDeclined.wav");
    sndReceivedWithBuddyMatchRequest = loadSound("sounds/ReceivedWithBuddyMatchRequest.wav");
    sndAsyncNotification = loadSound("sounds/AsyncNotification.wav");
    sndCollect = loadSound("sounds/Collect.wav");
}

// Reads the game data from its packaged file and builds a new object on each call; nothing is
// cached, so a caller that needs it often should keep the result. Null means no file service, no
// file, or content that can't be used, and each of these cases is logged.
std::shared_ptr<GameData> Assets::getGameData() {
    if (doz::Doz::files == nullptr) {
        Log::e(assetsdetail::failedToLoad);
        return nullptr;
    }
    const doz::files::FileHandle file = doz::Doz::files->internal(assetsdetail::gameDataPath);
    if (!file.exists()) {
        Log::e(assetsdetail::failedToLoad);
        return nullptr;
    }
    // The file is outside input like a server message: a broken one costs the offline games,
    // never the application.
    try {
        doz::utils::JsonReader reader;
        const std::unique_ptr<doz::utils::JsonValue> root = reader.parse(file);
        // The fields are read from an object, so any other root, such as an array or a number, is
        // turned down here before the mapping starts.
        if (root == nullptr || !root->isObject()) {
            Log::e(std::string(assetsdetail::failedToLoad) + ". Not a JSON object");
            return nullptr;
        }
        doz::utils::Json json;
        // The parsed tree has to outlive this call, which reads from it through a plain pointer;
        // root keeps it until the function returns.
        return std::make_shared<GameData>(json.readValue<GameData>(root.get()));
    } catch (const std::exception& failure) {
        Log::e(std::string(assetsdetail::failedToLoad) + ". " + failure.what());
        return nullptr;
    }
}

// Disposes the managed textures, fonts and sounds and then the atlas. Each list is dropped
// afterwards, so a second call finds nothing to do. Unmanaged objects are not on the lists and
// stay with their callers. The picture, font and sound fields keep their pointers, now to disposed
// objects, so they must not be used until loadInitial and load have run again.
void Assets::disposeAll() {
    if (ownedTextures) {
        // No null test is needed: the loaders put an object on its list only after it was made.
        for (const auto& texture : *ownedTextures) texture->dispose();
        ownedTextures.reset();
    }
    if (ownedFonts) {
        for (const auto& font : *ownedFonts) font->dispose();
        ownedFonts.reset();
    }
    if (ownedSounds) {
        for (const auto& sound : *ownedSounds) sound->dispose();
        ownedSounds.reset();
    }
    if (atlas != nullptr) {
        atlas->dispose();
        // With the atlas gone, load refuses to run until loadInitial has opened it again.
        atlas.reset();
    }
}

// Puts the static state back to empty so that one test doesn't see what another loaded. It drops
// references and calls no dispose, unlike disposeAll, and an object that something else still
// holds lives on. The fields are listed by hand: a new one has to be added to the list of its type
// here, or its value carries over into the next test.
void Assets::resetForTests() {
    ownedTextures.reset();
    ownedFonts.reset();
    ownedSounds.reset();
    atlas.reset();
    missingRegions.clear();
    for (TexturePtr* field :
         {&texMainButtonCrossPromotion, &texMainButtonOffline, &texMainButtonOnline, &texMainButtonOnlineCount,
          &texButtonStartGameRed, &texChipsTemplate, &texMedalFirstPlace, &texMedalSecondPlace, &texMedalThirdPlace,
          &texMultitableActiveGame, &texMultitableNewGame, &texMultitableSlider, &texMultitableAddBuddy,
          &texCoinsBackground, &texCoinsHalf, &texCoins, &texCoinsX, &texStoreAppStore, &texStoreGooglePlay,
          &texLoginSuggestionPopup, &texBtnLoginWithApple, &texBtnLoginWithGoogle, &texBtnLoginWithFacebook,
          &texBtnContinueAsGuest, &texLeaderboardHallOfFameBackground, &texLeaderboardHiScoreBackground,
          &texLeaderboardTopPlayersBackground, &texProfileBoard, &texProfileFriendsBoard,
          &texSearchBuddiesBackground, &texSettingsBackground, &texStatisticsBackground, &texPopup315x288,
          &texCrossPromotionButtonX, &texCrossPromotionPopup, &texCrossPromotionBanner, &texInstructionsHomeTopBar,
          &texInstructionsBetCarousel, &texInstructionsBetSliderChips, &texInstructionsBetSliderScore,
          &texInstructionsTrainingBotEasy, &texInstructionsTrainingBotMedium, &texInstructionsTrainingBotHard,
          &texInstructionsTrainingHuman, &texInstructionsWithBuddiesPopup, &texInstructionsPlayAndWaitCreate,
          &texInstructionsPlayAndWaitMatches, &texInstructionsGameplayDice, &texInstructionsGameplayDiceSelect,
          &texInstructionsGameplayScorePopup, &texInstructionsGameplayTimer}) {
        field->reset();
    }
    // The entries of such a braced list must share one type, so the texture sequences, the region
    // sequences and the region tables each have a loop of their own.
    for (auto* set : {&texLevelPopupBackground, &texDailyBonusDays, &texPlayerRankUp, &texPlayerInfoBackground}) {
        set->clear();
    }
    // The regions cut from the atlas, which are a different pointer type from the loose textures
    // above. The sign-in buttons are listed too, although they may never have been loaded;
    // resetting a null pointer does nothing.
    for (RegionPtr* field :
         {&texScoreTableBackgroundRed, &texScoreTableBackgroundBlue, &texScoreTableBackgroundTransparent,
          &texZindoIcon, &texPlayerDisconnected, &texBtnPopupRed, &texBtnPopupGreen, &texBtnPopupOrange,
          &texBtnZindoStandard, &texBtnZindoAmerican, &texBtnZindoMaxi, &texIconPlexa, &texIconVideo,
          &texInstructionsButtonArrow, &texIconUsername, &texIconPassword, &texShareSocial, &texNotificationStar,
          &texNotificationCircle, &texArrowLeft, &texArrowRight, &texAttachmentAdd, &texAttachmentRemove,
          &texLeaderboards, &texHistory, &texStatistics, &texSettings, &texProfileRed, &texProfileGreen,
          &texInstructions, &texBtnSmallAccept, &texBtnSmallDecline, &texAddBuddies, &texNearbySmall, &texRateUs,
          &texCheckboxOn, &texCheckboxOff, &texTimerGreen, &texTimerRed, &texCloseCircle, &texBtnFacebook,
          &texFileDirectory, &texFileBlank, &texBtnPlexa, &texButtonInstructions, &texButtonOptions,
          &texButtonLeave, &texPlexaCoin, &texLevelGames, &texLevelLock, &texChatButtonOn, &texChatButtonOff,
          &texChatButtonIncoming, &texBtnBack, &texPlayAndWaitCreateGame, &texAsyncGameItem, &texSmallButtonGold,
          &texSmallButtonGreen, &texSmallButtonRed, &texSmallButtonSilver, &texSmallButtonTransparent,
          &texAvailablePlayersBar, &texBuddyIconRed, &texSwitchBorder, &texSwitchOption, &texSliderButton,
          &texVerticalSliderBar, &texBtnPlayerBlue, &texBtnPlayerRed, &texPlayerNameBar, &texPlayersSelectBar,
          &texSelectedPlayersHighlighter, &texPencil, &texLevelsProgressBar, &texLevelsProgressBarBackground,
          &texLevelChipsBackground, &texLevelNameBackground, &texPlayerHuman, &texPlayerBotEasy,
          &texPlayerBotMedium, &texPlayerBotHard, &texSliderBackground, &texSliderProgress, &texSliderFill,
          &texRollsLeftJoker, &texLevelBackgroundFrame, &texTopBarCenterPanel, &texBarPassword, &texBtnChange,
          &texBtnSupport, &texFriendItemBackground, &texHeaderFriends, &texHeaderFriendRequests,
          &texBtnTransparentSmall, &texBestScoreMultitable, &texButtonFriendAcceptAdd, &texButtonFriendDecline,
          &texButtonFriendRemove, &texChatBalloonP1L, &texChatBalloonP1R, &texChatBalloonP2L, &texChatBalloonP2R,
          &texChatSend, &texDefaultOnlinePlayer, &texHintCombinationHint, &texLeaderboardPlayerTemplate,
          &texLeaderboardPlayerTemplateSmall, &texLogoWatermarkBanner, &texButtonTriangleLeft,
          &texButtonTriangleRight, &texGreenButton, &texRedButtonBorderless, &texRedButtonLevelStakes,
          &texRedButtonLevelWithBuddiesStakes, &texRedButton, &texRedButtonOnlinePlayers, &texRedButtonWiFi,
          &texRoundedRectTransparent, &texRoundedRectGreenBlack, &texRoundedRectBlack, &texRoundedRectGreen,
          &texSemiTransparentRect, &texSemiTransparentRectFrame, &texHistoryFieldWinner, &texHistoryFieldLoser,
          &texHistoryItemTemplate, &texStarGold, &texStarSilver, &texIconVisibleOn, &texButtonBackgroundTransparent,
          &texButtonBackgroundGreen, &texTextCursor, &texTextSelection, &texBlackDot, &texWhiteDot,
          &texChatSuggestionBackDot, &texDotHistoryAwarded, &texDotHistoryNonAwarded, &texPopupBackgroundOverlay,
          &texOverlayLight, &texChatBackground, &texMenuSelection, &texBtnAppleID, &texBtnGoogle}) {
        field->reset();
    }
    for (auto* set : {&texLoadingSpinner, &texRollsLeft, &texRollButton, &texConnQuality, &texPlayerTabRank,
                      &texPlayerRankMini, &texTopBarPlayerRank, &texPlayerHeaders, &texLevelBackground, &texDotPlayer,
                      &texPlayerRank, &texChallengeBackgroundRank, &texIconRefresh, &texLoadingSpinnerSmall,
                      &texDiceCup}) {
        set->clear();
    }
    // Tables of rows: clearing the outer list drops the rows and the regions in them.
    for (auto* table : {&texBubbles, &texDice, &texPlayerLabel}) table->clear();
    for (FontPtr* font : {&font18, &font24, &font32, &font38}) font->reset();
    for (SoundPtr* sound :
         {&sndChat, &sndCarouselOpen, &sndCarouselClick, &sndTimerBeep, &sndButtonClick, &sndBubbleTap, &sndDiceTap,
          &sndRollDice, &sndShakeDiceCup, &sndZindo, &sndBonusWin, &sndWinningScreen, &sndRematchAccepted,
          &sndRematchReceived, &sndStartMatchWithBuddy, &sndMatchWithBuddyDeclined,
          &sndReceivedWithBuddyMatchRequest, &sndAsyncNotification, &sndCollect}) {
        sound->reset();
    }
}

}  // namespace brisora::global
