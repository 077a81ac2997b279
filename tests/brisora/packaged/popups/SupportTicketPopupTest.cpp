// The support ticket opened from the profile board: the e-mail checked while typing, a file
// attached through the in-game picker over the user's folder, the ticket as the HTTPS back office
// receives it (identity, exception log, attachment), the log deleted after a sent ticket, and
// what is refused: a missing message, an attachment over the cap, a second ticket while one runs.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brisora/User.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/AccountBed.h"
#include "brisora/ui/popups/AccountPopup.h"
#include "brisora/ui/popups/FilePickerWidget.h"
#include "brisora/ui/popups/SupportTicketPopup.h"
#include "brisora/launcher/AttachmentPicker.h"
#include "brisora/support/ScriptedViewController.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "support/TempFolder.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextArea.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Base64Coder.h"
#include "nubo/core/logger/FileLogger.h"
#include "nubo/core/wrappers/Attachment.h"

namespace brisora {
namespace {

using global::Zindo;
using testsupport::AccountBed;
using testsupport::OnlineTestBed;
using ui::popups::AccountProgressPopup;
using ui::popups::SupportTicketPopup;

// Sets up a signed-out account bed and a back office that accepts support tickets. The tests work
// the form through taps and typing, then read the requests the server recorded to see what was
// really sent.
class SupportTicketPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!account.ready()) GTEST_SKIP() << "no headless context";
        // The handler reads the stall flag at every request, so a test can let some tickets
        // through and hold a later one back. Without this route the back office would have no
        // success to answer with.
        account.servers().backoffice().route(AccountBed::path("GamingPortal", "CreateSupportTicket"), [this](const auto&) {
            auto reply = OnlineTestBed::jsonReply(R"({"StatusCode":0,"Success":true})");
            reply.stall = stall;
            return reply;
        });
    }

    // Goes through the profile board's button as a player would. The result is null when another
    // popup or none came up, so callers check it before use.
    std::shared_ptr<SupportTicketPopup> openSupport() {
        account.press(account.board().getSupportButton());
        return account.current<SupportTicketPopup>();
    }
    // The exception log the next ticket takes along.
    std::optional<doz::files::FileHandle> writeExceptionLog(const std::string& text) {
        // Gives back nothing when the logger names no path or the storage has no handle for it,
        // and the tests stop on that. The parent folders are made first, since the log's folder
        // need not exist before a first crash.
        const auto path = nubo::core::logger::FileLogger::getLastExceptionFilePath();
        if (!path) return std::nullopt;
        auto file = Zindo::getStorageFileHandle(*path);
        if (!file) return std::nullopt;
        file->parent().mkdirs();
        file->writeString(text, false);
        return file;
    }
    // Finds a row by the name it shows. Null means the picker does not offer that name, which the
    // tests use both to stop early and to prove that a pipe is left out.
    static std::shared_ptr<ui::popups::FilePickerWidget::Item> pickerRow(const ui::popups::FilePickerWidget& picker,
                                                                         const std::string& name) {
        for (const auto& item : picker.getPane()->getItems()) {
            if (item->getShownName() == name) return item;
        }
        return nullptr;
    }
    // Asks the server again at every call, so a result kept from before does not grow when another
    // ticket arrives.
    std::vector<doz::support::LoopbackHttpServer::Request> tickets() {
        return account.requestsTo(AccountBed::path("GamingPortal", "CreateSupportTicket"));
    }
    // The answer the progress popup shows once it came. A file attached is read off the render
    // thread first, so the progress popup may come some frames after the tap.
    std::string answered() {
        // Waits twice, first for the progress popup and then for its text to change from the
        // waiting text. The two fixed strings returned on a timeout show in the failed comparison
        // which wait ran out. Holding the popup by shared pointer keeps it readable during the
        // second wait.
        std::shared_ptr<AccountProgressPopup> progress;
        if (!account.until([&] { return (progress = account.current<AccountProgressPopup>()) != nullptr; })) {
            return "no progress popup";
        }
        if (!account.until([&] { return progress->getMessage() != Zindo::getText("PLEASE_WAIT"); })) return "no answer";
        return progress->getMessage();
    }

    AccountBed account;
    // While this is true the server holds its answer to a ticket until releaseStalled() is called,
    // which keeps a ticket running for as long as a test needs.
    bool stall = false;
};

