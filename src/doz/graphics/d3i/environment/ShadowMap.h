#pragma once

// A depth texture with the projection into it, supplied by the application to an environment.

namespace doz::math {
class Matrix4;
}

namespace doz::graphics::d3i::utils {
class TextureDescriptor;
}

namespace doz::graphics::d3i::environment {

class ShadowMap {
public:
    virtual ~ShadowMap() = default;
    virtual const math::Matrix4& getProjViewTrans() = 0;
    virtual const utils::TextureDescriptor& getDepthMap() = 0;
};

}  // namespace doz::graphics::d3i::environment
