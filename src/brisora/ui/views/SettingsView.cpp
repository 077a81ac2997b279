#include "brisora/ui/views/SettingsView.h"

#include <algorithm>
#include <string>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ThemeChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Theme.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/ZindoPopup.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/SwitchWidget.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/List.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/Version.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::views {

using doz::scenes::scene2d::Touchable;
using nubo::core::logger::Log;
using widgets::common::GuardedClickListener;

namespace {

std::shared_ptr<doz::scenes::scene2d::utils::NinePatchDrawable> settingsNinePatch(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region, int32_t left, int32_t right, int32_t top,
    int32_t bottom) {
    return std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*region, left, right, top, bottom));
}

std::shared_ptr<doz::scenes::scene2d::ui::TextButton::TextButtonStyle> settingsButtonStyle(bool small) {
    auto up = small ? settingsNinePatch(global::Assets::texBtnTransparentSmall, 33, 33, 28, 33)
                    : settingsNinePatch(global::Assets::texSwitchOption, 25, 25, 20, 28);
    auto style = std::make_shared<doz::scenes::scene2d::ui::TextButton::TextButtonStyle>();
    style->font = global::Assets::font32;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 1, 0);
    style->up = up;
    style->over = up->tint(Utility::TINT_COLOR_OVER);
    style->down = up->tint(Utility::TINT_COLOR_DOWN);
    style->disabled = up->tint(Utility::TINT_COLOR_DISABLED);
    return style;
}

// The view's own taps: a tap anywhere but on the language button closes an open language list,
// applying its selection.
class SettingsViewClicks : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit SettingsViewClicks(std::function<void(doz::scenes::scene2d::Actor*)> onClick)
        : onClick(std::move(onClick)) {}
    void clicked(doz::scenes::scene2d::InputEvent& event, float, float) override { onClick(event.getTarget()); }

private:
    std::function<void(doz::scenes::scene2d::Actor*)> onClick;
};

}  // namespace

SettingsView::~SettingsView() { removeGlobalEventListeners(); }

std::shared_ptr<SettingsView> SettingsView::create() {
    auto view = std::make_shared<SettingsView>();
    view->initialize();
    return view;
}

void SettingsView::initialize() {
    using gamesettings::Settings;
    createBackground();
    soundSwitch = createSwitchEntry(Settings::enableSounds, [](bool on) { Settings::enableSounds = on; }, soundInfo);
    autoRollSwitch =
        createSwitchEntry(Settings::enableAutoRoll, [](bool on) { Settings::enableAutoRoll = on; }, autoRollInfo);
    zeroScoreSwitch = createSwitchEntry(
        Settings::enableZeroScoreConfirmation, [](bool on) { Settings::enableZeroScoreConfirmation = on; },
        zeroScoreInfo);
    chatSwitch = createSwitchEntry(
        Settings::enableChat, [](bool on) { Settings::enableChat = on; }, chatInfo,
        [] {
            if (auto* events = global::Zindo::getEventDispatcher()) events->publish(events::ChatSettingChangeEvent());
        });
    const auto helper = global::Zindo::getPlatformHelper();
    if (helper != nullptr && helper->supportsPushNotifications()) {
        pushSwitch = createSwitchEntry(
            Settings::enablePushNotifications, [](bool on) { Settings::enablePushNotifications = on; }, pushInfo,
            [] {
                if (auto* events = global::Zindo::getEventDispatcher()) events->publish(events::PushSettingChangeEvent());
            });
    }
    std::weak_ptr<Actor> weakView = weak_from_this();
    auto withView = [weakView](void (SettingsView::*member)()) {
        return [weakView, member] {
            if (auto view = std::static_pointer_cast<SettingsView>(weakView.lock())) ((*view).*member)();
        };
    };
    privacyButton = createButtonEntry(privacyInfo, false, [] {
        if (doz::Doz::net != nullptr) doz::Doz::net->openURI(gamesettings::Settings::getBuildSettings().privacyPolicyUrl);
    });
    creditsButton = createButtonEntry(creditsInfo, false, withView(&SettingsView::showCredits));
    sendLogButton = createButtonEntry(sendLogInfo, false, withView(&SettingsView::onSendLogClicked));
    themesButton = createButtonEntry(themesInfo, true, withView(&SettingsView::onSelectThemeClicked));
    if (auto theme = global::Zindo::getTheme()) themesButton->setText(theme->getName());
    languageButton = createButtonEntry(languageInfo, true, withView(&SettingsView::showLanguageSelector));
    languageButton->setText(std::string(enums::toString(global::Zindo::getCurrentLanguage())));
    createLanguageList();
    createVersionLabel();
    createViewBackButton();
    createViewTitle();
    updateRestClientControls();
    addGlobalEventListeners();
    retranslateUI();
    addListener(std::make_shared<SettingsViewClicks>([weakView](doz::scenes::scene2d::Actor* target) {
        auto view = std::static_pointer_cast<SettingsView>(weakView.lock());
        if (view == nullptr || !view->languageListDisplayed) return;
        auto* button = view->languageButton.get();
        if (target == button || target == button->getLabel().get()) return;
        if (target == view->languageStringList.get()) return;
        if (InputGuard::canAcceptUserInput()) view->hideLanguageSelector(true);
    }));
    pack();
}