// Sends two tickets from the same account. The first has a log and a file, the second has neither,
// which shows that both were used up by the first and not kept for later.
TEST_F(SupportTicketPopupTest, ATicketCarriesTheMessageIdentityLogAndAttachmentAndItsLogIsSentOnce) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa, "Helpseeker"));
    const std::string home = doz::Doz::files->getExternalStoragePath();
    const std::string attached = "line one\nline two\n";
    // Written as binary, so the bytes on disk are those of the string and their Base64 form can be
    // looked for in the ticket.
    std::ofstream(home + "/notes.txt", std::ios::binary) << attached;
    const auto logFile = writeExceptionLog("boom at frame 12\n");
    ASSERT_TRUE(logFile.has_value());

    auto popup = openSupport();
    ASSERT_NE(popup, nullptr);
    auto form = popup->getForm();
    ASSERT_TRUE(form->hasAttachments()) << "a host that keeps files";
    EXPECT_FALSE(popup->getAcceptButton()->isDisabled()) << "accept starts enabled";

    account.typeInto(*form->getEmailField(), u"a@bc");
    EXPECT_EQ(form->getEmailField()->getLabel()->getStyle()->fontColor, doz::graphics::Color::RED) << "while typing";
    // Accept stays enabled with a bad address, but pressing it opens nothing and leaves the form
    // current. The red text is the sole sign.
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(account.current<SupportTicketPopup>(), popup) << "an invalid address shows no message";
    account.typeInto(*form->getEmailField(), u".de");
    EXPECT_EQ(form->getEmailField()->getLabel()->getStyle()->fontColor, doz::graphics::Color::WHITE);
    // With the address valid the missing message is the next thing checked, and this one is told
    // to the user.
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(account.currentMessage(), Zindo::getText("SUPPORT_NO_MESSAGE"));
    account.press(*account.current<ui::popups::MessagePopup>()->getMessageWidget());

    account.press(*form->getAttachmentButton());
    // The form holds its picker for as long as it is open, so a non-null picker means choosing is
    // under way and null means it is over.
    auto picker = form->getFilePicker();
    ASSERT_NE(picker, nullptr) << "the in-game picker: the host has none";
    // The open picker takes the popup over: accept is gone and the fields are hidden, so a
    // half-chosen file cannot be sent.
    EXPECT_FALSE(popup->hasAcceptButton());
    EXPECT_FALSE(form->getEmailField()->isVisible());
    auto row = pickerRow(*picker, "notes.txt");
    ASSERT_NE(row, nullptr);
    account.press(*row->getButton());
    EXPECT_EQ(form->getFilePicker(), nullptr);
    EXPECT_TRUE(popup->hasAcceptButton());
    EXPECT_EQ(form->getAttachmentLabel()->getTextUtf8(), "notes.txt");

    // The tap gives the text area the keyboard focus; the typed characters go to whatever holds
    // it.
    account.bed().tap(*form->getMessageText());
    account.bed().type(u"  The dice stopped.  ");
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(answered(), Zindo::getText("SUPPORT_EMAIL_SENT"));
    ASSERT_EQ(tickets().size(), 1u);
    // The body is searched as raw JSON, which is why line breaks appear below as a backslash
    // followed by n.
    const std::string body = tickets()[0].body;
    EXPECT_EQ(tickets()[0].method, "POST");
    EXPECT_NE(body.find("\"a@bc.de\""), std::string::npos) << body;
    // The separator follows the full stop directly, so the two blanks typed after it are gone.
    EXPECT_NE(body.find("The dice stopped.\\n\\n=========================="), std::string::npos) << "trimmed";
    EXPECT_NE(body.find("\\nBrisora v"), std::string::npos);
    EXPECT_NE(body.find("ID: 42, Name: Helpseeker. Type: Plexa====="), std::string::npos) << body;
    // The log's own line break stands before the end mark, so the log sits between its marks
    // unchanged.
    EXPECT_NE(body.find("***** BEGIN LOG *****\\nboom at frame 12\\n***** END LOG *****"), std::string::npos);
    const std::vector<uint8_t> bytes(attached.begin(), attached.end());
    // The file travels inside the JSON as Base64, and its type is the extension in capitals, TXT
    // for notes.txt.
    EXPECT_NE(body.find(doz::utils::Base64Coder::encode(bytes)), std::string::npos);
    EXPECT_NE(body.find("\"TXT\""), std::string::npos);
    EXPECT_NE(body.find("plexa-42"), std::string::npos) << "the player's token";
    // Deleted once the ticket was accepted, so the next ticket does not report the same crash
    // again.
    EXPECT_FALSE(logFile->exists()) << "a sent log is deleted";
    // Confirming the success closes the ticket popup as well, so the second ticket starts from a
    // new form.
    account.press(*account.current<AccountProgressPopup>()->getAcceptButton());
    EXPECT_TRUE(popup->isClosed());

    auto second = openSupport();
    ASSERT_NE(second, nullptr);
    account.typeInto(*second->getForm()->getEmailField(), u"a@bc.de");
    account.bed().tap(*second->getForm()->getMessageText());
    account.bed().type(u"Again");
    account.press(*second->getAcceptButton());
    EXPECT_EQ(answered(), Zindo::getText("SUPPORT_EMAIL_SENT"));
    ASSERT_EQ(tickets().size(), 2u);
    EXPECT_EQ(tickets()[1].body.find("BEGIN LOG"), std::string::npos) << "the log went with the first ticket";
    // The closing quote makes this match the end of a JSON name and not the word somewhere in the
    // text.
    EXPECT_EQ(tickets()[1].body.find("Attachment\""), std::string::npos) << "no file attached this time";
}

