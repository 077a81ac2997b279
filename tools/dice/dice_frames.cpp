// Renders the game's dice and dice-cup frames: a small software ray marcher over signed distance
// fields (a rounded cube with pips, a leather cup), soft-lit, with a soft contact shadow, anti-aliased
// by supersampling. Writes one PNG per distinct frame, named by atlas region with "/" as "__", and
// an alias list "aliases.txt" of the region names that share a frame ("alias = region").
//
//   dice_frames <output folder> [--sheet <contact sheet png>]
//
// Frames: strip 0 is the tumble, a loop of 22 poses over frames 04..25 (frames 00..03 repeat poses
// 18..21); strips 1..6 land on faces 1..6, frame 00 continuing the tumble after its frame 25 and
// frame 25 showing the face flat. The second naming of the same frames ("dice/dice_R_NN_img" with
// NN = 26..50 for rows 1..6) points at frames 01..25 of the same strip.

#include <spng.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace diceframes {

constexpr float kPi = 3.14159265358979f;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalize(Vec3 a) { return a * (1.0f / length(a)); }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
inline float smooth(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Rotations as unit quaternions (w, x, y, z).
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
};
inline Quat operator*(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}
inline Quat axisAngle(Vec3 axis, float angle) {
    const Vec3 n = normalize(axis);
    const float s = std::sin(angle / 2);
    return {std::cos(angle / 2), n.x * s, n.y * s, n.z * s};
}
inline Quat conj(Quat q) { return {q.w, -q.x, -q.y, -q.z}; }
inline Vec3 rotate(Quat q, Vec3 v) {
    const Quat r = q * Quat{0, v.x, v.y, v.z} * conj(q);
    return {r.x, r.y, r.z};
}
// The rotation of a unit quaternion as a matrix, rows applied by `apply`: cheaper per point.
struct Mat3 {
    Vec3 r0, r1, r2;
    explicit Mat3(Quat q)
        : r0{1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y - q.w * q.z), 2 * (q.x * q.z + q.w * q.y)},
          r1{2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z - q.w * q.x)},
          r2{2 * (q.x * q.z - q.w * q.y), 2 * (q.y * q.z + q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)} {}
    Vec3 apply(Vec3 v) const { return {dot(r0, v), dot(r1, v), dot(r2, v)}; }
};
inline Quat slerp(Quat a, Quat b, float t) {
    float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (d < 0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        d = -d;
    }
    if (d > 0.9995f) {
        Quat r{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
        const float n = std::sqrt(r.w * r.w + r.x * r.x + r.y * r.y + r.z * r.z);
        return {r.w / n, r.x / n, r.y / n, r.z / n};
    }
    const float th = std::acos(d);
    const float sa = std::sin((1 - t) * th) / std::sin(th), sb = std::sin(t * th) / std::sin(th);
    return {a.w * sa + b.w * sb, a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb};
}
inline float quatDot(Quat a, Quat b) { return std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z); }

// An RGBA image of straight (not premultiplied) 8-bit channels.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
};

bool writePng(const std::string& path, const Image& image) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_png_file(ctx, file);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(image.width);
    ihdr.height = static_cast<uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    const int rc = spng_encode_image(ctx, image.rgba.data(), image.rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    spng_ctx_free(ctx);
    const bool closed = std::fclose(file) == 0;
    return rc == 0 && closed;
}

// What a ray found: the surface colour and normal, or nothing.
struct Surface {
    Vec3 color;
    float gloss = 0;  // specular strength
};

