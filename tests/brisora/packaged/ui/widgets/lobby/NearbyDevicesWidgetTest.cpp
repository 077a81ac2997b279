// The nearby list on the packaged assets, over the nearby-play core with a list adapter: rows
// following the devices, taps, connection states and answers, stale answers expiring, answers
// from the wrong link ignored, the no-devices message, the list drawn, and phones' names as
// people give them drawn readably in the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidgetItem.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/Unicode.h"
#include "nubo/core/p2p/P2PManager.h"
#include "nubo/core/p2p/P2PTestSupport.h"

namespace brisora {
namespace {

using nubo::core::enums::ChallengeAnswer;
using ui::widgets::lobby::NearbyDevicesWidget;
using ui::widgets::lobby::NearbyDevicesWidgetItem;
using NearbyAnswer = NearbyDevicesWidgetItem::ChallengeAnswer;
using NearbyLink = NearbyDevicesWidgetItem::ConnectionState;

int64_t nearbyTestMillis = 0;
int64_t nearbyTestClock() { return nearbyTestMillis; }

class RecordingNearbyPanel : public NearbyDevicesWidget {
public:
    void onItemClicked(NearbyDevicesWidgetItem& row) override { tapped.push_back(&row); }
    std::vector<NearbyDevicesWidgetItem*> tapped;
};

class NearbyDevicesWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        nearbyTestMillis = 1'000'000;
        doz::utils::TimeUtils::setMillisForTests(&nearbyTestClock);
        context = nubo::support::makeP2PContext("me", queue);
        adapter = std::make_shared<nubo::support::ListAdapter>(context, "me phone", "aa:bb:cc:dd:ee:01");
        manager = std::make_shared<nubo::core::p2p::P2PManager>(
            context, [this] { return std::vector<std::shared_ptr<nubo::core::p2p::P2PAdapter>>{adapter}; });
        global::Zindo::setP2PManager(manager);
        panel = std::make_shared<RecordingNearbyPanel>();
        panel->build();
        panel->setBounds(30, 200, 543, 600);
        bed.stage().addActor(panel);
    }
    void TearDown() override {
        if (panel) panel->dispose();
        global::Zindo::setP2PManager(nullptr);
        doz::utils::TimeUtils::setMillisForTests(nullptr);
    }

    std::shared_ptr<nubo::support::PlainDevice> device(const std::string& address, const std::string& name) {
        return std::make_shared<nubo::support::PlainDevice>(address, name);
    }

    std::shared_ptr<nubo::support::LoopConnection> link(const std::shared_ptr<nubo::core::p2p::P2PDevice>& to) {
        auto connection = std::make_shared<nubo::support::LoopConnection>(context, false);
        adapter->connections.push_back(connection);
        adapter->deviceOfConnection.push_back(to);
        return connection;
    }

    testsupport::ScreenTestBed bed;
    nubo::support::ManualPostQueue queue;
    std::shared_ptr<nubo::core::p2p::P2PContext> context;
    std::shared_ptr<nubo::support::ListAdapter> adapter;
    std::shared_ptr<nubo::core::p2p::P2PManager> manager;
    std::shared_ptr<RecordingNearbyPanel> panel;
};

TEST_F(NearbyDevicesWidgetTest, RowsFollowTheDevicesAndTheMessageTakesThePlaceOfAnEmptyList) {
    bed.frame();
    EXPECT_TRUE(panel->getNoDevicesLabel().isVisible());
    EXPECT_FALSE(panel->getScrollPane().isVisible());
    bed.frames(20);
    bed.tap(panel->getNoDevicesLabel());
    ASSERT_FALSE(global::Zindo::getInterfaceRequests().empty());
    EXPECT_EQ(global::Zindo::getInterfaceRequests().back(), "MessagePopup: " + NearbyDevicesWidget::troubleshootText());
    EXPECT_NE(NearbyDevicesWidget::troubleshootText().find("Brisora"), std::string::npos);

    auto first = device("A1B2C3D4E5F6", "");
    auto second = device("112233445566", "  Kitchen tablet ");
    auto third = device("778899AABBCC", "Mira's phone");
    panel->deviceFound(first);
    panel->deviceFound(second);
    panel->deviceFound(third);
    EXPECT_FALSE(panel->getNoDevicesLabel().isVisible());
    const auto& rows = panel->getNearbyDevicesWidgetItems();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0]->getDeviceNameLabel().getTextUtf8(), "A1:B2:C3:D4:E5:F6");
    EXPECT_EQ(rows[1]->getDeviceNameLabel().getTextUtf8(), "Kitchen tablet");
    EXPECT_EQ(rows[0]->getStateLabel().getTextUtf8(), "Invite");
    const float rowHeight = rows[0]->getPrefHeight();
    EXPECT_FLOAT_EQ(panel->getPane().getPrefHeight(), 3 * rowHeight - 2) << "rows overlap by one unit";

    bed.frame();
    bed.tap(*rows[1]);
    ASSERT_EQ(panel->tapped.size(), 1U);
    EXPECT_EQ(panel->tapped[0], rows[1].get());
    bed.frame();
    bed.screenshot("nearby-list");
    const auto centre = testsupport::ScreenTestBed::centreOf(*rows[0]);
    const auto plate = bed.pixel(static_cast<int32_t>(centre[0]), static_cast<int32_t>(centre[1]));
    EXPECT_GT(plate[0] + plate[1] + plate[2], 0);

    // The manager's list wins: a row it no longer lists goes, listed devices come in its order.
    adapter->setDeviceList({second, device("DDEEFF001122", "New")});
    queue.run();
    panel->aboutToShow();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]->getDevice(), second);
    EXPECT_EQ(rows[1]->getDeviceNameLabel().getTextUtf8(), "New");
    panel->deviceLost(second);
    EXPECT_EQ(rows.size(), 1U);
}

