/*
 * Turns a byte stream into a JsonValue tree by recursive descent over marker bytes. The public
 * parse overloads wrap the stream in a DataInput, read the first marker and dispatch on it;
 * arrays, objects and data blocks call back into the same dispatch for their elements. Strings,
 * keys and container counts get their lengths through parseSize, apart from the one-byte lengths
 * of `s`. Open containers share the reader's depth through DepthGuard, and oldFormat is consulted
 * at each `i` and `I` value. Bytes buffered beyond the root value are lost, since the stream is
 * closed after it.
 */
#include "doz/utils/UBJsonReader.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <limits>

#include "doz/files/FileHandle.h"
#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

using ValueType = JsonValue::ValueType;

[[noreturn]] void unrecognized() { throwRarIvedeziZeredoruv("Unrecognized data type"); }

// An IOException, so that parse(InputStream) turns it into a SerializationException with this as
// its cause.
[[noreturn]] void endOfInput() { throw io::IOException("Unexpected end of binary JSON input."); }

// Elements of these kinds take no bytes, so a declared count alone would decide how many nodes
// are made.
bool isEmptyKind(int32_t type) { return type == 'Z' || type == 'T' || type == 'F'; }

// The limit is inclusive: 65536 nulls pass, 65537 fail. Callers check before they make the first
// node.
void checkEmptyElements(int32_t type, int64_t count) {
    if (isEmptyKind(type) && count > UBJsonReader::maxEmptyElements) {
        throw SerializationException("Binary JSON container of " + std::to_string(count) +
                                     " elements without data; at most " +
                                     std::to_string(UBJsonReader::maxEmptyElements) + " are read.");
    }
}

[[noreturn]] void shortContainer(int64_t read, int64_t count) {
    throw SerializationException("Binary JSON container ends after " + std::to_string(read) + " of its " +
                                 std::to_string(count) + " elements.");
}

[[noreturn]] void endlessEmptyElements() {
    throw SerializationException("Binary JSON typed array of elements without data has no count: it would never end.");
}

void closeQuietly(UBJsonReader::DataInput& din) {
    try {
        din.close();
    } catch (...) {
        // A failing close cannot change the outcome of the parse.
    }
}

}  // namespace

// Ties one level of depth to a scope. The destructor also runs while an exception unwinds, so a
// failed parse leaves the reader's depth as it found it.
class UBJsonReader::DepthGuard {
public:
    explicit DepthGuard(int32_t& depth) : depth(depth) {
        // Checked before the increment: the 512th nested container opens, the 513th fails. A
        // constructor that throws gets no destructor call, so the count must not have risen yet.
        if (this->depth == maxDepth) {
            throw SerializationException("Binary JSON containers are nested deeper than " +
                                         std::to_string(maxDepth) + ".");
        }
        this->depth++;
    }
    ~DepthGuard() { depth--; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int32_t& depth;
};

// DataInput.

void UBJsonReader::DataInput::fill() {
    if (!tryFill()) endOfInput();
}

// Overwrites the buffer from its start, so callers come here only once position has reached limit.
// At the end of the input both stay unchanged.
bool UBJsonReader::DataInput::tryFill() {
    int32_t n;
    // A read of zero bytes is taken as neither data nor the end and is tried again; a negative
    // result is the end.
    do {
        n = in.read(std::span<uint8_t>(buffer), 0, static_cast<int32_t>(buffer.size()));
    } while (n == 0);
    if (n < 0) return false;
    position = 0;
    limit = n;
    return true;
}

bool UBJsonReader::DataInput::available() { return position < limit || tryFill(); }

uint8_t UBJsonReader::DataInput::readUnsignedByte() {
    if (position == limit) fill();
    return buffer[position++];
}

uint16_t UBJsonReader::DataInput::readUnsignedShort() {
    // Read in a statement of its own because C++ does not fix the order in which the operands of |
    // are evaluated.
    const uint32_t high = readUnsignedByte();
    return static_cast<uint16_t>((high << 8) | readUnsignedByte());
}

int16_t UBJsonReader::DataInput::readShort() { return static_cast<int16_t>(readUnsignedShort()); }

int32_t UBJsonReader::DataInput::readInt() {
    // Gathered unsigned and converted at the end: FF FF FF FE gives 4294967294, which the cast
    // turns into -2.
    uint32_t value = 0;
    for (int i = 0; i < 4; i++) value = (value << 8) | readUnsignedByte();
    return static_cast<int32_t>(value);
}

int64_t UBJsonReader::DataInput::readLong() {
    uint64_t value = 0;
    for (int i = 0; i < 8; i++) value = (value << 8) | readUnsignedByte();
    return static_cast<int64_t>(value);
}

// Reinterprets the bits instead of converting the number: 3F 80 00 00 becomes 1.0.
float UBJsonReader::DataInput::readFloat() { return std::bit_cast<float>(static_cast<uint32_t>(readInt())); }

double UBJsonReader::DataInput::readDouble() { return std::bit_cast<double>(static_cast<uint64_t>(readLong())); }

void UBJsonReader::DataInput::readFully(std::string& out, int64_t length) {
    while (length > 0) {
        if (position == limit) fill();
        // Takes what is buffered, up to the rest of the length. For 10000 bytes with 192 left in
        // the buffer, full refills give steps of 192, 8192 and 1616.
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(length, limit - position));
        out.append(reinterpret_cast<const char*>(buffer.data() + position), static_cast<size_t>(n));
        position += n;
        length -= n;
    }
}

