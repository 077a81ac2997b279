/*
 * Stores particle values in parallel flat channels and keeps the live ones packed at the front.
 * addChannel() makes or finds a channel by id, addElement() spreads one particle's values over the
 * channels in list order, and removeElement() moves the last particle into the gap. The shared
 * size and capacity apply to every channel at once, so particle p starts at p * strideSize in
 * each. Channels should exist before particles are added, because the value list is split by the
 * channels present at that moment.
 */
#include "doz/graphics/d3i/particles/ParallelArray.h"

#include <algorithm>
#include <string>

#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::particles {

namespace {

// Integers are converted, so a float channel takes both number types. An object pointer would
// throw std::bad_variant_access here, which addElement() prevents by asking accepts() first.
float particleFloatValue(const ParallelArray::Value& value) {
    if (const auto* f = std::get_if<float>(&value)) return *f;
    return static_cast<float>(std::get<int32_t>(value));
}

}  // namespace

void ParallelArray::FloatChannel::add(int32_t at, int32_t index, std::span<const Value> values) {
    for (int32_t i = 0; i < strideSize; i++) {
        // With stride 3, at 2 and index 4, values 4 to 6 land in data 6 to 8.
        data[static_cast<size_t>(at * strideSize + i)] = particleFloatValue(values[static_cast<size_t>(index + i)]);
    }
}

void ParallelArray::FloatChannel::swap(int32_t i, int32_t k) {
    for (int32_t j = 0; j < strideSize; j++) {
        std::swap(data[static_cast<size_t>(i * strideSize + j)], data[static_cast<size_t>(k * strideSize + j)]);
    }
}

void ParallelArray::FloatChannel::setCapacity(int32_t capacity) {
    // A particle's offset does not depend on the capacity, so a resize keeps the surviving
    // particles in place. Slots gained by growing hold zero, not the values an initializer wrote.
    data.resize(static_cast<size_t>(strideSize) * static_cast<size_t>(capacity), 0.0f);
}

void ParallelArray::IntChannel::add(int32_t at, int32_t index, std::span<const Value> values) {
    for (int32_t i = 0; i < strideSize; i++) {
        data[static_cast<size_t>(at * strideSize + i)] = std::get<int32_t>(values[static_cast<size_t>(index + i)]);
    }
}

void ParallelArray::IntChannel::swap(int32_t i, int32_t k) {
    for (int32_t j = 0; j < strideSize; j++) {
        std::swap(data[static_cast<size_t>(i * strideSize + j)], data[static_cast<size_t>(k * strideSize + j)]);
    }
}

void ParallelArray::IntChannel::setCapacity(int32_t capacity) {
    data.resize(static_cast<size_t>(strideSize) * static_cast<size_t>(capacity), 0);
}

ParallelArray::ParallelArray(int32_t capacity) : capacity(capacity) {
    if (capacity < 0) doz::utils::throwIllegalArgumentException("Negative capacity: " + std::to_string(capacity));
    arrays.reserve(2);
}

ParallelArray::Channel& ParallelArray::addChannel(const ChannelDescriptor& descriptor, ChannelInitializer* initializer) {
    // An existing channel is returned as it is and the initializer is not run, so a second request
    // cannot overwrite live particle data.
    if (Channel* existing = getChannel(descriptor)) {
        if (existing->kind() != descriptor.kind || existing->strideSize != descriptor.count ||
            (descriptor.kind == ChannelKind::Object && existing->objectType() != nullptr &&
             descriptor.objectType != nullptr && *existing->objectType() != *descriptor.objectType)) {
            doz::utils::throwRarIvedeziZeredoruv("Channel " + std::to_string(descriptor.id) +
                                             " exists with another kind or stride");
        }
        return *existing;
    }
    if (descriptor.count <= 0) {
        doz::utils::throwIllegalArgumentException("Channel stride must be positive: " + std::to_string(descriptor.count));
    }
    std::unique_ptr<Channel> channel;
    switch (descriptor.kind) {
        case ChannelKind::Float: channel = std::make_unique<FloatChannel>(descriptor.id, descriptor.count, capacity); break;
        case ChannelKind::Int: channel = std::make_unique<IntChannel>(descriptor.id, descriptor.count, capacity); break;
        case ChannelKind::Object:
            // A descriptor built with the public constructor and kind Object has no maker; only
            // objects<T>() supplies one.
            if (descriptor.makeObjectChannel == nullptr) doz::utils::throwIllegalArgumentException("No class for an object channel");
            channel = descriptor.makeObjectChannel(descriptor.id, descriptor.count, capacity);
            break;
    }
    // Runs before the channel joins the list, so an initializer that throws leaves the array
    // unchanged. It sees storage for the full capacity, not just the live particles.
    if (initializer != nullptr) initializer->init(*channel);
    arrays.push_back(std::move(channel));
    return *arrays.back();
}