// A scene: a signed distance function in world space, a material at a surface point, a ground plane
// z = groundZ that only receives the shadow, the orthographic camera.
struct Scene {
    std::function<float(Vec3)> distance;
    std::function<Surface(Vec3 point, Vec3 normal, float pixel)> material;
    float boundRadius = 2;  // every surface lies within this sphere around boundCenter
    Vec3 boundCenter;
    float groundZ = -1;
    // Camera: orthographic, looking along -forward, image plane spanned by right and up; viewSize
    // world units across the image width.
    Vec3 eye{0, 0, 10}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, -1};
    float viewWidth = 3;
    Vec3 light = normalize(Vec3{-0.45f, 0.55f, 1.0f});
    float shadowStrength = 0.5f;  // darkest shadow alpha
    float shadowReach = 0.22f;    // how far the shadow spreads from the body, world units
    float shadowShift = 0.15f;    // how far the shadow moves away from the light
    bool selfShadow = false;      // concave bodies shade themselves
};

Vec3 sceneNormal(const Scene& scene, Vec3 p) {
    const float e = 0.001f;
    const float d = scene.distance(p);
    return normalize(Vec3{scene.distance(p + Vec3{e, 0, 0}) - d, scene.distance(p + Vec3{0, e, 0}) - d,
                          scene.distance(p + Vec3{0, 0, e}) - d});
}

// Soft shadow factor (1 lit, 0 shadowed) of a point toward the light.
float softShadow(const Scene& scene, Vec3 p, float k) {
    float res = 1, t = 0.02f;
    for (int i = 0; i < 64 && t < 8; i++) {
        const float h = scene.distance(p + scene.light * t);
        res = std::min(res, k * h / t);
        if (res < 0.001f) return 0;
        t += std::clamp(h, 0.02f, 0.3f);
    }
    return clamp01(res);
}

// One sample: premultiplied colour and alpha.
struct Sample {
    float r = 0, g = 0, b = 0, a = 0;
    bool ground = false;
};

Sample traceRay(const Scene& scene, Vec3 origin, float pixel) {
    const Vec3 dir = scene.forward;
    // Enter the bounding sphere.
    const Vec3 oc = origin - scene.boundCenter;
    const float bq = dot(oc, dir), cq = dot(oc, oc) - scene.boundRadius * scene.boundRadius;
    const float disc = bq * bq - cq;
    if (disc > 0) {
        float t = -bq - std::sqrt(disc);
        const float tEnd = -bq + std::sqrt(disc);
        for (int i = 0; i < 96 && t < tEnd; i++) {
            const Vec3 p = origin + dir * t;
            const float d = scene.distance(p);
            if (d < pixel * 0.05f) {
                const Vec3 n = sceneNormal(scene, p);
                const Surface s = scene.material(p, n, pixel);
                const float lambert = std::max(0.0f, dot(n, scene.light));
                const float shadow = scene.selfShadow ? 0.35f + 0.65f * softShadow(scene, p + n * 0.004f, 10) : 1.0f;
                const float sky = 0.5f + 0.5f * n.z;  // soft fill from above the table
                const Vec3 h = normalize(scene.light - dir);
                const float spec = s.gloss * std::pow(std::max(0.0f, dot(n, h)), 40.0f) * shadow;
                const float diffuse = 0.30f + 0.22f * sky + 0.62f * lambert * shadow;
                const Vec3 c = s.color * diffuse + Vec3{spec, spec, spec};
                return {std::min(1.0f, c.x), std::min(1.0f, c.y), std::min(1.0f, c.z), 1};
            }
            t += d;
        }
    }
    // The ground: only a soft contact shadow is drawn, darkest where the body is nearest the table
    // and shifted a little away from the light.
    if (std::fabs(dir.z) < 1e-6f) return {};
    const float tg = (scene.groundZ - origin.z) / dir.z;
    if (tg < 0) return {};
    const Vec3 g = origin + dir * tg;
    const Vec3 shift{scene.light.x * scene.shadowShift, scene.light.y * scene.shadowShift, 0};
    const float near = std::max(0.0f, scene.distance(g + shift));
    const float alpha = scene.shadowStrength * std::exp(-std::pow(near / scene.shadowReach, 1.3f));
    return {0, 0, 0, clamp01(alpha), true};
}

