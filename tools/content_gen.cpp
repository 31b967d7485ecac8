// Makes the game's pictures and sound clips at build time: simple shapes and icons drawn from
// signed distances, effects and music synthesised, voice cues spoken by espeak-ng where it is
// installed. Reads pictures.txt and sounds.txt; writes OUT/pictures/*.png and OUT/audio/*.wav.
//
//   ws_content_gen TOOLS_DIR OUT_DIR [LIST...]
//
// Each extra LIST is a picture list (a file name ending in pictures.txt) or a sound list
// (ending in sounds.txt) in the same format, read after the tools' own; a name defined again
// takes the later definition, so a scene's own list decides how its pictures look.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <stb_image_write.h>

// main merges the lists into one entry per name, then makes the pictures and after them the
// sounds. A picture is built by draw_picture, which paints signed-distance shapes in layers onto a
// Canvas of float pixels that is then turned into bytes and encoded as PNG. A sound is either
// mixed from float samples by synth and packed by wav_bytes, or spoken by a child process that
// gets this program's environment. Finished files are renamed into place from a temporary name. A
// bad entry is reported and counted without stopping the rest, and any failure makes the exit code
// 1.
extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr float kPi = 3.14159265358979f;

// ------------------------------------------------------------------------------------------
// Pictures

struct Color {
    // Channels run from 0 to 1 and are not multiplied by alpha; the default is opaque white.
    float r = 1, g = 1, b = 1, a = 1;
};

// Takes six or eight hex digits, without a leading '#', and writes c only on success. "ff8000"
// gives red 1, green 128/255 or about 0.5, blue 0 and, with no fourth pair, full alpha.
bool parse_color(const std::string& s, Color& c) {
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        char* end = nullptr;
        std::string byte = s.substr(i * 2, 2);
        v[i] = unsigned(std::strtoul(byte.c_str(), &end, 16));
        // strtoul stops at the first character it cannot use, so anything left over, as in "fg",
        // marks the pair as not hex.
        if (*end) return false;
    }
    c = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

struct P {
    float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }
float dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float len(P a) { return std::sqrt(dot(a, a)); }
// Turns a point counter-clockwise. When it is applied to the sample point before a distance is
// taken, the drawn shape turns the other way, clockwise by the same angle.
P rot(P p, float deg) {
    float a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Signed distances in picture units: the picture spans -1..1 on both axes, y up.
float circle(P p, P c, float r) { return len(p - c) - r; }
// `half` is the full half-size with the rounding included: the box is shrunk by `round`, then
// grown again by the same amount. For half 0.5 and round 0.1, the point (0.7, 0) gives d = (0.3,
// -0.4) and a distance of 0.3 - 0.1 = 0.2, just the gap to the side at 0.5. `round` should not
// exceed either half-size.
float box(P p, P c, P half, float round = 0) {
    P d{std::abs(p.x - c.x) - half.x + round, std::abs(p.y - c.y) - half.y + round};
    P o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return len(o) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
// Projects p onto the line and holds the foot point between the ends, which gives a stroke with
// round caps, 2r thick. The two ends must differ, as the projection divides by their squared
// distance.
float segment(P p, P a, P b, float r) {
    P pa = p - a, ba = b - a;
    float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
    return len(pa - ba * h) - r;
}
// Treats the points as a closed outline, in either direction, with j trailing i so that the first
// edge joins the last point to the first. The smallest squared distance to an edge is kept and
// rooted once at the end. It needs at least one point, and no two neighbouring points may
// coincide, since an edge of length zero would divide by zero.
float polygon(P p, const std::vector<P>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e = v[j] - v[i], w = p - v[i];
        P b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
        d = std::min(d, dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // The sign flips at each edge crossed by a horizontal ray from p, so an odd count means
        // inside. Pairing >= with < counts a corner shared by two edges once; with >= on both, a
        // ray through a corner could flip twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
// w is half the width of the band: r 0.84 with w 0.12 covers radii from 0.72 to 0.96.
float ring(P p, P c, float r, float w) { return std::abs(circle(p, c, r)) - w; }
// An arc of a ring from a0 to a1 degrees (counter-clockwise from +x).
float arc(P p, P c, float r, float w, float a0, float a1) {
    P q = p - c;
    // atan2 answers within -180 to 180, so the angle is raised by full turns until it reaches a0.
    // For an arc from 60 to 350, a point at -30 becomes 330 and lies on it, while one at 0 becomes
    // 360 and falls in the gap.
    float a = std::atan2(q.y, q.x) * 180 / kPi;
    while (a < a0) a += 360;
    if (a <= a1) return ring(p, c, r, w);
    // In the gap the nearest part of the arc is one of its two ends; measuring from these points
    // less w gives the stroke round ends.
    P e0 = c + P{std::cos(a0 * kPi / 180), std::sin(a0 * kPi / 180)} * r;
    P e1 = c + P{std::cos(a1 * kPi / 180), std::sin(a1 * kPi / 180)} * r;
    return std::min(len(p - e0), len(p - e1)) - w;
}
// The points alternate between outer and inner radius, starting straight up. With n = 5 there are
// ten of them, 36 degrees apart.
std::vector<P> star_points(float outer, float inner, int n = 5) {
    std::vector<P> v;
    for (int i = 0; i < n * 2; ++i) {
        float a = kPi / 2 + float(i) * kPi / float(n);
        float r = i % 2 ? inner : outer;
        v.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return v;
}
float uni(float a, float b) { return std::min(a, b); }
// Cuts b out of a: -b is negative outside b, so the larger of the two is negative just where p is
// in a and not in b. The order of the arguments matters, unlike in uni.
float sub(float a, float b) { return std::max(a, -b); }

// Holds one picture as float RGBA, transparent at first, rows from the top. Layers are blended in
// floats and rounded to bytes once, in bytes(), so stacking many layers does not pile up rounding
// errors.
class Canvas {
public:
    explicit Canvas(int size) : n_(size), px_(std::size_t(size) * std::size_t(size) * 4, 0.0f) {}
    // Paints `color` where the distance is negative, with a one-pixel soft edge.
    void paint(const std::function<float(P)>& sdf, Color c, std::function<float(P)> shade = {}) {
        // The picture is 2 units wide whatever its size, so this is the width of a pixel in those
        // units: 2/256, or about 0.0078, at 256 pixels.
        float pixel = 2.0f / float(n_);
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x) {
                // Samples the middle of the pixel and turns y over, because row 0 is the top of
                // the picture while y grows upwards in the shapes.
                P p{(float(x) + 0.5f) * pixel - 1, 1 - (float(y) + 0.5f) * pixel};
                float d = sdf(p);
                // Coverage falls from 1 half a pixel inside the edge to 0 half a pixel outside,
                // with 0.5 on the edge. At 100 pixels a pixel is 0.02 units, so d = -0.005 gives
                // 0.5 + 0.25 = 0.75. An sdf that is not a true distance near its edge makes the
                // edge softer or harder than one pixel.
                float cover = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
                if (cover <= 0) continue;
                // The shade scales the colour but not the alpha. It may go above 1; the result is
                // held to the byte range later, in bytes().
                float k = shade ? shade(p) : 1.0f;
                float a = c.a * cover;
                float* o = &px_[(std::size_t(y) * std::size_t(n_) + std::size_t(x)) * 4];
                float src[3] = {c.r * k, c.g * k, c.b * k};
                // Lays the new colour over what is there. As colours are stored without alpha
                // multiplied in, the weighted sum is divided by the new alpha: white at 0.5 over
                // opaque black gives grey 0.5 with alpha 1. A result with no alpha is set to black
                // rather than divided by zero.
                float out_a = a + o[3] * (1 - a);
                for (int i = 0; i < 3; ++i)
                    o[i] = out_a > 0 ? (src[i] * a + o[i] * o[3] * (1 - a)) / out_a : 0;
                // Alpha is stored last, because the colour loop above still needs the old value.
                o[3] = out_a;
            }
    }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> b(px_.size());
        for (std::size_t i = 0; i < px_.size(); ++i) b[i] = std::uint8_t(std::lround(std::clamp(px_[i], 0.0f, 1.0f) * 255));
        return b;
    }
    int size() const { return n_; }

private:
    int n_;
    std::vector<float> px_;
};

// Finds the shape by name and paints its layers from back to front, so swapping two paint calls
// changes what covers what. `a` is the main colour and `b` the second, which some shapes never
// use. When a list gives no second colour, main passes b with alpha 0, and the layers painted in
// it leave no mark. A new shape needs its own branch before the final else, which reports an
// unknown name.
bool draw_picture(const std::string& shape, Canvas& cv, Color a, Color b) {
    using F = std::function<float(P)>;
    auto paint = [&](F f, Color c) { cv.paint(f, c); };
    if (shape == "rect") {
        // A distance of -1 everywhere is deep inside, so each pixel is covered in full and no edge
        // is softened.
        paint([](P) { return -1.0f; }, a);
    } else if (shape == "button") {
        paint([](P p) { return box(p, {0, 0}, {0.98f, 0.98f}, 0.3f); }, b);
        // The face sits 0.04 above the middle, so 0.12 of the rim shows below it and 0.04 above.
        // Its shade rises from about 0.85 at the bottom towards 1.10 at the top.
        cv.paint([](P p) { return box(p, {0, 0.04f}, {0.9f, 0.9f}, 0.24f); }, a,
                 [](P p) { return 0.85f + 0.25f * (p.y + 1) * 0.5f; });
    } else if (shape == "panel") {
        paint([](P p) { return box(p, {0, 0}, {0.98f, 0.98f}, 0.2f); }, b);
        paint([](P p) { return box(p, {0, 0}, {0.93f, 0.93f}, 0.16f); }, a);
    } else if (shape == "glass") {
        // A panel that lets what is behind it show: its rim in COLOR2, its face in COLOR alone.
        // Pages stretch it over the whole screen, so its rim is thin and its corners tight.
        paint([](P p) { return sub(box(p, {0, 0}, {0.995f, 0.995f}, 0.08f), box(p, {0, 0}, {0.98f, 0.98f}, 0.066f)); }, b);
    } else if (shape == "poster") {
        // A panel with no clear corners: a full-screen picture covers all of the screen.
        paint([](P) { return -1.0f; }, b);
        paint([](P p) { return box(p, {0, 0}, {0.93f, 0.93f}, 0.16f); }, a);
    } else if (shape == "bar") {
        paint([](P p) { return box(p, {0, 0}, {0.98f, 0.98f}, 0.45f); }, a);
    } else if (shape == "ring") {
        paint([](P p) { return ring(p, {0, 0}, 0.84f, 0.12f); }, a);
    } else if (shape == "circle") {
        if (b.a > 0 && shape == "circle") paint([](P p) { return circle(p, {0, 0}, 0.96f); }, b);
        paint([](P p) { return circle(p, {0, 0}, 0.86f); }, a);
    } else if (shape == "dial") {
        // A knob whose turn shows: a disc in COLOR2 rimmed in COLOR, a pointer up to its rim.
        paint([](P p) { return circle(p, {0, 0}, 0.96f); }, a);
        paint([](P p) { return circle(p, {0, 0}, 0.78f); }, b);
        paint([](P p) { return segment(p, {0, 0.28f}, {0, 0.62f}, 0.12f); }, a);
    } else if (shape == "coin") {
        paint([](P p) { return circle(p, {0, 0}, 0.95f); }, b);
        paint([](P p) { return circle(p, {0, 0}, 0.8f); }, a);
        paint([](P p) { return ring(p, {0, 0}, 0.6f, 0.05f); }, b);
        paint([](P p) { return box(p, {0, 0}, {0.12f, 0.4f}, 0.05f); }, b);
    } else if (shape == "star") {
        // The points are worked out once here and copied into the lambdas, instead of being
        // rebuilt for each pixel.
        auto outer = star_points(0.98f, 0.42f), inner = star_points(0.8f, 0.32f);
        paint([outer](P p) { return polygon(p, outer); }, b);
        paint([inner](P p) { return polygon(p, inner); }, a);
    } else if (shape == "lock") {
        // A dark rim first, so the padlock reads on light pictures as on dark ones.
        paint([](P p) { return uni(arc(p, {0, 0.15f}, 0.42f, 0.11f, 0, 180), box(p, {0, -0.35f}, {0.62f, 0.5f}, 0.1f)) - 0.07f; },
              Color{0.08f, 0.1f, 0.13f, 0.8f});
        paint([](P p) { return arc(p, {0, 0.15f}, 0.42f, 0.11f, 0, 180); }, a);
        paint([](P p) { return box(p, {0, -0.35f}, {0.62f, 0.5f}, 0.1f); }, a);
        paint([](P p) { return uni(circle(p, {0, -0.25f}, 0.12f), box(p, {0, -0.45f}, {0.05f, 0.2f})); }, b);
    } else if (shape == "medic") {
        paint([](P p) { return box(p, {0, 0}, {0.92f, 0.75f}, 0.15f); }, a);
        paint([](P p) { return uni(box(p, {0, 0}, {0.5f, 0.15f}), box(p, {0, 0}, {0.15f, 0.5f})); }, b);
    } else if (shape == "plane") {
        std::vector<P> body{{0, 0.95f}, {0.1f, 0.7f}, {0.1f, 0.2f}, {0.9f, -0.15f}, {0.9f, -0.3f}, {0.1f, -0.15f},
                            {0.08f, -0.6f}, {0.35f, -0.8f}, {0.35f, -0.92f}, {0, -0.82f}, {-0.35f, -0.92f},
                            {-0.35f, -0.8f}, {-0.08f, -0.6f}, {-0.1f, -0.15f}, {-0.9f, -0.3f}, {-0.9f, -0.15f},
                            {-0.1f, 0.2f}, {-0.1f, 0.7f}};
        // Subtracting a constant from a distance moves the outline outwards by that much and
        // rounds its outer corners, here by 0.02.
        paint([body](P p) { return polygon(p, body) - 0.02f; }, a);
        paint([](P p) { return box(p, {0, 0.55f}, {0.04f, 0.12f}, 0.03f); }, b);
    } else if (shape == "pause") {
        paint([](P p) { return uni(box(p, {-0.32f, 0}, {0.16f, 0.7f}, 0.06f), box(p, {0.32f, 0}, {0.16f, 0.7f}, 0.06f)); }, a);
    } else if (shape == "play") {
        paint([](P p) { return polygon(p, {{-0.5f, 0.75f}, {0.75f, 0}, {-0.5f, -0.75f}}) - 0.04f; }, a);
    } else if (shape == "home") {
        paint([](P p) {
            float roof = polygon(p, {{-0.9f, 0.05f}, {0, 0.85f}, {0.9f, 0.05f}});
            float walls = box(p, {0, -0.4f}, {0.58f, 0.48f});
            // The doorway is cut after roof and walls are joined, so it would go through both. It
            // spans -0.88 to -0.22 in height and starts at the foot of the walls, which leaves it
            // open at the bottom.
            return sub(uni(roof, walls), box(p, {0, -0.55f}, {0.17f, 0.33f}));
        }, a);
    } else if (shape == "restart") {
        // The sweep from 60 to 350 degrees leaves a gap of 70 degrees at the right; the triangle
        // painted next sits at the 60-degree end as the arrow's head.
        paint([](P p) { return arc(p, {0, 0}, 0.62f, 0.12f, 60, 350); }, a);
        paint([](P p) { return polygon(p, {{0.18f, 0.78f}, {0.62f, 0.22f}, {0.72f, 0.95f}}) - 0.02f; }, a);
    } else if (shape == "next" || shape == "back") {
        float s = shape == "next" ? 1.0f : -1.0f;
        // Flipping the sign of x mirrors the arrow without changing distances, so one outline
        // serves both directions with the same edge softness. The up and down shapes do the same
        // with y.
        paint([s](P p) {
            P q{p.x * s, p.y};
            return uni(polygon(q, {{-0.1f, 0.7f}, {0.75f, 0}, {-0.1f, -0.7f}}), box(q, {-0.4f, 0}, {0.35f, 0.2f}));
        }, a);
    } else if (shape == "up" || shape == "down") {
        float s = shape == "up" ? 1.0f : -1.0f;
        paint([s](P p) { return polygon(P{p.x, p.y * s}, {{-0.7f, -0.35f}, {0, 0.6f}, {0.7f, -0.35f}}) - 0.04f; }, a);
    } else if (shape == "close") {
        paint([](P p) { return uni(segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.13f), segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.13f)); }, a);
    } else if (shape == "check") {
        paint([](P p) { return uni(segment(p, {-0.65f, 0}, {-0.2f, -0.5f}, 0.13f), segment(p, {-0.2f, -0.5f}, {0.7f, 0.55f}, 0.13f)); }, a);
    } else if (shape == "gear") {
        paint([](P p) {
            float d = circle(p, {0, 0}, 0.62f);
            // The same upright tooth is tested against the point turned in steps of 45 degrees,
            // which sets eight teeth around the disc. The hole is cut afterwards, so no tooth can
            // fill it.
            for (int i = 0; i < 8; ++i) d = uni(d, box(rot(p, float(i) * 45), {0, 0.72f}, {0.14f, 0.2f}, 0.04f));
            return sub(d, circle(p, {0, 0}, 0.26f));
        }, a);
    } else if (shape == "speaker" || shape == "speaker_off") {
        paint([](P p) { return uni(box(p, {-0.55f, 0}, {0.18f, 0.25f}), polygon(p, {{-0.45f, 0.25f}, {0.05f, 0.65f}, {0.05f, -0.65f}, {-0.45f, -0.25f}})); }, a);
        if (shape == "speaker") {
            paint([](P p) { return uni(arc(p, {0.05f, 0}, 0.35f, 0.06f, -50, 50), arc(p, {0.05f, 0}, 0.65f, 0.06f, -50, 50)); }, a);
        } else {
            paint([](P p) { return uni(segment(p, {0.3f, -0.35f}, {0.85f, 0.35f}, 0.08f), segment(p, {0.3f, 0.35f}, {0.85f, -0.35f}, 0.08f)); }, a);
        }
    } else if (shape == "note" || shape == "note_off") {
        paint([](P p) {
            float heads = uni(circle(p, {-0.45f, -0.5f}, 0.22f), circle(p, {0.45f, -0.35f}, 0.22f));
            float stems = uni(box(p, {-0.27f, 0.05f}, {0.06f, 0.55f}), box(p, {0.63f, 0.2f}, {0.06f, 0.55f}));
            float beam = polygon(p, {{-0.33f, 0.6f}, {0.69f, 0.75f}, {0.69f, 0.5f}, {-0.33f, 0.35f}});
            return uni(heads, uni(stems, beam));
        }, a);
        // The stroke has a fixed red, so it stays the same whatever colours the list gives.
        if (shape == "note_off") paint([](P p) { return segment(p, {-0.85f, -0.85f}, {0.85f, 0.85f}, 0.08f); }, Color{0.9f, 0.2f, 0.2f, 1});
    } else if (shape == "crosshair") {
        paint([](P p) {
            float d = ring(p, {0, 0}, 0.5f, 0.05f);
            d = uni(d, box(p, {0, 0.72f}, {0.05f, 0.22f}));
            d = uni(d, box(p, {0, -0.72f}, {0.05f, 0.22f}));
            d = uni(d, box(p, {0.72f, 0}, {0.22f, 0.05f}));
            d = uni(d, box(p, {-0.72f, 0}, {0.22f, 0.05f}));
            return uni(d, circle(p, {0, 0}, 0.06f));
        }, a);
    } else if (shape == "bullet") {
        // Scaling y by 0.6 stretches the circle into the bullet's nose: radius 0.3 reaches 0.3 /
        // 0.6 = 0.5 above its centre at 0.3, so the tip is at 0.8. The result is no longer a true
        // distance, and the edge at the tip is somewhat softer than one pixel.
        paint([](P p) { return uni(box(p, {0, -0.3f}, {0.3f, 0.6f}, 0.05f), circle(P{p.x, (p.y - 0.3f) * 0.6f}, {0, 0}, 0.3f)); }, a);
        paint([](P p) { return box(p, {0, -0.75f}, {0.32f, 0.12f}, 0.03f); }, b);
    } else if (shape == "gun" || shape == "rifle") {
        bool rifle = shape == "rifle";
        paint([rifle](P p) {
            float barrel = box(p, {rifle ? 0.35f : 0.45f, 0.22f}, {rifle ? 0.62f : 0.45f, 0.06f});
            float body = box(p, {-0.2f, 0.15f}, {0.4f, 0.15f}, 0.03f);
            float grip = polygon(p, {{-0.35f, 0.05f}, {-0.15f, 0.05f}, {-0.3f, -0.45f}, {-0.5f, -0.45f}});
            float stock = polygon(p, {{-0.6f, 0.25f}, {-0.95f, 0.15f}, {-0.95f, -0.2f}, {-0.6f, 0.0f}});
            // The rifle has no magazine: a distance of 1 is far outside, so it adds nothing to the
            // union below.
            float mag = rifle ? 1.0f : box(rot(p, -10), {0.05f, -0.2f}, {0.08f, 0.25f}, 0.03f);
            return uni(uni(barrel, body), uni(uni(grip, stock), mag));
        }, b);
        paint([rifle](P p) { return rifle ? box(p, {-0.05f, 0.42f}, {0.3f, 0.08f}, 0.06f) : box(p, {-0.15f, 0.2f}, {0.3f, 0.05f}); }, a);
    } else if (shape == "target") {
        paint([](P p) { return circle(p, {0, 0}, 0.95f); }, a);
        paint([](P p) { return ring(p, {0, 0}, 0.55f, 0.08f); }, Color{1, 1, 1, 0.9f});
        paint([](P p) { return circle(p, {0, 0}, 0.18f); }, Color{1, 1, 1, 0.9f});
    } else if (shape == "scope") {
        paint([](P p) { return uni(ring(p, {0, 0}, 0.8f, 0.08f), uni(box(p, {0, 0}, {0.7f, 0.025f}), box(p, {0, 0}, {0.025f, 0.7f}))); }, a);
    } else if (shape == "heart") {
        paint([](P p) {
            return uni(uni(circle(p, {-0.38f, 0.3f}, 0.42f), circle(p, {0.38f, 0.3f}, 0.42f)),
                       polygon(p, {{-0.78f, 0.18f}, {0.78f, 0.18f}, {0, -0.85f}}));
        }, a);
    } else if (shape == "cart") {
        paint([](P p) {
            float basket = polygon(p, {{-0.6f, 0.45f}, {0.8f, 0.45f}, {0.6f, -0.2f}, {-0.45f, -0.2f}});
            float handle = segment(p, {-0.6f, 0.45f}, {-0.85f, 0.7f}, 0.06f);
            return uni(uni(basket, handle), uni(circle(p, {-0.35f, -0.55f}, 0.14f), circle(p, {0.45f, -0.55f}, 0.14f)));
        }, a);
    } else if (shape == "share") {
        paint([](P p) {
            float dots = uni(circle(p, {0.55f, 0.6f}, 0.22f), uni(circle(p, {-0.55f, 0}, 0.22f), circle(p, {0.55f, -0.6f}, 0.22f)));
            return uni(dots, uni(segment(p, {-0.55f, 0}, {0.55f, 0.6f}, 0.06f), segment(p, {-0.55f, 0}, {0.55f, -0.6f}, 0.06f)));
        }, a);
    } else if (shape == "grid") {
        paint([](P p) {
            // Starts the union from a distance well outside any shape, which the first box that
            // covers or nears the point replaces.
            float d = 1;
            for (float x : {-0.42f, 0.42f})
                for (float y : {-0.42f, 0.42f}) d = uni(d, box(p, {x, y}, {0.32f, 0.32f}, 0.08f));
            return d;
        }, a);
    } else if (shape == "no_ads") {
        paint([](P p) { return box(p, {0, 0}, {0.7f, 0.45f}, 0.1f); }, a);
        paint([](P p) { return uni(ring(p, {0, 0}, 0.85f, 0.09f), segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.09f)); }, b);
    } else if (shape == "video") {
        paint([](P p) { return box(p, {0, 0}, {0.9f, 0.62f}, 0.15f); }, a);
        paint([](P p) { return polygon(p, {{-0.25f, 0.35f}, {0.4f, 0}, {-0.25f, -0.35f}}); }, Color{0.15f, 0.15f, 0.2f, 1});
    } else if (shape == "logo") {
        paint([](P p) { return circle(p, {0, 0}, 0.95f); }, b);
        paint([](P p) { return ring(p, {0, 0}, 0.62f, 0.07f); }, a);
        paint([](P p) { return uni(box(p, {0, 0}, {0.85f, 0.04f}), box(p, {0, 0}, {0.04f, 0.85f})); }, a);
        paint([](P p) { return circle(p, {0, 0}, 0.12f); }, a);
    } else if (shape == "app_icon") {
        // The desktop's icon of the game: the logo's sight on a rounded tile.
        paint([](P p) { return box(p, {0, 0}, {0.94f, 0.94f}, 0.22f); }, b);
        paint([](P p) { return ring(p, {0, 0}, 0.5f, 0.07f); }, a);
        paint([](P p) { return uni(box(p, {0, 0.6f}, {0.045f, 0.22f}), box(p, {0, -0.6f}, {0.045f, 0.22f})); }, a);
        paint([](P p) { return uni(box(p, {0.6f, 0}, {0.22f, 0.045f}), box(p, {-0.6f, 0}, {0.22f, 0.045f})); }, a);
        paint([](P p) { return circle(p, {0, 0}, 0.1f); }, Color{0.95f, 0.25f, 0.2f, 1});
    } else if (shape == "scratch") {
        paint([](P p) {
            float d = 1;
            // Five parallel strokes, each moved 0.12 right and 0.2 up from the one before. The
            // outer ones run past the border and are cut off there: the first starts at x = -1.04.
            for (int i = -2; i <= 2; ++i) d = uni(d, segment(p, {-0.8f + 0.12f * float(i), -0.5f + 0.2f * float(i)}, {0.8f + 0.12f * float(i), 0.3f + 0.2f * float(i)}, 0.035f));
            return d;
        }, a);
    } else if (shape == "crate") {
        // A wooden crate: planks, a frame and a cross brace.
        paint([](P p) { return box(p, {0, -0.1f}, {0.9f, 0.75f}, 0.05f); }, b);
        paint([](P p) { return box(p, {0, -0.1f}, {0.78f, 0.63f}, 0.03f); }, a);
        paint([](P p) { return uni(segment(p, {-0.72f, -0.68f}, {0.72f, 0.48f}, 0.07f), box(p, {0, -0.1f}, {0.8f, 0.04f})); }, b);
    } else if (shape == "crate_open") {
        // The lid thrown back and the gift's glow above the crate.
        paint([](P p) { return segment(p, {-0.85f, 0.72f}, {0.35f, 0.98f}, 0.09f); }, b);
        paint([](P p) { return circle(p, {0, 0.55f}, 0.32f); }, a);
    } else if (shape == "map") {
        paint([](P p) { return box(p, {0, 0}, {0.98f, 0.98f}, 0.08f); }, a);
        paint([](P p) { return uni(circle(p, {-0.4f, -0.3f}, 0.35f), uni(circle(p, {0.45f, 0.35f}, 0.28f), circle(p, {0.3f, -0.55f}, 0.2f))); }, b);
        paint([](P p) { return ring(p, {0, 0}, 0.25f, 0.04f); }, Color{1, 1, 1, 0.8f});
    } else {
        // Nothing has been painted at this point; main reports the name and writes no file for it.
        return false;
    }
    return true;
}

