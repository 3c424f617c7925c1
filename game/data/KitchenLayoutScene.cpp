/*
 * Translates a kitchen layout into the JSON content of a scene, and registers that translation
 * with the engine's content formats. Translate parses the layout, reads the parts file it names
 * and hands both to Build. Build starts from the parts' shared scene, adds the room, then copies a
 * blueprint for each tile that has one, giving every copy its own id, place and facing. The chefs
 * go in after the stations, and the input controller is told of them last, because it looks for
 * them among the finished objects. The static _players decides whether chefs 3 and 4 are built.
 */
#include "game/data/KitchenLayoutScene.h"

#include <algorithm>
#include <cctype>

#include "engine/content/ContentFormats.h"

namespace Stovenic::Data {

namespace {

using Json = nlohmann::json;
using Tile = KitchenLayout::Tile;

bool Fail(engine::ContentError& error, std::string where, std::string field, std::string message) {
    error.where = std::move(where);
    error.field = std::move(field);
    error.message = std::move(message);
    return false;
}

// The blueprint's own ids and references ("@", "@.slot") made the tile's.
void OwnIds(Json& value, const std::string& id) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // With the id "hob.1.5", "@" becomes "hob.1.5" and "@.slot" becomes "hob.1.5.slot"; a
        // string such as "@home" is left alone. The new text is complete before the assignment
        // replaces the string that s refers to.
        if (s == "@" || s.starts_with("@.")) value = id + s.substr(1);
    } else if (value.is_structured()) {
        // For an object this visits the values only, so keys are never rewritten.
        for (Json& child : value) OwnIds(child, id);
    }
}

// Searches depth first, children included, and gives nullptr if no object has the id. The pointer
// leads into the array, so adding objects may leave it dangling; callers finish with it before
// anything is pushed.
Json* FindById(Json& objects, std::string_view id) {
    for (Json& object : objects) {
        if (auto it = object.find("id"); it != object.end() && *it == id) return &object;
        if (auto children = object.find("children"); children != object.end())
            if (Json* found = FindById(*children, id)) return found;
    }
    return nullptr;
}

Json* FieldsOf(Json& object, std::string_view type) {
    // The [] operator adds a missing "fields" as null, which becomes an object at the first
    // assignment by key, so a component written without fields can still be given some.
    for (Json& component : object["components"])
        if (component.value("type", "") == type) return &component["fields"];
    return nullptr;
}

// The way a station faces: towards the floor beside it, the camera's side first.
float FacingDegrees(const KitchenLayout& layout, int row, int column) {
    struct Side {
        int dr, dc;
        float degrees;
    };
    // Rows grow towards the camera, so the step {1, 0} looks to the camera's side and the last one
    // to the back. A station with floor both in front and behind therefore turns to the front.
    static constexpr Side kSides[] = {
        {1, 0, 180.0f}, {0, -1, -90.0f}, {0, 1, 90.0f}, {-1, 0, 0.0f}};
    for (const Side& s : kSides) {
        const int r = row + s.dr, c = column + s.dc;
        if (r >= 0 && c >= 0 && r < layout.Depth() && c < layout.Width() &&
            KitchenLayout::IsWalkable(layout.At(r, c)))
            return s.degrees;
    }
    // Reached by wall tiles with no floor beside them; CheckReach has made sure that every other
    // station has some.
    return 180.0f;
}

// Reads the blueprint rather than a built object, since a chef that was declared but not built has
// only its blueprint.
const Json* ChefFields(const Json& blueprints, const char* name) {
    auto blueprint = blueprints.find(name);
    if (blueprint == blueprints.end()) return nullptr;
    const Json& object = blueprint->at("object");
    auto components = object.find("components");
    if (components == object.end()) return nullptr;
    for (const Json& component : *components)
        if (component.value("type", "") == "PlayerController")
            if (auto fields = component.find("fields"); fields != component.end()) return &*fields;
    return nullptr;
}

// Chefs three and four play only in a shared game, from the input controller's seats. The
// controller learns how many chefs the layout declares, built or not, and the colours of those
// it may lack, which come in when enough players join.
bool TellInputOfChefs(const KitchenLayout& layout, const Json& blueprints, Json& objects) {
    Json* input = FindById(objects, "inputController");
    Json* fields = input ? FieldsOf(*input, "InputController") : nullptr;
    // Parts without an input controller are accepted, and there is then nothing to tell.
    if (!fields) return true;
    const int declared = layout.ChefStarts();
    // Chefs 1 and 2 are in every layout, so the controller's fields are left as the parts have
    // them.
    if (declared <= 2) return true;
    (*fields)["chefStarts"] = declared;
    for (const char* chef : {"chef3", "chef4"}) {
        // The character at index 4 is the chef's digit: with 3 declared, "chef3" goes on and
        // "chef4" ends the loop.
        if (chef[4] - '0' > declared) break;
        // Only a chef that was built can be referred to; its colour below is required either way.
        if (FindById(objects, chef)) (*fields)[std::string("playerController") + chef[4]] = chef;
        const Json* chefFields = ChefFields(blueprints, chef);
        if (!chefFields || !chefFields->contains("playerColor")) return false;
        (*fields)[std::string("chefColour") + chef[4]] = chefFields->at("playerColor");
    }
    return true;
}

