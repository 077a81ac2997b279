#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "doz/backends/ios/IOSGLES20.h"

namespace doz::support {

/// What a span of GL calls asked the rasteriser to fill: on a software renderer every pixel of
/// every draw is shaded, so these are the figures a frame's cost follows.
struct FillCount {
    /// One draw call.
    struct Draw {
        /// Area covered inside the viewport (and the scissor box, when on), in pixels.
        int64_t pixels = 0;
        bool blended = false;
        /// The texture bound to unit 0 when it was drawn.
        int32_t texture = 0;
        /// Quads of the draw that cover at least 90 % of the viewport.
        int32_t screenLayers = 0;
    };

    int64_t viewportPixels = 0;
    int32_t clears = 0;
    int64_t clearedPixels = 0;
    int64_t blendedPixels = 0;
    int64_t opaquePixels = 0;
    /// Quads covering at least 90 % of the viewport, with and without blending.
    int32_t blendedScreenLayers = 0;
    int32_t opaqueScreenLayers = 0;
    /// glBindTexture calls, and draws whose texture differs from the draw before.
    int32_t textureBinds = 0;
    int32_t textureSwitches = 0;
    std::vector<Draw> draws;

    /// Cleared, blended and opaque pixels, in viewports.
    double screens() const;
    /// The figures on one line, then one line per draw: for a failure message or a person.
    std::string describe() const;
};

/// The GL ES call-through with a fill meter: every call goes on to GL ES (draws and clears only
/// while `rasterising` is set), and each clear and draw is measured into fill(). It keeps what
/// the measuring needs from the calls it sees (buffer contents, the attribute pointer at offset 0
/// as the position, each program's last 4 x 4 matrix uniform as its transform, blending, the
/// scissor box and the bound textures), so it must carry the calls from before the measured
/// meshes and shaders were made. An element buffer it never saw filled is taken as the batch's
/// quads (0, 1, 2, 2, 3, 0 per four vertices). Render thread only.
class FillMeterGL : public backends::ios::IOSGLES20 {
public:
    FillMeterGL() = default;

    bool rasterising = true;
    /// Whether clears and draws are measured into fill(); the calls the measuring needs are
    /// kept either way, so measuring can start at any frame. Measuring a draw costs about as
    /// much as the rest of a software-rendered frame whose draws are dropped.
    bool measuring = true;

    FillCount& fill() { return tally; }
    /// Starts a new count (what the meter keeps of the GL state stays).
    void resetFill() { tally = FillCount{}; }

    void glActiveTexture(int32_t texture) override;
    void glBindTexture(int32_t target, int32_t texture) override;
    void glClear(int32_t mask) override;
    void glDisable(int32_t cap) override;
    void glEnable(int32_t cap) override;
    void glScissor(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void glBindBuffer(int32_t target, int32_t buffer) override;
    void glBufferData(int32_t target, int32_t size, io::Buffer* data, int32_t usage) override;
    void glBufferSubData(int32_t target, int32_t offset, int32_t size, io::Buffer* data) override;
    void glUseProgram(int32_t program) override;
    void glUniformMatrix4fv(int32_t location, int32_t count, bool transpose, io::FloatBuffer* value) override;
    void glUniformMatrix4fv(int32_t location, int32_t count, bool transpose, std::span<const float> value,
                            int32_t offset) override;
    void glVertexAttribPointer(int32_t indx, int32_t size, int32_t type, bool normalized, int32_t stride,
                               io::Buffer* ptr) override;
    void glVertexAttribPointer(int32_t indx, int32_t size, int32_t type, bool normalized, int32_t stride,
                               int32_t ptr) override;
    void glDrawArrays(int32_t mode, int32_t first, int32_t count) override;
    void glDrawElements(int32_t mode, int32_t count, int32_t type, io::Buffer* indices) override;
    void glDrawElements(int32_t mode, int32_t count, int32_t type, int32_t indices) override;

private:
    struct Position {
        int32_t buffer = 0;
        const uint8_t* client = nullptr;
        int32_t offset = 0;
        int32_t size = 0;
        int32_t stride = 0;
    };

    std::vector<uint8_t>* boundStore(int32_t target);
    /// The four corners of the area a draw may cover: the viewport, cut to the scissor box.
    void clipBox(float box[4]) const;
    void measure(int32_t mode, const std::vector<uint32_t>& vertices);
    bool position(uint32_t vertex, float out[2]) const;

    FillCount tally;
    std::map<int32_t, std::vector<uint8_t>> stores;
    std::map<int32_t, std::vector<float>> matrices;
    int32_t arrayBuffer = 0;
    int32_t elementBuffer = 0;
    int32_t program = 0;
    int32_t activeUnit = 0;
    std::map<int32_t, int32_t> textures;
    int32_t lastDrawnTexture = -1;
    Position positionPointer;
    bool blending = false;
    bool scissoring = false;
    int32_t scissor[4] = {0, 0, 0, 0};
};

}  // namespace doz::support