// Renders the scene with n x n samples per pixel where the picture changes within the pixel, and
// with four samples where it does not.
Image render(const Scene& scene, int width, int height, int n) {
    Image image(width, height);
    const float pixel = scene.viewWidth / static_cast<float>(width);
    std::vector<Sample> samples(static_cast<size_t>(n * n));
    std::vector<bool> done(static_cast<size_t>(n * n));
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const float edge = static_cast<float>(std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y)));
            const float edgeFade = smooth(0, 10, edge);
            auto shoot = [&](int sx, int sy) {
                const size_t at = static_cast<size_t>(sy * n + sx);
                if (done[at]) return samples[at];
                const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(n)) -
                                static_cast<float>(width) / 2;
                const float v = static_cast<float>(height) / 2 -
                                (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(n));
                const Vec3 origin = scene.eye + scene.right * (u * pixel) + scene.up * (v * pixel);
                Sample s = traceRay(scene, origin, pixel);
                // The shadow fades out before the frame's edge instead of being cut.
                if (s.ground) s.a *= edgeFade;
                s.r *= s.a;
                s.g *= s.a;
                s.b *= s.a;
                samples[at] = s;
                done[at] = true;
                return s;
            };
            std::fill(done.begin(), done.end(), false);
            const int lo = n / 4, hi = n - 1 - n / 4;
            const std::array<Sample, 4> probe = {shoot(lo, lo), shoot(hi, lo), shoot(lo, hi), shoot(hi, hi)};
            float spread = 0;
            for (const Sample& s : probe) {
                spread = std::max({spread, std::fabs(s.r - probe[0].r), std::fabs(s.g - probe[0].g),
                                   std::fabs(s.b - probe[0].b), std::fabs(s.a - probe[0].a)});
            }
            Sample sum;
            float count = 0;
            if (spread < 0.03f) {
                for (const Sample& s : probe) {
                    sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
                }
                count = 4;
            } else {
                for (int sy = 0; sy < n; sy++) {
                    for (int sx = 0; sx < n; sx++) {
                        const Sample s = shoot(sx, sy);
                        sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
                    }
                }
                count = static_cast<float>(n * n);
            }
            uint8_t* out = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            const float a = sum.a / count;
            if (a > 0) {
                out[0] = static_cast<uint8_t>(std::lround(clamp01(sum.r / sum.a) * 255));
                out[1] = static_cast<uint8_t>(std::lround(clamp01(sum.g / sum.a) * 255));
                out[2] = static_cast<uint8_t>(std::lround(clamp01(sum.b / sum.a) * 255));
            }
            out[3] = static_cast<uint8_t>(std::lround(clamp01(a) * 255));
        }
    }
    return image;
}

// ---- The die -------------------------------------------------------------------------------

constexpr float kHalf = 1.0f;     // half the edge
constexpr float kRound = 0.24f;   // edge rounding radius
constexpr int kDieFrame = 128;    // frame size in pixels
constexpr float kDieView = 3.2f;  // world units across a frame

float roundedBox(Vec3 p, float half, float radius) {
    const Vec3 q{std::fabs(p.x) - (half - radius), std::fabs(p.y) - (half - radius), std::fabs(p.z) - (half - radius)};
    const Vec3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
    return length(outside) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) - radius;
}

// Pip centres of a face value in face coordinates (-1..1).
const std::vector<std::array<float, 2>>& pipLayout(int value) {
    static const std::array<std::vector<std::array<float, 2>>, 7> layouts = {{
        {},
        {{0, 0}},
        {{-0.5f, 0.5f}, {0.5f, -0.5f}},
        {{-0.5f, 0.5f}, {0, 0}, {0.5f, -0.5f}},
        {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}},
        {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-0.5f, -0.5f}, {0.5f, -0.5f}},
        {{-0.5f, 0.55f}, {0.5f, 0.55f}, {-0.5f, 0}, {0.5f, 0}, {-0.5f, -0.55f}, {0.5f, -0.55f}},
    }};
    return layouts[static_cast<size_t>(value)];
}

