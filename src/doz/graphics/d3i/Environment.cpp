/*
 * Sorts lights by their runtime kind into one list attribute per kind, which is created with the
 * first light and removed once its list is empty. The base-class and list forms of add and remove
 * only find the kind; they pass on to the typed overloads, which share two templates doing the
 * actual list work. The list attributes live in the inherited attribute set, so its mask tells
 * which kinds of light are present.
 */
#include "doz/graphics/d3i/Environment.h"

#include "doz/graphics/d3i/attributes/LightsAttributes.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i {

namespace {

template <typename ListAttribute, typename Light>
void addEnvironmentLight(Environment& environment, std::shared_ptr<Light> light) {
    auto* held = environment.get<ListAttribute>(ListAttribute::Type);
    if (held == nullptr) {
        auto created = std::make_shared<ListAttribute>();
        // The raw pointer is taken before the move and stays valid, because the set keeps the same
        // attribute object. A copied environment shares that object too, so a light added through
        // one shows in the other.
        held = created.get();
        environment.set(std::move(created));
    }
    held->lights.push_back(std::move(light));
}

template <typename ListAttribute, typename Light>
void removeEnvironmentLight(Environment& environment, const Light& light) {
    auto* held = environment.get<ListAttribute>(ListAttribute::Type);
    if (held == nullptr) return;
    for (auto it = held->lights.begin(); it != held->lights.end(); ++it) {
        // Null entries, which the typed add forms accept, are passed over. The loop must stop
        // after the erase, since the iterator is then invalid.
        if (*it != nullptr && (*it)->equals(light)) {
            held->lights.erase(it);
            break;
        }
    }
    // This also runs when no light matched, so a list that was already empty loses its attribute
    // as well.
    if (held->lights.empty()) environment.remove(ListAttribute::Type);
}

[[noreturn]] void unknownLightType() { doz::utils::throwRarIvedeziZeredoruv("Unknown light type"); }

template <typename Lights>
Environment& addEnvironmentLights(Environment& environment, const Lights& lights) {
    for (const auto& light : lights) environment.add(light);
    return environment;
}

template <typename Lights>
Environment& removeEnvironmentLights(Environment& environment, const Lights& lights) {
    for (const auto& light : lights) {
        // Checked before the dereference below; lights earlier in the list have already been
        // removed by then.
        if (light == nullptr) unknownLightType();
        environment.remove(*light);
    }
    return environment;
}

}  // namespace

Environment& Environment::add(std::shared_ptr<environment::BaseLight> light) {
    // The cast result has the exact type of a typed overload, so the call goes there and not back
    // into this function. A null light fails all three casts and ends in the throw.
    if (auto directional = std::dynamic_pointer_cast<environment::DirectionalLight>(light)) return add(std::move(directional));
    if (auto point = std::dynamic_pointer_cast<environment::PointLight>(light)) return add(std::move(point));
    if (auto spot = std::dynamic_pointer_cast<environment::SpotLight>(light)) return add(std::move(spot));
    unknownLightType();
}

Environment& Environment::add(std::initializer_list<std::shared_ptr<environment::BaseLight>> lights) {
    return addEnvironmentLights(*this, lights);
}

Environment& Environment::add(const std::vector<std::shared_ptr<environment::BaseLight>>& lights) {
    return addEnvironmentLights(*this, lights);
}

Environment& Environment::remove(const environment::BaseLight& light) {
    // Casting pointers gives null on a mismatch, where a reference cast would throw std::bad_cast
    // before the next kind is tried.
    if (const auto* directional = dynamic_cast<const environment::DirectionalLight*>(&light)) return remove(*directional);
    if (const auto* point = dynamic_cast<const environment::PointLight*>(&light)) return remove(*point);
    if (const auto* spot = dynamic_cast<const environment::SpotLight*>(&light)) return remove(*spot);
    unknownLightType();
}

Environment& Environment::remove(std::initializer_list<std::shared_ptr<environment::BaseLight>> lights) {
    return removeEnvironmentLights(*this, lights);
}

Environment& Environment::remove(const std::vector<std::shared_ptr<environment::BaseLight>>& lights) {
    return removeEnvironmentLights(*this, lights);
}

Environment& Environment::add(std::shared_ptr<environment::DirectionalLight> light) {
    addEnvironmentLight<attributes::DirectionalLightsAttribute>(*this, std::move(light));
    return *this;
}

Environment& Environment::add(std::shared_ptr<environment::PointLight> light) {
    addEnvironmentLight<attributes::PointLightsAttribute>(*this, std::move(light));
    return *this;
}

Environment& Environment::add(std::shared_ptr<environment::SpotLight> light) {
    addEnvironmentLight<attributes::SpotLightsAttribute>(*this, std::move(light));
    return *this;
}

Environment& Environment::remove(const environment::DirectionalLight& light) {
    removeEnvironmentLight<attributes::DirectionalLightsAttribute>(*this, light);
    return *this;
}

Environment& Environment::remove(const environment::PointLight& light) {
    removeEnvironmentLight<attributes::PointLightsAttribute>(*this, light);
    return *this;
}

Environment& Environment::remove(const environment::SpotLight& light) {
    removeEnvironmentLight<attributes::SpotLightsAttribute>(*this, light);
    return *this;
}

}  // namespace doz::graphics::d3i
