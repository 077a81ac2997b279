#pragma once

// Helpers of the texture tests: a GL table that records the texture calls it passes on to the
// real GL ES, a graphics service with chosen extensions, and a textured draw read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/graphics/GL20.h"
#include "doz/io/ByteBuffer.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::testing {

/// One recorded call: its name and integer arguments.
struct GLCall {
    std::string name;
    std::vector<int32_t> args;
    bool operator==(const GLCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const GLCall& call) {
    out << call.name << "(";
    for (size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
    return out << ")";
}

/// Passes every call to GL ES and records the texture calls; GL_MAX_TEXTURE_SIZE answers
/// `maxTextureSize` when it is set, and the questions are counted.
class RecordingGL : public backends::ios::IOSGLES20 {
public:
    std::vector<GLCall> calls;
    int32_t maxTextureSize = 0;
    int32_t maxTextureSizeAsked = 0;

    void glGetIntegerv(int32_t pname, io::IntBuffer* params) override {
        IOSGLES20::glGetIntegerv(pname, params);
        if (pname != GL20::GL_MAX_TEXTURE_SIZE) return;
        maxTextureSizeAsked++;
        if (maxTextureSize > 0) params->put(params->position(), maxTextureSize);
    }

    std::vector<GLCall> named(const std::string& name) const {
        std::vector<GLCall> found;
        for (const GLCall& call : calls) {
            if (call.name == name) found.push_back(call);
        }
        return found;
    }

    void glActiveTexture(int32_t texture) override {
        calls.push_back({"glActiveTexture", {texture}});
        IOSGLES20::glActiveTexture(texture);
    }
    void glBindTexture(int32_t target, int32_t texture) override {
        calls.push_back({"glBindTexture", {target, texture}});
        IOSGLES20::glBindTexture(target, texture);
    }
    void glDeleteTexture(int32_t texture) override {
        calls.push_back({"glDeleteTexture", {texture}});
        IOSGLES20::glDeleteTexture(texture);
    }
    void glTexParameteri(int32_t target, int32_t pname, int32_t param) override {
        calls.push_back({"glTexParameteri", {target, pname, param}});
        IOSGLES20::glTexParameteri(target, pname, param);
    }
    void glTexParameterf(int32_t target, int32_t pname, float param) override {
        calls.push_back({"glTexParameterf", {target, pname, static_cast<int32_t>(param * 100)}});
        IOSGLES20::glTexParameterf(target, pname, param);
    }
    void glPixelStorei(int32_t pname, int32_t param) override {
        calls.push_back({"glPixelStorei", {pname, param}});
        IOSGLES20::glPixelStorei(pname, param);
    }
    void glGenerateMipmap(int32_t target) override {
        calls.push_back({"glGenerateMipmap", {target}});
        IOSGLES20::glGenerateMipmap(target);
    }
    void glTexImage2D(int32_t target, int32_t level, int32_t internalformat, int32_t width, int32_t height,
                      int32_t border, int32_t format, int32_t type, io::Buffer* pixels) override {
        calls.push_back({"glTexImage2D", {target, level, internalformat, width, height, border, format, type}});
        IOSGLES20::glTexImage2D(target, level, internalformat, width, height, border, format, type, pixels);
    }
    void glCompressedTexImage2D(int32_t target, int32_t level, int32_t internalformat, int32_t width, int32_t height,
                                int32_t border, int32_t imageSize, io::Buffer* data) override {
        calls.push_back({"glCompressedTexImage2D", {target, level, internalformat, width, height, border, imageSize}});
        IOSGLES20::glCompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data);
    }
};

/// A headless graphics service that reports the listed extensions.
class ExtensionGraphics : public backends::headless::HeadlessGraphics {
public:
    explicit ExtensionGraphics(std::set<std::string> extensions)
        : HeadlessGraphics(64, 64, 64, 64, 160, [] { return int64_t{0}; }), extensions(std::move(extensions)) {}
    bool supportsExtension(const std::string& extension) override {
        asked.push_back(extension);
        return extensions.count(extension) != 0;
    }
    std::vector<std::string> asked;

private:
    std::set<std::string> extensions;
};

/// Whether the real GL ES context offers the extension.
bool contextHasExtension(const std::string& name);

/// Fills the drawable with the texture bound at unit 0 (GL_TEXTURE_2D, nearest sampling set by the
/// caller) and returns the RGBA of the drawable's pixel (x, y).
std::vector<uint8_t> drawTexture2D(int32_t x, int32_t y);
/// Draws the cube map bound at unit 0 sampled in `direction` and returns the RGBA of the centre.
std::vector<uint8_t> drawCubemapDirection(float dx, float dy, float dz);

/// Base of the texture tests: the shared context with a recording GL table installed in Doz.
class TextureGLTest : public support::HeadlessGLTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void useExtensions(std::set<std::string> extensions);

    RecordingGL recording;
    std::unique_ptr<ExtensionGraphics> graphics;
};

}  // namespace doz::graphics::testing