void UBJsonReader::DataInput::close() { in.close(); }

// Public parsing.

std::unique_ptr<JsonValue> UBJsonReader::parse(io::InputStream& input) {
    DataInput din(input);
    try {
        return parse(din);
    } catch (const io::IOException& e) {
        closeQuietly(din);
        // Only input failures change their type here; errors of the grammar leave through the next
        // handler as they are.
        throw SerializationException(e.what(), std::current_exception());
    } catch (...) {
        closeQuietly(din);
        throw;
    }
}

std::unique_ptr<JsonValue> UBJsonReader::parse(const files::FileHandle& file) {
    try {
        // Opened inside the try, so a failure to open gets the same message as bad content. For
        // input that ends early, the cause is itself a SerializationException, whose own cause is
        // the IOException.
        std::unique_ptr<io::InputStream> input = file.read(8192);
        return parse(*input);
    } catch (...) {
        throw SerializationException("Error parsing file: " + file.toString(), std::current_exception());
    }
}

// The grammar.

std::unique_ptr<JsonValue> UBJsonReader::parse(DataInput& din) {
    try {
        std::unique_ptr<JsonValue> value = parse(din, din.readUnsignedByte());
        closeQuietly(din);
        return value;
    } catch (...) {
        closeQuietly(din);
        throw;
    }
}

// The marker is an argument because typed containers and data blocks state it once for all their
// elements.
std::unique_ptr<JsonValue> UBJsonReader::parse(DataInput& din, uint8_t type) {
    switch (type) {
        case '[': return parseArray(din);
        case '{': return parseObject(din);
        case 'Z': return std::make_unique<JsonValue>(ValueType::nullValue);
        case 'T': return std::make_unique<JsonValue>(true);
        case 'F': return std::make_unique<JsonValue>(false);
        case 'B':
        case 'U': return std::make_unique<JsonValue>(static_cast<int64_t>(readUChar(din)));
        // With oldFormat the bytes 00 05 are one value, 5. Without it the value is 0, and 05 is
        // left to be read as the next marker.
        case 'i':
            return std::make_unique<JsonValue>(static_cast<int64_t>(oldFormat ? din.readShort() : din.readByte()));
        case 'I':
            return std::make_unique<JsonValue>(oldFormat ? static_cast<int64_t>(din.readInt())
                                                         : static_cast<int64_t>(din.readShort()));
        case 'l': return std::make_unique<JsonValue>(static_cast<int64_t>(din.readInt()));
        case 'L': return std::make_unique<JsonValue>(din.readLong());
        case 'd': return std::make_unique<JsonValue>(static_cast<double>(din.readFloat()));
        case 'D': return std::make_unique<JsonValue>(din.readDouble());
        case 's':
        case 'S': return std::make_unique<JsonValue>(parseString(din, type));
        case 'a':
        case 'A': return parseData(din, type);
        // A character is kept as its number: 00 41 gives 65, not a string.
        case 'C': return std::make_unique<JsonValue>(static_cast<int64_t>(din.readUnsignedShort()));
        default: unrecognized();
    }
}

std::unique_ptr<JsonValue> UBJsonReader::parseArray(DataInput& din) {
    return parseContainer(din, ValueType::array);
}

std::unique_ptr<JsonValue> UBJsonReader::parseObject(DataInput& din) {
    return parseContainer(din, ValueType::object);
}

