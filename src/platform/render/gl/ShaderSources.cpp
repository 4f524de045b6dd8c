/*
 * Holds the GLSL text for three kinds of pass: meshes drawn lit or unlit, depth drawn for the
 * shadow map, and the sky. The mesh and shadow vertex shaders read position and model matrix from
 * the same attribute slots, so one vertex layout can serve both. Uniform names here must match the
 * strings looked up in C++, and the outputs of a vertex shader must match the inputs of its
 * fragment shader by name and type. The strings have no #version line, so one must be put ahead of
 * them, before any defines.
 */
#include "platform/render/gl/ShaderSources.h"

namespace engine::gl {

// A matrix attribute takes one slot per column: aModel fills 4 to 7 and aNormalMatrix 8 to 10, so
// the next free slot is 11. The normal matrix comes in with the instance, which avoids inverting
// the model matrix for every vertex. vNormal leaves here unnormalised, because interpolation would
// change its length anyway; the lit fragment shader normalises it.
const std::string_view kMeshVertexSource = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance.
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;

uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)glsl";

// Paint changes only the albedo, before lighting and fog. Road uv.x runs across from 0 to 1 and
// uv.y along: a _DashLength of 4 paints v from 0 to 2 and leaves 2 to 4 bare. A _BandWidth of 3
// repeats every 6 world units, with band colour centred on 0 and ground on 3. The shadow lookup
// moves a point by 1 texel where the sun is head-on, about 2.7 at a facing of 0.5 and at most 6
// near grazing. With a uShadowDistance of 100, shadows keep full strength up to 80, then fade.
const std::string_view kLitFragmentSource = R"glsl(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform float uFogDensity;

uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
// 0 turns shadows off.
uniform float uShadowStrength;
// World size of one shadow-map texel: how far a point is pushed off its surface before the lookup.
uniform float uShadowTexel;
uniform float uShadowDistance;

uniform vec4 _Color;
uniform vec4 _HColor;
uniform vec4 _SColor;
uniform vec4 _RimColor;
uniform float _RimMin;
uniform float _RimMax;
uniform float _RampThreshold;
uniform float _RampSmooth;
uniform float _FlatShading;
uniform sampler2D _MainTex;

#ifdef ROAD_MARKINGS
uniform vec4 _LineColor;
uniform vec4 _KerbColor;
uniform float _KerbWidth;
uniform float _KerbLength;
uniform float _EdgeLineWidth;
uniform float _EdgeLineInset;
uniform float _CentreLineWidth;
uniform float _DashLength;

// 1 where x lies within halfWidth of 0, with an edge one screen pixel soft.
float Stripe(float x, float halfWidth) {
    float blur = fwidth(x);
    return halfWidth > 0.0 ? 1.0 - smoothstep(halfWidth - blur, halfWidth + blur, abs(x)) : 0.0;
}

// 1 on the first half of every period of v, softened like Stripe.
float Dashes(float v, float period) {
    if (period <= 0.0) return 1.0;
    float cycles = v / period;
    // Distance to the middle of the nearest dash, in periods; it jumps only halfway between dashes.
    float fromMiddle = abs(fract(cycles + 0.25) - 0.5);
    float blur = fwidth(cycles);
    return 1.0 - smoothstep(0.25 - blur, 0.25 + blur, fromMiddle);
}

vec3 PaintRoad(vec3 asphalt, vec2 uv) {
    float fromEdge = min(uv.x, 1.0 - uv.x);
    float kerb = Stripe(fromEdge, _KerbWidth);
    float kerbBlocks = Dashes(uv.y, _KerbLength);
    vec3 kerbColor = mix(_LineColor.rgb, _KerbColor.rgb, kerbBlocks);
    float edgeLine = Stripe(fromEdge - _EdgeLineInset, _EdgeLineWidth * 0.5);
    float centreLine = Stripe(uv.x - 0.5, _CentreLineWidth * 0.5) * Dashes(uv.y, _DashLength);
    vec3 painted = mix(asphalt, _LineColor.rgb, max(edgeLine, centreLine));
    return mix(painted, kerbColor, kerb);
}
#endif

#ifdef GROUND_BANDS
uniform vec4 _BandColor;
uniform float _BandWidth;
uniform vec4 _BandDirection;
uniform float _BandSoftness;

vec3 PaintBands(vec3 ground) {
    vec2 along = _BandDirection.xz;
    if (_BandWidth <= 0.0 || dot(along, along) < 1e-8) return ground;
    float bands = dot(vWorldPosition.xz, normalize(along)) / (2.0 * _BandWidth);
    // A triangle wave: 0 in the middle of one band, 1 in the middle of the next.
    float wave = abs(fract(bands) * 2.0 - 1.0);
    float band = smoothstep(0.5 - _BandSoftness, 0.5 + _BandSoftness, wave);
    // Far off, where a pixel spans much of a band pair, the bands blend into their average instead of flickering.
    float blend = smoothstep(0.15, 0.5, fwidth(bands));
    return mix(ground, _BandColor.rgb, mix(band, 0.5, blend) * _BandColor.a);
}
#endif

out vec4 fragColor;

