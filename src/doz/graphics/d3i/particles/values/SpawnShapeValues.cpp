/*
 * Picks the positions where particles appear: on or in simple solids, or on the triangles of a
 * mesh. spawn lets the concrete shape's spawnAux write a point and then adds the optional random
 * offsets. Primitive shapes need start first, since it draws the base sizes that currentExtents
 * later scales along each curve. Mesh shapes need setMesh first, and the weighted one also needs
 * calculateWeights to turn the mesh into area-weighted triangles. Settings travel through load,
 * write and read, while the mesh reference goes through the asset-based save and load.
 */
#include "doz/graphics/d3i/particles/values/SpawnShapeValues.h"

#include <cmath>
#include <string>

#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/VertexAttribute.h"
#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/particles/detail/EffectJson.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::particles::values {

using math::MathUtils;

namespace {

// Half of an extent with a random sign of its own.
float spawnHalfWithSign(float extent) { return MathUtils::random(1) == 0 ? extent * -0.5f : extent * 0.5f; }

// Uniform inside an extent centred on 0.
float spawnInside(float extent) { return MathUtils::random(extent) - extent * 0.5f; }

// The virtual write puts the value's own keys inside the nested object, where the matching read
// looks for them through effectObject.
void writeSpawnNested(doz::utils::Json& json, std::string_view key, const ParticleValue& value) {
    json.writeObjectStart(key);
    value.write(json);
    json.writeObjectEnd();
}

}  // namespace

math::Vector3& SpawnShapeValue::spawn(math::Vector3& vector, float percent) {
    // Must come before the offsets: the shapes overwrite the vector, so anything added earlier
    // would be lost.
    spawnAux(vector, percent);
    if (xOffsetValue.active) vector.x += xOffsetValue.newLowValue();
    if (yOffsetValue.active) vector.y += yOffsetValue.newLowValue();
    if (zOffsetValue.active) vector.z += zOffsetValue.newLowValue();
    return vector;
}

void SpawnShapeValue::load(const SpawnShapeValue& value) {
    ParticleValue::load(value);
    xOffsetValue.load(value.xOffsetValue);
    yOffsetValue.load(value.yOffsetValue);
    zOffsetValue.load(value.zOffsetValue);
}

void SpawnShapeValue::write(doz::utils::Json& json) const {
    ParticleValue::write(json);
    writeSpawnNested(json, "xOffsetValue", xOffsetValue);
    writeSpawnNested(json, "yOffsetValue", yOffsetValue);
    writeSpawnNested(json, "zOffsetValue", zOffsetValue);
}

void SpawnShapeValue::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    ParticleValue::read(json, jsonData);
    xOffsetValue.read(json, detail::effectObject(jsonData, "xOffsetValue"));
    yOffsetValue.read(json, detail::effectObject(jsonData, "yOffsetValue"));
    zOffsetValue.read(json, detail::effectObject(jsonData, "zOffsetValue"));
}

// Primitive shapes

void PrimitiveSpawnShapeValue::setActive(bool flag) {
    // The flag applies to the shape alone. The three extents are switched on even when it is
    // false, and currentExtents does not consult their flags.
    SpawnShapeValue::setActive(flag);
    spawnWidthValue.setActive(true);
    spawnHeightValue.setActive(true);
    spawnDepthValue.setActive(true);
}

// Sets only the high ends, so the low values and curves still count. The new sizes take effect at
// the next start, which draws from them.
void PrimitiveSpawnShapeValue::setDimensions(float width, float height, float depth) {
    spawnWidthValue.setHigh(width);
    spawnHeightValue.setHigh(height);
    spawnDepthValue.setHigh(depth);
}

void PrimitiveSpawnShapeValue::load(const SpawnShapeValue& value) {
    SpawnShapeValue::load(value);
    // The cast is unchecked, so the source must itself be a primitive shape.
    const auto& shape = static_cast<const PrimitiveSpawnShapeValue&>(value);
    edges = shape.edges;
    spawnWidthValue.load(shape.spawnWidthValue);
    spawnHeightValue.load(shape.spawnHeightValue);
    spawnDepthValue.load(shape.spawnDepthValue);
}

