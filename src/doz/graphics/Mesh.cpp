/*
 * Holds the geometry of a mesh in a vertex store, an index store and an optional instance store,
 * and draws it with a shader. Constructors choose the store classes and list the mesh in a
 * registry per application, which the calls for a whole application walk through. Setters and
 * getters pass through to the stores, while bounds, radius, scaling, transforms and copying work
 * on the floats in client memory. Stores measure a vertex in bytes, so the code divides by 4
 * wherever it steps through floats. Drawing needs the stores bound first, either by render itself
 * or by the caller.
 */
#include "doz/graphics/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/graphics/GL30.h"
#include "doz/graphics/ManagedResources.h"
#include "doz/graphics/glutils/IndexArray.h"
#include "doz/graphics/glutils/IndexBufferObject.h"
#include "doz/graphics/glutils/IndexBufferObjectSubData.h"
#include "doz/graphics/glutils/InstanceBufferObject.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/graphics/glutils/VertexArray.h"
#include "doz/graphics/glutils/VertexBufferObject.h"
#include "doz/graphics/glutils/VertexBufferObjectSubData.h"
#include "doz/graphics/glutils/VertexBufferObjectWithVAO.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Vector2.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics {

using math::collision::BoundingBox;
using namespace glutils;

namespace {

// The managed meshes of each application, in registration order.
ManagedResources<Mesh>& meshes() {
    static auto* managed = new ManagedResources<Mesh>;  // never destroyed (see ManagedResources.h)
    return *managed;
}

// A 16-bit index names vertices 0 to 65535 only; more vertices could never all be drawn.
void checkIndexRange(int32_t maxVertices, int32_t maxIndices) {
    // Without indices the vertex number is never stored in 16 bits, so the limit does not apply:
    // 70000 vertices pass with maxIndices 0 and throw with maxIndices 6.
    if (maxIndices > 0 && maxVertices > Mesh::MAX_INDEXED_VERTICES) {
        utils::throwIllegalArgumentException("A mesh with indices can hold at most " +
                                             std::to_string(Mesh::MAX_INDEXED_VERTICES) + " vertices, not " +
                                             std::to_string(maxVertices));
    }
}

// Prefers the vertex array object variant whenever a GL30 interface is set. The choice is made
// once per mesh, so Doz::gl30 has to be set before meshes are constructed to have an effect.
std::unique_ptr<VertexData> makeVertexBuffer(bool isStatic, int32_t maxVertices, const VertexAttributes& attributes) {
    if (Doz::gl30 != nullptr) return std::make_unique<VertexBufferObjectWithVAO>(isStatic, maxVertices, attributes);
    return std::make_unique<VertexBufferObject>(isStatic, maxVertices, attributes);
}

// Lets the constructors run the range check inside their member initialisers. The stores are built
// before a constructor body starts, so a check placed there would come after the allocation.
std::unique_ptr<VertexData> checkedVertexBuffer(bool isStatic, int32_t maxVertices, int32_t maxIndices,
                                                const VertexAttributes& attributes) {
    checkIndexRange(maxVertices, maxIndices);
    return makeVertexBuffer(isStatic, maxVertices, attributes);
}

// Unlike makeVertexBuffer, this takes the caller's word for the kind and does not look at
// Doz::gl30. VertexArray leaves the switch and shares the final return, so a value outside the
// enum also ends up with a client-side array.
std::unique_ptr<VertexData> makeVertexData(Mesh::VertexDataType type, bool isStatic, int32_t maxVertices,
                                           int32_t maxIndices, const VertexAttributes& attributes) {
    checkIndexRange(maxVertices, maxIndices);
    switch (type) {
        case Mesh::VertexDataType::VertexBufferObject:
            return std::make_unique<VertexBufferObject>(isStatic, maxVertices, attributes);
        case Mesh::VertexDataType::VertexBufferObjectSubData:
            return std::make_unique<VertexBufferObjectSubData>(isStatic, maxVertices, attributes);
        case Mesh::VertexDataType::VertexBufferObjectWithVAO:
            return std::make_unique<VertexBufferObjectWithVAO>(isStatic, maxVertices, attributes);
        case Mesh::VertexDataType::VertexArray:
            break;
    }
    return std::make_unique<VertexArray>(maxVertices, attributes);
}

// Must stay in step with makeVertexData: a client-side vertex array gets a client-side IndexArray,
// because render decides by a single flag how both are handed to GL.
std::unique_ptr<IndexData> makeIndexData(Mesh::VertexDataType type, bool isStatic, int32_t maxIndices) {
    switch (type) {
        case Mesh::VertexDataType::VertexBufferObject:
            return std::make_unique<IndexBufferObject>(isStatic, maxIndices);
        case Mesh::VertexDataType::VertexBufferObjectSubData:
        case Mesh::VertexDataType::VertexBufferObjectWithVAO:
            return std::make_unique<IndexBufferObjectSubData>(isStatic, maxIndices);
        case Mesh::VertexDataType::VertexArray:
            break;
    }
    return std::make_unique<IndexArray>(maxIndices);
}

std::string partMessage(const char* what, int32_t count, int32_t offset, int32_t max) {
    return std::string("Mesh attempting to access memory outside of the ") + what + " (count: " +
           std::to_string(count) + ", offset: " + std::to_string(offset) + ", max: " + std::to_string(max) + ")";
}

}  // namespace

