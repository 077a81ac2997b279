#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/JsonWriter.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/reflect/Field.h"
#include "doz/utils/reflect/TypeBuilder.h"
#include "doz/utils/reflect/TypeDescriptor.h"

namespace doz::files {
class FileHandle;
}  // namespace doz::files

namespace doz::io {
class InputStream;
class Reader;
class Writer;
}  // namespace doz::io

namespace doz::utils {

/// Maps described records (see reflect/TypeBuilder.h) to JSON text and back, field by field
/// or through the records' own Serializable hooks. A record whose type differs from the type the
/// reader will expect carries a type tag member ("class" by default); on reading, a tag only
/// selects a type registered with addClassTag or with the reflection registry, and only one that
/// fits the requested type. Every mapping failure is a SerializationException with a trace of
/// the fields it passed through. Cheap to create (type descriptors are shared; caches are per
/// mapper); not thread-safe: one mapper per message or per thread.
class Json {
public:
    using TypeDescriptor = reflect::TypeDescriptor;

    /// A record that writes and reads its own members.
    class Serializable {
    public:
        virtual ~Serializable() = default;
        /// Writes the members into the object the mapper has opened.
        virtual void write(Json& json) const = 0;
        /// Sets the members from the JSON value (of any kind, the null value included).
        virtual void read(Json& json, const JsonValue& jsonData) = 0;
    };

    /// Maps values of exactly one registered type.
    class Serializer {
    public:
        virtual ~Serializer() = default;
        /// Writes the whole value, object brackets included.
        virtual void write(Json& json, reflect::ObjectRef object, const TypeDescriptor* knownType) = 0;
        /// Fills `target`, a new instance of `type`, from the JSON value.
        virtual void read(Json& json, const JsonValue& jsonData, const TypeDescriptor& type, void* target) = 0;
    };

    /// A serializer that only reads; writing does nothing.
    class ReadOnlySerializer : public Serializer {
    public:
        void write(Json&, reflect::ObjectRef, const TypeDescriptor*) override {}
    };

    /// A serializer over values of T.
    template <typename T>
    class TypedSerializer : public Serializer {
    public:
        virtual void write(Json& json, const T& value, const TypeDescriptor* knownType) = 0;
        virtual T read(Json& json, const JsonValue& jsonData) = 0;

        void write(Json& json, reflect::ObjectRef object, const TypeDescriptor* knownType) final {
            write(json, *static_cast<const T*>(reflect::castTo(object.address, *object.type, reflect::typeOf<T>())), knownType);
        }
        void read(Json& json, const JsonValue& jsonData, const TypeDescriptor&, void* target) final {
            *static_cast<T*>(target) = read(json, jsonData);
        }
    };

    /// One mapped field of a type, owned by the mapper's cache.
    class FieldMetadata {
    public:
        explicit FieldMetadata(const reflect::Field& field);

        reflect::Field field;
        /// Element type of a container field (a map's value type); null when not a container.
        const TypeDescriptor* elementType = nullptr;
        bool deprecated = false;
    };

    /// Defaults: dialect minimal, type tag member "class", prototypes on, enums by name.
    Json();
    explicit Json(JsonWriter::OutputType outputType);
    virtual ~Json();
    Json(const Json&) = delete;
    Json& operator=(const Json&) = delete;

    // Configuration.
    virtual void setIgnoreUnknownFields(bool ignore) { ignoreUnknownFields = ignore; }
    virtual bool getIgnoreUnknownFields() const { return ignoreUnknownFields; }
    virtual void setIgnoreDeprecated(bool ignore) { ignoreDeprecated = ignore; }
    virtual void setReadDeprecated(bool read) { readDeprecated = read; }
    virtual void setOutputType(JsonWriter::OutputType type) { outputType = type; }
    virtual void setQuoteLongValues(bool quote) { quoteLongValues = quote; }
    virtual void setEnumNames(bool names) { enumNames = names; }
    /// The type tag member's name; nullopt: no tags written, none honoured.
    virtual void setTypeName(std::optional<std::string> name) { typeName = std::move(name); }
    virtual void setUsePrototypes(bool use) { usePrototypes = use; }
    /// Takes effect for the types whose fields are first gathered after this call (each type's
    /// field list is gathered once and kept).
    virtual void setSortFields(bool sort) { sortFields_ = sort; }
    /// Reads objects without a type tag read as plain JSON trees.
    virtual void setDefaultSerializer(std::shared_ptr<Serializer> serializer) { defaultSerializer = std::move(serializer); }
    virtual void setReader(std::unique_ptr<JsonReader> reader) { this->reader = std::move(reader); }
    virtual JsonReader& getReader() { return *reader; }