// The log names three secrets: the session token from signing in, the Apple identity and the push
// token. Each has to come out as [hidden] with the words around it kept.
TEST_F(SupportTicketPopupTest, TheExceptionLogGoesWithItsSecretsHidden) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa, "Helpseeker"));
    // The stored token is made from the identity and a name, while the log below holds the
    // identity alone. Hiding therefore has to find the identity inside the token; looking for the
    // whole token would miss it.
    gamesettings::Settings::authToken = Zindo::makeAppleToken("apple-identity-7", "Ann");
    gamesettings::Settings::pushNotificationsToken = "push-9";
    ASSERT_TRUE(writeExceptionLog("session plexa-42, apple apple-identity-7, push push-9\n").has_value());
    auto popup = openSupport();
    ASSERT_NE(popup, nullptr);
    account.typeInto(*popup->getForm()->getEmailField(), u"a@bc.de");
    account.bed().tap(*popup->getForm()->getMessageText());
    account.bed().type(u"Crashed");
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(answered(), Zindo::getText("SUPPORT_EMAIL_SENT"));
    ASSERT_EQ(tickets().size(), 1u);
    const std::string body = tickets()[0].body;
    EXPECT_NE(body.find("BEGIN LOG *****\\nsession [hidden], apple [hidden], push [hidden]\\n"), std::string::npos) << body;
    // Searched in the whole body and not just in the log. The session token gets no such check,
    // because a ticket carries it as the player's token in any case.
    EXPECT_EQ(body.find("apple-identity-7"), std::string::npos);
    EXPECT_EQ(body.find("push-9"), std::string::npos);
}