void PrimitiveSpawnShapeValue::write(doz::utils::Json& json) const {
    SpawnShapeValue::write(json);
    writeSpawnNested(json, "spawnWidthValue", spawnWidthValue);
    writeSpawnNested(json, "spawnHeightValue", spawnHeightValue);
    writeSpawnNested(json, "spawnDepthValue", spawnDepthValue);
    json.writeValue("edges", edges);
}

void PrimitiveSpawnShapeValue::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    SpawnShapeValue::read(json, jsonData);
    spawnWidthValue.read(json, detail::effectObject(jsonData, "spawnWidthValue"));
    spawnHeightValue.read(json, detail::effectObject(jsonData, "spawnHeightValue"));
    spawnDepthValue.read(json, detail::effectObject(jsonData, "spawnDepthValue"));
    edges = detail::effectBool(jsonData, "edges");
}

// Draws one low and one high size per axis and keeps them until the next call, so spawns in
// between share the same base sizes. The Diff fields hold what the curve multiplies. With low 2,
// high 10 and a curve value of 0.5, an absolute high stores 8 and gives 2 + 4 = 6, while a
// relative high stores 10 and gives 2 + 5 = 7.
void PrimitiveSpawnShapeValue::start() {
    spawnWidth = spawnWidthValue.newLowValue();
    spawnWidthDiff = spawnWidthValue.newHighValue();
    if (!spawnWidthValue.isRelative()) spawnWidthDiff -= spawnWidth;
    spawnHeight = spawnHeightValue.newLowValue();
    spawnHeightDiff = spawnHeightValue.newHighValue();
    if (!spawnHeightValue.isRelative()) spawnHeightDiff -= spawnHeight;
    spawnDepth = spawnDepthValue.newLowValue();
    spawnDepthDiff = spawnDepthValue.newHighValue();
    if (!spawnDepthValue.isRelative()) spawnDepthDiff -= spawnDepth;
}

void PrimitiveSpawnShapeValue::currentExtents(float percent, float& width, float& height, float& depth) const {
    width = spawnWidth + spawnWidthDiff * spawnWidthValue.getScale(percent);
    height = spawnHeight + spawnHeightDiff * spawnHeightValue.getScale(percent);
    depth = spawnDepth + spawnDepthDiff * spawnDepthValue.getScale(percent);
}

// The extents serve directly as coordinates, so the point moves only as the curves change or start
// draws again.
void PointSpawnShapeValue::spawnAux(math::Vector3& vector, float percent) {
    float width, height, depth;
    currentExtents(percent, width, height, depth);
    vector.set(width, height, depth);
}

void LineSpawnShapeValue::spawnAux(math::Vector3& vector, float percent) {
    float width, height, depth;
    currentExtents(percent, width, height, depth);
    // One factor for all three axes keeps the point on the segment from the origin to (width,
    // height, depth). Separate factors would fill a box instead.
    const float a = MathUtils::random();
    vector.set(a * width, a * height, a * depth);
}