void SettingsView::createBackground() {
    imgBackground = Image::create(*global::Assets::texSettingsBackground);
    imgBackground->setTouchable(Touchable::disabled);
    addActor(imgBackground);
    auto patch = std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texSettingsBackground, 50, 50, 50, 50);
    imgBottomBackground = Image::create(patch);
    imgBottomBackground->setTouchable(Touchable::disabled);
    addActor(imgBottomBackground);
}

std::shared_ptr<SettingsView::SwitchWidget> SettingsView::createSwitchEntry(bool value, std::function<void(bool)> store,
                                                                           std::shared_ptr<SettingInfoWidget>& info,
                                                                           std::function<void()> saved) {
    // A change is stored and saved first; only then are the others told (`saved`).
    class SettingSwitch : public SwitchWidget {
    public:
        SettingSwitch(bool value, std::function<void(bool)> store, std::function<void()> saved)
            : SwitchWidget(value), store(std::move(store)), saved(std::move(saved)) {}
        void onStateChanged() override {
            store(getState());
            gamesettings::Settings::save();
            if (saved) saved();
        }

    private:
        std::function<void(bool)> store;
        std::function<void()> saved;
    };
    auto control = std::make_shared<SettingSwitch>(value, std::move(store), std::move(saved));
    info = std::make_shared<SettingInfoWidget>();
    addActor(control);
    addActor(info);
    return control;
}

std::shared_ptr<SettingsView::TextButton> SettingsView::createButtonEntry(std::shared_ptr<SettingInfoWidget>& info,
                                                                         bool small, std::function<void()> action) {
    auto button = TextButton::create(std::string_view(""), settingsButtonStyle(small));
    GuardedClickListener::on(button, std::move(action));
    info = std::make_shared<SettingInfoWidget>();
    addActor(button);
    addActor(info);
    return button;
}

void SettingsView::createLanguageList() {
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        if (!enums::isLanguageSupported(language)) continue;
        languageList.push_back(language);
    }
    auto style = std::make_shared<doz::scenes::scene2d::ui::List<std::string>::ListStyle>();
    style->font = global::Assets::font32;
    style->fontColorSelected = doz::graphics::Color::BLACK;
    style->fontColorUnselected = doz::graphics::Color::WHITE;
    auto background = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texPopup315x288, 40, 50, 40, 60));
    background->setLeftWidth(34);
    background->setRightWidth(34);
    style->background = background;
    auto selection = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texMenuSelection);
    selection->setLeftWidth(10);
    selection->setRightWidth(10);
    selection->setTopHeight(4);
    selection->setBottomHeight(4);
    style->selection = selection;
    languageStringList = doz::scenes::scene2d::ui::List<std::string>::create(style);
    doz::utils::Array<std::string> names;
    for (const auto language : languageList) names.add(std::string(enums::toString(language)));
    languageStringList->setItems(names);
    std::weak_ptr<Actor> weakView = weak_from_this();
    languageStringList->addListener(std::make_shared<SettingsViewClicks>([weakView](doz::scenes::scene2d::Actor*) {
        auto view = std::static_pointer_cast<SettingsView>(weakView.lock());
        if (view != nullptr && InputGuard::canAcceptUserInput()) view->hideLanguageSelector(true);
    }));
}

void SettingsView::createVersionLabel() {
    auto style = std::make_shared<Label::LabelStyle>();
    style->font = global::Assets::font18;
    style->fontColor = doz::graphics::Color::WHITE;
    std::string version;
    if (auto helper = global::Zindo::getPlatformHelper()) {
        version = helper->getVersion().toString(gamesettings::Settings::getBuildSettings().buildTarget !=
                                                gamesettings::Settings::BuildTarget::PRODUCTION);
    }
    lblVersion = Label::create(std::string_view(version), style);
    lblVersion->setAlignment(doz::utils::Align::center);
    lblVersion->setTouchable(Touchable::disabled);
    addActor(lblVersion);
}