// Opening a pipe for reading normally blocks until somebody opens it for writing. Nobody does
// here, so a plain read of the log would hang and the answer would not come.
TEST_F(SupportTicketPopupTest, AnExceptionLogThatIsAPipeIsNotWaitedOnAndTheTicketGoesWithoutIt) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa, "Helpseeker"));
    // Writing an empty log first yields the right path and creates its folders. The file is then
    // deleted, because mkfifo fails on a name that exists.
    const auto file = writeExceptionLog("");
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->deleteFile());
    ASSERT_EQ(::mkfifo(file->file().c_str(), 0600), 0);
    auto popup = openSupport();
    ASSERT_NE(popup, nullptr);
    account.typeInto(*popup->getForm()->getEmailField(), u"a@bc.de");
    account.bed().tap(*popup->getForm()->getMessageText());
    account.bed().type(u"Crashed");
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(answered(), Zindo::getText("SUPPORT_EMAIL_SENT"));
    ASSERT_EQ(tickets().size(), 1u);
    EXPECT_EQ(tickets()[0].body.find("BEGIN LOG"), std::string::npos);
    // The log is left out with an error line naming its path; the ticket itself still succeeds.
    EXPECT_TRUE(account.bed().game().log().contains("ERRO Exception log not attached: " + file->path() + " is a pipe"));
}

TEST_F(SupportTicketPopupTest, ThePickerGivesTheFormBackAndOversizedOrRepeatedSendsAreRefused) {
    ASSERT_TRUE(account.signIn(User::Type::Guest));
    auto popup = openSupport();
    ASSERT_NE(popup, nullptr);
    auto form = popup->getForm();
    // All four paddings are kept before the picker opens. The picker changes them to get the whole
    // popup, and cancelling has to bring back these same values.
    const float paddings[] = {popup->getCentralWidgetLeftPadding(), popup->getCentralWidgetTopPadding(),
                              popup->getCentralWidgetRightPadding(), popup->getCentralWidgetBottomPadding()};

    account.press(*form->getAttachmentButton());
    auto picker = form->getFilePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FLOAT_EQ(popup->getCentralWidgetTopPadding(), 0);
    // Title and icon give way to the picker too and have to return with the paddings.
    EXPECT_FALSE(popup->isTitleShown());
    EXPECT_FALSE(popup->isIconShown());
    account.bed().screenshot("support-ticket-picker");
    account.press(*picker->getCancelButton());
    EXPECT_EQ(form->getFilePicker(), nullptr);
    const float restored[] = {popup->getCentralWidgetLeftPadding(), popup->getCentralWidgetTopPadding(),
                              popup->getCentralWidgetRightPadding(), popup->getCentralWidgetBottomPadding()};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(restored[i], paddings[i]) << i;
    EXPECT_TRUE(popup->isTitleShown());
    EXPECT_TRUE(popup->isIconShown());
    EXPECT_TRUE(popup->hasAcceptButton());
    EXPECT_TRUE(popup->hasCloseXButton());
    EXPECT_TRUE(form->getMessageText()->isVisible());
    EXPECT_EQ(form->getAttachmentLabel()->getTextUtf8(), Zindo::getText("ATTACHMENT"));

    // A host's own picker could hand over any file: one over the cap is refused at sending.
    const std::string home = doz::Doz::files->getExternalStoragePath();
    // The attachment is set on the form directly, past the in-game picker. It is one byte over the
    // cap, the smallest size that has to be refused.
    form->setFileAttachment(std::make_shared<nubo::core::wrappers::Attachment>(
        home + "/huge.bin", std::vector<uint8_t>(ui::popups::FilePickerWidget::kMaxAttachmentBytes + 1, 7)));
    account.typeInto(*form->getEmailField(), u"guest@example.org");
    account.bed().tap(*form->getMessageText());
    account.bed().type(u"Too big?");
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(account.currentMessage(), ui::popups::FilePickerWidget::tooLargeMessage());
    // The limit has to stand in the text as a number; the check after it makes sure that no
    // placeholder was left unfilled.
    EXPECT_NE(account.currentMessage().find("5 MB"), std::string::npos) << "the limit is named";
    EXPECT_EQ(account.currentMessage().find("{0}"), std::string::npos);
    account.press(*account.current<ui::popups::MessagePopup>()->getMessageWidget());
    // The refusal comes before anything is sent, so the server has seen no ticket.
    EXPECT_TRUE(tickets().empty());

    // The attachment button has two jobs: with no file it opens the picker, with one it takes the
    // file away. This press does the second and puts the label back to its general text.
    account.press(*form->getAttachmentButton());
    EXPECT_EQ(form->getFilePicker(), nullptr) << "with a file attached the button removes it";
    EXPECT_EQ(form->getFileAttachment(), nullptr);
    EXPECT_EQ(form->getAttachmentLabel()->getTextUtf8(), Zindo::getText("ATTACHMENT"));

    // The progress popup tapped away before the answer: accept stays off until the answer came.
    stall = true;
    // Sent with the address and message typed earlier, since neither the refusal nor the removed
    // file cleared the form.
    account.press(*popup->getAcceptButton());
    auto progress = account.current<AccountProgressPopup>();
    ASSERT_NE(progress, nullptr);
    // Tapping the progress away uncovers the form while the ticket is still on its way, which is
    // the moment a second one could be started.
    account.press(*progress->getMessageWidget());
    EXPECT_EQ(account.current<SupportTicketPopup>(), popup);
    EXPECT_TRUE(popup->getAcceptButton()->isDisabled()) << "no second ticket while one runs";
    // Pressed while disabled and before the answer is released. Were it accepted, the server would
    // count two tickets below.
    account.press(*popup->getAcceptButton());
    account.servers().backoffice().releaseStalled();
    // Accept comes back with the answer even though the popup that showed the progress is gone.
    ASSERT_TRUE(account.until([&] { return !popup->getAcceptButton()->isDisabled(); }));
    EXPECT_EQ(tickets().size(), 1u);

    // The text is built directly here, with no further ticket, so the missing sign-in shows in the
    // message alone.
    Zindo::getUser()->isAuthenticated = false;
    EXPECT_EQ(popup->getFinalMessage(std::nullopt).find("ID: "), std::string::npos) << "no identity without a sign-in";
}

