/*
 * Turns the match and challenge lists held by AsyncGameManager into a sorted column of row
 * widgets. A change event leads to updateActiveMatches() or updateClientRequests(); each builds a
 * new vector that reuses the row of a known session and creates rows for new ones, then hands it
 * to setItems(). Only setItems() changes which rows exist: it syncs the child actors, sorts,
 * measures, lays out and publishes the badge count. Both updates work on the same items, so each
 * carries over the rows that belong to the other. The panel puts the pane in a scroll pane and
 * learns of changes through onItemsChanged().
 */
#include "brisora/ui/widgets/lobby/PlayAndWaitGamesWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/AsyncGameManager.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/carousel/detail/StakesText.h"
#include "brisora/ui/widgets/lobby/PlayAndWaitGameWidget.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameConfig.h"

namespace brisora::ui::widgets::lobby {

using nubo::core::logger::Log;
using RowPtr = std::shared_ptr<PlayAndWaitGameWidget>;
using RowState = PlayAndWaitGameData::State;

namespace {

RowPtr pawListFind(const std::vector<RowPtr>& rows, const std::string& gameSessionId) {
    for (const auto& row : rows) {
        if (nubo::core::common::equalsIgnoreCase(row->getGameSessionId(), gameSessionId)) return row;
    }
    return nullptr;
}

// The stake, rules and time-out of the row's configuration; nothing when it is unknown.
void pawListFillCommon(PlayAndWaitGameWidget& row, int32_t matchConfigId, int32_t round, int64_t entryFee) {
    // An unknown configuration leaves the row's earlier stake, variation, rounds and time-out as
    // they were.
    const auto config = global::Zindo::getH2HConfig(matchConfigId);
    if (!config) return;
    const std::string range = detail::stakesText(config);
    // A non-zero entry fee is shown as one amount with a trailing "*"; a fee of 0 shows the
    // configuration's range. The range itself is stored either way.
    row.setStake(entryFee != 0 ? Utility::getStringWithUnit(static_cast<double>(entryFee)) + "*" : range);
    row.setStakesRange(range);
    row.setStakesType(config->getStakesType());
    const auto variation = config->getVariation();
    row.setVariation(variation);
    // The number of rounds is the number of combinations over all sections: sections of 6 and 7
    // combinations give 13. It stays 0 when the variation or its rules are unknown.
    int32_t total = 0;
    if (variation) {
        if (const auto rules = global::Zindo::getGameConfig(*variation); rules && rules->sections) {
            for (const auto& section : *rules->sections) if (section.combinations) total += static_cast<int32_t>(section.combinations->size());
        }
    }
    row.setRounds(round, total);
    row.setAutoCancelTimeoutSeconds(config->asyncMatchAutoCancelTimeoutSecs);
}

// Fills the row from a match; false when the match has no state the list can show.
bool pawListFillFromGame(PlayAndWaitGameWidget& row, const AsyncGameManager::Game& game) {
    const int64_t userId = global::Zindo::getUserId();
    bool nudge = false;
    // Points into game.players, so it is valid only while the manager's match is; the setters
    // below use it at once.
    const nubo::core::tournament::AsyncActiveMatchesResponse::PlayerData* opponent = nullptr;
    if (game.players) {
        for (const auto& player : *game.players) {
            // The first player who is not the local user counts as the opponent.
            if (player.clid != userId) {
                opponent = &player;
                break;
            }
        }
    }
    if (opponent != nullptr) {
        row.setOpponentId(opponent->clid);
        row.setOpponentName(opponent->name.value_or(""));
        row.setOpponentRank(opponent->rank);
        // A nudge is offered only when the server names this very opponent as the one who can be
        // nudged.
        nudge = opponent->clid == game.canNudgePlayerId;
    } else {
        // The row keeps the opponent it had, if any, and nudge stays false; the state is still
        // worked out below.
        Log::e("No opponent");
    }
    using nubo::core::enums::AsyncGameActivity;
    if (game.activity == AsyncGameActivity::Active) {
        // The nudge is tested first, so it wins over whose turn it is.
        row.setState(nudge ? RowState::NudgeOpponent
                           : game.currentPlayerId == userId ? RowState::WaitingOnLocalPlayerMove : RowState::WaitingOnOpponentMove);
    } else if (game.activity == AsyncGameActivity::Finished) {
        row.setState(game.isWon ? RowState::Won : RowState::Lost);
    } else {
        Log::w("Skipping game: " + game.gameSessionId.value_or("") + ". Activity: " + std::string(doz::utils::enumName(game.activity)));
        // A new row has no state yet and is refused here. A row already in the list keeps its last
        // state and still has its other fields refreshed.
        if (!row.getState()) return false;
    }
    row.setMatchId(game.matchId);
    row.setMatchConfigId(game.matchConfigId);
    row.setGameSessionId(game.gameSessionId.value_or(""));
    row.setTurnExpirationSeconds(game.turnExpirationSecs);
    pawListFillCommon(row, game.matchConfigId, game.round, game.entryFee);
    return true;
}

// Serves both directions: the caller passes the state, and playerId, playerName and playerRank are
// taken as the opponent's for sent and received challenges alike. A challenge has no round yet, so
// 0 is passed on.
void pawListFillFromRequest(PlayAndWaitGameWidget& row, const AsyncGameManager::IncomingRequest& request, RowState state) {
    row.setState(state);
    row.setMatchId(request.matchId);
    row.setMatchConfigId(request.configId);
    row.setOpponentId(request.playerId);
    row.setOpponentName(request.playerName.value_or(""));
    row.setOpponentRank(request.playerRank);
    row.setDateCreated(request.dateCreated);
    row.setGameSessionId(request.gsid.value_or(""));
    pawListFillCommon(row, request.configId, 0, request.entryFee);
}

// Accepted would also fall into the default and look like a request still pending;
// updateClientRequests() therefore filters accepted requests out before calling this.
RowState pawListOutgoingState(nubo::core::enums::AsyncGameStatus status) {
    switch (status) {
        case nubo::core::enums::AsyncGameStatus::Canceled: return RowState::MatchCanceled;
        case nubo::core::enums::AsyncGameStatus::Rejected: return RowState::GameRequestRejected;
        default: return RowState::GameRequestSent;
    }
}

// The first sort key of setItems(); a row without a state would count as 0.
int32_t pawListStateId(const PlayAndWaitGameWidget& row) {
    return row.getState() ? doz::utils::enumId(*row.getState()) : 0;
}

}  // namespace

// ---- the pane

PlayAndWaitGamesPane::PlayAndWaitGamesPane() = default;

PlayAndWaitGamesPane::~PlayAndWaitGamesPane() { dispose(); }

std::shared_ptr<PlayAndWaitGamesPane> PlayAndWaitGamesPane::create() {
    auto pane = std::make_shared<PlayAndWaitGamesPane>();
    pane->build();
    return pane;
}

void PlayAndWaitGamesPane::build() {
    auto* dispatcher = global::Zindo::getEventDispatcher();
    // A set unregisterListeners marks the pane as registered, so a second call does not add the
    // listeners twice. Without a dispatcher nothing is registered and a later call can still do
    // it.
    if (dispatcher == nullptr || unregisterListeners) return;
    // Needs a shared_ptr that already owns the pane. Called from the constructor, this would give
    // an empty pointer that counts as expired, and the handlers below would ignore each event.
    std::weak_ptr<doz::scenes::scene2d::Actor> weakPane = weak_from_this();
    auto matches = events::LambdaEventListener<events::AsyncActiveMatchesChangedEvent>::create(
        [this, weakPane](const events::AsyncActiveMatchesChangedEvent&) {
            // The listener holds a plain this, so the weak pointer is checked before the pane is
            // touched.
            if (!weakPane.expired()) updateActiveMatches();
        });
    auto requests = events::LambdaEventListener<events::AsyncClientRequestsChangedEvent>::create(
        [this, weakPane](const events::AsyncClientRequestsChangedEvent&) {
            if (!weakPane.expired()) updateClientRequests();
        });
    dispatcher->addListener(matches);
    dispatcher->addListener(requests);
    // Holds the listeners by shared_ptr, since removal needs the same objects that were added. The
    // dispatcher is fetched again at that time because it may be gone by then.
    unregisterListeners = [matches, requests] {
        if (auto* current = global::Zindo::getEventDispatcher()) {
            current->removeListener(matches);
            current->removeListener(requests);
        }
    };
}

void PlayAndWaitGamesPane::dispose() {
    // The member is emptied before the stored function runs, so a second call, such as the
    // destructor's after an explicit dispose(), does nothing.
    if (unregisterListeners) std::exchange(unregisterListeners, nullptr)();
}

void PlayAndWaitGamesPane::updateActiveMatches() {
    const auto& games = AsyncGameManager::getInstance().getActiveMatches();
    // Collects the rows to keep. items itself stays unchanged until setItems(), which compares the
    // two.
    std::vector<RowPtr> copy;
    for (const auto& row : items) {
        const AsyncGameManager::Game* found = nullptr;
        for (const auto& game : games) {
            if (nubo::core::common::equalsIgnoreCase(game.gameSessionId.value_or(""), row->getGameSessionId())) {
                found = &game;
                break;
            }
        }
        if (found != nullptr) {
            // A challenge whose session has become a match is found here too, and its row turns
            // into the match's row in place.
            if (pawListFillFromGame(*row, *found)) copy.push_back(row);
        } else if (!row->isActiveMatch()) {
            // Rows that are not active matches are not this update's to drop. An active match
            // missing from the manager's list is left out of copy and so removed.
            copy.push_back(row);
        }
    }
    for (const auto& game : games) {
        // Sessions that already have a row were handled in the loop above.
        if (pawListFind(items, game.gameSessionId.value_or("")) != nullptr) continue;
        auto row = PlayAndWaitGameWidget::create();
        if (pawListFillFromGame(*row, game)) copy.push_back(row);
    }
    setItems(std::move(copy));
}

void PlayAndWaitGamesPane::updateClientRequests() {
    const auto& manager = AsyncGameManager::getInstance();
    const auto& requests = manager.getClientRequests();
    static const std::vector<AsyncGameManager::IncomingRequest> noIncoming;
    static const std::vector<AsyncGameManager::OutgoingRequest> noOutgoing;
    // Either list may be absent; the static empty vectors stand in so that the references stay
    // valid.
    const auto& incoming = requests.incoming ? *requests.incoming : noIncoming;
    const auto& outgoing = requests.outgoing ? *requests.outgoing : noOutgoing;
    // An accepted challenge gets no row here, as it is no longer an open request. True means skip
    // it.
    const auto accepted = [](const AsyncGameManager::OutgoingRequest& request) {
        if (request.status != nubo::core::enums::AsyncGameStatus::Accepted) return false;
        Log::w("Ignoring accepted outgoing request. GSID: " + request.gsid.value_or(""));
        return true;
    };
    std::vector<RowPtr> copy;
    for (const auto& row : items) {
        // Rows of matches belong to updateActiveMatches() and pass through untouched.
        if (!row->isClientRequest()) {
            copy.push_back(row);
            continue;
        }
        bool matched = false;
        for (const auto& request : incoming) {
            if (nubo::core::common::equalsIgnoreCase(row->getGameSessionId(), request.gsid.value_or(""))) {
                pawListFillFromRequest(*row, request, RowState::GameRequestReceived);
                matched = true;
                break;
            }
        }
        // Received challenges take precedence: the sent ones are searched only when none matched.
        for (size_t i = 0; !matched && i < outgoing.size(); ++i) {
            const auto& request = outgoing[i];
            if (!nubo::core::common::equalsIgnoreCase(row->getGameSessionId(), request.gsid.value_or(""))) continue;
            // Leaves the row unmatched, so it drops out unless another request with the same id
            // follows.
            if (accepted(request)) continue;
            pawListFillFromRequest(*row, request, pawListOutgoingState(request.status));
            matched = true;
        }
        if (matched) copy.push_back(row);
    }
    for (const auto& request : incoming) {
        // The search covers rows of every kind, so a session already shown as a match does not get
        // a second row as a challenge.
        if (pawListFind(items, request.gsid.value_or("")) != nullptr) continue;
        auto row = PlayAndWaitGameWidget::create();
        pawListFillFromRequest(*row, request, RowState::GameRequestReceived);
        copy.push_back(row);
    }
    for (const auto& request : outgoing) {
        if (accepted(request) || pawListFind(items, request.gsid.value_or("")) != nullptr) continue;
        auto row = PlayAndWaitGameWidget::create();
        pawListFillFromRequest(*row, request, pawListOutgoingState(request.status));
        copy.push_back(row);
    }
    setItems(std::move(copy));
}

// Makes items hold exactly the rows of the given list. Rows are compared by pointer, so a row that
// stays is neither removed from nor added to the group again, and only real changes touch the
// children.
void PlayAndWaitGamesPane::setItems(std::vector<RowPtr> list) {
    for (auto it = items.begin(); it != items.end();) {
        if (std::find(list.begin(), list.end(), *it) == list.end()) {
            (*it)->remove();
            it = items.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& row : list) {
        if (std::find(items.begin(), items.end(), row) != items.end()) continue;
        items.push_back(row);
        addActor(row);
    }
    // Orders by state id upwards, then by match id downwards. Rows of (state 2, match 5), (1, 3)
    // and (2, 9) end up as (1, 3), (2, 9), (2, 5). The order of the incoming list matters only for
    // full ties.
    std::stable_sort(items.begin(), items.end(), [](const RowPtr& a, const RowPtr& b) {
        const int32_t stateA = pawListStateId(*a);
        const int32_t stateB = pawListStateId(*b);
        if (stateA == stateB) return a->getMatchId() > b->getMatchId();
        return stateA < stateB;
    });
    // Sizes come first, since layout() and the parents read them; the hook and the badge count
    // follow once items is final.
    calculatePrefSizes();
    invalidateHierarchy();
    layout();
    onItemsChanged();
    updateNotificationCount();
}

void PlayAndWaitGamesPane::calculatePrefSizes() {
    prefWidth = 0;
    prefHeight = 0;
    if (items.empty()) return;
    for (const auto& row : items) {
        // The rows' picture is wider than the list at their own scale: they shrink to the list's
        // width rather than be cut at both ends.
        float scale = PlayAndWaitGameWidget::ROW_SCALE;
        // With a preferred width of 400, a list 460 wide gives 1.15, while one 600 wide would give
        // 1.5 and stays at 1.33. Before the pane has a width the full scale is used.
        if (getWidth() > 0 && row->getPrefWidth() > 0) scale = std::min(scale, getWidth() / row->getPrefWidth());
        row->setScale(scale);
        prefWidth = std::max(prefWidth, row->getScaleX() * row->getPrefWidth());
        prefHeight += row->getScaleY() * row->getPrefHeight();
    }
    // Gaps lie only between rows: three rows of 133 scaled height need 399 + 16 = 415. The early
    // return for an empty list matters here, as size() - 1 would wrap round.
    prefHeight += MID_SPACING * static_cast<float>(items.size() - 1);
}

void PlayAndWaitGamesPane::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    if (items.empty()) return;
    const auto& first = items.front();
    // The width may have changed since the rows were last measured. The first row is taken as the
    // sample for all.
    if (first->getPrefWidth() > 0 && getWidth() > 0) {
        const float fitted = std::min(PlayAndWaitGameWidget::ROW_SCALE, getWidth() / first->getPrefWidth());
        // Once calculatePrefSizes() has applied the new scale the difference vanishes, so the next
        // pass does not invalidate again.
        if (std::abs(fitted - first->getScaleX()) > 0.001f) {
            calculatePrefSizes();
            invalidateHierarchy();
        }
    }
    // Positions are lower edges, so the height is subtracted before a row is placed. In a pane 415
    // high, rows of 133 land at 282, 141 and 0.
    float y = getHeight();
    std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>> labels;
    float width = 0;
    for (const auto& row : items) {
        // The size is set unscaled, because the row's own scale enlarges it; position and spacing
        // use the scaled size.
        row->setSize(row->getPrefWidth(), row->getPrefHeight());
        y -= row->getScaleY() * row->getPrefHeight();
        row->setPosition(getWidth() / 2 - row->getScaleX() * row->getPrefWidth() / 2, y);
        y -= MID_SPACING;
        // Laid out right away, so that the label width read below belongs to the current size.
        row->layout();
        const auto& label = row->getActionLabel();
        if (label->isVisible()) {
            labels.push_back(label);
            width = std::max(width, label->getWidth());
        }
    }
    // The visible action labels are adjusted together against the widest of them; with none
    // visible there is nothing to fit.
    if (width > 0.2f) Utility::adjustFontScale(labels, width);
}

void PlayAndWaitGamesPane::updateNotificationCount() {
    int32_t count = 0;
    for (const auto& row : items) {
        // Counts the states that call for the player's attention. A missing state is read as
        // GameRequestSent, which is not counted.
        switch (row->getState().value_or(RowState::GameRequestSent)) {
            case RowState::GameRequestReceived:
            case RowState::GameRequestRejected:
            case RowState::MatchCanceled:
            case RowState::WaitingOnLocalPlayerMove:
            case RowState::Won:
            case RowState::Lost: ++count; break;
            default: break;
        }
    }
    global::Zindo::setPlayAndWaitNotificationCount(count);
}

const PlayAndWaitGameData* PlayAndWaitGamesPane::getNextWaitingPlayAndWaitGameData(const std::string& gameSessionId) const {
    const auto size = items.size();
    for (size_t i = 0; i < size; ++i) {
        if (!nubo::core::common::equalsIgnoreCase(items[i]->getGameSessionId(), gameSessionId)) continue;
        // Starts after the session's row and stops before reaching it again: with 4 rows and the
        // session at index 2, it looks at 3, 0 and 1.
        for (size_t step = 1; step < size; ++step) {
            const auto& row = items[(i + step) % size];
            // The pointer refers to data inside the row, so it must not be kept past a later
            // update that may drop that row.
            if (row->getState() == RowState::WaitingOnLocalPlayerMove) return &row->getData();
        }
        return nullptr;
    }
    return nullptr;
}

void PlayAndWaitGamesPane::retranslateUI() {
    for (const auto& row : items) row->retranslateUI();
}

// ---- the panel

/// The pane of the panel: a change of the rows updates the panel's visibility.
class PlayAndWaitGamesWidget::Pane : public PlayAndWaitGamesPane {
public:
    explicit Pane(PlayAndWaitGamesWidget& panel) : panel(&panel) {}
    void detach() { panel = nullptr; }
    void onItemsChanged() override {
        if (panel != nullptr) panel->updateWidgetVisibility();
    }

private:
    // Not owned. The panel's destructor clears it through detach(), because other holders of the
    // pane, such as the scroll pane, may keep it alive longer.
    PlayAndWaitGamesWidget* panel;
};

PlayAndWaitGamesWidget::PlayAndWaitGamesWidget() = default;

PlayAndWaitGamesWidget::~PlayAndWaitGamesWidget() {
    // gamesPane is held as the base type, hence the cast; it yields null when build() never ran.
    if (auto* pane = dynamic_cast<Pane*>(gamesPane.get())) pane->detach();
}

std::shared_ptr<PlayAndWaitGamesWidget> PlayAndWaitGamesWidget::create() {
    auto panel = std::make_shared<PlayAndWaitGamesWidget>();
    panel->build();
    return panel;
}

void PlayAndWaitGamesWidget::build() {
    namespace ui = doz::scenes::scene2d::ui;
    // Stays null when the texture is not loaded, and the image is then created without a drawable.
    std::shared_ptr<doz::scenes::scene2d::utils::NinePatchDrawable> plate;
    if (global::Assets::texSemiTransparentRect) {
        plate = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texSemiTransparentRect, 16, 16, 16, 16));
    }
    imgBackground = ui::Image::create(plate);
    addActor(imgBackground);
    // The label starts empty; its text comes from retranslateUI().
    lblNoGames = ui::Label::create("", std::make_shared<ui::Label::LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE));
    lblNoGames->setAlignment(doz::utils::Align::top | doz::utils::Align::center);
    lblNoGames->setWrap(true);
    lblNoGames->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblNoGames);
    // Made directly rather than with create(), which would give a plain pane without the hook to
    // this panel. build() follows only after make_shared has taken ownership.
    auto pane = std::make_shared<Pane>(*this);
    pane->build();
    gamesPane = pane;
    scrollPane = ui::ScrollPane::create(gamesPane);
    // Sideways scrolling is not needed, as the rows shrink to the pane's width.
    scrollPane->setScrollingDisabled(true, false);
    addActor(scrollPane);
    // Comes last because it uses the label, the pane and the scroll pane.
    updateWidgetVisibility();
}

