/*
 * Turns a mesh id into geometry through one fixed table, which also answers Ids and TraitsOf.
 * Build finds the entry, wraps the caller's MeshData in a MeshBuilder and runs the entry's
 * function, which appends boxes, lathes, spheres and tori in model space. Paint and placement are
 * state on the builder and hold until they are changed, so the order of calls inside a build
 * function matters, and a function that moves its placement resets it afterwards. Parts painted
 * with tint 1 take the material colour, while parts with tint 0 keep the colour given here.
 */
#include "render/MeshLibrary.h"

#include <array>
#include <cmath>

#include "render/MeshBuilder.h"

namespace render {

using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kRound = 24;  // segments of round things

const Color kWhite{1, 1, 1};
const Color kDarkWood{0.42f, 0.27f, 0.16f};
const Color kWorktop{0.72f, 0.73f, 0.75f};
// Tinted parts are painted in shades of white: the material colour is their colour.
const Color kShade{0.72f, 0.72f, 0.72f};
const Color kSteel{0.74f, 0.76f, 0.8f};
const Color kDarkSteel{0.42f, 0.44f, 0.48f};
const Color kBlack{0.12f, 0.12f, 0.14f};
const Color kSkin{0.98f, 0.8f, 0.66f};
const Color kGreen{0.25f, 0.6f, 0.2f};

// A tiny repeatable random sequence, so the chopped heaps look the same every run.
class Scatter {
  public:
    // Seed 0 still gives state 1. A state of zero must not occur, since the shifts and xors in
    // Next would leave it at zero for good.
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    // One xorshift step, then the remainder cuts the state to 10000 levels: the result runs from 0
    // to 0.9999 and does not reach 1. Each call moves the state on, so adding or removing a draw
    // changes every later number from the same Scatter.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ % 10000u) / 10000.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

