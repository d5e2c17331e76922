// Frames per second of lit, textured triangles drawn through the device layer and through
// direct GL calls, at 10k and 100k triangles per frame, in batches of 1000 triangles with
// a world matrix each (the shape of a frame of models). Prints one "ratio" line per size:
// direct GL frames per second over the layer's (1.00 = no overhead).

#include "platform/gfx/FlipChainParameters.h"
#include "platform/gfx/GlBaseline.h"
#include "platform/gfx/GlSystem.h"
#include "platform/gfx/GlWindow.h"
#include "platform/math/MathConstants.h"
#include "platform/process/Process.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Compares two ways of drawing one workload by starting itself again as a child process for each
// measurement. The parent calls Spawned, the child lands in MeasureOne, builds the workload with
// Make and runs it through RawFps or LayerFps. The child's standard output carries the frames per
// second back as text. Both paths warm up with three frames, wait for them, draw until the time is
// up and wait again before reading the clock; a change to one path's timing has to be made in the
// other too.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kBatchTriangles = 1000;

// One mesh and one texture, drawn once per entry in worlds; the number of batches changes nothing
// but the length of that list.
struct Workload {
    std::vector<VertexXyzNormalDiffuseTex1> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<std::uint32_t> texels;
    std::vector<Matrix4> worlds;
    Matrix4 view, projection;
    GfxLight light;
};

