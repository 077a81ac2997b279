#pragma once

// The smallest GL ES 2.0 program the GL tests draw with: 2D positions in clip space (attribute
// "a_position"), every pixel in the uniform colour "u_color".

namespace doz::support {

inline constexpr const char* SOLID_COLOUR_VERTEX_SHADER = R"(
attribute vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
)";

inline constexpr const char* SOLID_COLOUR_FRAGMENT_SHADER = R"(
precision mediump float;
uniform vec4 u_color;
void main() { gl_FragColor = u_color; }
)";

}  // namespace doz::support