// The die's faces in its own frame: the outward normal of each value; opposite faces add up to 7.
Vec3 faceNormal(int value) {
    switch (value) {
        case 1: return {0, 0, 1};
        case 6: return {0, 0, -1};
        case 2: return {1, 0, 0};
        case 5: return {-1, 0, 0};
        case 3: return {0, 1, 0};
        default: return {0, -1, 0};
    }
}

struct DiePose {
    Quat rotation;       // body to world
    Vec3 offset;         // centre displacement in the image plane
    float lift = 0;      // height above resting, world units
};

Scene dieScene(const DiePose& pose) {
    Scene scene;
    const Quat inv = conj(pose.rotation);
    // The camera looks straight down; lifting the die brings it a little nearer the camera, which an
    // orthographic view shows as a slightly larger die.
    const float scale = 1.0f + 0.04f * pose.lift;
    const Vec3 centre{pose.offset.x, pose.offset.y, 0};
    // Lowest point of the rotated die below its centre: the support of the rounded box along -z.
    const Vec3 downBody = rotate(inv, Vec3{0, 0, -1});
    const float extent = ((kHalf - kRound) * (std::fabs(downBody.x) + std::fabs(downBody.y) + std::fabs(downBody.z)) + kRound) * scale;
    scene.groundZ = -extent - pose.lift * 0.9f;
    scene.boundCenter = centre;
    scene.boundRadius = ((kHalf - kRound) * std::sqrt(3.0f) + kRound + 0.01f) * scale;
    scene.viewWidth = kDieView;
    const Mat3 toBody(inv);
    scene.distance = [=](Vec3 p) {
        const Vec3 local = toBody.apply((p - centre) * (1.0f / scale));
        return roundedBox(local, kHalf, kRound) * scale;
    };
    scene.material = [=](Vec3 p, Vec3 n, float pixel) {
        const Vec3 local = toBody.apply((p - centre) * (1.0f / scale));
        const Vec3 nl = toBody.apply(n);
        const Vec3 ivory{0.97f, 0.94f, 0.86f};
        Surface surface{ivory, 0.35f};
        // Which face: the dominant axis of the local normal; pips only on the flat part.
        const float ax = std::fabs(nl.x), ay = std::fabs(nl.y), az = std::fabs(nl.z);
        int value;
        float u, v;
        if (az >= ax && az >= ay) {
            value = nl.z > 0 ? 1 : 6;
            u = local.x;
            v = local.y;
        } else if (ax >= ay) {
            value = nl.x > 0 ? 2 : 5;
            u = local.y;
            v = local.z;
        } else {
            value = nl.y > 0 ? 3 : 4;
            u = local.x;
            v = local.z;
        }
        const float radius = value == 1 ? 0.26f : 0.185f;
        float nearest = 10;
        for (const auto& pip : pipLayout(value)) {
            const float du = u - pip[0], dv = v - pip[1];
            nearest = std::min(nearest, std::sqrt(du * du + dv * dv) - radius);
        }
        const float edge = pixel / scale * 0.9f;
        const float inPip = 1 - smooth(-edge, edge, nearest);
        if (inPip > 0) {
            // A dark pip, a little lighter toward its lower edge as if hollow.
            const Vec3 dark = value == 1 ? Vec3{0.62f, 0.08f, 0.08f} : Vec3{0.10f, 0.11f, 0.14f};
            const float hollow = clamp01(-nearest / radius);
            const Vec3 pipColor = dark * (0.8f + 0.4f * (1 - hollow));
            surface.color = surface.color * (1 - inPip) + pipColor * inPip;
            surface.gloss = 0.35f * (1 - inPip) + 0.15f * inPip;
        }
        return surface;
    };
    return scene;
}

// The tumble: two full turns about tilted axes per loop of 22 poses, with two small hops.
constexpr int kLoop = 22;
DiePose tumblePose(float phase) {  // phase in loop lengths; whole numbers are the loop's start
    const float a = 2 * kPi * phase;
    DiePose pose;
    pose.rotation = axisAngle(Vec3{0.25f, 1, 0.1f}, a) * axisAngle(Vec3{1, 0.1f, 0.3f}, a);
    pose.lift = 0.28f * std::fabs(std::sin(2 * a));
    pose.offset = Vec3{0.02f * std::sin(a), 0.02f * std::sin(2 * a), 0};
    return pose;
}

