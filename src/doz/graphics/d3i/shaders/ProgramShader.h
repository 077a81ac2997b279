#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/graphics/d3i/shaders/BaseShader.h"

namespace doz::graphics::glutils {
class ShaderProgram;
}

namespace doz::graphics::d3i::shaders {

/// What a shader of one program shares with the others: the program, either the caller's (kept
/// by the caller) or one compiled from a "#define" prefix and sources (disposed with the shader),
/// and the renderable it was made for until init(). Render thread only.
class ProgramShader : public BaseShader {
public:
    ~ProgramShader() override;
    int32_t compareTo(const Shader* other) const override { return other == nullptr ? -1 : 0; }
    /// Disposes the program when the shader compiled it.
    void dispose() override;

protected:
    /// The caller's `program` when `owned` is null, else `owned`.
    ProgramShader(const Renderable& renderable, glutils::ShaderProgram* program, std::unique_ptr<glutils::ShaderProgram> owned);
    /// The prefix before each source.
    static std::unique_ptr<glutils::ShaderProgram> compile(const std::string& prefix, const std::string& vertexShader,
                                                           const std::string& fragmentShader);
    /// A configuration's own source, else the default one.
    static const std::string& sourceOr(const std::optional<std::string>& own, const std::string& fallback) {
        return own ? *own : fallback;
    }

    std::unique_ptr<glutils::ShaderProgram> ownedProgram;
    glutils::ShaderProgram* shaderProgram;
    const Renderable* renderable;
};

}  // namespace doz::graphics::d3i::shaders
