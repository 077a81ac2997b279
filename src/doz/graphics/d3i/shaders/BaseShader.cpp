/*
 * Input ids are positions in parallel lists of names, validators, setters and, after init,
 * locations, so those lists must keep the same order. Inputs are registered first, then init
 * resolves them against a program, and after that each pass runs begin, a series of render calls
 * and end. Global setters run in begin and local ones in render, both reaching the program through
 * the set overloads, which ignore inputs without a location. The mesh bound last and its attribute
 * locations are remembered between render calls so that neighbours sharing a mesh need no new
 * binding.
 */
#include "doz/graphics/d3i/shaders/BaseShader.h"

#include "doz/graphics/Camera.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/d3i/Environment.h"
#include "doz/graphics/d3i/Material.h"
#include "doz/graphics/d3i/Renderable.h"
#include "doz/graphics/d3i/utils/RenderContext.h"
#include "doz/graphics/d3i/utils/TextureBinder.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::shaders {

// A missing material or environment counts as mask 0, so an input with no masks passes even for a
// null renderable. With materialMask 1 and overallMask 6, a material mask of 3 and an environment
// mask of 4 pass: 3 holds bit 1, and the union 7 holds both bits of 6.
bool BaseShader::Uniform::validate(const BaseShader&, int32_t, const Renderable* renderable) const {
    const int64_t matFlags =
        renderable != nullptr && renderable->material != nullptr ? renderable->material->getMask() : 0;
    const int64_t envFlags =
        renderable != nullptr && renderable->environment != nullptr ? renderable->environment->getMask() : 0;
    return (matFlags & materialMask) == materialMask && (envFlags & environmentMask) == environmentMask &&
           ((matFlags | envFlags) & overallMask) == overallMask;
}

int32_t BaseShader::registerInput(const std::string& alias, std::shared_ptr<const Validator> validator,
                                  std::shared_ptr<Setter> setter) {
    // init sizes the locations to the inputs known at that moment, so a later id would have no
    // location entry.
    if (initialized) doz::utils::throwRarIvedeziZeredoruv("Cannot register an uniform after initialization");
    const int32_t existing = getUniformID(alias);
    if (existing >= 0) {
        // The id stays the same, so code that already holds it keeps working. Both entries are
        // replaced, even by null, which removes the earlier validator or setter.
        validators[static_cast<size_t>(existing)] = std::move(validator);
        setters[static_cast<size_t>(existing)] = std::move(setter);
        return existing;
    }
    uniforms.push_back(alias);
    validators.push_back(std::move(validator));
    setters.push_back(std::move(setter));
    return static_cast<int32_t>(uniforms.size()) - 1;
}

// The uniform supplies its alias and also serves as the validator, so its masks decide at init
// whether the input applies.
int32_t BaseShader::registerInput(const std::shared_ptr<const Uniform>& uniform, std::shared_ptr<Setter> setter) {
    return registerInput(uniform->alias, uniform, std::move(setter));
}

// Linear search that gives -1 for an unknown alias, the value registerInput takes as a sign to
// append. Aliases stay unique because registerInput reuses a match.
int32_t BaseShader::getUniformID(const std::string& alias) const {
    for (size_t i = 0; i < uniforms.size(); i++) {
        if (uniforms[i] == alias) return static_cast<int32_t>(i);
    }
    return -1;
}

void BaseShader::checkInputID(int32_t inputID) const {
    if (inputID < 0 || static_cast<size_t>(inputID) >= uniforms.size()) {
        doz::utils::throwArrayIndexOutOfBounds(inputID, uniforms.size());
    }
}

const std::string& BaseShader::getUniformAlias(int32_t id) const {
    checkInputID(id);
    return uniforms[static_cast<size_t>(id)];
}

