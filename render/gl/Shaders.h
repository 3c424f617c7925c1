/*
 * Holds the GLSL for four programs, each a vertex and fragment pair: shadow depth, lit meshes,
 * particles and UI. The shadow pair leaves depth as seen from the light, and the lit fragment
 * shader compares against it, so both must get the same light matrix. Outputs of a vertex shader
 * have to match its partner's inputs by name and type, and the layout locations have to match the
 * vertex arrays. Colours come out already multiplied by alpha, which calls for blending with ONE
 * and ONE_MINUS_SRC_ALPHA.
 */
#pragma once

// GLSL ES 3.00 sources of the renderer's passes.
namespace render::shaders {

// The text starts right after the parenthesis because #version must be on the first line. aTint
// sets how far uColor's rgb reaches a vertex: at 0 the vertex keeps its own colour, at 1 it is
// multiplied in full, while alpha is multiplied either way. vLocal stays in model space so that
// dirt sticks to an object when it moves. The shadow offset is 0.04 world units whatever the
// model's scale, since the normal is normalised first.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTint;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uColor;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLocal = aPosition;
    vNormal = normalize(uNormalMatrix * aNormal);
    vColor = vec4(aColor.rgb * mix(vec3(1.0), uColor.rgb, aTint), aColor.a * uColor.a);
    // Looked up a little off the surface, so a face does not shadow itself.
    vShadow = uLightViewProjection * (world + vec4(vNormal * 0.04, 0.0));
    gl_Position = uViewProjection * world;
}
)";

// Tiles are centred on whole world coordinates: x = 2.0 gives f.x = 0, and x = 2.5 gives 0.5, the
// dark joint. GLSL's mod is never negative here, so the chequer goes on unbroken below zero.
// Points outside the shadow map count as lit. uShadowTexel must be one over the map's width, or
// the taps miss their half-texel spacing. Full shadow keeps 0.35 of the diffuse light but no
// specular. uGloss 0 removes the specular term; 1 gives exponent 64 at strength 0.6. The unlit
// branch returns early, so it has to multiply by alpha itself.
inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vLocal;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;   // towards the light
uniform vec3 uCameraPosition;
uniform float uHighlight;
uniform float uDirt;
uniform float uGloss;
uniform float uUnlit;
uniform float uTiles;
uniform float uShadowTexel;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}

float Shadow() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Four filtered taps half a texel out: each compares a 2x2 block, so together they soften
    // the edge over 3x3 texels.
    float sum = 0.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * uShadowTexel, p.z - 0.0015));
    return sum * 0.25;
}

void main() {
    vec3 albedo = vColor.rgb;
    if (uTiles > 0.5) {
        vec2 cell = floor(vWorld.xz + 0.5);
        albedo *= mix(0.86, 1.0, mod(cell.x + cell.y, 2.0));
        vec2 f = abs(fract(vWorld.xz + 0.5) - 0.5);
        albedo *= 1.0 - 0.22 * smoothstep(0.47, 0.5, max(f.x, f.y));
    }
    if (uDirt > 0.0) {
        float stain = smoothstep(0.45, 0.7, Noise(vLocal.xz * 18.0) * 0.7 + Noise(vLocal.xz * 47.0) * 0.3);
        albedo = mix(albedo, vec3(0.42, 0.3, 0.18), uDirt * stain * 0.85);
    }
    if (uUnlit > 0.5) {
        fragColor = vec4(albedo * (1.0 + 0.3 * uHighlight), vColor.a);
        fragColor.rgb *= fragColor.a;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    vec3 l = normalize(uLightDirection);
    // A face turned away from the light is in its own shadow; no need to look it up.
    float shadow = dot(n, l) > 0.0 ? Shadow() : 0.0;
    float diffuse = max(dot(n, l), 0.0) * mix(0.35, 1.0, shadow);
    vec3 ambient = mix(vec3(0.36, 0.33, 0.32), vec3(0.62, 0.66, 0.74), n.y * 0.5 + 0.5);
    vec3 color = albedo * (ambient + vec3(0.78, 0.74, 0.66) * diffuse);
    float spec = pow(max(dot(reflect(-l, n), v), 0.0), 8.0 + uGloss * 56.0) * uGloss * 0.6 * shadow;
    color += vec3(spec);
    // The station in reach glows: brighter all over and a wide warm rim that outlines it.
    float rim = pow(1.0 - max(dot(n, v), 0.0), 1.5);
    color = mix(color, color * 1.4 + vec3(0.24, 0.2, 0.08) + rim * vec3(1.1, 0.9, 0.35), uHighlight);
    fragColor = vec4(color * vColor.a, vColor.a);
}
)";