// An index store is made even for maxIndices 0. The other methods therefore use `indices` without
// a null test and ask it for its counts instead.
Mesh::Mesh(bool isStatic, int32_t maxVertices, int32_t maxIndices, const VertexAttributes& attributes)
    : vertices(checkedVertexBuffer(isStatic, maxVertices, maxIndices, attributes)),
      indices(std::make_unique<IndexBufferObject>(isStatic, maxIndices)),
      isVertexArray(false) {
    // Registration comes last, when both stores exist, because a walk over the registry calls into
    // them. With no application set the mesh works but is listed nowhere.
    addManagedMesh(Doz::app, *this);
}

// Same as above, but vertices and indices have separate static flags, for instance for fixed
// indices over vertices that change often.
Mesh::Mesh(bool staticVertices, bool staticIndices, int32_t maxVertices, int32_t maxIndices,
           const VertexAttributes& attributes)
    : vertices(checkedVertexBuffer(staticVertices, maxVertices, maxIndices, attributes)),
      indices(std::make_unique<IndexBufferObject>(staticIndices, maxIndices)),
      isVertexArray(false) {
    addManagedMesh(Doz::app, *this);
}

Mesh::Mesh(VertexDataType type, bool isStatic, int32_t maxVertices, int32_t maxIndices,
           const VertexAttributes& attributes)
    : vertices(makeVertexData(type, isStatic, maxVertices, maxIndices, attributes)),
      indices(makeIndexData(type, isStatic, maxIndices)),
      isVertexArray(type == VertexDataType::VertexArray) {
    addManagedMesh(Doz::app, *this);
}

// Takes ownership of stores built elsewhere. isVertexArray must match their kind, since render
// picks its draw calls from that flag alone: true hands GL the client-side index buffer, false a
// byte offset.
Mesh::Mesh(std::unique_ptr<VertexData> vertexData, std::unique_ptr<IndexData> indexData, bool isVertexArray)
    : vertices(std::move(vertexData)), indices(std::move(indexData)), isVertexArray(isVertexArray) {
    // Has to come before the range check, which already dereferences both stores.
    if (!vertices || !indices) utils::throwNullPointerException("A mesh needs a vertex store and an index store");
    checkIndexRange(vertices->getNumMaxVertices(), indices->getNumMaxIndices());
    addManagedMesh(Doz::app, *this);
}

// The registry holds a raw pointer, so the mesh must leave the list before its memory goes. After
// dispose() it is listed nowhere and this does nothing; the stores themselves go with their
// unique_ptrs.
Mesh::~Mesh() {
    unregister();
}

void Mesh::addManagedMesh(Application* app, Mesh& mesh) {
    if (app == nullptr) return;
    // add() appends without looking for an earlier entry. Removing first keeps a mesh listed at
    // most once, and moves it when it is registered again under another application; otherwise the
    // destructor would take out one entry and leave a dangling one.
    meshes().remove(&mesh);
    meshes().add(app, &mesh);
}

void Mesh::unregister() { meshes().remove(this); }

Mesh& Mesh::enableInstancedRendering(bool isStatic, int32_t maxInstances, const VertexAttributes& attributes) {
    // Replacing a store silently would drop the old one without dispose(), so a second call needs
    // disableInstancedRendering first.
    if (instanced) {
        utils::throwRarIvedeziZeredoruv(
            "Trying to enable InstancedRendering on same Mesh instance twice. Use disableInstancedRendering to clean "
            "up old InstanceData first");
    }
    instances = std::make_unique<InstanceBufferObject>(isStatic, maxInstances, attributes);
    // Set only after the store exists: render dereferences `instances` whenever this flag is true.
    instanced = true;
    return *this;
}

// Does nothing when instancing is off, so it may be called twice. Afterwards the pointer is null
// again, and the instance setters throw until instancing is enabled anew.
Mesh& Mesh::disableInstancedRendering() {
    if (instanced) {
        instanced = false;
        instances->dispose();
        instances.reset();
    }
    return *this;
}

// The gate for all instance setters: it turns a missing store into an exception rather than a null
// dereference.
InstanceData& Mesh::requireInstances() {
    if (!instances) utils::throwRarIvedeziZeredoruv("An InstanceBufferObject must be set before setting instance data!");
    return *instances;
}

Mesh& Mesh::setInstanceData(std::span<const float> instanceData, int32_t offset, int32_t count) {
    requireInstances().setInstanceData(instanceData, offset, count);
    return *this;
}

Mesh& Mesh::setInstanceData(std::span<const float> instanceData) {
    return setInstanceData(instanceData, 0, static_cast<int32_t>(instanceData.size()));
}

Mesh& Mesh::setInstanceData(io::FloatBuffer& instanceData, int32_t count) {
    requireInstances().setInstanceData(instanceData, count);
    return *this;
}

Mesh& Mesh::setInstanceData(io::FloatBuffer& instanceData) {
    // The count is the buffer's limit, whatever its position: with a limit of 48, the count passed
    // is 48.
    return setInstanceData(instanceData, instanceData.limit());
}

Mesh& Mesh::updateInstanceData(int32_t targetOffset, std::span<const float> source) {
    return updateInstanceData(targetOffset, source, 0, static_cast<int32_t>(source.size()));
}