    // Tags and serializers.
    /// Registers a short tag for a type; a later tag for the same type replaces only the type's
    /// tag, the earlier tag still names the type.
    virtual void addClassTag(std::string tag, const TypeDescriptor& type);
    template <typename T>
    void addClassTag(std::string tag) { addClassTag(std::move(tag), reflect::typeOf<T>()); }
    virtual const TypeDescriptor* getClass(std::string_view tag) const;
    virtual const std::string* getTag(const TypeDescriptor& type) const;
    virtual void setSerializer(const TypeDescriptor& type, std::shared_ptr<Serializer> serializer);
    template <typename T>
    void setSerializer(std::shared_ptr<Serializer> serializer) { setSerializer(reflect::typeOf<T>(), std::move(serializer)); }
    virtual Serializer* getSerializer(const TypeDescriptor& type) const;

    // Field metadata. An unknown field name fails "Field not found: name (type)".
    virtual void setElementType(const TypeDescriptor& type, std::string_view fieldName, const TypeDescriptor* elementType);
    virtual void setDeprecated(const TypeDescriptor& type, std::string_view fieldName, bool deprecated);
    /// The mapped fields of a type in writing order (built once per type).
    const std::vector<FieldMetadata>& getFields(const TypeDescriptor& type);

    // Writing whole values.
    template <typename T>
    std::string toJson(const T& value) { return toJson(refOf(value), declaredType<T>(), nullptr); }
    template <typename T>
    std::string toJson(const T& value, const TypeDescriptor* knownType, const TypeDescriptor* elementType = nullptr) {
        return toJson(refOf(value), knownType, elementType);
    }
    /// Writes into the sink and closes it afterwards (also on failure).
    template <typename T>
    void toJson(const T& value, io::Writer& sink) { toJson(refOf(value), declaredType<T>(), nullptr, sink); }
    /// Replaces the file whole or not at all; "Error writing file: path" on any failure.
    template <typename T>
    void toJsonFile(const T& value, const std::string& path) { toJsonFile(refOf(value), declaredType<T>(), nullptr, path); }
    /// As toJsonFile, through the handle's file-system path; "Error writing file: " + the handle.
    template <typename T>
    void toJson(const T& value, const files::FileHandle& file) { toJson(refOf(value), declaredType<T>(), nullptr, file); }
    virtual void toJson(reflect::ObjectRef value, const TypeDescriptor* knownType, const TypeDescriptor* elementType,
                        const files::FileHandle& file);
    virtual std::string toJson(reflect::ObjectRef value, const TypeDescriptor* knownType, const TypeDescriptor* elementType);
    virtual void toJson(reflect::ObjectRef value, const TypeDescriptor* knownType, const TypeDescriptor* elementType, io::Writer& sink);
    virtual void toJsonFile(reflect::ObjectRef value, const TypeDescriptor* knownType, const TypeDescriptor* elementType,
                            const std::string& path);

    /// Uses the sink itself when it is a JsonWriter, else wraps it; the writer gets the dialect
    /// and the long-value switch. The sink must outlive its use.
    virtual void setWriter(io::Writer& sink);
    /// The writer in use; null outside toJson unless setWriter was called.
    virtual JsonWriter* getWriter() { return writer; }