// CheckGrid allows one of each chef and one tray, so the blueprint's name is unique by itself.
// Others add their place counted from 1, as messages do: a hob at row 0, column 4 is "hob.1.5".
std::string TileId(Tile tile, const char* blueprint, int row, int column) {
    if (KitchenLayout::IsChef(tile) || tile == Tile::DishTray) return blueprint;
    return std::string(blueprint) + "." + std::to_string(row + 1) + "." +
           std::to_string(column + 1);
}

// "Hob" and a running number, as the stations of a hand-made kitchen are named.
std::string TileName(const char* blueprint, int number) {
    // "crate.tomato" names "CrateTomato1".
    std::string name;
    bool wordStart = true;
    for (const char* c = blueprint; *c; ++c) {
        if (*c == '.') {
            wordStart = true;
            continue;
        }
        // The cast matters because toupper is undefined for negative values, which a plain char
        // can hold.
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return name + std::to_string(number);
}

// Holds the level's name, recipes, length and star scores; the order pacing goes to the order
// manager instead.
Json LevelRecord(const KitchenLayout& layout) {
    Json fields = {{"levelName", layout.name},        {"orders", layout.recipes},
                   {"durationTime", layout.duration}, {"star1Score", layout.stars[0]},
                   {"star2Score", layout.stars[1]},   {"star3Score", layout.stars[2]}};
    return {{"id", "level"}, {"type", "LevelData"}, {"fields", std::move(fields)}};
}

// The floor under the grid and walls behind it and on both sides; the camera's side stays open.
void AddRoom(const KitchenLayout& layout, const Json& parts, Json& objects) {
    const float halfWidth = static_cast<float>(layout.Width()) / 2.0f;
    const float halfDepth = static_cast<float>(layout.Depth()) / 2.0f;
    // Build puts column c at c - Width / 2 in whole numbers, which is off centre for even sizes.
    // Width 6 gives x from -3 to 2 with the middle at 2.5 - 3 = -0.5; width 5 gives -2 to 2 and 0.
    const float centreX = static_cast<float>(layout.Width() - 1) / 2.0f - layout.Width() / 2;
    // Rows run the other way, the first having the largest z: depth 4 gives z from 2 down to -1,
    // and 2 - 1.5 = 0.5.
    const float centreZ = layout.Depth() / 2 - static_cast<float>(layout.Depth() - 1) / 2.0f;
    Json floor = parts.at("floor");
    floor["position"] = {centreX, 0, centreZ};
    floor["scale"] = {layout.Width() + 0.4f, 1, layout.Depth() + 0.4f};
    objects.push_back(std::move(floor));
    struct Wall {
        const char* name;
        float x, z, degrees, length;
    };
    // Each wall stands 0.15 outside the grid's edge, and its length adds 0.6 to the tile count,
    // 0.3 for each end, so that the walls meet at the back corners.
    const Wall walls[] = {
        {"WallBack", centreX, centreZ + halfDepth + 0.15f, 0.0f, layout.Width() + 0.6f},
        {"WallWest", centreX - halfWidth - 0.15f, centreZ, 90.0f, layout.Depth() + 0.6f},
        {"WallEast", centreX + halfWidth + 0.15f, centreZ, 90.0f, layout.Depth() + 0.6f},
    };
    Json children = Json::array();
    for (const Wall& w : walls) {
        Json wall = parts.at("wall");
        wall["name"] = w.name;
        wall["position"] = {w.x, 0, w.z};
        wall["rotation"] = {0, w.degrees, 0};
        wall["scale"] = {w.length, 1, 1};
        children.push_back(std::move(wall));
    }
    objects.push_back({{"name", "Walls"}, {"children", std::move(children)}});
}

// The order pacing of the header on the order manager; the menu camera over the grid.
bool SetUpSharedObjects(const KitchenLayout& layout, Json& objects, engine::ContentError& error) {
    Json* orders = FindById(objects, "orderManager");
    Json* fields = orders ? FieldsOf(*orders, "OrderManager") : nullptr;
    // The order manager is required, as the header's pacing would otherwise be lost; the camera
    // target below is optional.
    if (!fields)
        return Fail(error, "parts " + layout.parts, "scene",
                    "no object \"orderManager\" with an OrderManager");
    (*fields)["spawnIntervalBetweenOrders"] = layout.interval;
    (*fields)["extraTimePerOrder"] = layout.extra;
    (*fields)["maxConcurrentOrders"] = layout.maxOrders;
    if (Json* dolly = FindById(objects, "camera.dolly_target")) {
        const float centreX = static_cast<float>(layout.Width() - 1) / 2.0f - layout.Width() / 2;
        const float centreZ = layout.Depth() / 2 - static_cast<float>(layout.Depth() - 1) / 2.0f;
        (*dolly)["position"] = {centreX, 0, centreZ + 0.5f};
        // Wider kitchens drift further, but never less than 2.5: width 12 gives 5, while width 6
        // would give 2 and gets 2.5.
        if (Json* drift = FieldsOf(*dolly, "MoveDollyTarget"))
            (*drift)["deltaX"] = std::max(2.5f, layout.Width() / 2.0f - 1.0f);
    }
    return true;
}

}  // namespace

