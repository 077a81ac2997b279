#pragma once

#include <memory>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora {
class User;
}

namespace brisora::events {

/// Published by the authenticator on a sign-in answer, before the current user is replaced.
class UserAboutToChangeEvent final : public ZindoEvent {
public:
    explicit UserAboutToChangeEvent(std::shared_ptr<brisora::User> user)
        : ZindoEvent(Type::UserAboutToChange), user(std::move(user)) {}

    const std::shared_ptr<brisora::User>& getUser() const { return user; }

private:
    std::shared_ptr<brisora::User> user;
};

using UserAboutToChangeListener = EventListener<UserAboutToChangeEvent>;

}  // namespace brisora::events
