#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "doz/io/ByteBuffer.h"
#include "doz/utils/Disposable.h"
#include "doz/utils/ObjectIntMap.h"

namespace doz {
class Application;
namespace files {
class FileHandle;
}
namespace math {
class Matrix3;
class Matrix4;
class Vector2;
class Vector3;
class Vector4;
}  // namespace math
}  // namespace doz

namespace doz::graphics {
class Color;
template <typename R>
class ManagedResources;
}

namespace doz::graphics::glutils {

/// A GLSL ES program of a vertex and a fragment shader. Compile and link failures never throw:
/// `isCompiled()` says whether it worked and `getLog()` holds the messages. Attribute and uniform
/// locations are cached by name. A compiled program is listed under the application current at
/// construction until it is disposed or destroyed, so that a host can compile it again after a
/// GL context loss. Render thread only; not copyable.
class ShaderProgram : public utils::Disposable {
public:
    static inline const std::string POSITION_ATTRIBUTE = "a_position";
    static inline const std::string NORMAL_ATTRIBUTE = "a_normal";
    static inline const std::string COLOR_ATTRIBUTE = "a_color";
    /// Texture coordinates and bone weights take the unit number after the name.
    static inline const std::string TEXCOORD_ATTRIBUTE = "a_texCoord";
    static inline const std::string TANGENT_ATTRIBUTE = "a_tangent";
    static inline const std::string BINORMAL_ATTRIBUTE = "a_binormal";
    static inline const std::string BONEWEIGHT_ATTRIBUTE = "a_boneWeight";

    /// A uniform looked up by name that the program lacks is an error.
    static inline bool pedantic = true;
    /// Put in front of every vertex / fragment source.
    static inline std::string prependVertexCode;
    static inline std::string prependFragmentCode;

    ShaderProgram(const std::string& vertexShader, const std::string& fragmentShader);
    /// Reads both files whole; a file that cannot be read fails as FileHandle::readString does.
    ShaderProgram(const files::FileHandle& vertexShader, const files::FileHandle& fragmentShader);
    ~ShaderProgram() override;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// When compiled, the driver's program log; otherwise the compile or link messages.
    std::string getLog();
    bool isCompiled() const { return compiled; }

    int32_t fetchUniformLocation(const std::string& name) { return fetchUniformLocation(name, pedantic); }
    /// A missing uniform fails when `pedantic` (and is not cached); otherwise it is cached as -1.
    int32_t fetchUniformLocation(const std::string& name, bool pedantic);

    void setUniformi(const std::string& name, int32_t value);
    void setUniformi(int32_t location, int32_t value);
    void setUniformi(const std::string& name, int32_t value1, int32_t value2);
    void setUniformi(int32_t location, int32_t value1, int32_t value2);
    void setUniformi(const std::string& name, int32_t value1, int32_t value2, int32_t value3);
    void setUniformi(int32_t location, int32_t value1, int32_t value2, int32_t value3);
    void setUniformi(const std::string& name, int32_t value1, int32_t value2, int32_t value3, int32_t value4);
    void setUniformi(int32_t location, int32_t value1, int32_t value2, int32_t value3, int32_t value4);

    void setUniformf(const std::string& name, float value);
    void setUniformf(int32_t location, float value);
    void setUniformf(const std::string& name, float value1, float value2);
    void setUniformf(int32_t location, float value1, float value2);
    void setUniformf(const std::string& name, float value1, float value2, float value3);
    void setUniformf(int32_t location, float value1, float value2, float value3);
    void setUniformf(const std::string& name, float value1, float value2, float value3, float value4);
    void setUniformf(int32_t location, float value1, float value2, float value3, float value4);