TEST_F(NearbyDevicesWidgetTest, ConnectionStatesAndAnswersDecideTheWordTheSpinnerAndTaps) {
    auto peer = device("A1B2C3D4E5F6", "Peer");
    adapter->setDeviceList({peer});
    queue.run();
    panel->aboutToShow();
    ASSERT_EQ(panel->getNearbyDevicesWidgetItems().size(), 1U);
    auto row = panel->getNearbyDevicesWidgetItems()[0];
    EXPECT_TRUE(panel->getPane().isTicking());

    panel->connectionAboutToBeCreated(peer);
    EXPECT_EQ(row->getConnectionState(), NearbyLink::CONNECTING);
    EXPECT_TRUE(row->isConnectionHalfOpened());
    EXPECT_TRUE(row->getButton().isDisabled());
    auto connection = link(peer);
    connection->setState(nubo::core::p2p::P2PConnectionState::CONNECTED);
    panel->connectionStateChanged(connection);
    EXPECT_EQ(row->getConnectionState(), NearbyLink::CONNECTED);
    EXPECT_TRUE(row->isConnectionHalfOpened()) << "the challenge waits";
    EXPECT_EQ(panel->getItemsWithHalfOpenedConnections().size(), 1U);

    // An answer over another phone's link is not this peer's answer.
    auto other = device("0A0B0C0D0E0F", "Other");
    auto otherLink = link(other);
    panel->handleChallengeResponse(peer, otherLink, ChallengeAnswer::Accept);
    EXPECT_EQ(row->getChallengeAnswer(), NearbyAnswer::NONE);
    panel->handleChallengeResponse(peer, connection, ChallengeAnswer::Decline);
    EXPECT_EQ(row->getChallengeAnswer(), NearbyAnswer::DECLINED);
    EXPECT_EQ(row->getStateLabel().getTextUtf8(), "Declined");
    panel->handleChallengeResponse(peer, connection, ChallengeAnswer::Accept);
    EXPECT_EQ(row->getChallengeAnswer(), NearbyAnswer::DECLINED) << "no challenge pending any more";

    // A decline shows for at least five seconds of the clock, then the row is back to waiting.
    nearbyTestMillis += 4999;
    bed.frames(2, 1.0f);
    EXPECT_EQ(row->getChallengeAnswer(), NearbyAnswer::DECLINED);
    nearbyTestMillis += 1;
    bed.frames(2, 1.0f);
    EXPECT_EQ(row->getChallengeAnswer(), NearbyAnswer::NONE);

    panel->handleChallengeResponse(peer, connection, ChallengeAnswer::Accept);
    EXPECT_EQ(row->getChallengeAnswer(), NearbyAnswer::ACCEPTED);
    EXPECT_EQ(row->getStateLabel().getTextUtf8(), "Accepted");
    EXPECT_FALSE(row->isConnectionHalfOpened());
    connection->setState(nubo::core::p2p::P2PConnectionState::CLOSED);
    panel->connectionStateChanged(connection);
    EXPECT_EQ(row->getStateLabel().getTextUtf8(), "Disconnected");
    EXPECT_TRUE(row->getButton().isDisabled());
    nearbyTestMillis += 5000;
    bed.frames(2, 1.0f);
    EXPECT_EQ(row->getStateLabel().getTextUtf8(), "Invite");
    EXPECT_FALSE(row->getButton().isDisabled());

    // A link the manager knows no device for changes no row and names itself in the warning.
    auto stray = std::make_shared<nubo::support::LoopConnection>(context, true);
    stray->setState(nubo::core::p2p::P2PConnectionState::CONNECTED);
    panel->connectionStateChanged(stray);
    EXPECT_EQ(row->getStateLabel().getTextUtf8(), "Invite");
    EXPECT_TRUE(bed.game().log().contains("WARN No device found for connection: " + stray->toString()));
    EXPECT_NE(stray->toString().find("state=CONNECTED"), std::string::npos) << stray->toString();

    panel->setDisabled(true);
    EXPECT_TRUE(row->getButton().isDisabled());
    panel->stopDeviceDiscovery();
    panel->stopDeviceDiscovery();
    EXPECT_FALSE(panel->getPane().isTicking());
}

