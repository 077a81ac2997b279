#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/ui/views/ZindoView.h"

namespace doz::scenes::scene2d::ui {
template <typename T>
class List;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace brisora::events {
class ZindoEventListener;
}
namespace brisora::ui::widgets::common {
class SettingInfoWidget;
class SwitchWidget;
}  // namespace brisora::ui::widgets::common

namespace brisora::ui::views {

/// The game's options: switches for sound, automatic roll, zero-score confirmation, chat and
/// (where the platform has push) push notifications; the privacy policy and credits; the log
/// upload for players allowed to send logs; and on a lower panel the theme and the interface
/// language. Every change is written to the settings and saved at once. Made with create() (or
/// a subclass's create calling initialize()). Render thread only.
class SettingsView : public ZindoView {
public:
    using TextButton = doz::scenes::scene2d::ui::TextButton;
    using SwitchWidget = widgets::common::SwitchWidget;
    using SettingInfoWidget = widgets::common::SettingInfoWidget;

    SettingsView() = default;
    ~SettingsView() override;
    static std::shared_ptr<SettingsView> create();

    void dispose() override;
    /// Closes the language list without applying; consumed when it was open.
    bool handleBackKey() override;
    void hidden() override;
    void layout() override;
    std::string getViewName() const override { return "SettingsView"; }

    /// The theme button: nothing here; the main screen's view moves to the next theme.
    virtual void onSelectThemeClicked() {}
    /// The send-log button: nothing here; the main screen's view sends the log report.
    virtual void onSendLogClicked() {}

    const std::shared_ptr<SwitchWidget>& getSoundSwitch() const { return soundSwitch; }
    const std::shared_ptr<SwitchWidget>& getAutoRollSwitch() const { return autoRollSwitch; }
    const std::shared_ptr<SwitchWidget>& getZeroScoreSwitch() const { return zeroScoreSwitch; }
    const std::shared_ptr<SwitchWidget>& getChatSwitch() const { return chatSwitch; }
    const std::shared_ptr<SwitchWidget>& getPushSwitch() const { return pushSwitch; }
    const std::shared_ptr<SettingInfoWidget>& getSoundInfo() const { return soundInfo; }
    const std::shared_ptr<SettingInfoWidget>& getAutoRollInfo() const { return autoRollInfo; }
    const std::shared_ptr<SettingInfoWidget>& getZeroScoreInfo() const { return zeroScoreInfo; }
    const std::shared_ptr<SettingInfoWidget>& getChatInfo() const { return chatInfo; }
    const std::shared_ptr<SettingInfoWidget>& getPushInfo() const { return pushInfo; }
    const std::shared_ptr<SettingInfoWidget>& getPrivacyInfo() const { return privacyInfo; }
    const std::shared_ptr<SettingInfoWidget>& getCreditsInfo() const { return creditsInfo; }
    const std::shared_ptr<SettingInfoWidget>& getSendLogInfo() const { return sendLogInfo; }
    const std::shared_ptr<Image>& getBottomPanel() const { return imgBottomBackground; }
    const std::shared_ptr<TextButton>& getLanguageButton() const { return languageButton; }
    const std::shared_ptr<TextButton>& getThemesButton() const { return themesButton; }
    /// Opens the deployment's privacy policy (Settings::BuildSettings::privacyPolicyUrl) in the
    /// system browser, as the first start's privacy question does.
    const std::shared_ptr<TextButton>& getPrivacyButton() const { return privacyButton; }
    const std::shared_ptr<TextButton>& getCreditsButton() const { return creditsButton; }
    const std::shared_ptr<TextButton>& getSendLogButton() const { return sendLogButton; }
    const std::shared_ptr<doz::scenes::scene2d::ui::List<std::string>>& getLanguageStringList() const {
        return languageStringList;
    }
    const std::vector<enums::Language>& getLanguageList() const { return languageList; }
    bool isLanguageListDisplayed() const { return languageListDisplayed; }
    const std::shared_ptr<Label>& getVersionLabel() const { return lblVersion; }
    /// The credits shown by the credits button.
    static std::string getCreditsText();

protected:
    void initialize();

private:
    void createBackground();
    /// A switch row: a change stores the setting (`store`), saves the settings, then runs `saved`.
    std::shared_ptr<SwitchWidget> createSwitchEntry(bool value, std::function<void(bool)> store,
                                                    std::shared_ptr<SettingInfoWidget>& info,
                                                    std::function<void()> saved = nullptr);
    std::shared_ptr<TextButton> createButtonEntry(std::shared_ptr<SettingInfoWidget>& info, bool small,
                                                  std::function<void()> action);
    void createLanguageList();
    void createVersionLabel();
    void addGlobalEventListeners();
    void removeGlobalEventListeners();
    void showCredits();
    void showLanguageSelector();
    bool hideLanguageSelector(bool apply);
    void retranslateUI();
    void retranslateThemesButton();
    void updateRestClientControls();
    float layoutRow(doz::scenes::scene2d::Actor& control, SettingInfoWidget& info, float top, float controlWidth,
                    float controlHeight);

    std::shared_ptr<Image> imgBackground, imgBottomBackground;
    std::shared_ptr<SwitchWidget> soundSwitch, autoRollSwitch, zeroScoreSwitch, chatSwitch, pushSwitch;
    std::shared_ptr<SettingInfoWidget> soundInfo, autoRollInfo, zeroScoreInfo, chatInfo, pushInfo;
    std::shared_ptr<TextButton> privacyButton, creditsButton, sendLogButton;
    std::shared_ptr<SettingInfoWidget> privacyInfo, creditsInfo, sendLogInfo;
    std::shared_ptr<TextButton> themesButton, languageButton;
    std::shared_ptr<SettingInfoWidget> themesInfo, languageInfo;
    std::vector<enums::Language> languageList;
    std::shared_ptr<doz::scenes::scene2d::ui::List<std::string>> languageStringList;
    bool languageListDisplayed = false;
    std::shared_ptr<Label> lblVersion;
    std::vector<std::function<void()>> eventUnregistrations;
};

}  // namespace brisora::ui::views
