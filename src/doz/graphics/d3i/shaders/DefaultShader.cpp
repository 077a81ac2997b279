/*
 * Draws renderables with a GLSL program whose #define lines are derived from one sample renderable
 * and a config. The constructors build that prefix, compile or borrow the program and register the
 * inputs; init then turns the locations of the light inputs into offsets and strides. canRender
 * accepts another renderable when its masks match those recorded from the sample. In a pass, begin
 * resets the cached lights, and each render applies material state, then lights, then the base
 * class's local setters and the draw. Lights that fit the configured counts go to their own
 * uniforms, while surplus directional and point lights are folded into an ambient cube.
 */
#include "doz/graphics/d3i/shaders/DefaultShader.h"

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/Graphics.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Camera.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/d3i/Environment.h"
#include "doz/graphics/d3i/Material.h"
#include "doz/graphics/d3i/Renderable.h"
#include "doz/graphics/d3i/attributes/BlendingAttribute.h"
#include "doz/graphics/d3i/attributes/ColorAttribute.h"
#include "doz/graphics/d3i/attributes/CubemapAttribute.h"
#include "doz/graphics/d3i/attributes/DepthTestAttribute.h"
#include "doz/graphics/d3i/attributes/FloatAttribute.h"
#include "doz/graphics/d3i/attributes/IntAttribute.h"
#include "doz/graphics/d3i/attributes/LightsAttributes.h"
#include "doz/graphics/d3i/attributes/TextureAttribute.h"
#include "doz/graphics/d3i/environment/ShadowMap.h"
#include "doz/graphics/d3i/utils/RenderContext.h"
#include "doz/graphics/d3i/utils/TextureBinder.h"
#include "doz/graphics/d3i/utils/TextureDescriptor.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/math/Matrix3.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::shaders {

int32_t DefaultShader::defaultCullFace = 1029;
int32_t DefaultShader::defaultDepthFunc = 515;

namespace {

using attributes::BlendingAttribute;
using attributes::ColorAttribute;
using attributes::CubemapAttribute;
using attributes::DepthTestAttribute;
using attributes::FloatAttribute;
using attributes::IntAttribute;
using attributes::TextureAttribute;

// Types the constructor accepts when ignoreUnimplemented is off. A type outside this set and the
// optional one makes it throw.
int64_t defaultShaderImplementedFlags() {
    return BlendingAttribute::Type | TextureAttribute::Diffuse | ColorAttribute::Diffuse | ColorAttribute::Specular |
           FloatAttribute::Shininess;
}

// These bits are added to both sides of the comparison in canRender, so a material with a CullFace
// attribute and one without can share a shader. bindMaterial falls back to defaults when they are
// absent.
int64_t defaultShaderOptionalAttributes() { return IntAttribute::CullFace | DepthTestAttribute::Type; }

// One object shared by every caller in this file. The next combineShaderAttributes call overwrites
// it, so a returned reference must be used up before then, and on one thread.
Attributes& defaultShaderTmpAttributes() {
    static Attributes attributes;
    return attributes;
}

Attributes& combineShaderAttributes(const Renderable& renderable) {
    Attributes& result = defaultShaderTmpAttributes();
    result.clear();
    // Environment first and material second, the same order BaseShader::render uses to combine
    // them at draw time.
    if (renderable.environment != nullptr) result.set(renderable.environment->list());
    if (renderable.material != nullptr) result.set(renderable.material->list());
    return result;
}

// Works from the masks alone, without merging attribute lists, which keeps canRender cheap and
// leaves the shared temporary untouched.
int64_t combineShaderAttributeMasks(const Renderable& renderable) {
    int64_t mask = 0;
    if (renderable.environment != nullptr) mask |= renderable.environment->getMask();
    if (renderable.material != nullptr) mask |= renderable.material->getMask();
    return mask;
}

// andFlags wants every bit of flag and orFlags at least one. For mask 4 and flag 6, andFlags gives
// false (4 is not 6) and orFlags gives true.
bool andFlags(int64_t mask, int64_t flag) { return (mask & flag) == flag; }
bool orFlags(int64_t mask, int64_t flag) { return (mask & flag) != 0; }

void checkShaderCount(const char* name, int32_t value, int32_t max) {
    // Both ends are allowed: with max 5, the values 0 and 5 pass while -1 and 6 throw.
    if (value < 0 || value > max) {
        doz::utils::throwIllegalArgumentException(std::string(name) + " must be from 0 to " + std::to_string(max) +
                                                  ", not " + std::to_string(value));
    }
}

// The counts become array sizes and attribute names in the program's source.
void checkShaderConfig(const DefaultShader::Config& config) {
    checkShaderCount("numDirectionalLights", config.numDirectionalLights, DefaultShader::MAX_LIGHTS);
    checkShaderCount("numPointLights", config.numPointLights, DefaultShader::MAX_LIGHTS);
    checkShaderCount("numSpotLights", config.numSpotLights, DefaultShader::MAX_LIGHTS);
    checkShaderCount("numBones", config.numBones, DefaultShader::MAX_BONES);
    checkShaderCount("numBoneWeights", config.numBoneWeights, DefaultShader::MAX_BONE_WEIGHTS);
}

std::string readPackagedShader(const char* name) {
    // Resolved through the classpath, so Doz::files must be set before a default source is first
    // asked for.
    return Doz::files->classpath(std::string("doz/graphics/d3i/shaders/") + name).readString();
}

// Setters built from a function.
class DefaultShaderFunctionSetter : public BaseShader::Setter {
public:
    using Function = void (*)(BaseShader&, int32_t, Renderable*, Attributes*);
    // A plain function pointer holds no per-shader state, which lets one setter object serve many
    // shaders. State that differs per shader needs its own class, as with Bones and ACubemap.
    DefaultShaderFunctionSetter(bool global, Function function) : global(global), function(function) {}
    // BaseShader::init asks this once and files the input under the global or local list
    // accordingly.
    bool isGlobal(const BaseShader&, int32_t) const override { return global; }
    void set(BaseShader& shader, int32_t inputID, Renderable* renderable, Attributes* combined) override {
        function(shader, inputID, renderable, combined);
    }

private:
    bool global;
    Function function;
};

std::shared_ptr<BaseShader::Setter> makeShaderSetter(bool global, DefaultShaderFunctionSetter::Function function) {
    return std::make_shared<DefaultShaderFunctionSetter>(global, function);
}

// The type must be present in combined, as the result of get is dereferenced directly. For inputs
// with a mask, validation at init and the mask comparison in canRender uphold this.
template <typename A>
A& shaderAttribute(Attributes* combined, int64_t type) {
    return *combined->get<A>(type);
}

void setShaderUVTransform(BaseShader& shader, int32_t id, Attributes* combined, int64_t type) {
    const auto& ta = shaderAttribute<TextureAttribute>(combined, type);
    // Packed into one four-component uniform: offset in the first two components, scale in the
    // last two.
    shader.set(id, ta.offsetU, ta.offsetV, ta.scaleU, ta.scaleV);
}

void setShaderTexture(BaseShader& shader, int32_t id, Attributes* combined, int64_t type) {
    const auto& ta = shaderAttribute<TextureAttribute>(combined, type);
    // bind returns a texture unit as an integer, which is what a sampler uniform takes.
    shader.set(id, shader.context->textureBinder.bind(ta.textureDescription));
}

}  // namespace