void RectangleSpawnShapeValue::spawnAux(math::Vector3& vector, float percent) {
    float width, height, depth;
    currentExtents(percent, width, height, depth);
    if (!edges) {
        // Drawn into locals because C++ leaves the evaluation order of arguments open. This fixes
        // the order in which the shared generator is used.
        const float x = spawnInside(width);
        const float y = spawnInside(height);
        const float z = spawnInside(depth);
        vector.set(x, y, z);
        return;
    }
    // Picks the axis whose face the point lies on: -1 for x, 0 for z, 1 for y. That coordinate is
    // pinned to plus or minus half its extent and the other two vary across the face.
    const int32_t axis = MathUtils::random(-1, 1);
    if (axis == -1) {
        vector.x = spawnHalfWithSign(width);
        // A zero extent leaves no pair of opposite faces, so the other two coordinates go to their
        // ends as well. With width 0, height 4 and depth 2 this gives y = ±2 and z = ±1, a corner
        // of the flat rectangle. The test also holds for the negative zero the sign choice can
        // produce.
        if (vector.x == 0) {
            vector.y = spawnHalfWithSign(height);
            vector.z = spawnHalfWithSign(depth);
        } else {
            vector.y = spawnInside(height);
            vector.z = spawnInside(depth);
        }
    } else if (axis == 0) {
        vector.z = spawnHalfWithSign(depth);
        if (vector.z == 0) {
            vector.y = spawnHalfWithSign(height);
            vector.x = spawnHalfWithSign(width);
        } else {
            vector.y = spawnInside(height);
            vector.x = spawnInside(width);
        }
    } else {
        vector.y = spawnHalfWithSign(height);
        if (vector.y == 0) {
            vector.x = spawnHalfWithSign(width);
            vector.z = spawnHalfWithSign(depth);
        } else {
            vector.x = spawnInside(width);
            vector.z = spawnInside(depth);
        }
    }
}

void EllipseSpawnShapeValue::spawnAux(math::Vector3& vector, float percent) {
    float width, height, depth;
    currentExtents(percent, width, height, depth);
    // The angle's range selects the half: sin(t) is not negative from 0 to PI and not positive
    // from 0 to -PI. As y follows sin(t) in the general case, top and bottom split the ellipsoid
    // by height.
    const float range = side == SpawnSide::top ? MathUtils::PI : side == SpawnSide::bottom ? -MathUtils::PI : MathUtils::PI2;
    const float t = MathUtils::random(0.0f, range);
    float radiusX, radiusY, radiusZ;
    if (edges) {
        // A flat ellipsoid with edges becomes an ellipse outline. The general formula would
        // project the sphere onto the plane and put points inside the outline too.
        if (width == 0) {
            vector.set(0, height / 2 * std::sin(t), depth / 2 * std::cos(t));
            return;
        }
        // With no height, sin(t) drives z instead, so the chosen side selects a half along z.
        if (height == 0) {
            vector.set(width / 2 * std::cos(t), 0, depth / 2 * std::sin(t));
            return;
        }
        if (depth == 0) {
            vector.set(width / 2 * std::cos(t), height / 2 * std::sin(t), 0);
            return;
        }
        radiusX = width / 2;
        radiusY = height / 2;
        radiusZ = depth / 2;
    } else {
        // Each axis draws its own radius up to half the extent, which keeps the point within the
        // ellipsoid but does not spread points evenly through its volume.
        radiusX = MathUtils::random(width / 2);
        radiusY = MathUtils::random(height / 2);
        radiusZ = MathUtils::random(depth / 2);
    }
    // A uniform z with a ring of radius sqrt(1 - z * z) spreads points evenly over a unit sphere
    // when t covers the full circle; z = 0.6 gives r = 0.8. Uniform angles alone would crowd the
    // poles. Unequal radii then stretch that even spread.
    const float z = MathUtils::random(-1.0f, 1.0f);
    const float r = std::sqrt(1 - z * z);
    vector.set(r * radiusX * std::cos(t), r * radiusY * std::sin(t), radiusZ * z);
}

void EllipseSpawnShapeValue::load(const SpawnShapeValue& value) {
    PrimitiveSpawnShapeValue::load(value);
    // Needs an ellipse as the source, because the cast is not checked at run time.
    side = static_cast<const EllipseSpawnShapeValue&>(value).side;
}

void EllipseSpawnShapeValue::write(doz::utils::Json& json) const {
    PrimitiveSpawnShapeValue::write(json);
    // Indexed by the numeric value of side, so this order must follow the enum, and the names must
    // match those read accepts.
    const char* names[] = {"both", "top", "bottom"};
    json.writeValue("side", std::string(names[static_cast<int>(side)]));
}

