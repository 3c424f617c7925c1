/*
 * Turns a kitchen's text into a KitchenLayout and refuses one that could not be played. Parse
 * walks the text once: lines go to ReadHeaderLine until "layout:", and from there on they are grid
 * rows. CheckGrid then runs before CheckReach, which indexes the rows as a rectangle of known
 * tiles and relies on that having been proved. The table in Kinds is the one source for what a
 * character means, and both KindOf lookups search it. Faults are reported by filling a
 * ContentError and returning false, so the first one found ends the reading.
 */
#include "game/data/KitchenLayout.h"

#include <charconv>
#include <cstdlib>
#include <deque>

namespace Stovenic::Data {

namespace {

using Tile = KitchenLayout::Tile;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Dropping '\r' at the end lets files with Windows line ends read the same as others.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The words of a value, split at spaces and commas.
std::vector<std::string_view> Words(std::string_view value) {
    // The words are views into the caller's text and hold only as long as it does.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < value.size()) {
        const std::size_t end = value.find_first_of(" ,\t", start);
        const std::size_t stop = end == std::string_view::npos ? value.size() : end;
        // Empty pieces are skipped, so "40, 80" gives "40" and "80" although a comma and a space
        // stand between them.
        if (stop > start) words.push_back(value.substr(start, stop - start));
        start = stop + 1;
    }
    return words;
}

// True only if the entire word is a number within low to high, both included: "12x" fails because
// ptr stops before end. The number is stored before the range is checked, so out may have changed
// even when this returns false.
bool ReadWhole(std::string_view word, int low, int high, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

bool ReadSeconds(std::string_view word, float& out) {
    // strtod needs a terminated string, which a view into the middle of a line is not; hence the
    // copy.
    const std::string text(word);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Written as a negated range so that "nan", for which every comparison is false, is refused
    // along with "inf" and negative numbers.
    if (text.empty() || end != text.c_str() + text.size() || !(value >= 0.0 && value <= 1.0e5))
        return false;
    out = static_cast<float>(value);
    return true;
}

// Returns false so that a check can report and leave in one statement.
bool Fail(engine::ContentError& error, std::string where, std::string message) {
    error.where = std::move(where);
    error.message = std::move(message);
    return false;
}

std::string Line(int line) { return "line " + std::to_string(line); }

}  // namespace

const std::vector<KitchenLayout::TileKind>& KitchenLayout::Kinds() {
    // Built once and never changed, so pointers and references to its entries stay valid. The
    // scene builder uses an entry's place in this table as an index and reads the digit in "chef1"
    // to "chef4". Floor must stay first, as KindOf(Tile) falls back on it.
    static const std::vector<TileKind> kinds = {
        {'.', Tile::Floor, nullptr, "floor"},
        {'1', Tile::Chef1, "chef1", "chef 1"},
        {'2', Tile::Chef2, "chef2", "chef 2"},
        {'3', Tile::Chef3, "chef3", "chef 3"},
        {'4', Tile::Chef4, "chef4", "chef 4"},
        {'#', Tile::Wall, "wall", "wall"},
        {'C', Tile::Counter, "counter", "counter"},
        {'P', Tile::PlateCounter, "plate", "counter with a plate"},
        {'O', Tile::CrateOnion, "crate.onion", "onion crate"},
        {'T', Tile::CrateTomato, "crate.tomato", "tomato crate"},
        {'M', Tile::CrateMushroom, "crate.mushroom", "mushroom crate"},
        {'B', Tile::Board, "board", "chopping board"},
        {'H', Tile::Hob, "hob", "hob with a pot"},
        {'S', Tile::Sink, "sink", "sink"},
        {'D', Tile::DishTray, "dishTray", "dish tray"},
        {'X', Tile::Delivery, "delivery", "delivery counter"},
        {'R', Tile::Trash, "trash", "trash"},
        {'E', Tile::Extinguisher, "extinguisher", "counter with an extinguisher"},
    };
    return kinds;
}

// Gives nullptr for a character that is no tile. At() dereferences the result unchecked, so it may
// be called only on a grid whose characters CheckGrid has accepted.
const KitchenLayout::TileKind* KitchenLayout::KindOf(char symbol) {
    for (const TileKind& kind : Kinds())
        if (kind.symbol == symbol) return &kind;
    return nullptr;
}

const KitchenLayout::TileKind& KitchenLayout::KindOf(Tile tile) {
    for (const TileKind& kind : Kinds())
        if (kind.tile == tile) return kind;
    return Kinds().front();
}

// CheckGrid lets a chef 4 in only beside a chef 3, so in a parsed layout a count of 3 means chefs
// 1 to 3, never 1, 2 and 4.
int KitchenLayout::ChefStarts() const {
    int starts = 0;
    for (const std::string& row : rows)
        for (char symbol : row)
            if (const TileKind* kind = KindOf(symbol); kind && IsChef(kind->tile)) ++starts;
    return starts;
}

std::string KitchenLayout::Where(int row, int column) const {
    return Line(firstRowLine + row) + " (row " + std::to_string(row + 1) + "), column " +
           std::to_string(column + 1);
}

bool KitchenLayout::Parse(std::string_view text, KitchenLayout& out, engine::ContentError& error) {
    // Starting from a fresh layout restores the defaults of the optional keys. After a failure,
    // out holds whatever had been read by then.
    out = KitchenLayout{};
    bool inGrid = false;
    bool sawName = false, sawRecipes = false, sawDuration = false, sawStars = false;
    int line = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline; the end of the text then closes it.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++line;
        const std::string_view content = Trim(raw);
        if (inGrid) {
            // Blank lines before the first row or after the last do no harm; one between two rows
            // is caught by the next check.
            if (content.empty()) continue;
            if (!out.rows.empty() && out.firstRowLine + out.Depth() != line)
                return Fail(error, Line(line), "the grid's rows must follow one another");
            if (out.rows.empty()) out.firstRowLine = line;
            out.rows.emplace_back(content);
            continue;
        }
        // Comments are skipped only in the header; in the grid such a line would be taken as a
        // row.
        if (content.empty() || content.starts_with("//")) continue;
        // Splitting at the first colon lets a value, such as the level's name, hold colons of its
        // own.
        const std::size_t colon = content.find(':');
        if (colon == std::string_view::npos)
            return Fail(error, Line(line), "expected \"key: value\" or \"layout:\"");
        const std::string_view key = Trim(content.substr(0, colon));
        const std::string_view value = Trim(content.substr(colon + 1));
        if (key == "layout") {
            inGrid = true;
            continue;
        }
        if (!out.ReadHeaderLine(key, value, line, error)) return false;
        // Reached only once the line has been read without fault, so a flag means that a good
        // value is stored. A key given twice keeps the later value.
        sawName |= key == "name";
        sawRecipes |= key == "recipes";
        sawDuration |= key == "duration";
        sawStars |= key == "stars";
    }
    // Only these four are required; interval, extra, max orders and parts have defaults. If
    // several are missing, the first in this order is named.
    const char* missing = !sawName       ? "name"
                          : !sawRecipes  ? "recipes"
                          : !sawDuration ? "duration"
                          : !sawStars    ? "stars"
                                         : nullptr;
    if (missing) return Fail(error, "header", std::string("no \"") + missing + ":\" line");
    if (out.rows.empty()) return Fail(error, Line(line), "no grid: it follows a \"layout:\" line");
    // The order matters: CheckReach calls At() on every tile, which needs known characters and
    // rows of equal length.
    return out.CheckGrid(error) && out.CheckReach(error);
}