Workload Make(int batches) {
    Workload w;
    // A fixed seed, because the two paths build their workload in separate processes and must get
    // the same triangles.
    std::uint32_t seed = 12345;
    auto rnd = [&seed] {
        // Unsigned arithmetic wraps modulo 2^32 by definition. Fifteen of the upper bits, over
        // 32767, give a value from 0 to 1 inclusive.
        seed = seed * 214013u + 2531011u;
        return static_cast<float>((seed >> 16) & 0x7FFF) / 32767.0f;
    };
    for (int t = 0; t < kBatchTriangles; ++t) {
        const float cx = rnd() * 40 - 20, cy = rnd() * 30 - 15, cz = rnd() * 10;
        for (int k = 0; k < 3; ++k) {
            // 2.0944 radians is 120 degrees, so the corners form an equilateral triangle around
            // the centre, clockwise as the camera sees it.
            const float a = static_cast<float>(k) * 2.0944f;
            // The normal points back at the camera, straight against the light's direction, so the
            // triangles are fully lit. The texture coordinates follow the same circle, scaled into
            // 0 to 1.
            VertexXyzNormalDiffuseTex1 v{
                cx + std::sin(a) * 0.8f,   cy + std::cos(a) * 0.8f,  cz, 0, 0, -1, 0xFFC0C0C0,
                0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f};
            w.vertices.push_back(v);
            // The size before the push is the new index, so the list runs 0, 1, 2 up to 2999 with
            // no shared vertices. That must stay within 16 bits, which limits kBatchTriangles to
            // 21845.
            w.indices.push_back(static_cast<std::uint16_t>(w.indices.size()));
        }
    }
    w.texels.resize(64 * 64);
    // A checkerboard with squares of 8 texels: (8, 0) has the bit set and is white, (8, 8) cancels
    // it and is coloured.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) w.texels[y * 64 + x] = ((x ^ y) & 8) ? 0xFFFFFFFF : 0xFF8080FF;
    for (int b = 0; b < batches; ++b) {
        // Batches turn by 0.1 radians each and cycle through depths 30 to 39. With the mesh's own
        // depth of up to 10 everything stays inside the 1 to 1000 view range.
        w.worlds.push_back(Matrix4::RotationZ(static_cast<float>(b) * 0.1f) *
                           Matrix4::Translation(0, 0, 30 + static_cast<float>(b % 10)));
    }
    w.view = Matrix4::LookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    // The aspect ratio is that of kWidth by kHeight and has to follow them.
    w.projection = Matrix4::PerspectiveFovLH(kPi / 4, 4.0f / 3.0f, 1.0f, 1000.0f);
    w.light.type = LightType::Directional;
    w.light.diffuse = {1, 1, 1, 0};
    w.light.direction = {0, 0, 1};
    return w;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

double RawFps(const Workload& w, double seconds) {
    GlBaseline gl;
    if (!gl.Create(kWidth, kHeight, w.vertices.data(),
                   static_cast<std::uint32_t>(w.vertices.size()), w.indices.data(),
                   static_cast<std::uint32_t>(w.indices.size()), w.texels.data(), 64, 64)) {
        std::fprintf(stderr, "no GL window for the baseline\n");
        std::exit(1);
    }
    for (int i = 0; i < 3; ++i)
        gl.DrawFrame(w.view, w.projection, w.worlds.data(), static_cast<int>(w.worlds.size()),
                     w.light);
    // Waits for the warm-up frames, so that first-use costs stay out of the measured time.
    gl.Finish();
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (Seconds(start, std::chrono::steady_clock::now()) < seconds) {
        gl.DrawFrame(w.view, w.projection, w.worlds.data(), static_cast<int>(w.worlds.size()),
                     w.light);
        ++frames;
    }
    // Draw calls may return before the work is done; without this wait, frames still queued would
    // count as drawn.
    gl.Finish();
    // Divides by the time really taken, which runs past the requested seconds by the last frame
    // and the wait.
    return frames / Seconds(start, std::chrono::steady_clock::now());
}

double LayerFps(const Workload& w, double seconds) {
    GlWindow window;
    if (!window.Create("layer", kWidth, kHeight)) {
        std::fprintf(stderr, "no GL window for the layer\n");
        std::exit(1);
    }
    GfxSystem* system = new GlSystem();
    PresentParameters p =
        FlipChainParameters(kWidth, kHeight, GfxFormat::X8R8G8B8, window.NativeHandle(), true);
    // Presents without waiting for the display's refresh, which would otherwise cap the frame rate
    // and hide the layer's cost.
    p.presentationInterval = PresentInterval::Immediate;
    GfxDevice* device = nullptr;
    if (GfxFailed(system->CreateDevice(GfxCreate::HardwareVertexProcessing, p, &device))) {
        std::fprintf(stderr, "no device\n");
        std::exit(1);
    }
    GfxVertexBuffer* vb = nullptr;
    GfxIndexBuffer* ib = nullptr;
    GfxTexture* tex = nullptr;
    void* data = nullptr;
    device->CreateVertexBuffer(static_cast<std::uint32_t>(w.vertices.size() * sizeof w.vertices[0]),
                               0, Fvf::XyzNormalDiffuseTex1, GfxPool::Managed, &vb);
    vb->Lock(&data);
    std::memcpy(data, w.vertices.data(), w.vertices.size() * sizeof w.vertices[0]);
    vb->Unlock();
    // Two bytes per index, matching Index16 and the 16-bit element type of Workload::indices.
    device->CreateIndexBuffer(static_cast<std::uint32_t>(w.indices.size() * 2), GfxUsage::WriteOnly,
                              GfxFormat::Index16, GfxPool::Managed, &ib);
    ib->Lock(&data);
    std::memcpy(data, w.indices.data(), w.indices.size() * 2);
    ib->Unlock();
    device->CreateTexture(64, 64, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, &tex);
    GfxLockedRect rect;
    tex->LockRect(rect);
    // Copies all 64 rows in one go, 16384 bytes, which takes the rows to lie 256 bytes apart
    // without padding.
    std::memcpy(rect.bits, w.texels.data(), w.texels.size() * 4);
    tex->UnlockRect();

    // State that is the same for all frames is set once here; the frame lambda sets the bindings
    // once a frame and the world matrix per batch.
    device->SetTransform(TransformType::View, w.view);
    device->SetTransform(TransformType::Projection, w.projection);
    device->SetLight(0, w.light);
    device->LightEnable(0, true);
    GfxMaterial material;
    material.diffuse = material.ambient = {1, 1, 1, 1};
    device->SetMaterial(material);
    device->SetTextureStageState(0, TextureStageState::MinFilter, TexFilter::Linear);
    device->SetTextureStageState(0, TextureStageState::MagFilter, TexFilter::Linear);
    const auto prims = static_cast<std::uint32_t>(w.indices.size() / 3);
    const auto verts = static_cast<std::uint32_t>(w.vertices.size());
    // A draw that fails costs next to nothing and would make the layer look fast, so one failure,
    // even in the warm-up, voids the measurement.
    long failedDraws = 0;
    auto frame = [&] {
        device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        device->SetTexture(0, tex);
        device->SetVertexFormat(Fvf::XyzNormalDiffuseTex1);
        device->SetStreamSource(0, vb, sizeof(VertexXyzNormalDiffuseTex1));
        device->SetIndices(ib, 0);
        for (const Matrix4& world : w.worlds) {
            device->SetTransform(TransformType::World, world);
            if (GfxFailed(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, verts, 0,
                                                       prims))) {
                ++failedDraws;
            }
        }
        device->EndScene();
        device->Present();
    };
    std::vector<std::uint32_t> px;
    std::uint32_t pw, ph;
    for (int i = 0; i < 3; ++i) frame();
    device->ReadBackBuffer(px, pw, ph);  // waits for the warm-up frames
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (Seconds(start, std::chrono::steady_clock::now()) < seconds) {
        frame();
        ++frames;
    }
    // Plays the part of Finish in RawFps: reading the pixels back has to wait for the frames drawn
    // so far. Its own cost falls inside the measured time, once.
    device->ReadBackBuffer(px, pw, ph);
    if (failedDraws != 0) {
        std::fprintf(stderr, "%ld draws failed\n", failedDraws);
        std::exit(1);
    }
    const double fps = frames / Seconds(start, std::chrono::steady_clock::now());
    // Releases in reverse order of dependence: the resources, then the device that made them, then
    // the system that made the device.
    tex->Release();
    ib->Release();
    vb->Release();
    device->Release();
    system->Release();
    return fps;
}