// Inputs

#define DOZ_D3I_INPUT(name, ...)                                                             \
    const DefaultShader::Inputs::UniformPtr& DefaultShader::Inputs::name() {                \
        static const UniformPtr uniform = std::make_shared<const Uniform>(__VA_ARGS__);     \
        return uniform;                                                                      \
    }
// Each input is built on the first call of its function, so attribute type values are read then
// and not during static initialisation. A name alone applies to every renderable. A name with a
// type uses the overallMask constructor, so either the material or the environment may supply the
// attribute; u_shininess, for instance, is dropped at init when neither holds Shininess.
DOZ_D3I_INPUT(projTrans, "u_projTrans")
DOZ_D3I_INPUT(viewTrans, "u_viewTrans")
DOZ_D3I_INPUT(projViewTrans, "u_projViewTrans")
DOZ_D3I_INPUT(cameraPosition, "u_cameraPosition")
DOZ_D3I_INPUT(cameraDirection, "u_cameraDirection")
DOZ_D3I_INPUT(cameraUp, "u_cameraUp")
DOZ_D3I_INPUT(cameraNearFar, "u_cameraNearFar")
DOZ_D3I_INPUT(worldTrans, "u_worldTrans")
DOZ_D3I_INPUT(viewWorldTrans, "u_viewWorldTrans")
DOZ_D3I_INPUT(projViewWorldTrans, "u_projViewWorldTrans")
DOZ_D3I_INPUT(normalMatrix, "u_normalMatrix")
DOZ_D3I_INPUT(bones, "u_bones")
DOZ_D3I_INPUT(shininess, "u_shininess", FloatAttribute::Shininess)
DOZ_D3I_INPUT(opacity, "u_opacity", BlendingAttribute::Type)
DOZ_D3I_INPUT(diffuseColor, "u_diffuseColor", ColorAttribute::Diffuse)
DOZ_D3I_INPUT(diffuseTexture, "u_diffuseTexture", TextureAttribute::Diffuse)
DOZ_D3I_INPUT(diffuseUVTransform, "u_diffuseUVTransform", TextureAttribute::Diffuse)
DOZ_D3I_INPUT(specularColor, "u_specularColor", ColorAttribute::Specular)
DOZ_D3I_INPUT(specularTexture, "u_specularTexture", TextureAttribute::Specular)
DOZ_D3I_INPUT(specularUVTransform, "u_specularUVTransform", TextureAttribute::Specular)
DOZ_D3I_INPUT(emissiveColor, "u_emissiveColor", ColorAttribute::Emissive)
DOZ_D3I_INPUT(emissiveTexture, "u_emissiveTexture", TextureAttribute::Emissive)
DOZ_D3I_INPUT(emissiveUVTransform, "u_emissiveUVTransform", TextureAttribute::Emissive)
DOZ_D3I_INPUT(reflectionColor, "u_reflectionColor", ColorAttribute::Reflection)
DOZ_D3I_INPUT(reflectionTexture, "u_reflectionTexture", TextureAttribute::Reflection)
DOZ_D3I_INPUT(reflectionUVTransform, "u_reflectionUVTransform", TextureAttribute::Reflection)
DOZ_D3I_INPUT(normalTexture, "u_normalTexture", TextureAttribute::Normal)
DOZ_D3I_INPUT(normalUVTransform, "u_normalUVTransform", TextureAttribute::Normal)
DOZ_D3I_INPUT(ambientTexture, "u_ambientTexture", TextureAttribute::Ambient)
DOZ_D3I_INPUT(ambientUVTransform, "u_ambientUVTransform", TextureAttribute::Ambient)
DOZ_D3I_INPUT(alphaTest, "u_alphaTest")
DOZ_D3I_INPUT(ambientCube, "u_ambientCubemap")
DOZ_D3I_INPUT(dirLights, "u_dirLights")
DOZ_D3I_INPUT(pointLights, "u_pointLights")
DOZ_D3I_INPUT(spotLights, "u_spotLights")
DOZ_D3I_INPUT(environmentCubemap, "u_environmentCubemap")
#undef DOZ_D3I_INPUT

// Setters

#define DOZ_D3I_SETTER(name, global, body)                                                            \
    const DefaultShader::Setters::SetterPtr& DefaultShader::Setters::name() {                         \
        static const SetterPtr setter = makeShaderSetter(                                                   \
            global, [](BaseShader& shader, int32_t id, Renderable* renderable, Attributes* combined) { \
                (void)renderable, (void)combined;                                                     \
                body;                                                                                 \
            });                                                                                       \
        return setter;                                                                                \
    }
DOZ_D3I_SETTER(projTrans, true, shader.set(id, shader.camera->projection))
DOZ_D3I_SETTER(viewTrans, true, shader.set(id, shader.camera->view))
DOZ_D3I_SETTER(projViewTrans, true, shader.set(id, shader.camera->combined))
DOZ_D3I_SETTER(cameraPosition, true,
               shader.set(id, shader.camera->position.x, shader.camera->position.y, shader.camera->position.z,
                          1.1881f / (shader.camera->far * shader.camera->far)))
