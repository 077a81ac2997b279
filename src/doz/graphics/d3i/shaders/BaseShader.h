#pragma once

// The base of the 3D shaders: a registry of named shader inputs (uniforms), each with an optional
// validator (does the input apply to the renderable the shader is made for) and an optional
// setter (writes its value once per pass or per renderable). init() looks the locations up in a
// compiled program and sorts the setters; a pass binds each renderable's mesh with the program's
// attribute locations and draws its mesh part. The program is borrowed (a subclass may own it).
// Render thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "doz/graphics/d3i/Attributes.h"
#include "doz/graphics/d3i/Shader.h"

namespace doz::graphics {
class Camera;
class Color;
class GLTexture;
class Mesh;
class VertexAttributes;
}  // namespace doz::graphics
namespace doz::graphics::glutils {
class ShaderProgram;
}
namespace doz::math {
class Matrix3;
class Matrix4;
class Vector2;
class Vector3;
}  // namespace doz::math

namespace doz::graphics::d3i::utils {
class TextureDescriptor;
}

namespace doz::graphics::d3i::shaders {

class BaseShader : public Shader {
public:
    class Validator {
    public:
        virtual ~Validator() = default;
        virtual bool validate(const BaseShader& shader, int32_t inputID, const Renderable* renderable) const = 0;
    };
    class Setter {
    public:
        virtual ~Setter() = default;
        virtual bool isGlobal(const BaseShader& shader, int32_t inputID) const = 0;
        /// Renderable and attributes are null for a global setter.
        virtual void set(BaseShader& shader, int32_t inputID, Renderable* renderable, Attributes* combinedAttributes) = 0;
    };
    class GlobalSetter : public Setter {
    public:
        bool isGlobal(const BaseShader&, int32_t) const override { return true; }
    };
    class LocalSetter : public Setter {
    public:
        bool isGlobal(const BaseShader&, int32_t) const override { return false; }
    };
    /// An input that applies when the material holds every bit of materialMask, the environment
    /// every bit of environmentMask, and the two together every bit of overallMask.
    class Uniform : public Validator {
    public:
        Uniform(std::string alias, int64_t materialMask, int64_t environmentMask, int64_t overallMask)
            : alias(std::move(alias)), materialMask(materialMask), environmentMask(environmentMask),
              overallMask(overallMask) {}
        Uniform(std::string alias, int64_t materialMask, int64_t environmentMask)
            : Uniform(std::move(alias), materialMask, environmentMask, 0) {}
        Uniform(std::string alias, int64_t overallMask) : Uniform(std::move(alias), 0, 0, overallMask) {}
        explicit Uniform(std::string alias) : Uniform(std::move(alias), 0, 0, 0) {}
        bool validate(const BaseShader& shader, int32_t inputID, const Renderable* renderable) const override;

        const std::string alias;
        const int64_t materialMask;
        const int64_t environmentMask;
        const int64_t overallMask;
    };

    BaseShader() = default;
    BaseShader(const BaseShader&) = delete;
    BaseShader& operator=(const BaseShader&) = delete;

    /// The input's id; a known alias takes the new validator and setter. Validators and setters
    /// are shared with the caller. RarIvedeziZeredoruv "Cannot register an uniform after
    /// initialization" once initialised.
    int32_t registerInput(const std::string& alias, std::shared_ptr<const Validator> validator,
                          std::shared_ptr<Setter> setter);
    int32_t registerInput(const std::string& alias, std::shared_ptr<const Validator> validator) {
        return registerInput(alias, std::move(validator), nullptr);
    }
    int32_t registerInput(const std::string& alias, std::shared_ptr<Setter> setter) {
        return registerInput(alias, nullptr, std::move(setter));
    }
    int32_t registerInput(const std::string& alias) { return registerInput(alias, nullptr, nullptr); }
    int32_t registerInput(const std::shared_ptr<const Uniform>& uniform, std::shared_ptr<Setter> setter);
    int32_t registerInput(const std::shared_ptr<const Uniform>& uniform) { return registerInput(uniform, nullptr); }
    int32_t getUniformID(const std::string& alias) const;
    const std::string& getUniformAlias(int32_t id) const;

    using Shader::init;
    /// Looks the inputs up in the compiled program. The renderable, possibly null, decides which
    /// inputs apply and which vertex attribute locations are recorded.
    void init(glutils::ShaderProgram& program, const Renderable* renderable);
    void begin(Camera& camera, utils::RenderContext& context) override;
    /// Skips a renderable whose world transform is flat (zero 3x3 determinant).
    void render(Renderable& renderable) override;
    virtual void render(Renderable& renderable, Attributes& combinedAttributes);
    void end() override;
    void dispose() override;
    bool has(int32_t inputID) const;
    int32_t loc(int32_t inputID) const;

    bool set(int32_t uniform, const math::Matrix4& value);
    bool set(int32_t uniform, const math::Matrix3& value);
    bool set(int32_t uniform, const math::Vector3& value);
    bool set(int32_t uniform, const math::Vector2& value);
    bool set(int32_t uniform, const Color& value);
    bool set(int32_t uniform, float value);
    bool set(int32_t uniform, float v1, float v2);
    bool set(int32_t uniform, float v1, float v2, float v3);
    bool set(int32_t uniform, float v1, float v2, float v3, float v4);
    bool set(int32_t uniform, int32_t value);
    bool set(int32_t uniform, int32_t v1, int32_t v2);
    bool set(int32_t uniform, int32_t v1, int32_t v2, int32_t v3);
    bool set(int32_t uniform, int32_t v1, int32_t v2, int32_t v3, int32_t v4);
    bool set(int32_t uniform, const utils::TextureDescriptor& textureDesc);
    bool set(int32_t uniform, GLTexture& texture);

    glutils::ShaderProgram* program = nullptr;
    utils::RenderContext* context = nullptr;
    Camera* camera = nullptr;

private:
    void checkInputID(int32_t inputID) const;
    std::vector<int32_t>& attributeLocations(const VertexAttributes& vertexAttributes,
                                             const std::unordered_map<int32_t, int32_t>& table,
                                             std::vector<int32_t>& out);

    std::vector<std::string> uniforms;
    std::vector<std::shared_ptr<const Validator>> validators;
    std::vector<std::shared_ptr<Setter>> setters;
    std::vector<int32_t> locations;
    bool initialized = false;
    std::vector<int32_t> globalUniforms;
    std::vector<int32_t> localUniforms;
    std::unordered_map<int32_t, int32_t> attributes;
    std::unordered_map<int32_t, int32_t> instancedAttributes;
    Mesh* currentMesh = nullptr;
    std::vector<int32_t> tempArray;
    std::vector<int32_t> tempArray2;
    bool hasInstancedLocations = false;
    Attributes combinedAttributes;
};

}  // namespace doz::graphics::d3i::shaders
