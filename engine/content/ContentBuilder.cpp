/*
 * Loads a content file and its includes into a scene. Build drives the stages in order: files_
 * keeps the parsed JSON, ids_ maps each id to what was created for it, and pending_ queues the
 * targets whose fields are still to be read. The queue holds bare pointers into the JSON and the
 * File entries, so files_ must stay untouched until ReadFields has gone through it. A failing step
 * reports through Fail, and the first failure ends the load; objects created before it stay in the
 * scene, as nothing here takes them back.
 */
#include "engine/content/ContentBuilder.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

#include "engine/content/ContentDirectory.h"
#include "engine/content/ContentFormats.h"
#include "engine/content/ContentStore.h"
#include "engine/content/JsonText.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

using Json = ContentBuilder::Json;

std::string Quoted(std::string_view s) {
    std::string quoted;  // appended, not `"\"" + string`: GCC 12 warns falsely on that form
    quoted.reserve(s.size() + 2);
    return quoted.append(1, '"').append(s).append(1, '"');
}

// The first key of `spec` that is not one of `allowed`, or nullptr.
const std::string* UnknownKey(const Json& spec, std::initializer_list<std::string_view> allowed) {
    // key() throws on anything but an object, so callers check the JSON's kind first. The returned
    // pointer refers to the key inside `spec` and lasts only as long as that JSON.
    for (auto it = spec.begin(); it != spec.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) return &it.key();
    return nullptr;
}

std::string TypeNameOf(const Json& v) {
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "true or false";
    // Asked before is_number(), which is true for whole numbers as well.
    if (v.is_number_integer()) return "a whole number";
    if (v.is_number()) return "a fractional number";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

}  // namespace

// The result is false in every case, so a caller can report and leave in one statement. The file's
// name is copied, which lets callers pass a File that lives only on their stack.
bool ContentBuilder::Fail(const File* file, std::string where, std::string field,
                          std::string message) {
    error_.file = file ? file->name : std::string();
    error_.where = std::move(where);
    error_.field = std::move(field);
    error_.message = std::move(message);
    return false;
}

bool ContentBuilder::Build(std::string_view fileName, const std::string* text) {
    // Only the error is reset. files_, ids_ and pending_ keep what they hold, so a builder serves
    // a single load.
    error_ = {};
    try {
        if (!AddFile(std::string(fileName), text, nullptr)) return false;
        for (const auto& f : files_)
            if (!CheckTopLevel(*f)) return false;

        // Records go into this object's store and templates are parented to its transform, so it
        // has to exist before the creation loops run.
        GameObject* holder = scene_.CreateObject(ContentStore::kObjectName);
        holder->SetActive(false);
        store_ = holder->AddComponent<ContentStore>();

        // Records first, then scene objects, then templates, so a name search meets the scene's
        // objects before any template of the same name.
        for (const auto& f : files_)
            if (!CreateRecords(*f)) return false;
        for (const auto& f : files_)
            if (!CreateObjects(*f, "objects", nullptr)) return false;
        for (const auto& f : files_)
            if (!CreateObjects(*f, "templates", holder->transform())) return false;
        for (const PendingFields& p : pending_)
            if (!ReadFields(p)) return false;
        // The store learns the ids only after every field has been read and every required one
        // found.
        ids_.ForEach([this](const std::string& id, const ContentIds::Entry& e) {
            store_->SetId(id, e.target);
        });
        return true;
    } catch (const std::exception& e) {
        // Nothing known throws once the files are read; whatever did is put on the scene's file.
        File scene{std::string(fileName), nullptr};
        return Fail(&scene, "", "", std::string("could not be loaded: ") + e.what());
    }
}