TEST_F(NearbyDevicesWidgetTest, AddressesAreFormattedOnlyWhenTheyAreBareHexPairs) {
    struct Case {
        const char* address;
        const char* shown;
    };
    const Case cases[] = {
        {"A1B2C3D4E5F6", "A1:B2:C3:D4:E5:F6"}, {"a1b2c3d4e5f6", "a1:b2:c3:d4:e5:f6"},
        {"A1B2C3D4E5", "A1B2C3D4E5"},         {"A1:B2:C3:D4:E5:F6", "A1:B2:C3:D4:E5:F6"},
        {"A1B2C3D4E5ZZ", "A1B2C3D4E5ZZ"},     {" A1B2C3D4E5F6 ", "A1:B2:C3:D4:E5:F6"},
        {"+1B2C3D4E5F6", "+1B2C3D4E5F6"},     {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NearbyDevicesWidgetItem::formatDeviceAddress(c.address), c.shown) << c.address;
}

// A phone found while the list is disabled comes in disabled: its row takes no tap.
TEST_F(NearbyDevicesWidgetTest, APhoneFoundWhileTheListIsDisabledTakesNoTap) {
    panel->deviceFound(device("A1B2C3D4E5F6", "Before"));
    panel->setDisabled(true);
    panel->deviceFound(device("112233445566", "During"));
    const auto& rows = panel->getNearbyDevicesWidgetItems();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_TRUE(rows[0]->getButton().isDisabled());
    EXPECT_TRUE(rows[1]->getButton().isDisabled()) << "found while disabled";
    bed.frames(20);
    bed.tap(*rows[1]);
    EXPECT_TRUE(panel->tapped.empty());
}

// The rows stand top down, each overlapping the one above by a unit.
TEST_F(NearbyDevicesWidgetTest, TheRowsStandTopDownEachOverlappingTheOneAboveByAUnit) {
    for (const char* address : {"A1B2C3D4E5F6", "112233445566", "778899AABBCC"}) panel->deviceFound(device(address, address));
    bed.frames(2);
    const auto& rows = panel->getNearbyDevicesWidgetItems();
    ASSERT_EQ(rows.size(), 3U);
    const auto& pane = panel->getPane();
    EXPECT_FLOAT_EQ(rows[0]->getY() + rows[0]->getHeight(), pane.getHeight());
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_FLOAT_EQ(rows[i]->getY() + rows[i]->getHeight(), rows[i - 1]->getY() + 1) << "row " << i;
}

// A row's name and state stand in the plate's band, 22 over its bottom and 18 under its top, the
// name 28 in from the left and the state 22 in from the right, in the plate's pixels.
TEST_F(NearbyDevicesWidgetTest, ARowsNameAndStateStandInThePlatesBand) {
    panel->deviceFound(device("A1B2C3D4E5F6", "Peer"));
    bed.frames(2);
    const auto& row = *panel->getNearbyDevicesWidgetItems().at(0);
    const auto& plate = *global::Assets::texChipsTemplate;
    const float sx = row.getWidth() / static_cast<float>(plate.getWidth());
    const float sy = row.getHeight() / static_cast<float>(plate.getHeight());
    const auto& name = row.getDeviceNameLabel();
    const auto& state = row.getStateLabel();
    EXPECT_NEAR(name.getX(), 28 * sx, 1e-3f);
    EXPECT_NEAR(state.getX() + state.getWidth(), row.getWidth() - 22 * sx, 1e-3f);
    for (const auto* label : {&name, &state}) {
        EXPECT_NEAR(label->getY(), 22 * sy, 1e-3f);
        EXPECT_NEAR(label->getY() + label->getHeight(), row.getHeight() - 18 * sy, 1e-3f);
    }
}

// A phone's name as long as a person may give it (64 bytes) or with symbols in it, in the lobby
// as the desktop window draws it: its letters stay readable, what still does not fit ends in an
// ellipsis inside the row's name box, each symbol is drawn with its own glyph, and a character no
// font has shows the replacement mark, not an empty box.
TEST_F(NearbyDevicesWidgetTest, APersonsLongOrSymbolNameReadsInTheWindow) {
    using testsupport::ScreenTestBed;
    // The tallest letter, in window pixels as drawnGlyphs measures it (capitals about 6.5 pixels).
    constexpr float readablePixels = 4.25f;
    bed.resize(ScreenTestBed::kWindowWidth, ScreenTestBed::kWindowHeight);
    // The list as the lobby lays it out, 0.92 of the view's 603 units, scaled to the window.
    auto view = std::make_shared<doz::scenes::scene2d::Group>();
    view->setTransform(true);
    view->setScale(static_cast<float>(ScreenTestBed::kWindowWidth) / 603);
    bed.stage().addActor(view);
    panel->remove();
    panel->setBounds(0.04f * 603, 200, 0.92f * 603, 700);
    view->addActor(panel);
    const std::string longName = "Wohnzimmer-Tablet von Maximilian Mustermann-Schmidt, K\xC3\xBC" "che oben";
    ASSERT_EQ(longName.size(), 64u);
    panel->deviceFound(device("A1B2C3D4E5F6", longName));
    panel->deviceFound(device("112233445566", "K\xC3\xBC" "che \xE2\x9C\x93 \xE2\x98\x85 \xE4\xB8\xAD"));
    bed.frames(2);
    bed.screenshot("nearby-row-long-and-symbol-names-window");
    const auto& rows = panel->getNearbyDevicesWidgetItems();
    ASSERT_EQ(rows.size(), 2U);

    auto& name = rows[0]->getDeviceNameLabel();
    float tallest = 0;
    for (const auto& glyph : testsupport::drawnGlyphs(name)) tallest = std::max(tallest, glyph.height());
    EXPECT_GE(tallest, readablePixels) << "window pixels";
    const std::u16string drawn = testsupport::drawnCharacters(name);
    EXPECT_EQ(drawn.substr(0, 10), u"Wohnzimmer");
    EXPECT_TRUE(drawn.size() > 3 && drawn.substr(drawn.size() - 3) == u"...") << doz::utils::utf16ToUtf8(drawn);
    EXPECT_TRUE(testsupport::stageBoxOf(name).containsBox(testsupport::drawnTextBox(name), 1)) << "inside the name's box";

    auto& symbols = rows[1]->getDeviceNameLabel();
    EXPECT_EQ(testsupport::drawnCharacters(symbols), std::u16string(u"K\u00FCche \u2713 \u2605 ") + u'\0');
    // The substitute the font draws for the Chinese character is the replacement mark.
    const auto& font = symbols.getStyle()->font->getData();
    const auto* mark = font.getGlyph(u'\uFFFD');
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(font.missingGlyph, nullptr);
    EXPECT_EQ(font.missingGlyph->width, mark->width);
    EXPECT_EQ(font.missingGlyph->height, mark->height);
    EXPECT_EQ(font.missingGlyph->yoffset, mark->yoffset);
}

// A link that needs no answer reads "Accepted" while it is connected; when the search starts
// again such a link is closed, and a link still waiting for its answer is kept.
TEST_F(NearbyDevicesWidgetTest, ALinkThatNeedsNoAnswerReadsAcceptedAndIsClosedWhenTheSearchStartsAgain) {
    auto peer = device("A1B2C3D4E5F6", "Peer");
    auto waiting = device("112233445566", "Waiting");
    adapter->setDeviceList({peer, waiting});
    queue.run();
    panel->aboutToShow();
    const auto& rows = panel->getNearbyDevicesWidgetItems();
    ASSERT_EQ(rows.size(), 2U);
    auto connection = link(peer);
    connection->setState(nubo::core::p2p::P2PConnectionState::CONNECTED);
    panel->connectionStateChanged(connection);
    auto waitingLink = link(waiting);
    waitingLink->setState(nubo::core::p2p::P2PConnectionState::CONNECTED);
    panel->connectionStateChanged(waitingLink);
    panel->setNotWaitingForChallengeAnswer(peer, connection);
    ASSERT_EQ(rows[0]->getChallengeAnswer(), NearbyAnswer::NOT_NEEDED);
    EXPECT_EQ(rows[0]->getStateLabel().getTextUtf8(), global::Zindo::getText("ACCEPTED"));

    panel->getPane().aboutToStartDeviceDiscovery();
    const auto open = [&](const auto& wanted) { return std::count(adapter->connections.begin(), adapter->connections.end(), wanted); };
    EXPECT_EQ(open(connection), 0) << "closed";
    EXPECT_EQ(open(waitingLink), 1) << "kept for its answer";
}

}  // namespace
}  // namespace brisora
