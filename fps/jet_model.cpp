/*
 * Builds the jet's mesh from simple shapes on the first call and returns that same shared model
 * afterwards. Surface and colour are set ahead of the shapes they apply to, so the order of the
 * calls matters.
 */
#include "fps/jet_model.hpp"

namespace fps {

using engine::Surface;
using engine::Vec3;

// Matches the rear end of the dark tail cylinder in jet_model(); move both together.
engine::Vec3 jet_nozzle() { return {0, 0, -4.9f}; }

engine::ModelPtr jet_model() {
    static const engine::ModelPtr model = [] {
        engine::MeshBuilder b;
        const Vec3 grey{0.5f, 0.55f, 0.6f}, dark{0.32f, 0.35f, 0.4f}, glass{0.12f, 0.16f, 0.22f};
        b.surface(Surface::metal).color(grey);
        b.cylinder({0, 0, -4.4f}, {0, 0, 3.0f}, 0.62f, 0.7f, 10);
        b.cylinder({0, 0, 3.0f}, {0, 0, 5.2f}, 0.7f, 0.0f, 10, false);
        b.color(dark);
        b.cylinder({0, 0, -4.9f}, {0, 0, -4.4f}, 0.5f, 0.6f, 10);
        b.box({-0.75f, -0.15f, 0.6f}, {0.45f, 0.6f, 2.6f});
        b.box({0.75f, -0.15f, 0.6f}, {0.45f, 0.6f, 2.6f});
        b.surface(Surface::plain).color(glass);
        b.sphere({0, 0.55f, 2.3f}, {0.42f, 0.38f, 1.3f}, 4, 8);
        // Wings and tail, swept back.
        b.surface(Surface::metal).color(grey);
        // Root and tip are chord lengths running back from the leading edge. For side 1, the main
        // wing's root spans z 1.2 to -2.2 at x 0.5, and its tip spans z -1.2 to -2.3 at x 5.1.
        auto wing = [&](float side, float z0, float span, float root, float tip, float sweep, float y) {
            Vec3 a(side * 0.5f, y, z0), bb(side * 0.5f, y, z0 - root);
            Vec3 c(side * (0.5f + span), y, z0 - sweep - tip), d(side * (0.5f + span), y, z0 - sweep);
            b.quad(a, bb, c, d);
        };
        for (float side : {-1.0f, 1.0f}) {
            wing(side, 1.2f, 4.6f, 3.4f, 1.1f, 2.4f, -0.1f);
            wing(side, -3.0f, 1.9f, 1.4f, 0.6f, 0.9f, 0.05f);
        }
        // The fin.
        b.prism({{0.4f, -2.6f}, {2.2f, -4.2f}, {2.2f, -4.8f}, {0.4f, -4.7f}}, 0.1f, 0);
        // Bombs under the wings.
        b.color(dark);
        for (float side : {-1.0f, 1.0f}) {
            // At x 2.3 the bombs lie within the wing's span, their tops at y -0.27, below the
            // wing's -0.1.
            b.cylinder({side * 2.3f, -0.45f, -1.2f}, {side * 2.3f, -0.45f, 1.0f}, 0.18f, 8);
            b.cylinder({side * 2.3f, -0.45f, 1.0f}, {side * 2.3f, -0.45f, 1.5f}, 0.18f, 0, 8, false);
        }
        return b.build("jet");
    }();
    return model;
}

}  // namespace fps