// ---- events

void SettingsView::addGlobalEventListeners() {
    auto* dispatcher = global::Zindo::getEventDispatcher();
    if (dispatcher == nullptr) return;
    std::weak_ptr<Actor> weakView = weak_from_this();
    auto language = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [weakView](const events::LanguageChangeEvent& event) {
            auto view = std::static_pointer_cast<SettingsView>(weakView.lock());
            if (view == nullptr) return;
            Log::i("LanguageChangeEvent: " + std::string(enums::toString(event.getLanguage())));
            view->languageButton->setText(std::string(enums::toString(event.getLanguage())));
            view->retranslateUI();
        });
    auto theme = events::LambdaEventListener<events::ThemeChangeEvent>::create([weakView](const auto&) {
        if (auto view = std::static_pointer_cast<SettingsView>(weakView.lock())) view->retranslateThemesButton();
    });
    auto rest = events::LambdaEventListener<events::RestAccessChangedEvent>::create([weakView](const auto&) {
        if (auto view = std::static_pointer_cast<SettingsView>(weakView.lock())) view->updateRestClientControls();
    });
    dispatcher->addListener(language);
    dispatcher->addListener(theme);
    dispatcher->addListener(rest);
    eventUnregistrations.emplace_back([language, theme, rest] {
        if (auto* events = global::Zindo::getEventDispatcher()) {
            events->removeListener(language);
            events->removeListener(theme);
            events->removeListener(rest);
        }
    });
}

void SettingsView::removeGlobalEventListeners() {
    for (const auto& unregister : eventUnregistrations) unregister();
    eventUnregistrations.clear();
}

void SettingsView::dispose() { removeGlobalEventListeners(); }

// ---- rows and texts

std::string SettingsView::getCreditsText() {
    return "Brisora\n\nPRODUCER & GAME DESIGN:\nThe Brisora team\n\nLEAD DEVELOPER:\nThe Brisora team\n\n"
           "SPECIAL THANKS:\nEveryone who rolled the dice with us";
}

void SettingsView::showCredits() {
    global::Zindo::showPopup(popups::ZindoPopup::create<popups::MessagePopup>(getCreditsText()));
}

void SettingsView::updateRestClientControls() {
    if (sendLogButton == nullptr || sendLogInfo == nullptr) return;
    const bool allowed = global::Zindo::isCurrentUserAllowedRestAccess();
    sendLogButton->setVisible(allowed);
    sendLogInfo->setVisible(allowed);
    Log::setStringLoggerEnabled(allowed);
}

void SettingsView::retranslateThemesButton() {
    auto theme = global::Zindo::getTheme();
    themesButton->setText(theme != nullptr ? global::Zindo::getText(theme->getNameKey()) : std::string());
}

void SettingsView::retranslateUI() {
    using global::Zindo;
    setViewTitleText(Zindo::getText("SETTINGS"));
    soundInfo->setTitle(Zindo::getText("SOUND"));
    autoRollInfo->setTitle(Zindo::getText("AUTO_ROLL"));
    zeroScoreInfo->setTitle(Zindo::getText("ASK_ZERO_SCORE"));
    chatInfo->setTitle(Zindo::getText("CHAT"));
    if (pushInfo != nullptr) pushInfo->setTitle(Zindo::getText("PUSH_NOTIFICATIONS"));
    privacyInfo->setTitle(Zindo::getText("PRIVACY_POLICY"));
    creditsInfo->setTitle(Zindo::getText("ABOUT"));
    sendLogInfo->setTitle("Send log");
    sendLogButton->setText("Send");
    themesInfo->setTitle(Zindo::getText("THEMES"));
    themesInfo->setDescription(Zindo::getText("THEMES_DESC"));
    languageInfo->setTitle(Zindo::getText("LANGUAGE"));
    languageInfo->setDescription(Zindo::getText("LANGUAGE_DESCRIPTION"));
    privacyButton->setText(Zindo::getText("OPEN"));
    creditsButton->setText(Zindo::getText("OPEN"));
    for (const auto& control : {soundSwitch, autoRollSwitch, zeroScoreSwitch, chatSwitch, pushSwitch}) {
        if (control != nullptr) control->retranslateUI();
    }
    retranslateThemesButton();
    invalidate();
}