  private:
    unsigned state_;
};

// Scales the colour and leaves alpha alone. On a tinted part it darkens the material colour:
// kWhite at 0.72 becomes a 0.72 grey that is multiplied in.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Takes the turn about Y first because that is the usual one; Quat::Euler gets the angles in x, y,
// z order. All are in degrees.
Mat4 Turn(float yDegrees, float xDegrees = 0.0f, float zDegrees = 0.0f) {
    return Mat4::Rotation(Quat::Euler(xDegrees, yDegrees, zDegrees));
}

// The cabinet and worktop every counter-like station stands on.
void Cabinet(MeshBuilder& b, Color cabinet, float cabinetTint, Color top, bool withDoor = true) {
    // The plinth is 0.86 wide under a 0.94 body, so it sits back 0.04 on each side.
    b.Paint(kBlack);
    b.Box({0, 0.04f, 0}, {0.86f, 0.08f, 0.86f});
    b.Paint(cabinet, cabinetTint);
    // Centre 0.49 and height 0.82 give 0.08 to 0.90, which meets the plinth below and the top
    // above exactly. Change one of the three and the others have to follow.
    b.Box({0, 0.49f, 0}, {0.94f, 0.82f, 0.94f});
    b.Paint(top);
    // The top spans 0.90 to 1.00 and fills the whole unit square. Its surface at y = 1.0 is the
    // level the stations below build on.
    b.Box({0, 0.95f, 0}, {1.0f, 0.1f, 1.0f});
    if (!withDoor) return;
    b.Paint(Shade(cabinet, 0.72f), cabinetTint);
    // The body's front face is at z = 0.47. This plate reaches 0.476 and the smaller one after it
    // 0.479, so no two faces share a plane and the larger plate shows as a frame around the door.
    b.Box({0, 0.5f, 0.471f}, {0.8f, 0.66f, 0.01f});
    b.Paint(cabinet, cabinetTint);
    b.Box({0, 0.5f, 0.474f}, {0.74f, 0.6f, 0.01f});
    b.Paint(kSteel);
    b.Box({0.22f, 0.72f, 0.49f}, {0.16f, 0.035f, 0.035f});
}

void Floor(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    // Centre -0.01 and height 0.02 put the upper face at y = 0, the level on which the cabinets
    // and walls stand.
    b.Box({0, -0.01f, 0}, {1, 0.02f, 1});
}

void Wall(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Box({0, 0.8f, 0}, {1, 1.6f, 0.3f});
    b.Paint(kDarkWood);
    // 0.34 deep against the wall's 0.3, so the skirting sticks out 0.02 on both faces.
    b.Box({0, 0.07f, 0}, {1, 0.14f, 0.34f});
    b.Paint(Color{0.82f, 0.74f, 0.64f});
    b.Box({0, 1.58f, 0}, {1, 0.06f, 0.34f});  // stands proud of the top: no flicker
}

void Counter(MeshBuilder& b) { Cabinet(b, kWhite, 1.0f, kWorktop); }

void Crate(MeshBuilder& b) {
    Cabinet(b, kDarkWood, 0.0f, kWorktop);
    // An open box on the worktop, its rim at 1.15.
    b.Paint(Color{0.3f, 0.2f, 0.12f});
    // The dark bottom is 0.86 wide while the opening between the walls is 0.8, so its edges are
    // hidden under them.
    b.Box({0, 1.005f, 0}, {0.86f, 0.01f, 0.86f});
    b.Paint(kWhite, 1.0f);
    const float t = 0.05f, h = 0.15f, half = 0.45f;
    // Placing the centre at half - t / 2 = 0.425 puts the outer face at 0.45, flush with the 0.9
    // width of the box.
    b.Box({0, 1.0f + h / 2, half - t / 2}, {0.9f, h, t});
    b.Box({0, 1.0f + h / 2, -half + t / 2}, {0.9f, h, t});
    // The side walls are only 0.8 long, which is 0.9 less two thicknesses of 0.05, so they fit
    // between the front and back walls without overlapping at the corners.
    b.Box({half - t / 2, 1.0f + h / 2, 0}, {t, h, 0.8f});
    b.Box({-half + t / 2, 1.0f + h / 2, 0}, {t, h, 0.8f});
    b.Paint(kShade, 1.0f);
    b.Box({0, 1.07f, half + 0.002f}, {0.9f, 0.015f, 0.01f});
}

void CrateLid(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    // The lid runs from z = 0 to 0.9 instead of being centred: its back edge lies on the X axis,
    // so a turn about X swings it open like a hinge.
    b.Box({0, 0.03f, 0.45f}, {0.9f, 0.06f, 0.9f});
    b.Paint(kShade, 1.0f);
    // The grooves are thin strips from 0.059 to 0.063, showing 0.003 above the lid's surface at
    // 0.06.
    for (int i = -1; i <= 1; ++i) b.Box({i * 0.3f, 0.061f, 0.45f}, {0.015f, 0.004f, 0.88f});
    b.Paint(kDarkWood);
    b.Box({0, 0.08f, 0.82f}, {0.22f, 0.04f, 0.05f});
}

void ChoppingBoard(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Box({0, 0.02f, 0}, {0.7f, 0.04f, 0.5f});
    b.Paint(Color{0.9f, 0.9f, 0.9f}, 1.0f);
    // Its top is at 0.0415 against the board's 0.04; at equal heights the two faces would flicker.
    b.Box({0, 0.0405f, 0}, {0.6f, 0.002f, 0.4f});
    b.Paint(kDarkWood);
    b.Cylinder({0.3f, 0.04f, 0}, 0.025f, 0.002f, 12);
}

void Hob(MeshBuilder& b) {
    Cabinet(b, kWhite, 1.0f, kBlack, false);
    b.Paint(kDarkSteel);
    b.Box({0, 0.6f, 0.471f}, {0.8f, 0.02f, 0.01f});
    b.Paint(Color{0.2f, 0.2f, 0.22f});
    b.Box({0, 0.32f, 0.472f}, {0.7f, 0.4f, 0.01f});
    // Burner: a ring and its cap.
    b.Paint(Color{0.55f, 0.18f, 0.08f});
    // With a tube of 0.022 centred at 1.01 the ring reaches down to 0.988, so it sits slightly
    // sunk in the top. Its inner radius of 0.178 leaves room for the cap of 0.09.
    b.Torus({0, 1.01f, 0}, 0.2f, 0.022f, kRound, 8);
    b.Paint(kDarkSteel);
    b.Cylinder({0, 1.0f, 0}, 0.09f, 0.02f, kRound);
    // Knobs on the front.
    b.Paint(kBlack);
    for (int i = -1; i <= 1; ++i) {
        // Cylinders grow along +Y; the 90 degree turn about X points them along +Z, out of the
        // front face at z = 0.47.
        b.SetPlacement(Mat4::Translation({i * 0.22f, 0.78f, 0.47f}) * Turn(0, 90));
        b.Cylinder({0, 0, 0}, 0.045f, 0.05f, 16);
    }
    // Without this, whatever is added next would still be placed like the last knob.
    b.ResetPlacement();
}

void Sink(MeshBuilder& b) {
    Cabinet(b, kWhite, 1.0f, kWorktop);
    b.Paint(kDarkSteel);
    // The basin is not a hole: two flat plates with their tops at 1.008 and 1.013 lie inside a rim
    // that rises to 1.035, and the darker colours give the depth.
    b.Box({0, 1.003f, 0.03f}, {0.62f, 0.01f, 0.52f});
    b.Paint(Color{0.3f, 0.34f, 0.4f});
    b.Box({0, 1.008f, 0.03f}, {0.54f, 0.01f, 0.44f});
    b.Paint(kSteel);
    b.Box({0, 1.02f, 0.3f}, {0.62f, 0.03f, 0.04f});
    b.Box({0, 1.02f, -0.24f}, {0.62f, 0.03f, 0.04f});
    b.Box({0.3f, 1.02f, 0.03f}, {0.04f, 0.03f, 0.52f});
    b.Box({-0.3f, 1.02f, 0.03f}, {0.04f, 0.03f, 0.52f});
    // The tap at the back.
    b.Cylinder({0, 1.0f, -0.38f}, 0.03f, 0.26f, 12);
    b.Box({0, 1.25f, -0.3f}, {0.05f, 0.04f, 0.2f});
    b.Paint(Color{0.8f, 0.2f, 0.2f});
    b.Cylinder({-0.1f, 1.0f, -0.4f}, 0.03f, 0.06f, 12);
    b.Paint(Color{0.2f, 0.4f, 0.85f});
    b.Cylinder({0.1f, 1.0f, -0.4f}, 0.03f, 0.06f, 12);
}

void DishTray(MeshBuilder& b) {
    Cabinet(b, kWhite, 1.0f, kWorktop);
    b.Paint(kSteel);
    b.Box({0, 1.015f, 0}, {0.8f, 0.03f, 0.7f});
    b.Paint(kDarkSteel);
    // The edges start at 1.025, just under the tray's surface at 1.03, so no gap shows, and rise
    // to 1.075.
    b.Box({0, 1.05f, 0.35f}, {0.8f, 0.05f, 0.02f});
    b.Box({0, 1.05f, -0.35f}, {0.8f, 0.05f, 0.02f});
    b.Box({0.4f, 1.05f, 0}, {0.02f, 0.05f, 0.7f});
    b.Box({-0.4f, 1.05f, 0}, {0.02f, 0.05f, 0.7f});
}

void DeliveryCounter(MeshBuilder& b) {
    Cabinet(b, Color{0.28f, 0.28f, 0.32f}, 0.0f, Color{0.22f, 0.22f, 0.25f});
    // Hazard stripes along the front and back edges of the top.
    const int stripes = 8;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < stripes; ++i) {
            // Even stripes are white with full tint, so the colour seen there is the material's;
            // odd ones stay black whatever the material is.
            const bool yellow = i % 2 == 0;
            if (yellow)
                b.Paint(kWhite, 1.0f);
            else
                b.Paint(kBlack);
            // Centres of eight equal stripes: i = 0 gives -0.4375 and i = 7 gives 0.4375, so with
            // a width of 0.125 they fill -0.5 to 0.5 without gaps.
            const float x = -0.5f + (i + 0.5f) / stripes;
            b.Box({x, 1.003f, side * 0.44f}, {1.0f / stripes, 0.01f, 0.1f});
        }
    b.Paint(kWhite, 1.0f);
    b.Box({0, 0.5f, 0.472f}, {0.8f, 0.12f, 0.01f});
    // A little bell.
    b.Paint(Color{0.95f, 0.75f, 0.2f});
    b.Lathe({0.36f, 1.0f, -0.3f}, {{0, 0}, {0.07f, 0}, {0.06f, 0.04f}, {0.03f, 0.07f}, {0, 0.08f}},
            16, true);
    b.Paint(kBlack);
    b.Cylinder({0.36f, 1.08f, -0.3f}, 0.01f, 0.02f, 8);
}

