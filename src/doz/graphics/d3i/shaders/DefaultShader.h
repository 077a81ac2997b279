/*
 * Feeds a shader program from the camera, a renderable and its attributes. Inputs describes the
 * uniforms, Setters holds objects that write values into them, and the u_ fields keep the ids
 * under which one shader registered them. A constructor takes a renderable and usually a Config;
 * createPrefix() turns such a pair into the text that specialises the program, unless the caller
 * supplies a prefix or a finished program. After that init() comes first, then passes made of
 * begin(), render() calls and end().
 */
#pragma once

// The standard 3D shader: draws renderables with a material (colours, textures, shininess,
// blending, alpha test, culling, depth test) under an environment (ambient light, directional,
// point and spot lights, fog, a shadow map) and with optional skinning. One instance serves one
// kind of renderable: its program is the default sources behind a block of "#define" lines chosen
// from that renderable, and canRender() tells whether another renderable fits the same program.
// Render thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/graphics/d3i/environment/AmbientCubemap.h"
#include "doz/graphics/d3i/environment/DirectionalLight.h"
#include "doz/graphics/d3i/environment/PointLight.h"
#include "doz/graphics/d3i/environment/SpotLight.h"
#include "doz/graphics/d3i/shaders/ProgramShader.h"

namespace doz::graphics::d3i::shaders {

class DefaultShader : public ProgramShader {
public:
    // Plain data that checks nothing itself: a count out of range is reported when createPrefix()
    // runs. The light and bone counts shape the program's text, while the two defaults at the end
    // are looked up through getters and can still change on a live shader.
    class Config {
    public:
        Config() = default;
        // Both strings are taken by value and moved into the optionals, so the two sources count
        // as present even when they are empty.
        Config(std::string vertexShader, std::string fragmentShader)
            : vertexShader(std::move(vertexShader)), fragmentShader(std::move(fragmentShader)) {}
        /// None: the default sources.
        std::optional<std::string> vertexShader;
        std::optional<std::string> fragmentShader;
        // These counts are slots in the program, not limits on the environment. With 2 directional
        // slots, a third directional light gets no slot and is folded into the ambient cubemap by
        // Setters::ACubemap.
        int32_t numDirectionalLights = 2;
        int32_t numPointLights = 5;
        // Spot lights beyond their slots are not folded in: ACubemap takes offsets for directional
        // and point lights only. With the default of 0, a spot light therefore has no slot and no
        // fallback there.
        int32_t numSpotLights = 0;
        // Sizes the matrix buffer too: 12 bones need 12 * 16 = 192 floats in Setters::Bones.
        int32_t numBones = 12;
        int32_t numBoneWeights = 4;
        bool ignoreUnimplemented = true;
        /// -1: DefaultShader::defaultCullFace.
        int32_t defaultCullFace = -1;
        /// -1: DefaultShader::defaultDepthFunc.
        int32_t defaultDepthFunc = -1;
    };