DOZ_D3I_SETTER(cameraDirection, true, shader.set(id, shader.camera->direction))
DOZ_D3I_SETTER(cameraUp, true, shader.set(id, shader.camera->up))
DOZ_D3I_SETTER(cameraNearFar, true, shader.set(id, shader.camera->near, shader.camera->far))
DOZ_D3I_SETTER(worldTrans, false, shader.set(id, renderable->worldTransform))
DOZ_D3I_SETTER(viewWorldTrans, false, {
    static math::Matrix4 temp;
    shader.set(id, temp.set(shader.camera->view).mul(renderable->worldTransform));
})
DOZ_D3I_SETTER(projViewWorldTrans, false, {
    static math::Matrix4 temp;
    shader.set(id, temp.set(shader.camera->combined).mul(renderable->worldTransform));
})
DOZ_D3I_SETTER(normalMatrix, false, {
    static math::Matrix3 temp;
    shader.set(id, temp.set(renderable->worldTransform).inv().transpose());
})
DOZ_D3I_SETTER(shininess, false, shader.set(id, shaderAttribute<FloatAttribute>(combined, FloatAttribute::Shininess).value))
DOZ_D3I_SETTER(diffuseColor, false, shader.set(id, shaderAttribute<ColorAttribute>(combined, ColorAttribute::Diffuse).color))
DOZ_D3I_SETTER(diffuseTexture, false, setShaderTexture(shader, id, combined, TextureAttribute::Diffuse))
DOZ_D3I_SETTER(diffuseUVTransform, false, setShaderUVTransform(shader, id, combined, TextureAttribute::Diffuse))
DOZ_D3I_SETTER(specularColor, false, shader.set(id, shaderAttribute<ColorAttribute>(combined, ColorAttribute::Specular).color))
DOZ_D3I_SETTER(specularTexture, false, setShaderTexture(shader, id, combined, TextureAttribute::Specular))
DOZ_D3I_SETTER(specularUVTransform, false, setShaderUVTransform(shader, id, combined, TextureAttribute::Specular))
DOZ_D3I_SETTER(emissiveColor, false, shader.set(id, shaderAttribute<ColorAttribute>(combined, ColorAttribute::Emissive).color))
DOZ_D3I_SETTER(emissiveTexture, false, setShaderTexture(shader, id, combined, TextureAttribute::Emissive))
DOZ_D3I_SETTER(emissiveUVTransform, false, setShaderUVTransform(shader, id, combined, TextureAttribute::Emissive))
DOZ_D3I_SETTER(reflectionColor, false, shader.set(id, shaderAttribute<ColorAttribute>(combined, ColorAttribute::Reflection).color))
DOZ_D3I_SETTER(reflectionTexture, false, setShaderTexture(shader, id, combined, TextureAttribute::Reflection))
DOZ_D3I_SETTER(reflectionUVTransform, false, setShaderUVTransform(shader, id, combined, TextureAttribute::Reflection))
DOZ_D3I_SETTER(normalTexture, false, setShaderTexture(shader, id, combined, TextureAttribute::Normal))
DOZ_D3I_SETTER(normalUVTransform, false, setShaderUVTransform(shader, id, combined, TextureAttribute::Normal))
DOZ_D3I_SETTER(ambientTexture, false, setShaderTexture(shader, id, combined, TextureAttribute::Ambient))
DOZ_D3I_SETTER(ambientUVTransform, false, setShaderUVTransform(shader, id, combined, TextureAttribute::Ambient))
DOZ_D3I_SETTER(environmentCubemap, false, {
    if (combined->has(CubemapAttribute::EnvironmentMap)) {
        // This input carries no mask, so validation does not prove the attribute is there and the
        // setter has to ask for itself. Without it the uniform keeps its earlier value.
        shader.set(id, shader.context->textureBinder.bind(
                           shaderAttribute<CubemapAttribute>(combined, CubemapAttribute::EnvironmentMap).textureDescription));
    }
})
#undef DOZ_D3I_SETTER

void DefaultShader::Setters::Bones::set(BaseShader& shader, int32_t inputID, Renderable* renderable, Attributes*) {
    // Stands in for slots the renderable has no matrix for, leaving vertices tied to them
    // untransformed by the bone.
    static const math::Matrix4 identity;
    // The buffer is flat with 16 floats per matrix, so k counts matrices. With room for 12 (192
    // floats) and a renderable with 2 bones, slots 0 and 1 are copied and 2 to 11 become identity.
    for (size_t k = 0; k * 16 < bones.size(); k++) {
        const math::Matrix4& source =
            renderable->bones != nullptr && k < renderable->bones->size() ? (*renderable->bones)[k] : identity;
        std::copy(std::begin(source.val), std::end(source.val), bones.begin() + static_cast<std::ptrdiff_t>(k * 16));
    }
    // The whole buffer is sent each time, so no matrix of the previously drawn renderable survives
    // in the program.
    shader.program->setUniformMatrix4fv(shader.loc(inputID), bones, 0, static_cast<int32_t>(bones.size()));
}

