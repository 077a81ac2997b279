#pragma once

// The GL resources of one kind (meshes, textures, cube maps, shader programs) that each
// application has made, in the order they were listed, so they can be rebuilt when the
// application's GL context is lost and forgotten when the application ends.
//
// A resource is listed by its constructor and leaves the list when disposed or destroyed. It keeps
// the application whose list holds it in a field `managedBy` (an `Application*`, null when listed
// nowhere), which this registry reads and writes: R declares `friend class ManagedResources<R>`.
// The registry borrows the resources and never owns them. Render thread only. Each kind's
// registry is made on first use and never destroyed: a resource held by a static of its own (a
// cache, a facade's state) may be destroyed at the program's exit after any other static.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace doz {
class Application;
}

namespace doz::graphics {

template <typename R>
class ManagedResources {
public:
    /// Lists the resource last under the application; nothing for a null application.
    void add(Application* app, R* resource) {
        if (app == nullptr) return;
        Entry* entry = find(app);
        if (entry == nullptr) entry = &lists.emplace_back(Entry{app, {}});
        entry->resources.push_back(resource);
        resource->managedBy = app;
    }

    /// Takes the resource off the list that holds it; nothing when none does.
    void remove(R* resource) {
        if (resource->managedBy == nullptr) return;
        if (Entry* entry = find(resource->managedBy)) {
            const auto at = std::find(entry->resources.begin(), entry->resources.end(), resource);
            if (at != entry->resources.end()) entry->resources.erase(at);
        }
        resource->managedBy = nullptr;
    }

    /// Forgets the application's list; its resources stay alive, listed nowhere.
    void clear(Application* app) {
        const auto at = std::find_if(lists.begin(), lists.end(), [app](const Entry& e) { return e.app == app; });
        if (at == lists.end()) return;
        for (R* resource : at->resources) resource->managedBy = nullptr;
        lists.erase(at);
    }

    /// Calls `action(R&)` on each resource listed under the application, in order. The list is
    /// looked up afresh at each step, so an action that lists another resource leaves nothing
    /// dangling (the new one is visited too).
    template <typename F>
    void forEach(Application* app, F&& action) {
        for (size_t i = 0;; ++i) {
            Entry* entry = find(app);
            if (entry == nullptr || i >= entry->resources.size()) return;
            action(*entry->resources[i]);
        }
    }

    /// Rebuilds the application's resources after a context loss: hands them all, in order, to
    /// `throughManager` with `manager` when both are set, else reloads each on its own.
    template <typename Manager>
    void reloadAll(Application* app, Manager* manager, void (*throughManager)(Manager&, const std::vector<R*>&)) {
        if (manager == nullptr || throughManager == nullptr) {
            forEach(app, [](R& resource) { resource.reload(); });
            return;
        }
        std::vector<R*> listed;
        forEach(app, [&listed](R& resource) { listed.push_back(&resource); });
        throughManager(*manager, listed);
    }

    /// How many resources are listed under the application.
    int32_t count(Application* app) {
        const Entry* entry = find(app);
        return entry != nullptr ? static_cast<int32_t>(entry->resources.size()) : 0;
    }

    /// `prefix` + "{ " + each application's count followed by a blank + "}", in the order the
    /// applications were first listed.
    std::string status(const std::string& prefix) const {
        std::string text = prefix + "{ ";
        for (const Entry& entry : lists) text += std::to_string(entry.resources.size()) + " ";
        return text + "}";
    }

    /// Forgets every list, as for a fresh process.
    void resetForTests() {
        for (const Entry& entry : lists) {
            for (R* resource : entry.resources) resource->managedBy = nullptr;
        }
        lists.clear();
    }

private:
    struct Entry {
        Application* app;
        std::vector<R*> resources;
    };

    Entry* find(Application* app) {
        for (Entry& entry : lists) {
            if (entry.app == app) return &entry;
        }
        return nullptr;
    }

    std::vector<Entry> lists;
};

}  // namespace doz::graphics