// ---- the language list

void SettingsView::showLanguageSelector() {
    if (languageListDisplayed) return;
    const auto current = std::find(languageList.begin(), languageList.end(), gamesettings::Settings::language);
    const int32_t index = current != languageList.end() ? static_cast<int32_t>(current - languageList.begin()) : 0;
    languageListDisplayed = true;
    languageStringList->setSelectedIndex(index);
    addActor(languageStringList);
    invalidate();
}

bool SettingsView::hideLanguageSelector(bool apply) {
    if (!languageListDisplayed) return false;
    languageListDisplayed = false;
    if (apply) {
        const int32_t index = languageStringList->getSelectedIndex();
        if (languageList.empty()) {
            Log::e("No languages");
        } else if (index < 0 || index >= static_cast<int32_t>(languageList.size())) {
            Log::e("Index out of bounds: " + std::to_string(index));
        } else {
            global::Zindo::changeLanguage(languageList[static_cast<size_t>(index)]);
        }
    }
    removeActor(languageStringList.get());
    return true;
}

bool SettingsView::handleBackKey() { return hideLanguageSelector(false); }

void SettingsView::hidden() { hideLanguageSelector(false); }

// ---- layout

float SettingsView::layoutRow(doz::scenes::scene2d::Actor& control, SettingInfoWidget& info, float top,
                              float controlWidth, float controlHeight) {
    const float width = getWidth();
    const float captionWidth = width - soundSwitch->getPrefWidth() - 48;
    control.setSize(controlWidth, controlHeight);
    control.setPosition(width - soundSwitch->getPrefWidth() - 6, top - controlHeight);
    info.setWidth(captionWidth);
    info.setHeight(std::max(info.getPrefHeight(), controlHeight));
    info.setPosition(40, top - info.getHeight());
    return std::min(info.getY(), control.getY()) - 5;
}

void SettingsView::layout() {
    ZindoView::layout();
    const float width = getWidth();
    imgBackground->setBounds(0, 0, width, getViewTitleY());
    imgBottomBackground->setSize(0.98f * width, 270);
    imgBottomBackground->setPosition(width / 2 - imgBottomBackground->getWidth() / 2, 8);
    const float sw = soundSwitch->getPrefWidth();
    const float sh = soundSwitch->getPrefHeight();
    float top = 860;
    top = layoutRow(*soundSwitch, *soundInfo, top, sw, sh);
    top = layoutRow(*autoRollSwitch, *autoRollInfo, top, sw, sh);
    top = layoutRow(*zeroScoreSwitch, *zeroScoreInfo, top, sw, sh);
    top = layoutRow(*chatSwitch, *chatInfo, top, sw, sh);
    if (pushSwitch != nullptr) top = layoutRow(*pushSwitch, *pushInfo, top, sw, sh);
    top = layoutRow(*privacyButton, *privacyInfo, top, 0.92f * sw, sh);
    top = layoutRow(*creditsButton, *creditsInfo, top, 0.92f * sw, sh);
    layoutRow(*sendLogButton, *sendLogInfo, top, 0.92f * sw, sh);

    const float panelTop = imgBottomBackground->getTop() - 35 - 90;
    const float buttonX = imgBottomBackground->getRight() - 260 - 20;
    // The panel's captions end before the buttons, so their descriptions wrap instead of running
    // under them.
    const float captionWidth = std::min(width - sw - 48, buttonX - 40 - 10);
    // A caption is as tall as its button, or as its text where that wraps to more lines (its
    // top level with the button's); the padding under a description is not needed here.
    const auto placeCaption = [&](SettingInfoWidget& info, float buttonY) {
        info.setWidth(captionWidth);
        const float height = std::max(90.0f, info.getPrefHeight() - SettingInfoWidget::kBottomPadding);
        info.setBounds(40, buttonY + 90 - height, captionWidth, height);
    };
    placeCaption(*themesInfo, panelTop);
    themesButton->setBounds(buttonX, panelTop, 260, 90);
    placeCaption(*languageInfo, panelTop - 90 - 10);
    languageButton->setBounds(buttonX, panelTop - 90 - 10, 260, 90);
    if (languageListDisplayed) {
        languageStringList->setSize(languageButton->getWidth() + 40, languageStringList->getPrefHeight());
        languageStringList->setPosition(languageButton->getX() - 20, languageButton->getY() - 22);
    }
    lblVersion->setBounds(0, 2, width, 20);
}

}  // namespace brisora::ui::views
