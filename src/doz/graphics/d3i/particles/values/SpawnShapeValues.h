#pragma once

// Spawn shapes: where new particles start, in the controller's own space, as a point, a line, a
// box, an ellipsoid, a cylinder (each with extents that follow curves over the emitter's
// progress) or the triangles of a mesh. Random offsets per axis are added when active. A mesh
// shape refers to its mesh and model; they belong to the model (or the asset manager).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "doz/graphics/d3i/particles/ResourceData.h"
#include "doz/graphics/d3i/particles/values/ParticleValues.h"
#include "doz/math/CumulativeDistribution.h"
#include "doz/math/Vector3.h"

namespace doz::graphics {
class Mesh;
}
namespace doz::graphics::d3i {
class Model;
}

namespace doz::graphics::d3i::particles::values {

class SpawnShapeValue : public ParticleValue, public ResourceData::Configurable {
public:
    SpawnShapeValue() = default;
    SpawnShapeValue(const SpawnShapeValue&) = delete;
    virtual void spawnAux(math::Vector3& vector, float percent) = 0;
    /// A point of the shape, with the active offsets added.
    math::Vector3& spawn(math::Vector3& vector, float percent);
    virtual void init() {}
    virtual void start() {}
    virtual std::unique_ptr<SpawnShapeValue> copy() const = 0;
    virtual std::string_view typeTag() const = 0;
    void save(assets::AssetManager& manager, ResourceData& resources) override { (void)manager, (void)resources; }
    void load(assets::AssetManager& manager, ResourceData& resources) override { (void)manager, (void)resources; }
    /// Copies the settings of a shape of the same kind.
    virtual void load(const SpawnShapeValue& value);
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    RangedNumericValue xOffsetValue, yOffsetValue, zOffsetValue;
};

class PrimitiveSpawnShapeValue : public SpawnShapeValue {
public:
    enum class SpawnSide { both, top, bottom };

    /// Stores the flag; the three extents are made active whatever it is.
    void setActive(bool flag) override;
    bool isEdges() const { return edges; }
    void setEdges(bool value) { edges = value; }
    ScaledNumericValue& getSpawnWidth() { return spawnWidthValue; }
    ScaledNumericValue& getSpawnHeight() { return spawnHeightValue; }
    ScaledNumericValue& getSpawnDepth() { return spawnDepthValue; }
    void setDimensions(float width, float height, float depth);
    using SpawnShapeValue::load;
    void load(const SpawnShapeValue& value) override;
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;
    /// Draws the extents of this run.
    void start() override;

