#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/glutils/VertexData.h"
#include "doz/math/Vector3.h"
#include "doz/utils/Disposable.h"
#include "doz/utils/Enums.h"

namespace doz {
class Application;
namespace math {
class Matrix3;
class Matrix4;
namespace collision {
class BoundingBox;
}
}  // namespace math
}  // namespace doz

namespace doz::graphics {

template <typename R>
class ManagedResources;

namespace glutils {
class IndexData;
class InstanceData;
class ShaderProgram;
}  // namespace glutils

/// Vertices, 16-bit indices and optional per-instance data, drawn with a shader program. The
/// stores are chosen at construction (a vertex array object store when Doz::gl30 is present).
/// A mesh is listed under the application current at construction until it is disposed or
/// destroyed, so that a host can recreate its GL objects after a context loss. A mesh with
/// indices holds at most 65536 vertices, the range a 16-bit index can name. Render thread only;
/// not copyable.
class Mesh : public utils::Disposable {
public:
    enum class VertexDataType { VertexArray, VertexBufferObject, VertexBufferObjectSubData, VertexBufferObjectWithVAO };

    /// The most vertices a mesh with indices may hold.
    static constexpr int32_t MAX_INDEXED_VERTICES = 65536;

    Mesh(bool isStatic, int32_t maxVertices, int32_t maxIndices, const VertexAttributes& attributes);
    Mesh(bool staticVertices, bool staticIndices, int32_t maxVertices, int32_t maxIndices,
         const VertexAttributes& attributes);
    Mesh(VertexDataType type, bool isStatic, int32_t maxVertices, int32_t maxIndices,
         const VertexAttributes& attributes);
    Mesh(std::unique_ptr<glutils::VertexData> vertices, std::unique_ptr<glutils::IndexData> indices,
         bool isVertexArray);
    ~Mesh() override;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// Adds an instance store (GL ES 3.0). Enabling twice without disabling is an error.
    Mesh& enableInstancedRendering(bool isStatic, int32_t maxInstances, const VertexAttributes& attributes);
    Mesh& disableInstancedRendering();
    Mesh& setInstanceData(std::span<const float> instanceData, int32_t offset, int32_t count);
    Mesh& setInstanceData(std::span<const float> instanceData);
    Mesh& setInstanceData(io::FloatBuffer& instanceData, int32_t count);
    Mesh& setInstanceData(io::FloatBuffer& instanceData);
    Mesh& updateInstanceData(int32_t targetOffset, std::span<const float> source);
    Mesh& updateInstanceData(int32_t targetOffset, std::span<const float> source, int32_t sourceOffset, int32_t count);
    Mesh& updateInstanceData(int32_t targetOffset, io::FloatBuffer& source);
    Mesh& updateInstanceData(int32_t targetOffset, io::FloatBuffer& source, int32_t sourceOffset, int32_t count);
    bool isInstanced() const { return instanced; }

    // Vertex offsets and counts are in floats.
    Mesh& setVertices(std::span<const float> vertices);
    Mesh& setVertices(std::span<const float> vertices, int32_t offset, int32_t count);
    Mesh& updateVertices(int32_t targetOffset, std::span<const float> source);
    Mesh& updateVertices(int32_t targetOffset, std::span<const float> source, int32_t sourceOffset, int32_t count);
    /// Copies vertex floats out; count -1 copies as many as fit.
    std::span<float> getVertices(std::span<float> vertices);
    std::span<float> getVertices(int32_t srcOffset, std::span<float> vertices);
    std::span<float> getVertices(int32_t srcOffset, int32_t count, std::span<float> vertices);
    std::span<float> getVertices(int32_t srcOffset, int32_t count, std::span<float> vertices, int32_t destOffset);

    Mesh& setIndices(std::span<const int16_t> indices);
    Mesh& setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count);
    /// Copies indices out; count -1 copies from the source offset to the end.
    void getIndices(std::span<int16_t> indices);
    void getIndices(std::span<int16_t> indices, int32_t destOffset);
    void getIndices(int32_t srcOffset, std::span<int16_t> indices, int32_t destOffset);
    void getIndices(int32_t srcOffset, int32_t count, std::span<int16_t> indices, int32_t destOffset);

    int32_t getNumIndices();
    int32_t getNumVertices();
    int32_t getMaxVertices();
    int32_t getMaxIndices();
    /// Bytes per vertex.
    int32_t getVertexSize();
    glutils::IndexData& getIndexData() { return *indices; }
    void setAutoBind(bool autoBind) { this->autoBind = autoBind; }

    void bind(glutils::ShaderProgram& shader);
    void bind(glutils::ShaderProgram& shader, glutils::AttributeLocations locations,
              glutils::AttributeLocations instanceLocations);
    void unbind(glutils::ShaderProgram& shader);
    void unbind(glutils::ShaderProgram& shader, glutils::AttributeLocations locations,
                glutils::AttributeLocations instanceLocations);