    // Writing inside Serializable::write or after setWriter.
    template <typename T>
    void writeValue(std::string_view name, const T& value) {
        requireWriter().name(name);
        writeValue(refOf(value), declaredType<T>(), nullptr);
    }
    template <typename T>
    void writeValue(std::string_view name, const T& value, const TypeDescriptor* knownType, const TypeDescriptor* elementType = nullptr) {
        requireWriter().name(name);
        writeValue(refOf(value), knownType, elementType);
    }
    template <typename T>
    void writeValue(const T& value) { writeValue(refOf(value), declaredType<T>(), nullptr); }
    /// The type dispatch every write ends in. `value` is the storage and its C++ type; a null
    /// known type makes records and scalars carry the type tag.
    virtual void writeValue(reflect::ObjectRef value, const TypeDescriptor* knownType, const TypeDescriptor* elementType);
    /// Every mapped field of the record (of its exact type) as members, leaving out values equal
    /// to those of a new instance while prototypes are on.
    virtual void writeFields(reflect::ObjectRef record);
    template <typename T>
    void writeFields(const T& record) { writeFields(actualRef(record)); }
    virtual void writeField(reflect::ObjectRef record, std::string_view fieldName, std::string_view jsonName, const TypeDescriptor* elementType);
    template <typename T>
    void writeField(const T& record, std::string_view fieldName) { writeField(actualRef(record), fieldName, fieldName, nullptr); }
    template <typename T>
    void writeField(const T& record, std::string_view fieldName, std::string_view jsonName) {
        writeField(actualRef(record), fieldName, jsonName, nullptr);
    }
    /// A null element type is the field's own.
    template <typename T>
    void writeField(const T& record, std::string_view fieldName, const TypeDescriptor* elementType) {
        writeField(actualRef(record), fieldName, fieldName, elementType);
    }
    template <typename T>
    void writeField(const T& record, std::string_view fieldName, std::string_view jsonName, const TypeDescriptor* elementType) {
        writeField(actualRef(record), fieldName, jsonName, elementType);
    }
    virtual void writeObjectStart();
    virtual void writeObjectStart(const TypeDescriptor& actualType, const TypeDescriptor* knownType);
    virtual void writeObjectStart(std::string_view name);
    virtual void writeObjectStart(std::string_view name, const TypeDescriptor& actualType, const TypeDescriptor* knownType);
    virtual void writeObjectEnd();
    virtual void writeArrayStart();
    virtual void writeArrayStart(std::string_view name);
    virtual void writeArrayEnd();
    /// The tag member naming the type (its registered tag, else its full name); nothing without
    /// a tag member name.
    virtual void writeType(const TypeDescriptor& type);

    // Reading whole values. Parse failures of the reader pass through.
    template <typename T>
    T fromJson(std::string_view json, const TypeDescriptor* elementType = nullptr) {
        const std::unique_ptr<JsonValue> root = reader->parse(json);
        return readValue<T>(root.get(), elementType);
    }
    /// The `length` bytes of the UTF-8 text from `offset` on (a range reaching past the text ends
    /// with it); line numbers in parse failures count from the start of `data`.
    template <typename T>
    T fromJson(std::string_view data, int32_t offset, int32_t length, const TypeDescriptor* elementType = nullptr) {
        const int64_t end = std::max<int64_t>(offset, int64_t{offset} + length);
        const std::unique_ptr<JsonValue> root = reader->parse(data, offset, static_cast<int32_t>(std::min<int64_t>(end, INT32_MAX)));
        return readValue<T>(root.get(), elementType);
    }
    template <typename T>
    T fromJson(io::Reader& reader, const TypeDescriptor* elementType = nullptr) {
        const std::unique_ptr<JsonValue> root = this->reader->parse(reader);
        return readValue<T>(root.get(), elementType);
    }
    template <typename T>
    T fromJson(io::InputStream& input, const TypeDescriptor* elementType = nullptr) {
        const std::unique_ptr<JsonValue> root = reader->parse(input);
        return readValue<T>(root.get(), elementType);
    }
    /// "Error reading file: path" for any failure, of reading, parsing or mapping.
    template <typename T>
    T fromJsonFile(const std::string& path, const TypeDescriptor* elementType = nullptr) {
        T result{};
        readFile(path, &result, reflect::typeOf<T>(), elementType);
        return result;
    }
    /// "Error reading file: " + the handle, for any failure.
    template <typename T>
    T fromJson(const files::FileHandle& file, const TypeDescriptor* elementType = nullptr) {
        T result{};
        readFile(file, &result, reflect::typeOf<T>(), elementType);
        return result;
    }

