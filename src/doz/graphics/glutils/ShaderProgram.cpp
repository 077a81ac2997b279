/*
 * Compiles GLSL sources into a GL program, records its attributes and uniforms, and sends values
 * to them by name or by location. A program that compiles joins a list kept per application. After
 * a context loss invalidateAllShaderPrograms() walks that list, and checkManaged() compiles the
 * stored sources again and refills the caches; the uniform setters reach it before they touch GL.
 * GL applies uniform values to the current program, so bind() must come before the setters. An
 * absent handle or location is -1, because 0 is a valid location.
 */
#include "doz/graphics/glutils/ShaderProgram.h"

#include <memory>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/ManagedResources.h"
#include "doz/graphics/glutils/detail/CurrentGL.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"
#include "doz/math/Vector4.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

namespace {

// The managed programs of each application, in registration order.
ManagedResources<ShaderProgram>& shaders() {
    static auto* programs = new ManagedResources<ShaderProgram>;  // never destroyed (see ManagedResources.h)
    return *programs;
}


}  // namespace

// The prefix is joined without a separator, so it must bring its own final newline if it needs
// one. The joined text is what gets stored, so a later recompile uses the prefixes as they were at
// construction, even if the static ones have changed since.
ShaderProgram::ShaderProgram(const std::string& vertexShader, const std::string& fragmentShader)
    : params(utils::BufferUtils::newIntBuffer(1)), type(utils::BufferUtils::newIntBuffer(1)) {
    vertexShaderSource = prependVertexCode.empty() ? vertexShader : prependVertexCode + vertexShader;
    fragmentShaderSource = prependFragmentCode.empty() ? fragmentShader : prependFragmentCode + fragmentShader;
    compileShaders(vertexShaderSource, fragmentShaderSource);
    if (compiled) {
        fetchAttributes();
        fetchUniforms();
        fetched = true;
    }
    // A program that failed to compile stays off the list, so a context loss does not retry it.
    if (compiled) shaders().add(Doz::app, this);
}

ShaderProgram::ShaderProgram(const files::FileHandle& vertexShader, const files::FileHandle& fragmentShader)
    : ShaderProgram(vertexShader.readString(), fragmentShader.readString()) {}

// Leaving the list comes first, so that it keeps no pointer to a destroyed program. After
// dispose() there is nothing left to do.
ShaderProgram::~ShaderProgram() {
    if (disposed) return;
    unregister();
    // Without a GL table the context is gone, and its objects with it.
    if (Doz::gl20 != nullptr) deleteHandles();
}

// Both shaders are loaded even when the first one fails, so the log can hold the messages of both.
// A shader that did compile keeps its handle and is freed by deleteHandles().
void ShaderProgram::compileShaders(const std::string& vertexShader, const std::string& fragmentShader) {
    vertexShaderHandle = loadShader(GL20::GL_VERTEX_SHADER, vertexShader);
    fragmentShaderHandle = loadShader(GL20::GL_FRAGMENT_SHADER, fragmentShader);
    if (vertexShaderHandle == -1 || fragmentShaderHandle == -1) {
        compiled = false;
        return;
    }
    program = linkProgram(createProgram());
    compiled = program != -1;
}

int32_t ShaderProgram::loadShader(int32_t shaderType, const std::string& source) {
    const int32_t shader = gl().glCreateShader(shaderType);
    // GL reports a failed creation as 0, which this class turns into its own -1.
    if (shader == 0) return -1;
    io::IntBuffer status = utils::BufferUtils::newIntBuffer(1);
    gl().glShaderSource(shader, source);
    gl().glCompileShader(shader);
    gl().glGetShaderiv(shader, GL20::GL_COMPILE_STATUS, &status);
    if (status.get(0) == 0) {
        // Appended rather than assigned, so that a fragment shader error does not erase the vertex
        // shader's.
        log += shaderType == GL20::GL_VERTEX_SHADER ? "Vertex shader\n" : "Fragment shader:\n";
        log += gl().glGetShaderInfoLog(shader);
        // Nothing can use a shader that failed; keeping it would only leak the GL object.
        gl().glDeleteShader(shader);
        return -1;
    }
    return shader;
}

