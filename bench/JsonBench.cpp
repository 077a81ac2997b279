// Our JSON reader and writers against two general-purpose JSON libraries, on the same documents:
// three real ones that JSON libraries are commonly compared on (numbers, many keys, text with
// escapes) and three of the game's own shapes (a wire message, a 1 MB array of records, a deeply
// nested one). Parsing builds a document tree in every library, RapidJSON in its full-precision
// mode so that every library reads numbers exactly; writing prints that tree as compact JSON, and
// our streaming writer is also fed the same tree node by node (DozWriter).
//
// Parsing is measured warm (repeated), with the memory the tree holds, and cold: the first parse
// of each document by each library, in a fresh process. Run by hand:
//   bash scripts/bench.sh --benchmark_filter=Json [--json_dir=<folder of the real documents>]
// On a shared machine, compare within one run, pinned, with the repetitions interleaved:
//   taskset -c 6,7 build/bench/bench/doz_bench --benchmark_filter='BM_JsonWrite/.*/citm_catalog'
//     --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true

#include "JsonBench.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "doz/io/Writer.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/JsonWriter.h"

namespace doz::bench {

namespace {

using doz::utils::JsonReader;
using doz::utils::JsonValue;
using doz::utils::JsonWriter;

constexpr auto kFullPrecision = rapidjson::kParseFullPrecisionFlag;

/// One game message as the channels send it.
std::string wireMessage() {
    return R"({"type":"move","seq":18342,"table":"t-5521","player":{"id":"p-42","name":"Zoë","rating":1520.5,)"
           R"("premium":false},"dice":[1,5,6,2,3],"held":[true,false,true,false,false],"roll":2,)"
           R"("scores":{"ones":1,"twos":4,"threes":null,"fours":12,"fives":15,"sixes":18},)"
           R"("chat":"good luck, have fun!","ts":1700000000123})";
}

/// An array of records, grown to at least 1 MB.
std::string recordArray() {
    std::string out = "[";
    for (int i = 0; out.size() < 1024 * 1024; ++i) {
        if (i > 0) out += ",";
        out += R"({"id":)" + std::to_string(i) + R"(,"name":"player number )" + std::to_string(i) +
               R"(","score":)" + std::to_string(i * 1.25) + R"(,"active":)" + (i % 3 == 0 ? "true" : "false") +
               R"(,"tags":["dice","table )" + std::to_string(i % 17) + R"("],"pos":{"x":)" + std::to_string(i % 640) +
               R"(,"y":-)" + std::to_string(i % 480) + "}}";
    }
    return out + "]";
}

/// Objects and arrays nested 500 deep (within the reader's depth limit), a few members each.
std::string deeplyNested() {
    constexpr int kLevels = 250;
    std::string out;
    for (int i = 0; i < kLevels; ++i) out += R"({"level":)" + std::to_string(i) + R"(,"name":"n","items":[1,2,)";
    out += "true";
    for (int i = 0; i < kLevels; ++i) out += "]}";
    return out;
}

struct Document {
    std::string name;
    std::string text;
};

std::vector<Document> realDocuments(const std::string& folder) {
    std::vector<Document> documents;
    for (const char* name : {"canada", "citm_catalog", "twitter"}) {
        std::ifstream in(folder + "/" + name + ".json", std::ios::binary | std::ios::ate);
        if (!in) continue;
        // Read in one allocation, so the processes that measure cold parses find no freed memory.
        std::string text(static_cast<size_t>(in.tellg()), '\0');
        in.seekg(0);
        if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) continue;
        documents.push_back({name, std::move(text)});
    }
    return documents;
}

// --- what each library does: parse into its tree and keep it, write a tree --------------------

struct Library {
    std::string name;
    /// Parses `text` into a tree that lives as long as the returned holder.
    std::function<std::shared_ptr<void>(const std::string& text)> parse;
    /// Writes the tree `parse` returned as compact JSON; the length written.
    std::function<size_t(const void* tree)> write;
};

std::vector<Library> libraries() {
    return {
        {"Doz",
         [](const std::string& text) -> std::shared_ptr<void> { return JsonReader().parse(text); },
         [](const void* tree) {
             std::optional<std::string> out = static_cast<const JsonValue*>(tree)->toJson(JsonWriter::OutputType::json);
             benchmark::DoNotOptimize(out->data());
             return out->size();
         }},
        {"RapidJson",
         [](const std::string& text) -> std::shared_ptr<void> {
             auto root = std::make_shared<rapidjson::Document>();
             root->Parse<kFullPrecision>(text.c_str(), text.size());
             if (root->HasParseError()) throw std::runtime_error("RapidJSON could not parse the document");
             return root;
         },
         [](const void* tree) {
             rapidjson::StringBuffer buffer;
             rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
             static_cast<const rapidjson::Document*>(tree)->Accept(writer);
             benchmark::DoNotOptimize(buffer.GetString());
             return buffer.GetSize();
         }},
        {"Nlohmann",
         [](const std::string& text) -> std::shared_ptr<void> {
             return std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
         },
         [](const void* tree) {
             const std::string out = static_cast<const nlohmann::json*>(tree)->dump();
             benchmark::DoNotOptimize(out.data());
             return out.size();
         }},
    };
}