    // Reading inside Serializable::read.
    /// The value of the member (found ignoring case); T{} when it is missing or null.
    template <typename T>
    T readValue(std::string_view name, const JsonValue& jsonData, const TypeDescriptor* elementType = nullptr) {
        return readValue<T>(jsonData.get(name), elementType);
    }
    /// The default when the member is missing; T{} when it holds null.
    template <typename T>
    T readValue(std::string_view name, T defaultValue, const JsonValue& jsonData) {
        const JsonValue* member = jsonData.get(name);
        return member ? readValue<T>(member) : defaultValue;
    }
    /// The default when the member is missing; else the member read with that element type (T{}
    /// when it holds null).
    template <typename T>
    T readValue(std::string_view name, const TypeDescriptor* elementType, T defaultValue, const JsonValue& jsonData) {
        return readValue<T>(elementType, std::move(defaultValue), jsonData.get(name));
    }
    /// The default when there is no value (null); else the value read with that element type.
    template <typename T>
    T readValue(const TypeDescriptor* elementType, T defaultValue, const JsonValue* jsonData) {
        return jsonData ? readValue<T>(jsonData, elementType) : defaultValue;
    }
    template <typename T>
    T readValue(const JsonValue* jsonData, const TypeDescriptor* elementType = nullptr) {
        T result{};
        readValue(nullptr, elementType, jsonData, reflect::ObjectRef{&result, &reflect::typeOf<T>()});
        return result;
    }
    /// The type dispatch every read ends in: stores the value read from `jsonData` (null for
    /// absent) into `target` (storage and its C++ type). `type` overrides the requested type.
    virtual void readValue(const TypeDescriptor* type, const TypeDescriptor* elementType, const JsonValue* jsonData, reflect::ObjectRef target);
    /// Sets the record's fields (of its exact type) from the object's members.
    virtual void readFields(reflect::ObjectRef record, const JsonValue& jsonData);
    template <typename T>
    void readFields(T& record, const JsonValue& jsonData) { readFields(actualRef(record), jsonData); }
    virtual void readField(reflect::ObjectRef record, std::string_view fieldName, std::string_view jsonName,
                           const TypeDescriptor* elementType, const JsonValue& jsonData);
    /// Sets the field from the member of the same name when there is one; a null element type is
    /// the field's own.
    template <typename T>
    void readField(T& record, std::string_view fieldName, const JsonValue& jsonData) {
        readField(actualRef(record), fieldName, fieldName, nullptr, jsonData);
    }
    template <typename T>
    void readField(T& record, std::string_view fieldName, const TypeDescriptor* elementType, const JsonValue& jsonData) {
        readField(actualRef(record), fieldName, fieldName, elementType, jsonData);
    }
    template <typename T>
    void readField(T& record, std::string_view fieldName, std::string_view jsonName, const JsonValue& jsonData) {
        readField(actualRef(record), fieldName, jsonName, nullptr, jsonData);
    }
    template <typename T>
    void readField(T& record, std::string_view fieldName, std::string_view jsonName, const TypeDescriptor* elementType,
                   const JsonValue& jsonData) {
        readField(actualRef(record), fieldName, jsonName, elementType, jsonData);
    }
    /// The field given itself (its failures name its declaring type); nothing without a member of
    /// the JSON name.
    virtual void readField(reflect::ObjectRef record, const reflect::Field& field, std::string_view jsonName,
                           const TypeDescriptor* elementType, const JsonValue& jsonData);
    template <typename T>
    void readField(T& record, const reflect::Field& field, std::string_view jsonName, const TypeDescriptor* elementType,
                   const JsonValue& jsonData) {
        readField(actualRef(record), field, jsonName, elementType, jsonData);
    }
    /// Answers whether a member naming no field is skipped; false.
    virtual bool ignoreUnknownField(const TypeDescriptor& type, std::string_view fieldName);
    /// A new instance of the type (the mapper's only way of creating records).
    virtual reflect::ObjectHandle newInstance(const TypeDescriptor& type);
    /// Copies every mapped field of the source into the same-named field of the target.
    virtual void copyFields(reflect::ObjectRef source, reflect::ObjectRef target);
    template <typename S, typename T>
    void copyFields(const S& source, T& target) { copyFields(actualRef(source), actualRef(target)); }

    // Printing.
    template <typename T>
    std::string prettyPrint(const T& value, int32_t singleLineColumns = 0) { return prettyPrintJson(toJson(value), singleLineColumns); }
    /// The value's text laid out by the settings, which carry their own dialect.
    template <typename T>
    std::string prettyPrint(const T& value, const JsonValue::PrettyPrintSettings& settings) {
        return prettyPrintJson(toJson(value), settings);
    }
    virtual std::string prettyPrintJson(std::string_view json, int32_t singleLineColumns = 0);
    virtual std::string prettyPrintJson(std::string_view json, const JsonValue::PrettyPrintSettings& settings);

    /// Objects and arrays may nest this deep when written.
    static constexpr int32_t maxDepth = 512;

protected:
    /// Orders a type's field names before its field list is cached; sorts them by name when
    /// sortFields is set.
    virtual void sortFields(const TypeDescriptor& type, std::vector<std::string>& names);

private:
    struct FieldList {
        std::vector<FieldMetadata> fields;
        std::unordered_map<std::string, size_t> index;
    };
    // Bounds the recursion of a write or read (cyclic records, trees built in code).
    class DepthGuard {
    public:
        explicit DepthGuard(int32_t& depth);
        ~DepthGuard() { --depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        int32_t& depth;
    };
    struct Prototype {
        reflect::ObjectHandle instance;
        std::vector<const void*> values;
    };