void DefaultShader::Setters::ACubemap::set(BaseShader& shader, int32_t inputID, Renderable* renderable,
                                           Attributes* combined) {
    // Six RGB vectors of full white, used when there is no environment to take light from.
    static const float ones[18] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    if (renderable->environment == nullptr) {
        shader.program->setUniform3fv(shader.loc(inputID), ones, 0, 18);
        return;
    }
    math::Vector3 position;
    // The light is gathered once per renderable, at the origin of its world transform, and not per
    // vertex.
    renderable->worldTransform.getTranslation(position);
    // Each call starts from black, so folded-in lights do not pile up from call to call.
    cacheAmbientCubemap.clear();
    if (combined->has(ColorAttribute::AmbientLight)) {
        // The ambient colour is laid down first, as the base to which the lights below are added.
        cacheAmbientCubemap.set(shaderAttribute<ColorAttribute>(combined, ColorAttribute::AmbientLight).color);
    }
    if (combined->has(attributes::DirectionalLightsAttribute::Type)) {
        const auto& lights =
            shaderAttribute<attributes::DirectionalLightsAttribute>(combined, attributes::DirectionalLightsAttribute::Type).lights;
        // Starts behind the lights that bindLights sends one by one, so no light counts twice.
        // With 2 configured and 5 in the environment, lights 0 and 1 have their own uniforms and
        // 2, 3 and 4 are added here. With 2 or fewer the loop does not run.
        for (size_t i = static_cast<size_t>(dirLightsOffset); i < lights.size(); i++) {
            cacheAmbientCubemap.add(lights[i]->color, lights[i]->direction);
        }
    }
    if (combined->has(attributes::PointLightsAttribute::Type)) {
        const auto& lights =
            shaderAttribute<attributes::PointLightsAttribute>(combined, attributes::PointLightsAttribute::Type).lights;
        for (size_t i = static_cast<size_t>(pointLightsOffset); i < lights.size(); i++) {
            // Besides colour and intensity, a point light needs both its own position and the
            // renderable's, since its direction and distance follow from the two.
            cacheAmbientCubemap.add(lights[i]->color, lights[i]->position, position, lights[i]->intensity);
        }
    }
    // Clamped once after the last light, so the limit acts on the sum and not on each step.
    cacheAmbientCubemap.clamp();
    shader.program->setUniform3fv(shader.loc(inputID), cacheAmbientCubemap.data, 0, 18);
}

// The shader

const std::string& DefaultShader::getDefaultVertexShader() {
    // Read on the first call and kept for the rest of the run, so later calls cost no file access
    // and the reference stays valid.
    static const std::string source = readPackagedShader("default.vertex.glsl");
    return source;
}

const std::string& DefaultShader::getDefaultFragmentShader() {
    // Cached in the same way as the vertex source.
    static const std::string source = readPackagedShader("default.fragment.glsl");
    return source;
}

// Turns the mesh's vertex mask, the combined attribute mask and the config into #define lines that
// switch on parts of the GLSL source. Since those choices are fixed at compile time, canRender has
// to compare the same masks later. The renderable must have a mesh.
std::string DefaultShader::createPrefix(const Renderable& renderable, const Config& config) {
    // Done before the counts are written into the text, so a value out of range throws here and
    // not as a GLSL compile error.
    checkShaderConfig(config);
    const Attributes& attributes = combineShaderAttributes(renderable);
    const int64_t a = attributes.getMask();
    const VertexAttributes& vertexAttributes = renderable.meshPart.mesh->getVertexAttributes();
    const int64_t v = vertexAttributes.getMask();
    std::string prefix;
    if (andFlags(v, 1)) prefix += "#define positionFlag\n";
    // Either of the two bits is enough for colour; andFlags with 6 would demand both.
    if (orFlags(v, 2 | 4)) prefix += "#define colorFlag\n";
    if (andFlags(v, 256)) prefix += "#define binormalFlag\n";
    if (andFlags(v, 128)) prefix += "#define tangentFlag\n";
    if (andFlags(v, 8)) prefix += "#define normalFlag\n";
    // Lighting needs an environment plus either normals or the tangent and binormal pair. A vertex
    // mask with bit 128 but not 256 fails the second test, as 128 & 384 is 128 and not 384. Fog,
    // shadow and environment cubemap flags depend on this block too.
    if ((andFlags(v, 8) || andFlags(v, 128 | 256)) && renderable.environment != nullptr) {
        prefix += "#define lightingFlag\n";
        prefix += "#define ambientCubemapFlag\n";
        prefix += "#define numDirectionalLights " + std::to_string(config.numDirectionalLights) + "\n";
        prefix += "#define numPointLights " + std::to_string(config.numPointLights) + "\n";
        prefix += "#define numSpotLights " + std::to_string(config.numSpotLights) + "\n";
        if (attributes.has(ColorAttribute::Fog)) prefix += "#define fogFlag\n";
        if (renderable.environment->shadowMap != nullptr) prefix += "#define shadowMapFlag\n";
        if (attributes.has(CubemapAttribute::EnvironmentMap)) prefix += "#define environmentCubemapFlag\n";
    }
    for (const VertexAttribute& attribute : vertexAttributes) {
        // One flag per texture unit in use: a mesh with units 0 and 1 yields texCoord0Flag and
        // texCoord1Flag.
        if (attribute.usage == 16) prefix += "#define texCoord" + std::to_string(attribute.unit) + "Flag\n";
    }
    if (renderable.bones != nullptr) {
        // Follows the configured count and not the mesh's own, so a mesh with fewer weights can
        // use the same program. begin supplies zeros for the rest.
        for (int32_t i = 0; i < config.numBoneWeights; i++) prefix += "#define boneWeight" + std::to_string(i) + "Flag\n";
    }
    if (andFlags(a, BlendingAttribute::Type)) prefix += "#define blendedFlag\n";
    const std::pair<int64_t, const char*> textures[] = {
        {TextureAttribute::Diffuse, "diffuse"}, {TextureAttribute::Specular, "specular"},
        {TextureAttribute::Normal, "normal"},   {TextureAttribute::Emissive, "emissive"},
        {TextureAttribute::Reflection, "reflection"}, {TextureAttribute::Ambient, "ambient"}};
    // Each texture present yields two lines, such as diffuseTextureFlag and diffuseTextureCoord.
    // Every kind samples with texCoord0, whatever other units the mesh has.
    for (const auto& [type, name] : textures) {
        if (andFlags(a, type)) {
            prefix += std::string("#define ") + name + "TextureFlag\n";
            prefix += std::string("#define ") + name + "TextureCoord texCoord0\n";
        }
    }
    if (andFlags(a, ColorAttribute::Diffuse)) prefix += "#define diffuseColorFlag\n";
    if (andFlags(a, ColorAttribute::Specular)) prefix += "#define specularColorFlag\n";
    if (andFlags(a, ColorAttribute::Emissive)) prefix += "#define emissiveColorFlag\n";
    if (andFlags(a, ColorAttribute::Reflection)) prefix += "#define reflectionColorFlag\n";
    if (andFlags(a, FloatAttribute::Shininess)) prefix += "#define shininessFlag\n";
    if (andFlags(a, FloatAttribute::AlphaTest)) prefix += "#define alphaTestFlag\n";
    // Left out for a count of 0, since GLSL does not allow an array of size zero. The constructor
    // registers u_bones under the same condition.
    if (renderable.bones != nullptr && config.numBones > 0) prefix += "#define numBones " + std::to_string(config.numBones) + "\n";
    return prefix;
}