// The three files go wrong between choosing and sending: one grows, one is deleted and one is a
// pipe. Each is refused with a message, and the form has to stay usable after all of them.
TEST_F(SupportTicketPopupTest, AFileThatGrewWentAwayOrIsNoFileIsRefusedWithItsOwnMessageAndNothingWaitsOnIt) {
    ASSERT_TRUE(account.signIn(User::Type::Guest));
    const std::string home = doz::Doz::files->getExternalStoragePath();
    std::ofstream(home + "/grows.txt", std::ios::binary) << "small";
    std::ofstream(home + "/goes.txt", std::ios::binary) << "here";
    ASSERT_EQ(::mkfifo((home + "/pipe").c_str(), 0600), 0);
    auto popup = openSupport();
    ASSERT_NE(popup, nullptr);
    auto form = popup->getForm();
    account.typeInto(*form->getEmailField(), u"guest@example.org");
    account.bed().tap(*form->getMessageText());
    account.bed().type(u"Look at this");

    // Picks a file by name as a player would and reports whether its name then stands beside the
    // icon. A missing picker or row gives false, so the caller's assertion stops the test there.
    const auto attach = [&](const std::string& name) {
        account.press(*form->getAttachmentButton());
        auto picker = form->getFilePicker();
        if (picker == nullptr) return false;
        EXPECT_EQ(pickerRow(*picker, "pipe"), nullptr) << "a pipe is not offered";
        auto row = pickerRow(*picker, name);
        if (row == nullptr) return false;
        account.press(*row->getButton());
        return form->getAttachmentLabel()->getTextUtf8() == name;
    };
    // Presses accept and gives back the message shown. It waits because the file is read off the
    // render thread. Before returning it closes the message and takes the attachment off, so the
    // next case starts without a file.
    const auto refusal = [&] {
        account.press(*popup->getAcceptButton());
        if (!account.until([&] { return !account.currentMessage().empty(); })) return std::string("no message");
        const std::string shown = account.currentMessage();
        account.press(*account.current<ui::popups::MessagePopup>()->getMessageWidget());
        account.press(*form->getAttachmentButton());  // removes the attachment
        return shown;
    };

    // Chosen small, grown past the limit before SEND: its size is checked again as it is read.
    ASSERT_TRUE(attach("grows.txt"));
    // The file held five bytes when it was picked, so a check at that time let it through. It is
    // now one byte over the limit.
    std::filesystem::resize_file(home + "/grows.txt", ui::popups::FilePickerWidget::kMaxAttachmentBytes + 1);
    EXPECT_EQ(refusal(), ui::popups::FilePickerWidget::tooLargeMessage());

    // Chosen, then deleted: not "too large", a message of its own.
    ASSERT_TRUE(attach("goes.txt"));
    std::filesystem::remove(home + "/goes.txt");
    EXPECT_EQ(refusal(), Zindo::getText("ATTACHMENT_UNREADABLE"));

    // A pipe handed over by another picker: nobody waits for a writer that never comes.
    form->setFileAttachment(std::make_shared<nubo::core::wrappers::Attachment>(doz::Doz::files->absolute(home + "/pipe")));
    EXPECT_EQ(refusal(), Zindo::getText("ATTACHMENT_UNREADABLE"));
    // If a missing text were given back as its own key, the two comparisons above would still
    // match, so the text is compared with its key too.
    EXPECT_NE(Zindo::getText("ATTACHMENT_UNREADABLE"), "ATTACHMENT_UNREADABLE") << "the bundle has the text";
    EXPECT_TRUE(tickets().empty());
    EXPECT_FALSE(popup->getAcceptButton()->isDisabled()) << "the form can be sent again";

    // The last refusal took the pipe off, so the same form with the same address and message now
    // goes through.
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(answered(), Zindo::getText("SUPPORT_EMAIL_SENT"));
    ASSERT_EQ(tickets().size(), 1u) << "without the attachment it goes";
}

