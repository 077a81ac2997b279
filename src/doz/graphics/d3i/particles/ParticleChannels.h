#pragma once

// The catalogue of particle channels: the shared descriptors (ids 0 to 12, handed out when the
// catalogue starts), the placeholder descriptors of the interpolation channels (each user sets a
// fresh id just before adding one), the offsets of their values, the initialisers, and the
// counter of local ids of one controller. Render thread only.

#include <cstdint>

#include "doz/graphics/d3i/particles/ParallelArray.h"

namespace doz::graphics::d3i::particles {

class ParticleChannels {
public:
    using ChannelDescriptor = ParallelArray::ChannelDescriptor;

    /// The next global id (13 once the descriptors below exist).
    static int32_t newGlobalId();
    static int32_t currentGlobalId();

    ParticleChannels() { resetIds(); }
    int32_t newId() { return currentId++; }
    void resetIds();

    static ChannelDescriptor& Life();
    static ChannelDescriptor& Position();
    static ChannelDescriptor& PreviousPosition();
    static ChannelDescriptor& Color();
    static ChannelDescriptor& TextureRegion();
    static ChannelDescriptor& Rotation2D();
    static ChannelDescriptor& Rotation3D();
    static ChannelDescriptor& Scale();
    static ChannelDescriptor& ModelInstance();
    static ChannelDescriptor& ParticleController();
    static ChannelDescriptor& Acceleration();
    static ChannelDescriptor& AngularVelocity2D();
    static ChannelDescriptor& AngularVelocity3D();
    static ChannelDescriptor& Interpolation();
    static ChannelDescriptor& Interpolation4();
    static ChannelDescriptor& Interpolation6();

    // Life
    static constexpr int32_t CurrentLifeOffset = 0, TotalLifeOffset = 1, LifePercentOffset = 2;
    // Color
    static constexpr int32_t RedOffset = 0, GreenOffset = 1, BlueOffset = 2, AlphaOffset = 3;
    // TextureRegion
    static constexpr int32_t UOffset = 0, VOffset = 1, U2Offset = 2, V2Offset = 3, HalfWidthOffset = 4,
                             HalfHeightOffset = 5;
    // Rotation2D
    static constexpr int32_t CosineOffset = 0, SineOffset = 1;
    // Position, Rotation3D
    static constexpr int32_t XOffset = 0, YOffset = 1, ZOffset = 2, WOffset = 3;
    // Interpolation
    static constexpr int32_t InterpolationStartOffset = 0, InterpolationDiffOffset = 1;
    static constexpr int32_t VelocityStrengthStartOffset = 0, VelocityStrengthDiffOffset = 1;
    // Interpolation4
    static constexpr int32_t VelocityThetaStartOffset = 0, VelocityThetaDiffOffset = 1, VelocityPhiStartOffset = 2,
                             VelocityPhiDiffOffset = 3;

    // The initialisers fill the whole backing array of a float channel.
    class ColorInitializer : public ParallelArray::ChannelInitializer {
    public:
        static ColorInitializer& get();
        void init(ParallelArray::Channel& channel) override;
    };
    class ScaleInitializer : public ParallelArray::ChannelInitializer {
    public:
        static ScaleInitializer& get();
        void init(ParallelArray::Channel& channel) override;
    };
    class Rotation2dInitializer : public ParallelArray::ChannelInitializer {
    public:
        static Rotation2dInitializer& get();
        void init(ParallelArray::Channel& channel) override;
    };
    class Rotation3dInitializer : public ParallelArray::ChannelInitializer {
    public:
        static Rotation3dInitializer& get();
        void init(ParallelArray::Channel& channel) override;
    };
    class TextureRegionInitializer : public ParallelArray::ChannelInitializer {
    public:
        static TextureRegionInitializer& get();
        void init(ParallelArray::Channel& channel) override;
    };

private:
    int32_t currentId = 0;
};

}  // namespace doz::graphics::d3i::particles
