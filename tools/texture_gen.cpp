// Makes the surface textures of the 3D scene at build time: grass, sand, snow, asphalt,
// concrete, bricks, planks, metal, camouflage, cloth, bark, leaves, rubble, sandbags, house
// fronts, and the sky's cloud cover. Every texture tiles, is drawn from
// its own seeded noise (the same bytes on every machine), and holds brightness more than hue:
// the models' colours and the maps' palettes give the colour.
//
//   ws_texture_gen OUT_DIR     writes OUT_DIR/textures/NAME.png

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace fs = std::filesystem;

namespace {

// Evaluates one colour function per texture at the centre of each texel and writes each result as
// a square RGBA PNG. The functions in recipes() are built from hash-based noise, so a colour
// depends only on u, v and fixed seeds, and texels could be computed in any order. main walks the
// list, clamps and rounds the colours to bytes, and hands each finished buffer to write_png. kSize
// ties both ends together: main divides by it to get u and v, and the shaders multiply by it to
// recover the texel index.
constexpr int kSize = 256;
constexpr float kPi = 3.14159265358979f;

// Relies on unsigned wrap-around in the multiplications. Changing a constant here, or a seed in a
// recipe, changes the finished pictures.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Keeps 24 bits because a float holds every integer up to 0xffffff exactly. Both 0 and 1 can come
// out.
float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) { return float(hash(x, y, seed) & 0xffffff) / float(0xffffff); }

// Value noise on a lattice of `cells` per tile, wrapping so the texture tiles.
float value_noise(float u, float v, int cells, std::uint32_t seed) {
    float x = u * float(cells), y = v * float(cells);
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int i, int j) {
        // The second modulo brings negative indices into range, as % keeps the sign in C++: -1
        // with 4 cells becomes 3.
        auto wi = std::uint32_t(((i % cells) + cells) % cells), wj = std::uint32_t(((j % cells) + cells) % cells);
        return hash01(wi, wj, seed);
    };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Sums octaves of value_noise, each with twice the cells and gain times the weight of the one
// before, then divides by the total weight so the result stays within 0 to 1. Three octaves at
// gain 0.5 weigh 1 + 0.5 + 0.25 = 1.75. octaves must be at least 1, or the division is 0 / 0. The
// seed step keeps the octaves from sharing a pattern.
float fbm(float u, float v, int cells, int octaves, std::uint32_t seed, float gain = 0.5f) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += value_noise(u, v, cells << o, seed + std::uint32_t(o) * 101u) * amp;
        norm += amp;
        amp *= gain;
    }
    return sum / norm;
}

// Distance to the nearest of a wrapping grid of jittered points (cells per tile): stones, pebbles.
float cells_distance(float u, float v, int cells, std::uint32_t seed, float* id = nullptr) {
    float x = u * float(cells), y = v * float(cells);
    int cx = int(std::floor(x)), cy = int(std::floor(y));
    float best = 1e9f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            int gx = cx + i, gy = cy + j;
            auto wi = std::uint32_t(((gx % cells) + cells) % cells), wj = std::uint32_t(((gy % cells) + cells) % cells);
            // The position uses the unwrapped cell and the jitter the wrapped one. At u = 0.99
            // with 16 cells, the neighbour in column 16 stays just to the right of the sample but
            // has column 0's jitter, so both edges see the same point.
            float px = float(gx) + hash01(wi, wj, seed), py = float(gy) + hash01(wi, wj, seed + 7);
            float d = std::hypot(px - x, py - y);
            if (d < best) {
                best = d;
                if (id) *id = hash01(wi, wj, seed + 13);
            }
        }
    return best;
}

