// The default 3D vertex shader (GLSL ES 1.00). The features come from the #define block the
// default shader puts in front of this text.
#ifdef GL_ES
precision highp float;
#endif

attribute vec3 a_position;
uniform mat4 u_projViewTrans;
uniform mat4 u_worldTrans;
uniform mat3 u_normalMatrix;

#ifdef colorFlag
attribute vec4 a_color;
varying vec4 v_color;
#endif

#ifdef normalFlag
attribute vec3 a_normal;
#endif
#ifdef tangentFlag
attribute vec3 a_tangent;
#endif
#ifdef binormalFlag
attribute vec3 a_binormal;
#endif
#if defined(normalFlag) || defined(lightingFlag)
varying vec3 v_normal;
#endif

#ifdef texCoord0Flag
attribute vec2 a_texCoord0;
#define texCoord0 a_texCoord0
#else
#define texCoord0 vec2(0.0)
#endif
#ifdef texCoord1Flag
attribute vec2 a_texCoord1;
#define texCoord1 a_texCoord1
#else
#define texCoord1 vec2(0.0)
#endif

#ifdef diffuseTextureFlag
uniform vec4 u_diffuseUVTransform;
varying vec2 v_diffuseUV;
#endif
#ifdef emissiveTextureFlag
uniform vec4 u_emissiveUVTransform;
varying vec2 v_emissiveUV;
#endif

#ifdef boneWeight0Flag
#define boneWeightsFlag
attribute vec2 a_boneWeight0;
#endif
#ifdef boneWeight1Flag
attribute vec2 a_boneWeight1;
#endif
#ifdef boneWeight2Flag
attribute vec2 a_boneWeight2;
#endif
#ifdef boneWeight3Flag
attribute vec2 a_boneWeight3;
#endif
#ifdef boneWeight4Flag
attribute vec2 a_boneWeight4;
#endif
#ifdef boneWeight5Flag
attribute vec2 a_boneWeight5;
#endif
#ifdef boneWeight6Flag
attribute vec2 a_boneWeight6;
#endif
#ifdef boneWeight7Flag
attribute vec2 a_boneWeight7;
#endif

#if defined(numBones) && defined(boneWeightsFlag)
#if numBones > 0
#define skinningFlag
#endif
#endif
#ifdef skinningFlag
uniform mat4 u_bones[numBones];
#endif

#ifdef fogFlag
uniform vec4 u_cameraPosition;
varying float v_fog;
#endif

#ifdef lightingFlag
varying vec3 v_lightDiffuse;
#ifdef ambientCubemapFlag
uniform vec3 u_ambientCubemap[6];
#endif
#if numDirectionalLights > 0
struct DirectionalLight {
    vec3 color;
    vec3 direction;
};
uniform DirectionalLight u_dirLights[numDirectionalLights];
#endif
#if numPointLights > 0
struct PointLight {
    vec3 color;
    vec3 position;
};
uniform PointLight u_pointLights[numPointLights];
#endif
#if numSpotLights > 0
struct SpotLight {
    vec3 color;
    vec3 position;
    vec3 direction;
    float cutoffAngle;
    float exponent;
};
uniform SpotLight u_spotLights[numSpotLights];
#endif
#endif

