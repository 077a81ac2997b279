#include "brisora/gamesettings/SocialSecretStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(host.log().contains("social-secret"));
    store.remove(".fbsession");
    EXPECT_EQ(store.load(".fbsession"), std::nullopt);
    EXPECT_NE(::stat(file.c_str(), &info), 0);
}

}  // namespace
}  // namespace brisora::gamesettings