TEST_F(SupportTicketPopupTest, APictureFromThePhotoLibraryGoesShrunkAsJpegAndTheLibraryCanBeClosed) {
    ASSERT_TRUE(account.signIn(User::Type::Guest));
    // The library gets a folder of its own, so what it offers is exactly what is put there below.
    doz::support::TempFolder pictures;
    // 1000 x 2000: red on the left, blue on the right.
    doz::graphics::Pixmap tall(1000, 2000, doz::graphics::Pixmap::Format::RGBA8888);
    // Two halves in plain colours make it possible to see after shrinking that the picture was
    // neither mirrored nor had its colour channels swapped.
    tall.setColor(1, 0, 0, 1);
    tall.fillRectangle(0, 0, 500, 2000);
    tall.setColor(0, 0, 1, 1);
    tall.fillRectangle(500, 0, 500, 2000);
    doz::graphics::PixmapIO::writePNG(doz::Doz::files->absolute(pictures.path() + "/tall.png"), tall);
    std::ofstream(pictures.path() + "/notes.txt") << "not a picture";
    std::ofstream(pictures.path() + "/broken.jpg") << "not a picture either";
    // 32 KB that would decode into 256 MiB: refused from its header.
    const std::vector<uint8_t> huge = doz::graphics::g2d::testing::blankBitmapPng(16384, 16384);
    doz::files::FileHandle(pictures.path() + "/huge.png").writeBytes(huge, false);
    // A folder has to be offered so that it can be entered, unlike the text file.
    std::filesystem::create_directory(pictures.path() + "/Trips");
    // Named like a picture, so the extension alone must not be enough to get into the list.
    ASSERT_EQ(::mkfifo((pictures.path() + "/pipe.png").c_str(), 0600), 0);
    // The host owns the picker; this pointer just remembers the last one made, so that the test
    // can reach its library.
    launcher::AttachmentPicker* shown = nullptr;
    // The view controller the library is presented from.
    const auto controller = std::make_shared<testsupport::ScriptedViewController>();
    // Runs whenever the form asks the host for a picker, so each press gets a new one. It refers
    // to locals of this test and must not be called after it ends.
    account.bed().game().helper().attachmentPicker = [&] {
        auto picker = std::make_unique<launcher::AttachmentPicker>(pictures.path(), 1.0);
        picker->setUIViewController(controller);
        shown = picker.get();
        return picker;
    };

    auto popup = openSupport();
    ASSERT_NE(popup, nullptr);
    auto form = popup->getForm();
    // The pointer is cleared before the press, so a press that makes no new picker gives null and
    // not the one from before.
    const auto openLibrary = [&]() -> std::shared_ptr<ui::popups::FilePickerWidget> {
        shown = nullptr;
        account.press(*form->getAttachmentButton());
        EXPECT_EQ(form->getFilePicker(), nullptr) << "the host's picker, not the form's own";
        return shown != nullptr ? shown->getLibrary() : nullptr;
    };

    auto library = openLibrary();
    ASSERT_NE(library, nullptr);
    std::vector<std::string> offered;
    // The names are compared in order: the folder comes first, then the pictures by name. The text
    // file and the pipe are missing.
    for (const auto& item : library->getPane()->getItems()) offered.push_back(item->getShownName());
    EXPECT_EQ(offered, (std::vector<std::string>{"Trips", "broken.jpg", "huge.png", "tall.png"}))
        << "pictures and folders only";
    EXPECT_EQ(library->getStage(), &account.mainScreen().getStage()) << "over the game";
    account.bed().frames(3, 0.05f);
    account.bed().screenshot("support-ticket-photo-library");

    // Closing it gives the form back as it was.
    account.press(*library->getCancelButton());
    EXPECT_EQ(library->getStage(), nullptr) << "taken away";
    EXPECT_EQ(form->getFileAttachment(), nullptr);
    EXPECT_EQ(form->getAttachmentLabel()->getTextUtf8(), Zindo::getText("ATTACHMENT"));

    // A file named as a picture that holds none is a cancel too.
    library = openLibrary();
    ASSERT_NE(library, nullptr) << "the button opens it again";
    account.press(*pickerRow(*library, "broken.jpg")->getButton());
    // Waiting for the picking to end matters here: the attachment is null both before and after,
    // so checking it at once would prove nothing.
    ASSERT_TRUE(account.until([&] { return !form->isPicking(); })) << "the choice is read off the render thread";
    EXPECT_EQ(form->getFileAttachment(), nullptr);

    // So is a picture larger than a phone takes, refused before it is decoded.
    library = openLibrary();
    ASSERT_NE(library, nullptr);
    account.press(*pickerRow(*library, "huge.png")->getButton());
    // 16384 is over the 8192 allowed for a side, and the 268435456 pixels are over the total as
    // well. The size is in the PNG's header, so it can be refused without decoding.
    const std::string refusal = "WARN Photo library. No picture: PNG size 16384x16384 is too large: at most 8192 "
                                "pixels a side and 50331648 pixels in all";
    ASSERT_TRUE(account.until([&] { return account.bed().game().log().contains(refusal); }));
    ASSERT_TRUE(account.until([&] { return !form->isPicking(); }));
    EXPECT_EQ(form->getFileAttachment(), nullptr);
    EXPECT_EQ(form->getAttachmentLabel()->getTextUtf8(), Zindo::getText("ATTACHMENT"));

    library = openLibrary();
    ASSERT_NE(library, nullptr);
    // The longer side decides the scale: 500 / 2000 = 0.25, which turns 1000 x 2000 into 250 x
    // 500.
    account.press(*pickerRow(*library, "tall.png")->getButton());
    ASSERT_TRUE(account.until([&] { return form->getFileAttachment() != nullptr; }));
    EXPECT_EQ(form->getAttachmentLabel()->getTextUtf8(), "attachment.png") << "the back office's name, whatever the bytes";
    const std::vector<uint8_t> jpeg = *form->getFileAttachment()->getData();
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF) << "JPEG";
    EXPECT_EQ(jpeg[1], 0xD8);
    // The bytes are decoded again, so size and colours are checked on what will really be sent.
    doz::graphics::Pixmap sent(std::span<const uint8_t>(jpeg), 0, static_cast<int32_t>(jpeg.size()));
    EXPECT_EQ(sent.getWidth(), 250) << "shrunk to fit 500 x 500, keeping the aspect";
    EXPECT_EQ(sent.getHeight(), 500);
    // A pixel has red in its highest byte and blue in the second lowest. The picture is 250 wide
    // with the colours meeting at 125, so 60 lies well in the left half and 190 in the right. JPEG
    // is lossy, hence bounds instead of exact values.
    EXPECT_GT(static_cast<uint32_t>(sent.getPixel(60, 250)) >> 24, 0xE0u) << "red on the left";
    EXPECT_GT((static_cast<uint32_t>(sent.getPixel(190, 250)) >> 8) & 0xFF, 0xE0u) << "blue on the right";
    EXPECT_LT(static_cast<uint32_t>(sent.getPixel(190, 250)) >> 24, 0x20u);
    auto& log = account.bed().game().log();
    EXPECT_TRUE(log.contains("DEBG Original image size: 1000x2000"));
    EXPECT_TRUE(log.contains("DEBG Scaled image size: 250x500"));
    EXPECT_TRUE(log.contains("DEBG Image data size: " + std::to_string(jpeg.size())));

    account.typeInto(*form->getEmailField(), u"guest@example.org");
    account.bed().tap(*form->getMessageText());
    account.bed().type(u"My screen");
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(answered(), Zindo::getText("SUPPORT_EMAIL_SENT"));
    ASSERT_EQ(tickets().size(), 1u);
    EXPECT_NE(tickets()[0].body.find(doz::utils::Base64Coder::encode(jpeg)), std::string::npos) << "the ticket carries it";
    // The type comes from the name attachment.png and not from the bytes, so a JPEG goes out
    // marked as PNG.
    EXPECT_NE(tickets()[0].body.find("\"PNG\""), std::string::npos) << "the type the name gives";
}