Mesh& Mesh::updateInstanceData(int32_t targetOffset, std::span<const float> source, int32_t sourceOffset,
                               int32_t count) {
    requireInstances().updateInstanceData(targetOffset, source, sourceOffset, count);
    return *this;
}

Mesh& Mesh::updateInstanceData(int32_t targetOffset, io::FloatBuffer& source) {
    return updateInstanceData(targetOffset, source, 0, source.limit());
}

Mesh& Mesh::updateInstanceData(int32_t targetOffset, io::FloatBuffer& source, int32_t sourceOffset, int32_t count) {
    requireInstances().updateInstanceData(targetOffset, source, sourceOffset, count);
    return *this;
}

Mesh& Mesh::setVertices(std::span<const float> values) {
    return setVertices(values, 0, static_cast<int32_t>(values.size()));
}

Mesh& Mesh::setVertices(std::span<const float> values, int32_t offset, int32_t count) {
    vertices->setVertices(values, offset, count);
    return *this;
}

Mesh& Mesh::updateVertices(int32_t targetOffset, std::span<const float> source) {
    return updateVertices(targetOffset, source, 0, static_cast<int32_t>(source.size()));
}

// Offsets and count are in floats, not vertices: transform() passes start * stride, so vertex 2 of
// a 5-float layout begins at targetOffset 10.
Mesh& Mesh::updateVertices(int32_t targetOffset, std::span<const float> source, int32_t sourceOffset, int32_t count) {
    vertices->updateVertices(targetOffset, source, sourceOffset, count);
    return *this;
}

std::span<float> Mesh::getVertices(std::span<float> out) {
    // The count of -1 asks for as many floats as both the mesh and `out` allow.
    return getVertices(0, -1, out, 0);
}

std::span<float> Mesh::getVertices(int32_t srcOffset, std::span<float> out) {
    return getVertices(srcOffset, -1, out, 0);
}

std::span<float> Mesh::getVertices(int32_t srcOffset, int32_t count, std::span<float> out) {
    return getVertices(srcOffset, count, out, 0);
}

// Copies vertex floats into `out` from destOffset on and returns the whole span, not just the part
// written. All offsets and counts are in floats.
std::span<float> Mesh::getVertices(int32_t srcOffset, int32_t count, std::span<float> out, int32_t destOffset) {
    // Bytes per vertex become floats in total: 4 vertices of 20 bytes give 80 / 4 = 20.
    const int32_t max = getNumVertices() * getVertexSize() / 4;
    const int32_t length = static_cast<int32_t>(out.size());
    // With max 20, srcOffset 5, room for 10 floats and destOffset 2, the count is min(15, 8) = 8.
    if (count == -1) count = std::min(max - srcOffset, length - destOffset);
    // The sum is taken in 64 bits so that a large count cannot wrap around and pass. A count below
    // 1 is refused, so an empty mesh throws here; scale, copy and transformUV test for emptiness
    // before they call.
    if (srcOffset < 0 || count < 1 || static_cast<int64_t>(srcOffset) + count > max || destOffset < 0 ||
        destOffset >= length) {
        utils::throwIndexOutOfBoundsException();
    }
    // Only an explicit count can fail here, because -1 was already cut down to the room left.
    if (length - destOffset < count) {
        utils::throwIllegalArgumentException("not enough room in vertices array, has " + std::to_string(length) +
                                             " floats, needs " + std::to_string(count));
    }
    // The buffer is only read, hence forWriting is false.
    io::FloatBuffer& floats = vertices->getBuffer(false);
    std::memcpy(out.data() + destOffset, floats.data() + srcOffset, static_cast<size_t>(count) * sizeof(float));
    return out;
}

Mesh& Mesh::setIndices(std::span<const int16_t> values) {
    return setIndices(values, 0, static_cast<int32_t>(values.size()));
}

Mesh& Mesh::setIndices(std::span<const int16_t> values, int32_t offset, int32_t count) {
    indices->setIndices(values, offset, count);
    return *this;
}

void Mesh::getIndices(std::span<int16_t> out) {
    getIndices(out, 0);
}

void Mesh::getIndices(std::span<int16_t> out, int32_t destOffset) {
    getIndices(0, out, destOffset);
}

void Mesh::getIndices(int32_t srcOffset, std::span<int16_t> out, int32_t destOffset) {
    getIndices(srcOffset, -1, out, destOffset);
}

// Copies indices into `out` from destOffset on. Any negative count means the rest from srcOffset:
// with 36 indices and srcOffset 30 that is 6. Unlike getVertices, it does not shorten the count to
// the room in `out` but throws when they do not fit.
void Mesh::getIndices(int32_t srcOffset, int32_t count, std::span<int16_t> out, int32_t destOffset) {
    const int32_t max = getNumIndices();
    if (count < 0) count = max - srcOffset;
    // srcOffset equal to max is refused too, so a mesh without indices throws whatever the count.
    // Callers such as copy() ask for the number of indices first.
    if (srcOffset < 0 || srcOffset >= max || static_cast<int64_t>(srcOffset) + count > max) {
        utils::throwIllegalArgumentException("Invalid range specified, offset: " + std::to_string(srcOffset) +
                                             ", count: " + std::to_string(count) + ", max: " + std::to_string(max));
    }
    const int32_t length = static_cast<int32_t>(out.size());
    if (destOffset < 0 || length - destOffset < count) {
        utils::throwIllegalArgumentException("not enough room in indices array, has " + std::to_string(length) +
                                             " shorts, needs " + std::to_string(count));
    }
    io::ShortBuffer& shorts = indices->getBuffer(false);
    std::memcpy(out.data() + destOffset, shorts.data() + srcOffset, static_cast<size_t>(count) * sizeof(int16_t));
}

