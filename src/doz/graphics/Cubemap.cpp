/*
 * Builds a six-face GL texture from a CubemapData and keeps the managed ones listed per
 * application so they can be uploaded again under new names. The convenience constructors wrap
 * their faces in a FacedCubemapData and delegate to the constructor that loads and registers.
 * Loading prepares the data, binds the texture, sends the sampling state and lets the data upload
 * its faces. Disposal and destruction both take the object off the list, which holds plain
 * pointers.
 */
#include "doz/graphics/Cubemap.h"

#include <array>

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/ManagedResources.h"
#include "doz/graphics/glutils/FacedCubemapData.h"
#include "doz/math/Vector3.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics {

namespace {

// The managed cube maps of each application, in creation order.
ManagedResources<Cubemap>& managedCubemaps() {
    static auto* cubemaps = new ManagedResources<Cubemap>;  // never destroyed (see ManagedResources.h)
    return *cubemaps;
}

struct SideVectors {
    float up[3];
    float direction[3];
};

// Rows follow the side index, so their order must match CubemapSide. PositiveY has index 2 and
// gets up (0, 0, 1) with direction (0, 1, 0).
constexpr std::array<SideVectors, 6> SIDES{{{{0, -1, 0}, {1, 0, 0}},
                                            {{0, -1, 0}, {-1, 0, 0}},
                                            {{0, 0, 1}, {0, 1, 0}},
                                            {{0, 0, -1}, {0, -1, 0}},
                                            {{0, -1, 0}, {0, 0, 1}},
                                            {{0, -1, 0}, {0, 0, -1}}}};

}  // namespace

// Relies on GL numbering the six face targets consecutively: NegativeY, index 3, gives POSITIVE_X
// + 3, which is GL_TEXTURE_CUBE_MAP_NEGATIVE_Y.
int32_t Cubemap::getGLEnum(CubemapSide side) { return GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X + index(side); }

math::Vector3& Cubemap::getUp(CubemapSide side, math::Vector3& out) {
    const float* v = SIDES[static_cast<size_t>(index(side))].up;
    return out.set(v[0], v[1], v[2]);
}

math::Vector3& Cubemap::getDirection(CubemapSide side, math::Vector3& out) {
    const float* v = SIDES[static_cast<size_t>(index(side))].direction;
    return out.set(v[0], v[1], v[2]);
}

Cubemap::Cubemap(std::shared_ptr<CubemapData> data) : GLTexture(GL20::GL_TEXTURE_CUBE_MAP), data(std::move(data)) {
    // The parameter has been moved from by now, so the checks and the load must go through the
    // member of the same name.
    if (!this->data) utils::throwNullPointerException("data");
    load(*this->data);
    // Registered last: if the load throws, no pointer to the unfinished object is left in the
    // list, and the base destructor deletes the GL name.
    if (this->data->isManaged()) managedCubemaps().add(Doz::app, this);
}

Cubemap::Cubemap(std::shared_ptr<TextureData> positiveX, std::shared_ptr<TextureData> negativeX,
                 std::shared_ptr<TextureData> positiveY, std::shared_ptr<TextureData> negativeY,
                 std::shared_ptr<TextureData> positiveZ, std::shared_ptr<TextureData> negativeZ)
    : Cubemap(std::make_shared<glutils::FacedCubemapData>(std::move(positiveX), std::move(negativeX),
                                                          std::move(positiveY), std::move(negativeY),
                                                          std::move(positiveZ), std::move(negativeZ))) {}

Cubemap::Cubemap(const files::FileHandle& positiveX, const files::FileHandle& negativeX,
                 const files::FileHandle& positiveY, const files::FileHandle& negativeY,
                 const files::FileHandle& positiveZ, const files::FileHandle& negativeZ, bool useMipMaps)
    : Cubemap(std::make_shared<glutils::FacedCubemapData>(positiveX, negativeX, positiveY, negativeY, positiveZ,
                                                          negativeZ, useMipMaps)) {}

Cubemap::Cubemap(Pixmap* positiveX, Pixmap* negativeX, Pixmap* positiveY, Pixmap* negativeY, Pixmap* positiveZ,
                 Pixmap* negativeZ, bool useMipMaps)
    : Cubemap(std::make_shared<glutils::FacedCubemapData>(positiveX, negativeX, positiveY, negativeY, positiveZ,
                                                          negativeZ, useMipMaps)) {}

Cubemap::Cubemap(int32_t width, int32_t height, int32_t depth, Pixmap::Format format)
    : Cubemap(std::make_shared<glutils::FacedCubemapData>(width, height, depth, format)) {}

Cubemap::~Cubemap() { unregister(); }

void Cubemap::load(CubemapData& cubemapData) {
    if (!cubemapData.isPrepared()) cubemapData.prepare();
    bind();
    // Forced because a new GL name starts with GL's own sampling defaults, while the fields may
    // already hold the wanted values; an unforced call would see no change and send nothing.
    unsafeSetFilter(minFilter, magFilter, true);
    unsafeSetWrap(uWrap, vWrap, true);
    unsafeSetAnisotropicFilter(anisotropicFilterLevel, true);
    cubemapData.consumeCubemapData();
    // Unbinds on the active unit, so later texture calls for this target do not alter this cube
    // map by accident.
    Doz::gl->glBindTexture(glTarget, 0);
}

void Cubemap::reload() {
    // Checked before a new name is taken, so a refused reload leaves the handle as it was.
    if (!isManaged()) utils::throwRarIvedeziZeredoruv("Tried to reload an unmanaged Cubemap");
    glHandle = Doz::gl->glGenTexture();
    load(*data);
}

void Cubemap::dispose() {
    // A zero handle marks a cube map already disposed.
    if (glHandle == 0) return;
    deleteTexture();
    unregister();
}

void Cubemap::unregister() { managedCubemaps().remove(this); }

void Cubemap::clearAllCubemaps(Application* app) { managedCubemaps().clear(app); }

void Cubemap::invalidateAllCubemaps(Application* app) { managedCubemaps().reloadAll(app, assetManager, managerReload); }

std::string Cubemap::getManagedStatus() { return managedCubemaps().status("Managed cubemap/app: "); }

int32_t Cubemap::getNumManagedCubemaps() { return managedCubemaps().count(Doz::app); }

void Cubemap::resetForTests() {
    managedCubemaps().resetForTests();
    assetManager = nullptr;
    managerReload = nullptr;
}

}  // namespace doz::graphics