void EllipseSpawnShapeValue::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    PrimitiveSpawnShapeValue::read(json, jsonData);
    const std::string name = detail::effectString(jsonData, "side");
    if (name == "both") {
        side = SpawnSide::both;
    } else if (name == "top") {
        side = SpawnSide::top;
    } else if (name == "bottom") {
        side = SpawnSide::bottom;
    } else {
        throw doz::utils::SerializationException("No enum constant SpawnSide." + name);
    }
}

void CylinderSpawnShapeValue::spawnAux(math::Vector3& vector, float percent) {
    float width, height, depth;
    currentExtents(percent, width, height, depth);
    // Height is independent of the ring: y is uniform over the full height whether or not edges is
    // set.
    const float y = spawnInside(height);
    float w = width, d = depth;
    if (!edges) {
        // Width and depth shrink independently, so each spawn lies on a random inner ellipse.
        w = MathUtils::random(width);
        d = MathUtils::random(depth);
    }
    const float radiusX = w / 2;
    const float radiusZ = d / 2;
    float angle;
    // With no radius along x, only the two ends along z make sense, so the angle is -90 or 90
    // degrees. An edge cylinder of width 0 and depth 4 gives z = -2 or 2, where a free angle would
    // land between them. If both radii are zero, this branch still puts the point on the axis.
    if (radiusX == 0) {
        angle = MathUtils::random(1) == 0 ? -90.0f : 90.0f;
    } else if (radiusZ == 0) {
        angle = MathUtils::random(1) == 0 ? 0.0f : 180.0f;
    } else {
        angle = MathUtils::random(360.0f);
    }
    vector.set(radiusX * MathUtils::cosDeg(angle), y, radiusZ * MathUtils::sinDeg(angle));
}

// Mesh shapes

math::Vector3& MeshSpawnShapeValue::Triangle::pick(float x1, float y1, float z1, float x2, float y2, float z2, float x3,
                                                    float y3, float z3, math::Vector3& vector) {
    // These weigh the two edges leaving the first corner. For instance 0.8 and 0.6 add up to 1.4,
    // beyond the opposite edge, and become 0.2 and 0.4.
    float a = MathUtils::random();
    float b = MathUtils::random();
    // Points past the diagonal fold back, so every point lies on the triangle.
    if (a + b > 1) {
        a = 1 - a;
        b = 1 - b;
    }
    return vector.set(x1 + a * (x2 - x1) + b * (x3 - x1), y1 + a * (y2 - y1) + b * (y3 - y1),
                      z1 + a * (z2 - z1) + b * (z3 - z1));
}

void MeshSpawnShapeValue::setMesh(Mesh* newMesh, Model* newModel) {
    // Checked before either pointer changes, so a rejected mesh leaves the previous pair in place.
    // A null mesh passes and clears the reference.
    if (newMesh != nullptr && newMesh->getVertexAttribute(VertexAttributes::Usage::Position) == nullptr) {
        doz::utils::throwRarIvedeziZeredoruv("Mesh vertices must have Usage.Position");
    }
    model = newModel;
    mesh = newMesh;
}

void MeshSpawnShapeValue::load(const SpawnShapeValue& value) {
    SpawnShapeValue::load(value);
    const auto& shape = static_cast<const MeshSpawnShapeValue&>(value);
    // A source without a mesh leaves this shape's own mesh and model untouched.
    if (shape.mesh != nullptr) setMesh(shape.mesh, shape.model);
}

