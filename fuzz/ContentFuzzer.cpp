// Content files: the bytes are a scene file and up to two files it may include, loaded through
// the world's build list as the game loads its scenes, with every game type registered. The
// parts are split at lines "@@@": the first is the scene file "fuzzed.json", the others are
// "a.json" and "b.json"; any other include is read from the real content folder. A scene that
// loads runs a few frames, so the game's creation and enable steps and its first frames see
// whatever the files authored.
//
// What must hold: no crash, leak or undefined behaviour; a file set that does not load leaves an
// empty scene and exactly one error line, which names a file that was there to read; when that
// line says bad JSON, the file it names is indeed not JSON, and the line and column it gives lie
// inside that file. No log line shows a control character raw.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/content/ContentDirectory.h"
#include "engine/content/JsonText.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"
#include "fuzz/FuzzLogSink.h"

namespace {

constexpr int kFramesAfterLoad = 4;
constexpr std::string_view kSplit = "\n@@@\n";
constexpr const char* kSceneFile = "fuzzed.json";
constexpr const char* kIncludedFiles[] = {"a.json", "b.json"};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "content fuzz: %s\n", what.c_str());
    std::abort();
}

// The fuzzed files in memory, before the real content folder.
class FuzzedFiles : public engine::ContentSource {
  public:
    FuzzedFiles() : content_(STOVENIC_CONTENT_DIR) {}

    std::map<std::string, std::string> files;

    bool Read(std::string_view name, std::string& text, std::string& error) const override {
        if (auto it = files.find(std::string(name)); it != files.end()) {
            text = it->second;
            return true;
        }
        return content_.Read(name, text, error);
    }

  private:
    engine::ContentDirectory content_;
};

// Splits the input into the scene file and the included ones.
void SplitInput(std::string_view input, FuzzedFiles& source, std::string& scene) {
    std::size_t cut = input.find(kSplit);
    scene = std::string(input.substr(0, cut));
    for (const char* name : kIncludedFiles) {
        if (cut == std::string_view::npos) return;
        input.remove_prefix(cut + kSplit.size());
        cut = input.find(kSplit);
        source.files[name] = std::string(input.substr(0, cut));
    }
}

// The error line's file exists among the inputs or in the content folder; a JSON fault is in
// a file that is not JSON, at a place inside it.
void CheckBlame(const engine::ContentError& error, const FuzzedFiles& source,
                const std::string& scene) {
    std::string text;
    std::string why;
    if (error.file == kSceneFile)
        text = scene;
    else if (!source.Read(error.file, text, why))
        Fail("the error names a file that was not there: " + error.file);
    constexpr std::string_view kBadJson = "bad JSON at line ";
    if (error.message.rfind(kBadJson, 0) != 0) return;
    if (engine::JsonText::Json::accept(text))
        Fail("bad JSON blamed on " + error.file + ", which is JSON: " + error.message);
    std::size_t line = 0, column = 0;
    if (std::sscanf(error.message.c_str() + kBadJson.size(), "%zu, column %zu", &line, &column) !=
        2)
        Fail("a JSON fault without its line and column: " + error.message);
    std::size_t lineStart = 0;
    for (std::size_t l = 1; l < line; ++l) {
        lineStart = text.find('\n', lineStart);
        if (lineStart == std::string::npos) Fail("a JSON fault past the file's last line");
        ++lineStart;
    }
    const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    if (column < 1 || column > lineEnd - lineStart + 1)
        Fail("a JSON fault past the end of its line: " + error.message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedFiles source;
    std::string scene;
    SplitInput(std::string_view(reinterpret_cast<const char*>(data), size), source, scene);

    fuzz::DiscardingSink sink;
    engine::ManualClock clock;
    engine::World world(clock);
    bool built = false;
    engine::ContentError error;
    world.SetBuildList({{"Fuzzed", [&](engine::Scene& s) {
                             engine::SceneLoader loader(source);
                             built = loader.LoadText(s, kSceneFile, scene);
                             error = loader.Error();
                             return built;
                         }}});
    const bool loaded = world.LoadSceneNow("Fuzzed");
    if (loaded != built) std::abort();
    if (sink.LinesWithRawControlCharacters() != 0) Fail("a log line shows a control character raw");
    if (!loaded) {
        // A refused file: one line says why, and nothing of it is kept.
        if (sink.Errors() != 1 || world.GetScene().ObjectCount() != 0) {
            std::fprintf(stderr, "refused file: %d error lines, %zu objects left\n", sink.Errors(),
                         world.GetScene().ObjectCount());
            std::abort();
        }
        CheckBlame(error, source, scene);
        return 0;
    }
    for (int frame = 1; frame <= kFramesAfterLoad; ++frame) {
        clock.Set(frame / 60.0);
        world.Frame();
    }
    return 0;
}
