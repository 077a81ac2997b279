/*
 * Settles which program a shader uses, builds programs from prefixed sources, and disposes a
 * program only if the shader owns it.
 */
#include "doz/graphics/d3i/shaders/ProgramShader.h"

#include <utility>

#include "doz/graphics/glutils/ShaderProgram.h"

namespace doz::graphics::d3i::shaders {

// The members are initialised in declaration order, so ownedProgram is already filled when
// shaderProgram is chosen. The test has to look at ownedProgram, because `owned` is null once it
// has been moved from.
ProgramShader::ProgramShader(const Renderable& renderable, glutils::ShaderProgram* program,
                             std::unique_ptr<glutils::ShaderProgram> owned)
    : ownedProgram(std::move(owned)), shaderProgram(ownedProgram != nullptr ? ownedProgram.get() : program), renderable(&renderable) {}

// Defined here because the header only forward-declares ShaderProgram, and destroying the
// unique_ptr needs the complete type.
ProgramShader::~ProgramShader() = default;

std::unique_ptr<glutils::ShaderProgram> ProgramShader::compile(const std::string& prefix, const std::string& vertexShader,
                                                               const std::string& fragmentShader) {
    return std::make_unique<glutils::ShaderProgram>(prefix + vertexShader, prefix + fragmentShader);
}

void ProgramShader::dispose() {
    // A program supplied by the caller leaves ownedProgram null and is not touched.
    if (ownedProgram != nullptr) ownedProgram->dispose();
    BaseShader::dispose();
}

}  // namespace doz::graphics::d3i::shaders
