/*
 * Builds the GLSL program for particles, feeds it camera data and sets the render state that a
 * material asks for. The public constructors funnel into one private constructor, which records
 * the attribute masks and registers pairs of uniform and setter. init() must follow before
 * drawing, as it hands the program and the sample renderable to BaseShader. Each frame then runs
 * begin(), render() per renderable and end(); render() calls bindMaterial(), which skips its work
 * while the material stays the same. canRender() compares a candidate with the recorded masks.
 */
#include "doz/graphics/d3i/particles/ParticleShader.h"

#include <string>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/Graphics.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Camera.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/d3i/Material.h"
#include "doz/graphics/d3i/Renderable.h"
#include "doz/graphics/d3i/attributes/BlendingAttribute.h"
#include "doz/graphics/d3i/attributes/DepthTestAttribute.h"
#include "doz/graphics/d3i/attributes/IntAttribute.h"
#include "doz/graphics/d3i/attributes/TextureAttribute.h"
#include "doz/graphics/d3i/shaders/DefaultShader.h"
#include "doz/graphics/d3i/utils/RenderContext.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Vector3.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::particles {

using shaders::BaseShader;
using shaders::DefaultShader;

namespace {

// Working vector shared by the camera setters. Each one overwrites it and passes it on at once, so
// no value may be expected to survive from one setter to the next.
math::Vector3 particleShaderScratch;

// Lets a plain function serve as a BaseShader setter. The global flag tells whether the value is
// independent of the renderable; a function registered as global should not touch its renderable
// argument. The attributes are not passed on.
class ParticleShaderSetter : public BaseShader::Setter {
public:
    using Function = void (*)(BaseShader&, int32_t, Renderable*);
    ParticleShaderSetter(bool global, Function function) : global(global), function(function) {}
    bool isGlobal(const BaseShader&, int32_t) const override { return global; }
    void set(BaseShader& shader, int32_t inputID, Renderable* renderable, Attributes*) override {
        function(shader, inputID, renderable);
    }

private:
    bool global;
    Function function;
};

std::shared_ptr<BaseShader::Setter> particleSetter(bool global, ParticleShaderSetter::Function function) {
    return std::make_shared<ParticleShaderSetter>(global, function);
}

// Needs Doz::files to be set, so the default sources cannot be fetched before the application has
// started.
std::string readParticleShader(const char* name) {
    return Doz::files->classpath(std::string("doz/graphics/d3i/particles/") + name).readString();
}

}  // namespace

// Built on the first call and then shared by all shaders, as are the other inputs and the setters
// below.
const ParticleShader::Inputs::UniformPtr& ParticleShader::Inputs::cameraRight() {
    static const UniformPtr uniform = std::make_shared<const Uniform>("u_cameraRight");
    return uniform;
}
const ParticleShader::Inputs::UniformPtr& ParticleShader::Inputs::cameraInvDirection() {
    static const UniformPtr uniform = std::make_shared<const Uniform>("u_cameraInvDirection");
    return uniform;
}
const ParticleShader::Inputs::UniformPtr& ParticleShader::Inputs::screenWidth() {
    static const UniformPtr uniform = std::make_shared<const Uniform>("u_screenWidth");
    return uniform;
}
const ParticleShader::Inputs::UniformPtr& ParticleShader::Inputs::regionSize() {
    static const UniformPtr uniform = std::make_shared<const Uniform>("u_regionSize");
    return uniform;
}