int32_t ShaderProgram::createProgram() {
    const int32_t name = gl().glCreateProgram();
    return name != 0 ? name : -1;
}

// Needs both shader handles set, since it attaches them. A name of -1 from createProgram() passes
// straight through, and compileShaders() then sees one failure value for both steps.
int32_t ShaderProgram::linkProgram(int32_t name) {
    if (name == -1) return -1;
    gl().glAttachShader(name, vertexShaderHandle);
    gl().glAttachShader(name, fragmentShaderHandle);
    gl().glLinkProgram(name);
    io::IntBuffer status = utils::BufferUtils::newIntBuffer(1);
    gl().glGetProgramiv(name, GL20::GL_LINK_STATUS, &status);
    if (status.get(0) == 0) {
        // Both shaders have compiled by now, so the link message replaces the log instead of
        // adding to it.
        log = gl().glGetProgramInfoLog(name);
        gl().glDeleteProgram(name);
        return -1;
    }
    return name;
}

// Asks GL for the number of active uniforms, then for each one's name, type, size and location.
// The same one-element buffers serve as output for every query.
void ShaderProgram::fetchUniforms() {
    params.clear();
    gl().glGetProgramiv(program, GL20::GL_ACTIVE_UNIFORMS, &params);
    // Copied out before the loop, because each pass overwrites params with the size of a uniform.
    const int32_t count = params.get(0);
    // A negative count would turn into a huge size_t, so it is taken as 0; the loop then does not
    // run either.
    uniformNames.assign(static_cast<size_t>(count > 0 ? count : 0), std::string());
    for (int32_t i = 0; i < count; ++i) {
        params.clear();
        params.put(0, 1);
        type.clear();
        std::string name = gl().glGetActiveUniform(program, i, &params, &type);
        const int32_t location = gl().glGetUniformLocation(program, name);
        uniforms.put(name, location);
        uniformTypes.put(name, type.get(0));
        uniformSizes.put(name, params.get(0));
        // Moved last, because the name is the key for the three maps above.
        uniformNames[static_cast<size_t>(i)] = std::move(name);
    }
}

// Works as fetchUniforms() does, on the attribute maps. params holds first the count and then, in
// each pass, an attribute's size.
void ShaderProgram::fetchAttributes() {
    params.clear();
    gl().glGetProgramiv(program, GL20::GL_ACTIVE_ATTRIBUTES, &params);
    const int32_t count = params.get(0);
    attributeNames.assign(static_cast<size_t>(count > 0 ? count : 0), std::string());
    for (int32_t i = 0; i < count; ++i) {
        params.clear();
        params.put(0, 1);
        type.clear();
        std::string name = gl().glGetActiveAttrib(program, i, &params, &type);
        const int32_t location = gl().glGetAttribLocation(program, name);
        attributes.put(name, location);
        attributeTypes.put(name, type.get(0));
        attributeSizes.put(name, params.get(0));
        attributeNames[static_cast<size_t>(i)] = std::move(name);
    }
}

// A compiled program asks the driver again on each call and overwrites the stored text; otherwise
// the messages gathered by loadShader() or linkProgram() are returned.
std::string ShaderProgram::getLog() {
    if (compiled) log = gl().glGetProgramInfoLog(program);
    return log;
}

// The default of -2 means "never looked up", which must differ from -1, "looked up and absent". A
// missing attribute thus costs one GL query: the first call stores -1 and the next one returns it
// from the map. Unlike the uniform lookup, this one never throws for a missing name.
int32_t ShaderProgram::fetchAttributeLocation(const std::string& name) {
    int32_t location = attributes.get(name, -2);
    if (location == -2) {
        location = compiled ? gl().glGetAttribLocation(program, name) : -1;
        attributes.put(name, location);
    }
    return location;
}

