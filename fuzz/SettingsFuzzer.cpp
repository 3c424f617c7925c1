// The stored-settings file: the bytes are written to a settings file and read back by the file
// storage, as the front ends load it at start.
//
// What must hold besides no crash, leak or undefined behaviour:
//   - a file that reads formats back to a file that reads to the very same values, and that
//     formatted text is a fixed point;
//   - a file that does not read leaves no value, and the first save keeps its bytes, exactly,
//     as "<path>.corrupt" next to the new file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/io/Settings.h"
#include "fuzz/FuzzLogSink.h"

namespace {

namespace fs = std::filesystem;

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

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "settings fuzz: %s\n", what);
    std::abort();
}

void CheckRoundTrip(const engine::Settings& settings) {
    const std::string formatted = engine::Settings::Format(settings);
    engine::Settings again;
    std::string error;
    if (!engine::Settings::Parse(formatted, again, error)) Fail("a formatted file does not read");
    if (again.Count() != settings.Count()) Fail("a formatted file reads to other keys");
    if (engine::Settings::Format(again) != formatted) Fail("formatting is not a fixed point");
}

void CheckCorruptFileIsKept(engine::Settings& settings, const fs::path& path,
                            const std::string& original) {
    if (settings.Count() != 0) Fail("a corrupt file left values behind");
    settings.SetFloat("h", 0.5f);
    if (!settings.Save()) Fail("the save after a corrupt file failed");
    if (ReadFile(path.string() + ".corrupt") != original) Fail("the corrupt text was not kept");
    engine::Settings reread;
    if (!reread.Load(path.string()) || reread.GetFloat("h") != 0.5f)
        Fail("the file saved after a corrupt one does not read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    const fs::path path = Folder() / "settings.txt";
    std::error_code ec;
    fs::remove(path.string() + ".corrupt", ec);
    WriteFile(path, original);

    fuzz::DiscardingSink sink;
    engine::Settings settings;
    if (settings.Load(path.string()))
        CheckRoundTrip(settings);
    else
        CheckCorruptFileIsKept(settings, path, original);
    return 0;
}