void Trash(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Lathe({0, 0, 0}, {{0, 0}, {0.28f, 0}, {0.28f, 0}, {0.34f, 0.82f}, {0.34f, 0.82f}, {0, 0.82f}},
            kRound);
    b.Paint(Color{0.82f, 0.82f, 0.82f}, 1.0f);
    // The lid starts where the body ends, at 0.82, and its radius of 0.35 overhangs the body's
    // 0.34 by 0.01.
    b.Lathe({0, 0.82f, 0},
            {{0, 0}, {0.35f, 0}, {0.35f, 0.03f}, {0.3f, 0.06f}, {0.15f, 0.08f}, {0, 0.08f}}, kRound,
            true);
    b.Paint(kBlack);
    b.Box({0, 0.93f, 0}, {0.16f, 0.03f, 0.04f});
    b.Paint(kDarkSteel);
    b.Box({0, 0.03f, 0.32f}, {0.14f, 0.03f, 0.1f});
    b.Paint(Color{0.9f, 0.9f, 0.9f});
    b.Box({0, 0.45f, 0.3f}, {0.22f, 0.12f, 0.06f});
}

void Extinguisher(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Lathe(
        {0, 0, 0},
        {{0, 0}, {0.1f, 0}, {0.1f, 0}, {0.1f, 0.4f}, {0.08f, 0.45f}, {0.03f, 0.47f}, {0, 0.47f}},
        20, true);
    b.Paint(kWhite);
    // The label is a slightly wider cylinder, 0.102 against 0.1, so that it shows outside the
    // body.
    b.Cylinder({0, 0.2f, 0}, 0.102f, 0.08f, 20);
    b.Paint(kBlack);
    b.Cylinder({0, 0.46f, 0}, 0.028f, 0.06f, 12);
    b.Box({0.04f, 0.53f, 0}, {0.12f, 0.02f, 0.03f});
    b.Box({0, 0.5f, 0.06f}, {0.03f, 0.03f, 0.1f});
    // At 150 degrees the cylinder's axis points down and forward. From y = 0.5, z = 0.11 the 0.32
    // long hose ends near y = 0.22, z = 0.27.
    b.SetPlacement(Mat4::Translation({0, 0.5f, 0.11f}) * Turn(0, 150));
    b.Cylinder({0, 0, 0}, 0.015f, 0.32f, 8);
    b.ResetPlacement();
}