// The landing on a face: from the tumble's loop start, slowing down, to the face lying flat.
constexpr int kStrip = 26;
DiePose landingPose(int value, int frame) {
    const float s = static_cast<float>(frame);
    // Keep tumbling at a decaying speed...
    const float tau = 6.0f;
    const float phase = tau * (1 - std::exp(-s / tau)) / static_cast<float>(kLoop);
    const DiePose spin = tumblePose(phase);
    // ...and settle onto the face: the resting rotation brings the face's normal to +z, turned about
    // z so that its pips sit square; of the four turns, the one nearest the spin's end.
    const Vec3 n = faceNormal(value);
    Quat toTop;
    if (n.z > 0.5f) {
        toTop = Quat{};
    } else if (n.z < -0.5f) {
        toTop = axisAngle(Vec3{1, 0, 0}, kPi);
    } else {
        toTop = axisAngle(cross(n, Vec3{0, 0, 1}), kPi / 2);
    }
    const DiePose endSpin = tumblePose(tau / static_cast<float>(kLoop));
    Quat rest = toTop;
    float best = -1;
    for (int k = 0; k < 4; k++) {
        const Quat candidate = axisAngle(Vec3{0, 0, 1}, kPi / 2 * static_cast<float>(k)) * toTop;
        const float closeness = quatDot(candidate, endSpin.rotation);
        if (closeness > best) {
            best = closeness;
            rest = candidate;
        }
    }
    const float settleEnd = 21;
    const float w = smooth(0, 1, s / settleEnd);
    DiePose pose;
    pose.rotation = frame >= static_cast<int>(settleEnd) ? rest : slerp(spin.rotation, rest, w);
    // Hops that die away, the die still at the end.
    const float hop = s >= settleEnd ? 0.0f : 0.30f * std::exp(-s / 7.0f) * std::fabs(std::sin(kPi * s / 7.0f));
    pose.lift = spin.lift * (1 - w) + hop * w;
    pose.offset = spin.offset * (1 - w);
    return pose;
}

// ---- The cup -------------------------------------------------------------------------------

constexpr int kCupWidth = 128;
constexpr int kCupHeight = 176;
constexpr float kCupView = 2.9f;

