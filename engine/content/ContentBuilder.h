#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentIds.h"
#include "engine/content/ContentSource.h"

namespace engine {

class ContentStore;
class GameObject;
class Object;
class Scene;
class Transform;
class TypeInfo;

// One load of a content file into a scene, in two passes. The first makes every record, object
// and component the files name and registers their ids; the second reads the authored fields,
// so a reference may point at something written later in the file, and checks the required ones.
// The caller holds the scene's build open, so no creation step runs before every field is set.
class ContentBuilder {
  public:
    using Json = nlohmann::json;
    // Deeper hierarchies are refused rather than risk the stack.
    static constexpr int kMaxDepth = 64;

    ContentBuilder(Scene& scene, const ContentSource& source, ContentError& error)
        : scene_(scene), source_(source), error_(error) {}

    // `text` is the file's contents when given; otherwise the file is read from the source.
    bool Build(std::string_view fileName, const std::string* text);
    // Whether the files gave the scene any object (templates and records alone make none).
    bool MadeSceneObjects() const { return sceneObjects_ > 0; }

  private:
    struct File {
        std::string name;
        std::unique_ptr<Json> json;
    };
    // Something whose authored fields are read in the second pass.
    struct PendingFields {
        Object* target;
        const TypeInfo* type;
        const Json* fields;  // nullptr: nothing authored, only the required check
        const File* file;
        std::string where;
    };

    bool Fail(const File* file, std::string where, std::string field, std::string message);
    bool AddFile(const std::string& name, const std::string* text, const File* includedBy);
    bool CheckTopLevel(const File& file);
    bool CreateRecords(const File& file);
    bool CreateObjects(const File& file, const char* key, Transform* parent);
    bool CreateObject(const File& file, const Json& spec, Transform* parent,
                      const std::string& parentPath, bool isTemplate, int depth);
    bool ReadTransform(const File& file, const Json& spec, GameObject& go,
                       const std::string& where);
    bool CreateComponent(const File& file, const Json& spec, GameObject& go,
                         const std::string& objectWhere, const std::string& objectLabel);
    bool AddId(const File& file, const std::string& where, const Json& idValue,
               ContentIds::Entry entry);
    bool ReadFields(const PendingFields& pending);

    Scene& scene_;
    const ContentSource& source_;
    ContentError& error_;
    std::vector<std::unique_ptr<File>> files_;  // includes before the files that name them
    std::vector<std::string> reading_;  // files whose includes are being read, outermost first
    std::vector<PendingFields> pending_;
    ContentIds ids_;
    ContentStore* store_ = nullptr;
    std::size_t sceneObjects_ = 0;
};

}  // namespace engine