// Reads depth first and adds a file to files_ once its includes are in. If a includes b and c, and
// b includes c, the order is c, b, a, and the second request for c ends at the first loop.
bool ContentBuilder::AddFile(const std::string& name, const std::string* text,
                             const File* includedBy) {
    for (const auto& f : files_)
        if (f->name == name) return true;  // a shared include, already read
    // A name in reading_ but not yet in files_ is still waiting for its own includes, so meeting
    // it again means a cycle. With a including b and b including a, the message ends in "a -> b ->
    // a".
    if (std::find(reading_.begin(), reading_.end(), name) != reading_.end()) {
        std::string chain;
        for (const std::string& r : reading_) chain += r + " -> ";
        return Fail(includedBy, "", "include", "include cycle: " + chain + name);
    }
    std::string contents;
    if (!text) {
        std::string why;
        if (!source_.Read(name, contents, why)) {
            // An unreadable include is blamed on the file that names it, where the author has to
            // look; the first file can only be blamed on itself.
            if (includedBy) return Fail(includedBy, "", "include", why);
            File missing{name, nullptr};
            return Fail(&missing, "", "", why);
        }
        text = &contents;
    }
    auto file = std::make_unique<File>();
    file->name = name;
    // Text handed in by the caller has not been through source_.Read, so the size limit is applied
    // here for both routes.
    if (text->size() > ContentSource::kMaxFileBytes)
        return Fail(file.get(), "", "", ContentSource::TooLarge(text->size()));
    file->json = std::make_unique<Json>();
    if (const ContentFormats::Translate* translate = ContentFormats::Find(name)) {
        ContentError why;
        // The translator's place and field are kept, but the error is put under this file's name.
        if (!(*translate)(name, *text, source_, *file->json, why))
            return Fail(file.get(), std::move(why.where), std::move(why.field),
                        std::move(why.message));
    } else {
        std::string why;
        if (!JsonText::Parse(*text, *file->json, why)) return Fail(file.get(), "", "", why);
    }
    const Json& root = *file->json;
    // CheckTopLevel walks the root's keys, which only an object has.
    if (!root.is_object()) return Fail(file.get(), "", "", "the file must hold one JSON object");
    if (auto it = root.find("include"); it != root.end()) {
        if (!it->is_array())
            return Fail(file.get(), "", "include", "expected a list of file names");
        // Must be in place before the recursion below, or a cycle would go unnoticed and recurse
        // without end. The failing returns leave the name on the list, since they end the whole
        // load.
        reading_.push_back(name);
        for (const Json& inc : *it) {
            if (!inc.is_string())
                return Fail(file.get(), "", "include", "expected a list of file names");
            // Turns away names such as "../a.json" or "/a.json" before they are used.
            if (!ContentDirectory::IsSafeName(inc.get<std::string>()))
                return Fail(file.get(), "", "include",
                            Quoted(inc.get<std::string>()) +
                                " is not a plain file name inside the content folder");
            // Includes come from the source even when the first file was given as text.
            if (!AddFile(inc.get<std::string>(), nullptr, file.get())) return false;
        }
        reading_.pop_back();
    }
    // Each File has its own allocation, so the File pointers kept in pending_ survive the growth
    // of this vector.
    files_.push_back(std::move(file));
    return true;
}

// Runs over all the files before the scene is touched, so a misspelt key such as "object" is
// reported with nothing created yet. A missing list is fine.
bool ContentBuilder::CheckTopLevel(const File& file) {
    const Json& root = *file.json;
    if (const std::string* key = UnknownKey(root, {"include", "records", "templates", "objects"}))
        return Fail(&file, "", *key, "unknown key (expected include, records, templates, objects)");
    for (const char* list : {"records", "templates", "objects"})
        if (auto it = root.find(list); it != root.end() && !it->is_array())
            return Fail(&file, "", list, "expected a list");
    return true;
}

// Records, objects and components of all files share one set of ids, so a record and an object
// cannot both be called "door".
bool ContentBuilder::AddId(const File& file, const std::string& where, const Json& idValue,
                           ContentIds::Entry entry) {
    if (!idValue.is_string() || idValue.get<std::string>().empty())
        return Fail(&file, where, "id", "expected a non-empty string");
    const std::string id = idValue.get<std::string>();
    if (const ContentIds::Entry* first = ids_.Get(id))
        return Fail(&file, where, "id",
                    "duplicate id " + Quoted(id) + " (first given to " + first->where + " in " +
                        first->file + ")");
    // Records leave this empty and take the caller's description. Objects and components bring a
    // label without the "(id ...)" part, as the duplicate message already quotes the id.
    if (entry.where.empty()) entry.where = where;
    entry.file = file.name;
    ids_.Add(id, std::move(entry));
    return true;
}

bool ContentBuilder::CreateRecords(const File& file) {
    auto list = file.json->find("records");
    if (list == file.json->end()) return true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& spec = (*list)[i];
        // The description sharpens as more is known: `record 0`, then `record "sword"`, then
        // `record "sword" (Item)`, so each error names the record as well as it can at that point.
        std::string where = "record " + std::to_string(i);
        if (!spec.is_object()) return Fail(&file, where, "", "expected an object");
        auto id = spec.find("id");
        if (id != spec.end() && id->is_string()) where = "record " + Quoted(id->get<std::string>());
        if (const std::string* key = UnknownKey(spec, {"id", "type", "fields"}))
            return Fail(&file, where, *key, "unknown key (expected id, type, fields)");
        if (id == spec.end()) return Fail(&file, where, "id", "a record needs an id");
        auto type = spec.find("type");
        if (type == spec.end() || !type->is_string())
            return Fail(&file, where, "type", "expected a record type name");
        const TypeInfo* info = TypeRegistry::Find(type->get<std::string>());
        if (!info)
            return Fail(&file, where, "type",
                        "unknown record type " + Quoted(type->get<std::string>()));
        // The registry finds component types too, so a known name alone is not enough.
        if (info->GetKind() != TypeInfo::Kind::Record || !info->CanCreateRecord())
            return Fail(&file, where, "type", Quoted(info->Name()) + " is not a record type");
        where += " (" + info->Name() + ")";
        auto fields = spec.find("fields");
        if (fields != spec.end() && !fields->is_object())
            return Fail(&file, where, "fields", "expected an object");
        Object* record = store_->AddRecord(info->CreateRecord());
        if (!AddId(file, where, *id, {ContentIds::Kind::Record, record, nullptr, {}, {}}))
            return false;
        // Queued even without fields, because the required check has to run for it too.
        pending_.push_back({record, info, fields == spec.end() ? nullptr : &*fields, &file, where});
    }
    return true;
}

