#include "brisora/ui/views/PlayerSearchView.h"

#include <algorithm>
#include <string>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "brisora/events/SearchPlayersResultEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/net/ZindoConnectionManager.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/detail/UpperCase.h"
#include "brisora/ui/widgets/profile/PlayerSearchResultsWidget.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/general/GetFriendSuggestionsResponse.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::views {

using nubo::core::logger::Log;

namespace {

// Blanks and control characters cut from both ends, capitals of every script lowered.
std::string playerSearchNormalized(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return widgets::common::detail::lowerCase(text.substr(begin, end - begin));
}

// Where things are on the board picture (540 x 200, in its pixels from the top left): the
// search box's white field with a magnifier at its left end, the green button right of it, and
// the nine-patch borders that keep both whole.
struct PlayerSearchBoard {
    static constexpr float WIDTH = 540;
    static constexpr int32_t LEFT = 96, RIGHT = 184, TOP = 150, BOTTOM = 44;
    static constexpr float FIELD_LEFT = 94, FIELD_RIGHT = 388, FIELD_TOP = 63, FIELD_BOTTOM = 137;
    static constexpr float BUTTON_LEFT = 412, BUTTON_RIGHT = 512, BUTTON_TOP = 56, BUTTON_BOTTOM = 144;
    // Between the box and the list, and between the list and the board's lower edge.
    static constexpr float LIST_MARGIN = 12;
};

// Characters, not bytes: a UTF-8 lead or single byte starts one.
size_t playerSearchLength(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

PlayerSearchView::~PlayerSearchView() {
    stopPeriodicTasks();
    if (unregisterListeners) unregisterListeners();
}

std::shared_ptr<PlayerSearchView> PlayerSearchView::create() {
    namespace ui = doz::scenes::scene2d::ui;
    using global::Assets;
    auto view = std::make_shared<PlayerSearchView>();
    PlayerSearchView* raw = view.get();
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = view->weak_from_this();
    // The board stretches in its plain middle only: the search box and its button at the top
    // keep their drawn size and shape whatever the board's size.
    std::shared_ptr<doz::scenes::scene2d::utils::Drawable> board;
    if (Assets::texSearchBuddiesBackground) {
        board = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(std::make_shared<doz::graphics::g2d::NinePatch>(
            *Assets::texSearchBuddiesBackground, PlayerSearchBoard::LEFT, PlayerSearchBoard::RIGHT, PlayerSearchBoard::TOP, PlayerSearchBoard::BOTTOM));
    }
    view->imgBackground = Image::create(board);
    view->imgBackground->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    view->addActor(view->imgBackground);
    auto fieldStyle = std::make_shared<ui::TextField::TextFieldStyle>();
    fieldStyle->font = Assets::font32;
    fieldStyle->fontColor = doz::graphics::Color::WHITE;
    if (Assets::texTextCursor) fieldStyle->cursor = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texTextCursor);
    if (Assets::texTextSelection) {
        fieldStyle->selection = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texTextSelection);
    }
    view->txtSearch = ui::TextField::create("", fieldStyle);
    view->txtSearch->setAlignment(doz::utils::Align::left);
    view->addActor(view->txtSearch);
    auto buttonStyle = std::make_shared<ui::TextButton::TextButtonStyle>();
    buttonStyle->font = Assets::font32;
    view->btnSearch = ui::TextButton::create("", buttonStyle);
    widgets::common::GuardedClickListener::on(view->btnSearch, [raw, weakView] {
        if (weakView.expired()) return;
        InputGuard::delayUserInputAccept(1000);
        Log::d("Searching");
        raw->updatePlayerList();
        raw->startPeriodicTasks();
    });
    view->addActor(view->btnSearch);
    view->resultsWidget = std::make_shared<widgets::profile::PlayerSearchResultsWidget>();
    view->scrollPane = ui::ScrollPane::create(view->resultsWidget);
    view->scrollPane->setScrollingDisabled(true, false);
    view->addActor(view->scrollPane);
    view->lblNoFriends = Label::create("", std::make_shared<Label::LabelStyle>(Assets::font32, doz::graphics::Color::WHITE));
    view->lblNoFriends->setAlignment(doz::utils::Align::center);
    view->lblNoFriends->setWrap(true);
    view->lblNoFriends->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    view->lblNoFriends->setVisible(false);
    view->addActor(view->lblNoFriends);
    view->createViewBackButton();
    view->createViewTitle();
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        auto language = events::LambdaEventListener<events::LanguageChangeEvent>::create([raw, weakView](const auto&) {
            if (!weakView.expired()) raw->retranslateUI();
        });
        auto search = events::LambdaEventListener<events::SearchPlayersResultEvent>::create(
            [raw, weakView](const events::SearchPlayersResultEvent& event) {
                if (weakView.expired()) return;
                if (!nubo::core::common::equalsIgnoreCase(event.getUserName().value_or(""), raw->getSearchText())) return;
                const auto& data = event.getData();
                raw->resultsWidget->setItems(data.get());
                raw->lblNoFriends->setVisible(data == nullptr || data->empty());
                raw->displayedFriendSuggestions = nullptr;
            });
        auto general = events::LambdaEventListener<events::PlatformGeneralResponseEvent>::create(
            [raw, weakView](const events::PlatformGeneralResponseEvent& event) {
                if (weakView.expired()) return;
                const auto* response = dynamic_cast<const nubo::core::general::GetFriendSuggestionsResponse*>(event.getResponse().get());
                if (response == nullptr) return;
                if (response->status != nubo::core::enums::Status::OK) {
                    Log::e("GetFriendSuggestions failed. Status: " + std::string(doz::utils::enumName(response->status)));
                    raw->friendSuggestionsReqTimestamp = 0;
                    return;
                }
                Log::d("Received friend suggestions: " + std::to_string(response->data ? response->data->size() : 0));
                raw->friendSuggestions = std::make_shared<const Players>(response->data.value_or(Players{}));
                raw->suggestionsArrived = true;
                raw->updatePlayerList();
            });
        dispatcher->addListener(language);
        dispatcher->addListener(search);
        dispatcher->addListener(general);
        view->unregisterListeners = [language, search, general] {
            if (auto* current = global::Zindo::getEventDispatcher()) {
                current->removeListener(language);
                current->removeListener(search);
                current->removeListener(general);
            }
        };
    }
    view->retranslateUI();
    view->pack();
    return view;
}