// ------------------------------------------------------------------------------------------
// Sounds

constexpr int kRate = 44100;
using Samples = std::vector<float>;

// Falls to about 37 % after tau seconds and to about 5 % after three times tau. A very large tau,
// as jet_roar passes, keeps the level practically flat.
float env_decay(float t, float tau) { return std::exp(-t / tau); }

Samples tone(float freq, float seconds, float tau, float amp = 0.6f) {
    // The length in samples is cut down to a whole number; 0.5 s gives 22050.
    Samples s(std::size_t(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate;
        // The level rises over the first 4 ms, about 176 samples, so that the note does not start
        // with an abrupt jump.
        float attack = std::min(1.0f, t / 0.004f);
        s[i] = amp * attack * env_decay(t, tau) * std::sin(2 * kPi * freq * t);
    }
    return s;
}

// Adds src to dst from the given time on, making dst longer with silence when src reaches past its
// end; at 0.2 s the first sample lands on index 8820. Sums may go beyond 1, since wav_bytes brings
// the peak down at the end. The time must not be negative, because it is converted to an unsigned
// index.
void mix_into(Samples& dst, const Samples& src, float at_seconds, float gain = 1) {
    auto off = std::size_t(at_seconds * kRate);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

Samples noise(float seconds, float tau, float amp, float smoothing, std::uint32_t seed) {
    // The seed is a parameter so that a sound comes out alike on each run; callers layering
    // several noises give them different seeds, or the layers would be copies of one pattern.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1, 1);
    Samples s(std::size_t(seconds * kRate));
    float lp = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate;
        lp += (u(rng) - lp) * smoothing;  // one-pole low-pass: smaller is darker
        s[i] = amp * env_decay(t, tau) * lp;
    }
    return s;
}

// Note 69 is 440 Hz and twelve steps double the frequency, so note 57 gives 220 Hz.
float note_freq(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// A plucked note: a sine with weaker second and third harmonics, a 10 ms attack and a decay tied
// to its length, so short and long notes fade in the same proportion. The three waves can add up
// to more than amp, though not to more than 1.4 times it.
Samples pluck(int midi, float seconds, float amp) {
    Samples s(std::size_t(seconds * kRate));
    float f = note_freq(midi);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate;
        float e = std::min(1.0f, t / 0.01f) * env_decay(t, seconds * 0.35f);
        // At its end the note has only decayed to about 6 %, so the last 20 ms are drawn down
        // towards zero to avoid a click where it stops.
        float fade = std::min(1.0f, float(s.size() - i) / (0.02f * kRate));
        s[i] = amp * e * fade * (std::sin(2 * kPi * f * t) + 0.3f * std::sin(4 * kPi * f * t) + 0.1f * std::sin(6 * kPi * f * t));
    }
    return s;
}

// Four bars of a chord loop; the length is exact so it loops without a seam.
Samples music(int variant) {
    // The loop is 16 beats long: 9.6 s at 100 beats a minute and about 7.7 s at 124. Tempo and
    // chords treat any variant but 1 like 2, whereas the percussion below asks for exactly 2.
    const float bpm = variant == 1 ? 100.0f : 124.0f;
    const float beat = 60.0f / bpm;
    const int roots1[4] = {57, 53, 48, 55};  // A F C G
    const int roots2[4] = {52, 48, 55, 50};  // E C G D
    const int* roots = variant == 1 ? roots1 : roots2;
    const bool minor1[4] = {true, false, false, false};
    const bool minor2[4] = {true, false, false, false};
    const bool* minor = variant == 1 ? minor1 : minor2;
    float total = beat * 16;
    Samples s(std::size_t(total * kRate), 0);
    for (int bar = 0; bar < 4; ++bar) {
        int r = roots[bar];
        // The chord's third lies three semitones above the root in a minor chord and four in a
        // major one.
        int third = minor[bar] ? 3 : 4;
        for (int b = 0; b < 4; ++b) mix_into(s, pluck(r - 12, beat * 0.95f, 0.28f), (bar * 4 + b) * beat);
        const int arp[4] = {0, third, 7, 12};
        // Eight half-beat notes go through the chord twice, an octave above the root. In the first
        // bar of variant 1 the root is 57, so they are 69, 72, 76 and 81.
        for (int e = 0; e < 8; ++e) mix_into(s, pluck(r + 12 + arp[e % 4], beat * 0.45f, 0.12f), (bar * 4) * beat + e * beat / 2);
        if (variant == 2)
            for (int b = 0; b < 4; ++b) mix_into(s, noise(0.05f, 0.02f, 0.15f, 0.9f, std::uint32_t(bar * 4 + b)), (bar * 4 + b) * beat + beat / 2);
    }
    // The last chord note starts at beat 15.5 and lasts 0.45 beats, so it ends at 15.95, before
    // the loop does. The resize pins the length; notes made longer than their slot would be cut
    // here, not carried round to the start.
    s.resize(std::size_t(total * kRate));
    return s;
}

// Notes start `step` seconds apart and last `hold`, so they overlap when hold is the longer. Five
// notes at 0.12 and 0.9 make 4 x 0.12 + 0.9 = 1.38 s.
Samples arpeggio(const std::vector<int>& notes, float step, float hold) {
    Samples s;
    for (std::size_t i = 0; i < notes.size(); ++i) mix_into(s, pluck(notes[i], hold, 0.3f), float(i) * step);
    return s;
}

// A jet's engines, steady enough to loop: a dark roar and a high whine; the last half second
// fades into the first, so the loop has no seam.
Samples jet_roar(float seconds) {
    const float fade = 0.5f;
    // The noise is made half a second longer than the loop; that extra tail is what the start is
    // blended with. For 4 s it has 198450 samples, which is the loop's 176400 plus the fade's
    // 22050, so the index n + i below stays inside.
    Samples roar = noise(seconds + fade, 1e9f, 0.7f, 0.05f, 13);
    Samples hiss = noise(seconds + fade, 1e9f, 0.25f, 0.5f, 14);
    Samples s(std::size_t(seconds * kRate));
    const std::size_t n = s.size(), f = std::size_t(fade * kRate);
    for (std::size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        float whine = 0.12f * std::sin(2 * kPi * (2400 + 40 * std::sin(2 * kPi * 0.5f * t)) * t);
        float v = roar[i] + hiss[i] + whine;
        if (i < f) {  // cross-fade with the tail beyond the loop's end
            // At i = 0 the weight is 0 and the output is the noise's sample n, the very one that
            // follows the loop's last sample n - 1, so jumping back is as smooth as playing on.
            // Over the fade the weight grows until the loop's own noise takes over.
            float w = float(i) / float(f);
            v = v * w + (roar[n + i] + hiss[n + i] + whine) * (1 - w);
        }
        s[i] = v;
    }
    return s;
}

// Builds the sound for a kind from layered tones and noises and replaces `out`. Only "blip" and
// "music" look at the extra words of the line. An unknown kind returns false with `out` left as it
// was.
bool synth(const std::string& kind, const std::vector<std::string>& args, Samples& out) {
    if (kind == "click") {
        out = noise(0.03f, 0.004f, 0.5f, 0.8f, 1);
        mix_into(out, tone(2200, 0.03f, 0.006f, 0.4f), 0);
    } else if (kind == "blip") {
        // strtof gives 0 for text that is not a number; that, like any frequency of 20 Hz or less,
        // falls back to 660 on the next line.
        float f = args.empty() ? 660.0f : std::strtof(args[0].c_str(), nullptr);
        out = tone(f > 20 ? f : 660, 0.12f, 0.04f, 0.5f);
    } else if (kind == "chime") {
        out = tone(880, 0.5f, 0.15f, 0.35f);
        mix_into(out, tone(1320, 0.5f, 0.12f, 0.25f), 0.06f);
    } else if (kind == "chime_up") {
        out = tone(660, 0.3f, 0.08f, 0.35f);
        mix_into(out, tone(990, 0.35f, 0.1f, 0.35f), 0.08f);
        mix_into(out, tone(1320, 0.4f, 0.12f, 0.3f), 0.16f);
    } else if (kind == "thud") {
        out = tone(90, 0.25f, 0.06f, 0.7f);
        mix_into(out, noise(0.1f, 0.02f, 0.4f, 0.15f, 2), 0);
    } else if (kind == "reload") {
        out = noise(0.04f, 0.008f, 0.6f, 0.7f, 3);
        mix_into(out, noise(0.12f, 0.05f, 0.2f, 0.3f, 4), 0.05f);
        mix_into(out, noise(0.05f, 0.01f, 0.7f, 0.7f, 5), 0.2f);
    } else if (kind == "gunshot") {
        out = noise(0.35f, 0.05f, 0.95f, 0.6f, 6);
        mix_into(out, tone(70, 0.2f, 0.05f, 0.8f), 0);
    } else if (kind == "sniper") {
        out = noise(0.5f, 0.07f, 1.0f, 0.45f, 7);
        mix_into(out, tone(55, 0.3f, 0.08f, 0.9f), 0);
        mix_into(out, noise(0.6f, 0.15f, 0.25f, 0.2f, 8), 0.18f);
    } else if (kind == "explosion") {
        out = noise(1.8f, 0.45f, 1.0f, 0.08f, 9);
        mix_into(out, tone(45, 1.2f, 0.35f, 0.8f), 0);
    } else if (kind == "radio") {
        out = tone(1400, 0.1f, 0.2f, 0.4f);
        mix_into(out, tone(1400, 0.1f, 0.2f, 0.4f), 0.15f);
        mix_into(out, noise(0.5f, 0.3f, 0.15f, 0.9f, 10), 0.3f);
    } else if (kind == "footstep") {
        out = noise(0.08f, 0.02f, 0.5f, 0.12f, 11);
    } else if (kind == "impact") {
        // A bullet landing: a bright crack over a short knock.
        out = noise(0.12f, 0.015f, 0.8f, 0.85f, 12);
        mix_into(out, tone(180, 0.1f, 0.025f, 0.5f), 0);
    } else if (kind == "jet") {
        out = jet_roar(4.0f);
    } else if (kind == "music") {
        // Just the word "2" picks the second tune; a missing or different word gives the first.
        out = music(!args.empty() && args[0] == "2" ? 2 : 1);
    } else if (kind == "sting_win") {
        out = arpeggio({60, 64, 67, 72, 76}, 0.12f, 0.9f);
    } else if (kind == "sting_fail") {
        out = arpeggio({64, 63, 62, 58}, 0.25f, 0.8f);
    } else {
        return false;
    }
    return true;
}

// Packs samples as a mono 16-bit PCM file with the usual 44-byte header. Numbers are pushed byte
// by byte, lowest first, so the result does not depend on the byte order of the machine.
std::vector<std::uint8_t> wav_bytes(const Samples& s, int rate) {
    auto put32 = [](std::vector<std::uint8_t>& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto put16 = [](std::vector<std::uint8_t>& b, std::uint16_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // Loud sounds are scaled down as a whole, which keeps their shape where clipping would distort
    // it: a peak of 1.9 gives a factor of 0.5. Quieter sounds keep their level, and silence never
    // gets to the division.
    float norm = peak > 0.95f ? 0.95f / peak : 1.0f;
    std::vector<std::uint8_t> b{'R', 'I', 'F', 'F'};
    // This size counts what follows the field: 36 bytes of header plus two for each sample. For
    // 22050 samples it is 44136, while the data size further down is 44100.
    put32(b, std::uint32_t(36 + s.size() * 2));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    // The two ones stand for plain PCM and a single channel. The byte rate, the 2 bytes per frame
    // and the 16 bits below follow from these, so a change to stereo would have to touch them all.
    put16(b, 1);
    put16(b, 1);
    put32(b, std::uint32_t(rate));
    put32(b, std::uint32_t(rate * 2));
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, std::uint32_t(s.size() * 2));
    // Scaling by 32767 keeps both extremes within a signed 16-bit value. The cast to unsigned
    // keeps the bit pattern, so negative samples are stored in two's complement.
    for (float v : s) put16(b, std::uint16_t(std::int16_t(std::lround(std::clamp(v * norm, -1.0f, 1.0f) * 32767))));
    return b;
}

// Writes to a temporary name beside the target and then renames, so a reader finds the old file or
// the new one, not a half-written one. Staying in the same directory keeps the rename within one
// file system, and the process id keeps two runs from sharing a temporary file.
bool write_atomically(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid());
    {
        // The inner block closes the stream before the rename, so buffered bytes are handed over
        // while the file still has its temporary name.
        std::ofstream out(tmp, std::ios::binary);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()))) return false;
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    return !ec;
}