bool ContentBuilder::CreateObjects(const File& file, const char* key, Transform* parent) {
    auto list = file.json->find(key);
    if (list == file.json->end()) return true;
    // Without a parent the list is the scene's own. Only its top-level entries are counted, which
    // is enough to tell whether there are any.
    if (!parent) sceneObjects_ += list->size();
    for (const Json& spec : *list)
        if (!CreateObject(file, spec, parent, "", parent != nullptr, 0)) return false;
    return true;
}

// Creates one object, then its components, then its children by recursion. `parentPath` serves the
// messages alone: a child "Lamp" of "Room" is reported as "Room/Lamp". `isTemplate` passes down
// unchanged and affects only the wording.
bool ContentBuilder::CreateObject(const File& file, const Json& spec, Transform* parent,
                                  const std::string& parentPath, bool isTemplate, int depth) {
    const char* kind = isTemplate ? "template " : "object ";
    const std::string under = parentPath.empty() ? std::string() : " under " + Quoted(parentPath);
    if (!spec.is_object())
        return Fail(&file, kind + std::string("entry") + under, "", "expected an object");

    auto id = spec.find("id");
    auto name = spec.find("name");
    std::string objectName;
    if (name != spec.end()) {
        if (!name->is_string())
            return Fail(&file, kind + std::string("entry") + under, "name", "expected a string");
        objectName = name->get<std::string>();
    } else if (id != spec.end() && id->is_string()) {
        // An object without a name is called by its id.
        objectName = id->get<std::string>();
    } else {
        return Fail(&file, kind + std::string("entry") + under, "name",
                    "an object needs a name or an id");
    }
    const std::string path = parentPath.empty() ? objectName : parentPath + "/" + objectName;
    std::string where = kind + Quoted(path);
    if (id != spec.end() && id->is_string()) where += " (id " + id->get<std::string>() + ")";

    if (const std::string* key = UnknownKey(spec, {"id", "name", "tag", "active", "position",
                                                   "rotation", "scale", "children", "components"}))
        return Fail(&file, where, *key,
                    "unknown key (expected id, name, tag, active, position, rotation, scale, "
                    "children, components)");

    // The parent is given at creation, before ReadTransform sets the local position, rotation and
    // scale that are relative to it.
    GameObject* go = scene_.CreateObject(objectName, parent);
    if (id != spec.end() &&
        !AddId(file, where, *id, {ContentIds::Kind::Object, go, go, kind + Quoted(path), {}}))
        return false;
    if (auto tag = spec.find("tag"); tag != spec.end()) {
        if (!tag->is_string()) return Fail(&file, where, "tag", "expected a string");
        go->SetTag(tag->get<std::string>());
    }
    if (auto active = spec.find("active"); active != spec.end()) {
        if (!active->is_boolean()) return Fail(&file, where, "active", "expected true or false");
        go->SetActive(active->get<bool>());
    }
    if (!ReadTransform(file, spec, *go, where)) return false;

    if (auto components = spec.find("components"); components != spec.end()) {
        if (!components->is_array()) return Fail(&file, where, "components", "expected a list");
        for (const Json& c : *components)
            if (!CreateComponent(file, c, *go, where, kind + Quoted(path))) return false;
    }
    if (auto children = spec.find("children"); children != spec.end()) {
        if (!children->is_array()) return Fail(&file, where, "children", "expected a list");
        // Top-level objects have depth 0, so with a limit of 64 the deepest allowed depth is 63.
        // An object there may still carry an empty list.
        if (depth + 1 >= kMaxDepth && !children->empty())
            return Fail(&file, where, "children",
                        "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        for (const Json& child : *children)
            if (!CreateObject(file, child, go->transform(), path, isTemplate, depth + 1))
                return false;
    }
    return true;
}

// Transform values are read at once rather than queued. A key that is absent leaves that part as
// creation set it.
bool ContentBuilder::ReadTransform(const File& file, const Json& spec, GameObject& go,
                                   const std::string& where) {
    Transform* t = go.transform();
    std::string why;
    if (auto p = spec.find("position"); p != spec.end()) {
        Vec3 v;
        if (!FieldCodec<Vec3>::Read(v, *p, ids_, why)) return Fail(&file, where, "position", why);
        t->SetLocalPosition(v);
    }
    if (auto r = spec.find("rotation"); r != spec.end()) {
        Quat q;
        if (!FieldCodec<Quat>::Read(q, *r, ids_, why)) return Fail(&file, where, "rotation", why);
        t->SetLocalRotation(q);
    }
    if (auto s = spec.find("scale"); s != spec.end()) {
        Vec3 v;
        // One number scales all axes alike: 2 becomes (2, 2, 2).
        if (s->is_number()) {
            const float k = s->get<float>();
            v = {k, k, k};
        } else if (!FieldCodec<Vec3>::Read(v, *s, ids_, why)) {
            return Fail(&file, where, "scale", why + " or one number");
        }
        t->SetLocalScale(v);
    }
    return true;
}

// `objectWhere` describes the owner in errors and may include its id; `objectLabel` is the shorter
// form kept with a registered id. Until the type is known to be a component, errors point at the
// owner's `components` list; after that they point at the component itself, apart from an unknown
// key, which is checked earlier.
bool ContentBuilder::CreateComponent(const File& file, const Json& spec, GameObject& go,
                                     const std::string& objectWhere,
                                     const std::string& objectLabel) {
    if (!spec.is_object())
        return Fail(&file, objectWhere, "components", "expected a list of objects");
    auto type = spec.find("type");
    if (type == spec.end() || !type->is_string())
        return Fail(&file, objectWhere, "components", "a component needs a \"type\" name");
    const std::string typeName = type->get<std::string>();
    std::string where = objectWhere + ", component " + typeName;
    auto id = spec.find("id");
    if (id != spec.end() && id->is_string()) where += " (id " + id->get<std::string>() + ")";
    if (const std::string* key = UnknownKey(spec, {"type", "id", "enabled", "fields"}))
        return Fail(&file, where, *key, "unknown key (expected type, id, enabled, fields)");

    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info)
        return Fail(&file, objectWhere, "components", "unknown component type " + Quoted(typeName));
    if (info->GetKind() != TypeInfo::Kind::Component || !info->CanCreate())
        return Fail(&file, objectWhere, "components",
                    Quoted(typeName) + " is not a component type");
    auto fields = spec.find("fields");
    if (fields != spec.end() && !fields->is_object())
        return Fail(&file, where, "fields", "expected an object");
    auto enabled = spec.find("enabled");
    if (enabled != spec.end() && !enabled->is_boolean())
        return Fail(&file, where, "enabled", "expected true or false");

    // The type, `fields` and `enabled` have been checked by now, so none of those errors leaves a
    // component behind on the object.
    Component* c = info->CreateOn(go);
    if (enabled != spec.end()) c->SetEnabled(enabled->get<bool>());
    // Reads like `Light on object "Room/Lamp"`, for a later duplicate-id message.
    const std::string label = typeName + " on " + objectLabel;
    if (id != spec.end() &&
        !AddId(file, where, *id, {ContentIds::Kind::Component, c, &go, label, {}}))
        return false;
    pending_.push_back({c, info, fields == spec.end() ? nullptr : &*fields, &file, where});
    return true;
}

