// The two rank popups on the screen test bed: where each puts its message and its close button,
// at its own size and scaled, and that a tap on the picture closes through the debounce.

#include <gtest/gtest.h>

#include <memory>

#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/RankPopups.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"

namespace brisora {
namespace {

using ui::popups::RankInfoPopup;
using ui::popups::RankUpPopup;
using ui::popups::ZindoPopup;

// The message box and the close button of each popup, at its fixed size and at twice it.
TEST(RankPopupsTest, EachPopupPlacesItsMessageAndCloseButtonByItsOwnGeometry) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    struct Case {
        const char* what;
        std::shared_ptr<ui::popups::RankPopupBase> popup;
        float width, height;
        float messageWidth, messageHeight, messageBottom;  // shares of the size; the bottom in units, or -1 centred
        float closeRight, closeTop;
    };
    const Case cases[] = {
        {"rank info", ZindoPopup::create<RankInfoPopup>(3), 520, 400, 0.85f, 0.85f, -1, 50, 54},
        {"rank up", ZindoPopup::create<RankUpPopup>(2), 580, 495, 0.82f, 0.44f, 60, 84, 140},
    };
    for (const Case& c : cases) {
        for (const float scale : {1.0f, 2.0f}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(scale));
            auto& popup = *c.popup;
            popup.setSize(c.width * scale, c.height * scale);
            popup.validate();
            const auto& message = *popup.getMessageLabel();
            EXPECT_FLOAT_EQ(message.getWidth(), c.messageWidth * c.width * scale);
            EXPECT_FLOAT_EQ(message.getHeight(), c.messageHeight * c.height * scale);
            EXPECT_FLOAT_EQ(message.getX() + message.getWidth() / 2, c.width * scale / 2) << "centred across";
            if (c.messageBottom < 0) {
                EXPECT_FLOAT_EQ(message.getY() + message.getHeight() / 2, c.height * scale / 2) << "centred up and down";
            } else {
                EXPECT_FLOAT_EQ(message.getY(), c.messageBottom * scale);
            }
            auto& close = *popup.getCloseButton();
            EXPECT_FLOAT_EQ(close.getWidth(), close.getPrefWidth()) << "keeps its own size";
            EXPECT_FLOAT_EQ(close.getX(), (c.width - c.closeRight) * scale);
            EXPECT_FLOAT_EQ(close.getY(), (c.height - c.closeTop) * scale);
        }
        c.popup->dispose();
    }
}

// A second tap on the picture within 200 ms of the first reaches nothing.
TEST(RankPopupsTest, ATapOnThePictureClosesOnceThroughTheDebounce) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<RankInfoPopup>(2);
    EXPECT_TRUE(popup->canTapOutsideToClose());
    bed.place(popup);
    const auto& picture = *popup->getBackgroundImage();
    const auto point = testsupport::ScreenTestBed::windowPointOf(picture, 30, 30);
    bed.tapAt(point[0], point[1]);
    bed.tapAt(point[0], point[1]);
    EXPECT_TRUE(popup->isClosed());
    EXPECT_EQ(bed.logged("Already closed"), 0) << "the second tap was refused";
    popup->dispose();
}

}  // namespace
}  // namespace brisora