// Ends the pane's event listening; the rows and the panel's children stay.
void PlayAndWaitGamesWidget::dispose() { gamesPane->dispose(); }

void PlayAndWaitGamesWidget::updateWidgetVisibility() {
    lblNoGames->setVisible(gamesPane->isEmpty());
    scrollPane->setVisible(!gamesPane->isEmpty());
}

void PlayAndWaitGamesWidget::retranslateUI() {
    const auto text = [](const char* key) { return global::Zindo::getText(key); };
    std::string message = text("PAW_NO_GAMES_MSG_1");
    message.append("\n\n").append(text("PAW_NO_GAMES_MSG_2")).append("\n").append(text("PAW_NO_GAMES_MSG_3"));
    message.append("\n").append(text("PAW_NO_GAMES_MSG_4")).append("\n\n").append(text("PAW_NO_GAMES_MSG_5"));
    lblNoGames->setText(message);
    gamesPane->retranslateUI();
}

const PlayAndWaitGameData* PlayAndWaitGamesWidget::getNextWaitingPlayAndWaitGameData(const std::string& gameSessionId) const {
    return gamesPane->getNextWaitingPlayAndWaitGameData(gameSessionId);
}

void PlayAndWaitGamesWidget::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    imgBackground->setBounds(0, 0, w, h);
    // A centred box of 90% by 70%: in a panel of 400 by 400 it starts at (20, 60) and measures 360
    // by 280.
    lblNoGames->setBounds(w / 2 - 0.45f * w, h / 2 - 0.35f * h, 0.9f * w, 0.7f * h);
    // The pane's width decides the scale of the rows, so it is set before the scroll pane is
    // sized. It equals the scroll pane's width, the panel's less 10 on each side.
    gamesPane->setWidth(w - 20);
    scrollPane->setBounds(10, 5, w - 20, h - 10);
}

}  // namespace brisora::ui::widgets::lobby
