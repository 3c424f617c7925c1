/*
 * Answers lookups by id through weak handles, while records are owned outright and stay until the
 * store goes.
 */
#include "engine/content/ContentStore.h"

#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

ContentStore* ContentStore::Of(const Scene& scene) {
    std::vector<ContentStore*> stores;
    scene.FindAll(stores);
    return stores.empty() ? nullptr : stores.front();
}

Object* ContentStore::Find(std::string_view id) const {
    auto it = ids_.find(std::string(id));
    return it == ids_.end() ? nullptr : it->second.Get();
}

GameObject* ContentStore::FindTemplate(std::string_view id) const {
    GameObject* go = Find<GameObject>(id);
    if (!go) return nullptr;
    // Only a direct child of the store's object counts, so the id of a part deeper inside a
    // template gives nullptr.
    Transform* parent = go->transform()->Parent();
    return parent == transform() ? go : nullptr;
}

Object* ContentStore::AddRecord(std::unique_ptr<Object> record) {
    records_.push_back(std::move(record));
    // Stays valid as the list grows, since only the unique_ptrs move.
    return records_.back().get();
}

// An id set twice keeps the later target.
void ContentStore::SetId(std::string id, Object* target) { ids_[std::move(id)] = target; }

}  // namespace engine