// espeak-ng, started without a shell; true when it wrote a plausible WAV.
bool speak(const std::string& words, const fs::path& file) {
    // The speech goes to a temporary name first and takes the real one only after the checks
    // below, so a failed attempt leaves an earlier file untouched.
    fs::path tmp = file;
    tmp += ".speak" + std::to_string(::getpid());
    std::string out_arg = tmp.string();
    // The words are a single argument and no shell reads them, so quotes, spaces and dollar signs
    // reach the program unchanged.
    std::vector<std::string> args{"espeak-ng", "-v", "en-us", "-s", "150", "-a", "180", "-w", out_arg, words};
    // These pointers lead into the strings in `args`, which must therefore stay alive and
    // unchanged until the spawn call has returned. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's output and error streams to /dev/null, so its messages do not mix with
    // this program's own.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error code directly. A program that cannot be found may be reported
    // here or as a child that exits with 127, which the next check catches.
    if (rc != 0) return false;
    int status = 0;
    // Waiting both collects the child and makes sure that the file is complete before it is
    // measured. Ending by a signal counts as a failure, as does any exit code but 0.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fs::remove(tmp);
        return false;
    }
    std::error_code ec;
    // A bare WAV header is 44 bytes, so a file under 100 holds next to no sound. When the size
    // cannot be read, file_size returns a huge number, so the error code has to be asked as well.
    if (fs::file_size(tmp, ec) < 100 || ec) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, file, ec);
    return !ec;
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