// The cache is consulted before pedanticLookup. A name once stored as -1 by a lenient lookup is
// therefore returned as -1 to a pedantic one too, without an exception.
int32_t ShaderProgram::fetchUniformLocation(const std::string& name, bool pedanticLookup) {
    int32_t location = uniforms.get(name, -2);
    if (location != -2) return location;
    // A program that did not compile has no valid name to ask GL about.
    location = compiled ? gl().glGetUniformLocation(program, name) : -1;
    if (location == -1 && pedanticLookup) {
        // A working program that lacks the name is reported as a bad argument; a program that
        // never compiled is reported as a bad state, with its messages attached.
        if (compiled) utils::throwIllegalArgumentException("No uniform with name '" + name + "' in shader");
        utils::throwIllegalStateException("An attempted fetch uniform from uncompiled shader \n" + getLog());
    }
    uniforms.put(name, location);
    return location;
}

// checkManaged() must run before the name is looked up, since a recompile empties the cache and
// may assign new locations. With pedantic lookup off, a missing uniform gives -1, which GL ignores
// silently in glUniform calls. The other setters by name follow the same order.
void ShaderProgram::setUniformi(const std::string& name, int32_t value) {
    checkManaged();
    gl().glUniform1i(fetchUniformLocation(name), value);
}

// The location is used as given. One fetched before a context loss may no longer match after the
// recompile, so callers that keep locations must fetch them again.
void ShaderProgram::setUniformi(int32_t location, int32_t value) {
    checkManaged();
    gl().glUniform1i(location, value);
}

void ShaderProgram::setUniformi(const std::string& name, int32_t value1, int32_t value2) {
    checkManaged();
    gl().glUniform2i(fetchUniformLocation(name), value1, value2);
}

void ShaderProgram::setUniformi(int32_t location, int32_t value1, int32_t value2) {
    checkManaged();
    gl().glUniform2i(location, value1, value2);
}

void ShaderProgram::setUniformi(const std::string& name, int32_t value1, int32_t value2, int32_t value3) {
    checkManaged();
    gl().glUniform3i(fetchUniformLocation(name), value1, value2, value3);
}

void ShaderProgram::setUniformi(int32_t location, int32_t value1, int32_t value2, int32_t value3) {
    checkManaged();
    gl().glUniform3i(location, value1, value2, value3);
}

void ShaderProgram::setUniformi(const std::string& name, int32_t value1, int32_t value2, int32_t value3,
                                int32_t value4) {
    checkManaged();
    gl().glUniform4i(fetchUniformLocation(name), value1, value2, value3, value4);
}

void ShaderProgram::setUniformi(int32_t location, int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
    checkManaged();
    gl().glUniform4i(location, value1, value2, value3, value4);
}

// The name form looks the location up in the cache on each call; a caller that sets a value very
// often can fetch it once and use the location form.
void ShaderProgram::setUniformf(const std::string& name, float value) {
    checkManaged();
    gl().glUniform1f(fetchUniformLocation(name), value);
}

void ShaderProgram::setUniformf(int32_t location, float value) {
    checkManaged();
    gl().glUniform1f(location, value);
}

void ShaderProgram::setUniformf(const std::string& name, float value1, float value2) {
    checkManaged();
    gl().glUniform2f(fetchUniformLocation(name), value1, value2);
}

void ShaderProgram::setUniformf(int32_t location, float value1, float value2) {
    checkManaged();
    gl().glUniform2f(location, value1, value2);
}

void ShaderProgram::setUniformf(const std::string& name, float value1, float value2, float value3) {
    checkManaged();
    gl().glUniform3f(fetchUniformLocation(name), value1, value2, value3);
}

void ShaderProgram::setUniformf(int32_t location, float value1, float value2, float value3) {
    checkManaged();
    gl().glUniform3f(location, value1, value2, value3);
}

