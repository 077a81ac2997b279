#pragma once

// The particles of one controller as a structure of arrays: one channel per kind of per-particle
// data (life, position, colour, ...), each holding `strideSize` values per particle in one flat
// array sized for `capacity` particles. Particle p is the p-th element of every channel; the live
// particles are elements 0 to size - 1. Render thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <typeinfo>
#include <variant>
#include <vector>

namespace doz::graphics::d3i::particles {

class ParallelArray {
public:
    /// What a channel stores per value.
    enum class ChannelKind { Float, Int, Object };
    /// One value handed to addElement: a number for a float or int channel, an object for an
    /// object channel.
    using Value = std::variant<float, int32_t, void*>;

    class Channel;
    template <typename T>
    class ObjectChannel;

    /// Which channel a component wants: its id, the kind of its values (and, for objects, their
    /// class) and how many values each particle has. The id is writable: the placeholder
    /// descriptors take a fresh id just before each use.
    class ChannelDescriptor {
    public:
        /// Makes the object channel of a descriptor (id, stride, capacity).
        using ObjectChannelMaker = std::unique_ptr<Channel> (*)(int32_t, int32_t, int32_t);
        ChannelDescriptor(int32_t id, ChannelKind kind, int32_t count)
            : id(id), kind(kind), objectType(nullptr), makeObjectChannel(nullptr), count(count) {}
        /// An object channel of class T.
        template <typename T>
        static ChannelDescriptor objects(int32_t id, int32_t count) {
            return ChannelDescriptor(id, count, &typeid(T), [](int32_t channelId, int32_t stride, int32_t capacity) {
                return std::unique_ptr<Channel>(std::make_unique<ObjectChannel<T>>(channelId, stride, capacity));
            });
        }
        int32_t id;
        const ChannelKind kind;
        /// The class of the objects of an object channel (null for numbers).
        const std::type_info* const objectType;
        const ObjectChannelMaker makeObjectChannel;
        const int32_t count;

    private:
        ChannelDescriptor(int32_t id, int32_t count, const std::type_info* objectType, ObjectChannelMaker maker)
            : id(id), kind(ChannelKind::Object), objectType(objectType), makeObjectChannel(maker), count(count) {}
    };

    /// Fills a newly made channel with its starting values.
    class ChannelInitializer {
    public:
        virtual ~ChannelInitializer() = default;
        virtual void init(Channel& channel) = 0;
    };

    class Channel {
    public:
        Channel(int32_t id, int32_t strideSize) : id(id), strideSize(strideSize) {}
        virtual ~Channel() = default;
        Channel(const Channel&) = delete;
        Channel& operator=(const Channel&) = delete;
        virtual ChannelKind kind() const = 0;
        /// The class of the stored objects (object channels only).
        virtual const std::type_info* objectType() const { return nullptr; }
        /// Writes values[index] to values[index + strideSize - 1] into the element at `at`.
        virtual void add(int32_t at, int32_t index, std::span<const Value> values) = 0;
        virtual void swap(int32_t i, int32_t k) = 0;
        virtual void setCapacity(int32_t capacity) = 0;
        /// Whether the value can be stored in this channel (checked before anything is written).
        virtual bool accepts(const Value& value) const = 0;
        const int32_t id;
        const int32_t strideSize;
    };

    class FloatChannel : public Channel {
    public:
        FloatChannel(int32_t id, int32_t strideSize, int32_t capacity)
            : Channel(id, strideSize), data(static_cast<size_t>(strideSize) * static_cast<size_t>(capacity)) {}
        ChannelKind kind() const override { return ChannelKind::Float; }
        void add(int32_t at, int32_t index, std::span<const Value> values) override;
        void swap(int32_t i, int32_t k) override;
        void setCapacity(int32_t capacity) override;
        bool accepts(const Value& value) const override { return !std::holds_alternative<void*>(value); }
        std::vector<float> data;
    };

