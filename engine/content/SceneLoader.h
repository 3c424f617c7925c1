#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentSource.h"
#include "engine/world/World.h"

namespace engine {

class Scene;

// Builds a scene from a content file. The file is one JSON object:
//
//   {
//     "include":   ["records.json"],                       files read first (optional)
//     "records":   [{"id": "onion", "type": "IngredientData", "fields": {...}}],
//     "objects":   [{"id": "chef1", "name": "Chef1", "tag": "Player", "active": true,
//                    "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z] or
//                    s, "components": [{"type": "PlayerController", "id": "chef1.pc", "enabled":
//                    true,
//                                    "fields": {"dashForce": 8, "inputController": "input"}}],
//                    "children": [...objects...]}],
//     "templates": [...objects...]                          cloned later with Scene::Instantiate
//   }
//
// Every key but an object's name (or id) and a component's or record's type is optional, and an
// unknown key is an error. Fields are a registered type's authored fields by name. References
// are ids; objects, components and records share one id space, and how an id resolves for a
// reference field is written in ContentIds.h. Include names are relative to the content folder.
//
// Records are owned by the scene's ContentStore; templates are built under its inactive object,
// so they are never created or enabled but clone as authored (a clone copies the template's own
// active flag, and references inside a template point at the clone's parts).
//
// Everything is built inside one scene build, so creation and enable steps run only after every
// field and reference is set. A broken file (bad JSON, unknown type, key or field, a value of the
// wrong type, a dangling or missing required reference, a duplicate id) loads nothing: the scene
// is emptied and one error line names the file, the object or record, and the field.
class SceneLoader {
  public:
    explicit SceneLoader(const ContentSource& source) : source_(source) {}

    bool Load(Scene& scene, std::string_view fileName);
    // As Load, with the file's text given (its includes still come from the source).
    bool LoadText(Scene& scene, std::string_view fileName, const std::string& text);
    const ContentError& Error() const { return error_; }

    // A build-list entry: the scene `sceneName` is the file `fileName` of `contentDir`. Scene
    // names reach files only through entries made here.
    static SceneEntry Entry(std::string sceneName, std::filesystem::path contentDir,
                            std::string fileName);

    // One entry for every file of `folder` (inside `contentDir`) whose name ends in `ending`,
    // named after the file without the ending, in the order of their names. An unreadable or
    // missing folder gives none.
    static std::vector<SceneEntry> Entries(const std::filesystem::path& contentDir,
                                           std::string_view folder, std::string_view ending);

  private:
    bool Run(Scene& scene, std::string_view fileName, const std::string* text);

    const ContentSource& source_;
    ContentError error_;
};

}  // namespace engine