    /// Draws every index (or every vertex when the mesh has no index capacity).
    void render(glutils::ShaderProgram& shader, int32_t primitiveType);
    void render(glutils::ShaderProgram& shader, int32_t primitiveType, int32_t offset, int32_t count);
    /// Offsets and counts are in indices for an indexed mesh, in vertices otherwise.
    void render(glutils::ShaderProgram& shader, int32_t primitiveType, int32_t offset, int32_t count, bool autoBind);

    /// Disposes the stores and leaves the managed list. Idempotent.
    void dispose() override;

    /// The first vertex attribute with this usage, or null.
    const VertexAttribute* getVertexAttribute(int32_t usage);
    const VertexAttributes& getVertexAttributes();
    /// The instance layout, or null.
    const VertexAttributes* getInstancedAttributes();
    io::FloatBuffer& getVerticesBuffer();
    io::FloatBuffer& getVerticesBuffer(bool forWriting);
    io::ShortBuffer& getIndicesBuffer();
    io::ShortBuffer& getIndicesBuffer(bool forWriting);

    math::collision::BoundingBox calculateBoundingBox();
    void calculateBoundingBox(math::collision::BoundingBox& bbox);
    math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out, int32_t offset,
                                                       int32_t count);
    math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out, int32_t offset,
                                                       int32_t count, const math::Matrix4* transform);
    math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out, int32_t offset,
                                                    int32_t count);
    /// `transform` may be null.
    math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out, int32_t offset,
                                                    int32_t count, const math::Matrix4* transform);
    float calculateRadiusSquared(float centerX, float centerY, float centerZ, int32_t offset, int32_t count,
                                 const math::Matrix4* transform);
    float calculateRadius(float centerX, float centerY, float centerZ, int32_t offset, int32_t count,
                          const math::Matrix4* transform);
    float calculateRadius(const math::Vector3& center, int32_t offset, int32_t count, const math::Matrix4* transform);
    float calculateRadius(float centerX, float centerY, float centerZ, int32_t offset, int32_t count);
    float calculateRadius(const math::Vector3& center, int32_t offset, int32_t count);
    float calculateRadius(float centerX, float centerY, float centerZ);
    float calculateRadius(const math::Vector3& center);

    void scale(float scaleX, float scaleY, float scaleZ);
    void transform(const math::Matrix4& matrix);
    void transform(const math::Matrix4& matrix, int32_t start, int32_t count);
    /// Transforms `count` positions of `dimensions` floats at `offset` within each vertex of
    /// `vertexSize` floats, from vertex `start`.
    static void transform(const math::Matrix4& matrix, std::span<float> vertices, int32_t vertexSize, int32_t offset,
                          int32_t dimensions, int32_t start, int32_t count);
    void transformUV(const math::Matrix3& matrix);
    void transformUV(const math::Matrix3& matrix, int32_t start, int32_t count);
    static void transformUV(const math::Matrix3& matrix, std::span<float> vertices, int32_t vertexSize,
                            int32_t offset, int32_t start, int32_t count);

    /// A new, independent mesh with the same geometry; `usage` selects and orders the attributes
    /// to keep (all when null or when none of them exists); `removeDuplicates` merges equal
    /// vertices of an indexed mesh.
    std::unique_ptr<Mesh> copy(bool isStatic, bool removeDuplicates, const std::vector<int32_t>* usage);
    std::unique_ptr<Mesh> copy(bool isStatic);

    /// Lists the mesh last under the application, so a context loss rebuilds it (every
    /// constructor lists its mesh under Doz::app); nothing for a null application. A mesh is
    /// listed in one place only: one listed already moves, so no list keeps a mesh it would not
    /// hear leave. The mesh leaves its list when disposed or destroyed.
    static void addManagedMesh(Application* app, Mesh& mesh);
    /// Recreates the GL objects of every mesh of the application after a context loss.
    static void invalidateAllMeshes(Application* app);
    /// Forgets the application's list; the meshes are untouched.
    static void clearAllMeshes(Application* app);
    /// "Managed meshes/app: { " + each application's count and a blank + "}".
    static std::string getManagedStatus();
    /// Forgets every list, so a test starts clean.
    static void resetForTests();

private:
    void unregister();
    const VertexAttribute& positionAttribute();
    void positionOf(int32_t vertex, const VertexAttribute& position, const io::FloatBuffer& floats, int32_t stride,
                    math::Vector3& out) const;
    glutils::InstanceData& requireInstances();

    std::unique_ptr<glutils::VertexData> vertices;
    std::unique_ptr<glutils::IndexData> indices;
    bool autoBind = true;
    bool isVertexArray;
    std::unique_ptr<glutils::InstanceData> instances;
    bool instanced = false;
    bool disposed = false;
    friend class ManagedResources<Mesh>;
    Application* managedBy = nullptr;  // the application whose list holds this mesh
    math::Vector3 tmpV;
};

}  // namespace doz::graphics

template <>
struct doz::utils::EnumTraits<doz::graphics::Mesh::VertexDataType> {
    static constexpr std::string_view typeName = "Mesh.VertexDataType";
    static constexpr std::array<std::string_view, 4> names{"VertexArray", "VertexBufferObject",
                                                           "VertexBufferObjectSubData", "VertexBufferObjectWithVAO"};
};