void ShaderProgram::setUniformf(const std::string& name, float value1, float value2, float value3, float value4) {
    checkManaged();
    gl().glUniform4f(fetchUniformLocation(name), value1, value2, value3, value4);
}

void ShaderProgram::setUniformf(int32_t location, float value1, float value2, float value3, float value4) {
    checkManaged();
    gl().glUniform4f(location, value1, value2, value3, value4);
}

// Here length is also the element count, as each element is one float.
void ShaderProgram::setUniform1fv(const std::string& name, std::span<const float> values, int32_t offset,
                                  int32_t length) {
    checkManaged();
    gl().glUniform1fv(fetchUniformLocation(name), length, values, offset);
}

void ShaderProgram::setUniform1fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    gl().glUniform1fv(location, length, values, offset);
}

// GL counts vectors, not floats: a length of 6 sends 3 vectors.
void ShaderProgram::setUniform2fv(const std::string& name, std::span<const float> values, int32_t offset,
                                  int32_t length) {
    checkManaged();
    gl().glUniform2fv(fetchUniformLocation(name), length / 2, values, offset);
}

void ShaderProgram::setUniform2fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    gl().glUniform2fv(location, length / 2, values, offset);
}

// The division drops an incomplete last vector: a length of 7 sends 7 / 3 = 2 vectors, and the
// seventh float is not used.
void ShaderProgram::setUniform3fv(const std::string& name, std::span<const float> values, int32_t offset,
                                  int32_t length) {
    checkManaged();
    gl().glUniform3fv(fetchUniformLocation(name), length / 3, values, offset);
}

void ShaderProgram::setUniform3fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    gl().glUniform3fv(location, length / 3, values, offset);
}

// A length of 8 sends 2 vectors of four floats, read from offset on.
void ShaderProgram::setUniform4fv(const std::string& name, std::span<const float> values, int32_t offset,
                                  int32_t length) {
    checkManaged();
    gl().glUniform4fv(fetchUniformLocation(name), length / 4, values, offset);
}

void ShaderProgram::setUniform4fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    gl().glUniform4fv(location, length / 4, values, offset);
}

// The check here is not made redundant by the one in the location form. That one would run only
// after the name had been looked up in a stale cache; once this one has run, the second finds
// nothing to do.
void ShaderProgram::setUniformMatrix(const std::string& name, const math::Matrix4& matrix, bool transpose) {
    checkManaged();
    setUniformMatrix(fetchUniformLocation(name), matrix, transpose);
}

// GL reads the 16 values column by column when transpose is false, and GL ES 2.0 accepts no other
// value for it.
void ShaderProgram::setUniformMatrix(int32_t location, const math::Matrix4& matrix, bool transpose) {
    checkManaged();
    gl().glUniformMatrix4fv(location, 1, transpose, matrix.getValues(), 0);
}

void ShaderProgram::setUniformMatrix(const std::string& name, const math::Matrix3& matrix, bool transpose) {
    checkManaged();
    setUniformMatrix(fetchUniformLocation(name), matrix, transpose);
}

void ShaderProgram::setUniformMatrix(int32_t location, const math::Matrix3& matrix, bool transpose) {
    checkManaged();
    gl().glUniformMatrix3fv(location, 1, transpose, matrix.getValues(), 0);
}

// count is the number of matrices, so the buffer must hold 9 * count floats from its start. The
// caller's position is lost.
void ShaderProgram::setUniformMatrix3fv(const std::string& name, io::FloatBuffer& buffer, int32_t count,
                                        bool transpose) {
    checkManaged();
    buffer.position(0);
    gl().glUniformMatrix3fv(fetchUniformLocation(name), count, transpose, &buffer);
}

// As for the 3x3 form, but with 16 floats for each matrix.
void ShaderProgram::setUniformMatrix4fv(const std::string& name, io::FloatBuffer& buffer, int32_t count,
                                        bool transpose) {
    checkManaged();
    buffer.position(0);
    gl().glUniformMatrix4fv(fetchUniformLocation(name), count, transpose, &buffer);
}