// The public constructors form a chain in which each adds one missing piece: config, prefix,
// sources, then the compiled program. They end in the constructor that takes both a program
// pointer and an owner.
DefaultShader::DefaultShader(const Renderable& renderable) : DefaultShader(renderable, Config()) {}

DefaultShader::DefaultShader(const Renderable& renderable, const Config& config)
    : DefaultShader(renderable, config, createPrefix(renderable, config)) {}

DefaultShader::DefaultShader(const Renderable& renderable, const Config& config, const std::string& prefix)
    : DefaultShader(renderable, config, prefix, sourceOr(config.vertexShader, getDefaultVertexShader()),
                    sourceOr(config.fragmentShader, getDefaultFragmentShader())) {}

DefaultShader::DefaultShader(const Renderable& renderable, const Config& config, const std::string& prefix,
                             const std::string& vertexShader, const std::string& fragmentShader)
    : DefaultShader(renderable, config, nullptr, compile(prefix, vertexShader, fragmentShader)) {}

// The program is borrowed: no owner is passed, so the caller must keep it alive for as long as the
// shader is used.
DefaultShader::DefaultShader(const Renderable& renderable, const Config& config, glutils::ShaderProgram& program)
    : DefaultShader(renderable, config, &program, nullptr) {}

DefaultShader::DefaultShader(const Renderable& renderable, const Config& config, glutils::ShaderProgram* program,
                             std::unique_ptr<glutils::ShaderProgram> owned)
    : ProgramShader(renderable, program, std::move(owned)), config(config) {
    // Needed besides the check in createPrefix, because callers who bring their own prefix or
    // program bypass that one. It must precede the resize calls below, where a negative count cast
    // to size_t would become huge.
    checkShaderConfig(config);
    // The light inputs have no setters: init uses their locations to work out the array layout and
    // bindLights writes the values. Elements 0 and 1 are enough, as the gap between their colours
    // is the stride of the array.
    u_dirLights0color = registerInput(std::make_shared<const Uniform>("u_dirLights[0].color"));
    u_dirLights0direction = registerInput(std::make_shared<const Uniform>("u_dirLights[0].direction"));
    u_dirLights1color = registerInput(std::make_shared<const Uniform>("u_dirLights[1].color"));
    u_pointLights0color = registerInput(std::make_shared<const Uniform>("u_pointLights[0].color"));
    u_pointLights0position = registerInput(std::make_shared<const Uniform>("u_pointLights[0].position"));
    u_pointLights0intensity = registerInput(std::make_shared<const Uniform>("u_pointLights[0].intensity"));
    u_pointLights1color = registerInput(std::make_shared<const Uniform>("u_pointLights[1].color"));
    u_spotLights0color = registerInput(std::make_shared<const Uniform>("u_spotLights[0].color"));
    u_spotLights0position = registerInput(std::make_shared<const Uniform>("u_spotLights[0].position"));
    u_spotLights0intensity = registerInput(std::make_shared<const Uniform>("u_spotLights[0].intensity"));
    u_spotLights0direction = registerInput(std::make_shared<const Uniform>("u_spotLights[0].direction"));
    u_spotLights0cutoffAngle = registerInput(std::make_shared<const Uniform>("u_spotLights[0].cutoffAngle"));
    u_spotLights0exponent = registerInput(std::make_shared<const Uniform>("u_spotLights[0].exponent"));
    u_spotLights1color = registerInput(std::make_shared<const Uniform>("u_spotLights[1].color"));
    u_fogColor = registerInput(std::make_shared<const Uniform>("u_fogColor"));
    u_shadowMapProjViewTrans = registerInput(std::make_shared<const Uniform>("u_shadowMapProjViewTrans"));
    u_shadowTexture = registerInput(std::make_shared<const Uniform>("u_shadowTexture"));
    u_shadowPCFOffset = registerInput(std::make_shared<const Uniform>("u_shadowPCFOffset"));

    // Refers to the shared temporary, which createPrefix may have filled before. Nothing further
    // down in this constructor refills it.
    const Attributes& attributes = combineShaderAttributes(renderable);
    lighting = renderable.environment != nullptr;
    environmentCubemap = attributes.has(CubemapAttribute::EnvironmentMap);
    // Includes the optional bits, so canRender has to add them to the other renderable's mask
    // before comparing.
    attributesMask = attributes.getMask() | defaultShaderOptionalAttributes();
    const VertexAttributes& vertexAttributes = renderable.meshPart.mesh->getVertexAttributes();
    vertexMask = vertexAttributes.getMaskWithSizePacked();
    textureCoordinates = vertexAttributes.getTextureCoordinates();
    // The slots cache what was last uploaded, one per light the program can take. Without an
    // environment they stay empty.
    if (lighting) {
        directionalLights.resize(static_cast<size_t>(config.numDirectionalLights));
        pointLights.resize(static_cast<size_t>(config.numPointLights));
        spotLights.resize(static_cast<size_t>(config.numSpotLights));
    }
    // Clears the known bits and looks at what is left. With implemented bits 1, optional bits 2
    // and a mask of 11, the rest is 8 and the constructor throws.
    if (!config.ignoreUnimplemented &&
        (attributesMask & ~(defaultShaderImplementedFlags() | defaultShaderOptionalAttributes())) != 0) {
        doz::utils::throwRarIvedeziZeredoruv("Some attributes not implemented yet (" + std::to_string(attributesMask) + ")");
    }
    // The program's matrix array has a fixed size, so 13 bones with numBones 12 are refused. A
    // number equal to the limit is accepted.
    if (renderable.bones != nullptr && static_cast<int64_t>(renderable.bones->size()) > config.numBones) {
        doz::utils::throwRarIvedeziZeredoruv("too many bones: " + std::to_string(renderable.bones->size()) +
                                             ", max configured: " + std::to_string(config.numBones));
    }
    const int32_t boneWeights = vertexAttributes.getBoneWeights();
    if (boneWeights > config.numBoneWeights) {
        doz::utils::throwRarIvedeziZeredoruv("too many bone weights: " + std::to_string(boneWeights) +
                                             ", max configured: " + std::to_string(config.numBoneWeights));
    }
    // Filled with -1 until init looks the attributes up. It stays empty for a renderable without
    // bones, which turns the loops in init and begin into no-ops.
    if (renderable.bones != nullptr) boneWeightsLocations.assign(static_cast<size_t>(config.numBoneWeights), -1);

    u_projTrans = registerInput(Inputs::projTrans(), Setters::projTrans());
    u_viewTrans = registerInput(Inputs::viewTrans(), Setters::viewTrans());
    u_projViewTrans = registerInput(Inputs::projViewTrans(), Setters::projViewTrans());
    u_cameraPosition = registerInput(Inputs::cameraPosition(), Setters::cameraPosition());
    u_cameraDirection = registerInput(Inputs::cameraDirection(), Setters::cameraDirection());
    u_cameraUp = registerInput(Inputs::cameraUp(), Setters::cameraUp());
    u_cameraNearFar = registerInput(Inputs::cameraNearFar(), Setters::cameraNearFar());
    // No setter: begin advances the time and writes it, once per pass.
    u_time = registerInput(std::make_shared<const Uniform>("u_time"));
    u_worldTrans = registerInput(Inputs::worldTrans(), Setters::worldTrans());
    u_viewWorldTrans = registerInput(Inputs::viewWorldTrans(), Setters::viewWorldTrans());
    u_projViewWorldTrans = registerInput(Inputs::projViewWorldTrans(), Setters::projViewWorldTrans());
    u_normalMatrix = registerInput(Inputs::normalMatrix(), Setters::normalMatrix());
    // The same condition that put numBones in the prefix. The setter is created per shader because
    // its buffer depends on the configured bone count.
    if (renderable.bones != nullptr && config.numBones > 0) {
        u_bones = registerInput(Inputs::bones(), std::make_shared<Setters::Bones>(config.numBones));
    }
    u_shininess = registerInput(Inputs::shininess(), Setters::shininess());
    // No setter: bindMaterial writes the opacity together with the blend functions, as both come
    // from the same attribute.
    u_opacity = registerInput(Inputs::opacity());
    u_diffuseColor = registerInput(Inputs::diffuseColor(), Setters::diffuseColor());
    u_diffuseTexture = registerInput(Inputs::diffuseTexture(), Setters::diffuseTexture());
    u_diffuseUVTransform = registerInput(Inputs::diffuseUVTransform(), Setters::diffuseUVTransform());
    u_specularColor = registerInput(Inputs::specularColor(), Setters::specularColor());
    u_specularTexture = registerInput(Inputs::specularTexture(), Setters::specularTexture());
    u_specularUVTransform = registerInput(Inputs::specularUVTransform(), Setters::specularUVTransform());
    u_emissiveColor = registerInput(Inputs::emissiveColor(), Setters::emissiveColor());
    u_emissiveTexture = registerInput(Inputs::emissiveTexture(), Setters::emissiveTexture());
    u_emissiveUVTransform = registerInput(Inputs::emissiveUVTransform(), Setters::emissiveUVTransform());
    u_reflectionColor = registerInput(Inputs::reflectionColor(), Setters::reflectionColor());
    u_reflectionTexture = registerInput(Inputs::reflectionTexture(), Setters::reflectionTexture());
    u_reflectionUVTransform = registerInput(Inputs::reflectionUVTransform(), Setters::reflectionUVTransform());
    u_normalTexture = registerInput(Inputs::normalTexture(), Setters::normalTexture());
    u_normalUVTransform = registerInput(Inputs::normalUVTransform(), Setters::normalUVTransform());
    u_ambientTexture = registerInput(Inputs::ambientTexture(), Setters::ambientTexture());
    u_ambientUVTransform = registerInput(Inputs::ambientUVTransform(), Setters::ambientUVTransform());
    // Also written by bindMaterial and not by a setter.
    u_alphaTest = registerInput(Inputs::alphaTest());
    if (lighting) {
        // The configured counts serve as the offsets from which surplus lights are folded into the
        // cube. Each shader gets its own setter because these offsets and the accumulated cube are
        // state.
        u_ambientCubemap = registerInput(
            Inputs::ambientCube(), std::make_shared<Setters::ACubemap>(config.numDirectionalLights, config.numPointLights));
    }
    if (environmentCubemap) u_environmentCubemap = registerInput(Inputs::environmentCubemap(), Setters::environmentCubemap());
}

