// Stored settings: the bytes are the stored text, read back at start the way each front end
// keeps it: a file read by the file storage (desktop), and a value of the browser's local
// storage read by the web build's storage (here on the in-memory browser storage).
//
// What must hold besides no crash, leak or undefined behaviour, for each of the two:
//   - a text that reads formats back to a text that reads to the very same values, and that
//     formatted text is a fixed point;
//   - a text that does not read leaves no value, and the first save keeps its bytes, exactly
//     (NULs and all), beside the copy an earlier damage left, which stays as it was;
//   - no log line shows a control character raw.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/web/LocalSettingsStorage.h"
#include "engine/io/FileSettingsStorage.h"
#include "engine/io/Settings.h"
#include "fuzz/FuzzLogSink.h"
#include "tests/support/MemoryBrowserStorage.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kEarlierCopy = "kept from an earlier damage";

// Saves sync to disk; a folder in memory keeps the run fast where there is one.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const char* chosen = std::getenv("FUZZ_TMPDIR");
        fs::path base = chosen ? fs::path(chosen)
                               : (fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                               : fs::temp_directory_path());
        fs::path dir = base / ("stovenic-fuzz-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    return folder;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

[[noreturn]] void Fail(const char* storage, const char* what) {
    std::fprintf(stderr, "settings fuzz (%s): %s\n", storage, what);
    std::abort();
}

// One way of keeping settings: how to open it, and what it holds as the newest and the earlier
// kept copy of a damaged text.
struct Keeper {
    const char* name;
    std::function<std::unique_ptr<engine::SettingsStorage>()> open;
    std::function<std::string()> newestCopy;
    std::function<std::string()> earlierCopy;
};

void CheckRoundTrip(const Keeper& keeper, const engine::Settings& settings) {
    const std::string formatted = engine::Settings::Format(settings);
    engine::Settings again;
    std::string error;
    if (!engine::Settings::Parse(formatted, again, error))
        Fail(keeper.name, "a formatted text does not read");
    if (again.Count() != settings.Count())
        Fail(keeper.name, "a formatted text reads to other keys");
    if (engine::Settings::Format(again) != formatted)
        Fail(keeper.name, "formatting is not a fixed point");
}

void CheckDamageIsKept(const Keeper& keeper, engine::Settings& settings,
                       const std::string& original) {
    if (settings.Count() != 0) Fail(keeper.name, "a damaged text left values behind");
    settings.SetFloat("h", 0.5f);
    if (!settings.Save()) Fail(keeper.name, "the save after a damaged text failed");
    if (keeper.newestCopy() != original) Fail(keeper.name, "the damaged text was not kept whole");
    if (keeper.earlierCopy() != kEarlierCopy) Fail(keeper.name, "an earlier kept copy changed");
    engine::Settings reread;
    if (!reread.Load(keeper.open()) || reread.GetFloat("h") != 0.5f)
        Fail(keeper.name, "the text saved after a damaged one does not read");
}

void Check(const Keeper& keeper, const std::string& original) {
    fuzz::DiscardingSink log;
    engine::Settings settings;
    if (settings.Load(keeper.open()))
        CheckRoundTrip(keeper, settings);
    else
        CheckDamageIsKept(keeper, settings, original);
    if (log.LinesWithRawControlCharacters() != 0)
        Fail(keeper.name, "a log line shows a control character raw");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    const fs::path path = Folder() / "settings.txt";
    std::error_code ec;
    for (const char* kept : {".corrupt", ".corrupt.2"}) fs::remove(path.string() + kept, ec);
    WriteFile(path.string() + ".corrupt", kEarlierCopy);
    WriteFile(path, original);
    Check({"file", [&] { return std::make_unique<engine::FileSettingsStorage>(path.string()); },
           [&] { return ReadFile(path.string() + ".corrupt.2"); },
           [&] { return ReadFile(path.string() + ".corrupt"); }},
          original);

    auto& values = testsupport::MemoryBrowserStorage::Values();
    values.clear();
    const web::LocalSettingsStorage browser;
    values[browser.CorruptKey()] = kEarlierCopy;
    values[browser.Key()] = original;
    Check({"browser", [] { return std::make_unique<web::LocalSettingsStorage>(); },
           [&] { return values[browser.CorruptKey() + ".2"]; },
           [&] { return values[browser.CorruptKey()]; }},
          original);
    return 0;
}