// 1 fully lit, 0 fully in the sun's shadow; four filtered lookups blur the shadow's edge over about two texels.
float SunVisibility(vec3 normal, float facing, float cameraDistance) {
    if (uShadowStrength <= 0.0 || facing <= 0.0 || cameraDistance >= uShadowDistance) return 1.0;
    // Pushing the point off its surface, more where the light grazes it, keeps faces from shadowing themselves.
    float slope = sqrt(max(1.0 - facing * facing, 0.0)) / max(facing, 0.2);
    vec3 offset = normal * uShadowTexel * (1.0 + slope);
    vec4 coord = uShadowMatrix * vec4(vWorldPosition + offset, 1.0);
    if (coord.z > 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(coord.xy + vec2(-0.75, -0.75) * texel, coord.z));
    lit += texture(uShadowMap, vec3(coord.xy + vec2(0.75, -0.75) * texel, coord.z));
    lit += texture(uShadowMap, vec3(coord.xy + vec2(-0.75, 0.75) * texel, coord.z));
    lit += texture(uShadowMap, vec3(coord.xy + vec2(0.75, 0.75) * texel, coord.z));
    lit *= 0.25;
    // Shadows fade out toward the edge of their reach instead of stopping at a line.
    float fade = smoothstep(uShadowDistance * 0.8, uShadowDistance, cameraDistance);
    return mix(1.0, mix(1.0, lit, uShadowStrength), 1.0 - fade);
}

void main() {
    vec3 normal = normalize(vNormal);
    if (_FlatShading > 0.5) {
        // Window x and y run right and up; in a left-handed world this order of the cross product faces the eye.
        normal = normalize(cross(dFdy(vWorldPosition), dFdx(vWorldPosition)));
    }
    float cameraDistance = distance(uCameraPosition, vWorldPosition);
    vec3 toEye = (uCameraPosition - vWorldPosition) / max(cameraDistance, 1e-4);
    float facing = dot(normal, -uLightDirection);
    float sun = SunVisibility(normal, facing, cameraDistance);
    // Two tones split on the wrapped light term, with a little of the plain term kept so that lit faces at
    // different angles still read apart. A shadow moves a face toward the shadow tone, like its unlit side.
    float ramp = smoothstep(_RampThreshold - _RampSmooth * 0.5, _RampThreshold + _RampSmooth * 0.5,
                            facing * 0.5 + 0.5) * sun;
    vec3 shadowTone = mix(_HColor.rgb, _SColor.rgb, _SColor.a);
    vec3 tone = mix(shadowTone, _HColor.rgb, ramp) * (0.55 + 0.45 * max(facing, 0.0) * sun);

    vec4 albedo = _Color * vColor * texture(_MainTex, vUv);
#ifdef ROAD_MARKINGS
    albedo.rgb = PaintRoad(albedo.rgb, vUv);
#endif
#ifdef GROUND_BANDS
    albedo.rgb = PaintBands(albedo.rgb);
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    float rim = smoothstep(_RimMin, _RimMax, 1.0 - max(dot(normal, toEye), 0.0));
    vec3 color = albedo.rgb * (ambient + uLightColor * tone) + _RimColor.rgb * (_RimColor.a * rim);

    float fog = exp(-uFogDensity * cameraDistance);
    color = mix(uFogColor, color, fog);
#ifdef TRANSPARENT
    fragColor = vec4(color, albedo.a);
#else
    fragColor = vec4(color, 1.0);
#endif
}
)glsl";

// With ALPHA_TEXTURE the red channel becomes coverage over white, so the visible colour comes from
// _Color and the vertex colour alone. Fog changes the colour but leaves alpha as it is, so blended
// edges keep their shape. A density of 0 gives exp(0) = 1 and no fog; 0.01 at 100 units keeps
// about 37% of the colour.
const std::string_view kUnlitFragmentSource = R"glsl(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;

uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec4 _Color;
uniform sampler2D _MainTex;

out vec4 fragColor;

void main() {
    vec4 texel = texture(_MainTex, vUv);
#ifdef ALPHA_TEXTURE
    texel = vec4(1.0, 1.0, 1.0, texel.r);
#endif
    vec4 color = _Color * vColor * texel;
    float fog = exp(-uFogDensity * distance(uCameraPosition, vWorldPosition));
    fragColor = vec4(mix(uFogColor, color.rgb, fog), color.a);
}
)glsl";

// Slots 0 and 4 must stay the same as in the mesh vertex shader. uViewProjection is the light's
// matrix here, set by ShadowMap::Begin, not the camera's. The brackets make both products matrix
// by vector, which is cheaper than multiplying two matrices per vertex.
const std::string_view kShadowVertexSource = R"glsl(
layout(location = 0) in vec3 aPosition;
// Per instance.
layout(location = 4) in mat4 aModel;

uniform mat4 uViewProjection;

void main() { gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0)); }
)glsl";

// The rasteriser writes depth by itself, and the shadow framebuffer has no colour attachment, so
// there is nothing to output.
const std::string_view kShadowFragmentSource = R"glsl(
void main() {}
)glsl";

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), whose triangle contains
// the whole -1 to 1 square. With z equal to w the depth lands on the far plane, so a strict
// less-than test against a buffer cleared to 1 would reject the sky.
const std::string_view kSkyVertexSource = R"glsl(
out vec2 vNdc;

void main() {
    // Three vertices with no buffer: a triangle that covers the viewport.
    vNdc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)glsl";

// Unprojects the pixel to a point on the far plane and takes the ray to it from the camera, so
// uCameraPosition must belong to the same view as the inverse matrix. The square root speeds up
// the blend near the horizon: a direction.y of 0.25 is already halfway to uSkyColor. Rays below
// the horizon clamp to uHorizonColor.
const std::string_view kSkyFragmentSource = R"glsl(
in vec2 vNdc;

uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uHorizonColor;
uniform vec3 uSkyColor;

out vec4 fragColor;

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    // Lighter toward the horizon, deepening quickly above it.
    float height = sqrt(clamp(direction.y, 0.0, 1.0));
    fragColor = vec4(mix(uHorizonColor, uSkyColor, height), 1.0);
}
)glsl";

}  // namespace engine::gl