std::unique_ptr<JsonValue> UBJsonReader::parseContainer(DataInput& din, ValueType kind) {
    const DepthGuard guard(depth);
    const bool isObject = kind == ValueType::object;
    const uint8_t end = isObject ? '}' : ']';
    auto result = std::make_unique<JsonValue>(kind);
    // Unless it is `$`, `#` or the end marker, this byte already belongs to the first element: an
    // array value's marker, or the start of an object's key.
    uint8_t marker = din.readUnsignedByte();
    int32_t valueType = -1;
    if (marker == '$') {
        valueType = din.readUnsignedByte();
        marker = din.readUnsignedByte();
    }
    // The elements of a typed array carry no marker: each one's is the type.
    const bool typedElements = valueType >= 0 && !isObject;
    int64_t count = -1;
    if (marker == '#') {
        count = parseSize(din, false, -1);
        // Covers both an unknown size marker, for which parseSize returns the default -1, and a
        // negative length that was read.
        if (count < 0) unrecognized();
        // Returns without reading another byte, since a counted container has no end marker and
        // the next byte belongs to whatever encloses it.
        if (count == 0) return result;
        // Objects need no such check: each member has a key, which takes bytes even when its value
        // takes none.
        if (!isObject) checkEmptyElements(valueType, count);
        marker = typedElements ? static_cast<uint8_t>(valueType) : din.readUnsignedByte();
    }
    int64_t read = 0;
    // available() may refill the buffer but consumes nothing. Input that is just `[` and `U` ends
    // here as an empty array, its marker dropped.
    while (din.available() && marker != end) {
        std::unique_ptr<JsonValue> value;
        if (isObject) {
            // The key's first byte was already read as the marker, so it is passed on. The key
            // must be read before the value, which follows it in the stream.
            std::string key = parseString(din, true, marker);
            value = parse(din, valueType >= 0 ? static_cast<uint8_t>(valueType) : din.readUnsignedByte());
            value->name = std::move(key);
        } else {
            // Elements that take no bytes leave the input where it was: without a count, only
            // the input's end could stop them.
            if (read > 0 && count < 0 && typedElements && isEmptyKind(valueType)) endlessEmptyElements();
            value = parse(din, marker);
        }
        result->addChild(std::move(value));
        // Leaves before the next marker is read, so nothing past the container is consumed.
        // `[$U#i` with the bytes 2, 5, 7 reads 5, then 7, and stops at read == 2. Without a count,
        // -1 never matches.
        if (++read == count) break;
        marker = typedElements ? static_cast<uint8_t>(valueType) : din.readUnsignedByte();
    }
    // A count is a promise: a container that ends before it (the input ran out, or an end
    // marker stood where an element belongs) is cut short, not complete.
    if (read < count) shortContainer(read, count);
    return result;
}

// The element type comes first, then the count: four bytes for `A`, one for `a`. `a`, `B` and the
// bytes 3, 1, 2, 3 give the array 1, 2, 3. An element type may itself be a container, hence the
// depth guard.
std::unique_ptr<JsonValue> UBJsonReader::parseData(DataInput& din, uint8_t blockType) {
    const DepthGuard guard(depth);
    const uint8_t dataType = din.readUnsignedByte();
    const int64_t size = blockType == 'A' ? readUInt(din) : readUChar(din);
    checkEmptyElements(dataType, size);
    auto result = std::make_unique<JsonValue>(ValueType::array);
    for (int64_t i = 0; i < size; i++) result->addChild(parse(din, dataType));
    return result;
}

std::string UBJsonReader::parseString(DataInput& din, uint8_t type) { return parseString(din, false, type); }

std::string UBJsonReader::parseString(DataInput& din, bool sOptional, uint8_t type) {
    int64_t size = -1;
    // An `S` length may lack a size marker, so an unknown byte is taken as part of the length. For
    // keys an unknown byte stays an error.
    if (type == 'S') size = parseSize(din, true, -1);
    else if (type == 's') size = readUChar(din);
    else if (sOptional) size = parseSize(din, type, false, -1);
    if (size < 0) throwRarIvedeziZeredoruv("Unrecognized data type, string expected");
    return size > 0 ? readString(din, size) : std::string();
}

int64_t UBJsonReader::parseSize(DataInput& din, bool useIntOnError, int64_t defaultValue) {
    return parseSize(din, din.readUnsignedByte(), useIntOnError, defaultValue);
}

int64_t UBJsonReader::parseSize(DataInput& din, uint8_t type, bool useIntOnError, int64_t defaultValue) {
    // Size markers have fixed widths of 1, 2, 4 and 8 bytes; oldFormat does not change them as it
    // does for values.
    switch (type) {
        case 'i': return readUChar(din);
        case 'I': return readUShort(din);
        case 'l': return readUInt(din);
        case 'L': return din.readLong();
        default: break;
    }
    if (!useIntOnError) return defaultValue;
    // The older form: this byte and the next three are an unsigned 32-bit length.
    int64_t size = type;
    // 00 00 01 00 gives 256. The 64-bit total keeps 80 00 00 00 positive, at 2147483648, so
    // readString refuses it as too long.
    for (int i = 0; i < 3; i++) size = (size << 8) | readUChar(din);
    return size;
}

int16_t UBJsonReader::readUChar(DataInput& din) { return din.readUnsignedByte(); }

int32_t UBJsonReader::readUShort(DataInput& din) { return din.readUnsignedShort(); }

int64_t UBJsonReader::readUInt(DataInput& din) { return din.readInt(); }

std::string UBJsonReader::readString(DataInput& din, int64_t length) {
    if (length > std::numeric_limits<int32_t>::max()) {
        throw io::IOException("Binary JSON string length out of range: " + std::to_string(length));
    }
    std::string bytes;
    din.readFully(bytes, length);
    // The length counts bytes as stored. The repaired text can be longer, as one stray byte
    // becomes the three bytes of U+FFFD.
    return toValidUtf8(bytes);
}

}  // namespace doz::utils