void Plate(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    // The outline goes out along the underside to the rim at radius 0.3 and comes back over the
    // upper side, falling from 0.05 to 0.022, so one lathe makes both faces of the dish.
    b.Lathe({0, 0, 0},
            {{0, 0},
             {0.18f, 0},
             {0.2f, 0.015f},
             {0.3f, 0.045f},
             {0.3f, 0.05f},
             {0.27f, 0.05f},
             {0.2f, 0.022f},
             {0, 0.022f}},
            kRound);
}

void PlateSoup(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Lathe({0, 0, 0}, {{0, 0}, {0.21f, 0}, {0.2f, 0.035f}, {0.13f, 0.055f}, {0, 0.06f}}, kRound,
            true);
}

void Pot(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Lathe({0, 0, 0},
            {{0, 0}, {0.27f, 0}, {0.3f, 0.03f}, {0.3f, 0.4f}, {0.315f, 0.42f}, {0.285f, 0.42f}},
            kRound);
    b.Paint(Color{0.22f, 0.22f, 0.25f});
    // Starts at the exact point where the outer shell stops, (0.285, 0.42), then goes down the
    // inside to a floor at 0.04. Move both points together or the rim opens up.
    b.Lathe({0, 0, 0}, {{0.285f, 0.42f}, {0.285f, 0.04f}, {0, 0.04f}}, kRound);
    b.Paint(kBlack);
    b.Box({0.36f, 0.34f, 0}, {0.12f, 0.04f, 0.09f});
    b.Box({-0.36f, 0.34f, 0}, {0.12f, 0.04f, 0.09f});
}