// Stores one header value in its member, or fails with the line's number. The keys are matched
// exactly, including the space in "max orders".
bool KitchenLayout::ReadHeaderLine(std::string_view key, std::string_view value, int line,
                                   engine::ContentError& error) {
    const std::vector<std::string_view> words = Words(value);
    if (key == "name") {
        if (value.empty()) return Fail(error, Line(line), "the name is empty");
        // The name takes the whole value instead of the split words, so its spaces and commas
        // survive.
        name = value;
    } else if (key == "recipes") {
        if (words.empty()) return Fail(error, Line(line), "name at least one recipe record");
        recipes.assign(words.begin(), words.end());
    } else if (key == "duration") {
        if (words.size() != 1 || !ReadWhole(words[0], 1, 3600, duration))
            return Fail(error, Line(line), "expected the level's seconds, 1 to 3600");
    } else if (key == "stars") {
        bool ok = words.size() == 3;
        // Testing ok first keeps words[i] in bounds when there are not three words, and stops at
        // the first bad one.
        for (std::size_t i = 0; ok && i < 3; ++i)
            ok = ReadWhole(words[i], -100000, 100000, stars[i]);
        if (!ok) return Fail(error, Line(line), "expected three scores, such as \"40 80 120\"");
        // Equal scores pass: "40 40 80" is accepted, "40 30 80" is not.
        if (stars[0] > stars[1] || stars[1] > stars[2])
            return Fail(error, Line(line), "the star scores must not fall");
    } else if (key == "interval" || key == "extra") {
        float& seconds = key == "interval" ? interval : extra;
        if (words.size() != 1 || !ReadSeconds(words[0], seconds))
            return Fail(error, Line(line), "expected a number of seconds");
    } else if (key == "max orders") {
        if (words.size() != 1 || !ReadWhole(words[0], 1, 10, maxOrders))
            return Fail(error, Line(line), "expected a whole number from 1 to 10");
    } else if (key == "parts") {
        if (words.size() != 1) return Fail(error, Line(line), "expected one file name");
        parts = words[0];
    } else {
        return Fail(error, Line(line),
                    "unknown key \"" + std::string(key) +
                        "\" (expected name, recipes, duration, stars, interval, extra, max "
                        "orders, parts, layout)");
    }
    return true;
}

