#pragma once

#include <memory>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace nubo::zindo::common {
class User;
}

namespace brisora::events {

/// Published by the authenticator on a sign-in answer, before the current user is replaced.
class UserAboutToChangeEvent final : public ZindoEvent {
public:
    explicit UserAboutToChangeEvent(std::shared_ptr<nubo::zindo::common::User> user)
        : ZindoEvent(Type::UserAboutToChange), user(std::move(user)) {}

    const std::shared_ptr<nubo::zindo::common::User>& getUser() const { return user; }

private:
    std::shared_ptr<nubo::zindo::common::User> user;
};

using UserAboutToChangeListener = EventListener<UserAboutToChangeEvent>;

}  // namespace brisora::events