void PotLiquid(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    // The surface is at y = 0 and the body hangs 0.1 below it, so the height at which the mesh is
    // placed is the liquid level. Radius 0.27 clears the pot's inner wall at 0.285.
    b.Lathe({0, 0, 0}, {{0, -0.1f}, {0.27f, -0.1f}, {0.27f, -0.1f}, {0.27f, 0}, {0.27f, 0}, {0, 0}},
            kRound);
}

void ChefBody(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Lathe({0, 0, 0},
            {{0, 0.04f},
             {0.2f, 0.04f},
             {0.26f, 0.09f},
             {0.28f, 0.2f},
             {0.27f, 0.38f},
             {0.22f, 0.52f},
             {0.13f, 0.6f},
             {0, 0.62f}},
            kRound, true);
    // Apron.
    b.Paint(Color{0.96f, 0.96f, 0.94f});
    // Flattens the apron in depth. The scale also acts on the offset of the lathe: its front comes
    // to (0.34 + 0.22) * 0.55 = 0.308, just in front of the body's widest radius of 0.28.
    b.SetPlacement(Mat4::Scale({1.0f, 1.0f, 0.55f}));
    b.Lathe({0, 0.08f, 0.34f}, {{0, 0}, {0.2f, 0}, {0.22f, 0.08f}, {0.2f, 0.24f}, {0, 0.26f}}, 16,
            true);
    b.ResetPlacement();
    // Face and eyes, facing +Z.
    b.Paint(kSkin);
    b.Sphere({0, 0.45f, 0.13f}, {0.17f, 0.12f, 0.12f}, 10, 16);
    b.Paint(kBlack);
    // The face's surface is at about z = 0.239 here, so an eye centred at 0.245 is partly sunk and
    // shows as a low bump.
    b.Sphere({-0.065f, 0.47f, 0.245f}, {0.025f, 0.035f, 0.015f}, 6, 8);
    b.Sphere({0.065f, 0.47f, 0.245f}, {0.025f, 0.035f, 0.015f}, 6, 8);
    b.Paint(Color{0.95f, 0.55f, 0.5f});
    b.Sphere({0, 0.41f, 0.25f}, {0.03f, 0.02f, 0.012f}, 6, 8);
    // Hat: a band and a puffy top.
    b.Paint(kWhite);
    // Begins at 0.56, below the body's top at 0.62, so that the hat and the head overlap.
    b.Cylinder({0, 0.56f, 0}, 0.17f, 0.1f, 20);
    b.Sphere({0, 0.71f, 0}, {0.21f, 0.09f, 0.21f}, 8, 20);
    // Feet.
    b.Paint(Color{0.2f, 0.16f, 0.14f});
    // The feet reach down to y = 0, while the body itself starts at 0.04.
    b.Sphere({-0.11f, 0.04f, 0.05f}, {0.08f, 0.04f, 0.11f}, 6, 12);
    b.Sphere({0.11f, 0.04f, 0.05f}, {0.08f, 0.04f, 0.11f}, 6, 12);
}

void ChefHand(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Sphere({0, 0, 0}, {0.07f, 0.07f, 0.07f}, 8, 12);
}

void Knife(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    // The handle runs from z = 0 to 0.12 and the blade from there to 0.32, so the origin is at the
    // butt of the handle.
    b.Box({0, 0, 0.06f}, {0.035f, 0.03f, 0.12f});
    b.Paint(Color{0.86f, 0.88f, 0.92f});
    b.Box({0, 0.005f, 0.22f}, {0.01f, 0.05f, 0.2f});
}

void SelectorRing(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    // The outline ends on its first point, which closes the ring with an inner wall at radius
    // 0.37.
    b.Lathe({0, 0, 0}, {{0.37f, 0}, {0.45f, 0}, {0.45f, 0.02f}, {0.37f, 0.02f}, {0.37f, 0}}, 32);
}