DefaultShader::~DefaultShader() = default;

void DefaultShader::init() {
    // The sample renderable is needed only up to this point, so the pointer is cleared and cannot
    // dangle later. It must stay alive from construction until this call.
    const Renderable* kept = renderable;
    renderable = nullptr;
    BaseShader::init(*shaderProgram, kept);
    // Offsets are relative to the colour of element 0. If that colour is at 10, the direction at
    // 11 and the colour of element 1 at 12, the offsets are 0 and 1 and the size is 2, so light 1
    // starts at 10 + 1 * 2 = 12.
    dirLightsLoc = loc(u_dirLights0color);
    dirLightsColorOffset = loc(u_dirLights0color) - dirLightsLoc;
    dirLightsDirectionOffset = loc(u_dirLights0direction) - dirLightsLoc;
    // With a single light in the program, element 1 has location -1 and the difference goes
    // negative, as in -1 - 10 = -11. The clamp makes it 0, which tells bindLights to stop after
    // the first light.
    dirLightsSize = std::max(0, loc(u_dirLights1color) - dirLightsLoc);
    pointLightsLoc = loc(u_pointLights0color);
    pointLightsColorOffset = loc(u_pointLights0color) - pointLightsLoc;
    pointLightsPositionOffset = loc(u_pointLights0position) - pointLightsLoc;
    // The intensity uniform is optional. An absent one is marked by exactly -1, where plain
    // subtraction would give a number that depends on the base location.
    pointLightsIntensityOffset = has(u_pointLights0intensity) ? loc(u_pointLights0intensity) - pointLightsLoc : -1;
    pointLightsSize = std::max(0, loc(u_pointLights1color) - pointLightsLoc);
    spotLightsLoc = loc(u_spotLights0color);
    spotLightsColorOffset = loc(u_spotLights0color) - spotLightsLoc;
    spotLightsPositionOffset = loc(u_spotLights0position) - spotLightsLoc;
    spotLightsDirectionOffset = loc(u_spotLights0direction) - spotLightsLoc;
    spotLightsIntensityOffset = has(u_spotLights0intensity) ? loc(u_spotLights0intensity) - spotLightsLoc : -1;
    spotLightsCutoffAngleOffset = loc(u_spotLights0cutoffAngle) - spotLightsLoc;
    spotLightsExponentOffset = loc(u_spotLights0exponent) - spotLightsLoc;
    // The spot light layout follows the same scheme as the directional one, with 0 meaning one
    // element at most.
    spotLightsSize = std::max(0, loc(u_spotLights1color) - spotLightsLoc);
    for (size_t i = 0; i < boneWeightsLocations.size(); i++) {
        // The names match the boneWeight flags written by createPrefix. An attribute the program
        // does not use gives a negative location, which begin skips.
        boneWeightsLocations[i] = shaderProgram->getAttributeLocation("a_boneWeight" + std::to_string(i));
    }
}