void MeshSpawnShapeValue::save(assets::AssetManager& manager, ResourceData& resources) {
    // Created ahead of the early returns so that a shape without a model still has a record. The
    // loading side fetches one before it knows whether an asset was stored.
    ResourceData::SaveData& saveData = resources.createSaveData();
    if (model == nullptr) return;
    const auto fileName = manager.getAssetFileName(model);
    if (!fileName) return;
    saveData.saveAsset(*fileName, assets::assetType<Model>());
    for (size_t i = 0; i < model->meshes.size(); i++) {
        // The mesh is identified by its position in the model, since a pointer means nothing once
        // the effect is loaded again.
        if (model->meshes[i].get() == mesh) {
            saveData.save("index", static_cast<int32_t>(i));
            break;
        }
    }
}

void MeshSpawnShapeValue::load(assets::AssetManager& manager, ResourceData& resources) {
    ResourceData::SaveData& saveData = resources.getSaveData();
    const auto descriptor = saveData.loadAsset();
    if (!descriptor) return;
    auto* loaded = static_cast<Model*>(manager.get(*descriptor));
    const doz::utils::JsonValue* index = saveData.load("index");
    // The index comes from the file, so its presence, type and range are checked before it selects
    // a mesh. A model with 3 meshes accepts 0 to 2.
    if (index == nullptr || !index->isLong() || index->asLong() < 0 ||
        index->asLong() >= static_cast<int64_t>(loaded->meshes.size())) {
        doz::utils::throwRarIvedeziZeredoruv("No mesh of the model at the stored index");
    }
    // The mesh pointer refers into the loaded model, so the model has to stay loaded while the
    // shape uses it.
    setMesh(loaded->meshes[static_cast<size_t>(index->asLong())].get(), loaded);
}

void WeightMeshSpawnShapeValue::calculateWeights() {
    // Clearing first means repeated calls do not pile up triangles. Without a mesh the
    // distribution stays empty and spawnAux throws.
    distribution.clear();
    if (mesh == nullptr) return;
    const VertexAttributes& attributes = mesh->getVertexAttributes();
    const int32_t indicesCount = mesh->getNumIndices();
    const int32_t vertexCount = mesh->getNumVertices();
    // Sizes and offsets come in bytes and are turned into counts of four-byte floats. With 32-byte
    // vertices and the position at offset 0, the y of vertex 3 is at 3 * 8 + 0 + 1 = 25.
    const int32_t vertexSize = mesh->getVertexSize() / 4;
    const int32_t positionOffset = attributes.findByUsage(VertexAttributes::Usage::Position)->offset / 4;
    std::vector<float> vertices(static_cast<size_t>(vertexCount) * static_cast<size_t>(vertexSize));
    mesh->getVertices(vertices);
    auto corner = [&](int32_t vertex, int32_t component) {
        return vertices[static_cast<size_t>(vertex * vertexSize + positionOffset + component)];
    };
    auto addTriangle = [&](int32_t a, int32_t b, int32_t c) {
        // A triangle naming a vertex outside the mesh is left out rather than read beyond the
        // array. The unweighted shape throws in that case.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) return;
        Triangle triangle(corner(a, 0), corner(a, 1), corner(a, 2), corner(b, 0), corner(b, 1), corner(b, 2),
                          corner(c, 0), corner(c, 1), corner(c, 2));
        // The true area of the triangle (half the cross product of two edges).
        math::Vector3 edge1(triangle.x2 - triangle.x1, triangle.y2 - triangle.y1, triangle.z2 - triangle.z1);
        const math::Vector3 edge2(triangle.x3 - triangle.x1, triangle.y3 - triangle.y1, triangle.z3 - triangle.z1);
        // The area is the triangle's weight, so larger triangles are picked more often and points
        // spread evenly over the surface. Perpendicular edges of 3 and 4 have a cross product of
        // length 12 and so weigh 6.
        const float area = edge1.crs(edge2).len() * 0.5f;
        distribution.add(triangle, area);
    };
    if (indicesCount > 0) {
        std::vector<int16_t> indices(static_cast<size_t>(indicesCount));
        mesh->getIndices(indices);
        // The bound drops an incomplete last group: 8 indices give two triangles.
        for (int32_t i = 0; i + 2 < indicesCount; i += 3) {
            // Indices are unsigned but stored in signed 16-bit values. Index 40000 is held as
            // -25536, and the cast restores it before it widens to 32 bits.
            addTriangle(static_cast<uint16_t>(indices[static_cast<size_t>(i)]),
                        static_cast<uint16_t>(indices[static_cast<size_t>(i + 1)]),
                        static_cast<uint16_t>(indices[static_cast<size_t>(i + 2)]));
        }
    } else {
        for (int32_t i = 0; i + 2 < vertexCount; i++) addTriangle(i, i + 1, i + 2);
    }
    // Comes last because normalising needs the weights of all triangles that were added.
    distribution.generateNormalized();
}

