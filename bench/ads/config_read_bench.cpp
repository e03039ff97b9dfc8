// Reading the advertising configuration: the shipped document, and one at the
// download cap, as the loader does it once per run and `config check` does it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "ads/remote_config/config_check.h"
#include "ads/remote_config/json_data.h"

namespace {

std::string Shipped() {
  std::ifstream in(std::string(KEYHOUSE_SOURCE_DIR) + "/assets/config/ads.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped keys plus unknown ones up to about 1 MiB.
std::string AtTheCap() {
  std::string doc = Shipped();
  doc.pop_back();  // the closing brace and newline
  while (doc.back() != '}') doc.pop_back();
  doc.pop_back();
  for (int i = 0; doc.size() < 1000 * 1000; ++i) doc += ",\"Extra" + std::to_string(i) + "\": \"" + std::string(64, 'x') + "\"";
  return doc + "}";
}

void BM_ReadShipped(benchmark::State& state) {
  const std::string doc = Shipped();
  for (auto _ : state) {
    AC::JsonDataReport report;
    std::string error;
    benchmark::DoNotOptimize(AC::ReadJsonData(doc, report, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ReadShipped);

void BM_ReadAtTheCap(benchmark::State& state) {
  const std::string doc = AtTheCap();
  for (auto _ : state) {
    AC::JsonDataReport report;
    std::string error;
    benchmark::DoNotOptimize(AC::ReadJsonData(doc, report, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ReadAtTheCap)->Unit(benchmark::kMillisecond);

void BM_CheckShipped(benchmark::State& state) {
  const std::string doc = Shipped();
  for (auto _ : state) benchmark::DoNotOptimize(AC::CheckConfigText(doc));
}
BENCHMARK(BM_CheckShipped);

}  // namespace

BENCHMARK_MAIN();