// Reads the authored fields into the target first and checks the required ones afterwards, since
// the authored values are what may satisfy them.
bool ContentBuilder::ReadFields(const PendingFields& p) {
    if (p.fields) {
        // nlohmann::json keeps object keys sorted, so fields are set in key order, not as written,
        // and of several bad ones the first in that order is reported.
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const FieldInfo* field = p.type->FindField(it.key());
            if (!field)
                return Fail(p.file, p.where, it.key(), "no such field on " + p.type->Name());
            std::string why;
            if (!field->Read(*p.target, it.value(), ids_, why)) {
                // Only a message about the wrong kind of value gains the ending: "expected a
                // string" becomes "expected a string, got a whole number". Other messages stay as
                // they are.
                if (why.rfind("expected", 0) == 0) why += ", got " + TypeNameOf(it.value());
                return Fail(p.file, p.where, it.key(), why);
            }
        }
    }
    bool ok = true;
    p.type->ForEachField([&](const FieldInfo& field) {
        // The walk goes on after a failure, so `ok` keeps later fields from overwriting the first
        // error. IsSet asks the target rather than the JSON, so what counts is the value it ended
        // up with.
        if (ok && field.Required() && !field.IsSet(*p.target))
            ok = Fail(p.file, p.where, field.Name(), "required, but not given");
    });
    return ok;
}

}  // namespace engine