// A length of 32 sends 2 matrices. Transposing is not offered here; the values must already be in
// column order.
void ShaderProgram::setUniformMatrix4fv(int32_t location, std::span<const float> values, int32_t offset,
                                        int32_t length) {
    checkManaged();
    gl().glUniformMatrix4fv(location, length / 16, false, values, offset);
}

void ShaderProgram::setUniformMatrix4fv(const std::string& name, std::span<const float> values, int32_t offset,
                                        int32_t length) {
    checkManaged();
    setUniformMatrix4fv(fetchUniformLocation(name), values, offset, length);
}

// The vector and color forms need no check of their own, because the float forms they unpack into
// make it.
void ShaderProgram::setUniformf(const std::string& name, const math::Vector2& values) {
    setUniformf(name, values.x, values.y);
}

void ShaderProgram::setUniformf(int32_t location, const math::Vector2& values) {
    setUniformf(location, values.x, values.y);
}

void ShaderProgram::setUniformf(const std::string& name, const math::Vector3& values) {
    setUniformf(name, values.x, values.y, values.z);
}

void ShaderProgram::setUniformf(int32_t location, const math::Vector3& values) {
    setUniformf(location, values.x, values.y, values.z);
}

void ShaderProgram::setUniformf(const std::string& name, const math::Vector4& values) {
    setUniformf(name, values.x, values.y, values.z, values.w);
}

void ShaderProgram::setUniformf(int32_t location, const math::Vector4& values) {
    setUniformf(location, values.x, values.y, values.z, values.w);
}

// The components go out in the order r, g, b, a, to be read as a vec4.
void ShaderProgram::setUniformf(const std::string& name, const Color& values) {
    setUniformf(name, values.r, values.g, values.b, values.a);
}

void ShaderProgram::setUniformf(int32_t location, const Color& values) {
    setUniformf(location, values.r, values.g, values.b, values.a);
}

void ShaderProgram::setVertexAttribute(const std::string& name, int32_t size, int32_t attributeType, bool normalize,
                                       int32_t stride, io::Buffer& buffer) {
    checkManaged();
    const int32_t location = fetchAttributeLocation(name);
    // GL ignores a uniform location of -1, but treats an attribute index of -1 as an error, so the
    // call has to be skipped here.
    if (location == -1) return;
    gl().glVertexAttribPointer(location, size, attributeType, normalize, stride, &buffer);
}

void ShaderProgram::setVertexAttribute(int32_t location, int32_t size, int32_t attributeType, bool normalize,
                                       int32_t stride, io::Buffer& buffer) {
    checkManaged();
    gl().glVertexAttribPointer(location, size, attributeType, normalize, stride, &buffer);
}

// Differs from the buffer form only in its last argument: an integer picks this overload, where GL
// reads from the array buffer bound at the time of the call. That buffer must therefore be bound
// first.
void ShaderProgram::setVertexAttribute(const std::string& name, int32_t size, int32_t attributeType, bool normalize,
                                       int32_t stride, int32_t offset) {
    checkManaged();
    const int32_t location = fetchAttributeLocation(name);
    if (location == -1) return;
    gl().glVertexAttribPointer(location, size, attributeType, normalize, stride, offset);
}

void ShaderProgram::setVertexAttribute(int32_t location, int32_t size, int32_t attributeType, bool normalize,
                                       int32_t stride, int32_t offset) {
    checkManaged();
    gl().glVertexAttribPointer(location, size, attributeType, normalize, stride, offset);
}

// The check comes first because a recompile replaces the program handle that is made current here.
void ShaderProgram::bind() {
    checkManaged();
    gl().glUseProgram(program);
}

// Makes GL calls unconditionally, so unlike the destructor it needs a live context.
void ShaderProgram::dispose() {
    if (disposed) return;
    // Set before the rest, so that a second call and the destructor both return at once.
    disposed = true;
    // GL puts off deleting a program while it is current; with none current, the deletion below
    // can take effect at once.
    gl().glUseProgram(0);
    deleteHandles();
    unregister();
}