// The position sits at location 0 as in kLitVertex, so the same mesh vertex array can feed both
// passes. The normal offset is applied at lookup in the lit shader, not here.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Writes no colour; the depth from rasterising is the whole result.
inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// There is no model matrix, so positions must arrive in world space with the quad's size and
// facing already worked out. All corners of a quad need the same aShape, because it is
// interpolated.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The shape is tested against 0.5 and 1.5, halfway between whole numbers, so small interpolation
// errors cannot switch it. Star returns the distance past an outline whose radius depends on the
// angle: straight up, cos is 1 and the radius 0.95, a point; 36 degrees on, cos is -1 and the
// radius 0.42, a notch. Dividing by fwidth keeps that edge about a pixel wide at any size. The
// last shape writes alpha 0, so the blend leaves what is behind it undimmed.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
float Star(vec2 p) {
    float a = atan(p.x, p.y);
    float r = length(p);
    float k = 0.5 + 0.5 * cos(a * 5.0);
    return r - mix(0.42, 0.95, k * k);
}
void main() {
    vec2 p = vCorner * 2.0 - 1.0;
    float r = length(p);
    if (vShape < 0.5) {
        float a = smoothstep(1.0, 0.2, r);
        fragColor = vec4(vColor.rgb * vColor.a * a, vColor.a * a);
    } else if (vShape < 1.5) {
        float d = Star(p);
        float a = clamp(0.5 - d / fwidth(d), 0.0, 1.0);
        vec3 c = mix(vColor.rgb, vec3(1.0, 1.0, 0.85), smoothstep(0.5, 0.0, r));
        fragColor = vec4(c * vColor.a * a, vColor.a * a);
    } else {
        float cross = max(smoothstep(0.18, 0.0, abs(p.x)) * smoothstep(1.0, 0.0, abs(p.y)),
                          smoothstep(0.18, 0.0, abs(p.y)) * smoothstep(1.0, 0.0, abs(p.x)));
        float a = max(cross, smoothstep(0.5, 0.0, r)) * vColor.a;
        fragColor = vec4(vColor.rgb * a, 0.0);  // adds light
    }
}
)";

// Maps 0 to uScreen onto clip space -1 to 1 without flipping either axis: on a screen 800 wide, x
// = 200 becomes -0.5. uScreen must be in the units of aPosition and not zero.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vParams.x chooses sprite or text. The sprite texel is multiplied by an already multiplied fill,
// so the atlas must hold premultiplied colour too. For text, the red channel is a distance that
// grows inwards, with the glyph's edge at 0.502; the floor on w keeps the two smoothstep limits
// apart where d is flat. vParams.y moves the outline's edge outwards: 0.5 puts it at 0.202, and
// from 0.75 up it stays at 0.052. The factor 1 - inside keeps the outline from showing through a
// translucent fill.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vParams;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    vec4 fill = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vParams.x < 0.5) {
        fragColor = texture(uSprites, vUv) * fill;
        return;
    }
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.004);
    float inside = smoothstep(0.502 - w, 0.502 + w, d);
    vec4 result = fill * inside;
    if (vParams.y > 0.0) {
        float edge = 0.502 - min(vParams.y * 0.6, 0.45);
        float outline = smoothstep(edge - w, edge + w, d);
        result += vec4(vOutline.rgb * vOutline.a, vOutline.a) * outline * (1.0 - inside);
    }
    fragColor = result;
}
)";

}  // namespace render::shaders
