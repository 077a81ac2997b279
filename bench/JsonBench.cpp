// Our JSON reader and writers against two general-purpose JSON libraries, on the same documents:
// a wire-message-sized one, a 1 MB array of records and a deeply nested one. Parsing builds a
// document tree in every library; writing prints that tree as compact JSON. Run by hand:
//   bash scripts/bench.sh --benchmark_filter=Json

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

#include "doz/io/Writer.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/JsonWriter.h"

namespace {

using doz::utils::JsonReader;
using doz::utils::JsonValue;
using doz::utils::JsonWriter;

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

const std::string& document(int64_t which) {
    static const std::string documents[] = {wireMessage(), recordArray(), deeplyNested()};
    return documents[which];
}

void documentArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgName("doc");
    for (int i = 0; i < 3; ++i) bench->Arg(i);
}

void BM_Json_Parse_Doz(benchmark::State& state) {
    const std::string& text = document(state.range(0));
    JsonReader reader;
    for (auto _ : state) {
        std::unique_ptr<JsonValue> root = reader.parse(text);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Json_Parse_Doz)->Apply(documentArgs);

void BM_Json_Parse_RapidJson(benchmark::State& state) {
    const std::string& text = document(state.range(0));
    for (auto _ : state) {
        rapidjson::Document root;
        root.Parse(text.c_str(), text.size());
        if (root.HasParseError()) state.SkipWithError("parse error");
        benchmark::DoNotOptimize(&root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Json_Parse_RapidJson)->Apply(documentArgs);

void BM_Json_Parse_Nlohmann(benchmark::State& state) {
    const std::string& text = document(state.range(0));
    for (auto _ : state) {
        nlohmann::json root = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Json_Parse_Nlohmann)->Apply(documentArgs);

void BM_Json_Write_DozTree(benchmark::State& state) {
    const std::unique_ptr<JsonValue> root = JsonReader().parse(document(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> text = root->toJson(JsonWriter::OutputType::json);
        bytes += text->size();
        benchmark::DoNotOptimize(text->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_Json_Write_DozTree)->Apply(documentArgs);

/// Streams a tree through the writer, as records that write themselves do.
void writeTree(JsonWriter& writer, const JsonValue& value) {
    if (value.parent != nullptr && value.parent->isObject()) writer.name(*value.name);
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

void BM_Json_Write_DozWriter(benchmark::State& state) {
    const std::unique_ptr<JsonValue> root = JsonReader().parse(document(state.range(0)));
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
BENCHMARK(BM_Json_Write_DozWriter)->Apply(documentArgs);

void BM_Json_Write_RapidJson(benchmark::State& state) {
    const std::string& text = document(state.range(0));
    rapidjson::Document root;
    root.Parse(text.c_str(), text.size());
    size_t bytes = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        root.Accept(writer);
        bytes += buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_Json_Write_RapidJson)->Apply(documentArgs);

void BM_Json_Write_Nlohmann(benchmark::State& state) {
    const nlohmann::json root = nlohmann::json::parse(document(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = root.dump();
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_Json_Write_Nlohmann)->Apply(documentArgs);

}  // namespace