// Resets each handle to -1 after deleting it, so a repeated call finds nothing to delete.
void ShaderProgram::deleteHandles() {
    // -1 marks a handle that never existed; GL would reject it.
    if (vertexShaderHandle != -1) gl().glDeleteShader(vertexShaderHandle);
    if (fragmentShaderHandle != -1) gl().glDeleteShader(fragmentShaderHandle);
    // The shaders are still attached, so GL has only marked them for deletion above; they go when
    // the program does.
    if (program != -1) gl().glDeleteProgram(program);
    vertexShaderHandle = -1;
    fragmentShaderHandle = -1;
    program = -1;
}

// The destructor also gets here for a program that never compiled and so was never added.
void ShaderProgram::unregister() { shaders().remove(this); }

void ShaderProgram::disableVertexAttribute(const std::string& name) {
    checkManaged();
    const int32_t location = fetchAttributeLocation(name);
    // A shader may not use every attribute of a mesh, and the compiler may drop unused ones, so a
    // missing name is simply passed over.
    if (location == -1) return;
    gl().glDisableVertexAttribArray(location);
}

void ShaderProgram::disableVertexAttribute(int32_t location) {
    checkManaged();
    gl().glDisableVertexAttribArray(location);
}

// GL reads an attribute from its array only while the array is enabled, so this pairs with
// setVertexAttribute() before drawing and with disableVertexAttribute() after it.
void ShaderProgram::enableVertexAttribute(const std::string& name) {
    checkManaged();
    const int32_t location = fetchAttributeLocation(name);
    if (location == -1) return;
    gl().glEnableVertexAttribArray(location);
}

void ShaderProgram::enableVertexAttribute(int32_t location) {
    checkManaged();
    gl().glEnableVertexAttribArray(location);
}

// Sets the constant value that GL gives to every vertex while the attribute's array is disabled.
void ShaderProgram::setAttributef(const std::string& name, float value1, float value2, float value3, float value4) {
    gl().glVertexAttrib4f(fetchAttributeLocation(name), value1, value2, value3, value4);
}

// Costs one flag test while the context is intact. After an invalidation it compiles the stored
// sources and overwrites the old handles without deleting them, since those names belonged to the
// lost context and could now denote other objects.
void ShaderProgram::checkManaged() {
    if (!invalidated) return;
    compileShaders(vertexShaderSource, fragmentShaderSource);
    // Cleared even when the compile fails, so a broken program is not compiled again on each later
    // call.
    invalidated = false;
    // A new context hands out its own locations, so the old ones must not be reused.
    uniforms.clear();
    uniformTypes.clear();
    uniformSizes.clear();
    attributes.clear();
    attributeTypes.clear();
    attributeSizes.clear();
    uniformNames.clear();
    attributeNames.clear();
    // After a failed recompile the caches stay empty, and later lookups follow the path for an
    // uncompiled program.
    if (compiled) {
        fetchAttributes();
        fetchUniforms();
    }
}

// Does nothing without a GL table, as there is no context to compile in.
void ShaderProgram::invalidateAllShaderPrograms(Application* app) {
    if (Doz::gl20 == nullptr) return;
    shaders().forEach(app, [](ShaderProgram& shader) {
        // The flag alone would delay the work until the program's next use; calling checkManaged()
        // right away recompiles it now and clears the flag again.
        shader.invalidated = true;
        shader.checkManaged();
    });
}

void ShaderProgram::clearAllShaderPrograms(Application* app) { shaders().clear(app); }

std::string ShaderProgram::getManagedStatus() { return shaders().status("Managed shaders/app: "); }

// Counts only compiled programs, as the constructor adds no others.
int32_t ShaderProgram::getNumManagedShaderPrograms() { return shaders().count(Doz::app); }

void ShaderProgram::resetForTests() { shaders().resetForTests(); }

}  // namespace doz::graphics::glutils
