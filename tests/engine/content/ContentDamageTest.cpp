// Content files cut short or broken inside an included file: the one error line names the file
// that is actually broken, nothing of the load is kept, and nothing outside the scene is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/content/SceneLoader.h"
#include "engine/io/Settings.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::SceneLoader;

// Stands in for a content folder: a test fills the map, and the loader gets both the scene file
// and its includes from it by name.
class MemorySource : public engine::ContentSource {
  public:
    std::map<std::string, std::string> files;
    bool Read(std::string_view name, std::string& text, std::string& error) const override {
        // The map is keyed by std::string and has no lookup for a string_view, so a string is
        // built for the search.
        auto it = files.find(std::string(name));
        // The comma expression stores the message first and then returns false; `text` is left
        // untouched on a miss.
        if (it == files.end()) return error = "cannot find " + std::string(name), false;
        text = it->second;
        return true;
    }
};

// The record file that room.json includes. The text ends at the outermost closing brace, with no
// newline after it, so every shorter piece of it is incomplete JSON. The cut test depends on that.
const char* kShared = R"({"records": [
  {"id": "steel", "type": "Material", "fields": {"name": "Steel", "shader": "lit"}}
]})";

// The scene under test, with an include, a collider with a full [x, y, z] size and a nested child
// whose collider has no fields. Like kShared it ends at its outermost brace.
const char* kRoom = R"({"include": ["shared.json"],
  "objects": [
    {"id": "floor", "name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}],
     "children": [{"name": "Counter", "components": [{"type": "BoxCollider"}]}]}
  ]
})";

class ContentDamageTest : public testsupport::WorldFixture {
  protected:
    // GoogleTest builds a new fixture for each test, so each one starts from these two intact
    // files, whatever an earlier test wrote over them.
    ContentDamageTest() {
        source.files["shared.json"] = kShared;
        source.files["room.json"] = kRoom;
    }

    // Loads room.json; the error line the load wrote, or "" when it loaded.
    std::string LoadRoom() {
        // The checks below count log entries, so lines left by an earlier load in the same test
        // have to go first.
        log.Clear();
        SceneLoader loader(source);
        if (loader.Load(scene(), "room.json")) return "";
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(scene().ObjectCount(), 0u) << "nothing of a broken load is kept";
        // The EXPECT above does not stop the function, so the log can still be empty here. The ""
        // returned then fails a caller that looks for an error prefix.
        return log.Entries().empty() ? "" : log.Entries()[0].text;
    }

    MemorySource source;
};

// The baseline for the broken cases: without it, a mistake in kRoom or kShared could pass for the
// damage being tested. Counter is a child of Floor, so finding it shows that nested objects were
// built too.
TEST_F(ContentDamageTest, TheIntactFilesLoad) {
    ASSERT_EQ(LoadRoom(), "");
    ASSERT_NE(scene().FindObject("Counter"), nullptr);
}

TEST_F(ContentDamageTest, AFileCutAtAnyByteIsRefusedNamingThatFile) {
    struct Case {
        const char* file;
        std::string text;
    };
    for (const Case& c : {Case{"room.json", kRoom}, Case{"shared.json", kShared}}) {
        // Starts at 0, the empty file, and stops one byte short of the full text, which would
        // load.
        for (std::size_t cut = 0; cut < c.text.size(); ++cut) {
            SCOPED_TRACE(std::string(c.file) + " cut after " + std::to_string(cut) + " bytes");
            source.files[c.file] = c.text.substr(0, cut);
            const std::string line = LoadRoom();
            // rfind with position 0 can match only at the very start, so this asks whether the
            // line begins with the prefix: 0 if it does, npos if not.
            EXPECT_EQ(line.rfind("[SceneLoader] " + std::string(c.file) + ": bad JSON at line ", 0),
                      0u)
                << line;
        }
        // Puts the whole file back before the next case. Otherwise room.json would still lack its
        // last byte while shared.json is being cut, and the error would name room.json.
        source.files[c.file] = c.text;
    }
}

TEST_F(ContentDamageTest, AnErrorInAnIncludedFileNamesThatFileItsRecordAndField) {
    // Well-formed JSON whose fault is in a value: "shader" is the number 3 where kShared gives
    // text. The line must therefore name a record and a field, not a line and column.
    source.files["shared.json"] =
        R"({"records": [{"id": "steel", "type": "Material", "fields": {"shader": 3}}]})";
    const std::string line = LoadRoom();
    EXPECT_EQ(line.rfind("[SceneLoader] shared.json: record \"steel\"", 0), 0u) << line;
    EXPECT_NE(line.find("field \"shader\""), std::string::npos) << line;
}

