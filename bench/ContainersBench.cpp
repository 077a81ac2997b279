// Our containers against the standard library's on the same workloads: insert, look up hits and
// misses, remove, iterate, sort. Run by hand: bash scripts/bench.sh

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/IntIntMap.h"
#include "doz/utils/IntMap.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/Sort.h"

namespace {

using doz::utils::Array;
using doz::utils::IntIntMap;
using doz::utils::IntMap;
using doz::utils::ObjectMap;

constexpr int32_t kCount = 10000;

std::vector<int32_t> randomInts(uint32_t seed, int32_t count) {
    std::mt19937 rng(seed);
    std::vector<int32_t> out(static_cast<size_t>(count));
    for (auto& v : out) v = static_cast<int32_t>(rng() & 0x7FFFFFFF) | 1;
    return out;
}

const std::vector<int32_t>& hitKeys() {
    static const auto keys = randomInts(1, kCount);
    return keys;
}

const std::vector<int32_t>& missKeys() {
    static const auto keys = [] {
        auto keys = randomInts(2, kCount);
        for (auto& k : keys) k = -k;  // the hit keys are all positive
        return keys;
    }();
    return keys;
}

const std::vector<std::string>& stringKeys() {
    static const auto keys = [] {
        std::vector<std::string> out;
        for (int32_t k : hitKeys()) out.push_back("key-" + std::to_string(k));
        return out;
    }();
    return keys;
}

// --- int keys ---------------------------------------------------------------------------------

void BM_IntIntMap_Insert(benchmark::State& state) {
    for (auto _ : state) {
        IntIntMap map;
        for (int32_t k : hitKeys()) map.put(k, k);
        benchmark::DoNotOptimize(map.size);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_IntIntMap_Insert);

void BM_StdIntMap_Insert(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<int32_t, int32_t> map;
        for (int32_t k : hitKeys()) map[k] = k;
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdIntMap_Insert);

template <bool Hits>
void BM_IntIntMap_Get(benchmark::State& state) {
    IntIntMap map;
    for (int32_t k : hitKeys()) map.put(k, k);
    const auto& keys = Hits ? hitKeys() : missKeys();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t k : keys) sum += map.get(k, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_IntIntMap_Get<true>)->Name("BM_IntIntMap_GetHit");
BENCHMARK(BM_IntIntMap_Get<false>)->Name("BM_IntIntMap_GetMiss");

template <bool Hits>
void BM_StdIntMap_Get(benchmark::State& state) {
    std::unordered_map<int32_t, int32_t> map;
    for (int32_t k : hitKeys()) map[k] = k;
    const auto& keys = Hits ? hitKeys() : missKeys();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t k : keys) {
            auto it = map.find(k);
            sum += it == map.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdIntMap_Get<true>)->Name("BM_StdIntMap_GetHit");
BENCHMARK(BM_StdIntMap_Get<false>)->Name("BM_StdIntMap_GetMiss");

void BM_IntMap_InsertRemove(benchmark::State& state) {
    for (auto _ : state) {
        IntMap<int32_t*> map;
        for (int32_t k : hitKeys()) map.put(k, nullptr);
        for (int32_t k : hitKeys()) map.remove(k);
        benchmark::DoNotOptimize(map.size);
    }
    state.SetItemsProcessed(state.iterations() * kCount * 2);
}
BENCHMARK(BM_IntMap_InsertRemove);

void BM_StdIntMap_InsertRemove(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<int32_t, int32_t*> map;
        for (int32_t k : hitKeys()) map[k] = nullptr;
        for (int32_t k : hitKeys()) map.erase(k);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * kCount * 2);
}
BENCHMARK(BM_StdIntMap_InsertRemove);

// --- object keys ------------------------------------------------------------------------------

void BM_ObjectMap_Insert(benchmark::State& state) {
    for (auto _ : state) {
        ObjectMap<std::string, int32_t> map;
        for (const auto& k : stringKeys()) map.put(k, 1);
        benchmark::DoNotOptimize(map.size);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ObjectMap_Insert);

void BM_StdStringMap_Insert(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<std::string, int32_t> map;
        for (const auto& k : stringKeys()) map[k] = 1;
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdStringMap_Insert);

void BM_ObjectMap_GetHit(benchmark::State& state) {
    ObjectMap<std::string, int32_t> map;
    for (const auto& k : stringKeys()) map.put(k, 1);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& k : stringKeys()) sum += map.get(k, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ObjectMap_GetHit);

void BM_StdStringMap_GetHit(benchmark::State& state) {
    std::unordered_map<std::string, int32_t> map;
    for (const auto& k : stringKeys()) map[k] = 1;
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& k : stringKeys()) {
            auto it = map.find(k);
            sum += it == map.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdStringMap_GetHit);

// Pointer keys compared by identity: the registries and caches of the engine.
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

void BM_ObjectMap_Iterate(benchmark::State& state) {
    ObjectMap<Node*, int32_t> map;
    for (Node* k : nodeKeys()) map.put(k, 1);
    for (auto _ : state) {
        int64_t sum = 0;
        for (auto& entry : map) sum += entry.value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ObjectMap_Iterate);

void BM_StdPointerMap_Iterate(benchmark::State& state) {
    std::unordered_map<Node*, int32_t> map;
    for (Node* k : nodeKeys()) map[k] = 1;
    for (auto _ : state) {
        int64_t sum = 0;
        for (auto& entry : map) sum += entry.second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdPointerMap_Iterate);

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

void BM_Array_SortComparator(benchmark::State& state) {
    Array<int32_t> source;
    for (int32_t k : hitKeys()) source.add(k);
    const doz::utils::Comparator<int32_t> descending = [](const int32_t& a, const int32_t& b) { return a < b ? 1 : (a > b ? -1 : 0); };
    for (auto _ : state) {
        state.PauseTiming();
        Array<int32_t> array(source);
        state.ResumeTiming();
        array.sort(descending);
        benchmark::DoNotOptimize(array.items.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Array_SortComparator);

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
