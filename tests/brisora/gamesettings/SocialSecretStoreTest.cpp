/*
 * Runs the credential store against a test bed's local folder and checks both what it hands back
 * and what it leaves on disk. One case follows a secret from absent through saved to removed. The
 * other puts a pipe where the secret's file belongs and checks that saving is refused.
 */
#include "brisora/gamesettings/SocialSecretStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "brisora/support/GameTestBed.h"

namespace brisora::gamesettings {
namespace {

TEST(SocialSecretStoreTest, SecretsLiveInACredentialFileOnlyTheUserMayRead) {
    testsupport::GameTestBed host{testsupport::PackagedFiles{}};
    SocialSecretStore store;
    EXPECT_EQ(store.load(".fbsession"), std::nullopt);
    ASSERT_TRUE(store.save(".fbsession", "social-secret"));
    EXPECT_EQ(store.load(".fbsession"), std::optional<std::string>("social-secret"));
    const std::string file = host.local() + "/.fbsession.credentials";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask keeps the nine permission bits and drops the file type; 0600 is read and write for
    // the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(host.log().contains("social-secret"));
    store.remove(".fbsession");
    EXPECT_EQ(store.load(".fbsession"), std::nullopt);
    EXPECT_NE(::stat(file.c_str(), &info), 0);
}

// A secret file that cannot be read nor moved aside (its name leaves no room for the ".corrupt"
// suffix) is never written over: the secret that replaces it is refused.
TEST(SocialSecretStoreTest, ASecretFileThatCannotBeReadNorMovedAsideIsNeverWrittenOver) {
    testsupport::GameTestBed host{testsupport::PackagedFiles{}};
    // With ".credentials" the name is 252 characters, within the usual limit of 255 bytes;
    // ".corrupt" would make it 260.
    const std::string name(240, 's');
    const std::string file = host.local() + "/" + name + ".credentials";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    SocialSecretStore store;
    EXPECT_EQ(store.load(name), std::nullopt);
    EXPECT_FALSE(store.save(name, "social-secret"));
    EXPECT_TRUE(std::filesystem::is_fifo(file)) << "still the pipe it was";
    EXPECT_TRUE(host.log().contains("ERRO Credentials. " + file + " is a pipe and cannot be moved aside (File name too long)"));
    EXPECT_TRUE(host.log().contains("ERRO Credentials. Not written: the file that cannot be read stays as it is"));
}

}  // namespace
}  // namespace brisora::gamesettings