// Components may go above 1 while a shader works, as tints such as 1.08 do; main clamps them at
// the end.
struct Rgb {
    float r, g, b;
};
Rgb grey(float v) { return {v, v, v}; }
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Eased step from 0 at a to 1 at b, flat outside. smooth(0.55, 0.75, 0.6) has t = 0.25 and gives
// about 0.156. a and b must differ.
float smooth(float a, float b, float v) {
    float t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

using Shader = std::function<Rgb(float u, float v)>;

struct Recipe {
    // Becomes the file name, with .png added, so it must be unique in the list.
    const char* name;
    Shader shade;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> list = {
        {"grass",
         [](float u, float v) {
             float patches = fbm(u, v, 4, 4, 11);
             float blades = fbm(u * 1.0f, v * 1.0f, 64, 2, 12);
             float k = 0.72f + 0.28f * patches + 0.18f * (blades - 0.5f);
             Rgb dry{1.08f, 1.02f, 0.78f}, lush{0.92f, 1.02f, 0.9f};
             return scale(mix(lush, dry, smooth(0.55f, 0.75f, fbm(u, v, 3, 3, 13))), k);
         }},
        {"sand",
         [](float u, float v) {
             // Fourteen whole waves fit in the tile, so the ripples meet at its top and bottom
             // edges. The noise shifts v by up to 0.08, a little over one wave, which bends them.
             float ripples = std::sin((v + 0.08f * fbm(u, v, 4, 3, 21)) * 2 * kPi * 14) * 0.5f + 0.5f;
             // Truncating u * kSize gives back the texel index, so each texel gets its own
             // independent grain.
             float grain = hash01(std::uint32_t(u * kSize), std::uint32_t(v * kSize), 22);
             float k = 0.84f + 0.08f * ripples + 0.07f * grain + 0.08f * (fbm(u, v, 4, 4, 23) - 0.5f);
             return scale(Rgb{1.0f, 0.98f, 0.94f}, k);
         }},
        {"snow",
         [](float u, float v) {
             float drift = fbm(u, v, 4, 5, 31);
             float sparkle = hash01(std::uint32_t(u * kSize), std::uint32_t(v * kSize), 32) > 0.985f ? 0.08f : 0;
             float k = 0.9f + 0.08f * drift + sparkle;
             // Capping k before tinting keeps the faint blue: at k = 1.06 all three channels would
             // otherwise clamp to plain white.
             return scale(Rgb{0.97f, 0.99f, 1.0f}, std::min(k, 1.0f));
         }},
        {"asphalt",
         [](float u, float v) {
             float speck = hash01(std::uint32_t(u * kSize), std::uint32_t(v * kSize), 41);
             float stains = fbm(u, v, 4, 4, 42);
             // Near zero along the line where the noise crosses 0.5, so the cracks follow thin,
             // wandering contours.
             float crack = std::abs(fbm(u, v, 6, 4, 43) - 0.5f);
             float k = 0.78f + 0.12f * speck + 0.12f * (stains - 0.5f) - 0.3f * (1 - smooth(0.0f, 0.02f, crack));
             return grey(k);
         }},
        {"concrete",
         [](float u, float v) {
             float k = 0.8f + 0.14f * fbm(u, v, 8, 5, 51) + 0.05f * hash01(std::uint32_t(u * kSize), std::uint32_t(v * kSize), 52);
             float stain = smooth(0.62f, 0.8f, fbm(u * 1.0f, v, 3, 3, 53));
             // Four seams a tile, each one texel high: v * 4 moves by 0.0156 per texel, so only
             // the first centre, at 0.0078, falls under 0.012.
             float seam = std::fmod(v * 4, 1.0f) < 0.012f ? 0.8f : 1.0f;
             return scale(mix(grey(k), Rgb{0.85f, 0.83f, 0.78f}, stain * 0.5f), seam);
         }},
        {"bricks",
         [](float u, float v) {
             const int rows = 8, cols = 4;
             float y = v * float(rows);
             int row = int(y);
             float x = u * float(cols) + (row % 2 ? 0.5f : 0.0f);
             int col = int(std::floor(x));
             float fx = x - float(col), fy = y - float(row);
             // Both joints come out three texels thick at this size, as a brick is 64 texels wide
             // and 32 high.
             bool mortar = fx < 0.04f || fy < 0.08f;
             // The half brick at the right edge of an odd row has col 4, which wraps to 0 and so
             // matches its other half at the left edge. An even number of rows keeps the stagger
             // going across tiles.
             float tone = 0.85f + 0.15f * hash01(std::uint32_t(col % cols), std::uint32_t(row), 61);
             float rough = 0.06f * (fbm(u, v, 16, 3, 62) - 0.5f);
             if (mortar) return grey(0.95f + rough);
             return scale(Rgb{1.0f, 0.94f, 0.9f}, tone + rough);
         }},
        {"planks",
         [](float u, float v) {
             const int planks = 5;
             float y = v * float(planks);
             int row = int(y);
             float fy = y - float(row);
             // Grain runs along the plank, gently wavy.
             float warp = fbm(u, v, 4, 3, 71 + std::uint32_t(row));
             float grain = std::sin((fy * 5 + warp * 1.6f) * 2 * kPi) * 0.5f + 0.5f;
             grain = grain * 0.7f + 0.3f * fbm(u, v * 8, 32, 2, 74);
             float tone = 0.82f + 0.16f * hash01(std::uint32_t(row), 0, 72);
             float gap = fy < 0.05f ? 0.45f : 1.0f;
             float knot = 1 - 0.35f * (1 - smooth(0.0f, 0.08f, cells_distance(u, v, 3, 73 + std::uint32_t(row))));
             return scale(Rgb{1.0f, 0.96f, 0.9f}, (tone + 0.08f * grain) * gap * knot);
         }},
        {"metal",
         [](float u, float v) {
             // Noise squeezed in u to about three cells across, against 64 down, gives long
             // streaks along u.
             float brushed = fbm(u * 0.05f, v, 64, 2, 81);
             float wear = fbm(u, v, 6, 4, 82);
             float k = 0.82f + 0.1f * brushed + 0.1f * (wear - 0.5f);
             // Dividing by 7 makes seven neighbouring texels share one hash, so a scratch is a
             // short dash one texel high.
             float scratch = hash01(std::uint32_t(u * kSize / 7), std::uint32_t(v * kSize), 83) > 0.97f ? 0.1f : 0;
             return grey(std::min(1.0f, k + scratch));
         }},
        {"camo",
         [](float u, float v) {
             float a = fbm(u, v, 4, 4, 91), b = fbm(u, v, 5, 4, 92), c = fbm(u, v, 6, 3, 93);
             Rgb base{1.0f, 1.0f, 1.0f};
             // Later tests overwrite earlier ones: where both a and b pass, the colour from b
             // shows, and c covers both.
             if (a > 0.58f) base = Rgb{0.72f, 0.74f, 0.62f};
             if (b > 0.6f) base = Rgb{0.55f, 0.5f, 0.42f};
             if (c > 0.64f) base = Rgb{1.12f, 1.1f, 0.9f};
             float weave = 0.96f + 0.04f * hash01(std::uint32_t(u * kSize), std::uint32_t(v * kSize), 94);
             return scale(base, weave);
         }},
        {"cloth",
         [](float u, float v) {
             // A wave spans four texels and centres fall at 45, 135, 225 and 315 degrees, so weave
             // is only 0.75 or 0.25, in checks of two by two texels.
             float weave = (std::sin(u * 2 * kPi * 64) * std::sin(v * 2 * kPi * 64)) * 0.5f + 0.5f;
             float k = 0.86f + 0.06f * weave + 0.08f * (fbm(u, v, 8, 3, 101) - 0.5f);
             return grey(k);
         }},
        {"bark",
         [](float u, float v) {
             // Scaling v by a quarter stretches the ridges to four times their width.
             float ridges = fbm(u, v * 0.25f, 16, 4, 111);
             float k = 0.7f + 0.3f * smooth(0.3f, 0.7f, ridges);
             return scale(Rgb{1.0f, 0.95f, 0.9f}, k);
         }},
        {"leaves",
         [](float u, float v) {
             float id = 0;
             float d = cells_distance(u, v, 16, 121, &id);
             // Brightest within 0.2 of a cell from the point, while id sets the tone of the whole
             // patch.
             float k = 0.72f + 0.22f * id + 0.12f * (1 - smooth(0.2f, 0.6f, d));
             return scale(Rgb{0.95f, 1.02f, 0.9f}, k);
         }},
        {"rubble",
         [](float u, float v) {
             float id = 0;
             float d = cells_distance(u, v, 10, 131, &id);
             // The tone jumps where the nearest point changes, which outlines the pieces without
             // drawn joints. The darkening sits within 0.15 of a cell around each point.
             float k = 0.7f + 0.25f * id - 0.25f * (1 - smooth(0.0f, 0.15f, d)) + 0.08f * (fbm(u, v, 16, 3, 132) - 0.5f);
             return grey(k);
         }},
        // Two bags a row, six rows, each row half a bag on from the last.
        {"sandbags",
         [](float u, float v) {
             const int rows = 6;
             float y = v * float(rows);
             int row = int(y);
             float fy = y - float(row);
             float x = u * 2 + (row % 2 ? 0.5f : 0.0f);
             float fx = x - std::floor(x);
             // A bag is fullest in its middle and creased at its ends and along its seam.
             float edge = std::min({fx, 1 - fx}) * 4, seam = std::min(fy, 1 - fy) * 5;
             // Full brightness is reached a quarter of the way in from the ends and a fifth from
             // the top and bottom; at the creases the factor falls to 0.55.
             float fill = smooth(0.0f, 1.0f, std::min(edge, 1.0f)) * smooth(0.0f, 1.0f, std::min(seam, 1.0f));
             // In odd rows u = 0.8 gives x = 2.1, so bag 2 wraps to 0 and has the same tone as its
             // other part at the left edge.
             float tone = 0.86f + 0.1f * hash01(std::uint32_t(std::floor(x)) % 2, std::uint32_t(row), 161);
             float weave = 0.95f + 0.05f * hash01(std::uint32_t(u * kSize), std::uint32_t(v * kSize), 162);
             return scale(Rgb{1.0f, 0.97f, 0.9f}, (0.55f + 0.45f * fill) * tone * weave);
         }},
        // One bay of a house front: plastered wall, a dark window with a frame and a sill.
        {"windows",
         [](float u, float v) {
             float wall = 0.84f + 0.1f * fbm(u, v, 8, 4, 171) - 0.12f * smooth(0.6f, 0.9f, fbm(u, v * 0.5f, 3, 3, 172));
             bool frame = u > 0.3f && u < 0.7f && v > 0.22f && v < 0.72f;
             bool glass = u > 0.33f && u < 0.67f && v > 0.25f && v < 0.69f;
             bool sill = u > 0.27f && u < 0.73f && v > 0.72f && v < 0.76f;
             // Must come before the frame test, because the frame rectangle also covers the glass.
             if (glass) return Rgb{0.12f, 0.13f, 0.15f};
             if (frame || sill) return grey(0.62f);
             return grey(wall);
         }},
        // Cloud cover: bright where there is cloud (the renderer reads its red channel).
        {"clouds",
         [](float u, float v) {
             // A gain above the default gives the fine octaves more weight, for more ragged edges.
             float c = fbm(u, v, 4, 6, 151, 0.55f);
             return grey(smooth(0.38f, 0.78f, c));
         }},
    };
    return list;
}

// Encodes in memory, then writes a temporary file beside the target and renames it over the
// target, so a reader doesn't find a half-written picture under the final name. The process id
// keeps parallel runs off each other's temporary files. rgba must hold kSize * kSize * 4 bytes,
// rows from the top. Returns false if encoding, writing or renaming fails.
bool write_png(const fs::path& file, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> png;
    auto sink = [](void* ctx, void* data, int n) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(ctx);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + n);
    };
    if (!stbi_write_png_to_func(sink, &png, kSize, kSize, 4, rgba.data(), kSize * 4)) return false;
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid());
    {
        // The enclosing block closes the stream, and so flushes it, before the rename.
        std::ofstream out(tmp, std::ios::binary);
        if (!out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()))) return false;
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ws_texture_gen OUT_DIR\n");
        return 2;
    }
    fs::path dir = fs::path(argv[1]) / "textures";
    std::error_code ec;
    // An error here isn't reported by itself: without the directory, write_png fails and the
    // failure is counted there.
    fs::create_directories(dir, ec);
    int failures = 0;
    for (const Recipe& r : recipes()) {
        std::vector<std::uint8_t> rgba(std::size_t(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Sampling at centres keeps u and v strictly between 0 and 1, from about 0.002 to
                // 0.998, so int(v * rows) in a shader can't reach rows.
                Rgb c = r.shade((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize);
                std::uint8_t* p = &rgba[(std::size_t(y) * kSize + std::size_t(x)) * 4];
                // Clamping comes first because a value over 255 doesn't fit the byte: 1.08 becomes
                // 255, and 0.62 becomes 158.
                p[0] = std::uint8_t(std::lround(clamp01(c.r) * 255));
                p[1] = std::uint8_t(std::lround(clamp01(c.g) * 255));
                p[2] = std::uint8_t(std::lround(clamp01(c.b) * 255));
                p[3] = 255;
            }
        // A failure doesn't stop the loop; the remaining textures are still made and the exit code
        // becomes 1.
        if (!write_png(dir / (std::string(r.name) + ".png"), rgba)) {
            std::fprintf(stderr, "textures: cannot write %s\n", r.name);
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