    class IntChannel : public Channel {
    public:
        IntChannel(int32_t id, int32_t strideSize, int32_t capacity)
            : Channel(id, strideSize), data(static_cast<size_t>(strideSize) * static_cast<size_t>(capacity)) {}
        ChannelKind kind() const override { return ChannelKind::Int; }
        void add(int32_t at, int32_t index, std::span<const Value> values) override;
        void swap(int32_t i, int32_t k) override;
        void setCapacity(int32_t capacity) override;
        bool accepts(const Value& value) const override { return std::holds_alternative<int32_t>(value); }
        std::vector<int32_t> data;
    };

    /// References to objects of class T, one per value; the channel does not own them (the
    /// component that put them there does).
    template <typename T>
    class ObjectChannel : public Channel {
    public:
        ObjectChannel(int32_t id, int32_t strideSize, int32_t capacity)
            : Channel(id, strideSize), data(static_cast<size_t>(strideSize) * static_cast<size_t>(capacity), nullptr) {}
        ChannelKind kind() const override { return ChannelKind::Object; }
        const std::type_info* objectType() const override { return &typeid(T); }
        void add(int32_t at, int32_t index, std::span<const Value> values) override {
            for (int32_t i = 0; i < strideSize; i++) {
                data[static_cast<size_t>(at * strideSize + i)] = static_cast<T*>(std::get<void*>(values[static_cast<size_t>(index + i)]));
            }
        }
        void swap(int32_t i, int32_t k) override {
            for (int32_t j = 0; j < strideSize; j++) {
                std::swap(data[static_cast<size_t>(i * strideSize + j)], data[static_cast<size_t>(k * strideSize + j)]);
            }
        }
        void setCapacity(int32_t capacity) override { data.resize(static_cast<size_t>(strideSize) * static_cast<size_t>(capacity), nullptr); }
        bool accepts(const Value& value) const override { return std::holds_alternative<void*>(value); }
        std::vector<T*> data;
    };

    /// An array for `capacity` particles; a negative capacity fails with IllegalArgumentException.
    explicit ParallelArray(int32_t capacity);
    ParallelArray(const ParallelArray&) = delete;
    ParallelArray& operator=(const ParallelArray&) = delete;

    /// The channel of the descriptor's id, made (and initialised) when absent. An existing
    /// channel of another kind, stride or object class fails with RarIvedeziZeredoruv: its
    /// values could not be read as the caller expects.
    Channel& addChannel(const ChannelDescriptor& descriptor, ChannelInitializer* initializer = nullptr);
    /// As addChannel, typed: the channel class the descriptor's kind makes.
    template <typename C>
    C& addChannel(const ChannelDescriptor& descriptor, ChannelInitializer* initializer = nullptr) {
        return static_cast<C&>(addChannel(descriptor, initializer));
    }
    /// The channel with the descriptor's id, or null.
    Channel* getChannel(const ChannelDescriptor& descriptor) const;
    template <typename C>
    C* getChannel(const ChannelDescriptor& descriptor) const {
        Channel* channel = getChannel(descriptor);
        return channel != nullptr ? dynamic_cast<C*>(channel) : nullptr;
    }
    /// Removes the channel with that id; IndexOutOfBoundsException when no channel has it.
    void removeArray(int32_t id);
    /// Appends one particle: the values of every channel, in channel order. A full array fails
    /// with RarIvedeziZeredoruv "Capacity reached, cannot add other elements"; too few values or a
    /// value of the wrong kind with IllegalArgumentException; nothing is written then.
    void addElement(std::span<const Value> values);
    /// Removes particle `index`: the last particle takes its slot.
    void removeElement(int32_t index);
    /// Drops every channel; the capacity stays.
    void clear();
    /// Resizes every channel. A capacity below `size` drops the particles beyond it.
    void setCapacity(int32_t capacity);

    const std::vector<std::unique_ptr<Channel>>& channels() const { return arrays; }

    int32_t capacity;
    int32_t size = 0;

private:
    int32_t findIndex(int32_t id) const;

    std::vector<std::unique_ptr<Channel>> arrays;
};

}  // namespace doz::graphics::d3i::particles
