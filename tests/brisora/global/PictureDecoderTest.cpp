/*
 * Decodes real PNG files through PictureDecoder and checks who receives each picture, how often
 * and with which outcome. start() hands over the files and a number of workers, take() gives out
 * one picture by its path, and stop() drops what is left. Two of the cases repeat themselves with
 * and without workers, because the result must not depend on which thread did the decoding.
 */
#include "brisora/global/PictureDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/graphics/Pixmap.h"
#include "doz/utils/Exceptions.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "support/TempFolder.h"

namespace brisora::global {
namespace {

using doz::files::FileHandle;

/// Pictures 0 to count - 1 in a folder: picture n is n + 1 pixels wide, every pixel of colour
/// pictureDecoderColour(n).
class PictureDecoderTest : public ::testing::Test {
protected:
    static int32_t pictureDecoderColour(int32_t n) {
        // Counts the top byte up, so picture 1 is 0x112030FF and picture 5 is 0x152030FF. The sum
        // is done unsigned, where wrapping is defined, and converted at the end.
        return static_cast<int32_t>(0x102030FFu + static_cast<uint32_t>(n) * 0x01000000u);
    }

    std::vector<FileHandle> pictures(int32_t count) {
        std::vector<FileHandle> files;
        for (int32_t n = 0; n < count; ++n) {
            const std::string path = folder / ("picture" + std::to_string(n) + ".png");
            doz::graphics::g2d::testing::writePng(path, n + 1, 2,
                                                  [n](int32_t, int32_t) { return pictureDecoderColour(n); });
            files.emplace_back(path);
        }
        return files;
    }

    doz::support::TempFolder folder;
};

TEST_F(PictureDecoderTest, HandsOutEveryPictureOnceWithItsPixelsWhoeverDecodesIt) {
    // No workers: the taker decodes each; one or three: the workers race the taker.
    for (const int32_t workers : {0, 1, 3}) {
        PictureDecoder decoder;
        const std::vector<FileHandle> files = pictures(6);
        decoder.start(files, workers, {});
        EXPECT_TRUE(decoder.running());
        // Taken out of order: each by its own path.
        for (const int32_t n : {3, 0, 5, 1, 2, 4}) {
            // A new handle with the same path, so the match cannot rest on the identity of the
            // object given to start().
            const auto pixmap = decoder.take(FileHandle(files[n].path()));
            ASSERT_NE(pixmap, nullptr) << workers << " workers, picture " << n;
            EXPECT_EQ(pixmap->getWidth(), n + 1) << workers;
            // The bottom right pixel: picture n is n + 1 wide and 2 high, so column n in row 1 is
            // the last one.
            EXPECT_EQ(pixmap->getPixel(n, 1), pictureDecoderColour(n)) << workers;
            EXPECT_EQ(decoder.take(files[n]), nullptr) << "taken once: " << workers;
        }
        EXPECT_EQ(decoder.take(FileHandle(folder / "other.png")), nullptr) << "never given";
        decoder.stop();
        EXPECT_FALSE(decoder.running());
    }
}

TEST_F(PictureDecoderTest, ABrokenPictureFailsAtItsTakerOnceAndTheOthersStillCome) {
    std::vector<FileHandle> files = pictures(2);
    doz::support::TempFolder::writeFile(folder / "broken.png", "\x89PNG not really");
    // The list is now picture 0, broken, picture 1, missing, which is why files[2] below is a good
    // picture.
    files.insert(files.begin() + 1, FileHandle(folder / "broken.png"));
    files.emplace_back(folder / "missing.png");
    // The failure the picture met, not a null that has the caller decode it again.
    const auto failureOf = [](PictureDecoder& decoder, const FileHandle& file) -> std::string {
        // Tells three outcomes apart for the checks: an exception gives its message, while a
        // picture or a null both give "handed out".
        try {
            decoder.take(file);
        } catch (const doz::utils::RarIvedeziZeredoruv& e) {
            return e.what();
        }
        return "handed out";
    };
    for (const int32_t workers : {0, 2}) {
        PictureDecoder decoder;
        decoder.start(files, workers, {});
        EXPECT_EQ(failureOf(decoder, files[1]), "Couldn't load file: " + files[1].path()) << workers;
        // Null and not a second exception: the failed entry is used up just like a picture that
        // was taken.
        EXPECT_EQ(decoder.take(files[1]), nullptr) << "its failure is told once: " << workers;
        EXPECT_EQ(failureOf(decoder, files[3]), "Couldn't load file: " + files[3].path()) << workers;
        EXPECT_NE(decoder.take(files[0]), nullptr) << workers;
        EXPECT_NE(decoder.take(files[2]), nullptr) << workers;
    }
}

TEST_F(PictureDecoderTest, AfterStopNothingIsHandedOutAndAStartBeginsAnew) {
    const std::vector<FileHandle> files = pictures(4);
    PictureDecoder decoder;
    EXPECT_EQ(decoder.take(files[0]), nullptr) << "not started";
    decoder.start(files, 2, {});
    EXPECT_NE(decoder.take(files[0]), nullptr);
    decoder.stop();
    EXPECT_EQ(decoder.take(files[1]), nullptr) << "the pictures not taken went with the stop";
    // The same decoder starts again with just one file, the one refused after the stop. It is
    // handed out now, while files[2], given to the first start, is not carried over.
    decoder.start({files[1]}, 2, {});
    EXPECT_NE(decoder.take(files[1]), nullptr);
    EXPECT_EQ(decoder.take(files[2]), nullptr) << "not given this time";
}

}  // namespace
}  // namespace brisora::global
