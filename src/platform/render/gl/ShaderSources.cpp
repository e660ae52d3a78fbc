#include "platform/render/gl/ShaderSources.h"

namespace by::gl {

// The packed vertices (uPacked 1 and 2, see PackedVertices.h): x, y and z in half cells; w
// holds the face of the normal in its low three bits, and bit 3 lowers the point by a tenth of
// a cell from the next whole cell (the water's surface: cell + 0.9). In the atlas form (2) w
// also holds the texture coordinate as an atlas cell (bits 6 to 10 and 11 to 15) and which of
// its ends along u and v (bits 4 and 5), and uAtlas is the cell size and the inset. Worked out
// as the mesher works them out, so the points and texture coordinates are the same floats.
const char* const kPackedVertex = R"(
layout(location = 2) in vec2 aUV;
layout(location = 4) in ivec4 aPacked;
uniform int uPacked;
uniform vec2 uAtlas;
vec3 PackedPosition() {
    vec3 p = vec3(aPacked.xyz) * 0.5;
    if ((aPacked.w & 8) != 0) p.y += 0.9;
    return p;
}
vec2 VertexUV() {
    if (uPacked != 2) return aUV;
    int w = aPacked.w;
    vec2 start = uAtlas.x * vec2(float((w >> 6) & 31), float((w >> 11) & 31));
    vec2 low = start + uAtlas.y;
    vec2 high = uAtlas.x + start - uAtlas.y;
    return vec2((w & 16) != 0 ? high.x : low.x, (w & 32) != 0 ? high.y : low.y);
}
)";

const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
const vec3 kFaceNormals[6] = vec3[6](vec3(0.0, 0.0, -1.0), vec3(0.0, 0.0, 1.0),
    vec3(0.0, 1.0, 0.0), vec3(0.0, -1.0, 0.0), vec3(1.0, 0.0, 0.0), vec3(-1.0, 0.0, 0.0));
vec3 VertexPosition() {
    return uPacked == 0 ? aPosition : PackedPosition();
}
vec3 VertexNormal() {
    if (uPacked == 0) return aNormal;
    return kFaceNormals[aPacked.w & 7];
}
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(VertexPosition(), 1.0);
    vec3 n = uNormalMatrix * VertexNormal();
    vWorld = world.xyz;
    vNormal = n;
    vUV = VertexUV();
    vColor = aColor;
    // Looking the shadow up a little off the surface keeps a face from shadowing itself.
    float len = length(n);
    vec3 offset = len > 0.0001 ? n / len * uNormalOffset : vec3(0.0);
    // The sun's view is a parallel one, so the map's coordinates run straight across a
    // triangle and are worked out here, once a corner, rather than for every pixel.
    vec4 light = uLightViewProj * vec4(world.xyz + offset, 1.0);
    vShadow = light.xyz / light.w * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform int uLit;
uniform int uVertexColors;
uniform float uCutoff;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadowRadius;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform vec3 uCameraPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;

// How much of the sun reaches this point, 0 to 1: one of the lookups below, chosen by the
// shadow mode when the program is built.
float Visibility();

void main() {
    vec4 base = texture(uTexture, vUV) * uColor;
    if (uVertexColors == 1) base *= vColor;
    if (uCutoff >= 0.0) {
        if (base.a < uCutoff) discard;
        base.a = 1.0;
    }
    vec3 color = base.rgb;
    if (uLit == 1) {
        float len = length(vNormal);
        // A mesh without normals is lit as if it faced the light.
        vec3 n = len > 0.0001 ? vNormal / len : -uLightDir;
        if (!gl_FrontFacing) n = -n;
        float facing = max(dot(n, -uLightDir), 0.0);
        float visible = 1.0;
        if (uShadowRadius >= 0 && facing > 0.0) visible = Visibility();
        float shade = 1.0 - uShadowStrength * (1.0 - visible);
        color = base.rgb * (uAmbient + uLightColor * facing * shade);
    }
    if (uFog.z > 0.5) {
        float d = distance(vWorld, uCameraPos);
        float keep = clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        color = mix(uFogColor, color, keep);
    }
    fragColor = vec4(color, base.a);
}
)";

// Without shadows the surface program has no lookup at all rather than a branch past it: a
// software renderer runs every side of a branch for every pixel, so frames without shadows
// would still pay for it.
const char* const kSurfaceVisibility[2] = {
    // No shadows.
    R"(
float Visibility() { return 1.0; }
)",
    // One lookup into the shadow map. The map's own filtering makes the mode: the hard map
    // answers from the nearest texel, the soft one (with texels twice as wide) blends the
    // comparisons of the 2 x 2 texels about the point, so its shadows fade out over one of
    // its texels. Under a software renderer every lookup costs about as much as all the rest
    // of the lighting, and a blended one more than a nearest one, so one lookup a pixel is
    // what either mode costs; two blended lookups half a texel apart in the hard map gave
    // soft shadows the same fade at half as much again.
    R"(
float Visibility() {
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return texture(uShadowMap, vec3(p.xy, p.z - uShadowBias));
}
)"};

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
out vec2 vUV;
void main() {
    vUV = VertexUV();
    vec3 p = uPacked == 0 ? aPosition : PackedPosition();
    gl_Position = uLightViewProj * uModel * vec4(p, 1.0);
}
)";

const char* const kShadowFragment = R"(
in vec2 vUV;
uniform sampler2D uTexture;
uniform float uCutoff;
uniform float uAlpha;
void main() {
    if (uCutoff >= 0.0 && texture(uTexture, vUV).a * uAlpha < uCutoff) discard;
}
)";

const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform int uFade;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    // The sky meets the fog colour at the horizon, so that fogged land melts into it.
    float t = uFade == 1 ? smoothstep(0.0, 0.35, dir.y) : 1.0;
    fragColor = vec4(mix(uHorizon, uSky, t), 1.0);
}
)";

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

}  // namespace by::gl