    template <typename T>
    static reflect::ObjectRef refOf(const T& value) {
        return reflect::ObjectRef{const_cast<T*>(&value), &reflect::typeOf<T>()};
    }
    template <typename T>
    static reflect::ObjectRef actualRef(const T& value) {
        return reflect::actualObject(const_cast<T*>(&value), reflect::typeOf<T>());
    }
    template <typename T>
    static const TypeDescriptor* declaredType() {
        const TypeDescriptor& type = reflect::typeOf<T>();
        return type.kind == reflect::Kind::Nullable ? type.target : &type;
    }

    JsonWriter& requireWriter();
    FieldList& fieldList(const TypeDescriptor& type);
    const FieldMetadata* findField(const TypeDescriptor& type, std::string_view name);
    const Prototype* getDefaultValues(const TypeDescriptor& type);
    std::string convertToString(const void* value, const TypeDescriptor& type) const;
    void writeScalar(const void* value, const TypeDescriptor& type);
    void writeTree(const JsonValue& value);
    void writeElements(const void* container, const TypeDescriptor& type, const TypeDescriptor* elementType);
    void writeMembers(const void* container, const TypeDescriptor& type, const TypeDescriptor* elementType);
    void writeFieldValue(reflect::ObjectRef record, const FieldMetadata& metadata, std::string_view jsonName,
                         const TypeDescriptor* elementType, const TypeDescriptor& traceType);
    void readFieldValue(reflect::ObjectRef record, const FieldMetadata& metadata, const JsonValue& member,
                        const TypeDescriptor* elementType, const TypeDescriptor& traceType);
    void* createIn(reflect::ObjectRef target, const TypeDescriptor& type);
    const TypeDescriptor* resolveTag(const JsonValue& jsonData, const TypeDescriptor& requested);
    void storeAbsent(reflect::ObjectRef target);
    void* scalarSlot(reflect::ObjectRef target);
    void readNumber(const TypeDescriptor& type, const JsonValue& jsonData, reflect::ObjectRef target);
    void readText(const TypeDescriptor& type, const JsonValue& jsonData, std::string_view text, reflect::ObjectRef target);
    void readElements(const TypeDescriptor& type, const TypeDescriptor* elementType, const JsonValue& array, void* at);
    void readMembers(const TypeDescriptor& type, const TypeDescriptor* elementType, const JsonValue& object, void* at);
    void readFile(const std::string& path, void* target, const TypeDescriptor& storage, const TypeDescriptor* elementType);
    void readFile(const files::FileHandle& file, void* target, const TypeDescriptor& storage, const TypeDescriptor* elementType);
    void writeFile(const std::string& text, const std::string& path);
    [[noreturn]] void failConversion(const JsonValue& jsonData, const TypeDescriptor& type) const;

    JsonWriter* writer = nullptr;
    std::unique_ptr<JsonWriter> ownedWriter;
    std::unique_ptr<JsonReader> reader;
    std::optional<std::string> typeName = "class";
    bool usePrototypes = true;
    JsonWriter::OutputType outputType = JsonWriter::OutputType::minimal;
    bool quoteLongValues = false;
    bool ignoreUnknownFields = false;
    bool ignoreDeprecated = false;
    bool readDeprecated = false;
    bool enumNames = true;
    bool sortFields_ = false;
    int32_t depth = 0;
    std::shared_ptr<Serializer> defaultSerializer;
    std::unordered_map<const TypeDescriptor*, std::unique_ptr<FieldList>> typeToFields;
    std::unordered_map<std::string, const TypeDescriptor*> tagToClass;
    std::unordered_map<const TypeDescriptor*, std::string> classToTag;
    std::unordered_map<const TypeDescriptor*, std::shared_ptr<Serializer>> classToSerializer;
    std::unordered_map<const TypeDescriptor*, std::unique_ptr<Prototype>> classToDefaultValues;
};

namespace reflect::detail {

// Records that map themselves are known to the reflection registry as such.
template <typename T>
struct AutoInterfaces<T, std::enable_if_t<std::is_base_of_v<Json::Serializable, T> && !std::is_same_v<T, Json::Serializable>>> {
    static void apply(TypeBuilder<T>& builder) { builder.template implements<Json::Serializable>(); }
};

}  // namespace reflect::detail

template <>
struct reflect::Describe<Json::Serializable> {
    static void describe(TypeBuilder<Json::Serializable>& t) { t.name("doz.utils.Json$Serializable").interfaceType().member(); }
};

}  // namespace doz::utils
