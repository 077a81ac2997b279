// Particle-effect files made to cost far more than their size
// (tests/data/regressions/effects/README.md says what each does): each loads, or fails with a
// clear error, without a big allocation.

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/g2d/ParticleEffect.h"
#include "doz/graphics/g2d/ParticleEmitter.h"
#include "doz/utils/Exceptions.h"
#include "support/LargestAllocation.h"
#include "support/TempFolder.h"

namespace doz::graphics {
namespace {

using g2d::ParticleEffect;
using support::LargestAllocation;
using support::TempFolder;

// One mebibyte, about one byte for each particle that the million-particle block declares.
constexpr size_t kEffectAllocationLimit = size_t{1} << 20;

std::string effectRegressionPath(const std::string& name) {
    return std::string(DOZ_TEST_DATA_DIR) + "/regressions/effects/" + name;
}

TEST(HostileEffectsTest, AMillionParticleBlockLoadsWithoutMakingItsSlots) {
    const std::string block = TempFolder::readFile(effectRegressionPath("particle-million.p"));
    TempFolder folder;
    // The file itself, and 120 of its blocks in one file.
    std::string many;
    // Together the blocks declare 120 million particles, so making slots while loading would show
    // clearly.
    for (int32_t i = 0; i < 120; i++) many += block + "\n";
    TempFolder::writeFile(folder / "many.p", many);
    struct Case {
        std::string path;
        int32_t emitters;
    };
    for (const Case& c : {Case{effectRegressionPath("particle-million.p"), 1}, Case{folder / "many.p", 120}}) {
        SCOPED_TRACE(c.path);
        ParticleEffect effect;
        // Created after the file contents have been built, so that the large string above does not
        // count towards the load.
        LargestAllocation largest;
        effect.loadEmitters(files::FileHandle(c.path));
        // Where allocations cannot be measured only the limit is skipped; the other checks still
        // run.
        if (LargestAllocation::available()) {
            EXPECT_LT(largest.bytes(), kEffectAllocationLimit);
        }
        ASSERT_EQ(effect.getEmitters().size, c.emitters);
        for (int32_t i = 0; i < effect.getEmitters().size; i++) {
            EXPECT_EQ(effect.getEmitters().get(i)->getMaxParticleCount(), 1000000);
            // The declared maximum is kept as a number, while the particle list stays empty after
            // loading.
            EXPECT_TRUE(effect.getEmitters().get(i)->getParticles().empty());
        }
    }
}

TEST(HostileEffectsTest, ABlockCutAfterItsCountFailsCleanlyWithoutABigAllocation) {
    std::string block = TempFolder::readFile(effectRegressionPath("particle-million.p"));
    const size_t count = block.find("max: 1000000\n");
    // Stops here if the line is missing, because the erase below needs a valid position.
    ASSERT_NE(count, std::string::npos);
    // Erasing from just past the line to the end keeps the count as the last thing in the file.
    block.erase(count + std::string("max: 1000000\n").size());
    TempFolder folder;
    TempFolder::writeFile(folder / "cut.p", block);
    ParticleEffect effect;
    LargestAllocation largest;
    try {
        effect.loadEmitters(files::FileHandle(folder / "cut.p"));
        // ADD_FAILURE does not return, so the checks after the catch still run.
        ADD_FAILURE() << "a cut block loaded";
    } catch (const utils::RarIvedeziZeredoruv& failure) {
        EXPECT_EQ(std::string(failure.what()), "Error loading effect: " + (folder / "cut.p"));
        // Rethrowing a null exception pointer is undefined, so the test must stop if there is no
        // cause.
        ASSERT_TRUE(failure.cause());
        try {
            // An exception_ptr can only be looked into by throwing it again.
            std::rethrow_exception(failure.cause());
        } catch (const std::exception& cause) {
            // rfind with position 0 matches only at the start, so this is a prefix test; the rest
            // of the message is left open.
            EXPECT_EQ(std::string(cause.what()).rfind("Missing value: ", 0), 0u) << cause.what();
        }
    }
    if (LargestAllocation::available()) {
        EXPECT_LT(largest.bytes(), kEffectAllocationLimit);
    }
    // A failed load leaves no partly read emitter behind.
    EXPECT_EQ(effect.getEmitters().size, 0);
}

}  // namespace
}  // namespace doz::graphics