// A leather cup, opening up, seen from the front and a little above; frame k of 10 tips it away
// from the viewer about its far bottom edge, pouring toward the top of the picture.
Scene cupScene(int frame) {
    Scene scene;
    const float tilt = -88.0f * kPi / 180.0f * std::pow(static_cast<float>(frame) / 9.0f, 1.5f);
    // World: z up, camera in front (-y) and above.
    const float elevation = 28.0f * kPi / 180.0f;
    scene.forward = normalize(Vec3{0, std::cos(elevation), -std::sin(elevation)});
    scene.right = Vec3{1, 0, 0};
    scene.up = cross(scene.right, scene.forward);
    scene.viewWidth = kCupView;
    const float bottomR = 0.78f, topR = 0.95f, height = 2.1f, wall = 0.09f;
    // Pivot: the far bottom edge; the cup's base sits on z = 0.
    const Vec3 pivot{0, bottomR, 0};
    const Quat tip = axisAngle(Vec3{1, 0, 0}, tilt);
    const Quat inv = conj(tip);
    const Mat3 toCup(inv);
    // Frame centre: where the picture is centred in world space, fixed for every frame.
    const Vec3 target{0, 1.3f, 0.95f};
    scene.eye = target - scene.forward * 10.0f;
    scene.groundZ = 0;
    scene.boundCenter = pivot + rotate(tip, Vec3{0, -bottomR, height / 2});
    scene.boundRadius = 1.75f;
    scene.light = normalize(Vec3{-0.5f, -0.6f, 1.0f});
    scene.shadowStrength = 0.55f;
    scene.shadowReach = 0.3f;
    scene.shadowShift = 0.25f;
    scene.selfShadow = true;
    auto body = [=](Vec3 p) {
        const Vec3 q = toCup.apply(p - pivot) + Vec3{0, bottomR, 0};  // cup frame, base centre at origin
        const float r = std::sqrt(q.x * q.x + q.y * q.y);
        const float h = std::clamp(q.z / height, 0.0f, 1.0f);
        const float radius = bottomR + (topR - bottomR) * h;
        // Outer surface, slightly bulging bands at bottom and rim.
        const float band = 0.035f * (std::exp(-std::pow((q.z - 0.16f) / 0.09f, 2.0f)) + std::exp(-std::pow((q.z - height + 0.18f) / 0.09f, 2.0f)));
        const float outer = std::max(r - radius - band, std::max(-q.z, q.z - height));
        const float inner = std::max(r - (radius - wall), 0.12f - q.z);  // hollow above a floor
        const float shell = std::max(outer, -inner);
        return std::pair<float, Vec3>(shell * 0.8f, q);
    };
    scene.distance = [=](Vec3 p) { return body(p).first; };
    scene.material = [=](Vec3 p, Vec3 n, float) {
        const Vec3 q = body(p).second;
        const float r = std::sqrt(q.x * q.x + q.y * q.y);
        const float h = std::clamp(q.z / height, 0.0f, 1.0f);
        const float radius = bottomR + (topR - bottomR) * h;
        const bool inside = r < radius - wall * 0.5f && q.z > 0.06f && q.z < height - 0.01f;
        const float bands = std::max(std::exp(-std::pow((q.z - 0.16f) / 0.08f, 2.0f)),
                                     std::exp(-std::pow((q.z - height + 0.18f) / 0.08f, 2.0f)));
        Vec3 leather{0.52f, 0.22f, 0.12f};
        // Fine stitching lines, a slight grain.
        const float grain = 0.94f + 0.06f * std::sin(q.z * 41.0f + std::atan2(q.y, q.x) * 7.0f);
        leather = leather * grain;
        const Vec3 gold{0.86f, 0.66f, 0.24f};
        Surface s{leather * (1 - bands) + gold * bands, 0.25f + 0.4f * bands};
        if (inside) s = Surface{Vec3{0.20f, 0.08f, 0.05f}, 0.05f};
        (void)n;
        return s;
    };
    return scene;
}

// ---- Frames, names, output -----------------------------------------------------------------

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string diceRegion(int strip, int frame) { return "dice/dice_" + std::to_string(strip) + "_" + twoDigits(frame) + "_img"; }
std::string cupRegion(int k) { return "dice_cup/dice_cup_" + twoDigits(k) + "_img"; }
std::string fileName(std::string region) {
    for (size_t at = region.find('/'); at != std::string::npos; at = region.find('/')) region.replace(at, 1, "__");
    return region + ".png";
}

struct Job {
    std::string region;
    std::function<Image()> draw;
};

