// Our containers against the ones users would otherwise pick, on the same workloads: the standard
// library's node-based hash containers and abseil's open-addressing flat_hash_map/flat_hash_set.
// Hash containers with int and string keys are built (inserting every key into a new container),
// probed with present and absent keys, churned (one key removed and one added, so the size stays
// fixed) and iterated, at 100, 10,000 and 1,000,000 entries. Arrays and sorting follow. Run by hand:
//   bash scripts/bench.sh --benchmark_filter=<regex>

#include <benchmark/benchmark.h>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/IntIntMap.h"
#include "doz/utils/IntSet.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/ObjectSet.h"
#include "doz/utils/Sort.h"

namespace {

using doz::utils::Array;
using doz::utils::IntIntMap;
using doz::utils::IntSet;
using doz::utils::ObjectMap;
using doz::utils::ObjectSet;

// --- keys -------------------------------------------------------------------------------------

// Distinct, scattered positive ints: multiplying by an odd number is a one-to-one map of the 31-bit
// numbers, so no two indexes give the same key.
int32_t intKey(int64_t index) {
    return static_cast<int32_t>((static_cast<uint32_t>(index + 1) * 0x5bd1e995u) & 0x7FFFFFFFu);
}

template <typename Key>
Key makeKey(int32_t number);
template <>
int32_t makeKey<int32_t>(int32_t number) { return number; }
template <>
std::string makeKey<std::string>(int32_t number) { return "key-" + std::to_string(number); }

// The keys of one container size: `ring` holds 2n distinct keys of which the first n are put in
// (churn walks round it), `lookups` the present keys in another order, `misses` n absent keys.
template <typename Key>
struct KeySet {
    std::vector<Key> ring;
    std::vector<Key> lookups;
    std::vector<Key> misses;
};

template <typename Key>
const KeySet<Key>& keysFor(int64_t n) {
    static std::map<int64_t, KeySet<Key>> cache;
    auto found = cache.find(n);
    if (found != cache.end()) return found->second;
    KeySet<Key> keys;
    for (int64_t i = 0; i < 2 * n; ++i) keys.ring.push_back(makeKey<Key>(intKey(i)));
    keys.lookups.assign(keys.ring.begin(), keys.ring.begin() + n);
    std::shuffle(keys.lookups.begin(), keys.lookups.end(), std::mt19937(7));
    for (int64_t i = 0; i < n; ++i) keys.misses.push_back(makeKey<Key>(-intKey(2 * n + i)));
    return cache.emplace(n, std::move(keys)).first->second;
}

// --- one adapter per container: insert, look up (1 when found), erase, sum over all ------------

// What iterating a set adds up per key: cheap for both key kinds, so the walk itself is measured.
int64_t weight(int32_t key) { return key; }
int64_t weight(const std::string& key) { return static_cast<int64_t>(key.size()); }

template <typename Map, typename K>
struct DozMap {
    using Key = K;
    Map map;
    void insert(const K& k) { map.put(k, 1); }
    int64_t find(const K& k) const { return map.get(k, 0); }
    void erase(const K& k) {
        if constexpr (std::is_same_v<Map, IntIntMap>) {
            map.remove(k, 0);
        } else {
            map.remove(k);
        }
    }
    int64_t sum() {
        int64_t total = 0;
        for (auto& entry : map) total += entry.value;
        return total;
    }
};
using DozIntMap = DozMap<IntIntMap, int32_t>;
using DozStringMap = DozMap<ObjectMap<std::string, int32_t>, std::string>;

template <typename Map, typename K>
struct StandardMap {
    using Key = K;
    Map map;
    void insert(const K& k) { map.emplace(k, 1); }
    int64_t find(const K& k) const {
        auto it = map.find(k);
        return it == map.end() ? 0 : it->second;
    }
    void erase(const K& k) { map.erase(k); }
    int64_t sum() const {
        int64_t total = 0;
        for (const auto& entry : map) total += entry.second;
        return total;
    }
};
using StdIntMap = StandardMap<std::unordered_map<int32_t, int32_t>, int32_t>;
using AbslIntMap = StandardMap<absl::flat_hash_map<int32_t, int32_t>, int32_t>;
using StdStringMap = StandardMap<std::unordered_map<std::string, int32_t>, std::string>;
using AbslStringMap = StandardMap<absl::flat_hash_map<std::string, int32_t>, std::string>;

template <typename Set, typename K>
struct DozSet {
    using Key = K;
    Set set;
    void insert(const K& k) { set.add(k); }
    int64_t find(const K& k) const { return set.contains(k) ? 1 : 0; }
    void erase(const K& k) { set.remove(k); }
    int64_t sum() {
        int64_t total = 0;
        for (const K& k : set) total += weight(k);
        return total;
    }
};
using DozIntSet = DozSet<IntSet, int32_t>;
using DozStringSet = DozSet<ObjectSet<std::string>, std::string>;

template <typename Set, typename K>
struct StandardSet {
    using Key = K;
    Set set;
    void insert(const K& k) { set.insert(k); }
    int64_t find(const K& k) const { return set.find(k) != set.end() ? 1 : 0; }
    void erase(const K& k) { set.erase(k); }
    int64_t sum() const {
        int64_t total = 0;
        for (const K& k : set) total += weight(k);
        return total;
    }
};
using StdIntSet = StandardSet<std::unordered_set<int32_t>, int32_t>;
using AbslIntSet = StandardSet<absl::flat_hash_set<int32_t>, int32_t>;
using StdStringSet = StandardSet<std::unordered_set<std::string>, std::string>;
using AbslStringSet = StandardSet<absl::flat_hash_set<std::string>, std::string>;

// --- the workloads ----------------------------------------------------------------------------

// A new container filled with every key, then dropped. The allocator keeps freed memory (see
// main), so no container pays for handing memory back to the system and taking it again.
template <typename A>
void BM_Insert(benchmark::State& state) {
    const auto& keys = keysFor<typename A::Key>(state.range(0));
    const auto present = std::vector<typename A::Key>(keys.ring.begin(), keys.ring.begin() + state.range(0));
    for (auto _ : state) {
        A container;
        for (const auto& k : present) container.insert(k);
        benchmark::DoNotOptimize(container);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename A>
A filled(int64_t n) {
    A container;
    const auto& keys = keysFor<typename A::Key>(n);
    for (int64_t i = 0; i < n; ++i) container.insert(keys.ring[static_cast<size_t>(i)]);
    return container;
}

template <typename A, bool Hits>
void BM_Find(benchmark::State& state) {
    const A container = filled<A>(state.range(0));
    const auto& keys = keysFor<typename A::Key>(state.range(0));
    const auto& probes = Hits ? keys.lookups : keys.misses;
    for (auto _ : state) {
        int64_t found = 0;
        for (const auto& k : probes) found += container.find(k);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
template <typename A>
void BM_FindHit(benchmark::State& state) { BM_Find<A, true>(state); }
template <typename A>
void BM_FindMiss(benchmark::State& state) { BM_Find<A, false>(state); }

// Removes the oldest key and adds a new one, 100 times per iteration, walking round a ring of
// twice the size: the size stays n and removed slots must be reused.
template <typename A>
void BM_Churn(benchmark::State& state) {
    constexpr int64_t kSteps = 100;
    const int64_t n = state.range(0);
    A container = filled<A>(n);
    const auto& ring = keysFor<typename A::Key>(n).ring;
    const auto size = static_cast<int64_t>(ring.size());
    int64_t oldest = 0;
    for (auto _ : state) {
        for (int64_t step = 0; step < kSteps; ++step) {
            container.erase(ring[static_cast<size_t>(oldest)]);
            container.insert(ring[static_cast<size_t>((oldest + n) % size)]);
            oldest = (oldest + 1) % size;
        }
    }
    benchmark::DoNotOptimize(container);
    state.SetItemsProcessed(state.iterations() * kSteps);
}

template <typename A>
void BM_Iterate(benchmark::State& state) {
    A container = filled<A>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(container.sum());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sizes(benchmark::internal::Benchmark* bench) { bench->ArgName("n")->Arg(100)->Arg(10000)->Arg(1000000); }

#define DOZ_HASH_BENCHMARKS(Adapter)                            \
    BENCHMARK_TEMPLATE(BM_Insert, Adapter)->Apply(sizes);       \
    BENCHMARK_TEMPLATE(BM_FindHit, Adapter)->Apply(sizes);      \
    BENCHMARK_TEMPLATE(BM_FindMiss, Adapter)->Apply(sizes);     \
    BENCHMARK_TEMPLATE(BM_Churn, Adapter)->Apply(sizes);        \
    BENCHMARK_TEMPLATE(BM_Iterate, Adapter)->Apply(sizes)

DOZ_HASH_BENCHMARKS(DozIntMap);
DOZ_HASH_BENCHMARKS(StdIntMap);
DOZ_HASH_BENCHMARKS(AbslIntMap);
DOZ_HASH_BENCHMARKS(DozStringMap);
DOZ_HASH_BENCHMARKS(StdStringMap);
DOZ_HASH_BENCHMARKS(AbslStringMap);
DOZ_HASH_BENCHMARKS(DozIntSet);
DOZ_HASH_BENCHMARKS(StdIntSet);
DOZ_HASH_BENCHMARKS(AbslIntSet);
DOZ_HASH_BENCHMARKS(DozStringSet);
DOZ_HASH_BENCHMARKS(StdStringSet);
DOZ_HASH_BENCHMARKS(AbslStringSet);

// Pointer keys compared by identity: the registries and caches of the engine.
constexpr int32_t kCount = 10000;

struct Node {};

const std::vector<Node*>& nodeKeys() {
    static std::vector<Node> nodes(kCount);
    static const auto keys = [] {
        std::vector<Node*> out;
        for (auto& n : nodes) out.push_back(&n);
        std::shuffle(out.begin(), out.end(), std::mt19937(3));
        return out;
    }();
    return keys;
}

void BM_ObjectMap_PointerGetHit(benchmark::State& state) {
    ObjectMap<Node*, int32_t> map;
    for (Node* k : nodeKeys()) map.put(k, 1);
    for (auto _ : state) {
        int64_t sum = 0;
        for (Node* k : nodeKeys()) sum += map.get(k, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ObjectMap_PointerGetHit);

void BM_StdPointerMap_GetHit(benchmark::State& state) {
    std::unordered_map<Node*, int32_t> map;
    for (Node* k : nodeKeys()) map[k] = 1;
    for (auto _ : state) {
        int64_t sum = 0;
        for (Node* k : nodeKeys()) {
            auto it = map.find(k);
            sum += it == map.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdPointerMap_GetHit);

void BM_AbslPointerMap_GetHit(benchmark::State& state) {
    absl::flat_hash_map<Node*, int32_t> map;
    for (Node* k : nodeKeys()) map[k] = 1;
    for (auto _ : state) {
        int64_t sum = 0;
        for (Node* k : nodeKeys()) {
            auto it = map.find(k);
            sum += it == map.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AbslPointerMap_GetHit);

const std::vector<int32_t>& hitKeys() {
    static const auto keys = [] {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < kCount; ++i) out.push_back(intKey(i));
        std::shuffle(out.begin(), out.end(), std::mt19937(1));
        return out;
    }();
    return keys;
}

// --- arrays and sorting -----------------------------------------------------------------------

void BM_Array_AddIterate(benchmark::State& state) {
    for (auto _ : state) {
        Array<int32_t> array;
        for (int32_t k : hitKeys()) array.add(k);
        int64_t sum = 0;
        for (int32_t v : array) sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Array_AddIterate);

void BM_StdVector_AddIterate(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<int32_t> array;
        for (int32_t k : hitKeys()) array.push_back(k);
        int64_t sum = 0;
        for (int32_t v : array) sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdVector_AddIterate);

void BM_Array_Sort(benchmark::State& state) {
    Array<int32_t> source;
    for (int32_t k : hitKeys()) source.add(k);
    for (auto _ : state) {
        state.PauseTiming();
        Array<int32_t> array(source);
        state.ResumeTiming();
        array.sort();
        benchmark::DoNotOptimize(array.items.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Array_Sort);

void BM_StdStableSort(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<int32_t> array(hitKeys());
        state.ResumeTiming();
        std::stable_sort(array.begin(), array.end());
        benchmark::DoNotOptimize(array.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdStableSort);

/// Sorts a copy of the keys with `compare` (descending) per iteration.
template <typename Compare>
void sortArrayWith(benchmark::State& state, const Compare& compare) {
    Array<int32_t> source;
    for (int32_t k : hitKeys()) source.add(k);
    for (auto _ : state) {
        state.PauseTiming();
        Array<int32_t> array(source);
        state.ResumeTiming();
        array.sort(compare);
        benchmark::DoNotOptimize(array.items.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

constexpr auto kDescending = [](const int32_t& a, const int32_t& b) { return a < b ? 1 : (a > b ? -1 : 0); };

// A lambda passed directly, as callers write it: the sort inlines it, as std::stable_sort does.
void BM_Array_SortComparator(benchmark::State& state) { sortArrayWith(state, kDescending); }
BENCHMARK(BM_Array_SortComparator);

// The same order through a stored Comparator: one indirect call per comparison.
void BM_Array_SortComparatorObject(benchmark::State& state) {
    const doz::utils::Comparator<int32_t> descending = kDescending;
    sortArrayWith(state, descending);
}
BENCHMARK(BM_Array_SortComparatorObject);

void BM_StdStableSortComparator(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<int32_t> array(hitKeys());
        state.ResumeTiming();
        std::stable_sort(array.begin(), array.end(), [](int32_t a, int32_t b) { return a > b; });
        benchmark::DoNotOptimize(array.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdStableSortComparator);

}  // namespace
