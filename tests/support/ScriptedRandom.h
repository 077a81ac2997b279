#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"

namespace doz::support {

/// A shared generator that hands out queued values, so a test chooses exactly what the random
/// functions see, can check how many draws were taken and records the bound of every
/// nextInt(n). A draw beyond its queue, or of a kind with no queue, fails the test.
class ScriptedRandom : public math::RandomBase {
public:
    std::deque<int32_t> ints;  // nextInt() and nextInt(n)
    std::deque<int64_t> longs;
    std::deque<float> floats;
    std::deque<bool> bools;
    std::vector<int32_t> bounds;

    /// Installs a new script as the shared generator and returns it; the shared generator owns it.
    static ScriptedRandom& install(std::initializer_list<float> floats = {}) {
        auto owned = std::make_unique<ScriptedRandom>();
        ScriptedRandom& script = *owned;
        script.floats.assign(floats);
        math::MathUtils::setGenerator(std::move(owned));
        return script;
    }

    bool nextBoolean() override { return take(bools); }
    void nextBytes(std::span<int8_t>) override { unexpected("nextBytes"); }
    double nextDouble() override { return unexpected("nextDouble"), 0; }
    float nextFloat() override { return take(floats); }
    int32_t nextInt() override { return take(ints); }
    int32_t nextInt(int32_t n) override {
        bounds.push_back(n);
        return take(ints);
    }
    int64_t nextLong() override { return take(longs); }
    void setSeed(int64_t) override {}

protected:
    int32_t next(int32_t) override { return unexpected("next"), 0; }

private:
    template <typename T>
    static T take(std::deque<T>& queue) {
        if (queue.empty()) {
            ADD_FAILURE() << "generator drawn more often than scripted";
            return T{};
        }
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    static void unexpected(const char* draw) { ADD_FAILURE() << "unexpected draw: " << draw; }
};

}  // namespace doz::support
