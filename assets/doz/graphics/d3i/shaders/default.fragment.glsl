// The default 3D fragment shader (GLSL ES 1.00), after the default shader's #define block.
#ifdef GL_ES
precision mediump float;
#endif

#ifdef colorFlag
varying vec4 v_color;
#endif
#ifdef diffuseColorFlag
uniform vec4 u_diffuseColor;
#endif
#ifdef diffuseTextureFlag
uniform sampler2D u_diffuseTexture;
varying vec2 v_diffuseUV;
#endif
#ifdef emissiveColorFlag
uniform vec4 u_emissiveColor;
#endif
#ifdef emissiveTextureFlag
uniform sampler2D u_emissiveTexture;
varying vec2 v_emissiveUV;
#endif
#ifdef blendedFlag
uniform float u_opacity;
#ifdef alphaTestFlag
uniform float u_alphaTest;
#endif
#endif
#ifdef lightingFlag
varying vec3 v_lightDiffuse;
#endif
#ifdef fogFlag
uniform vec4 u_fogColor;
varying float v_fog;
#endif

void main() {
    vec4 diffuse = vec4(1.0);
#ifdef diffuseTextureFlag
    diffuse *= texture2D(u_diffuseTexture, v_diffuseUV);
#endif
#ifdef diffuseColorFlag
    diffuse *= u_diffuseColor;
#endif
#ifdef colorFlag
    diffuse *= v_color;
#endif
    vec3 emissive = vec3(0.0);
#ifdef emissiveColorFlag
    emissive += u_emissiveColor.rgb;
#endif
#ifdef emissiveTextureFlag
    emissive += texture2D(u_emissiveTexture, v_emissiveUV).rgb;
#endif
#ifdef lightingFlag
    vec3 color = diffuse.rgb * v_lightDiffuse + emissive;
#else
    vec3 color = diffuse.rgb + emissive;
#endif
#ifdef fogFlag
    color = mix(color, u_fogColor.rgb, v_fog);
#endif
#ifdef blendedFlag
    float alpha = diffuse.a * u_opacity;
#ifdef alphaTestFlag
    if (alpha <= u_alphaTest) discard;
#endif
#else
    float alpha = 1.0;
#endif
    gl_FragColor = vec4(color, alpha);
}