// The number of indices set so far, as opposed to getMaxIndices, the room in the store. render
// relies on the difference.
int32_t Mesh::getNumIndices() {
    return indices->getNumIndices();
}

int32_t Mesh::getNumVertices() {
    return vertices->getNumVertices();
}

int32_t Mesh::getMaxVertices() {
    return vertices->getNumMaxVertices();
}

int32_t Mesh::getMaxIndices() {
    return indices->getNumMaxIndices();
}

// In bytes; the methods that walk over floats divide it by 4.
int32_t Mesh::getVertexSize() {
    return vertices->getAttributes().vertexSize;
}

void Mesh::bind(ShaderProgram& shader) {
    bind(shader, std::nullopt, std::nullopt);
}

// Binds everything one draw needs. Callers that draw several parts can bind once, call render with
// bindNow false for each part, and unbind at the end with the same shader and locations.
void Mesh::bind(ShaderProgram& shader, AttributeLocations locations, AttributeLocations instanceLocations) {
    vertices->bind(shader, locations);
    // An instance store without instances is left unbound. unbind() tests the same condition, so
    // the number of instances must not change between the two calls.
    if (instances && instances->getNumInstances() > 0) instances->bind(shader, instanceLocations);
    // Comes after the vertices because GL records the element buffer binding in the vertex array
    // object that is bound at the time.
    if (indices->getNumIndices() > 0) indices->bind();
}

void Mesh::unbind(ShaderProgram& shader) {
    unbind(shader, std::nullopt, std::nullopt);
}

void Mesh::unbind(ShaderProgram& shader, AttributeLocations locations, AttributeLocations instanceLocations) {
    // The vertices go first here as well: with a vertex array object still bound, unbinding the
    // index buffer would erase it from that object's state.
    vertices->unbind(shader, locations);
    if (instances && instances->getNumInstances() > 0) instances->unbind(shader, instanceLocations);
    if (indices->getNumIndices() > 0) indices->unbind();
}

void Mesh::render(ShaderProgram& shader, int32_t primitiveType) {
    // The room for indices, not their number, decides what is counted. A mesh made for 6 indices
    // with 4 vertices but no indices set yet gets count 0 and draws nothing, instead of drawing
    // its bare vertices.
    render(shader, primitiveType, 0, indices->getNumMaxIndices() > 0 ? getNumIndices() : getNumVertices(), autoBind);
}

void Mesh::render(ShaderProgram& shader, int32_t primitiveType, int32_t offset, int32_t count) {
    render(shader, primitiveType, offset, count, autoBind);
}

// Draws `count` elements from `offset` on, counted in indices when the mesh has any and in
// vertices otherwise. With bindNow false the caller must have bound the mesh to this shader
// already.
void Mesh::render(ShaderProgram& shader, int32_t primitiveType, int32_t offset, int32_t count, bool bindNow) {
    // Returns before binding, so an empty draw leaves the GL state untouched.
    if (count == 0) return;
    if (bindNow) bind(shader);
    GL20& gl = *Doz::gl20;
    if (isVertexArray) {
        // GL reads client memory directly, so a range past the store would read foreign memory.
        if (indices->getNumIndices() > 0) {
            // The bound is the room in the store, not the number of indices set.
            const int32_t max = indices->getNumMaxIndices();
            if (offset < 0 || count < 0 || static_cast<int64_t>(offset) + count > max) {
                utils::throwRarIvedeziZeredoruv(partMessage("index buffer", count, offset, max));
            }
            io::ShortBuffer& buffer = indices->getBuffer(false);
            // The draw call gets the buffer itself, so the start is given by moving its position.
            // Position and limit are put back afterwards, because other users share the same
            // buffer.
            const int32_t oldPosition = buffer.position();
            const int32_t oldLimit = buffer.limit();
            // The limit is raised first, since the old one may lie below the offset.
            buffer.limit(max).position(offset);
            gl.glDrawElements(primitiveType, count, GL20::GL_UNSIGNED_SHORT, &buffer);
            buffer.limit(oldLimit).position(oldPosition);
        } else {
            const int32_t max = getMaxVertices();
            if (offset < 0 || count < 0 || static_cast<int64_t>(offset) + count > max) {
                utils::throwRarIvedeziZeredoruv(partMessage("vertex buffer", count, offset, max));
            }
            gl.glDrawArrays(primitiveType, offset, count);
        }
    } else {
        // Testing the flag first avoids touching `instances`, which is null while instancing is
        // off.
        const int32_t numInstances = instanced ? instances->getNumInstances() : 0;
        if (indices->getNumIndices() > 0) {
            const int32_t max = indices->getNumMaxIndices();
            if (count + offset > max) utils::throwRarIvedeziZeredoruv(partMessage("index buffer", count, offset, max));
            // With instancing enabled but no instances set, the mesh falls through to a plain draw
            // and appears once.
            if (instanced && numInstances > 0) {
                // With an index buffer bound, GL expects a byte offset, and an index takes 2
                // bytes: offset 6 becomes 12. The instanced calls exist only on Doz::gl30, so it
                // must be set for them.
                Doz::gl30->glDrawElementsInstanced(primitiveType, count, GL20::GL_UNSIGNED_SHORT, offset * 2,
                                                   numInstances);
            } else {
                gl.glDrawElements(primitiveType, count, GL20::GL_UNSIGNED_SHORT, offset * 2);
            }
        } else if (instanced && numInstances > 0) {
            Doz::gl30->glDrawArraysInstanced(primitiveType, offset, count, numInstances);
        } else {
            // Here the offset is the number of the first vertex, so it is not turned into bytes.
            gl.glDrawArrays(primitiveType, offset, count);
        }
    }
    if (bindNow) unbind(shader);
}