void Marker(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    // An arrow pointing down with its tip on the origin: a cone up to 0.1, then a thin stem up to
    // 0.2.
    b.Lathe({0, 0, 0}, {{0, 0}, {0.05f, 0.1f}, {0.02f, 0.1f}, {0.02f, 0.2f}, {0, 0.2f}}, 12);
}

// Raw ingredients: the body takes the material colour, details keep their own.
void OnionRaw(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Lathe({0, 0, 0},
            {{0, 0},
             {0.06f, 0.005f},
             {0.1f, 0.05f},
             {0.11f, 0.1f},
             {0.09f, 0.15f},
             {0.04f, 0.19f},
             {0.012f, 0.21f},
             {0, 0.212f}},
            20, true);
    b.Paint(Color{0.55f, 0.4f, 0.2f});
    b.Lathe({0, 0.2f, 0}, {{0, 0}, {0.015f, 0}, {0.004f, 0.025f}, {0, 0.025f}}, 8);
    b.Paint(Color{0.9f, 0.85f, 0.7f});
    b.Cylinder({0, -0.002f, 0}, 0.03f, 0.006f, 8);
}

void TomatoRaw(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Sphere({0, 0.095f, 0}, {0.11f, 0.095f, 0.11f}, 12, 20);
    b.Paint(kGreen);
    b.Cylinder({0, 0.18f, 0}, 0.012f, 0.03f, 8);
    for (int i = 0; i < 5; ++i) {
        // Five leaves 72 degrees apart make a full circle; the -12 degrees lift their outer ends.
        b.SetPlacement(Mat4::Translation({0, 0.186f, 0}) * Turn(i * 72.0f, -12.0f));
        b.Box({0, 0, 0.03f}, {0.02f, 0.006f, 0.055f});
    }
    b.ResetPlacement();
}

void MushroomRaw(MeshBuilder& b) {
    b.Paint(Color{0.95f, 0.9f, 0.8f});
    b.Lathe({0, 0, 0}, {{0, 0}, {0.05f, 0}, {0.05f, 0}, {0.04f, 0.1f}, {0, 0.1f}}, 14);
    b.Paint(Color{0.88f, 0.8f, 0.7f});
    b.Cylinder({0, 0.085f, 0}, 0.095f, 0.005f, 18);
    b.Paint(kWhite, 1.0f);
    b.Lathe({0, 0.08f, 0},
            {{0, 0}, {0.1f, 0}, {0.1f, 0.025f}, {0.08f, 0.08f}, {0.04f, 0.11f}, {0, 0.12f}}, 18,
            true);
    b.Paint(Color{0.97f, 0.94f, 0.88f});
    b.Sphere({0.04f, 0.17f, 0.03f}, {0.015f, 0.008f, 0.015f}, 4, 8);
    b.Sphere({-0.05f, 0.16f, -0.02f}, {0.012f, 0.008f, 0.012f}, 4, 8);
}

void MeatRaw(MeshBuilder& b, bool cooked) {
    // Cooked meat has its own brown with no tint, so the material colour only reaches the raw
    // version.
    if (cooked)
        b.Paint(Color{0.55f, 0.3f, 0.17f});
    else
        b.Paint(kWhite, 1.0f);
    // Squeezes the round slab into an oval: its radius of 0.14 becomes about 0.10 along Z.
    b.SetPlacement(Mat4::Scale({1.0f, 1.0f, 0.72f}));
    b.Lathe({0, 0, 0}, {{0, 0}, {0.13f, 0}, {0.14f, 0.035f}, {0.13f, 0.07f}, {0, 0.07f}}, 20);
    b.ResetPlacement();
    b.Paint(Color{0.96f, 0.88f, 0.82f});
    b.Box({0.125f, 0.035f, 0}, {0.03f, 0.06f, 0.12f});
    if (!cooked) return;
    b.Paint(Color{0.25f, 0.13f, 0.07f});
    // The grill marks reach 0.072, just above the slab's top at 0.07.
    for (int i = -1; i <= 1; ++i) b.Box({i * 0.06f, 0.071f, 0}, {0.015f, 0.002f, 0.16f});
}

