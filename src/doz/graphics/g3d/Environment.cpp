/*
 * Stores an environment's lights in list attributes, one attribute type for each kind of light.
 * The add and remove overloads only pick that type and return the environment for chaining; two
 * templates do the work. The attribute is created with the first light and removed once its list
 * is empty.
 */
#include "doz/graphics/g3d/Environment.h"

#include "doz/graphics/g3d/attributes/LightsAttributes.h"

namespace doz::graphics::g3d {

namespace {

template <typename ListAttribute, typename Light>
void addEnvironmentLight(Environment& environment, std::shared_ptr<Light> light) {
    auto* held = environment.get<ListAttribute>(ListAttribute::Type);
    if (held == nullptr) {
        auto created = std::make_shared<ListAttribute>();
        // Taken before the move, which leaves created empty. The push below relies on the
        // environment holding this same object.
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
        // Matches by equals, so the argument need not be the stored object, and only the first
        // match goes: a light added twice stays once. Null entries are skipped.
        if (*it != nullptr && (*it)->equals(light)) {
            held->lights.erase(it);
            // The erase invalidates the iterator, so the loop must end here. The argument may
            // itself be the erased light and is not read again.
            break;
        }
    }
    if (held->lights.empty()) environment.remove(ListAttribute::Type);
}

}  // namespace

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

}  // namespace doz::graphics::g3d
