#pragma once

#include <cstdint>
#include <span>

namespace doz::math {

/// The random-number generator interface: anything that stands in for the engine's shared
/// generator derives from it. A generator is not safe for use by two threads at once.
class RandomBase {
public:
    virtual ~RandomBase() = default;

    virtual bool nextBoolean() = 0;
    virtual void nextBytes(std::span<int8_t> bytes) = 0;
    virtual double nextDouble() = 0;
    virtual float nextFloat() = 0;
    /// Standard normal value by the polar method over nextDouble(); the second value of each
    /// pair is kept for the next call.
    virtual double nextGaussian();
    virtual int32_t nextInt() = 0;
    /// 0 <= result < n.
    virtual int32_t nextInt(int32_t n) = 0;
    virtual int64_t nextLong() = 0;
    virtual void setSeed(int64_t seed) = 0;

protected:
    RandomBase() = default;
    RandomBase(const RandomBase&) = default;
    RandomBase& operator=(const RandomBase&) = default;

    /// The low `bits` bits of one draw.
    virtual int32_t next(int32_t bits) = 0;

    /// Drops a kept normal value, so that a reseeded generator repeats its whole sequence.
    void forgetGaussian() { haveNextGaussian = false; }

private:
    double nextGaussian_ = 0.0;
    bool haveNextGaussian = false;
};

/// xorshift128+ generator with 128 bits of state, seeded through a 64-bit hash finaliser.
/// It allocates nothing; the same state always gives the same sequence.
class RandomXS128 : public RandomBase {
public:
    /// Seeded from the clock.
    RandomXS128();
    explicit RandomXS128(int64_t seed);
    RandomXS128(int64_t seed0, int64_t seed1);

    bool nextBoolean() override;
    void nextBytes(std::span<int8_t> bytes) override;
    /// [0, 1) with 53 random bits.
    double nextDouble() override;
    /// [0, 1) with 24 random bits.
    float nextFloat() override;
    int32_t nextInt() override;
    int32_t nextInt(int32_t n) override;
    int64_t nextLong() override;
    /// 0 <= result < n without bias; n <= 0 fails with IllegalArgumentException.
    virtual int64_t nextLong(int64_t n);
    /// Seed 0 is treated as the most negative long, so the state never becomes all zero.
    void setSeed(int64_t seed) override;
    /// Stores both state words unchanged.
    virtual void setState(int64_t seed0, int64_t seed1);
    /// seed0 for 0, seed1 for any other value.
    virtual int64_t getState(int32_t which) const;

protected:
    int32_t next(int32_t bits) override;

private:
    void seedFrom(int64_t seed);

    uint64_t seed0 = 0;
    uint64_t seed1 = 0;
};

}  // namespace doz::math
