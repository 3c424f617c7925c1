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

class MemorySource : public engine::ContentSource {
  public:
    std::map<std::string, std::string> files;
    bool Read(std::string_view name, std::string& text, std::string& error) const override {
        auto it = files.find(std::string(name));
        if (it == files.end()) return error = "cannot find " + std::string(name), false;
        text = it->second;
        return true;
    }
};

const char* kShared = R"({"records": [
  {"id": "steel", "type": "Material", "fields": {"name": "Steel", "shader": "lit"}}
]})";

const char* kRoom = R"({"include": ["shared.json"],
  "objects": [
    {"id": "floor", "name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}],
     "children": [{"name": "Counter", "components": [{"type": "BoxCollider"}]}]}
  ]
})";

class ContentDamageTest : public testsupport::WorldFixture {
  protected:
    ContentDamageTest() {
        source.files["shared.json"] = kShared;
        source.files["room.json"] = kRoom;
    }

    // Loads room.json; the error line the load wrote, or "" when it loaded.
    std::string LoadRoom() {
        log.Clear();
        SceneLoader loader(source);
        if (loader.Load(scene(), "room.json")) return "";
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(scene().ObjectCount(), 0u) << "nothing of a broken load is kept";
        return log.Entries().empty() ? "" : log.Entries()[0].text;
    }

    MemorySource source;
};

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
        for (std::size_t cut = 0; cut < c.text.size(); ++cut) {
            SCOPED_TRACE(std::string(c.file) + " cut after " + std::to_string(cut) + " bytes");
            source.files[c.file] = c.text.substr(0, cut);
            const std::string line = LoadRoom();
            EXPECT_EQ(line.rfind("[SceneLoader] " + std::string(c.file) + ": bad JSON: ", 0), 0u)
                << line;
        }
        source.files[c.file] = c.text;
    }
}

TEST_F(ContentDamageTest, AnErrorInAnIncludedFileNamesThatFileItsRecordAndField) {
    source.files["shared.json"] =
        R"({"records": [{"id": "steel", "type": "Material", "fields": {"shader": 3}}]})";
    const std::string line = LoadRoom();
    EXPECT_EQ(line.rfind("[SceneLoader] shared.json: record \"steel\"", 0), 0u) << line;
    EXPECT_NE(line.find("field \"shader\""), std::string::npos) << line;

    source.files["shared.json"] = "{\"records\": [\n  {\"id\": \"steel\",\n   \"type\": }]}";
    EXPECT_NE(LoadRoom().find("shared.json: bad JSON: parse error at line 3"), std::string::npos);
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
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        Write(dir / "content" / "good.json", kShared);
        Write(dir / "content" / "bad.json", R"({"include": ["good.json"], "objects": [
            {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": 1}}]}]})");
        world.SetBuildList({SceneLoader::Entry("Good", dir / "content", "good.json"),
                            SceneLoader::Entry("Bad", dir / "content", "bad.json")});
    }
    ~ContentDamageOnDiskTest() override { fs::remove_all(dir); }

    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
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
    ASSERT_TRUE(settings.Load(settingsPath.string()));
    settings.SetFloat("h", 0.5f);
    ASSERT_TRUE(settings.Save());
    const std::string savedSettings = Read(settingsPath);
    const std::string badText = Read(dir / "content" / "bad.json");

    ASSERT_TRUE(world.LoadSceneNow("Good"));
    log.Clear();
    EXPECT_FALSE(world.LoadSceneNow("Bad"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find(
                  "bad.json: object \"Floor\", component BoxCollider, field \"size\""),
              std::string::npos)
        << log.Entries()[0].text;

    EXPECT_FLOAT_EQ(settings.GetFloat("h"), 0.5f);
    EXPECT_FALSE(settings.HasUnsavedChanges());
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(Read(settingsPath), savedSettings);
    EXPECT_EQ(Read(dir / "content" / "bad.json"), badText);
    EXPECT_EQ(Read(dir / "content" / "good.json"), kShared);

    // The game goes on: the good scene still loads after the broken one.
    EXPECT_TRUE(world.LoadSceneNow("Good"));
}

}  // namespace