    // Array forms: `length` floats from `offset`; the 2-, 3- and 4-vector forms pass
    // length / 2, / 3, / 4 vectors.
    void setUniform1fv(const std::string& name, std::span<const float> values, int32_t offset, int32_t length);
    void setUniform1fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length);
    void setUniform2fv(const std::string& name, std::span<const float> values, int32_t offset, int32_t length);
    void setUniform2fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length);
    void setUniform3fv(const std::string& name, std::span<const float> values, int32_t offset, int32_t length);
    void setUniform3fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length);
    void setUniform4fv(const std::string& name, std::span<const float> values, int32_t offset, int32_t length);
    void setUniform4fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length);

    void setUniformMatrix(const std::string& name, const math::Matrix4& matrix, bool transpose = false);
    void setUniformMatrix(int32_t location, const math::Matrix4& matrix, bool transpose = false);
    void setUniformMatrix(const std::string& name, const math::Matrix3& matrix, bool transpose = false);
    void setUniformMatrix(int32_t location, const math::Matrix3& matrix, bool transpose = false);
    /// The buffer's position is set to 0 first.
    void setUniformMatrix3fv(const std::string& name, io::FloatBuffer& buffer, int32_t count, bool transpose);
    void setUniformMatrix4fv(const std::string& name, io::FloatBuffer& buffer, int32_t count, bool transpose);
    /// length / 16 matrices from `offset`.
    void setUniformMatrix4fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length);
    void setUniformMatrix4fv(const std::string& name, std::span<const float> values, int32_t offset, int32_t length);

    void setUniformf(const std::string& name, const math::Vector2& values);
    void setUniformf(int32_t location, const math::Vector2& values);
    void setUniformf(const std::string& name, const math::Vector3& values);
    void setUniformf(int32_t location, const math::Vector3& values);
    void setUniformf(const std::string& name, const math::Vector4& values);
    void setUniformf(int32_t location, const math::Vector4& values);
    void setUniformf(const std::string& name, const Color& values);
    void setUniformf(int32_t location, const Color& values);

    /// The name forms do nothing for an attribute the program lacks.
    void setVertexAttribute(const std::string& name, int32_t size, int32_t type, bool normalize, int32_t stride,
                            io::Buffer& buffer);
    void setVertexAttribute(int32_t location, int32_t size, int32_t type, bool normalize, int32_t stride,
                            io::Buffer& buffer);
    /// `offset` is a byte offset into the bound array buffer.
    void setVertexAttribute(const std::string& name, int32_t size, int32_t type, bool normalize, int32_t stride,
                            int32_t offset);
    void setVertexAttribute(int32_t location, int32_t size, int32_t type, bool normalize, int32_t stride,
                            int32_t offset);

    /// Makes this the current program, compiling it again first when it was invalidated.
    void bind();
    void begin() { bind(); }
    void end() {}
    /// Deletes the GL objects and leaves the managed list. Idempotent.
    void dispose() override;

    void disableVertexAttribute(const std::string& name);
    void disableVertexAttribute(int32_t location);
    void enableVertexAttribute(const std::string& name);
    void enableVertexAttribute(int32_t location);
    void setAttributef(const std::string& name, float value1, float value2, float value3, float value4);

    // Cache queries; they never call GL. Absent names give location -1, type 0 and size 0.
    bool hasAttribute(const std::string& name) const { return attributes.containsKey(name); }
    int32_t getAttributeType(const std::string& name) const { return attributeTypes.get(name, 0); }
    int32_t getAttributeLocation(const std::string& name) const { return attributes.get(name, -1); }
    int32_t getAttributeSize(const std::string& name) const { return attributeSizes.get(name, 0); }
    bool hasUniform(const std::string& name) const { return uniforms.containsKey(name); }
    int32_t getUniformType(const std::string& name) const { return uniformTypes.get(name, 0); }
    int32_t getUniformLocation(const std::string& name) const { return uniforms.get(name, -1); }
    int32_t getUniformSize(const std::string& name) const { return uniformSizes.get(name, 0); }

    /// The active attribute / uniform names in index order; null for a program that never compiled.
    const std::vector<std::string>* getAttributes() const { return fetched ? &attributeNames : nullptr; }
    const std::vector<std::string>* getUniforms() const { return fetched ? &uniformNames : nullptr; }
    const std::string& getVertexShaderSource() const { return vertexShaderSource; }
    const std::string& getFragmentShaderSource() const { return fragmentShaderSource; }
    /// The GL program name, or -1.
    int32_t getHandle() const { return program; }

    /// Compiles every program of the application again; used after the GL context was recreated.
    static void invalidateAllShaderPrograms(Application* app);
    /// Forgets the application's list; the programs are untouched.
    static void clearAllShaderPrograms(Application* app);
    /// "Managed shaders/app: { " + each application's count and a blank + "}".
    static std::string getManagedStatus();
    /// The number of programs listed under Doz::app (0 when it has none).
    static int32_t getNumManagedShaderPrograms();
    /// Forgets every list, so a test starts clean.
    static void resetForTests();

protected:
    /// A new GL program name, or -1.
    int32_t createProgram();

private:
    void compileShaders(const std::string& vertexShader, const std::string& fragmentShader);
    int32_t loadShader(int32_t type, const std::string& source);
    int32_t linkProgram(int32_t program);
    void fetchAttributes();
    void fetchUniforms();
    int32_t fetchAttributeLocation(const std::string& name);
    void checkManaged();
    void deleteHandles();
    void unregister();

    std::string log;
    bool compiled = false;
    bool fetched = false;
    bool invalidated = false;
    bool disposed = false;
    friend class ManagedResources<ShaderProgram>;
    Application* managedBy = nullptr;  // the application whose list holds this program
    utils::ObjectIntMap<std::string> uniforms;
    utils::ObjectIntMap<std::string> uniformTypes;
    utils::ObjectIntMap<std::string> uniformSizes;
    std::vector<std::string> uniformNames;
    utils::ObjectIntMap<std::string> attributes;
    utils::ObjectIntMap<std::string> attributeTypes;
    utils::ObjectIntMap<std::string> attributeSizes;
    std::vector<std::string> attributeNames;
    int32_t program = -1;
    int32_t vertexShaderHandle = -1;
    int32_t fragmentShaderHandle = -1;
    std::string vertexShaderSource;
    std::string fragmentShaderSource;
    io::IntBuffer params;
    io::IntBuffer type;
};

}  // namespace doz::graphics::glutils