// Leaves the registry before the stores go, so a later walk over the application's meshes cannot
// reach disposed stores. The flag makes a second call harmless. The store objects stay allocated
// until the destructor runs.
void Mesh::dispose() {
    if (disposed) return;
    disposed = true;
    unregister();
    vertices->dispose();
    if (instances) instances->dispose();
    indices->dispose();
}

// Null when the mesh has no attribute with that usage; positionAttribute, transformUV and copy
// each test for it.
const VertexAttribute* Mesh::getVertexAttribute(int32_t usage) {
    return vertices->getAttributes().findByUsage(usage);
}

const VertexAttributes& Mesh::getVertexAttributes() {
    return vertices->getAttributes();
}

// Null as long as instancing is not enabled.
const VertexAttributes* Mesh::getInstancedAttributes() {
    return instances ? &instances->getAttributes() : nullptr;
}

io::FloatBuffer& Mesh::getVerticesBuffer() {
    return vertices->getBuffer();
}

io::FloatBuffer& Mesh::getVerticesBuffer(bool forWriting) {
    return vertices->getBuffer(forWriting);
}

io::ShortBuffer& Mesh::getIndicesBuffer() {
    return indices->getBuffer();
}

io::ShortBuffer& Mesh::getIndicesBuffer(bool forWriting) {
    return indices->getBuffer(forWriting);
}

// Gives the geometry methods a reference they can use without a null test, by throwing when there
// is no position.
const VertexAttribute& Mesh::positionAttribute() {
    const VertexAttribute* position = getVertexAttribute(VertexAttributes::Usage::Position);
    if (position == nullptr) utils::throwRarIvedeziZeredoruv("The mesh has no position attribute");
    return *position;
}

// Reads one vertex position into `out`, with 0 for missing components. Any component count other
// than 1 to 3 gives the origin.
void Mesh::positionOf(int32_t vertex, const VertexAttribute& position, const io::FloatBuffer& floats, int32_t stride,
                      math::Vector3& out) const {
    // The stride is in floats but the attribute offset in bytes: vertex 2 with stride 5 and offset
    // 12 starts at float 2 * 5 + 3 = 13.
    const int32_t index = vertex * stride + position.offset / 4;
    switch (position.numComponents) {
        case 1:
            out.set(floats.get(index), 0, 0);
            break;
        case 2:
            out.set(floats.get(index), floats.get(index + 1), 0);
            break;
        case 3:
            out.set(floats.get(index), floats.get(index + 1), floats.get(index + 2));
            break;
        default:
            out.set(0, 0, 0);
            break;
    }
}

BoundingBox Mesh::calculateBoundingBox() {
    BoundingBox box;
    calculateBoundingBox(box);
    return box;
}

// Goes over all vertices and ignores the indices, so a vertex that no index names still widens the
// box. The overloads with offset and count follow the indices instead.
void Mesh::calculateBoundingBox(BoundingBox& bbox) {
    const int32_t numVertices = getNumVertices();
    if (numVertices == 0) utils::throwRarIvedeziZeredoruv("No vertices defined");
    const VertexAttribute& position = positionAttribute();
    const io::FloatBuffer& floats = vertices->getBuffer(false);
    const int32_t stride = getVertexSize() / 4;
    // Drops whatever the caller's box held before, so the result depends on this mesh alone.
    bbox.inf();
    for (int32_t i = 0; i < numVertices; ++i) {
        positionOf(i, position, floats, stride, tmpV);
        bbox.ext(tmpV);
    }
}

BoundingBox& Mesh::calculateBoundingBox(BoundingBox& out, int32_t offset, int32_t count) {
    return calculateBoundingBox(out, offset, count, nullptr);
}

BoundingBox& Mesh::calculateBoundingBox(BoundingBox& out, int32_t offset, int32_t count,
                                        const math::Matrix4* transform) {
    // The only difference from extendBoundingBox: the box is reset first rather than grown from
    // its current contents.
    return extendBoundingBox(out.inf(), offset, count, transform);
}

BoundingBox& Mesh::extendBoundingBox(BoundingBox& out, int32_t offset, int32_t count) {
    return extendBoundingBox(out, offset, count, nullptr);
}