// The form's parts stand one under the other, 20 apart, the attachment's name beside its icon;
// while the in-app picker is open every part of the form is hidden under it.
TEST_F(SupportTicketPopupTest, TheFormStandsInItsColumnAndHidesWholeWhileThePickerIsOpen) {
    ASSERT_TRUE(account.signIn(User::Type::Guest));
    auto popup = openSupport();
    ASSERT_NE(popup, nullptr);
    auto form = popup->getForm();
    const auto& email = *form->getEmailField();
    const auto& button = *form->getAttachmentButton();
    const auto& image = *form->getAttachmentImage();
    const auto& label = *form->getAttachmentLabel();
    const auto& message = *form->getMessageText();
    EXPECT_FLOAT_EQ(button.getX(), 20);
    // The y axis points up, so the lower part's top is 20 below the y of the part above it.
    EXPECT_FLOAT_EQ(button.getTop(), email.getY() - 20);
    EXPECT_FLOAT_EQ(label.getX(), 20 + 14);
    // The 18 are the 14 before the text and 4 between text and icon. With a button 300 wide and an
    // icon of 40, the label is 242 wide and ends at 276, and the icon starts at 280.
    EXPECT_FLOAT_EQ(label.getWidth(), button.getWidth() - image.getWidth() - 18) << "clear of the icon";
    EXPECT_FLOAT_EQ(image.getRight(), button.getRight());
    EXPECT_FLOAT_EQ(message.getX(), 20);
    EXPECT_FLOAT_EQ(message.getTop(), button.getY() - 20);
    EXPECT_FLOAT_EQ(message.getHeight(), 240);

    account.press(*form->getAttachmentButton());
    ASSERT_NE(form->getFilePicker(), nullptr);
    // The parts are of different classes, so they are listed as pointers to their common base. A
    // part added to the form later has to be added here as well.
    for (const auto* part : std::initializer_list<const doz::scenes::scene2d::Actor*>{
             form->getDescriptionLabel().get(), &email, &button, &image, &label, &message}) {
        EXPECT_FALSE(part->isVisible()) << "hidden under the picker";
    }
    EXPECT_FALSE(popup->hasAcceptButton());
    EXPECT_FALSE(popup->hasCloseXButton());
    account.press(*form->getFilePicker()->getCancelButton());
    // Checked on the message area to show that cancelling brings the hidden form back.
    EXPECT_TRUE(message.isVisible());
}

}  // namespace
}  // namespace brisora