// Tells whether this compiled program suits another renderable. Bones and bone weights need only
// fit within the configured limits, while the attribute, vertex and texture coordinate data must
// be equal, because the #define lines were fixed from them. The renderable needs a mesh.
bool DefaultShader::canRender(const Renderable& other) {
    const VertexAttributes& vertexAttributes = other.meshPart.mesh->getVertexAttributes();
    if (other.bones != nullptr) {
        if (static_cast<int64_t>(other.bones->size()) > config.numBones) return false;
        if (vertexAttributes.getBoneWeights() > config.numBoneWeights) return false;
    }
    if (vertexAttributes.getTextureCoordinates() != textureCoordinates) return false;
    // Equality and not a subset test: a shader made for a diffuse colour alone refuses a material
    // that also blends, since its source lacks blendedFlag.
    if ((combineShaderAttributeMasks(other) | defaultShaderOptionalAttributes()) != attributesMask) return false;
    return vertexAttributes.getMaskWithSizePacked() == vertexMask && (other.environment != nullptr) == lighting;
}

void DefaultShader::begin(Camera& camera, utils::RenderContext& context) {
    // Must come first, because it binds the program that the uniform writes below go to.
    BaseShader::begin(camera, context);
    // Empties the cached slots, so lights of the previous pass are not taken for current ones.
    // Directions point down while the colours are black.
    for (auto& light : directionalLights) light.set(0, 0, 0, 0, -1, 0);
    for (auto& light : pointLights) light.set(0, 0, 0, 0, 0, 0, 0);
    for (auto& light : spotLights) light.set(0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0);
    // Makes the first bindLights of the pass upload every slot, even where the cached values look
    // unchanged.
    lightsSet = false;
    if (has(u_time)) {
        // Time grows by the frame's delta, and only in a program that uses u_time.
        time += Doz::graphics->getDeltaTime();
        set(u_time, time);
    }
    for (const int32_t location : boneWeightsLocations) {
        // GL uses this constant value when no vertex array feeds the attribute, so a mesh with
        // fewer bone weights than the program reads gets weight 0 for the others.
        if (location >= 0) Doz::gl->glVertexAttrib2f(location, 0, 0);
    }
}

void DefaultShader::render(Renderable& renderable, Attributes& combined) {
    // bindMaterial only switches blending on, so it has to be switched off here or the state of an
    // earlier blended renderable would carry over.
    if (!combined.has(BlendingAttribute::Type)) context->setBlending(false, 770, 771);
    bindMaterial(combined);
    if (lighting) bindLights(renderable, combined);
    // Comes last because the base method issues the draw call, by which time render state and
    // light uniforms must be in place.
    BaseShader::render(renderable, combined);
}

void DefaultShader::end() { BaseShader::end(); }

// Starts from defaults, lets the attributes override them, and applies cull and depth state once
// after the loop. A renderable without such attributes therefore gets the defaults back and not
// the state of the one drawn before.
void DefaultShader::bindMaterial(Attributes& attributes) {
    int32_t cullFace = getDefaultCullFace();
    int32_t depthFunc = getDefaultDepthFunc();
    float depthRangeNear = 0;
    float depthRangeFar = 1;
    bool depthMask = true;
    for (const auto& attribute : attributes) {
        const int64_t t = attribute->type;
        // The type decides the static_cast in each branch, so a test must name the type that
        // belongs to the class it casts to.
        if (BlendingAttribute::is(t)) {
            const auto& blending = static_cast<const BlendingAttribute&>(*attribute);
            context->setBlending(true, blending.sourceFunction, blending.destFunction);
            set(u_opacity, blending.opacity);
        } else if ((t & IntAttribute::CullFace) == IntAttribute::CullFace) {
            cullFace = static_cast<const IntAttribute&>(*attribute).value;
        } else if ((t & FloatAttribute::AlphaTest) == FloatAttribute::AlphaTest) {
            set(u_alphaTest, static_cast<const FloatAttribute&>(*attribute).value);
        } else if ((t & DepthTestAttribute::Type) == DepthTestAttribute::Type) {
            // A depth attribute replaces the function, the range and the write mask together.
            const auto& depth = static_cast<const DepthTestAttribute&>(*attribute);
            depthFunc = depth.depthFunc;
            depthRangeNear = depth.depthRangeNear;
            depthRangeFar = depth.depthRangeFar;
            depthMask = depth.depthMask;
        } else if (!config.ignoreUnimplemented) {
            // Reached for types no branch above takes. With ignoreUnimplemented on they are passed
            // over without a message.
            doz::utils::throwRarIvedeziZeredoruv("Unknown material attribute: " + attribute->toString());
        }
    }
    context->setCullFace(cullFace);
    context->setDepthTest(depthFunc, depthRangeNear, depthRangeFar);
    context->setDepthMask(depthMask);
}

