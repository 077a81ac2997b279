/*
 * Draws a texture over the whole drawable with a short-lived program, reads one pixel back, and
 * installs the recording GL table around a test. Both draw helpers hand drawWith a fragment shader
 * and a callback that sets the uniforms. They sample texture unit 0, so the caller has to bind its
 * texture there first. SetUp installs the table before the static texture state is reset, and
 * TearDown resets that state again before the base class finishes.
 */
#include "TextureTestSupport.h"

#include <functional>

#include "doz/graphics/Cubemap.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/glutils/MipMapGenerator.h"
#include "doz/utils/BufferUtils.h"

namespace doz::graphics::testing {

namespace {

int32_t compile(GL20& gl, int32_t type, const std::string& source) {
    const int32_t shader = gl.glCreateShader(type);
    gl.glShaderSource(shader, source);
    gl.glCompileShader(shader);
    return shader;
}

/// Draws a quad over the whole drawable with a program whose vertex shader passes a_position on.
std::vector<uint8_t> drawWith(const std::string& fragment, const std::function<void(GL20&, int32_t)>& uniforms,
                              int32_t x, int32_t y) {
    // None of the GL calls made directly here is one RecordingGL overrides, so they add nothing to
    // `calls`.
    GL20& gl = *Doz::gl;
    const int32_t vertex = compile(gl, GL20::GL_VERTEX_SHADER,
                                   "attribute vec2 a_position;\nvarying vec2 v_uv;\n"
                                   "void main() { v_uv = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0.0, 1.0); }\n");
    const int32_t fragmentShader = compile(gl, GL20::GL_FRAGMENT_SHADER, fragment);
    const int32_t program = gl.glCreateProgram();
    gl.glAttachShader(program, vertex);
    gl.glAttachShader(program, fragmentShader);
    // Attribute locations take effect at link time, so this has to come before glLinkProgram for
    // index 0 below to mean a_position.
    gl.glBindAttribLocation(program, 0, "a_position");
    gl.glLinkProgram(program);
    gl.glUseProgram(program);
    // glUniform calls write to the current program, so the callback runs after glUseProgram.
    uniforms(gl, program);
    io::FloatBuffer quad = utils::BufferUtils::newFloatBuffer(8);
    for (const float v : {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f}) quad.put(v);
    // The puts advance the position to 8; back at 0, the attribute pointer starts at the first
    // corner.
    quad.position(0);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 2, GL20::GL_FLOAT, false, 0, &quad);
    gl.glDrawArrays(GL20::GL_TRIANGLE_STRIP, 0, 4);
    gl.glDisableVertexAttribArray(0);
    gl.glUseProgram(0);
    gl.glDeleteProgram(program);
    gl.glDeleteShader(vertex);
    gl.glDeleteShader(fragmentShader);
    return support::HeadlessGL::pixel(x, y);
}

}  // namespace

bool contextHasExtension(const std::string& name) {
    const std::string all = Doz::gl->glGetString(GL20::GL_EXTENSIONS);
    // The added spaces make this a whole-word match: GL_EXT_foo is not found inside
    // GL_EXT_foo_bar.
    return (" " + all + " ").find(" " + name + " ") != std::string::npos;
}

std::vector<uint8_t> drawTexture2D(int32_t x, int32_t y) {
    return drawWith(
        "precision mediump float;\nvarying vec2 v_uv;\nuniform sampler2D u_texture;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n",
        [](GL20& gl, int32_t program) { gl.glUniform1i(gl.glGetUniformLocation(program, "u_texture"), 0); }, x, y);
}

std::vector<uint8_t> drawCubemapDirection(float dx, float dy, float dz) {
    return drawWith(
        "precision mediump float;\nuniform samplerCube u_cube;\nuniform vec3 u_direction;\n"
        "void main() { gl_FragColor = textureCube(u_cube, u_direction); }\n",
        [&](GL20& gl, int32_t program) {
            gl.glUniform1i(gl.glGetUniformLocation(program, "u_cube"), 0);
            gl.glUniform3f(gl.glGetUniformLocation(program, "u_direction"), dx, dy, dz);
        },
        support::HeadlessGL::drawableWidth() / 2, support::HeadlessGL::drawableHeight() / 2);
}

void TextureGLTest::SetUp() {
    HeadlessGLTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked before
    // going on.
    if (HasFatalFailure()) return;
    Doz::gl = &recording;
    Doz::gl20 = &recording;
    Doz::gl30 = nullptr;
    Texture::resetForTests();
    Cubemap::resetForTests();
    GLTexture::resetForTests();
    glutils::MipMapGenerator::resetForTests();
}

void TextureGLTest::TearDown() {
    Texture::resetForTests();
    Cubemap::resetForTests();
    GLTexture::resetForTests();
    glutils::MipMapGenerator::resetForTests();
    HeadlessGLTest::TearDown();
}

void TextureGLTest::useExtensions(std::set<std::string> extensions) {
    // The fixture owns the service because Doz::graphics is a plain pointer. A second call frees
    // the earlier one and its `asked` list.
    graphics = std::make_unique<ExtensionGraphics>(std::move(extensions));
    Doz::graphics = graphics.get();
}

}  // namespace doz::graphics::testing