// Leaves the shader ready for begin. It can run again only after dispose, which also empties the
// registry, so the inputs must then be registered anew.
void BaseShader::init(glutils::ShaderProgram& newProgram, const Renderable* renderable) {
    if (initialized) doz::utils::throwRarIvedeziZeredoruv("Already initialized");
    // The program's log becomes the exception message. This check comes before the state changes,
    // so a failed program leaves the shader uninitialised.
    if (!newProgram.isCompiled()) doz::utils::throwRarIvedeziZeredoruv(newProgram.getLog());
    program = &newProgram;
    initialized = true;
    locations.assign(uniforms.size(), -1);
    for (size_t i = 0; i < uniforms.size(); i++) {
        const auto id = static_cast<int32_t>(i);
        const auto& validator = validators[i];
        const auto& setter = setters[i];
        // Validation comes before the lookup, so an input that does not apply gets no location
        // even if the program declares a uniform of that name.
        if (validator != nullptr && !validator->validate(*this, id, renderable)) {
            locations[i] = -1;
        } else {
            locations[i] = program->fetchUniformLocation(uniforms[i], false);
            if (locations[i] >= 0 && setter != nullptr) {
                if (setter->isGlobal(*this, id)) {
                    globalUniforms.push_back(id);
                } else {
                    localUniforms.push_back(id);
                }
            }
        }
        // Entries are nulled rather than erased, because erasing would shift the ids of the inputs
        // behind them.
        if (locations[i] < 0) {
            validators[i] = nullptr;
            setters[i] = nullptr;
        }
    }
    if (renderable != nullptr && renderable->meshPart.mesh != nullptr) {
        Mesh& mesh = *renderable->meshPart.mesh;
        // Locations are looked up by the alias in this mesh but stored by attribute key, so later
        // meshes are matched by key. Without a mesh the tables stay empty and each attribute
        // resolves to -1.
        for (const VertexAttribute& attribute : mesh.getVertexAttributes()) {
            const int32_t location = program->getAttributeLocation(attribute.alias);
            if (location >= 0) attributes[attribute.getKey()] = location;
        }
        if (const VertexAttributes* instanced = mesh.getInstancedAttributes()) {
            for (const VertexAttribute& attribute : *instanced) {
                const int32_t location = program->getAttributeLocation(attribute.alias);
                if (location >= 0) instancedAttributes[attribute.getKey()] = location;
            }
        }
    }
}

void BaseShader::begin(Camera& newCamera, utils::RenderContext& newContext) {
    // Camera and context must be stored and the program bound before the global setters run, since
    // those setters read the camera and write into the program.
    camera = &newCamera;
    context = &newContext;
    program->bind();
    // Makes the first render of the pass bind its mesh, whatever an earlier pass used.
    currentMesh = nullptr;
    for (const int32_t id : globalUniforms) {
        if (const auto& setter = setters[static_cast<size_t>(id)]) setter->set(*this, id, nullptr, nullptr);
    }
}

// Fills out with one location per attribute, in the mesh's own order. A mesh with two attributes
// of which just the first is in the table at location 3 gives {3, -1}.
std::vector<int32_t>& BaseShader::attributeLocations(const VertexAttributes& vertexAttributes,
                                                     const std::unordered_map<int32_t, int32_t>& table,
                                                     std::vector<int32_t>& out) {
    out.clear();
    for (int32_t i = 0; i < vertexAttributes.size(); i++) {
        const auto found = table.find(vertexAttributes.get(i).getKey());
        out.push_back(found == table.end() ? -1 : found->second);
    }
    return out;
}

void BaseShader::render(Renderable& renderable) {
    // A matrix with determinant 0 has no inverse, and a setter such as DefaultShader's
    // normalMatrix inverts the world transform.
    if (renderable.worldTransform.det3x3() == 0) return;
    // The member is reused from call to call, so it must be emptied or attributes of the previous
    // renderable would remain.
    combinedAttributes.clear();
    if (renderable.environment != nullptr) combinedAttributes.set(renderable.environment->list());
    if (renderable.material != nullptr) combinedAttributes.set(renderable.material->list());
    render(renderable, combinedAttributes);
}

void BaseShader::render(Renderable& renderable, Attributes& combined) {
    // Local setters run for every renderable, also when the mesh is unchanged, because transforms
    // and materials can still differ.
    for (const int32_t id : localUniforms) {
        if (const auto& setter = setters[static_cast<size_t>(id)]) setter->set(*this, id, &renderable, &combined);
    }
    Mesh* mesh = renderable.meshPart.mesh;
    if (currentMesh != mesh) {
        if (currentMesh != nullptr) {
            // The old mesh has to be released with the locations it was bound with, so this must
            // happen before the arrays are refilled for the new mesh.
            currentMesh->unbind(*program, std::span<const int32_t>(tempArray),
                                hasInstancedLocations ? glutils::AttributeLocations(tempArray2) : std::nullopt);
        }
        currentMesh = mesh;
        attributeLocations(mesh->getVertexAttributes(), attributes, tempArray);
        hasInstancedLocations = mesh->getInstancedAttributes() != nullptr;
        if (hasInstancedLocations) attributeLocations(*mesh->getInstancedAttributes(), instancedAttributes, tempArray2);
        mesh->bind(*program, std::span<const int32_t>(tempArray),
                   hasInstancedLocations ? glutils::AttributeLocations(tempArray2) : std::nullopt);
    }
    renderable.meshPart.render(*program, false);
}

