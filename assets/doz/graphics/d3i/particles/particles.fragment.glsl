// The particle fragment shader (GLSL ES 1.00): the particle's colour times its texture region.
#ifdef GL_ES
precision mediump float;
#endif

uniform sampler2D u_diffuseTexture;
varying vec4 v_color;

#ifdef billboard
varying vec2 v_texCoords0;

void main() {
    gl_FragColor = texture2D(u_diffuseTexture, v_texCoords0) * v_color;
}
#else
varying vec4 v_region;
varying vec2 v_rotation;

void main() {
    // Turn the sprite's point coordinates about its centre, then map them into the region.
    vec2 p = gl_PointCoord - vec2(0.5);
    vec2 turned = vec2(v_rotation.x * p.x - v_rotation.y * p.y, v_rotation.y * p.x + v_rotation.x * p.y) + vec2(0.5);
    vec2 uv = v_region.xy + turned * (v_region.zw - v_region.xy);
    gl_FragColor = texture2D(u_diffuseTexture, uv) * v_color;
}
#endif