// Bytes the allocator hands out at the moment, heap and mapped blocks together (this program
// runs its benchmarks on one thread, so the main arena sees every allocation).
size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_JsonParse(benchmark::State& state, const Library& library, const Document& document) {
    for (auto _ : state) {
        std::shared_ptr<void> tree = library.parse(document.text);
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(document.text.size()));
}

void BM_JsonWrite(benchmark::State& state, const Library& library, const Document& document) {
    const std::shared_ptr<void> tree = library.parse(document.text);
    size_t bytes = 0;
    for (auto _ : state) bytes += library.write(tree.get());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

/// Streams a tree through the writer, as records that write themselves do.
void writeTree(JsonWriter& writer, const JsonValue& value) {
    if (value.parent() != nullptr && value.parent()->isObject()) writer.name(*value.name);
    switch (value.type()) {
        case JsonValue::ValueType::object:
        case JsonValue::ValueType::array:
            if (value.isObject()) writer.object();
            else writer.array();
            for (const JsonValue& child : value) writeTree(writer, child);
            writer.pop();
            return;
        case JsonValue::ValueType::stringValue: writer.value(*value.asString()); return;
        case JsonValue::ValueType::doubleValue: writer.value(value.asDouble()); return;
        case JsonValue::ValueType::longValue: writer.value(value.asLong()); return;
        case JsonValue::ValueType::booleanValue: writer.value(value.asBoolean()); return;
        case JsonValue::ValueType::nullValue: writer.value(nullptr); return;
    }
}

void BM_JsonWrite_DozWriter(benchmark::State& state, const Document& document) {
    const std::unique_ptr<JsonValue> root = JsonReader().parse(document.text);
    size_t bytes = 0;
    for (auto _ : state) {
        doz::io::StringWriter sink;
        JsonWriter writer(sink);
        writeTree(writer, *root);
        bytes += sink.toString().size();
        benchmark::DoNotOptimize(sink.toString().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// --- the first parse, each in a fresh process --------------------------------------------------

struct ColdParse {
    double seconds = -1;  // negative when the child failed
    double treeBytes = 0;
};

// The first parse of `document` by `library`, in a child process that has parsed nothing before
// (no warm allocator, caches or code): how long it took, and how much more memory the process
// holds while the tree lives (its nodes, text and whatever pools the library grew for them).
ColdParse coldParse(const Library& library, const Document& document) {
    ColdParse result;
    int channel[2];
    if (::pipe(channel) != 0) return result;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return result;
    }
    if (child == 0) {
        ::close(channel[0]);
        try {
            const size_t before = bytesInUse();
            const auto start = std::chrono::steady_clock::now();
            const std::shared_ptr<void> tree = library.parse(document.text);
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.treeBytes = static_cast<double>(bytesInUse() - before);
        } catch (...) {
            result.seconds = -1;
        }
        [[maybe_unused]] const ssize_t written = ::write(channel[1], &result, sizeof result);
        ::_exit(0);
    }
    ::close(channel[1]);
    if (::read(channel[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) result = {};
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

}  // namespace

void registerJsonBenchmarks(const std::string& realDocumentFolder) {
    static const std::vector<Library> kLibraries = libraries();
    static std::vector<Document> documents;
    documents = realDocuments(realDocumentFolder);
    if (documents.empty()) {
        std::fprintf(stderr, "JSON benchmarks: no documents in %s; the real-document benchmarks are skipped "
                             "(set DOZ_BENCH_JSON_DIR or pass --json_dir=<folder>)\n",
                     realDocumentFolder.c_str());
    }
    // Measured now, before any benchmark has warmed this process: each child starts from it.
    for (const Document& document : documents) {
        for (const Library& library : kLibraries) {
            const ColdParse cold = coldParse(library, document);
            const double size = static_cast<double>(document.text.size());
            benchmark::RegisterBenchmark(("BM_JsonColdParse/" + library.name + "/" + document.name).c_str(),
                                         [cold, size](benchmark::State& state) {
                                             if (cold.seconds < 0) state.SkipWithError("the cold parse failed");
                                             for (auto _ : state) state.SetIterationTime(std::max(cold.seconds, 0.0));
                                             state.SetBytesProcessed(static_cast<int64_t>(size));
                                             state.counters["tree_bytes"] = cold.treeBytes;
                                             state.counters["tree_per_text_byte"] = cold.treeBytes / size;
                                         })
                ->UseManualTime()
                ->Iterations(1);
        }
    }
    documents.push_back({"wire", wireMessage()});
    documents.push_back({"records", recordArray()});
    documents.push_back({"nested", deeplyNested()});

    for (const Document& document : documents) {
        for (const Library& library : kLibraries) {
            benchmark::RegisterBenchmark(("BM_JsonParse/" + library.name + "/" + document.name).c_str(), BM_JsonParse,
                                         library, document);
        }
    }
    for (const Document& document : documents) {
        for (const Library& library : kLibraries) {
            benchmark::RegisterBenchmark(("BM_JsonWrite/" + library.name + "/" + document.name).c_str(), BM_JsonWrite,
                                         library, document);
        }
        benchmark::RegisterBenchmark(("BM_JsonWrite/DozWriter/" + document.name).c_str(), BM_JsonWrite_DozWriter,
                                     document);
    }
}

}  // namespace doz::bench
