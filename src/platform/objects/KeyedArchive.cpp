/*
 * Turns keyed values into one compact byte string and back. The archiver collects values under its
 * lock and encodes nothing until encodedData(), which runs them through a Writer that checks the
 * size limit before it grows. The unarchiver does all its parsing in the constructor, through a
 * Reader that checks lengths against the bytes left, and its decode methods then only look up the
 * finished map. Writer and Reader must agree field by field, because apart from the type bytes
 * nothing in the data says what comes next.
 */
#include "platform/objects/KeyedArchive.h"

#include <array>

namespace platform::objects {

// Layout: the magic "DZKA", a version byte, the class name (u16 length, bytes), the number of
// entries (u32), then each entry: key (u16 length, bytes), a type byte, the value. Texts in
// values carry a u32 length; integers are 8 bytes; flags one byte (0 or 1); a text set is a u32
// count and its texts. Every integer is little-endian.
namespace archive_format {

constexpr std::array<uint8_t, 4> MAGIC{'D', 'Z', 'K', 'A'};
// The unarchiver accepts this exact number only, so raising it makes archives written earlier
// unreadable unless the constructor learns to take both.
constexpr uint8_t VERSION = 1;
// These numbers are stored in the archive as type bytes. Renumbering one would make existing
// archives decode as another type or fail.
enum Tag : uint8_t { TEXT = 1, INT64 = 2, FLAG = 3, TEXT_SET = 4 };

// Writes no byte past the size limit, wherever the archive grows (class name, count, values),
// so nothing it returns is larger than a reader takes.
class Writer {
public:
    void bytes(const void* data, size_t size) {
        room(size);
        const auto* begin = static_cast<const uint8_t*>(data);
        out.insert(out.end(), begin, begin + size);
    }
    void u8(uint8_t value) {
        room(1);
        out.push_back(value);
    }
    void u16(uint16_t value) { unsigned_le(value, 2); }
    void u32(uint32_t value) { unsigned_le(value, 4); }
    void u64(uint64_t value) { unsigned_le(value, 8); }
    void shortText(const std::string& text) {
        if (text.size() > UINT16_MAX) throw ArchiveError("Archive key or class name too long to write");
        u16(static_cast<uint16_t>(text.size()));
        bytes(text.data(), text.size());
    }
    void text(const std::string& value) {
        // Checks length and text together, so a text that does not fit fails before its length is
        // written.
        room(4 + value.size());
        u32(static_cast<uint32_t>(value.size()));
        bytes(value.data(), value.size());
    }
    std::vector<uint8_t> out;

private:
    // Compares with the space left instead of adding to the current size, so a huge size cannot
    // wrap round. The subtraction itself cannot wrap because every append passes through here
    // first, which keeps the output within the limit.
    void room(size_t size) const {
        if (size > KeyedArchiver::MAX_ARCHIVE_BYTES - out.size()) throw ArchiveError("Archive too large to write");
    }
    // Sends the lowest byte first whatever the machine's own byte order: 0x0102 with size 2 goes
    // out as 0x02, then 0x01.
    void unsigned_le(uint64_t value, int size) {
        room(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
};

// Reads with every length checked against what is left, so no claimed size is trusted.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& data) : data(data) {}
    size_t offset() const { return at; }
    bool atEnd() const { return at == data.size(); }
    uint8_t u8() { return static_cast<uint8_t>(unsigned_le(1)); }
    uint16_t u16() { return static_cast<uint16_t>(unsigned_le(2)); }
    uint32_t u32() { return static_cast<uint32_t>(unsigned_le(4)); }
    uint64_t u64() { return unsigned_le(8); }
    std::string shortText() { return take(u16()); }
    std::string text() { return take(u32()); }

private:
    // The position never passes the end, so the subtraction cannot wrap, and a claimed size near
    // the type's maximum is still refused.
    void need(size_t size) const {
        if (size > data.size() - at) {
            throw ArchiveError("Damaged archive: " + std::to_string(size) + " bytes wanted at offset " +
                               std::to_string(at) + ", " + std::to_string(data.size() - at) + " left");
        }
    }
    // Rebuilds what the Writer split: 0x02 then 0x01 gives 0x02 | 0x01 << 8, which is 0x0102. The
    // position moves only after the check has passed.
    uint64_t unsigned_le(int size) {
        need(static_cast<size_t>(size));
        uint64_t value = 0;
        for (int i = 0; i < size; ++i) value |= static_cast<uint64_t>(data[at + static_cast<size_t>(i)]) << (8 * i);
        at += static_cast<size_t>(size);
        return value;
    }
    std::string take(size_t size) {
        need(size);
        std::string text(reinterpret_cast<const char*>(data.data() + at), size);
        at += size;
        return text;
    }

    // Held by reference, so the vector must outlive the Reader and stay unchanged while it reads.
    const std::vector<uint8_t>& data;
    size_t at = 0;
};

void writeValue(Writer& writer, const ArchiveValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        writer.u8(TEXT);
        writer.text(*text);
    } else if (const auto* number = std::get_if<int64_t>(&value)) {
        writer.u8(INT64);
        writer.u64(static_cast<uint64_t>(*number));
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        writer.u8(FLAG);
        writer.u8(*flag ? 1 : 0);
    } else {
        // Reached by elimination: an alternative added to ArchiveValue without a branch of its own
        // would make std::get throw here.
        const auto& texts = std::get<std::set<std::string>>(value);
        writer.u8(TEXT_SET);
        writer.u32(static_cast<uint32_t>(texts.size()));
        // A std::set iterates in sorted order, so equal sets give equal bytes.
        for (const std::string& text : texts) writer.text(text);
    }
}

ArchiveValue readValue(Reader& reader) {
    // Taken before the type byte is read, so both errors below point at the start of the value; a
    // bad flag byte itself sits one further on.
    const size_t at = reader.offset();
    switch (reader.u8()) {
    case TEXT:
        return reader.text();
    case INT64:
        // The cast restores the sign: -1 is written as eight 0xFF bytes and comes back as -1.
        return static_cast<int64_t>(reader.u64());
    case FLAG: {
        const uint8_t flag = reader.u8();
        if (flag > 1) throw ArchiveError("Damaged archive: a flag that is neither 0 nor 1 at offset " + std::to_string(at));
        return flag == 1;
    }
    case TEXT_SET: {
        std::set<std::string> texts;
        // Each text takes at least its length's four bytes, so a false count runs out of bytes.
        for (uint32_t count = reader.u32(); count > 0; --count) texts.insert(reader.text());
        return texts;
    }
    default:
        throw ArchiveError("Damaged archive: unknown value type at offset " + std::to_string(at));
    }
}

}  // namespace archive_format

void KeyedArchiver::setArchivedClassName(std::string className) {
    std::lock_guard<std::mutex> guard(lock);
    archivedClass = std::move(className);
}

// As with the other encode methods, a key used again replaces the earlier value, even one of
// another type. Lengths are not checked here; a key that is too long raises ArchiveError only in
// encodedData().
void KeyedArchiver::encodeString(const std::string& key, std::string value) {
    std::lock_guard<std::mutex> guard(lock);
    values[key] = std::move(value);
}

void KeyedArchiver::encodeInt64(const std::string& key, int64_t value) {
    std::lock_guard<std::mutex> guard(lock);
    values[key] = value;
}

void KeyedArchiver::encodeBool(const std::string& key, bool value) {
    std::lock_guard<std::mutex> guard(lock);
    values[key] = value;
}

void KeyedArchiver::encodeStringSet(const std::string& key, std::set<std::string> value) {
    std::lock_guard<std::mutex> guard(lock);
    values[key] = std::move(value);
}

// Holds the lock throughout, so the entry count matches the entries that follow. With class name
// "X" and a single flag under "a", the header takes 4 + 1 + 3 + 4 = 12 bytes and the entry 3 + 1 +
// 1 = 5, 17 in all.
std::vector<uint8_t> KeyedArchiver::encodedData() const {
    std::lock_guard<std::mutex> guard(lock);
    archive_format::Writer writer;
    writer.bytes(archive_format::MAGIC.data(), archive_format::MAGIC.size());
    writer.u8(archive_format::VERSION);
    writer.shortText(archivedClass);
    writer.u32(static_cast<uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        writer.shortText(key);
        archive_format::writeValue(writer, value);
    }
    // A member of a local is not moved implicitly on return; without std::move the whole archive
    // would be copied.
    return std::move(writer.out);
}

// Any failure throws out of the constructor, so an unarchiver that exists holds a completely
// parsed archive.
KeyedUnarchiver::KeyedUnarchiver(const std::vector<uint8_t>& data) : NativeObject("NSKeyedUnarchiver") {
    if (data.size() > KeyedArchiver::MAX_ARCHIVE_BYTES) {
        throw ArchiveError("Archive refused: " + std::to_string(data.size()) + " bytes, more than " +
                           std::to_string(KeyedArchiver::MAX_ARCHIVE_BYTES));
    }
    archive_format::Reader reader(data);
    std::array<uint8_t, 4> magic{};
    for (uint8_t& byte : magic) byte = reader.u8();
    if (magic != archive_format::MAGIC) throw ArchiveError("Not an archive: unknown header");
    const uint8_t version = reader.u8();
    if (version != archive_format::VERSION) {
        throw ArchiveError("Archive refused: unsupported version " + std::to_string(version));
    }
    archivedClass = reader.shortText();
    // The count only bounds the loop and reserves no memory; a false one ends in an error when the
    // bytes run out.
    for (uint32_t count = reader.u32(); count > 0; --count) {
        const size_t at = reader.offset();
        std::string key = reader.shortText();
        ArchiveValue value = archive_format::readValue(reader);
        // emplace leaves an existing entry alone and reports false, so a repeated key is refused
        // instead of one value silently winning. The message gives the entry's offset, as the key
        // has been moved from by then.
        if (!values.emplace(std::move(key), std::move(value)).second) {
            throw ArchiveError("Damaged archive: a key repeated at offset " + std::to_string(at));
        }
    }
    // A count that is too small would leave entries unread; this check turns that into an error.
    if (!reader.atEnd()) {
        throw ArchiveError("Damaged archive: " + std::to_string(data.size() - reader.offset()) +
                           " bytes after its end");
    }
}

namespace {

// Returns a copy of the value, or nullopt both for a missing key and for one holding another type.
// Nothing is converted: an integer 1 asked for as a bool gives nullopt, not true.
template <typename T>
std::optional<T> archivedValueOf(const std::map<std::string, ArchiveValue>& values, const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    const T* typed = std::get_if<T>(&found->second);
    return typed ? std::optional<T>(*typed) : std::nullopt;
}

}  // namespace

std::optional<std::string> KeyedUnarchiver::decodeString(const std::string& key) const {
    return archivedValueOf<std::string>(values, key);
}
std::optional<int64_t> KeyedUnarchiver::decodeInt64(const std::string& key) const {
    return archivedValueOf<int64_t>(values, key);
}
std::optional<bool> KeyedUnarchiver::decodeBool(const std::string& key) const {
    return archivedValueOf<bool>(values, key);
}
std::optional<std::set<std::string>> KeyedUnarchiver::decodeStringSet(const std::string& key) const {
    return archivedValueOf<std::set<std::string>>(values, key);
}

}  // namespace platform::objects
