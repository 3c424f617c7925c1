/*
 * Runs a content build between the scene's BeginBuild and EndBuild, and makes build-list entries
 * that do the same when they are called. Load and LoadText differ only in the text pointer they
 * hand to Run, where null means that the text is not given. Entries scans a folder and makes its
 * list through Entry.
 */
#include "engine/content/SceneLoader.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentDirectory.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

bool SceneLoader::Load(Scene& scene, std::string_view fileName) {
    return Run(scene, fileName, nullptr);
}

bool SceneLoader::LoadText(Scene& scene, std::string_view fileName, const std::string& text) {
    return Run(scene, fileName, &text);
}

bool SceneLoader::Run(Scene& scene, std::string_view fileName, const std::string* text) {
    scene.BeginBuild();
    bool ok = false;
    bool empty = false;
    {
        ContentBuilder builder(scene, source_, error_);
        ok = builder.Build(fileName, text);
        // Stays false on failure, so a broken file logs its error without the warning about an
        // empty scene.
        empty = ok && !builder.MadeSceneObjects();
    }
    // Half a scene is worse than none: nothing of a broken file is kept.
    if (!ok) scene.UnloadAll();
    // Reached on success and failure alike, so BeginBuild is matched. It must follow the unload,
    // or the steps held back during the build could run on a half-built scene.
    scene.EndBuild();
    if (!ok) Log::Error("[SceneLoader] ", error_.Text());
    // Legal, but a scene that shows nothing is almost surely not what the file meant.
    if (empty)
        Log::Warning("[SceneLoader] ", TextFormat::Printable(fileName),
                     ": the scene has no objects (its files list none under \"objects\"); it "
                     "loads empty");
    return ok;
}

SceneEntry SceneLoader::Entry(std::string sceneName, std::filesystem::path contentDir,
                              std::string fileName) {
    // Shared because the callback must be copyable and SceneLoader keeps only a reference to its
    // source; the capture keeps the directory alive for as long as the entry.
    auto directory = std::make_shared<ContentDirectory>(std::move(contentDir));
    return {std::move(sceneName), [directory, fileName = std::move(fileName)](Scene& scene) {
                SceneLoader loader(*directory);
                return loader.Load(scene, fileName);
            }};
}

std::vector<SceneEntry> SceneLoader::Entries(const std::filesystem::path& contentDir,
                                             std::string_view folder, std::string_view ending) {
    std::vector<std::string> names;
    std::error_code ec;
    // With `ec` passed, a failure to open or advance ends the loop instead of throwing; names
    // found before it are kept.
    for (std::filesystem::directory_iterator it(contentDir / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Strictly longer than the ending, so that no scene gets an empty name.
        if (name.size() > ending.size() && name.ends_with(ending) &&
            ContentDirectory::IsSafeName(name))
            names.push_back(name);
    }
    // Directory iteration has no set order; sorting by bytes makes the list the same on each run,
    // with "B" before "a".
    std::sort(names.begin(), names.end());
    std::vector<SceneEntry> entries;
    // With folder "levels" and ending ".kitchen", the file "a.kitchen" becomes scene "a", read
    // from "levels/a.kitchen".
    for (const std::string& name : names)
        entries.push_back(Entry(name.substr(0, name.size() - ending.size()), contentDir,
                                std::string(folder) + "/" + name));
    return entries;
}

}  // namespace engine