void main() {
#ifdef diffuseTextureFlag
    v_diffuseUV = u_diffuseUVTransform.xy + diffuseTextureCoord * u_diffuseUVTransform.zw;
#endif
#ifdef emissiveTextureFlag
    v_emissiveUV = u_emissiveUVTransform.xy + emissiveTextureCoord * u_emissiveUVTransform.zw;
#endif
#ifdef colorFlag
    v_color = a_color;
#endif

#ifdef skinningFlag
    mat4 skinning = mat4(0.0);
#ifdef boneWeight0Flag
    skinning += a_boneWeight0.y * u_bones[int(a_boneWeight0.x)];
#endif
#ifdef boneWeight1Flag
    skinning += a_boneWeight1.y * u_bones[int(a_boneWeight1.x)];
#endif
#ifdef boneWeight2Flag
    skinning += a_boneWeight2.y * u_bones[int(a_boneWeight2.x)];
#endif
#ifdef boneWeight3Flag
    skinning += a_boneWeight3.y * u_bones[int(a_boneWeight3.x)];
#endif
#ifdef boneWeight4Flag
    skinning += a_boneWeight4.y * u_bones[int(a_boneWeight4.x)];
#endif
#ifdef boneWeight5Flag
    skinning += a_boneWeight5.y * u_bones[int(a_boneWeight5.x)];
#endif
#ifdef boneWeight6Flag
    skinning += a_boneWeight6.y * u_bones[int(a_boneWeight6.x)];
#endif
#ifdef boneWeight7Flag
    skinning += a_boneWeight7.y * u_bones[int(a_boneWeight7.x)];
#endif
    vec4 pos = u_worldTrans * skinning * vec4(a_position, 1.0);
#else
    vec4 pos = u_worldTrans * vec4(a_position, 1.0);
#endif
    gl_Position = u_projViewTrans * pos;

#if defined(normalFlag) || defined(lightingFlag)
#ifdef normalFlag
    vec3 objectNormal = a_normal;
#elif defined(tangentFlag) && defined(binormalFlag)
    vec3 objectNormal = cross(a_tangent, a_binormal);
#else
    vec3 objectNormal = vec3(0.0, 0.0, 1.0);
#endif
#ifdef skinningFlag
    vec3 normal = normalize((u_worldTrans * skinning * vec4(objectNormal, 0.0)).xyz);
#else
    vec3 normal = normalize(u_normalMatrix * objectNormal);
#endif
    v_normal = normal;
#endif

#ifdef fogFlag
    vec3 toCamera = u_cameraPosition.xyz - pos.xyz;
    v_fog = min(dot(toCamera, toCamera) * u_cameraPosition.w, 1.0);
#endif

#ifdef lightingFlag
#ifdef ambientCubemapFlag
    // The cube holds light by the direction it travels: a surface facing +X is lit by the light
    // travelling -X.
    vec3 squaredNormal = normal * normal;
    vec3 isPositive = step(0.0, normal);
    v_lightDiffuse = squaredNormal.x * mix(u_ambientCubemap[0], u_ambientCubemap[1], isPositive.x)
        + squaredNormal.y * mix(u_ambientCubemap[2], u_ambientCubemap[3], isPositive.y)
        + squaredNormal.z * mix(u_ambientCubemap[4], u_ambientCubemap[5], isPositive.z);
#else
    v_lightDiffuse = vec3(0.0);
#endif
#if numDirectionalLights > 0
    for (int i = 0; i < numDirectionalLights; i++) {
        float dirNdotL = clamp(dot(normal, -u_dirLights[i].direction), 0.0, 1.0);
        v_lightDiffuse += u_dirLights[i].color * dirNdotL;
    }
#endif
#if numPointLights > 0
    for (int i = 0; i < numPointLights; i++) {
        vec3 toLight = u_pointLights[i].position - pos.xyz;
        float dist2 = dot(toLight, toLight);
        float pointNdotL = clamp(dot(normal, toLight * inversesqrt(max(dist2, 0.0001))), 0.0, 1.0);
        v_lightDiffuse += u_pointLights[i].color * pointNdotL / (1.0 + dist2);
    }
#endif
#if numSpotLights > 0
    for (int i = 0; i < numSpotLights; i++) {
        vec3 toSpot = u_spotLights[i].position - pos.xyz;
        float spotDist2 = dot(toSpot, toSpot);
        vec3 spotDir = toSpot * inversesqrt(max(spotDist2, 0.0001));
        float spotCos = dot(-spotDir, u_spotLights[i].direction);
        float spotFactor = spotCos > u_spotLights[i].cutoffAngle ? pow(spotCos, u_spotLights[i].exponent) : 0.0;
        float spotNdotL = clamp(dot(normal, spotDir), 0.0, 1.0);
        v_lightDiffuse += u_spotLights[i].color * spotNdotL * spotFactor / (1.0 + spotDist2);
    }
#endif
#endif
}