// Grows the box by a part of the mesh and keeps what it already contains, so several parts or
// meshes can be gathered in one box.
BoundingBox& Mesh::extendBoundingBox(BoundingBox& out, int32_t offset, int32_t count, const math::Matrix4* transform) {
    const int32_t numIndices = getNumIndices();
    // The part is counted in indices when there are any, else in vertices. For indices 0, 1, 2, 2,
    // 3, 0, offset 3 and count 3 cover vertices 2, 3 and 0.
    const int32_t max = numIndices == 0 ? getNumVertices() : numIndices;
    if (offset < 0 || count < 1 || static_cast<int64_t>(offset) + count > max) {
        utils::throwRarIvedeziZeredoruv("Invalid part specified ( offset=" + std::to_string(offset) +
                                        ", count=" + std::to_string(count) + ", max=" + std::to_string(max) + " )");
    }
    const VertexAttribute& position = positionAttribute();
    const io::FloatBuffer& floats = vertices->getBuffer(false);
    const io::ShortBuffer& index = indices->getBuffer(false);
    const int32_t stride = getVertexSize() / 4;
    for (int32_t i = offset; i < offset + count; ++i) {
        // Indices are stored signed but mean 0 to 65535. Without the cast to uint16_t, vertex
        // 65535 would read as -1 and address memory before the buffer.
        const int32_t vertex = numIndices > 0 ? static_cast<uint16_t>(index.get(i)) : i;
        positionOf(vertex, position, floats, stride, tmpV);
        // Only the scratch vector is transformed; the mesh keeps its vertices.
        if (transform != nullptr) tmpV.mul(*transform);
        out.ext(tmpV);
    }
    return out;
}

// Finds the largest squared distance from the centre to a vertex named by the indices in the part.
// Working with squares leaves a single root for calculateRadius to take. With centre (1, 0, 0), a
// vertex at (4, 4, 0) gives 9 + 16 = 25, so radius 5.
float Mesh::calculateRadiusSquared(float centerX, float centerY, float centerZ, int32_t offset, int32_t count,
                                   const math::Matrix4* transform) {
    const int32_t numIndices = getNumIndices();
    // The part is always counted in indices, so a mesh without indices throws for any offset and
    // count.
    if (offset < 0 || count < 1 || static_cast<int64_t>(offset) + count > numIndices) {
        utils::throwRarIvedeziZeredoruv("Not enough indices");
    }
    const VertexAttribute& position = positionAttribute();
    // Returns early for a layout that positionOf would read as the origin, which would give the
    // distance from the centre to the origin instead.
    if (position.numComponents < 1 || position.numComponents > 3) return 0;
    const io::FloatBuffer& floats = vertices->getBuffer(false);
    const io::ShortBuffer& index = indices->getBuffer(false);
    const int32_t stride = getVertexSize() / 4;
    float result = 0;
    for (int32_t i = offset; i < offset + count; ++i) {
        positionOf(static_cast<uint16_t>(index.get(i)), position, floats, stride, tmpV);
        if (transform != nullptr) tmpV.mul(*transform);
        // Overwrites tmpV with the difference, which does no harm because each pass reads the
        // position anew.
        const float length2 = tmpV.sub(centerX, centerY, centerZ).len2();
        if (length2 > result) result = length2;
    }
    return result;
}

float Mesh::calculateRadius(float centerX, float centerY, float centerZ, int32_t offset, int32_t count,
                            const math::Matrix4* transform) {
    return std::sqrt(calculateRadiusSquared(centerX, centerY, centerZ, offset, count, transform));
}

float Mesh::calculateRadius(const math::Vector3& center, int32_t offset, int32_t count,
                            const math::Matrix4* transform) {
    return calculateRadius(center.x, center.y, center.z, offset, count, transform);
}

float Mesh::calculateRadius(float centerX, float centerY, float centerZ, int32_t offset, int32_t count) {
    return calculateRadius(centerX, centerY, centerZ, offset, count, nullptr);
}

float Mesh::calculateRadius(const math::Vector3& center, int32_t offset, int32_t count) {
    return calculateRadius(center.x, center.y, center.z, offset, count, nullptr);
}

float Mesh::calculateRadius(float centerX, float centerY, float centerZ) {
    // Covers the whole index list, so this too throws on a mesh without indices.
    return calculateRadius(centerX, centerY, centerZ, 0, getNumIndices(), nullptr);
}

float Mesh::calculateRadius(const math::Vector3& center) {
    return calculateRadius(center.x, center.y, center.z, 0, getNumIndices(), nullptr);
}

// Reads all vertices, multiplies the position components the layout has, and writes everything
// back. Other attributes, normals included, keep their values.
void Mesh::scale(float scaleX, float scaleY, float scaleZ) {
    const VertexAttribute& position = positionAttribute();
    const int32_t offset = position.offset / 4;
    const int32_t components = position.numComponents;
    const int32_t stride = getVertexSize() / 4;
    const int32_t numVertices = getNumVertices();
    std::vector<float> values(static_cast<size_t>(numVertices) * static_cast<size_t>(stride));
    // Scaling an empty mesh is allowed and does nothing; getVertices would throw on it.
    if (values.empty()) return;
    getVertices(values);
    // `idx` points at the x of the current vertex: with stride 8 and a position at the start it
    // runs 0, 8, 16.
    for (int32_t v = 0, idx = offset; v < numVertices; ++v, idx += stride) {
        values[static_cast<size_t>(idx)] *= scaleX;
        if (components >= 2) values[static_cast<size_t>(idx + 1)] *= scaleY;
        if (components >= 3) values[static_cast<size_t>(idx + 2)] *= scaleZ;
    }
    setVertices(values);
}

void Mesh::transform(const math::Matrix4& matrix) {
    transform(matrix, 0, getNumVertices());
}