void LettuceRaw(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Sphere({0, 0.1f, 0}, {0.11f, 0.095f, 0.11f}, 10, 16);
    b.Paint(Color{0.86f, 0.86f, 0.86f}, 1.0f);
    for (int i = 0; i < 6; ++i) {
        b.SetPlacement(Turn(i * 60.0f, 25.0f));
        b.Sphere({0, 0.06f, 0.075f}, {0.08f, 0.07f, 0.04f}, 6, 10);
    }
    b.ResetPlacement();
}

void BunRaw(MeshBuilder& b) {
    b.Paint(kWhite, 1.0f);
    b.Lathe({0, 0, 0},
            {{0, 0}, {0.12f, 0}, {0.12f, 0.03f}, {0.1f, 0.09f}, {0.06f, 0.12f}, {0, 0.13f}}, 20,
            true);
    b.Paint(Color{0.98f, 0.95f, 0.82f});
    Scatter s(7);
    for (int i = 0; i < 9; ++i) {
        const float a = s.Range(0, 6.283f), r = s.Range(0.01f, 0.07f);
        const float x = r * std::cos(a), z = r * std::sin(a);
        // The height falls with the square of the distance to follow the dome: about 0.125 at r =
        // 0.01 and 0.110 at r = 0.07. The angle is in radians, and 57.3 turns it into the degrees
        // that Turn takes.
        b.SetPlacement(Mat4::Translation({x, 0.125f - r * r * 3.0f, z}) * Turn(a * 57.3f));
        b.Box({0, 0, 0}, {0.012f, 0.006f, 0.02f});
    }
    b.ResetPlacement();
}

// A heap of pieces of one kind, within 0.15 of the centre.
enum class Piece { Ring, Wedge, Slice, Cube, Shred, Half };

void Heap(MeshBuilder& b, Piece piece, unsigned seed) {
    Scatter s(seed);
    // Shreds are flat and need more pieces to look like a heap; a half comes as a pair.
    const int count = piece == Piece::Half ? 2 : (piece == Piece::Shred ? 14 : 9);
    for (int i = 0; i < count; ++i) {
        const float a = s.Range(0, 6.283f);
        const float r = piece == Piece::Half ? 0.06f : s.Range(0.0f, 0.1f);
        // Pieces near the middle may lie higher: up to 0.03 at the centre but only 0.006 at r =
        // 0.1, where the factor is 0.2. For halves neither r nor y takes a number from the
        // sequence.
        const float y = piece == Piece::Half ? 0.0f : s.Range(0.0f, 0.03f) * (1.0f - r * 8.0f);
        const float tone = s.Range(0.85f, 1.0f);
        b.Paint(Color{tone, tone, tone}, 1.0f);
        b.SetPlacement(Mat4::Translation({r * std::cos(a), y, r * std::sin(a)}) *
                       Turn(s.Range(0, 360), s.Range(-15, 15), s.Range(-10, 10)));
        switch (piece) {
            case Piece::Ring:
                b.Torus({0, 0.012f, 0}, 0.035f, 0.011f, 14, 6);
                break;
            case Piece::Wedge:
                b.Box({0, 0.02f, 0}, {0.06f, 0.04f, 0.045f});
                // Colours only the thin slab on top; the next round of the loop paints afresh
                // before adding its piece.
                b.Paint(Color{1.0f, 0.75f, 0.7f}, 1.0f);
                b.Box({0, 0.041f, 0}, {0.045f, 0.002f, 0.03f});
                break;
            case Piece::Slice:
                b.Sphere({0, 0.01f, 0}, {0.05f, 0.012f, 0.04f}, 4, 10);
                break;
            case Piece::Cube:
                b.Box({0, 0.025f, 0}, {0.05f, 0.05f, 0.05f});
                break;
            case Piece::Shred:
                b.Box({0, 0.005f, 0}, {0.09f, 0.01f, 0.025f});
                break;
            case Piece::Half:
                // Replaces the tilted placement set above: a half is tipped by 90 degrees about Z
                // instead of lying nearly flat.
                b.SetPlacement(Mat4::Translation({r * std::cos(a), 0, r * std::sin(a)}) *
                               Turn(a * 57.3f, 0, 90));
                b.Lathe({0, -0.06f, 0},
                        {{0, 0}, {0.1f, 0}, {0.1f, 0.025f}, {0.07f, 0.055f}, {0, 0.065f}}, 18,
                        true);
                break;
        }
    }
    b.ResetPlacement();
}

