#include "brisora/ui/views/PaneViews.h"

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/profile/HistoryWidgetPane.h"
#include "brisora/ui/widgets/profile/InstructionsButton.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::views {

namespace {

// The history view's pane tells the view whenever its rows changed.
class HistoryViewPane : public widgets::profile::HistoryWidgetPane {
public:
    explicit HistoryViewPane(std::function<void()> changed) : changed(std::move(changed)) {}
    void onItemsChanged() override {
        if (changed) changed();
    }

private:
    std::function<void()> changed;
};

std::shared_ptr<doz::scenes::scene2d::ui::Image> paneViewBackground() {
    auto image = doz::scenes::scene2d::ui::Image::create(*global::Assets::texSettingsBackground);
    image->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return image;
}

std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> verticalScrollPane(
    const std::shared_ptr<doz::scenes::scene2d::Actor>& content) {
    auto scroll = doz::scenes::scene2d::ui::ScrollPane::create(content);
    scroll->setScrollingDisabled(true, false);
    return scroll;
}

}  // namespace

// ---- history

HistoryView::~HistoryView() {
    if (unregisterListener) unregisterListener();
}

std::shared_ptr<HistoryView> HistoryView::create() {
    auto view = std::make_shared<HistoryView>();
    view->imgBackground = paneViewBackground();
    view->addActor(view->imgBackground);
    auto style = std::make_shared<Label::LabelStyle>();
    style->font = global::Assets::font38;
    style->fontColor = doz::graphics::Color::WHITE;
    view->lblNoHistory = Label::create(std::string_view(""), style);
    view->lblNoHistory->setAlignment(doz::utils::Align::center);
    view->lblNoHistory->setWrap(true);
    view->lblNoHistory->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    view->addActor(view->lblNoHistory);
    std::weak_ptr<HistoryView> weakView = view;
    view->pane = std::make_shared<HistoryViewPane>([weakView] {
        if (auto alive = weakView.lock()) alive->historyChanged();
    });
    view->scrollPane = verticalScrollPane(view->pane);
    view->scrollPane->setVisible(false);
    view->addActor(view->scrollPane);
    view->createViewBackButton();
    view->createViewTitle();
    auto* dispatcher = global::Zindo::getEventDispatcher();
    if (dispatcher != nullptr) {
        auto listener = events::LambdaEventListener<events::LanguageChangeEvent>::create([weakView](const auto&) {
            if (auto alive = weakView.lock()) alive->retranslateUI();
        });
        dispatcher->addListener(listener);
        view->unregisterListener = [listener] {
            if (auto* events = global::Zindo::getEventDispatcher()) events->removeListener(listener);
        };
    }
    view->retranslateUI();
    view->pack();
    view->pane->initialize();
    view->historyChanged();
    return view;
}

void HistoryView::historyChanged() {
    const bool empty = pane->isEmpty();
    lblNoHistory->setVisible(empty);
    scrollPane->setVisible(!empty);
    invalidate();
}

void HistoryView::retranslateUI() {
    setViewTitleText(global::Zindo::getText("HISTORY"));
    lblNoHistory->setText(global::Zindo::getText("NO_GAME_IN_HISTORY"));
}

void HistoryView::dispose() {
    pane->dispose();
    if (unregisterListener) unregisterListener();
    unregisterListener = nullptr;
}

void HistoryView::layout() {
    const float w = getWidth();
    const float sx = w / imgBackground->getPrefWidth();
    const float sy = getHeight() / imgBackground->getPrefHeight();
    ZindoView::layout();
    imgBackground->setBounds(0, 0, w, getViewTitleY());
    pane->setWidth(0.96f * w);
    scrollPane->setSize(0.96f * w, 0.936f * imgBackground->getHeight());
    scrollPane->setPosition(w / 2 - scrollPane->getWidth() / 2, 25 * sy);
    lblNoHistory->setSize(w - 60 * sx, 480 * sy);
    lblNoHistory->setPosition(w / 2 - lblNoHistory->getWidth() / 2, 110 * sy);
}

// ---- instructions

InstructionsView::~InstructionsView() {
    if (unregisterListener) unregisterListener();
}

std::shared_ptr<InstructionsView> InstructionsView::create() {
    auto view = std::make_shared<InstructionsView>();
    view->imgBackground = paneViewBackground();
    view->addActor(view->imgBackground);
    view->pane = std::make_shared<widgets::profile::InstructionsPane>();
    view->scrollPane = verticalScrollPane(view->pane);
    view->addActor(view->scrollPane);
    view->createViewBackButton();
    view->createViewTitle();
    std::weak_ptr<InstructionsView> weakView = view;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        auto listener = events::LambdaEventListener<events::LanguageChangeEvent>::create([weakView](const auto&) {
            if (auto alive = weakView.lock()) alive->retranslateUI();
        });
        dispatcher->addListener(listener);
        view->unregisterListener = [listener] {
            if (auto* events = global::Zindo::getEventDispatcher()) events->removeListener(listener);
        };
    }
    view->retranslateUI();
    view->pack();
    return view;
}

void InstructionsView::retranslateUI() {
    pane->retranslateUI();
    setViewTitleText(global::Zindo::getText("INSTRUCTIONS"));
}

void InstructionsView::hidden() {
    if (pane != nullptr) pane->collapseAll();
}

void InstructionsView::dispose() {
    if (unregisterListener) unregisterListener();
    unregisterListener = nullptr;
}

void InstructionsView::layout() {
    const float w = getWidth();
    const float sy = getHeight() / imgBackground->getPrefHeight();
    ZindoView::layout();
    imgBackground->setBounds(0, 0, w, getViewTitleY());
    pane->setWidth(0.94f * w);
    scrollPane->setSize(0.94f * w, 0.936f * imgBackground->getHeight());
    scrollPane->setPosition(w / 2 - scrollPane->getWidth() / 2, 25 * sy);
}

}  // namespace brisora::ui::views