// Returns the text after the given number of words with its inner spacing kept, which joining the
// output of words_of would lose. For "go voice  Move  out" and 2 it gives "Move  out". A line with
// no more words gives an empty string.
std::string rest_after(const std::string& line, std::size_t words) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < words; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? std::string() : line.substr(pos);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ws_content_gen TOOLS_DIR OUT_DIR [LIST...]\n");
        return 2;
    }
    fs::path tools = argv[1], out = argv[2];
    // The result is not looked at here: a directory that already exists is no error, and one that
    // could not be made shows up below as files that cannot be written.
    std::error_code ec;
    fs::create_directories(out / "pictures", ec);
    fs::create_directories(out / "audio", ec);
    int failures = 0;

    // The tools' own lists come first, since a later definition replaces an earlier one.
    std::vector<fs::path> picture_lists{tools / "pictures.txt"}, sound_lists{tools / "sounds.txt"};
    for (int i = 3; i < argc; ++i) {
        std::string name = fs::path(argv[i]).filename().string();
        // Comparing the lengths first keeps the subtraction from wrapping round on a name shorter
        // than the ending.
        auto ends = [&](const std::string& tail) { return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0; };
        if (ends("pictures.txt")) picture_lists.push_back(argv[i]);
        else if (ends("sounds.txt")) sound_lists.push_back(argv[i]);
        else std::fprintf(stderr, "content: %s is neither a picture list nor a sound list; skipped\n", argv[i]);
    }
    // Later lists win: collect the last line for each name first.
    struct Entry {
        // `where` names the list and line of the definition that won, so that a message points to
        // the text to correct.
        std::string line, where;
    };
    // A name keeps the place of its first appearance in `order`, while its entry is overwritten by
    // each later line. With "a" and "b" in the first list and "a" again in the second, the order
    // stays a, b and "a" uses the second list's line. A list that cannot be read counts as a
    // failure, but the others are still used.
    auto collect = [&](const std::vector<fs::path>& lists, std::vector<std::string>& order,
                       std::unordered_map<std::string, Entry>& entries) {
        for (const fs::path& list : lists) {
            std::ifstream in(list);
            if (!in) {
                std::fprintf(stderr, "content: cannot read %s\n", list.c_str());
                ++failures;
                continue;
            }
            int n = 0;
            for (std::string line; std::getline(in, line);) {
                ++n;
                auto w = words_of(line);
                if (w.empty() || w[0][0] == '#') continue;
                if (!entries.count(w[0])) order.push_back(w[0]);
                // The whole line is replaced, not merged: a redefinition that leaves out the
                // second colour does not inherit the earlier one.
                entries[w[0]] = {line, list.filename().string() + " line " + std::to_string(n)};
            }
        }
    };
    std::vector<std::string> picture_order, sound_order;
    std::unordered_map<std::string, Entry> picture_entries, sound_entries;
    collect(picture_lists, picture_order, picture_entries);
    collect(sound_lists, sound_order, sound_entries);

    int made_pictures = 0;
    for (const std::string& key : picture_order) {
        const std::string& line = picture_entries[key].line;
        const char* where = picture_entries[key].where.c_str();
        auto w = words_of(line);
        // The second colour starts with alpha 0, which is how draw_picture sees that none was
        // given.
        Color a, b{0, 0, 0, 0};
        int size = w.size() >= 3 ? std::atoi(w[2].c_str()) : 0;
        // The word count is tested first, so w[3] is read only when it exists. atoi gives 0 for
        // text that is not a number, which the lower size limit of 4 then refuses.
        if (w.size() < 4 || size < 4 || size > 1024 || !parse_color(w[3], a) || (w.size() > 4 && !parse_color(w[4], b))) {
            std::fprintf(stderr, "content: %s: expected NAME SHAPE SIZE COLOR [COLOR2]\n", where);
            ++failures;
            continue;
        }
        Canvas cv(size);
        if (!draw_picture(w[1], cv, a, b)) {
            std::fprintf(stderr, "content: %s: unknown shape '%s'\n", where, w[1].c_str());
            ++failures;
            continue;
        }
        auto px = cv.bytes();
        std::vector<std::uint8_t> png;
        // The PNG writer passes its output through this callback, possibly in pieces, so the bytes
        // are added to the end of the vector.
        auto sink = [](void* ctx, void* data, int n) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(ctx);
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + n);
        };
        // The file is written only if the encoding succeeded, because || skips its second half
        // once the first has reported a failure.
        if (!stbi_write_png_to_func(sink, &png, size, size, 4, px.data(), size * 4) ||
            !write_atomically(out / "pictures" / (w[0] + ".png"), png)) {
            std::fprintf(stderr, "content: cannot write picture %s\n", w[0].c_str());
            ++failures;
        } else {
            ++made_pictures;
        }
    }

    int spoken = 0, toned = 0, synthesised = 0;
    for (const std::string& key : sound_order) {
        const std::string& line = sound_entries[key].line;
        const char* where = sound_entries[key].where.c_str();
        auto w = words_of(line);
        if (w.size() < 2) {
            std::fprintf(stderr, "content: %s: expected NAME KIND [WORDS...]\n", where);
            ++failures;
            continue;
        }
        fs::path file = out / "audio" / (w[0] + ".wav");
        if (w[1] == "voice") {
            std::string words = rest_after(line, 2);
            // When no speech can be made, or the line has no words, control falls through to the
            // tones below. That is counted apart and is not a failure, so a machine without
            // espeak-ng still completes.
            if (!words.empty() && speak(words, file)) {
                ++spoken;
                continue;
            }
            // No speech here: a two-note cue of about the same length stands in.
            Samples s = tone(700, 0.25f, 0.1f, 0.4f);
            mix_into(s, tone(520, 0.35f, 0.12f, 0.4f), 0.2f);
            if (write_atomically(file, wav_bytes(s, kRate))) ++toned;
            else ++failures;
            continue;
        }
        Samples s;
        // The words after name and kind become the arguments. The check for two words above makes
        // begin() + 2 valid, giving an empty list when nothing follows.
        if (!synth(w[1], std::vector<std::string>(w.begin() + 2, w.end()), s)) {
            std::fprintf(stderr, "content: %s: unknown kind '%s'\n", where, w[1].c_str());
            ++failures;
            continue;
        }
        if (write_atomically(file, wav_bytes(s, kRate))) ++synthesised;
        else ++failures;
    }
    // The joined text is a temporary that lives until the whole printf call ends, so its c_str()
    // may be used here but must not be stored in a pointer beforehand.
    std::printf("content: %d pictures, %d synthesised sounds, %d spoken cues%s\n", made_pictures, synthesised, spoken,
                toned ? (", " + std::to_string(toned) + " cues as tones (espeak-ng is not installed)").c_str() : "");
    // Any failure gives exit code 1, so a build step can stop on it, though the files that did
    // succeed stay in place. Code 2 is kept for wrong usage.
    return failures ? 1 : 0;
}
