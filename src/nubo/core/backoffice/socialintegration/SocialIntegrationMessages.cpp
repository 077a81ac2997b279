// Key tables of the profile service's replies.

#include "nubo/core/backoffice/socialintegration/DeleteAccountResponse.h"
#include "nubo/core/backoffice/socialintegration/UserProfileResponse.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::core::backoffice::socialintegration {

using core::packets::WireKey;
using core::packets::WireSchema;
using namespace core::packets::wire;

namespace {

constexpr WireKey userProfileResponseKeys[] = {
    key<&UserProfileResponse::id>("ID"),
    key<&UserProfileResponse::email>("Email"),
    key<&UserProfileResponse::name>("Name"),
    key<&UserProfileResponse::firstName>("FirstName"),
    key<&UserProfileResponse::lastName>("LastName"),
    key<&UserProfileResponse::username>("Username"),
    key<&UserProfileResponse::plexaToken>("PlexaToken"),
    key<&UserProfileResponse::platformUserId>("PlatformUserId"),
    key<&UserProfileResponse::gameSessionTimeoutInMinutes>("GameSessionTimeout"),
    key<&UserProfileResponse::isPlatformUser>("IsPlatformUser"),
    key<&UserProfileResponse::provider>("ProviderId"),
    key<&UserProfileResponse::profileUrl>("ProfileURL"),
    key<&UserProfileResponse::profilePictureUrl>("ProfilePictureURL"),
    key<&UserProfileResponse::countryIsoNumericCode>("CountryIsoNumericCode"),
    key<&UserProfileResponse::languageCulture>("LanguageCulture"),
    key<&UserProfileResponse::locale>("Locale"),
    key<&UserProfileResponse::timezone>("Timezone"),
    key<&UserProfileResponse::timezoneName>("TimezoneName"),
};

constexpr WireKey deleteAccountResponseKeys[] = {
    key<&DeleteAccountResponse::url>("url"),
    key<&DeleteAccountResponse::confirmationCode>("confirmation_code"),
};

}  // namespace

constinit const WireSchema UserProfileResponse::wireSchema{"UserProfileResponse", nullptr, userProfileResponseKeys};
constinit const WireSchema DeleteAccountResponse::wireSchema{"DeleteAccountResponse", nullptr, deleteAccountResponseKeys};

}  // namespace nubo::core::backoffice::socialintegration
