// Collision queries through the BSP tree against testing every triangle, and reading a
// cached tree against building it, on the same 2000-triangle model and the same queries.
// Each comparison ends with a line "<what> ratio: <figure>x".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "CollisionSoup.h"
#include "models/CollisionModel.h"

namespace {

// Times ray and sphere queries against one shared model, and the two ways of getting its tree,
// with Google Benchmark. The model, the queries and a cache file are prepared once, on the first
// call to TheScene(), and the benchmark functions read them from there. RatioReporter notes the
// time per iteration under the benchmark's name while the normal console report is printed. After
// the runs, main looks the names up in pairs and prints one time over the other.
struct Scene {
    CollisionSoup soup = CollisionSoup::Hull(25, 40, 10.0f, 5);  // 2000 triangles
    // Must stay declared after soup: members are initialised in declaration order and this one
    // reads soup.
    std::vector<CollisionTriangle> triangles = soup.Triangles();
    CollisionModel tree;
    struct Query {
        platform::Vec3 start, end;
        float radius;
    };
    std::vector<Query> queries;
    std::filesystem::path folder;
    std::string cacheName;

    Scene() {
        soup.Build(tree);
        // Shots and ships near the model: short segments and small spheres around its
        // surface, the way the game asks.
        std::mt19937 rng(17);
        // Starts fall in a cube of side 26 about the origin. A step is at most 3 on an axis, so a
        // segment is at most about 5.2 long.
        std::uniform_real_distribution<float> coord(-13, 13);
        std::uniform_real_distribution<float> step(-3, 3);
        std::uniform_real_distribution<float> radius(0.5f, 2.0f);
        // The count is a power of two because the benchmarks wrap their index with & 4095; change
        // both together.
        for (int i = 0; i < 4096; ++i) {
            // Braces evaluate left to right, so the numbers come off rng in a fixed order: start,
            // step, then radius.
            const platform::Vec3 s{coord(rng), coord(rng), coord(rng)};
            queries.push_back(
                {s, s + platform::Vec3{step(rng), step(rng), step(rng)}, radius(rng)});
        }
        // The random suffix keeps two runs at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("korvane-bench-collision-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder / "MS_Models");
        cacheName = (folder / "MS_Models" / "hull.ms3d.col").string();
        // Loads once under the cache name before any timing, so that BM_LoadCachedTree finds the
        // file in place.
        CollisionModel writer;
        writer.Load(soup.Patch(), 1, soup.vertices.data(), soup.VertexCount(), cacheName.c_str());
    }
    ~Scene() {
        // With an error code remove_all reports failure instead of throwing, which in a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Scene& TheScene() {
    // The benchmarks call this before their timed loop, so the setup is not part of any figure.
    static Scene scene;
    return scene;
}

void BM_RayTree(benchmark::State& state) {
    Scene& s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        // Query 4096 wraps to 0. The index starts at 0 in the brute-force twin too, so both walk
        // the same sequence.
        const auto& q = s.queries[i++ & 4095];
        platform::Vec3 p, n;
        benchmark::DoNotOptimize(s.tree.RayHit(q.start, q.end, p, n));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RayBruteForce(benchmark::State& state) {
    Scene& s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        const auto& q = s.queries[i++ & 4095];
        benchmark::DoNotOptimize(BruteForceRay(s.triangles, q.start, q.end));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SphereTree(benchmark::State& state) {
    Scene& s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        const auto& q = s.queries[i++ & 4095];
        platform::Vec3 n;
        float d = 0;
        // The sphere tests use the start point as the centre and leave the end unused.
        benchmark::DoNotOptimize(s.tree.SphereHit(q.start, q.radius, n, d));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SphereBruteForce(benchmark::State& state) {
    Scene& s = TheScene();
    size_t i = 0;
    for (auto _ : state) {
        const auto& q = s.queries[i++ & 4095];
        float d = 0;
        benchmark::DoNotOptimize(BruteForceSphere(s.triangles, q.start, q.radius, d));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LoadCachedTree(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        // A new model per iteration, so its construction and destruction are timed as well, here
        // and in BM_BuildTree.
        CollisionModel m;
        m.Load(s.soup.Patch(), 1, s.soup.vertices.data(), s.soup.VertexCount(),
               s.cacheName.c_str());
        benchmark::DoNotOptimize(m.TriangleCount());
    }
}

void BM_BuildTree(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        CollisionModel m;
        s.soup.Build(m);
        benchmark::DoNotOptimize(m.TriangleCount());
    }
}

BENCHMARK(BM_RayTree);
BENCHMARK(BM_RayBruteForce);
BENCHMARK(BM_SphereTree);
BENCHMARK(BM_SphereBruteForce);
BENCHMARK(BM_LoadCachedTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

// The console report, keeping each benchmark's real time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.iterations > 0) {
                // The accumulated time is in seconds over all iterations, whatever unit is
                // displayed: 0.5 s over 1,000,000 iterations gives 500 ns. A later run of the same
                // name replaces the figure.
                seconds[r.benchmark_name()] =
                    r.real_accumulated_time / static_cast<double>(r.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* what, const char* slow, const char* fast) {
        const auto s = reporter.seconds.find(slow);
        const auto f = reporter.seconds.find(fast);
        // A benchmark left out by a filter has no entry, and its ratio is then skipped.
        if (s != reporter.seconds.end() && f != reporter.seconds.end() && f->second > 0) {
            std::printf("%s ratio: %.1fx\n", what, s->second / f->second);
        }
    };
    std::printf("model: %d triangles, %d tree nodes\n", TheScene().tree.TriangleCount(),
                TheScene().tree.CountNodes());
    ratio("ray query (brute force / tree)", "BM_RayBruteForce", "BM_RayTree");
    ratio("sphere query (brute force / tree)", "BM_SphereBruteForce", "BM_SphereTree");
    ratio("tree (build / load cached)", "BM_BuildTree", "BM_LoadCachedTree");
    benchmark::Shutdown();
    return 0;
}