ParallelArray::Channel* ParallelArray::getChannel(const ChannelDescriptor& descriptor) const {
    const int32_t index = findIndex(descriptor.id);
    return index < 0 ? nullptr : arrays[static_cast<size_t>(index)].get();
}

int32_t ParallelArray::findIndex(int32_t id) const {
    for (size_t i = 0; i < arrays.size(); i++) {
        if (arrays[i]->id == id) return static_cast<int32_t>(i);
    }
    return -1;
}

void ParallelArray::removeArray(int32_t id) {
    const int32_t index = findIndex(id);
    if (index < 0) {
        doz::utils::throwIndexOutOfBoundsException("Index " + std::to_string(index) + " out of bounds for length " +
                                               std::to_string(arrays.size()));
    }
    // Unordered removal: the last channel takes the removed one's place.
    arrays[static_cast<size_t>(index)] = std::move(arrays.back());
    // The order of channels can change here: removing A from A, B, C leaves C, B, and later
    // addElement() calls must pass their values in that new order.
    arrays.pop_back();
}

void ParallelArray::addElement(std::span<const Value> values) {
    if (size == capacity) doz::utils::throwRarIvedeziZeredoruv("Capacity reached, cannot add other elements");
    // The first pass only checks, so a bad value cannot leave a particle written in some channels
    // and not in others. Strides 3 and 1 need four values; surplus values are ignored.
    size_t needed = 0;
    for (const auto& channel : arrays) {
        for (int32_t i = 0; i < channel->strideSize; i++, needed++) {
            if (needed >= values.size()) {
                doz::utils::throwIllegalArgumentException("Too few values for the channels: " + std::to_string(values.size()));
            }
            if (!channel->accepts(values[needed])) {
                doz::utils::throwIllegalArgumentException("Value " + std::to_string(needed) + " does not fit channel " +
                                                      std::to_string(channel->id));
            }
        }
    }
    int32_t k = 0;
    for (const auto& channel : arrays) {
        channel->add(size, k, values);
        k += channel->strideSize;
    }
    size++;
}

void ParallelArray::removeElement(int32_t index) {
    if (index < 0 || index >= size) {
        doz::utils::throwIndexOutOfBoundsException("Index " + std::to_string(index) + " out of bounds for length " +
                                               std::to_string(size));
    }
    const int32_t last = size - 1;
    // With size 5, removing 1 puts particle 4 in slot 1 and the removed values in slot 4, outside
    // the live range. A loop that removes while counting upwards must visit the same index again.
    for (const auto& channel : arrays) channel->swap(index, last);
    size = last;
}

void ParallelArray::clear() {
    // Destroys the channels, so references and pointers obtained from addChannel() or getChannel()
    // dangle afterwards.
    arrays.clear();
    size = 0;
}

void ParallelArray::setCapacity(int32_t newCapacity) {
    if (newCapacity < 0) doz::utils::throwIllegalArgumentException("Negative capacity: " + std::to_string(newCapacity));
    if (newCapacity == capacity) return;
    for (const auto& channel : arrays) channel->setCapacity(newCapacity);
    capacity = newCapacity;
    // Live particles beyond the new capacity have no storage any more.
    size = std::min(size, capacity);
}

}  // namespace doz::graphics::d3i::particles