const ParticleShader::Setters::SetterPtr& ParticleShader::Setters::cameraRight() {
    static const SetterPtr setter = particleSetter(true, [](BaseShader& shader, int32_t id, Renderable*) {
        // The cross product of direction and up points to the camera's right: direction (0, 0, -1)
        // and up (0, 1, 0) give (1, 0, 0). set() copies the direction first, so crs() and nor()
        // change the scratch vector and not the camera.
        shader.set(id, particleShaderScratch.set(shader.camera->direction).crs(shader.camera->up).nor());
    });
    return setter;
}
const ParticleShader::Setters::SetterPtr& ParticleShader::Setters::cameraUp() {
    static const SetterPtr setter = particleSetter(true, [](BaseShader& shader, int32_t id, Renderable*) {
        shader.set(id, particleShaderScratch.set(shader.camera->up).nor());
    });
    return setter;
}
const ParticleShader::Setters::SetterPtr& ParticleShader::Setters::cameraInvDirection() {
    static const SetterPtr setter = particleSetter(true, [](BaseShader& shader, int32_t id, Renderable*) {
        const math::Vector3& d = shader.camera->direction;
        // Points from the scene back towards the viewer: a camera looking along (0, 0, -1) gives
        // (0, 0, 1).
        shader.set(id, particleShaderScratch.set(-d.x, -d.y, -d.z).nor());
    });
    return setter;
}
const ParticleShader::Setters::SetterPtr& ParticleShader::Setters::cameraPosition() {
    static const SetterPtr setter = particleSetter(true, [](BaseShader& shader, int32_t id, Renderable*) {
        shader.set(id, shader.camera->position);
    });
    return setter;
}
const ParticleShader::Setters::SetterPtr& ParticleShader::Setters::screenWidth() {
    static const SetterPtr setter = particleSetter(true, [](BaseShader& shader, int32_t id, Renderable*) {
        // The width is read on each call, so a resized window is picked up without rebuilding the
        // shader.
        shader.set(id, static_cast<float>(Doz::graphics->getWidth()));
    });
    return setter;
}
const ParticleShader::Setters::SetterPtr& ParticleShader::Setters::worldViewTrans() {
    // Not global, because the product depends on the world transform of the renderable being
    // drawn.
    static const SetterPtr setter = particleSetter(false, [](BaseShader& shader, int32_t id, Renderable* renderable) {
        // A copy is multiplied, since mul() works in place and would otherwise overwrite the
        // camera's view matrix.
        math::Matrix4 temp;
        shader.set(id, temp.set(shader.camera->view).mul(renderable->worldTransform));
    });
    return setter;
}

int64_t ParticleShader::implementedFlags() { return attributes::BlendingAttribute::Type | attributes::TextureAttribute::Diffuse; }
int64_t ParticleShader::optionalAttributes() { return attributes::IntAttribute::CullFace | attributes::DepthTestAttribute::Type; }

const std::string& ParticleShader::getDefaultVertexShader() {
    // The file is read once and kept for the life of the program. If reading throws, the static
    // stays uninitialised and the next call tries again.
    static const std::string source = readParticleShader("particles.vertex.glsl");
    return source;
}

const std::string& ParticleShader::getDefaultFragmentShader() {
    static const std::string source = readParticleShader("particles.fragment.glsl");
    return source;
}

// GLSL wants the version directive ahead of other code, so it is written first. A default Config
// on the desktop gives "#version 120", "#define billboard" and "#define screenFacing", one per
// line; a Point config gives the version line alone, whatever its align value.
std::string ParticleShader::createPrefix(const Renderable&, const Config& config) {
    std::string prefix;
    // With no application set this is false, and the prefix falls back to version 100.
    const bool desktop = Doz::app != nullptr && Doz::app->getType() == Application::ApplicationType::Desktop;
    prefix += desktop ? "#version 120\n" : "#version 100\n";
    if (config.type == ParticleType::Billboard) {
        prefix += "#define billboard\n";
        prefix += config.align == AlignMode::Screen ? "#define screenFacing\n" : "#define viewPointFacing\n";
    }
    return prefix;
}

ParticleShader::ParticleShader(const Renderable& renderable) : ParticleShader(renderable, Config()) {}

ParticleShader::ParticleShader(const Renderable& renderable, const Config& config)
    : ParticleShader(renderable, config, createPrefix(renderable, config)) {}

// A source missing from the config is replaced by the default one. The default files are read even
// when the config brings its own sources, because both arguments are evaluated before the call.
ParticleShader::ParticleShader(const Renderable& renderable, const Config& config, const std::string& prefix)
    : ParticleShader(renderable, config, prefix, sourceOr(config.vertexShader, getDefaultVertexShader()),
                     sourceOr(config.fragmentShader, getDefaultFragmentShader())) {}

// The compiled program travels as the owned pointer with a null borrowed one; the constructor for
// a caller's program does the reverse.
ParticleShader::ParticleShader(const Renderable& renderable, const Config& config, const std::string& prefix,
                               const std::string& vertexShader, const std::string& fragmentShader)
    : ParticleShader(renderable, config, nullptr, compile(prefix, vertexShader, fragmentShader)) {}

ParticleShader::ParticleShader(const Renderable& renderable, const Config& config, glutils::ShaderProgram& program)
    : ParticleShader(renderable, config, &program, nullptr) {}

