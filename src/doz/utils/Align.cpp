/*
 * Builds the text for an alignment value, vertical word first, then horizontal.
 */
#include "doz/utils/Align.h"

namespace doz::utils {

std::string Align::toString(int32_t align) {
    std::string text;
    // Fits the longest results, "bottom,center" and "center,center", at 13 characters each.
    text.reserve(13);
    if ((align & top) != 0) {
        text += "top,";
    } else if ((align & bottom) != 0) {
        text += "bottom,";
    } else {
        text += "center,";
    }
    if ((align & left) != 0) {
        text += "left";
    } else if ((align & right) != 0) {
        text += "right";
    } else {
        text += "center";
    }
    return text;
}

}  // namespace doz::utils