void BaseShader::end() {
    // The arrays still describe the mesh bound last. A pass that drew nothing has no mesh to
    // release.
    if (currentMesh != nullptr) {
        currentMesh->unbind(*program, std::span<const int32_t>(tempArray),
                            hasInstancedLocations ? glutils::AttributeLocations(tempArray2) : std::nullopt);
        currentMesh = nullptr;
    }
}

// Drops the pointer to the program without disposing of it, and forgets the registered inputs, so
// ids handed out before no longer mean anything.
void BaseShader::dispose() {
    program = nullptr;
    uniforms.clear();
    validators.clear();
    setters.clear();
    localUniforms.clear();
    globalUniforms.clear();
    locations.clear();
    initialized = false;
    // The attribute locations belong to the program just dropped.
    attributes.clear();
    instancedAttributes.clear();
}

// False for an id out of range, for an input without a location, and for every id before init,
// when locations is still empty.
bool BaseShader::has(int32_t inputID) const {
    return inputID >= 0 && static_cast<size_t>(inputID) < locations.size() && locations[static_cast<size_t>(inputID)] >= 0;
}

int32_t BaseShader::loc(int32_t inputID) const {
    return inputID >= 0 && static_cast<size_t>(inputID) < locations.size() ? locations[static_cast<size_t>(inputID)] : -1;
}

// Like the other overloads, returns false and writes nothing when the input has no location, so
// callers can set optional inputs without asking first.
bool BaseShader::set(int32_t uniform, const math::Matrix4& value) {
    if (!has(uniform)) return false;
    program->setUniformMatrix(loc(uniform), value);
    return true;
}

bool BaseShader::set(int32_t uniform, const math::Matrix3& value) {
    if (!has(uniform)) return false;
    program->setUniformMatrix(loc(uniform), value);
    return true;
}

bool BaseShader::set(int32_t uniform, const math::Vector3& value) {
    if (!has(uniform)) return false;
    program->setUniformf(loc(uniform), value);
    return true;
}

bool BaseShader::set(int32_t uniform, const math::Vector2& value) {
    if (!has(uniform)) return false;
    program->setUniformf(loc(uniform), value);
    return true;
}

bool BaseShader::set(int32_t uniform, const Color& value) {
    if (!has(uniform)) return false;
    program->setUniformf(loc(uniform), value);
    return true;
}

bool BaseShader::set(int32_t uniform, float value) {
    if (!has(uniform)) return false;
    program->setUniformf(loc(uniform), value);
    return true;
}

bool BaseShader::set(int32_t uniform, float v1, float v2) {
    if (!has(uniform)) return false;
    program->setUniformf(loc(uniform), v1, v2);
    return true;
}

bool BaseShader::set(int32_t uniform, float v1, float v2, float v3) {
    if (!has(uniform)) return false;
    program->setUniformf(loc(uniform), v1, v2, v3);
    return true;
}

bool BaseShader::set(int32_t uniform, float v1, float v2, float v3, float v4) {
    if (!has(uniform)) return false;
    program->setUniformf(loc(uniform), v1, v2, v3, v4);
    return true;
}

bool BaseShader::set(int32_t uniform, int32_t value) {
    if (!has(uniform)) return false;
    program->setUniformi(loc(uniform), value);
    return true;
}

bool BaseShader::set(int32_t uniform, int32_t v1, int32_t v2) {
    if (!has(uniform)) return false;
    program->setUniformi(loc(uniform), v1, v2);
    return true;
}

bool BaseShader::set(int32_t uniform, int32_t v1, int32_t v2, int32_t v3) {
    if (!has(uniform)) return false;
    program->setUniformi(loc(uniform), v1, v2, v3);
    return true;
}

bool BaseShader::set(int32_t uniform, int32_t v1, int32_t v2, int32_t v3, int32_t v4) {
    if (!has(uniform)) return false;
    program->setUniformi(loc(uniform), v1, v2, v3, v4);
    return true;
}

bool BaseShader::set(int32_t uniform, const utils::TextureDescriptor& textureDesc) {
    if (!has(uniform)) return false;
    // Binding yields the texture unit, and the sampler uniform receives that number. The check
    // above comes first so that no texture is bound for an absent sampler. The context comes from
    // begin.
    program->setUniformi(loc(uniform), context->textureBinder.bind(textureDesc));
    return true;
}

bool BaseShader::set(int32_t uniform, GLTexture& texture) {
    if (!has(uniform)) return false;
    program->setUniformi(loc(uniform), context->textureBinder.bind(texture));
    return true;
}

}  // namespace doz::graphics::d3i::shaders
