// Image files made to break decoders (tests/data/regressions/images/README.md says what each
// does): every one fails with a clear error, without a sanitizer report and without a big
// allocation.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/graphics/glutils/KTXTextureData.h"
#include "doz/utils/Exceptions.h"
#include "support/LargestAllocation.h"

namespace doz::graphics {
namespace {

using utils::RarIvedeziZeredoruv;

files::FileHandle regression(const std::string& name) {
    return files::FileHandle(std::string(DOZ_TEST_DATA_DIR) + "/regressions/images/" + name);
}

/// The messages of a failure and of its causes, outermost first.
std::vector<std::string> messages(const std::function<void()>& action) {
    // An empty result means that the action threw nothing. An outermost exception of another type
    // is not caught here and fails the test by itself.
    std::vector<std::string> chain;
    try {
        action();
    } catch (const RarIvedeziZeredoruv& e) {
        chain.push_back(e.what());
        // Each turn throws the current cause again and replaces it with the next one. Reassigning
        // it inside the handler is fine, since the exception being handled lives until the handler
        // ends. A plain std::exception carries no cause, so it ends the chain.
        for (std::exception_ptr cause = e.cause(); cause;) {
            try {
                std::rethrow_exception(cause);
            } catch (const RarIvedeziZeredoruv& inner) {
                chain.push_back(inner.what());
                cause = inner.cause();
            } catch (const std::exception& inner) {
                chain.push_back(inner.what());
                cause = nullptr;
            }
        }
    }
    return chain;
}

TEST(HostileImagesTest, EachFailsCleanlyWithoutABigAllocation) {
    // These helpers return a closure and load nothing yet, so the work happens inside messages().
    // The name is captured by value because the helper's parameter is gone by then.
    auto decode = [](const std::string& name) { return [name] { Pixmap pixmap(regression(name)); }; };
    auto readCim = [](const std::string& name) { return [name] { PixmapIO::readCIM(regression(name)); }; };
    auto uploadKtx = [](const std::string& name) {
        return [name] {
            glutils::KTXTextureData data(regression(name), false);
            // The data has to be prepared before it is consumed; a failure in either step counts.
            data.prepare();
            data.consumeCustomData(GL20::GL_TEXTURE_2D);
        };
    };
    struct Case {
        std::string file;
        std::function<void()> load;
        std::string innermost;  // the start of the innermost message
    };
    // The CIM file that is only a header announces 268435456 bytes, which is 256 MiB, and must
    // fail without reserving them. The sides of 2147483647 are the largest signed 32-bit value,
    // and with 4 bytes for each pixel their product no longer fits a signed 64-bit integer.
    const std::vector<Case> cases{
        {"jpeg-huffman-count-overflow.jpg", decode("jpeg-huffman-count-overflow.jpg"), "Error loading pixmap: JPEG: "},
        {"jpeg-huffman-values-overwrite.jpg", decode("jpeg-huffman-values-overwrite.jpg"),
         "Error loading pixmap: JPEG: "},
        {"jpeg-undefined-huffman-table.jpg", decode("jpeg-undefined-huffman-table.jpg"),
         "Error loading pixmap: JPEG: "},
        {"jpeg-bit-reader-shift.jpg", decode("jpeg-bit-reader-shift.jpg"), "Error loading pixmap: JPEG: "},
        {"png-chunk-length-2gib.png", decode("png-chunk-length-2gib.png"), "Error loading pixmap: PNG: "},
        {"cim-size-product-overflow.cim", readCim("cim-size-product-overflow.cim"),
         "Unable to allocate memory for pixmap: 2147483647x2147483647, rgba8888"},
        {"cim-header-only-256mib.cim", readCim("cim-header-only-256mib.cim"),
         "CIM data ends after 0 of 268435456 pixel bytes"},
        {"ktx-level-size-overflow.ktx", uploadKtx("ktx-level-size-overflow.ktx"),
         "KTX file '" + regression("ktx-level-size-overflow.ktx").path() +
             "': level 0 of 2147483647x2147483647 pixels is too large"},
    };
    for (const Case& c : cases) {
        // A new measurement for each file, so one file's peak is not blamed on the next.
        support::LargestAllocation largest;
        const std::vector<std::string> chain = messages(c.load);
        // Guards the back() below, which needs a non-empty chain, and ends the test at the first
        // file that loads.
        ASSERT_FALSE(chain.empty()) << c.file << " loaded";
        // A prefix test: the JPEG and PNG cases fix only which decoder complained, not its full
        // reason.
        EXPECT_EQ(chain.back().rfind(c.innermost, 0), 0u) << c.file << ": " << chain.back();
        if (support::LargestAllocation::available()) {
            EXPECT_LT(largest.bytes(), size_t{1} << 20) << c.file;
        }
    }
}

}  // namespace
}  // namespace doz::graphics