bool KitchenLayout::CheckGrid(engine::ContentError& error) const {
    const int width = Width();
    // The edge may hold no floor, so anything narrower than 3 tiles would have no inside to walk
    // in.
    if (width < 3 || Depth() < 3)
        return Fail(error, Line(firstRowLine), "a kitchen is at least 3 tiles wide and deep");
    int chefs[4] = {0, 0, 0, 0};
    int deliveries = 0, trays = 0;
    for (int r = 0; r < Depth(); ++r) {
        // Checked before the row's tiles are read, since the loop below indexes it up to the first
        // row's width.
        if (static_cast<int>(rows[r].size()) != width)
            return Fail(error, Line(firstRowLine + r),
                        "the row is " + std::to_string(rows[r].size()) + " tiles long, the first " +
                            std::to_string(width));
        for (int c = 0; c < width; ++c) {
            const TileKind* kind = KindOf(rows[r][c]);
            if (!kind)
                return Fail(error, Where(r, c),
                            std::string("unknown tile '") + rows[r][c] +
                                "' (expected . 1 2 3 4 # C P O T M B H S D X R E)");
            const bool edge = r == 0 || c == 0 || r == Depth() - 1 || c == width - 1;
            if (edge && IsWalkable(kind->tile))
                return Fail(error, Where(r, c),
                            "floor on the kitchen's edge: a chef could walk out of it");
            // Each comparison adds 0 or 1, so these are plain counts for the checks after the
            // loop.
            chefs[0] += kind->tile == Tile::Chef1;
            chefs[1] += kind->tile == Tile::Chef2;
            chefs[2] += kind->tile == Tile::Chef3;
            chefs[3] += kind->tile == Tile::Chef4;
            deliveries += kind->tile == Tile::Delivery;
            trays += kind->tile == Tile::DishTray;
        }
    }
    for (int i = 0; i < 2; ++i)
        if (chefs[i] != 1)
            return Fail(error, "layout",
                        std::string(chefs[i] ? "more than one" : "no") + " chef " +
                            std::to_string(i + 1) + " (tile '" + static_cast<char>('1' + i) + "')");
    // Chefs three and four are optional, one of each, and the fourth only with a third.
    for (int i = 2; i < 4; ++i)
        if (chefs[i] > 1)
            return Fail(error, "layout",
                        std::string("more than one chef ") + static_cast<char>('1' + i) +
                            " (tile '" + static_cast<char>('1' + i) + "')");
    if (chefs[3] && !chefs[2])
        return Fail(error, "layout", "a chef 4 (tile '4') needs a chef 3 (tile '3') first");
    if (deliveries == 0) return Fail(error, "layout", "no delivery counter (tile 'X')");
    // The scene builder gives the tray an id without a position in it, so a second tray would get
    // the same id.
    if (trays != 1)
        return Fail(error, "layout",
                    std::string(trays ? "more than one" : "no") +
                        " dish tray (tile 'D'): handed-in plates come back to one tray");
    return true;
}

// Every station needs a floor tile beside it that a chef can walk to from where it starts;
// from chef 1's or chef 2's start, since the solo game has only those two.
bool KitchenLayout::CheckReach(engine::ContentError& error) const {
    const int width = Width(), depth = Depth();
    // One flag a tile, at row * width + column: in a grid 6 wide, index 14 is row 2, column 2. The
    // same number stands for the tile in the queue.
    std::vector<bool> reached(static_cast<std::size_t>(width * depth), false);
    std::deque<int> open;
    for (int i = 0; i < width * depth; ++i) {
        const Tile t = At(i / width, i % width);
        if (t == Tile::Chef1 || t == Tile::Chef2) {
            reached[i] = true;
            open.push_back(i);
        }
    }
    // Steps go along rows and columns only; tiles touching at a corner do not count as neighbours.
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!open.empty()) {
        const int at = open.front();
        open.pop_front();
        for (const auto& step : kSteps) {
            const int r = at / width + step[0], c = at % width + step[1];
            if (r < 0 || c < 0 || r >= depth || c >= width) continue;
            const int next = r * width + c;
            // Stations and walls block the way. Marking a tile as it is queued, not when it is
            // taken out, keeps it from being queued twice.
            if (reached[next] || !IsWalkable(At(r, c))) continue;
            reached[next] = true;
            open.push_back(next);
        }
    }
    for (int r = 0; r < depth; ++r)
        for (int c = 0; c < width; ++c) {
            const Tile t = At(r, c);
            // Walls need no access, but plain counters do. A corner of the grid has only edge
            // tiles beside it, none of them walkable, so it must be a wall.
            if (IsWalkable(t) || t == Tile::Wall) continue;
            bool reachable = false;
            for (const auto& step : kSteps) {
                const int nr = r + step[0], nc = c + step[1];
                if (nr >= 0 && nc >= 0 && nr < depth && nc < width && reached[nr * width + nc])
                    reachable = true;
            }
            if (!reachable)
                return Fail(error, Where(r, c),
                            std::string("no chef can reach this ") + KindOf(t).name);
        }
    return true;
}

}  // namespace Stovenic::Data
