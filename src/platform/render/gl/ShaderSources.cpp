#include "platform/render/gl/ShaderSources.h"

namespace engine::gl {

const std::string_view kMeshVertexSource = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)glsl";

const std::string_view kLitFragmentSource = R"glsl(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;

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

out vec4 fragColor;

void main() {
    vec3 normal = normalize(vNormal);
    if (_FlatShading > 0.5) {
        // Window x and y run right and up; in a left-handed world this order of the cross product faces the eye.
        normal = normalize(cross(dFdy(vWorldPosition), dFdx(vWorldPosition)));
    }
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    float facing = dot(normal, -uLightDirection);
    // Two tones split on the wrapped light term, with a little of the plain term kept so that lit faces at
    // different angles still read apart.
    float ramp = smoothstep(_RampThreshold - _RampSmooth * 0.5, _RampThreshold + _RampSmooth * 0.5,
                            facing * 0.5 + 0.5);
    vec3 shadowTone = mix(_HColor.rgb, _SColor.rgb, _SColor.a);
    vec3 tone = mix(shadowTone, _HColor.rgb, ramp) * (0.55 + 0.45 * max(facing, 0.0));

    vec4 albedo = _Color * vColor * texture(_MainTex, vUv);
    float rim = smoothstep(_RimMin, _RimMax, 1.0 - max(dot(normal, toEye), 0.0));
    vec3 color = albedo.rgb * (uAmbient + uLightColor * tone) + _RimColor.rgb * (_RimColor.a * rim);

    float fog = exp(-uFogDensity * distance(uCameraPosition, vWorldPosition));
    color = mix(uFogColor, color, fog);
#ifdef TRANSPARENT
    fragColor = vec4(color, albedo.a);
#else
    fragColor = vec4(color, 1.0);
#endif
}
)glsl";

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

}  // namespace engine::gl