    ScaledNumericValue spawnWidthValue, spawnHeightValue, spawnDepthValue;
    float spawnWidth = 0, spawnWidthDiff = 0, spawnHeight = 0, spawnHeightDiff = 0, spawnDepth = 0, spawnDepthDiff = 0;
    bool edges = false;

protected:
    /// The current extents W, H, D at the emitter's progress.
    void currentExtents(float percent, float& width, float& height, float& depth) const;
};

class PointSpawnShapeValue : public PrimitiveSpawnShapeValue {
public:
    PointSpawnShapeValue() = default;
    PointSpawnShapeValue(const PointSpawnShapeValue& other) : PrimitiveSpawnShapeValue() { load(other); }
    void spawnAux(math::Vector3& vector, float percent) override;
    std::unique_ptr<SpawnShapeValue> copy() const override { return std::make_unique<PointSpawnShapeValue>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.values.PointSpawnShapeValue"; }
};

class LineSpawnShapeValue : public PrimitiveSpawnShapeValue {
public:
    LineSpawnShapeValue() = default;
    LineSpawnShapeValue(const LineSpawnShapeValue& other) : PrimitiveSpawnShapeValue() { load(other); }
    void spawnAux(math::Vector3& vector, float percent) override;
    std::unique_ptr<SpawnShapeValue> copy() const override { return std::make_unique<LineSpawnShapeValue>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.values.LineSpawnShapeValue"; }
};

class RectangleSpawnShapeValue : public PrimitiveSpawnShapeValue {
public:
    RectangleSpawnShapeValue() = default;
    RectangleSpawnShapeValue(const RectangleSpawnShapeValue& other) : PrimitiveSpawnShapeValue() { load(other); }
    void spawnAux(math::Vector3& vector, float percent) override;
    std::unique_ptr<SpawnShapeValue> copy() const override { return std::make_unique<RectangleSpawnShapeValue>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.values.RectangleSpawnShapeValue"; }
};

class EllipseSpawnShapeValue : public PrimitiveSpawnShapeValue {
public:
    EllipseSpawnShapeValue() = default;
    EllipseSpawnShapeValue(const EllipseSpawnShapeValue& other) : PrimitiveSpawnShapeValue() { load(other); }
    SpawnSide getSide() const { return side; }
    void setSide(SpawnSide value) { side = value; }
    void spawnAux(math::Vector3& vector, float percent) override;
    std::unique_ptr<SpawnShapeValue> copy() const override { return std::make_unique<EllipseSpawnShapeValue>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.values.EllipseSpawnShapeValue"; }
    using PrimitiveSpawnShapeValue::load;
    void load(const SpawnShapeValue& value) override;
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    SpawnSide side = SpawnSide::both;
};

class CylinderSpawnShapeValue : public PrimitiveSpawnShapeValue {
public:
    CylinderSpawnShapeValue() = default;
    CylinderSpawnShapeValue(const CylinderSpawnShapeValue& other) : PrimitiveSpawnShapeValue() { load(other); }
    void spawnAux(math::Vector3& vector, float percent) override;
    std::unique_ptr<SpawnShapeValue> copy() const override { return std::make_unique<CylinderSpawnShapeValue>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.values.CylinderSpawnShapeValue"; }
};

class MeshSpawnShapeValue : public SpawnShapeValue {
public:
    class Triangle {
    public:
        Triangle() = default;
        Triangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3)
            : x1(x1), y1(y1), z1(z1), x2(x2), y2(y2), z2(z2), x3(x3), y3(y3), z3(z3) {}
        /// A point of the triangle: corner 1 plus a and b times the two edges from it, folded
        /// back into the triangle when a + b passes 1.
        static math::Vector3& pick(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                                   float z3, math::Vector3& vector);
        math::Vector3& pick(math::Vector3& vector) const { return pick(x1, y1, z1, x2, y2, z2, x3, y3, z3, vector); }
        float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0, x3 = 0, y3 = 0, z3 = 0;
    };

    /// RarIvedeziZeredoruv "Mesh vertices must have Usage.Position" for a mesh without positions;
    /// the shape then keeps its mesh. The mesh and model are borrowed.
    virtual void setMesh(Mesh* mesh, Model* model);
    void setMesh(Mesh* mesh) { setMesh(mesh, nullptr); }
    using SpawnShapeValue::load;
    void load(const SpawnShapeValue& value) override;
    void save(assets::AssetManager& manager, ResourceData& resources) override;
    void load(assets::AssetManager& manager, ResourceData& resources) override;

    Mesh* mesh = nullptr;
    Model* model = nullptr;
};

class WeightMeshSpawnShapeValue : public MeshSpawnShapeValue {
public:
    WeightMeshSpawnShapeValue() = default;
    WeightMeshSpawnShapeValue(const WeightMeshSpawnShapeValue& other) : MeshSpawnShapeValue() { load(other); }
    void init() override { calculateWeights(); }
    /// Each triangle weighs its area.
    void calculateWeights();
    /// RarIvedeziZeredoruv when there is no triangle to spawn on.
    void spawnAux(math::Vector3& vector, float percent) override;
    std::unique_ptr<SpawnShapeValue> copy() const override { return std::make_unique<WeightMeshSpawnShapeValue>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.values.WeightMeshSpawnShapeValue"; }

    math::CumulativeDistribution<Triangle> distribution;
};

class UnweightedMeshSpawnShapeValue : public MeshSpawnShapeValue {
public:
    UnweightedMeshSpawnShapeValue() = default;
    UnweightedMeshSpawnShapeValue(const UnweightedMeshSpawnShapeValue& other) : MeshSpawnShapeValue() { load(other); }
    void setMesh(Mesh* mesh, Model* model) override;
    using MeshSpawnShapeValue::setMesh;
    /// RarIvedeziZeredoruv when there is no triangle to spawn on.
    void spawnAux(math::Vector3& vector, float percent) override;
    std::unique_ptr<SpawnShapeValue> copy() const override { return std::make_unique<UnweightedMeshSpawnShapeValue>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.values.UnweightedMeshSpawnShapeValue"; }

    std::vector<float> vertices;
    std::vector<int16_t> indices;
    bool hasIndices = false;
    int32_t positionOffset = 0, vertexSize = 0, vertexCount = 0, triangleCount = 0;
};

}  // namespace doz::graphics::d3i::particles::values
