/*
 * Builds one square texture of icons and the table that finds them. Each row of kEntries names a
 * picture and the function that paints it, and the row's position decides its cell. The
 * constructor turns positions into texture coordinates, and Paint visits the same rows in the same
 * order to fill the cells, so the two must keep counting alike. Pixels come either from Paint or,
 * ready made, through Adopt. The painting functions work in cell coordinates from 0 to 1 with y
 * downwards, and later shapes cover earlier ones.
 */
#include "render/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "render/IconCanvas.h"

namespace render {

using engine::Color;
using engine::Vec2;

namespace {

using Draw = void (*)(IconCanvas&);

const Color kOutline{0.16f, 0.1f, 0.08f, 1.0f};
const Color kWhite{1, 1, 1, 1};
constexpr float kLine = 0.045f;  // outline width of the food icons

// Alpha is kept. A factor above 1 lightens; the ones used here keep the channels below 1, such as
// 0.78 * 1.18 = 0.92 for the lettuce.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Both outlines are painted before either fill, so tip and bulb share one silhouette with no dark
// line between them. The fills cover whatever part of the outline falls inside.
void Onion(IconCanvas& c) {
    const Color body{0.72f, 0.42f, 0.72f, 1};
    const std::array<Vec2, 3> tip{{{0.42f, 0.3f}, {0.5f, 0.08f}, {0.58f, 0.3f}}};
    c.PolygonOutline(tip, kLine * 2, kOutline);
    c.Ellipse({0.5f, 0.58f}, {0.33f + kLine, 0.3f + kLine}, kOutline);
    c.Polygon(tip, Color{0.6f, 0.45f, 0.25f, 1});
    c.Ellipse({0.5f, 0.58f}, {0.33f, 0.3f}, body);
    c.Ellipse({0.5f, 0.58f}, {0.2f, 0.27f}, Shade(body, 1.12f));
    c.Line({0.5f, 0.33f}, {0.5f, 0.85f}, 0.025f, Shade(body, 0.8f));
    c.Ellipse({0.38f, 0.5f}, {0.05f, 0.1f}, Color{1, 1, 1, 0.45f});
}

void Tomato(IconCanvas& c) {
    c.Circle({0.5f, 0.56f}, 0.36f + kLine, kOutline);
    c.Circle({0.5f, 0.56f}, 0.36f, Color{0.9f, 0.16f, 0.1f, 1});
    c.Circle({0.38f, 0.45f}, 0.09f, Color{1, 0.6f, 0.55f, 0.7f});
    const auto leaves = IconCanvas::StarPoints({0.5f, 0.24f}, 0.17f, 0.06f);
    // The leaves are outlined after the fruit is filled, so their dark edge shows against the red.
    c.PolygonOutline(leaves, kLine, kOutline);
    c.Polygon(leaves, Color{0.25f, 0.62f, 0.2f, 1});
    c.Line({0.5f, 0.2f}, {0.53f, 0.08f}, 0.05f, Color{0.25f, 0.5f, 0.15f, 1});
}

// The stem goes first and starts at 0.45, well inside the cap, which then hides it down to 0.78.
// The pale band painted over the cap reads as its underside.
void Mushroom(IconCanvas& c) {
    const Color cap{0.7f, 0.46f, 0.3f, 1};
    c.RoundedRect({0.37f - kLine, 0.45f}, {0.63f + kLine, 0.9f + kLine}, 0.1f, kOutline);
    c.RoundedRect({0.37f, 0.45f}, {0.63f, 0.9f}, 0.08f, Color{0.96f, 0.92f, 0.82f, 1});
    c.Ellipse({0.5f, 0.48f}, {0.42f + kLine, 0.3f + kLine}, kOutline);
    c.Ellipse({0.5f, 0.48f}, {0.42f, 0.3f}, cap);
    c.RoundedRect({0.06f, 0.48f}, {0.94f, 0.6f}, 0.06f, Color{0.96f, 0.92f, 0.82f, 1});
    c.Circle({0.36f, 0.34f}, 0.06f, Color{0.96f, 0.9f, 0.8f, 1});
    c.Circle({0.6f, 0.28f}, 0.05f, Color{0.96f, 0.9f, 0.8f, 1});
    c.Circle({0.68f, 0.42f}, 0.04f, Color{0.96f, 0.9f, 0.8f, 1});
}

void Meat(IconCanvas& c) {
    c.Ellipse({0.5f, 0.52f}, {0.4f + kLine, 0.3f + kLine}, kOutline);
    c.Ellipse({0.5f, 0.52f}, {0.4f, 0.3f}, Color{0.96f, 0.88f, 0.84f, 1});
    // The red is centred 0.04 left of the pale shape beneath, which leaves a rim 0.04 wide on the
    // left and 0.12 on the right.
    c.Ellipse({0.46f, 0.52f}, {0.32f, 0.23f}, Color{0.82f, 0.25f, 0.25f, 1});
    c.Line({0.32f, 0.45f}, {0.5f, 0.6f}, 0.025f, Color{0.95f, 0.7f, 0.7f, 1});
    c.Line({0.5f, 0.4f}, {0.62f, 0.55f}, 0.025f, Color{0.95f, 0.7f, 0.7f, 1});
}

void Lettuce(IconCanvas& c) {
    const Color leaf{0.4f, 0.78f, 0.3f, 1};
    c.Circle({0.5f, 0.52f}, 0.38f + kLine, kOutline);
    c.Circle({0.5f, 0.52f}, 0.38f, leaf);
    c.Circle({0.5f, 0.52f}, 0.27f, Shade(leaf, 1.18f));
    c.Circle({0.5f, 0.52f}, 0.14f, Color{0.75f, 0.92f, 0.55f, 1});
    for (int i = 0; i < 5; ++i) {
        // 1.2566 is a fifth of a full turn in radians, so the five veins are 72 degrees apart.
        // Their length of 0.33 ends inside the head's radius of 0.38.
        const float a = i * 1.2566f;
        c.Line({0.5f, 0.52f}, {0.5f + 0.33f * std::cos(a), 0.52f + 0.33f * std::sin(a)}, 0.02f,
               Color{0.85f, 0.95f, 0.7f, 1});
    }
}

void Bun(IconCanvas& c) {
    const Color bun{0.9f, 0.62f, 0.28f, 1};
    c.Ellipse({0.5f, 0.5f}, {0.42f + kLine, 0.32f + kLine}, kOutline);
    c.Ellipse({0.5f, 0.5f}, {0.42f, 0.32f}, bun);
    // The lower half is outlined after the dome is filled, so the top of this outline becomes the
    // dark line between the two halves.
    c.RoundedRect({0.1f - kLine, 0.64f - kLine}, {0.9f + kLine, 0.84f + kLine}, 0.1f, kOutline);
    c.RoundedRect({0.1f, 0.64f}, {0.9f, 0.84f}, 0.08f, Shade(bun, 0.92f));
    c.Ellipse({0.38f, 0.38f}, {0.1f, 0.06f}, Color{1, 0.85f, 0.6f, 0.7f});
    const Vec2 seeds[] = {{0.35f, 0.32f}, {0.55f, 0.28f}, {0.68f, 0.4f}, {0.45f, 0.45f}};
    for (Vec2 s : seeds) c.Ellipse(s, {0.03f, 0.018f}, Color{1, 0.97f, 0.85f, 1});
}

// What tells one soup from another besides its colour: a mark on the bowl's front, and the same
// mark alone over the soup on a plate in the kitchen.
enum class SoupMark { Ring, Diamond, Cap };

// The soups' colours on the order cards.
const Color kOnionSoup{0.86f, 0.66f, 0.86f, 1};
const Color kTomatoSoup{0.92f, 0.26f, 0.16f, 1};
const Color kMushroomSoup{0.72f, 0.52f, 0.36f, 1};

// The mark centred on `at`, `size` times as big as on the bowl of a card picture.
void PaintSoupMark(IconCanvas& c, SoupMark mark, Color soup, Vec2 at, float size) {
    // Offsets and line widths are all scaled by `size`, so the mark keeps its proportions on a
    // bowl and in a cell of its own.
    const auto sized = [size](float v) { return v * size; };
    switch (mark) {
        case SoupMark::Ring:
            // The narrower ring in the soup's colour leaves a dark edge of the wider one showing.
            c.Ring(at, sized(0.1f), sized(0.075f), kOutline);
            c.Ring(at, sized(0.1f), sized(0.04f), soup);
            return;
        case SoupMark::Diamond: {
            const std::array<Vec2, 4> diamond{{{at.x, at.y - sized(0.12f)},
                                               {at.x + sized(0.11f), at.y},
                                               {at.x, at.y + sized(0.12f)},
                                               {at.x - sized(0.11f), at.y}}};
            c.PolygonOutline(diamond, kLine * 2 * size, kOutline);
            c.Polygon(diamond, soup);
            return;
        }
        // The other two marks return from their case; this one leaves the switch and is painted by
        // the code after it.
        case SoupMark::Cap:
            break;
    }
    // A mushroom: a round cap over a short stem.
    c.RoundedRect({at.x - sized(0.045f), at.y - sized(0.01f)},
                  {at.x + sized(0.045f), at.y + sized(0.11f)}, sized(0.02f), kOutline);
    c.RoundedRect({at.x - sized(0.025f), at.y}, {at.x + sized(0.025f), at.y + sized(0.09f)},
                  sized(0.015f), Color{1, 0.95f, 0.85f, 1});
    // The cap is painted after the stem and hides its top end.
    c.Ellipse({at.x, at.y}, {sized(0.13f), sized(0.08f)}, kOutline);
    c.Ellipse({at.x, at.y}, {sized(0.11f), sized(0.06f)}, soup);
}

// The mark alone, filling its cell (the mushroom's cap sits above its middle, the stem below),
// light inside so that it stands out on a soup of any colour.
template <SoupMark mark>
void MarkIcon(IconCanvas& c) {
    // The cap mark reaches 0.08 above its centre and 0.11 below. At 3.4 times the size that is
    // 0.27 and 0.37, so a centre at 0.45 spans about 0.18 to 0.82 and looks centred in the cell.
    // The mark is a template argument so that each version is a plain function the table can point
    // to.
    PaintSoupMark(c, mark, Color{1, 0.97f, 0.9f, 1}, {0.5f, mark == SoupMark::Cap ? 0.45f : 0.5f},
                  3.4f);
}

void Soup(IconCanvas& c, Color soup, SoupMark mark) {
    // Steam.
    for (int i = -1; i <= 1; ++i) {
        // Three wisps at x = 0.33, 0.5 and 0.67, each made of two strokes that meet at y = 0.22 to
        // form a bend.
        const float x = 0.5f + i * 0.17f;
        c.Line({x, 0.12f}, {x + 0.04f, 0.22f}, 0.035f, Color{1, 1, 1, 0.8f});
        c.Line({x + 0.04f, 0.22f}, {x, 0.32f}, 0.035f, Color{1, 1, 1, 0.8f});
    }
    // The bowl's straight top edge lies at the height of the rim ellipse's centre, so the ellipse
    // painted next covers it and gives the bowl a round opening.
    const std::array<Vec2, 6> bowl{{{0.06f, 0.48f},
                                    {0.94f, 0.48f},
                                    {0.86f, 0.68f},
                                    {0.68f, 0.84f},
                                    {0.32f, 0.84f},
                                    {0.14f, 0.68f}}};
    c.PolygonOutline(bowl, kLine * 2, kOutline);
    c.Polygon(bowl, Color{0.95f, 0.95f, 0.97f, 1});
    c.Ellipse({0.5f, 0.48f}, {0.44f + kLine, 0.1f + kLine}, kOutline);
    c.Ellipse({0.5f, 0.48f}, {0.44f, 0.1f}, Color{0.86f, 0.86f, 0.9f, 1});
    c.Ellipse({0.5f, 0.49f}, {0.38f, 0.07f}, soup);
    c.Ellipse({0.4f, 0.48f}, {0.08f, 0.025f}, Color{1, 1, 1, 0.5f});
    c.RoundedRect({0.32f, 0.84f}, {0.68f, 0.9f}, 0.02f, kOutline);
    // The mark comes last because it lies over the front of the bowl and would be hidden by the
    // bowl's fill.
    PaintSoupMark(c, mark, soup, {0.5f, 0.665f}, 1.0f);
}

// The layers are painted from the bottom bun upwards. The dome is a whole ellipse reaching down to
// 0.73 and covers most of the first lettuce strip, so a second strip is painted across it at the
// end.
void Burger(IconCanvas& c) {
    const Color bun{0.9f, 0.62f, 0.28f, 1};
    c.RoundedRect({0.1f, 0.68f}, {0.9f, 0.84f}, 0.07f, kOutline);
    c.RoundedRect({0.13f, 0.7f}, {0.87f, 0.81f}, 0.05f, bun);
    c.RoundedRect({0.08f, 0.56f}, {0.92f, 0.7f}, 0.07f, kOutline);
    c.RoundedRect({0.11f, 0.58f}, {0.89f, 0.68f}, 0.05f, Color{0.45f, 0.25f, 0.15f, 1});
    c.RoundedRect({0.06f, 0.5f}, {0.94f, 0.58f}, 0.04f, Color{0.4f, 0.8f, 0.3f, 1});
    c.Ellipse({0.5f, 0.45f}, {0.42f + kLine, 0.28f + kLine}, kOutline);
    c.Ellipse({0.5f, 0.45f}, {0.42f, 0.28f}, bun);
    c.RoundedRect({0.05f, 0.46f}, {0.95f, 0.52f}, 0.02f, Color{0.4f, 0.8f, 0.3f, 1});
}

void Plus(IconCanvas& c) {
    c.Ring({0.5f, 0.5f}, 0.38f, 0.07f, kWhite);
    c.Line({0.5f, 0.3f}, {0.5f, 0.7f}, 0.1f, kWhite);
    c.Line({0.3f, 0.5f}, {0.7f, 0.5f}, 0.1f, kWhite);
}

void Burn(IconCanvas& c) {
    c.Circle({0.35f, 0.2f}, 0.1f, Color{0.3f, 0.3f, 0.3f, 0.8f});
    c.Circle({0.55f, 0.14f}, 0.12f, Color{0.25f, 0.25f, 0.25f, 0.8f});
    c.RoundedRect({0.14f, 0.36f}, {0.86f, 0.86f}, 0.08f, Color{0.05f, 0.05f, 0.05f, 1});
    c.RoundedRect({0.04f, 0.42f}, {0.96f, 0.5f}, 0.03f, Color{0.1f, 0.1f, 0.1f, 1});
    // The red cross comes after the pot and its rim, so that it lies on top of both.
    c.Line({0.3f, 0.5f}, {0.7f, 0.8f}, 0.09f, Color{0.95f, 0.15f, 0.1f, 1});
    c.Line({0.7f, 0.5f}, {0.3f, 0.8f}, 0.09f, Color{0.95f, 0.15f, 0.1f, 1});
}

void Warning(IconCanvas& c) {
    const std::array<Vec2, 3> tri{{{0.5f, 0.1f}, {0.93f, 0.86f}, {0.07f, 0.86f}}};
    c.PolygonOutline(tri, 0.1f, Color{0.2f, 0.12f, 0.0f, 1});
    c.Polygon(tri, Color{1.0f, 0.82f, 0.1f, 1});
    c.Line({0.5f, 0.36f}, {0.5f, 0.62f}, 0.1f, Color{0.1f, 0.08f, 0.05f, 1});
    c.Circle({0.5f, 0.75f}, 0.055f, Color{0.1f, 0.08f, 0.05f, 1});
}

void Check(IconCanvas& c) {
    c.Circle({0.5f, 0.5f}, 0.44f, Color{0.1f, 0.45f, 0.12f, 1});
    c.Circle({0.5f, 0.5f}, 0.4f, Color{0.25f, 0.75f, 0.25f, 1});
    // Both strokes use the point (0.44, 0.68), so the tick has no gap at its corner.
    c.Line({0.28f, 0.52f}, {0.44f, 0.68f}, 0.11f, kWhite);
    c.Line({0.44f, 0.68f}, {0.74f, 0.34f}, 0.11f, kWhite);
}

void Star(IconCanvas& c) {
    const auto outer = IconCanvas::StarPoints({0.5f, 0.54f}, 0.47f, 0.21f);
    c.PolygonOutline(outer, 0.07f, Color{0.7f, 0.4f, 0.02f, 1});
    c.Polygon(outer, Color{1.0f, 0.8f, 0.12f, 1});
    // A smaller, lighter star inside the first gives the flat shape some depth.
    const auto inner = IconCanvas::StarPoints({0.5f, 0.54f}, 0.3f, 0.13f);
    c.Polygon(inner, Color{1.0f, 0.9f, 0.45f, 1});
}

// It uses the same points as Star, so a full star drawn in the same place covers it exactly. Here
// the outline follows the fill, so its whole width stays visible over the faint middle.
void StarEmpty(IconCanvas& c) {
    const auto outer = IconCanvas::StarPoints({0.5f, 0.54f}, 0.47f, 0.21f);
    c.Polygon(outer, Color{0.1f, 0.1f, 0.15f, 0.35f});
    c.PolygonOutline(outer, 0.05f, Color{0.1f, 0.1f, 0.15f, 0.7f});
}

void Panel(IconCanvas& c) { c.RoundedRect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.2f, kWhite); }

void PanelOutline(IconCanvas& c) {
    // The faint fill goes under the frame, whose solid white then covers the fill's edge.
    c.RoundedRect({0.06f, 0.06f}, {0.94f, 0.94f}, 0.16f, Color{1, 1, 1, 0.3f});
    c.RoundedRectFrame({0.02f, 0.02f}, {0.98f, 0.98f}, 0.2f, 0.08f, kWhite);
}

void Frame(IconCanvas& c) {
    c.RoundedRectFrame({0.02f, 0.02f}, {0.98f, 0.98f}, 0.2f, 0.09f, kWhite);
}

// The shadow is painted first and lies lower and further right. The card itself stops at 0.96 and
// 0.94 to leave the shadow room inside the cell.
void Card(IconCanvas& c) {
    c.RoundedRect({0.04f, 0.08f}, {0.98f, 0.99f}, 0.2f, Color{0, 0, 0, 0.3f});
    c.RoundedRect({0.02f, 0.02f}, {0.96f, 0.94f}, 0.2f, kWhite);
}

void Button(IconCanvas& c) {
    c.RoundedRect({0.02f, 0.04f}, {0.98f, 0.98f}, 0.24f, Color{0.62f, 0.62f, 0.66f, 1});
    // The white face ends at 0.88 while the grey under it runs on to 0.98, and the strip left
    // showing looks like the button's thickness.
    c.RoundedRect({0.02f, 0.02f}, {0.98f, 0.88f}, 0.24f, kWhite);
    c.RoundedRect({0.1f, 0.08f}, {0.9f, 0.4f}, 0.14f, Color{1, 1, 1, 0.35f});
}

void Bar(IconCanvas& c) { c.RoundedRect({0.0f, 0.0f}, {1.0f, 1.0f}, 0.5f, kWhite); }
void CircleIcon(IconCanvas& c) { c.Circle({0.5f, 0.5f}, 0.48f, kWhite); }
void RingIcon(IconCanvas& c) { c.Ring({0.5f, 0.5f}, 0.44f, 0.07f, kWhite); }

void Pause(IconCanvas& c) {
    c.RoundedRect({0.24f, 0.18f}, {0.42f, 0.82f}, 0.05f, kWhite);
    c.RoundedRect({0.58f, 0.18f}, {0.76f, 0.82f}, 0.05f, kWhite);
}

void Clock(IconCanvas& c) {
    c.Circle({0.5f, 0.5f}, 0.44f, kWhite);
    c.Circle({0.5f, 0.5f}, 0.36f, Color{0.25f, 0.3f, 0.4f, 1});
    c.Line({0.5f, 0.5f}, {0.5f, 0.24f}, 0.07f, kWhite);
    // The second hand drawn is the shorter one, 0.2 long against 0.26, and points right and
    // slightly down because y grows downwards.
    c.Line({0.5f, 0.5f}, {0.68f, 0.58f}, 0.07f, kWhite);
}

void Coin(IconCanvas& c) {
    c.Circle({0.5f, 0.5f}, 0.45f, Color{0.75f, 0.45f, 0.05f, 1});
    c.Circle({0.5f, 0.5f}, 0.39f, Color{1.0f, 0.8f, 0.15f, 1});
    c.Ring({0.5f, 0.5f}, 0.28f, 0.04f, Color{0.85f, 0.6f, 0.1f, 1});
    c.Ellipse({0.38f, 0.36f}, {0.08f, 0.05f}, Color{1, 1, 0.8f, 0.7f});
}

void ArrowUp(IconCanvas& c) {
    const std::array<Vec2, 7> arrow{{{0.5f, 0.08f},
                                     {0.88f, 0.48f},
                                     {0.64f, 0.48f},
                                     {0.64f, 0.92f},
                                     {0.36f, 0.92f},
                                     {0.36f, 0.48f},
                                     {0.12f, 0.48f}}};
    c.Polygon(arrow, kWhite);
}

// `border` and `cornerUnits` pass unchanged into the Sprite. Both are 0 for the plain pictures.
struct Entry {
    std::string_view id;
    Draw draw;
    float border;
    float cornerUnits;
};

// Inserting or moving a row shifts the cells of the rows after it, so pixels painted with another
// order no longer fit the table. The last cell must stay free, since Paint puts the white block in
// its corner.
const Entry kEntries[] = {
    {"icon_onion", Onion, 0, 0},
    {"icon_tomato", Tomato, 0, 0},
    {"icon_mushroom", Mushroom, 0, 0},
    {"icon_meat", Meat, 0, 0},
    {"icon_lettuce", Lettuce, 0, 0},
    {"icon_bun", Bun, 0, 0},
    {"soup_onion", [](IconCanvas& c) { Soup(c, kOnionSoup, SoupMark::Ring); }, 0, 0},
    {"soup_tomato", [](IconCanvas& c) { Soup(c, kTomatoSoup, SoupMark::Diamond); }, 0, 0},
    {"soup_mushroom", [](IconCanvas& c) { Soup(c, kMushroomSoup, SoupMark::Cap); }, 0, 0},
    {"mark_onion", MarkIcon<SoupMark::Ring>, 0, 0},
    {"mark_tomato", MarkIcon<SoupMark::Diamond>, 0, 0},
    {"mark_mushroom", MarkIcon<SoupMark::Cap>, 0, 0},
    {"burger", Burger, 0, 0},
    {"plus", Plus, 0, 0},
    {"burn", Burn, 0, 0},
    {"warning", Warning, 0, 0},
    {"check", Check, 0, 0},
    {"star", Star, 0, 0},
    {"star_empty", StarEmpty, 0, 0},
    {"panel", Panel, 0.3f, 16},
    {"panel_outline", PanelOutline, 0.3f, 16},
    {"frame", Frame, 0.3f, 16},
    {"card", Card, 0.3f, 18},
    {"button", Button, 0.34f, 20},
    {"bar", Bar, 0.5f, 0},
    {"circle", CircleIcon, 0, 0},
    {"ring", RingIcon, 0, 0},
    {"pause", Pause, 0, 0},
    {"clock", Clock, 0, 0},
    {"coin", Coin, 0, 0},
    {"arrow_up", ArrowUp, 0, 0},
};

}  // namespace

