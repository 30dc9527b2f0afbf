/*
 * Keeps a tree of named objects in which a parent owns its children and a scene owns the roots.
 * Activity is derived from the whole chain of parents, and changes to it are pushed down to the
 * components by RefreshSubtree. Destruction has two stages: Destroy only queues the object with
 * the engine, while RunDestroy marks the subtree, disables it and then destroys its components.
 */
#include "engine/SceneObject.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"

#include <algorithm>

namespace engine {

// Links upwards only; the caller must put the new object into the list that owns it.
SceneObject::SceneObject(Engine& engine, Scene& scene, SceneObject* parent, std::string name, bool active)
    : _engine(&engine), _scene(&scene), _parent(parent), _name(std::move(name)), _activeSelf(active) {}

// Lives end before anything is destroyed, so that no member destructor (of this object or of
// a component) reaches a half-destroyed object through a weak reference.
SceneObject::~SceneObject() {
    EndLife();
    for (const auto& component : _components) {
        component->EndLife();
    }
}

bool SceneObject::ActiveInHierarchy() const {
    // An object being torn down counts as inactive, which is how RunDestroy disables a subtree
    // without touching _activeSelf.
    for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
        if (!o->_activeSelf || o->_tearingDown) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    // Under an inactive parent only the flag changes; the components are refreshed once the chain
    // above becomes active.
    if (_parent == nullptr || _parent->ActiveInHierarchy()) {
        RefreshSubtree();
    }
}

void SceneObject::RefreshSubtree() {
    // Indices, not iterators: callbacks may add components as we go (never remove:
    // destruction is deferred).
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->Refresh();
    }
    ForEachChild([](SceneObject& child) {
        // A child switched off by its own flag was inactive before and stays so, whatever changed
        // above it.
        if (child._activeSelf) {
            child.RefreshSubtree();
        }
    });
}

void SceneObject::ForEachChild(const std::function<void(SceneObject&)>& visit) {
    // Callbacks may reparent or reorder children; indices would then skip one. Children
    // are never freed during a walk, so the snapshot stays valid.
    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children) {
        children.push_back(child.get());
    }
    for (SceneObject* child : children) {
        // Skips a child that an earlier callback moved to another parent.
        if (child->_parent == this) {
            visit(*child);
        }
    }
}

// The list holding the unique_ptr of this object: the parent's children, or the scene's roots when
// there is no parent.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
    return _parent != nullptr ? _parent->_children : _scene->_roots;
}

std::size_t SceneObject::SiblingIndex() const {
    auto& siblings = const_cast<SceneObject*>(this)->Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    const std::size_t from = SiblingIndex();
    // The index counts places after removal: in A B C, moving A to 1 gives B A C. Larger values
    // mean the last place, and the subtraction cannot wrap because the list holds at least this
    // object.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

SceneObject& SceneObject::CreateChild(std::string name, bool active) {
    _children.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(*_engine, *_scene, this, std::move(name), active)));
    // The object lives on the heap, so this reference survives later growth of the list.
    return *_children.back();
}

SceneObject& SceneObject::Instantiate(const Prefab& prefab) {
    // Created inactive so that components added by build are not refreshed while the object is
    // half built; SetActive then refreshes them together.
    SceneObject& object = CreateChild(prefab.name, false);
    if (prefab.build) {
        prefab.build(object);
    }
    object.SetActive(prefab.active);
    return object;
}

// Leaves _parent and _scene as they were. The caller must store the result in a new list, or the
// object is freed with it.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

// Every object keeps its own scene pointer, so the whole subtree has to follow.
void SceneObject::MoveToScene(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) {
        child->MoveToScene(scene);
    }
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent) {
        return;
    }
    if (_tearingDown || (parent != nullptr && parent->_tearingDown)) {
        // Out of a dying subtree it would live on half torn down; into one it would
        // miss its own teardown.
        LogMessage(LogSeverity::Error,
                   "SetParent refused: '" + _name + "' or its new parent is being destroyed");
        return;
    }
    // Walks up from the new parent; finding this object there means the move would close an
    // ownership cycle.
    for (const SceneObject* p = parent; p != nullptr; p = p->_parent) {
        if (p == this) {
            LogMessage(LogSeverity::Error,
                       "SetParent refused: '" + _name + "' cannot go under its own child");
            return;
        }
    }
    const bool wasActive = ActiveInHierarchy();
    // Must precede the change of _parent, through which Siblings finds the list to remove from.
    std::unique_ptr<SceneObject> self = Detach();
    _parent = parent;
    if (parent != nullptr) {
        MoveToScene(*parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        // Without a parent the object becomes the last root of the scene it is already in.
        _scene->_roots.push_back(std::move(self));
    }
    // Moving between two active parents changes nothing for the components, so they are not
    // refreshed.
    if (wasActive != ActiveInHierarchy()) {
        RefreshSubtree();
    }
}

SceneObject* SceneObject::Find(std::string_view path) const {
    return FindIn(_children, path);
}

// Resolves one name per level and ignores surplus slashes: "/a//b/" finds b under a. Only the
// first object with a matching name is followed, so a path that fails below it does not try a
// later namesake.
SceneObject* SceneObject::FindIn(const std::vector<std::unique_ptr<SceneObject>>& among,
                                 std::string_view path) {
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    if (path.empty()) {
        return nullptr;
    }
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& object : among) {
        if (object->_name == head) {
            return rest.find_first_not_of('/') == std::string_view::npos ? object.get()
                                                                         : FindIn(object->_children, rest);
        }
    }
    return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    _components.push_back(std::move(component));
    // Under an inactive object the component is only stored; a later RefreshSubtree reaches it.
    if (ActiveInHierarchy()) {
        _components.back()->Refresh();
    }
}

// Visits parents before children. A false from visit ends the whole walk, whereas a skipped
// inactive subtree returns true so that its siblings are still visited.
bool SceneObject::Walk(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return true;
    }
    if (!visit(*this)) {
        return false;
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (!_children[i]->Walk(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

void SceneObject::Destroy() {
    if (_destroyPending) {
        return;
    }
    _destroyPending = true;
    _engine->QueueDestroy(*this);
}

void SceneObject::MarkDestroyed() {
    // Set on descendants too, so a callback calling Destroy on one of them queues nothing.
    _destroyPending = true;
    _tearingDown = true;
    for (auto& child : _children) {
        child->MarkDestroyed();
    }
}

void SceneObject::RunDestroy() {
    // Disable the whole subtree first, parents first, then tell every component it
    // is destroyed, so OnDestroy never sees a live sibling that is about to go.
    const bool wasTearingDown = _tearingDown;
    MarkDestroyed();
    // An object marked earlier as part of an ancestor's subtree is left to the refresh that
    // follows that marking.
    if (!wasTearingDown) {
        RefreshSubtree();
    }
    DestroyComponents();
}

void SceneObject::DestroyComponents() {
    // The size is read anew each round, so components added by a callback are covered as well.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (!_components[i]->_destroyed) {
            _components[i]->RunDestroy();
        }
    }
    ForEachChild([](SceneObject& child) { child.DestroyComponents(); });
}

void Destroy(SceneObject& object) {
    object.Destroy();
}

void Destroy(Component& component) {
    // The flag keeps a component from being queued twice, as in SceneObject::Destroy.
    if (component._destroyPending) {
        return;
    }
    component._destroyPending = true;
    component.GetEngine().QueueDestroy(component);
}

} // namespace engine