void DefaultShader::bindLights(Renderable& renderable, Attributes& attributes) {
    // A null result means the renderable has no lights of that kind, and its slots are then
    // switched off below.
    auto* dirs = attributes.get<attributes::DirectionalLightsAttribute>(attributes::DirectionalLightsAttribute::Type);
    auto* points = attributes.get<attributes::PointLightsAttribute>(attributes::PointLightsAttribute::Type);
    auto* spots = attributes.get<attributes::SpotLightsAttribute>(attributes::SpotLightsAttribute::Type);
    // A negative location means the program has no such light uniform, so the whole kind is
    // skipped.
    if (dirLightsLoc >= 0) {
        for (size_t i = 0; i < directionalLights.size(); i++) {
            auto& slot = directionalLights[i];
            if (dirs != nullptr && i < dirs->lights.size()) {
                // Skips the upload when the slot already holds this light. This is valid only
                // after a first full upload in the pass, hence the lightsSet test.
                if (lightsSet && slot.equals(*dirs->lights[i])) continue;
                slot.set(*dirs->lights[i]);
            } else {
                // A slot without a light counts as off when its colour is black. With 2 slots and
                // 1 light, slot 1 is sent as black once and skipped for the following renderables.
                if (lightsSet && slot.color.r == 0 && slot.color.g == 0 && slot.color.b == 0) continue;
                slot.color.set(0, 0, 0, 1);
            }
            // Start of array element i. The offsets worked out in init are added to it to reach
            // the single fields.
            const int32_t base = dirLightsLoc + static_cast<int32_t>(i) * dirLightsSize;
            program->setUniformf(base + dirLightsColorOffset, slot.color.r, slot.color.g, slot.color.b);
            program->setUniformf(base + dirLightsDirectionOffset, slot.direction.x, slot.direction.y, slot.direction.z);
            // Size 0 means just element 0 was found. Going on would write each further light over
            // the first.
            if (dirLightsSize <= 0) break;
        }
    }
    if (pointLightsLoc >= 0) {
        for (size_t i = 0; i < pointLights.size(); i++) {
            auto& slot = pointLights[i];
            if (points != nullptr && i < points->lights.size()) {
                if (lightsSet && slot.equals(*points->lights[i])) continue;
                slot.set(*points->lights[i]);
            } else {
                // Point lights are switched off through the intensity; the slot's colour and
                // position keep their old values.
                if (lightsSet && slot.intensity == 0) continue;
                slot.intensity = 0;
            }
            const int32_t base = pointLightsLoc + static_cast<int32_t>(i) * pointLightsSize;
            // The colour is sent already multiplied by the intensity: colour (1, 0.5, 0) at
            // intensity 4 becomes (4, 2, 0), and at intensity 0 it is black.
            program->setUniformf(base + pointLightsColorOffset, slot.color.r * slot.intensity,
                                 slot.color.g * slot.intensity, slot.color.b * slot.intensity);
            program->setUniformf(base + pointLightsPositionOffset, slot.position.x, slot.position.y, slot.position.z);
            // Sent in addition to the scaled colour when the program declares the field.
            if (pointLightsIntensityOffset >= 0) program->setUniformf(base + pointLightsIntensityOffset, slot.intensity);
            if (pointLightsSize <= 0) break;
        }
    }
    if (spotLightsLoc >= 0) {
        for (size_t i = 0; i < spotLights.size(); i++) {
            auto& slot = spotLights[i];
            if (spots != nullptr && i < spots->lights.size()) {
                // Same caching as for point lights: an unchanged slot is skipped, and a slot
                // without a light gets intensity 0.
                if (lightsSet && slot.equals(*spots->lights[i])) continue;
                slot.set(*spots->lights[i]);
            } else {
                if (lightsSet && slot.intensity == 0) continue;
                slot.intensity = 0;
            }
            const int32_t base = spotLightsLoc + static_cast<int32_t>(i) * spotLightsSize;
            program->setUniformf(base + spotLightsColorOffset, slot.color.r * slot.intensity,
                                 slot.color.g * slot.intensity, slot.color.b * slot.intensity);
            program->setUniformf(base + spotLightsPositionOffset, slot.position);
            program->setUniformf(base + spotLightsDirectionOffset, slot.direction);
            program->setUniformf(base + spotLightsCutoffAngleOffset, slot.cutoffAngle);
            // Cutoff angle and exponent are sent as stored in the light, without conversion.
            program->setUniformf(base + spotLightsExponentOffset, slot.exponent);
            if (spotLightsIntensityOffset >= 0) program->setUniformf(base + spotLightsIntensityOffset, slot.intensity);
            if (spotLightsSize <= 0) break;
        }
    }
    // Fog and shadow values are not cached like the lights, so they are written for every
    // renderable.
    if (attributes.has(ColorAttribute::Fog)) set(u_fogColor, attributes.get<ColorAttribute>(ColorAttribute::Fog)->color);
    if (renderable.environment != nullptr && renderable.environment->shadowMap != nullptr) {
        environment::ShadowMap& shadowMap = *renderable.environment->shadowMap;
        set(u_shadowMapProjViewTrans, shadowMap.getProjViewTrans());
        set(u_shadowTexture, shadowMap.getDepthMap());
        const auto* depth = shadowMap.getDepthMap().texture;
        // Half the width of one texel in texture coordinates: a map 1024 wide gives 1 / 2048,
        // about 0.00049. The width test avoids a division by zero.
        if (depth != nullptr && depth->getWidth() > 0) set(u_shadowPCFOffset, 1.0f / (2.0f * static_cast<float>(depth->getWidth())));
    }
    // Set only after the slots have been compared and uploaded, so from the next renderable on the
    // caches can be relied on until begin clears the flag.
    lightsSet = true;
}

}  // namespace doz::graphics::d3i::shaders