SpriteAtlas::SpriteAtlas(Start start) {
    const float cell = 1.0f / kColumns;
    // Half a texel in, so filtering never reaches the neighbouring cell.
    const float inset = 0.5f / kSize;
    int index = 0;
    for (const Entry& e : kEntries) {
        Sprite s;
        s.id = e.id;
        // Cells fill row by row: the remainder is the column and the whole quotient the row, so
        // index kColumns starts the second row at the left.
        s.u0 = (index % kColumns) * cell + inset;
        s.v0 = (index / kColumns) * cell + inset;
        // u0 already lies one inset inside the cell, so two are taken off to end one inset before
        // the far edge.
        s.u1 = s.u0 + cell - 2 * inset;
        s.v1 = s.v0 + cell - 2 * inset;
        s.border = e.border;
        s.cornerUnits = e.cornerUnits;
        sprites_.push_back(s);
        ++index;
    }
    // This is the point where the last four texels meet, the middle of the 2 by 2 block that Paint
    // fills, so filtering blends only white. All four coordinates are equal, so a whole quad reads
    // that one point.
    const float mid = (kSize - 1.0f) / kSize;
    white_ = {"", mid, mid, mid, mid, 0, 0};
    // Any other start leaves only the table built, with the pixels to come from Paint or Adopt.
    if (start == Start::Painted) Paint();
}