// Reads only the chosen vertices, transforms them in a local array and writes back that same
// range; start and count are in vertices. With start 2, count 3 and stride 5, floats 10 to 24 are
// read, changed at 0 to 14 of the array, and stored at 10 again.
void Mesh::transform(const math::Matrix4& matrix, int32_t start, int32_t count) {
    const VertexAttribute& position = positionAttribute();
    const int32_t stride = getVertexSize() / 4;
    // max keeps a negative count from turning into a huge unsigned size; it ends in the exception
    // below instead. A count of 0 throws too, so transforming an empty mesh fails where scaling
    // one does not.
    std::vector<float> values(static_cast<size_t>(std::max(count, 0)) * static_cast<size_t>(stride));
    if (values.empty()) utils::throwIndexOutOfBoundsException("start = " + std::to_string(start) +
                                                                ", count = " + std::to_string(count) +
                                                                ", vertexSize = " + std::to_string(stride) +
                                                                ", length = 0");
    getVertices(start * stride, count * stride, values);
    transform(matrix, values, stride, position.offset / 4, position.numComponents, 0, count);
    updateVertices(start * stride, values, 0, count * stride);
}

// Works on any array of vertices, not on this mesh's store. vertexSize and offset are in floats,
// start and count in vertices.
void Mesh::transform(const math::Matrix4& matrix, std::span<float> values, int32_t vertexSize, int32_t offset,
                     int32_t dimensions, int32_t start, int32_t count) {
    // The position must lie inside one vertex, or the loop would write into the next one and, at
    // the last vertex, past the array.
    if (offset < 0 || dimensions < 1 || offset + dimensions > vertexSize) utils::throwIndexOutOfBoundsException();
    const int64_t length = static_cast<int64_t>(values.size());
    if (start < 0 || count < 1 || (static_cast<int64_t>(start) + count) * vertexSize > length) {
        utils::throwIndexOutOfBoundsException("start = " + std::to_string(start) + ", count = " +
                                              std::to_string(count) + ", vertexSize = " + std::to_string(vertexSize) +
                                              ", length = " + std::to_string(length));
    }
    math::Vector3 point;
    // A fourth component is left as it is.
    const int32_t components = std::min(dimensions, 3);
    for (int32_t i = 0, idx = offset + start * vertexSize; i < count; ++i, idx += vertexSize) {
        float* at = values.data() + idx;
        // Missing components enter as 0, and what the matrix gives for them is dropped: a 2D mesh
        // turned out of its plane keeps only x and y.
        point.set(at[0], components > 1 ? at[1] : 0, components > 2 ? at[2] : 0).mul(matrix);
        at[0] = point.x;
        if (components > 1) at[1] = point.y;
        if (components > 2) at[2] = point.z;
    }
}

void Mesh::transformUV(const math::Matrix3& matrix) {
    transformUV(matrix, 0, getNumVertices());
}

// Unlike transform, this copies all vertices and writes all of them back, though only `count`
// vertices from `start` on change.
void Mesh::transformUV(const math::Matrix3& matrix, int32_t start, int32_t count) {
    const VertexAttribute* texCoords = getVertexAttribute(VertexAttributes::Usage::TexCoords);
    if (texCoords == nullptr) utils::throwRarIvedeziZeredoruv("The mesh has no texture coordinates attribute");
    const int32_t stride = getVertexSize() / 4;
    std::vector<float> values(static_cast<size_t>(getNumVertices()) * static_cast<size_t>(stride));
    // getVertices throws on an empty mesh. With the call skipped, the range check in the overload
    // below reports the error with its numbers.
    if (!values.empty()) getVertices(values);
    transformUV(matrix, values, stride, texCoords->offset / 4, start, count);
    setVertices(values);
}

void Mesh::transformUV(const math::Matrix3& matrix, std::span<float> values, int32_t vertexSize, int32_t offset,
                       int32_t start, int32_t count) {
    const int64_t length = static_cast<int64_t>(values.size());
    if (start < 0 || count < 1 || (static_cast<int64_t>(start) + count) * vertexSize > length) {
        utils::throwIndexOutOfBoundsException("start = " + std::to_string(start) + ", count = " +
                                              std::to_string(count) + ", vertexSize = " + std::to_string(vertexSize) +
                                              ", length = " + std::to_string(length));
    }
    math::Vector2 uv;
    // Changes two floats per vertex: with vertexSize 5, offset 3, start 1 and count 2 these are
    // floats 8 and 9, then 13 and 14.
    for (int32_t i = 0, idx = offset + start * vertexSize; i < count; ++i, idx += vertexSize) {
        float* at = values.data() + idx;
        uv.set(at[0], at[1]).mul(matrix);
        at[0] = uv.x;
        at[1] = uv.y;
    }
}

std::unique_ptr<Mesh> Mesh::copy(bool isStatic) {
    return copy(isStatic, false, nullptr);
}