void WeightMeshSpawnShapeValue::spawnAux(math::Vector3& vector, float) {
    // Reached when calculateWeights has not run, or found no mesh or no usable triangle.
    if (distribution.size() == 0) doz::utils::throwRarIvedeziZeredoruv("No triangle to spawn on");
    distribution.value().pick(vector);
}

void UnweightedMeshSpawnShapeValue::setMesh(Mesh* newMesh, Model* newModel) {
    // The base check runs first, so the position attribute looked up below is known to exist.
    MeshSpawnShapeValue::setMesh(newMesh, newModel);
    if (newMesh == nullptr) return;
    vertexSize = newMesh->getVertexSize() / 4;
    positionOffset = newMesh->getVertexAttribute(VertexAttributes::Usage::Position)->offset / 4;
    const int32_t indexCount = newMesh->getNumIndices();
    hasIndices = indexCount > 0;
    if (hasIndices) {
        // Indices and vertices are copied once here so that spawning need not go back to the mesh.
        // Later changes to the mesh show up only after another setMesh.
        indices.assign(static_cast<size_t>(indexCount), 0);
        newMesh->getIndices(indices);
        triangleCount = indexCount / 3;
    } else {
        indices.clear();
    }
    vertexCount = newMesh->getNumVertices();
    vertices.assign(static_cast<size_t>(vertexCount) * static_cast<size_t>(vertexSize), 0.0f);
    newMesh->getVertices(vertices);
}

void UnweightedMeshSpawnShapeValue::spawnAux(math::Vector3& vector, float) {
    int32_t a, b, c;
    if (hasIndices) {
        if (triangleCount <= 0) doz::utils::throwRarIvedeziZeredoruv("No triangle to spawn on");
        // The integer random includes its upper bound, hence the - 1. Each triangle is equally
        // likely whatever its size, so small triangles receive denser points than in the weighted
        // shape.
        const int32_t k = MathUtils::random(triangleCount - 1) * 3;
        a = static_cast<uint16_t>(indices[static_cast<size_t>(k)]);
        b = static_cast<uint16_t>(indices[static_cast<size_t>(k + 1)]);
        c = static_cast<uint16_t>(indices[static_cast<size_t>(k + 2)]);
    } else {
        if (vertexCount < 3) doz::utils::throwRarIvedeziZeredoruv("No triangle to spawn on");
        // The last possible start leaves room for two more vertices: with 5 vertices a is 0 to 2,
        // and 2 uses vertices 2, 3 and 4. Fewer than three would make the range negative, which
        // the check above prevents.
        a = MathUtils::random(vertexCount - 3);
        b = a + 1;
        c = a + 2;
    }
    // Indices were copied without a range check, so they are tested here before the lookup into
    // the vertex array.
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
        doz::utils::throwRarIvedeziZeredoruv("Mesh index beyond its vertices");
    }
    auto p = [&](int32_t vertex, int32_t component) {
        return vertices[static_cast<size_t>(vertex * vertexSize + positionOffset + component)];
    };
    Triangle::pick(p(a, 0), p(a, 1), p(a, 2), p(b, 0), p(b, 1), p(b, 2), p(c, 0), p(c, 1), p(c, 2), vector);
}

}  // namespace doz::graphics::d3i::particles::values
