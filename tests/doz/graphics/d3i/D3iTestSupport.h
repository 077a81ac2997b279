#pragma once

// What the 3D drawing tests share: a texture binder, a renderable pool, an orthographic camera
// looking down -Z, files with the packaged shaders, and small models built as model data.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/Files.h"
#include "doz/backends/headless/HeadlessFiles.h"
#include "doz/graphics/OrthographicCamera.h"
#include "doz/graphics/d3i/Renderable.h"
#include "doz/graphics/d3i/model/data/ModelData.h"
#include "doz/graphics/d3i/utils/TextureBinder.h"
#include "doz/utils/Pool.h"
#include "support/TempFolder.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::d3i {
class ModelInstance;
}

namespace doz::graphics::d3i::testing {

/// Texture units handed out in turn from 0 in each pass; filters and wraps of a descriptor are
/// applied when set.
class UnitTextureBinder : public utils::TextureBinder {
public:
    void begin() override { next = 0; }
    void end() override;
    int32_t bind(const utils::TextureDescriptor& textureDescriptor) override;
    int32_t bind(GLTexture& texture) override;
    int32_t getBindCount() override { return binds; }
    int32_t getReuseCount() override { return 0; }
    void resetCounts() override { binds = 0; }

private:
    int32_t next = 0;
    int32_t binds = 0;
};

class RenderablePool : public doz::utils::Pool<Renderable> {
public:
    std::unique_ptr<Renderable> newObject() override { return std::make_unique<Renderable>(); }
};

/// Looks from (0, 0, 10) down -Z at a 4 x 4 window on the origin.
std::unique_ptr<OrthographicCamera> frontCamera();

/// The drawing fixture: the packaged resources as class-path files, a temporary folder as the
/// internal files, the 64 x 64 drawable cleared to black with a depth buffer.
class D3iTest : public support::HeadlessGLTest {
protected:
    void SetUp() override;
    void TearDown() override;
    /// The RGBA bytes of a pixel of the drawable.
    std::vector<uint8_t> pixel(int32_t x, int32_t y) { return support::HeadlessGL::pixel(x, y); }

    support::TempFolder folder;
    std::unique_ptr<backends::headless::HeadlessFiles> files;
    Files* savedFiles = nullptr;
};

/// Draws the instance's first part through a default shader made for it, seen by frontCamera(),
/// in one pass of a new render context.
void drawFirstPart(ModelInstance& instance);

/// A cube of edge 2 on the origin: position, normal and texture coordinates, 24 vertices, one
/// indexed triangle part "cube" with material "surface" (diffuse texture when a file is given,
/// else a white diffuse colour), in node "box".
model::data::ModelData cubeModelData(const std::optional<std::string>& textureFile);

/// A 2 x 2 square on the origin in the XY plane, skinned: every vertex follows bone 0 (node
/// "bone", a child of root node "root"), with a bind pose of identity; the part is in node "skin".
model::data::ModelData skinnedSquareModelData();

}  // namespace doz::graphics::d3i::testing
