/*
 * Declares the particle shader together with the Config that selects its variant and the uniforms
 * and setters it adds to those of DefaultShader. The variant is fixed when the program is
 * compiled, from the prefix that createPrefix() derives from the Config. Afterwards the shader's
 * own copy of the Config still supplies the default cull face and depth function and the
 * strictness towards unknown attributes. Calls go in the order constructor, init(), then begin(),
 * render() and end() for each pass.
 */
#pragma once

// The shader of the billboard and point-sprite batches: camera uniforms, one diffuse texture,
// blending and depth state from the material, and a "#define" prefix that chooses billboards
// (facing the screen or the view point) or point sprites. It disposes only a program it compiled.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "doz/graphics/d3i/shaders/ProgramShader.h"

namespace doz::graphics::glutils {
class ShaderProgram;
}
namespace doz::graphics::d3i {
class Material;
}

namespace doz::graphics::d3i::particles {

class ParticleShader : public shaders::ProgramShader {
public:
    // Matters only for billboards; createPrefix() ignores it for points.
    enum class AlignMode { Screen, ViewPoint };
    enum class ParticleType { Billboard, Point };

    class Config {
    public:
        Config() = default;
        explicit Config(AlignMode align) : align(align) {}
        explicit Config(ParticleType type) : type(type) {}
        Config(AlignMode align, ParticleType type) : align(align), type(type) {}
        // Custom sources leave align and type at their defaults, so the prefix still defines
        // billboard and screenFacing unless type or align is changed afterwards.
        Config(std::string vertexShader, std::string fragmentShader)
            : vertexShader(std::move(vertexShader)), fragmentShader(std::move(fragmentShader)) {}
        std::optional<std::string> vertexShader;
        std::optional<std::string> fragmentShader;
        // When false, the constructor throws on material attributes outside the implemented and
        // optional flags, and bindMaterial() throws on those it has no branch for.
        bool ignoreUnimplemented = true;
        // In this field and the next, -1 means not set, and the getters then return their built-in
        // value: getDefaultCullFace() gives 1029 for -1, but a stored 0 comes back as 0.
        int32_t defaultCullFace = -1;
        int32_t defaultDepthFunc = -1;
        AlignMode align = AlignMode::Screen;
        ParticleType type = ParticleType::Billboard;
    };

    class Inputs {
    public:
        using UniformPtr = std::shared_ptr<const Uniform>;
        static const UniformPtr& cameraRight();
        static const UniformPtr& cameraInvDirection();
        static const UniformPtr& screenWidth();
        static const UniformPtr& regionSize();
    };

    class Setters {
    public:
        using SetterPtr = std::shared_ptr<Setter>;
        static const SetterPtr& cameraRight();
        static const SetterPtr& cameraUp();
        static const SetterPtr& cameraInvDirection();
        static const SetterPtr& cameraPosition();
        static const SetterPtr& screenWidth();
        static const SetterPtr& worldViewTrans();
    };

    explicit ParticleShader(const Renderable& renderable);
    ParticleShader(const Renderable& renderable, const Config& config);
    ParticleShader(const Renderable& renderable, const Config& config, const std::string& prefix);
    ParticleShader(const Renderable& renderable, const Config& config, const std::string& prefix,
                   const std::string& vertexShader, const std::string& fragmentShader);
    /// A program the caller compiled and keeps.
    ParticleShader(const Renderable& renderable, const Config& config, glutils::ShaderProgram& program);
    ~ParticleShader() override;

    static const std::string& getDefaultVertexShader();
    static const std::string& getDefaultFragmentShader();
    static std::string createPrefix(const Renderable& renderable, const Config& config);

    using BaseShader::init;
    void init() override;
    bool canRender(const Renderable& renderable) override;
    // Identity only: two shaders built from the same Config are not equal.
    bool equals(const ParticleShader* other) const { return other == this; }
    void begin(Camera& camera, utils::RenderContext& context) override;
    using BaseShader::render;
    void render(Renderable& renderable) override;
    void end() override;
    int32_t getDefaultCullFace() const { return config.defaultCullFace == -1 ? 1029 : config.defaultCullFace; }
    // Takes effect when bindMaterial() next does its work, that is, on a change of material or
    // after end(), not for the material already bound. The same holds for the depth function.
    void setDefaultCullFace(int32_t face) { config.defaultCullFace = face; }
    int32_t getDefaultDepthFunc() const { return config.defaultDepthFunc == -1 ? 515 : config.defaultDepthFunc; }
    void setDefaultDepthFunc(int32_t function) { config.defaultDepthFunc = function; }

    static int64_t implementedFlags();
    static int64_t optionalAttributes();

protected:
    virtual void bindMaterial(Renderable& renderable);

    Config config;

private:
    ParticleShader(const Renderable& renderable, const Config& config, glutils::ShaderProgram* program,
                   std::unique_ptr<glutils::ShaderProgram> owned);

    // Includes the optional bits, so a raw material mask must have them added before it is
    // compared with this one.
    int64_t materialMask = 0;
    int64_t vertexMask = 0;
    // Borrowed, and null outside a begin() and end() pair; it marks the material whose state is
    // already applied.
    Material* currentMaterial = nullptr;
};

}  // namespace doz::graphics::d3i::particles
