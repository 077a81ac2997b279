#include "nubo/core/common/NuboInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace nubo::core::common {
namespace {

TEST(NuboInfoTest, NamesTheLibraryVersionAndThisGame) {
    EXPECT_EQ(NuboInfo::getNuboVersion(), "1.6.0");
    EXPECT_EQ(NuboInfo::getGameName(NuboInfo::GameTitle::ZINDO), "Brisora");
    EXPECT_EQ(NuboInfo::getGameCode(NuboInfo::GameTitle::ZINDO), "zindo");
    for (const std::string& id : {NuboInfo::getGameConfigId(NuboInfo::GameTitle::ZINDO), NuboInfo::getGamePluginId(NuboInfo::GameTitle::ZINDO)}) {
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
    EXPECT_EQ(doz::utils::enumValueOf<NuboInfo::GameTitle>("ZINDO"), NuboInfo::GameTitle::ZINDO);
}

}  // namespace
}  // namespace nubo::core::common
