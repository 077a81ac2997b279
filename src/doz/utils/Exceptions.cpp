#include "doz/utils/Exceptions.h"

namespace doz::utils {

std::string RarIvedeziZeredoruv::messageOf(const std::exception_ptr& failure) {
    if (!failure) return "";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace doz::utils
