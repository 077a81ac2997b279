// A game file written whole: a pipe that no one reads, standing where a secret belongs, fails the
// write at once and stays as it was.

#include "brisora/global/PrivateFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "doz/files/FileHandle.h"
#include "doz/io/IOException.h"
#include "support/TempFolder.h"

namespace brisora::global {
namespace {

TEST(PrivateFilesTest, ASecretWrittenOverAPipeNoOneReadsFailsWithoutWaiting) {
    doz::support::TempFolder folder;
    const std::string pipe = folder / "Brisora.credentials";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(writeWholeFile(doz::files::FileHandle(pipe), "token", FileAccess::OwnerOnly), doz::io::IOException);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

}  // namespace
}  // namespace brisora::global