bool KitchenLayoutScene::Translate(std::string_view, const std::string& text,
                                   const engine::ContentSource& source, Json& out,
                                   engine::ContentError& error) {
    KitchenLayout layout;
    if (!KitchenLayout::Parse(text, layout, error)) return false;
    std::string partsText, why;
    if (!source.Read(layout.parts, partsText, why)) return Fail(error, "header", "parts", why);
    Json parts;
    // Parsed apart from the building so that text which is not JSON is told from JSON of the wrong
    // shape. In Build, at() throws on a missing key, which the second catch turns into an error.
    try {
        parts = Json::parse(partsText);
    } catch (const Json::parse_error& e) {
        return Fail(error, "parts " + layout.parts, "", std::string("bad JSON: ") + e.what());
    }
    try {
        return Build(layout, parts, out, error);
    } catch (const Json::exception& e) {
        return Fail(error, "parts " + layout.parts, "",
                    std::string("unexpected form: ") + e.what());
    }
}

// True for all tiles but chefs 3 and 4, which need at least 3 and 4 players.
bool KitchenLayoutScene::Builds(Tile chef) {
    if (chef == Tile::Chef3) return _players >= 3;
    if (chef == Tile::Chef4) return _players >= 4;
    return true;
}

bool KitchenLayoutScene::Build(const KitchenLayout& layout, const Json& parts, Json& out,
                               engine::ContentError& error) {
    const Json& blueprints = parts.at("blueprints");
    // The level's own record comes first, followed by those of the blueprints in grid order.
    Json records = Json::array({LevelRecord(layout)});
    Json objects = parts.at("scene");
    // Done while objects still holds only the parts' scene, so the lookups see nothing that was
    // made from tiles.
    if (!SetUpSharedObjects(layout, objects, error)) return false;
    AddRoom(layout, parts, objects);

    Json stations = Json::array();
    Json chefs[4];
    std::vector<int> counts(KitchenLayout::Kinds().size(), 0);
    for (int r = 0; r < layout.Depth(); ++r)
        for (int c = 0; c < layout.Width(); ++c) {
            const KitchenLayout::TileKind& kind = *KitchenLayout::KindOf(layout.rows[r][c]);
            // Floor has no blueprint. The tile of a chef who is not built stays empty floor.
            if (!kind.blueprint || !Builds(kind.tile)) continue;
            auto blueprint = blueprints.find(kind.blueprint);
            if (blueprint == blueprints.end())
                return Fail(error, "parts " + layout.parts, "blueprints",
                            std::string("no blueprint \"") + kind.blueprint + "\" for " +
                                kind.name + " tiles");
            const std::string id = TileId(kind.tile, kind.blueprint, r, c);
            Json object = blueprint->at("object");
            OwnIds(object, id);
            // The entry's place in the Kinds table is the index of its counter, so each kind is
            // numbered by itself from 1. This works only because KindOf points into that table.
            const int number = ++counts[&kind - KitchenLayout::Kinds().data()];
            if (!object.contains("name")) object["name"] = TileName(kind.blueprint, number);
            // In a grid 6 wide and 5 deep, row 0, column 4 lands at x = 4 - 3 = 1 and z = 2 - 0 =
            // 2.
            object["position"] = {c - layout.Width() / 2, 0, layout.Depth() / 2 - r};
            const bool chef = KitchenLayout::IsChef(kind.tile);
            // A chef starts the way its blueprint turns it; a station faces its floor.
            if (!chef || !object.contains("rotation"))
                object["rotation"] = {0, chef ? 0.0f : FacingDegrees(layout, r, c), 0};
            if (auto own = blueprint->find("records"); own != blueprint->end())
                for (Json record : *own) {
                    OwnIds(record, id);
                    records.push_back(std::move(record));
                }
            if (chef)
                chefs[kind.blueprint[4] - '1'] = std::move(object);  // "chef1" to "chef4"
            else
                stations.push_back(std::move(object));
        }
    objects.push_back({{"name", "Stations"}, {"children", std::move(stations)}});
    for (Json& chef : chefs)
        if (!chef.is_null()) objects.push_back(std::move(chef));
    if (!TellInputOfChefs(layout, blueprints, objects))
        return Fail(error, "parts " + layout.parts, "blueprints",
                    "the chef blueprints need a PlayerController with a playerColor");

    // Written only after every check has passed, so a failed build leaves out untouched.
    out = Json::object();
    if (auto include = parts.find("include"); include != parts.end()) out["include"] = *include;
    out["records"] = std::move(records);
    out["objects"] = std::move(objects);
    return true;
}

}  // namespace Stovenic::Data

// The variable exists for its initialiser, which registers Translate for names with this ending
// during static initialisation.
[[maybe_unused]] static const bool registeredKitchenLayout =
    engine::ContentFormats::Register(std::string(Stovenic::Data::KitchenLayoutScene::kEnding),
                                     &Stovenic::Data::KitchenLayoutScene::Translate);