    /// The standard inputs: each uniform's alias and the attribute types that make it apply.
    class Inputs {
    public:
        using UniformPtr = std::shared_ptr<const Uniform>;
        // The accessors return a reference to a shared pointer to a const Uniform, so one
        // description can serve many shaders and none of them can alter it through that pointer.
        static const UniformPtr& projTrans();
        static const UniformPtr& viewTrans();
        static const UniformPtr& projViewTrans();
        static const UniformPtr& cameraPosition();
        static const UniformPtr& cameraDirection();
        static const UniformPtr& cameraUp();
        static const UniformPtr& cameraNearFar();
        static const UniformPtr& worldTrans();
        static const UniformPtr& viewWorldTrans();
        static const UniformPtr& projViewWorldTrans();
        static const UniformPtr& normalMatrix();
        // Setters has no shared accessor to match this one: a Setters::Bones owns a buffer sized
        // for one bone count, so a shader needs an instance made for its own count.
        static const UniformPtr& bones();
        static const UniformPtr& shininess();
        // Setters has no entry for opacity, nor for alphaTest() below, so no shared setter writes
        // these two values.
        static const UniformPtr& opacity();
        static const UniformPtr& diffuseColor();
        static const UniformPtr& diffuseTexture();
        static const UniformPtr& diffuseUVTransform();
        static const UniformPtr& specularColor();
        static const UniformPtr& specularTexture();
        static const UniformPtr& specularUVTransform();
        static const UniformPtr& emissiveColor();
        static const UniformPtr& emissiveTexture();
        static const UniformPtr& emissiveUVTransform();
        static const UniformPtr& reflectionColor();
        static const UniformPtr& reflectionTexture();
        static const UniformPtr& reflectionUVTransform();
        static const UniformPtr& normalTexture();
        static const UniformPtr& normalUVTransform();
        static const UniformPtr& ambientTexture();
        static const UniformPtr& ambientUVTransform();
        static const UniformPtr& alphaTest();
        // The matching setter is an ACubemap instance rather than a shared one, because its
        // offsets depend on how many light slots the shader has.
        static const UniformPtr& ambientCube();
        static const UniformPtr& dirLights();
        static const UniformPtr& pointLights();
        static const UniformPtr& spotLights();
        static const UniformPtr& environmentCubemap();
    };

    /// The shared setters of the standard inputs.
    class Setters {
    public:
        using SetterPtr = std::shared_ptr<Setter>;
        // A setter handed out here can serve many shaders, so it must not hold anything that
        // belongs to one shader's configuration. State of that kind goes into a separate instance,
        // as Bones and ACubemap do.
        static const SetterPtr& projTrans();
        static const SetterPtr& viewTrans();
        static const SetterPtr& projViewTrans();
        static const SetterPtr& cameraPosition();
        static const SetterPtr& cameraDirection();
        static const SetterPtr& cameraUp();
        static const SetterPtr& cameraNearFar();
        static const SetterPtr& worldTrans();
        static const SetterPtr& viewWorldTrans();
        static const SetterPtr& projViewWorldTrans();
        static const SetterPtr& normalMatrix();
        static const SetterPtr& shininess();
        static const SetterPtr& diffuseColor();
        static const SetterPtr& diffuseTexture();
        static const SetterPtr& diffuseUVTransform();
        static const SetterPtr& specularColor();
        static const SetterPtr& specularTexture();
        static const SetterPtr& specularUVTransform();
        static const SetterPtr& emissiveColor();
        static const SetterPtr& emissiveTexture();
        static const SetterPtr& emissiveUVTransform();
        static const SetterPtr& reflectionColor();
        static const SetterPtr& reflectionTexture();
        static const SetterPtr& reflectionUVTransform();
        static const SetterPtr& normalTexture();
        static const SetterPtr& normalUVTransform();
        static const SetterPtr& ambientTexture();
        static const SetterPtr& ambientUVTransform();
        static const SetterPtr& environmentCubemap();

        /// The skinning matrices: the renderable's bones, identity in the slots beyond them.
        class Bones : public LocalSetter {
        public:
            // Sixteen floats for each 4x4 matrix, zeroed at first and allocated once for the
            // setter's lifetime. The count must not be negative: the cast to size_t would turn it
            // into a huge size.
            explicit Bones(int32_t numBones) : bones(static_cast<size_t>(numBones) * 16) {}
            void set(BaseShader& shader, int32_t inputID, Renderable* renderable, Attributes* combinedAttributes) override;
            std::vector<float> bones;
        };