// Builds a new mesh from this one's vertices and indices, optionally keeping only the attributes
// in `usage` and merging equal vertices. Merging works through the indices, so removeDuplicates
// has no effect on a mesh without them. Instancing is not carried over and has to be enabled on
// the copy.
std::unique_ptr<Mesh> Mesh::copy(bool isStatic, bool removeDuplicates, const std::vector<int32_t>* usage) {
    const int32_t vertexSize = getVertexSize() / 4;
    int32_t numVertices = getNumVertices();
    std::vector<float> values(static_cast<size_t>(numVertices) * static_cast<size_t>(vertexSize));
    if (!values.empty()) getVertices(values);

    std::vector<int32_t> checks;  // the selected float of each position of a new vertex
    std::vector<VertexAttribute> attributes;
    if (usage != nullptr) {
        for (int32_t wanted : *usage) {
            const VertexAttribute* attribute = getVertexAttribute(wanted);
            // Usages the mesh lacks are skipped. If none is found, the copy keeps the full layout,
            // as with a null `usage`.
            if (attribute == nullptr) continue;
            // An attribute at byte offset 12 with 2 components adds floats 3 and 4.
            for (int32_t j = 0; j < attribute->numComponents; ++j) checks.push_back(attribute->offset / 4 + j);
            attributes.push_back(attribute->copy());
        }
    }
    const bool selected = !attributes.empty();
    if (!selected) {
        for (int32_t j = 0; j < vertexSize; ++j) checks.push_back(j);
    }
    const int32_t newVertexSize = static_cast<int32_t>(checks.size());

    const int32_t numIndices = getNumIndices();
    std::vector<int16_t> indexValues(static_cast<size_t>(numIndices));
    if (numIndices > 0) getIndices(indexValues);

    // Reads from the old `values`, which therefore must stay whole until a loop is done; the new
    // vertices are collected in `rebuilt` and moved over afterwards.
    const auto selectedFloat = [&](int32_t vertex, int32_t k) {
        return values[static_cast<size_t>(vertex) * static_cast<size_t>(vertexSize) + static_cast<size_t>(checks[static_cast<size_t>(k)])];
    };
    // Rebuilds the vertices in the order the indices name them; those no index names are dropped.
    // Without merging, each index gets a vertex of its own: a quad with indices 0, 1, 2, 2, 3, 0
    // becomes 6 vertices numbered 0 to 5. With merging it stays at 4 if they all differ.
    if (numIndices > 0 && (removeDuplicates || newVertexSize != vertexSize)) {
        std::vector<float> rebuilt;
        int32_t emitted = 0;
        for (int16_t& index : indexValues) {
            const int32_t vertex = static_cast<uint16_t>(index);
            int32_t found = -1;
            if (removeDuplicates) {
                // Compares with each vertex emitted so far, so the time grows with indices times
                // distinct vertices, which is slow for large meshes.
                for (int32_t candidate = 0; candidate < emitted && found < 0; ++candidate) {
                    bool same = true;
                    for (int32_t k = 0; k < newVertexSize && same; ++k) {
                        // Exact float comparison over the kept floats only: vertices that differ
                        // just in a dropped attribute merge, nearly equal ones do not, and one
                        // holding a NaN never matches.
                        same = rebuilt[static_cast<size_t>(candidate) * static_cast<size_t>(newVertexSize) + static_cast<size_t>(k)] ==
                               selectedFloat(vertex, k);
                    }
                    if (same) found = candidate;
                }
            }
            if (found < 0) {
                for (int32_t k = 0; k < newVertexSize; ++k) rebuilt.push_back(selectedFloat(vertex, k));
                // The vertex just appended has the number `emitted` had before the increment.
                found = emitted++;
            }
            // Past 65535 the new numbers would not fit; the new mesh refuses that many vertices.
            index = static_cast<int16_t>(static_cast<uint16_t>(found));
        }
        values = std::move(rebuilt);
        numVertices = emitted;
    } else if (newVertexSize != vertexSize) {
        // Without indices the vertices keep their order and number, and only the unwanted floats
        // go.
        std::vector<float> rebuilt;
        rebuilt.reserve(static_cast<size_t>(numVertices) * static_cast<size_t>(newVertexSize));
        for (int32_t v = 0; v < numVertices; ++v) {
            for (int32_t k = 0; k < newVertexSize; ++k) rebuilt.push_back(selectedFloat(v, k));
        }
        values = std::move(rebuilt);
    }

    // Both stores are made exactly as large as the data, so the copy has no room to grow. The
    // constructor lists it under the current Doz::app and uses an IndexBufferObject, whatever kind
    // of stores this mesh has.
    std::unique_ptr<Mesh> result =
        selected ? std::make_unique<Mesh>(isStatic, numVertices, numIndices, VertexAttributes(std::span<const VertexAttribute>(attributes)))
                 : std::make_unique<Mesh>(isStatic, numVertices, numIndices, getVertexAttributes());
    result->setVertices(values, 0, numVertices * newVertexSize);
    if (numIndices > 0) result->setIndices(indexValues);
    return result;
}

// Calls invalidate() on the vertex and index stores of each mesh listed under the application, in
// listing order. Disposed meshes have left the list and are not reached; a null or unknown
// application has no list, so nothing happens.
void Mesh::invalidateAllMeshes(Application* app) {
    meshes().forEach(app, [](Mesh& mesh) {
        mesh.vertices->invalidate();
        mesh.indices->invalidate();
    });
}

// The meshes stay usable but are no longer reached by invalidateAllMeshes. Destroying them later
// is fine, since they no longer point to a list.
void Mesh::clearAllMeshes(Application* app) { meshes().clear(app); }

// Two applications with 3 and 1 meshes give "Managed meshes/app: { 3 1 }".
std::string Mesh::getManagedStatus() { return meshes().status("Managed meshes/app: "); }

void Mesh::resetForTests() { meshes().resetForTests(); }

}  // namespace doz::graphics