void SpriteAtlas::Paint() {
    // Every byte is set to zero first, so what an icon leaves uncovered is transparent, and
    // painting again starts from an empty texture.
    pixels_.assign(kPixelBytes, 0);
    int index = 0;
    for (const Entry& e : kEntries) {
        // Each canvas is set to one cell by its corner in pixels, using the same column and row
        // arithmetic as the constructor.
        IconCanvas canvas(pixels_, kSize, (index % kColumns) * kCellSize,
                          (index / kColumns) * kCellSize, kCellSize);
        e.draw(canvas);
        ++index;
    }
    // The last cell's corner pixel is white for plain quads.
    const int wx = kSize - 2, wy = kSize - 2;
    for (int y = wy; y < kSize; ++y)
        for (int x = wx; x < kSize; ++x)
            std::fill_n(&pixels_[(static_cast<std::size_t>(y) * kSize + x) * 4], 4, 255);
}

// On a wrong size nothing is moved, so the caller still has its pixels and the atlas keeps its
// own. Only the size is compared; the pixels must have been painted with the same order of
// kEntries.
bool SpriteAtlas::Adopt(std::vector<std::uint8_t>&& pixels) {
    if (pixels.size() != kPixelBytes) return false;
    pixels_ = std::move(pixels);
    return true;
}

// The pointer leads into the atlas's own table, so it must not outlive the atlas. An unknown id
// gives null, and the white sprite, kept apart from the table, is not searched.
const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view id) const {
    for (const Sprite& s : sprites_)
        if (s.id == id) return &s;
    return nullptr;
}

// `x` and `y` count texels from the cell's corner. The pixels must be in place before this is
// called.
std::uint8_t SpriteAtlas::AlphaAt(const Sprite& sprite, int x, int y) const {
    // u0 lies half a texel inside the cell, and rounding down takes that away again to give the
    // cell's first column.
    const int cx = static_cast<int>(std::floor(sprite.u0 * kSize));
    const int cy = static_cast<int>(std::floor(sprite.v0 * kSize));
    // The limit is the edge of the whole texture, not of the cell, so an `x` beyond the cell reads
    // its neighbour.
    const int px = std::clamp(cx + x, 0, kSize - 1);
    const int py = std::clamp(cy + y, 0, kSize - 1);
    return pixels_[(static_cast<std::size_t>(py) * kSize + px) * 4 + 3];
}

}  // namespace render