// One measurement in a process of its own: "--one direct|layer <batches> <seconds>" prints
// the frames per second. Every measurement starts from the same fresh state of the GL
// stack (windows, contexts and the rasteriser's threads of earlier runs are gone).
int MeasureOne(const std::string& path, int batches, double seconds) {
    const Workload w = Make(batches);
    // Any path other than "direct" measures the layer.
    const double fps = path == "direct" ? RawFps(w, seconds) : LayerFps(w, seconds);
    // The parent reads this line with atof, so nothing else may be printed to standard output
    // before it; the errors go to stderr.
    std::printf("%.3f\n", fps);
    return 0;
}

double Spawned(const std::string& self, const char* path, int batches, double seconds) {
    // The time limit, in milliseconds, is the measuring time plus a minute for starting up and
    // building: 61000 for a 1 s run.
    const platform::CapturedRun run = platform::RunAndCapture(
        {self, "--one", path, std::to_string(batches), std::to_string(seconds)}, ".",
        static_cast<int>(seconds * 1000) + 60000, 4096);
    // One failed child ends the whole benchmark, since a missing figure would spoil the ratios.
    if (!run.started || run.exitStatus != 0) {
        std::fprintf(stderr, "measurement of %s failed: %s\n", path, run.error.c_str());
        std::exit(1);
    }
    return std::atof(run.output.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // The child's form of the command line, checked first so that a child never starts children of
    // its own.
    if (argc == 5 && std::string(argv[1]) == "--one") {
        return MeasureOne(argv[2], std::atoi(argv[3]), std::atof(argv[4]));
    }
    // Seconds per triangle count, not for the whole run.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    // Linux's link to the running program. Unlike argv[0] it does not depend on how the program
    // was started.
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    for (const int triangles : {10000, 100000}) {
        const int batches = triangles / kBatchTriangles;
        // Rounds alternate which path goes first; the median round speaks for the size,
        // so that a burst of load on the machine during one measurement does not.
        constexpr int kRounds = 5;
        // Shared out over two paths and five rounds: the default 10 s gives 1 s per measurement.
        const double each = seconds / (2 * kRounds);
        std::vector<double> ratios, raws, layers;
        for (int round = 0; round < kRounds; ++round) {
            double r = 0, l = 0;
            if (round % 2 == 0) {
                r = Spawned(self, "direct", batches, each);
                l = Spawned(self, "layer", batches, each);
            } else {
                l = Spawned(self, "layer", batches, each);
                r = Spawned(self, "direct", batches, each);
            }
            raws.push_back(r);
            layers.push_back(l);
            // Direct over layer: 1200 fps against 1000 gives 1.2, so a frame takes 20% longer
            // through the layer.
            ratios.push_back(r / l);
        }
        // Sorts round numbers instead of the ratios, so that the two frame rates printed come from
        // the same round as the median. Ratios 1.10, 1.02, 1.30, 1.05, 1.07 give the order 1, 3,
        // 4, 0, 2, and round 4 is reported.
        std::vector<std::size_t> order(kRounds);
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t x, std::size_t y) { return ratios[x] < ratios[y]; });
        const std::size_t mid = order[kRounds / 2];
        std::printf(
            "triangles %d: direct GL %.1f fps, device layer %.1f fps, ratio %.3f "
            "(median of %d rounds)\n",
            triangles, raws[mid], layers[mid], ratios[mid], kRounds);
        // Shows the line at once even when the output is a pipe, before the next size starts its
        // long run.
        std::fflush(stdout);
    }
    return 0;
}
