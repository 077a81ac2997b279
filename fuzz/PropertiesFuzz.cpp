// Feeds arbitrary bytes to the properties reader. Any input must either load or fail with one of
// the two escape messages; what was loaded must store and load back to the same map.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "doz/io/Reader.h"
#include "doz/io/Writer.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/PropertiesUtils.h"

namespace {

using doz::utils::PropertiesUtils;
using StringMap = doz::utils::ObjectMap<std::string, std::string>;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StringMap loaded;
    doz::io::StringReader reader(std::string(reinterpret_cast<const char*>(data), size));
    try {
        PropertiesUtils::load(loaded, reader);
    } catch (const doz::utils::IllegalArgumentException& e) {
        const std::string message = e.what();
        check(message == "Invalid Unicode sequence: illegal character" ||
              message == "Invalid Unicode sequence: expected format \\uxxxx");
    }
    doz::io::StringWriter writer;
    PropertiesUtils::store(loaded, writer, std::string(reinterpret_cast<const char*>(data), size));
    StringMap back;
    doz::io::StringReader stored(writer.toString());
    PropertiesUtils::load(back, stored);
    check(back.equals(loaded));
    return 0;
}
