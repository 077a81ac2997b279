// The particle vertex shader (GLSL ES 1.00). The prefix chooses billboards (expanded here from
// their centre, facing the screen or the view point) or point sprites.
#ifdef GL_ES
precision highp float;
#endif

attribute vec3 a_position;
attribute vec4 a_color;
uniform mat4 u_projViewTrans;
varying vec4 v_color;

#ifdef billboard
attribute vec2 a_texCoord0;
attribute vec4 a_sizeAndRotation;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraInvDirection;
uniform vec3 u_cameraUp;
uniform vec3 u_cameraPosition;
varying vec2 v_texCoords0;

void main() {
#ifdef screenFacing
    vec3 right = u_cameraRight;
    vec3 up = u_cameraUp;
    vec3 look = u_cameraInvDirection;
#else
    vec3 look = normalize(u_cameraPosition - a_position);
    vec3 right = normalize(cross(u_cameraUp, look));
    vec3 up = normalize(cross(look, right));
#endif
    // Turn the corner about the look axis by the particle's rotation (cosine, sine).
    float c = a_sizeAndRotation.z;
    float s = a_sizeAndRotation.w;
    vec3 corner = right * a_sizeAndRotation.x + up * a_sizeAndRotation.y;
    vec3 turned = corner * c + cross(look, corner) * s + look * dot(look, corner) * (1.0 - c);
    gl_Position = u_projViewTrans * vec4(a_position + turned, 1.0);
    v_texCoords0 = a_texCoord0;
    v_color = a_color;
}
#else
attribute vec4 a_region;
attribute vec3 a_sizeAndRotation;
uniform float u_screenWidth;
uniform mat4 u_projTrans;
varying vec4 v_region;
varying vec2 v_rotation;

void main() {
    vec4 eye = u_projViewTrans * vec4(a_position, 1.0);
    gl_Position = eye;
    // The sprite's size is its scale in world units, seen at the particle's distance.
    gl_PointSize = max(1.0, a_sizeAndRotation.x * u_projTrans[0][0] * u_screenWidth * 0.5 / eye.w);
    v_region = a_region;
    v_rotation = a_sizeAndRotation.yz;
    v_color = a_color;
}
#endif