void PlayerSearchView::dispose() {
    stopPeriodicTasks();
    if (unregisterListeners) std::exchange(unregisterListeners, nullptr)();
}

void PlayerSearchView::retranslateUI() {
    setViewTitleText(global::Zindo::getText("ADD_BUDDIES"));
    txtSearch->setMessageText(global::Zindo::getText("SEARCH_PLEXA"));
    lblNoFriends->setText(global::Zindo::getText("BUDDY_SEARCH_RESULT_EMPTY"));
    fitSearchMessage();
}

void PlayerSearchView::fitSearchMessage() {
    // The empty field's message in the field's font when it fits the field, else in the
    // smaller one, whole rather than cut.
    const auto& style = txtSearch->getStyle();
    const auto message = txtSearch->getMessageText();
    if (!style || !style->font || !message) return;
    const doz::graphics::g2d::GlyphLayout line(*style->font, *message);
    const bool fits = line.width <= txtSearch->getWidth();
    style->messageFont = fits || !global::Assets::font24 ? nullptr : global::Assets::font24;
}

void PlayerSearchView::aboutToShow() {
    startPeriodicTasks();
    txtSearch->setText("");
    updatePlayerList();
}

void PlayerSearchView::hidden() { stopPeriodicTasks(); }

void PlayerSearchView::pause() { stopPeriodicTasks(); }

void PlayerSearchView::resume() { startPeriodicTasks(); }

std::string PlayerSearchView::getSearchText() const {
    auto text = playerSearchNormalized(txtSearch->getText());
    return playerSearchLength(text) >= 3 ? text : std::string();
}

void PlayerSearchView::updatePlayerList() {
    const auto text = getSearchText();
    if (text.empty()) {
        Log::d("Showing friend suggestions.");
        showFriendSuggestions();
        return;
    }
    Log::i("Search: " + text);
    net::ZindoConnectionManager::getInstance().sendSearchPlayersRequest(text);
}

void PlayerSearchView::showFriendSuggestions() {
    if (displayedFriendSuggestions != friendSuggestions) {
        displayedFriendSuggestions = friendSuggestions;
        lblNoFriends->setVisible(false);
        resultsWidget->setItems(friendSuggestions.get());
    }
    const int64_t now = doz::utils::TimeUtils::millis();
    const int64_t since = now - friendSuggestionsReqTimestamp;
    if (since > SUGGESTIONS_REFRESH_MS || (!suggestionsArrived && since > SUGGESTIONS_RETRY_MS)) {
        Log::d("Requesting friend suggestions");
        if (PlatformConnectionManager::getInstance().sendGetFriendSuggestionsRequest()) friendSuggestionsReqTimestamp = now;
    }
}

void PlayerSearchView::startPeriodicTasks() {
    stopPeriodicTasks();
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return;
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = weak_from_this();
    updateTask = std::make_shared<nubo::core::common::PeriodicTask>(
        [this, weakView] {
            if (!weakView.expired() && isVisible()) updatePlayerList();
        },
        1.0f, 1.0f);
    tasks->add(updateTask);
}

void PlayerSearchView::stopPeriodicTasks() {
    if (!updateTask) return;
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(updateTask);
    updateTask = nullptr;
}

void PlayerSearchView::layout() {
    ZindoView::layout();
    const float w = getWidth();
    imgBackground->setBounds(0, 0, w, getViewTitleY());
    const float top = imgBackground->getY() + imgBackground->getHeight();
    // The field lies in the box's white part, right of its magnifier; the invisible button over
    // the green button. The box's middle stretches with the board's width, the button does not.
    const float stretch = w - PlayerSearchBoard::WIDTH;
    txtSearch->setBounds(PlayerSearchBoard::FIELD_LEFT, top - PlayerSearchBoard::FIELD_BOTTOM,
                         std::max(0.0f, PlayerSearchBoard::FIELD_RIGHT + stretch - PlayerSearchBoard::FIELD_LEFT),
                         PlayerSearchBoard::FIELD_BOTTOM - PlayerSearchBoard::FIELD_TOP);
    fitSearchMessage();
    btnSearch->setBounds(PlayerSearchBoard::BUTTON_LEFT + stretch, top - PlayerSearchBoard::BUTTON_BOTTOM,
                         PlayerSearchBoard::BUTTON_RIGHT - PlayerSearchBoard::BUTTON_LEFT, PlayerSearchBoard::BUTTON_BOTTOM - PlayerSearchBoard::BUTTON_TOP);
    // The results fill the board under the box, inside its frame.
    resultsWidget->setWidth(0.92f * w);
    const float bottom = PlayerSearchBoard::LIST_MARGIN;
    scrollPane->setSize(0.92f * w, std::max(0.0f, top - PlayerSearchBoard::TOP - PlayerSearchBoard::LIST_MARGIN - bottom));
    scrollPane->setPosition(w / 2 - scrollPane->getWidth() / 2, bottom);
    lblNoFriends->setBounds(scrollPane->getX(), scrollPane->getY(), scrollPane->getWidth(), scrollPane->getHeight());
}

}  // namespace brisora::ui::views