        /// The ambient light, with the directional and point lights beyond the shader's slots
        /// folded in as seen from the renderable.
        class ACubemap : public LocalSetter {
        public:
            // An offset is the index of the first light to fold in. With 2 directional and 5 point
            // slots, offsets of 2 and 5 leave directional lights 0 to 1 and point lights 0 to 4 to
            // the slots, so that no light is counted twice.
            ACubemap(int32_t dirLightsOffset, int32_t pointLightsOffset)
                : dirLightsOffset(dirLightsOffset), pointLightsOffset(pointLightsOffset) {}
            void set(BaseShader& shader, int32_t inputID, Renderable* renderable, Attributes* combinedAttributes) override;
            const int32_t dirLightsOffset;
            const int32_t pointLightsOffset;

        private:
            // Working storage that lives with the setter, so one instance must not serve two draws
            // at the same time.
            environment::AmbientCubemap cacheAmbientCubemap;
        };
    };

    /// Largest light, bone and bone-weight counts a configuration may ask for: they become array
    /// sizes and attribute names of the compiled program.
    static constexpr int32_t MAX_LIGHTS = 64;
    // At this limit the buffer in Setters::Bones holds 256 * 16 = 4096 floats.
    static constexpr int32_t MAX_BONES = 256;
    static constexpr int32_t MAX_BONE_WEIGHTS = 8;

    // Shared by the shaders whose Config leaves the value at -1. The getters read these two at the
    // time of the call, so a change here also reaches shaders that already exist.
    static int32_t defaultCullFace;
    static int32_t defaultDepthFunc;

    // The base class keeps the renderable's address, not a copy, so the renderable must stay alive
    // until init() has run.
    explicit DefaultShader(const Renderable& renderable);
    // The shader works from its own copy of the Config; later changes to the caller's object do
    // not reach it.
    DefaultShader(const Renderable& renderable, const Config& config);
    DefaultShader(const Renderable& renderable, const Config& config, const std::string& prefix);
    DefaultShader(const Renderable& renderable, const Config& config, const std::string& prefix,
                  const std::string& vertexShader, const std::string& fragmentShader);
    /// A program the caller compiled: the caller keeps it and disposes it.
    DefaultShader(const Renderable& renderable, const Config& config, glutils::ShaderProgram& program);
    ~DefaultShader() override;

    static const std::string& getDefaultVertexShader();
    static const std::string& getDefaultFragmentShader();
    /// The "#define" block for a renderable. IllegalArgumentException for a configuration whose
    /// counts are negative or beyond the limits above.
    static std::string createPrefix(const Renderable& renderable, const Config& config);

    using BaseShader::init;
    // This override would hide the base class's other init overloads, hence the using-declaration
    // above it. The one before render() does the same for the render overloads.
    void init() override;
    bool canRender(const Renderable& renderable) override;
    // Identity, not content: two shaders built from the same renderable and Config are still
    // unequal, and a null argument gives false.
    bool equals(const DefaultShader* other) const { return other == this; }
    void begin(Camera& camera, utils::RenderContext& context) override;
    using BaseShader::render;
    void render(Renderable& renderable, Attributes& combinedAttributes) override;
    void end() override;
    // The marker for "not set" is -1 because 0 is a real choice: RenderContext::setCullFace(0)
    // turns culling off. A Config value of 0 is therefore returned as it is, and -1 gives way to
    // the static default.
    int32_t getDefaultCullFace() const { return config.defaultCullFace == -1 ? defaultCullFace : config.defaultCullFace; }
    // Passing -1 goes back to the static default. The program does not depend on this value, so
    // nothing has to be compiled again.
    void setDefaultCullFace(int32_t cullFace) { config.defaultCullFace = cullFace; }
    // Here too 0 is a real choice, since RenderContext::setDepthTest(0) turns the depth test off.
    int32_t getDefaultDepthFunc() const { return config.defaultDepthFunc == -1 ? defaultDepthFunc : config.defaultDepthFunc; }
    void setDefaultDepthFunc(int32_t depthFunc) { config.defaultDepthFunc = depthFunc; }