// Text that is not JSON, in the scene's own file or in one it includes, directly or through
// another include: the line names that file, and the line and column of the number too large or
// of the character the reader stopped at.
TEST_F(ContentDamageTest, BadJsonNamesItsFileLineAndColumnInEveryFile) {
    source.files["middle.json"] = R"({"include": ["shared.json"]})";
    struct Case {
        const char* label;
        const char* scene;  // the file loaded; it includes `file` directly or through middle.json
        const char* file;
        std::string text;
        std::string line;
    };
    // Columns count from 1 and, for a number, point at its first character, sign included. In the
    // first case the third line has three spaces, "fields": in columns 4 to 12, a space, a brace
    // at 14, "x": in 15 to 18 and a space, so 1e400 starts at column 20. For the cut literal tru,
    // column 57 is the brace found where the e was due.
    const Case cases[] = {
        {"number too large in an include", "room.json", "shared.json",
         "{\"records\": [\n  {\"id\": \"steel\", \"type\": \"Material\",\n   \"fields\": {\"x\": "
         "1e400}}]}",
         "shared.json: bad JSON at line 3, column 20: the number 1e400 is too large"},
        {"number too large in the scene's file", "room.json", "room.json",
         "{\"include\": [\"shared.json\"],\n \"objects\": [{\"name\": \"A\", \"position\": "
         "[-1e999, 0, 0]}]}",
         "room.json: bad JSON at line 2, column 41: the number -1e999 is too large"},
        {"number too large two includes down", "both.json", "shared.json",
         "{\"records\": [],\n\n\"x\": 12e3456}",
         "shared.json: bad JSON at line 3, column 6: the number 12e3456 is too large"},
        {"syntax error in an include", "room.json", "shared.json",
         "{\"records\": [\n  {\"id\": \"steel\",\n   \"type\": }]}",
         "shared.json: bad JSON at line 3, column 12: syntax error while parsing value - "
         "unexpected '}'; expected '[', '{', or a literal"},
        {"bad literal after the good files", "both.json", "both.json",
         "{\"include\": [\"room.json\", \"middle.json\"], \"objects\": tru}",
         "both.json: bad JSON at line 1, column 57: syntax error while parsing value - invalid "
         "literal; last read: '\"objects\": tru}'"},
        {"a control character in a string", "room.json", "shared.json",
         "{\"records\": [{\"id\": \"st\x1b[31meel\"}]}",
         "shared.json: bad JSON at line 1, column 24: syntax error while parsing value - invalid "
         "string: control character U+001B (ESC) must be escaped to \\u001B; last read: "
         "'\"st<U+001B>'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Restores the files a previous case may have overwritten, then breaks just the one this
        // case names. middle.json is never a case's `file`, so setting it once before the loop is
        // enough.
        source.files["both.json"] = R"({"include": ["room.json", "middle.json"]})";
        source.files["room.json"] = kRoom;
        source.files["shared.json"] = kShared;
        source.files[c.file] = c.text;
        log.Clear();
        SceneLoader loader(source);
        EXPECT_FALSE(loader.Load(scene(), c.scene));
        // The loader's own error text has no prefix; the log line is the same text after
        // "[SceneLoader] ".
        EXPECT_EQ(loader.Error().Text(), c.line);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].text, "[SceneLoader] " + c.line);
        EXPECT_EQ(scene().ObjectCount(), 0u);
    }
}

// A broken scene leaves the stored settings alone, in memory and on disk, and the content
// folder as it was.
class ContentDamageOnDiskTest : public testsupport::WorldFixture {
  protected:
    ContentDamageOnDiskTest() {
        dir = fs::temp_directory_path() /
              ("stovenic-content-damage-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name is built from the seed and the test name, so a run that was cut off may
        // have left the same folder behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        Write(dir / "content" / "good.json", kShared);
        // The collider's size is the single number 1 where kRoom gives a list of three, so the
        // file parses but its field is refused.
        Write(dir / "content" / "bad.json", R"({"include": ["good.json"], "objects": [
            {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": 1}}]}]})");
        world.SetBuildList({SceneLoader::Entry("Good", dir / "content", "good.json"),
                            SceneLoader::Entry("Bad", dir / "content", "bad.json")});
    }
    ~ContentDamageOnDiskTest() override { fs::remove_all(dir); }

    static void Write(const fs::path& path, const std::string& text) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before Write returns. Binary mode keeps the bytes exactly as given, for the
        // comparisons later on.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Returns the file's bytes unchanged, or "" if it cannot be opened.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path dir;
};

TEST_F(ContentDamageOnDiskTest, ABrokenSceneLosesNoSettingsAndTouchesNoFile) {
    const fs::path settingsPath = dir / "settings.txt";
    engine::Settings& settings = world.GetSettings();
    // The folder is new and holds no settings.txt yet, so Load has to accept a path with no file
    // behind it.
    ASSERT_TRUE(settings.Load(settingsPath.string()));
    settings.SetFloat("h", 0.5f);
    ASSERT_TRUE(settings.Save());
    // Both snapshots are taken before the broken load, as the state that must still be there after
    // it.
    const std::string savedSettings = Read(settingsPath);
    const std::string badText = Read(dir / "content" / "bad.json");

    ASSERT_TRUE(world.LoadSceneNow("Good"));
    // Drops whatever loading Good logged, so that the single entry expected below belongs to Bad.
    log.Clear();
    EXPECT_FALSE(world.LoadSceneNow("Bad"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find(
                  "bad.json: object \"Floor\", component BoxCollider, field \"size\""),
              std::string::npos)
        << log.Entries()[0].text;

    EXPECT_FLOAT_EQ(settings.GetFloat("h"), 0.5f);
    EXPECT_FALSE(settings.HasUnsavedChanges());
    // Saving again after the failed load must succeed and leave the same bytes, which would show a
    // value lost in memory as well as one lost on disk.
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(Read(settingsPath), savedSettings);
    EXPECT_EQ(Read(dir / "content" / "bad.json"), badText);
    EXPECT_EQ(Read(dir / "content" / "good.json"), kShared);

    // The game goes on: the good scene still loads after the broken one.
    EXPECT_TRUE(world.LoadSceneNow("Good"));
}

}  // namespace