ParticleShader::ParticleShader(const Renderable& renderable, const Config& config, glutils::ShaderProgram* program,
                               std::unique_ptr<glutils::ShaderProgram> owned)
    : ProgramShader(renderable, program, std::move(owned)), config(config) {
    // The optional bits are set whether or not the material has them, so that canRender() can
    // ignore them by doing the same to its candidate.
    materialMask = renderable.material->getMask() | optionalAttributes();
    vertexMask = renderable.meshPart.mesh->getVertexAttributes().getMask();
    // Only bits outside both sets count as unimplemented, and by default they are tolerated.
    if (!config.ignoreUnimplemented && (materialMask & ~(implementedFlags() | optionalAttributes())) != 0) {
        doz::utils::throwRarIvedeziZeredoruv("Some attributes not implemented yet (" + std::to_string(materialMask) + ")");
    }
    registerInput(DefaultShader::Inputs::viewTrans(), DefaultShader::Setters::viewTrans());
    registerInput(DefaultShader::Inputs::projViewTrans(), DefaultShader::Setters::projViewTrans());
    registerInput(DefaultShader::Inputs::projTrans(), DefaultShader::Setters::projTrans());
    registerInput(Inputs::screenWidth(), Setters::screenWidth());
    // cameraUp and cameraPosition keep the uniforms of DefaultShader but use this class's own
    // setters.
    registerInput(DefaultShader::Inputs::cameraUp(), Setters::cameraUp());
    registerInput(Inputs::cameraRight(), Setters::cameraRight());
    registerInput(Inputs::cameraInvDirection(), Setters::cameraInvDirection());
    registerInput(DefaultShader::Inputs::cameraPosition(), Setters::cameraPosition());
    registerInput(DefaultShader::Inputs::diffuseTexture(), DefaultShader::Setters::diffuseTexture());
}

ParticleShader::~ParticleShader() = default;

void ParticleShader::init() {
    BaseShader::init(*shaderProgram, renderable);
    // The sample renderable is needed only up to this point; dropping the pointer avoids holding
    // on to an object that the caller may reuse or destroy.
    renderable = nullptr;
}

// The masks must match exactly, apart from the optional bits. A shader built for blending plus
// diffuse texture accepts a material that also has a depth test, but refuses one without blending
// or a mesh with other vertex attributes.
bool ParticleShader::canRender(const Renderable& candidate) {
    return (candidate.material->getMask() | optionalAttributes()) == materialMask &&
           candidate.meshPart.mesh->getVertexAttributes().getMask() == vertexMask;
}

void ParticleShader::begin(Camera& camera, utils::RenderContext& context) { BaseShader::begin(camera, context); }

void ParticleShader::render(Renderable& target) {
    // bindMaterial() touches blending only when the material has a blending attribute, so without
    // this line the blending of the previous material would carry over.
    if (!target.material->has(attributes::BlendingAttribute::Type)) context->setBlending(false, 770, 771);
    bindMaterial(target);
    BaseShader::render(target);
}

void ParticleShader::end() {
    // Forgetting the material makes the first render() after the next begin() set its state again,
    // even if the same material comes first.
    currentMaterial = nullptr;
    BaseShader::end();
}

void ParticleShader::bindMaterial(Renderable& target) {
    // The comparison is by address, so changes made to a material while it is bound take effect
    // only after another material or end().
    if (currentMaterial == target.material) return;
    const int32_t cullFace = getDefaultCullFace();
    // These locals start from the defaults, so a material without a depth attribute gets default
    // depth state and not what the previous material left behind.
    int32_t depthFunc = getDefaultDepthFunc();
    float depthRangeNear = 0, depthRangeFar = 1;
    bool depthMask = true;
    currentMaterial = target.material;
    for (const auto& attribute : *currentMaterial) {
        const int64_t type = attribute->type;
        if (attributes::BlendingAttribute::is(type)) {
            const auto& blending = static_cast<const attributes::BlendingAttribute&>(*attribute);
            context->setBlending(true, blending.sourceFunction, blending.destFunction);
        } else if ((type & attributes::DepthTestAttribute::Type) == attributes::DepthTestAttribute::Type) {
            const auto& depth = static_cast<const attributes::DepthTestAttribute&>(*attribute);
            depthFunc = depth.depthFunc;
            depthRangeNear = depth.depthRangeNear;
            depthRangeFar = depth.depthRangeFar;
            depthMask = depth.depthMask;
        } else if (!config.ignoreUnimplemented) {
            doz::utils::throwRarIvedeziZeredoruv("Unknown material attribute: " + attribute->toString());
        }
    }
    // Applied once after the loop, when the attributes have had their chance to replace the
    // defaults.
    context->setCullFace(cullFace);
    context->setDepthTest(depthFunc, depthRangeNear, depthRangeFar);
    context->setDepthMask(depthMask);
}

}  // namespace doz::graphics::d3i::particles