    // Input ids (-1: not registered).
    int32_t u_projTrans = -1, u_viewTrans = -1, u_projViewTrans = -1, u_cameraPosition = -1, u_cameraDirection = -1,
            u_cameraUp = -1, u_cameraNearFar = -1, u_time = -1, u_worldTrans = -1, u_viewWorldTrans = -1,
            u_projViewWorldTrans = -1, u_normalMatrix = -1, u_bones = -1, u_shininess = -1, u_opacity = -1,
            u_diffuseColor = -1, u_diffuseTexture = -1, u_diffuseUVTransform = -1, u_specularColor = -1,
            u_specularTexture = -1, u_specularUVTransform = -1, u_emissiveColor = -1, u_emissiveTexture = -1,
            u_emissiveUVTransform = -1, u_reflectionColor = -1, u_reflectionTexture = -1,
            u_reflectionUVTransform = -1, u_normalTexture = -1, u_normalUVTransform = -1, u_ambientTexture = -1,
            u_ambientUVTransform = -1, u_alphaTest = -1;

protected:
    virtual void bindMaterial(Attributes& attributes);
    virtual void bindLights(Renderable& renderable, Attributes& attributes);

    int32_t u_ambientCubemap = -1, u_environmentCubemap = -1, u_dirLights0color = -1, u_dirLights0direction = -1,
            u_dirLights1color = -1, u_pointLights0color = -1, u_pointLights0position = -1,
            u_pointLights0intensity = -1, u_pointLights1color = -1, u_spotLights0color = -1,
            u_spotLights0position = -1, u_spotLights0intensity = -1, u_spotLights0direction = -1,
            u_spotLights0cutoffAngle = -1, u_spotLights0exponent = -1, u_spotLights1color = -1, u_fogColor = -1,
            u_shadowMapProjViewTrans = -1, u_shadowTexture = -1, u_shadowPCFOffset = -1;

    // Places of the fields inside a uniform array of structs: the array's start, the offset of a
    // field within an element, and the distance between elements. With a start of 10, a size of 2
    // and a direction offset of 1, the direction of light 1 is at 10 + 1 * 2 + 1 = 13.
    int32_t dirLightsLoc = -1, dirLightsColorOffset = 0, dirLightsDirectionOffset = 0, dirLightsSize = 0;
    // The intensity offset starts at -1 while its siblings start at 0, because 0 is a valid offset
    // and could not express that the field is absent. The spot lights below follow the same rule.
    int32_t pointLightsLoc = -1, pointLightsColorOffset = 0, pointLightsPositionOffset = 0,
            pointLightsIntensityOffset = -1, pointLightsSize = 0;
    int32_t spotLightsLoc = -1, spotLightsColorOffset = 0, spotLightsPositionOffset = 0, spotLightsDirectionOffset = 0,
            spotLightsIntensityOffset = -1, spotLightsCutoffAngleOffset = 0, spotLightsExponentOffset = 0,
            spotLightsSize = 0;

    bool lighting = false;
    bool environmentCubemap = false;
    // Lights are held by value, so a change to an environment's own light does not show in these
    // lists until it is copied again.
    std::vector<environment::DirectionalLight> directionalLights;
    std::vector<environment::PointLight> pointLights;
    std::vector<environment::SpotLight> spotLights;
    int64_t attributesMask = 0;
    // The public setters touch only the cull-face and depth-function defaults. The counts have to
    // keep matching the compiled program and must stay as they were at construction.
    Config config;

private:
    // Takes both forms of program, as the base constructor does: a non-null `owned` wins over
    // `program`, and with a null `owned` the caller's pointer is used.
    DefaultShader(const Renderable& renderable, const Config& config, glutils::ShaderProgram* program,
                  std::unique_ptr<glutils::ShaderProgram> owned);

    int64_t vertexMask = 0;
    int32_t textureCoordinates = 0;
    std::vector<int32_t> boneWeightsLocations;
    float time = 0;
    bool lightsSet = false;
};

}  // namespace doz::graphics::d3i::shaders