// One row of the table. The build function is a plain pointer, so a lambda used here must not
// capture anything.
struct Entry {
    std::string_view id;
    void (*build)(MeshBuilder&);
    MeshLibrary::Traits traits;
};

// The table is made on the first call and lives until the program ends, so pointers to its rows
// stay valid. The size must match the number of rows: too many do not compile, and too few leave
// rows with an empty id and a null function.
const std::array<Entry, 34>& Entries() {
    static const std::array<Entry, 34> entries = {{
        {"floor", Floor, {false, true}},
        {"wall", Wall, {}},
        {"counter", Counter, {}},
        {"crate", Crate, {}},
        {"crate_lid", CrateLid, {}},
        {"chopping_board", ChoppingBoard, {}},
        {"hob", Hob, {}},
        {"sink", Sink, {}},
        {"dish_tray", DishTray, {}},
        {"delivery_counter", DeliveryCounter, {}},
        {"trash", Trash, {}},
        {"extinguisher", Extinguisher, {}},
        {"plate", Plate, {}},
        {"plate_soup", PlateSoup, {}},
        {"pot", Pot, {}},
        {"pot_liquid", PotLiquid, {}},
        {"chef_body", ChefBody, {}},
        {"chef_hand", ChefHand, {}},
        {"knife", Knife, {}},
        {"selector_ring", SelectorRing, {true, false}},
        {"marker", Marker, {true, false}},
        {"onion_raw", OnionRaw, {}},
        {"tomato_raw", TomatoRaw, {}},
        {"mushroom_raw", MushroomRaw, {}},
        {"meat_raw", [](MeshBuilder& b) { MeatRaw(b, false); }, {}},
        {"lettuce_raw", LettuceRaw, {}},
        {"bun_raw", BunRaw, {}},
        {"onion_chopped", [](MeshBuilder& b) { Heap(b, Piece::Ring, 1); }, {}},
        {"tomato_chopped", [](MeshBuilder& b) { Heap(b, Piece::Wedge, 2); }, {}},
        {"mushroom_chopped", [](MeshBuilder& b) { Heap(b, Piece::Slice, 3); }, {}},
        {"meat_chopped", [](MeshBuilder& b) { Heap(b, Piece::Cube, 4); }, {}},
        {"lettuce_chopped", [](MeshBuilder& b) { Heap(b, Piece::Shred, 5); }, {}},
        {"bun_chopped", [](MeshBuilder& b) { Heap(b, Piece::Half, 6); }, {}},
        {"meat_cooked", [](MeshBuilder& b) { MeatRaw(b, true); }, {}},
    }};
    return entries;
}

// Compares ids exactly, row by row; if an id appeared twice, the first row would win.
const Entry* Find(std::string_view id) {
    for (const Entry& e : Entries())
        if (e.id == id) return &e;
    return nullptr;
}

}  // namespace

std::span<const std::string_view> MeshLibrary::Ids() {
    // Filled once and kept, so the returned span stays valid. This array needs the same size as
    // the one in Entries, because the loop writes one slot per row without checking.
    static const auto ids = [] {
        std::array<std::string_view, 34> all{};
        std::size_t n = 0;
        for (const Entry& e : Entries()) all[n++] = e.id;
        return all;
    }();
    return ids;
}

bool MeshLibrary::Build(std::string_view id, MeshData& out) {
    const Entry* entry = Find(id);
    if (!entry) return false;
    // A new builder for each call keeps paint from one mesh out of the next. The output is not
    // cleared, so a caller reusing a MeshData has to do that first.
    MeshBuilder builder(out);
    entry->build(builder);
    return true;
}

MeshLibrary::Traits MeshLibrary::TraitsOf(std::string_view id) {
    const Entry* entry = Find(id);
    // An unknown id gets the default traits, which a caller cannot tell from those of an ordinary
    // mesh.
    return entry ? entry->traits : Traits{};
}

}  // namespace render