int run(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: dice_frames <output folder> [--sheet <contact sheet png>]\n";
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::string sheetPath;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--sheet") sheetPath = argv[i + 1];
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "dice_frames: cannot create " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    // Remove frames of an earlier run so that renamed frames do not linger.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") std::filesystem::remove(entry.path(), ec);
    }

    constexpr int kSamples = 4;
    std::vector<Job> jobs;
    for (int f = 0; f < kStrip; f++) {
        const float phase = static_cast<float>(((f - 4) % kLoop + kLoop) % kLoop) / static_cast<float>(kLoop);
        jobs.push_back({diceRegion(0, f), [phase] { return render(dieScene(tumblePose(phase)), kDieFrame, kDieFrame, kSamples); }});
    }
    for (int v = 1; v <= 6; v++) {
        for (int f = 0; f < kStrip; f++) {
            jobs.push_back({diceRegion(v, f), [v, f] { return render(dieScene(landingPose(v, f)), kDieFrame, kDieFrame, kSamples); }});
        }
    }
    for (int k = 1; k <= 10; k++) {
        jobs.push_back({cupRegion(k), [k] { return render(cupScene(k - 1), kCupWidth, kCupHeight, kSamples); }});
    }

    std::vector<Image> images(jobs.size());
    std::atomic<size_t> next{0};
    const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; t++) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < jobs.size(); i = next++) images[i] = jobs[i].draw();
        });
    }
    for (std::thread& worker : workers) worker.join();

    // Identical frames are written once; the other names become aliases.
    std::map<std::vector<uint8_t>, std::string> written;
    std::map<std::string, std::string> aliasOf;  // region -> region that has a file
    size_t files = 0;
    for (size_t i = 0; i < jobs.size(); i++) {
        auto [at, fresh] = written.emplace(images[i].rgba, jobs[i].region);
        if (!fresh) {
            aliasOf[jobs[i].region] = at->second;
            continue;
        }
        if (!writePng((folder / fileName(jobs[i].region)).string(), images[i])) {
            std::cerr << "dice_frames: cannot write " << (folder / fileName(jobs[i].region)) << "\n";
            return 1;
        }
        files++;
    }
    auto resolve = [&](const std::string& region) {
        const auto it = aliasOf.find(region);
        return it == aliasOf.end() ? region : it->second;
    };
    // The second naming: rows 1..6, frames 26..50, are frames 01..25 of the same strip.
    for (int v = 1; v <= 6; v++) {
        for (int n = 26; n <= 50; n++) aliasOf[diceRegion(v, n)] = resolve(diceRegion(v, n - 25));
    }
    std::ofstream aliases(folder / "aliases.txt");
    aliases << "# alias = region: each alias names the same pixels as the region, whose PNG is in this folder\n";
    for (const auto& [alias, region] : aliasOf) aliases << alias << " = " << region << "\n";
    aliases.close();
    if (!aliases) {
        std::cerr << "dice_frames: cannot write " << (folder / "aliases.txt") << "\n";
        return 1;
    }

    if (!sheetPath.empty()) {
        // Contact sheet: the seven strips in rows of 26 on a table-green background, the cup below.
        const int cols = kStrip, rows = 7;
        Image sheet(cols * kDieFrame, rows * kDieFrame + kCupHeight);
        for (size_t p = 0; p < sheet.rgba.size(); p += 4) {
            sheet.rgba[p] = 38;
            sheet.rgba[p + 1] = 104;
            sheet.rgba[p + 2] = 64;
            sheet.rgba[p + 3] = 255;
        }
        auto blit = [&](const Image& img, int ox, int oy) {
            for (int y = 0; y < img.height; y++) {
                for (int x = 0; x < img.width; x++) {
                    const uint8_t* s = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
                    uint8_t* d = &sheet.rgba[(static_cast<size_t>(oy + y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(ox + x)) * 4];
                    const float a = s[3] / 255.0f;
                    for (int c = 0; c < 3; c++) d[c] = static_cast<uint8_t>(std::lround(s[c] * a + d[c] * (1 - a)));
                }
            }
        };
        for (size_t i = 0; i < jobs.size(); i++) {
            if (i < static_cast<size_t>(rows * cols)) {
                blit(images[i], static_cast<int>(i % cols) * kDieFrame, static_cast<int>(i / cols) * kDieFrame);
            } else {
                blit(images[i], static_cast<int>(i - rows * cols) * kCupWidth, rows * kDieFrame);
            }
        }
        if (!writePng(sheetPath, sheet)) {
            std::cerr << "dice_frames: cannot write " << sheetPath << "\n";
            return 1;
        }
    }
    std::cout << "dice_frames: " << files << " frames and " << aliasOf.size() << " aliases in " << folder.string() << "\n";
    return 0;
}

}  // namespace diceframes

int main(int argc, char** argv) { return diceframes::run(argc, argv); }
