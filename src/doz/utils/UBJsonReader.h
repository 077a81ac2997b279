#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"

namespace doz::io {
class InputStream;
}

namespace doz::files {
class FileHandle;
}

namespace doz::utils {

/// Reads binary JSON (one marker byte per value, big-endian numbers, optionally typed and
/// counted containers, and the older variant's widths and data blocks) into a JsonValue tree.
///
/// Before each element or member, an array or object asks whether input remains: input that
/// ends there ends an uncounted container (a marker read before it is dropped), while input that
/// ends inside a value, a count or a data block fails. An uncounted container stops at its end
/// marker or the end of the input; a counted one after its count, and one that ends before its
/// count (input gone, or an end marker where an element belongs) fails: its file was cut short.
///
/// Input is untrusted: a negative count after `#` fails; lengths are read as the bytes arrive (a
/// huge declared length allocates nothing up front); containers nest at most `maxDepth` deep; a
/// typed array or data block of payload-free elements (null, true, false) holds at most
/// `maxEmptyElements`, and such an array without a count, which input that goes on would never
/// end, fails. One parse at a time per reader.
class UBJsonReader : public BaseJsonReader {
public:
    static constexpr int32_t maxDepth = 512;
    static constexpr int64_t maxEmptyElements = 65536;

    /// Big-endian reads over a byte stream (borrowed), buffered. Input that ends before a
    /// read is complete raises IOException "Unexpected end of binary JSON input.".
    class DataInput {
    public:
        explicit DataInput(io::InputStream& in) : in(in) {}

        uint8_t readUnsignedByte();
        int8_t readByte() { return static_cast<int8_t>(readUnsignedByte()); }
        int16_t readShort();
        uint16_t readUnsignedShort();
        int32_t readInt();
        int64_t readLong();
        float readFloat();
        double readDouble();
        /// Exactly `length` bytes appended to `out`, gathered chunk by chunk as they arrive.
        void readFully(std::string& out, int64_t length);
        /// Whether input remains: a byte is buffered, or the stream gives one more (it blocks
        /// until it does or ends). Never fails at the end.
        bool available();
        void close();

    private:
        void fill();
        bool tryFill();

        io::InputStream& in;
        std::array<uint8_t, 8192> buffer{};
        int32_t position = 0;
        int32_t limit = 0;
    };

    /// True after construction: the value markers `i` and `I` are 2 and 4 bytes wide (else 1
    /// and 2).
    bool oldFormat = true;

    UBJsonReader() = default;
    UBJsonReader(const UBJsonReader&) = delete;
    UBJsonReader& operator=(const UBJsonReader&) = delete;
    ~UBJsonReader() override = default;

    /// Parses one value and closes the stream in every case. Input/output failures (input that
    /// ends early included) become a SerializationException with the failure as cause; a
    /// malformed marker is a RarIvedeziZeredoruv "Unrecognized data type" (or "...,
    /// string expected" for a length).
    std::unique_ptr<JsonValue> parse(io::InputStream& input) override;
    /// Parses the file; any failure becomes a SerializationException "Error parsing file: " +
    /// the file, with the failure as cause.
    std::unique_ptr<JsonValue> parse(const files::FileHandle& file) override;

protected:
    /// Reads a marker and its value, then closes the stream (also on failure).
    virtual std::unique_ptr<JsonValue> parse(DataInput& din);
    /// The value of a marker already read.
    virtual std::unique_ptr<JsonValue> parse(DataInput& din, uint8_t type);
    virtual std::unique_ptr<JsonValue> parseArray(DataInput& din);
    virtual std::unique_ptr<JsonValue> parseObject(DataInput& din);
    virtual std::unique_ptr<JsonValue> parseData(DataInput& din, uint8_t blockType);
    virtual std::string parseString(DataInput& din, uint8_t type);
    /// With `sOptional`, the size markers `i`, `I`, `l` and `L` also start a length (keys).
    virtual std::string parseString(DataInput& din, bool sOptional, uint8_t type);
    virtual int64_t parseSize(DataInput& din, bool useIntOnError, int64_t defaultValue);
    /// `useIntOnError`: an unknown size marker is the first byte of a 4-byte unsigned length.
    virtual int64_t parseSize(DataInput& din, uint8_t type, bool useIntOnError, int64_t defaultValue);
    virtual int16_t readUChar(DataInput& din);
    virtual int32_t readUShort(DataInput& din);
    virtual int64_t readUInt(DataInput& din);
    virtual std::string readString(DataInput& din, int64_t length);

private:
    /// Counts one more open container (array, object or data block) while it is read.
    class DepthGuard;

    std::unique_ptr<JsonValue> parseContainer(DataInput& din, JsonValue::ValueType kind);

    int32_t depth = 0;
};

}  // namespace doz::utils
