// Full-screen (800 x 600) operations of the drawing engine beside memset and
// memcpy of the same bytes, and the drawing of one caption. Prints the ratios
// it aims at: fill and opaque copy within 1.25x, the keyed copy under 4x
// memcpy and the alpha copy under 3x, the blend under 2.5x, the gloss under 2x
// (10x dithered), the blender under 3x, a 20-character caption under 20
// microseconds; the scale to twice the size under 3x memcpy. Each operation that goes through
// the row loops runs on each path the processor has (its last argument the lanes: 8, 16 for
// AVX2, 32 for AVX-512), so that one machine gives the figures of the narrower ones. The C library
// picks its own copies and fills (the Memcpy reference among them) by the processor; to have them
// as a machine without AVX-512 does, run the bench with
// GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX512F,-AVX512VL,-AVX512BW,-AVX512DQ,-AVX512CD. Every benchmark
// is timed in repeats that take turns with the others', as ratio_collector.h says; within its
// repeats, each drawing benchmark's work takes turns with its reference's, the memset or memcpy
// of a screen's bytes (bench::TimedByTurns), and its ratio is the median of the repeats' own
// ratios: the references, bound by the memory where the drawing is bound by the processor, then
// meet the same processor and the same phase of the machine's load as the drawing measured
// against them. Memset and Memcpy, in repeats of their own, give the references' times alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gfx/alphadibdc.h"
#include "gfx/blender.h"
#include "gfx/dibdc.h"
#include "gfx/fontserver.h"
#include "gfx/gdicache.h"
#include "gfx/pixelrow.h"
#include "gfx/shellservices.h"
#include "gfx/skinservices.h"
#include "ratio_collector.h"

namespace {

constexpr int kW = 800;
constexpr int kH = 600;
constexpr size_t kBytes = size_t{kW} * kH * 2;

// The row-loop widths the processor runs: each benchmark of the drawing that goes through the row
// loops runs once on each, its last argument the lanes.
std::vector<int> Paths() {
    std::vector<int> lanes;
    for (int choice : {8, 16, 32})
        if (pixelrow::RowLoopsFor(choice)) lanes.push_back(choice);
    return lanes;
}

// Runs the drawing on the row loops of the lanes in the benchmark's argument `index` while it
// lives.
class OnPath {
public:
    OnPath(const benchmark::State& state, int index) { pixelrow::ChooseLanes(static_cast<int>(state.range(index))); }
    ~OnPath() { pixelrow::ChooseLanes(0); }
    OnPath(const OnPath&) = delete;
    OnPath& operator=(const OnPath&) = delete;
};

void EachPath(benchmark::internal::Benchmark* b) {
    for (int lanes : Paths()) b->Arg(lanes);
}

// Each of the arguments on each path.
void EachPathOf(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> args) {
    for (int64_t arg : args)
        for (int lanes : Paths()) b->Args({arg, lanes});
}

void Pattern(CDibDC& dc) {
    for (int y = 0; y < dc.GetHeight(); ++y)
        for (int x = 0; x < dc.GetWidth(); ++x)
            *dc.GetPixelAddress(x, y) = static_cast<uint16_t>((x * 7 + y * 13) % 5 == 0 ? 0 : x * 31 + y);
}

// The bytes of a screen, filled and copied by the C library: what the drawing is measured against.
class ScreenBytes {
public:
    ScreenBytes() {
        // The buffers' addresses escape, so that the clobber keeps the stores it cannot see read.
        benchmark::DoNotOptimize(m_from.data());
        benchmark::DoNotOptimize(m_to.data());
    }
    void Set() {
        std::memset(m_to.data(), 0x5A, kBytes);
        benchmark::ClobberMemory();
    }
    void Copy() {
        std::memcpy(m_to.data(), m_from.data(), kBytes);
        benchmark::ClobberMemory();
    }

private:
    std::vector<uint16_t> m_from = std::vector<uint16_t>(kBytes / 2, 1);
    std::vector<uint16_t> m_to = std::vector<uint16_t>(kBytes / 2);
};

// A drawing benchmark's work timed by turns with its reference, the fill or the copy of a screen's
// bytes.
using AgainstScreenBytes = bench::TimedAgainst<ScreenBytes>;

void Memset(benchmark::State& state) {
    ScreenBytes bytes;
    for (auto _ : state) bytes.Set();
}

void Memcpy(benchmark::State& state) {
    ScreenBytes bytes;
    for (auto _ : state) bytes.Copy();
}

void FillRect(benchmark::State& state) {
    CDibDC dc(kW, kH, 0, 0, false);
    AgainstScreenBytes fills(state, &ScreenBytes::Set);
    int i = 0;
    for (auto _ : state) {
        fills.Step([&] {
            dc.FillRect(MakeColor(i++ & 0xFF, 80, 160), 0, 0, kW, kH, false);
            benchmark::ClobberMemory();
        });
    }
}

void BitBlt(benchmark::State& state) {
    CDibDC src(kW, kH, 0, 0, false), dst(kW, kH, 0, 0, false);
    Pattern(src);
    AgainstScreenBytes copies(state, &ScreenBytes::Copy);
    for (auto _ : state) {
        copies.Step([&] {
            dst.BitBlt(0, 0, &src, 0, 0, kW, kH);
            benchmark::ClobberMemory();
        });
    }
}

void TransparentBlt(benchmark::State& state) {
    const OnPath path(state, 0);
    CDibDC src(kW, kH, 0, 0, false), dst(kW, kH, 0, 0, false);
    Pattern(src);
    AgainstScreenBytes copies(state, &ScreenBytes::Copy);
    for (auto _ : state) {
        copies.Step([&] {
            dst.TransparentBlt(0, 0, &src, 0, 0, kW, kH, 0);
            benchmark::ClobberMemory();
        });
    }
}

void AlphaBlt(benchmark::State& state) {
    const OnPath path(state, 0);
    CAlphaDibDC src(kW, kH, 0, 0);
    CDibDC dst(kW, kH, 0, 0, false);
    Pattern(src);
    Pattern(dst);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) *src.GetAlphaAt(x, y) = static_cast<uint8_t>(x + y);
    AgainstScreenBytes copies(state, &ScreenBytes::Copy);
    for (auto _ : state) {
        copies.Step([&] {
            dst.AlphaBlt(&src, 0, 0, 0, 0, kW, kH);
            benchmark::ClobberMemory();
        });
    }
}

void ScaleNearest(benchmark::State& state) {
    const OnPath path(state, 0);
    CDibDC src(kW / 2, kH / 2, 0, 0, false), out(kW, kH, 0, 0, false);
    Pattern(src);
    AgainstScreenBytes copies(state, &ScreenBytes::Copy);
    for (auto _ : state) {
        copies.Step([&] {
            src.ScaleNearestInto(out);
            benchmark::ClobberMemory();
        });
    }
}

void Caption(benchmark::State& state) {
    CFontServer fonts;
    fonts.EnumerateFonts();
    CGdiCache gdi;
    CDibDC dc(300, 40, 0, 0, true);
    dc.SetColor(MakeColor(255, 255, 255));
    dc.SetFont(18, 0, 0);
    CZVString text("Pool Temperature 28C");           // 20 characters
    dc.DrawText(text, CZVRect(0, 0, 300, 40), 0x12);  // glyphs cached once
    for (auto _ : state) {
        dc.DrawText(text, CZVRect(0, 0, 300, 40), 0x12);
        benchmark::ClobberMemory();
    }
}

void BlendAll(benchmark::State& state) {
    const OnPath path(state, 0);
    CDibDC src(kW, kH, 0, 0, false), dst(kW, kH, 0, 0, false);
    Pattern(src);
    Pattern(dst);
    AgainstScreenBytes copies(state, &ScreenBytes::Copy);
    for (auto _ : state) {
        copies.Step([&] {
            dst.BlendAll(&src, 0, 0, 3);
            benchmark::ClobberMemory();
        });
    }
}

class GlossStyle : public CSkinServices {
public:
    uint32_t GetStyleFlags() override { return 4; }
};
class DitherShell : public CShellServices {
public:
    explicit DitherShell(bool on) : m_on(on) {}
    bool IsDitherEnabled() override { return m_on; }

private:
    bool m_on;
};

// The glossy highlight over the whole screen (arg 1: dithered).
void Gloss(benchmark::State& state) {
    const OnPath path(state, 1);
    GlossStyle style;
    DitherShell shell(state.range(0) != 0);
    CSkinServices* previousSkins = InstallSkinServices(&style);
    CShellServices* previousShell = InstallShellServices(&shell);
    CDibDC dc(kW, kH, 0, 0, false);
    Pattern(dc);
    AgainstScreenBytes copies(state, &ScreenBytes::Copy);
    for (auto _ : state) {
        copies.Step([&] {
            dc.ApplyGloss(10, 15, 0, 0, 0);
            benchmark::ClobberMemory();
        });
    }
    InstallShellServices(previousShell);
    InstallSkinServices(previousSkins);
}

// The blender over a whole video frame: arg 0 every pixel levelled, arg 1
// a control strip levelled and the rest skipped.
void BlenderApply(benchmark::State& state) {
    const OnPath path(state, 1);
    CBlender blender(kW, kH);
    const int levelledRows = state.range(0) == 0 ? kH : kH / 5;
    for (int y = 0; y < levelledRows; ++y) std::memset(blender.GetMapRow(kH - 1 - y), 3, kW);
    for (int y = 0; y < kH; ++y) blender.PackRow(y);
    CDibDC dc(kW, kH, 0, 0, false);
    Pattern(dc);
    AgainstScreenBytes copies(state, &ScreenBytes::Copy);
    for (auto _ : state) {
        copies.Step([&] {
            blender.Apply(&dc, 0, 0, kW, kH);
            benchmark::ClobberMemory();
        });
    }
}

BENCHMARK(Memset);
BENCHMARK(Memcpy);
BENCHMARK(FillRect);
BENCHMARK(BitBlt);
BENCHMARK(TransparentBlt)->Apply(EachPath);
BENCHMARK(AlphaBlt)->Apply(EachPath);
BENCHMARK(ScaleNearest)->Apply(EachPath);
BENCHMARK(Caption);
BENCHMARK(BlendAll)->Apply(EachPath);
BENCHMARK(Gloss)->Apply([](benchmark::internal::Benchmark* b) { EachPathOf(b, {0, 1}); });
BENCHMARK(BlenderApply)->Apply([](benchmark::internal::Benchmark* b) { EachPathOf(b, {0, 1}); });

}  // namespace

int main(int argc, char** argv) {
    const bench::Collected collected = bench::RunCollected(argc, argv);
    auto ratio = [&collected](const std::string& name, const std::string& base, double aim) {
        bench::PrintRatioOf(collected, name, base, "x " + base, aim);
    };
    std::printf("\n");
    ratio("FillRect", "Memset", 1.25);
    ratio("BitBlt", "Memcpy", 1.25);
    // Each path's figures, the lanes after the benchmark's name (16: AVX2, 32: AVX-512).
    for (int lanes : Paths()) {
        const std::string path = "/" + std::to_string(lanes);
        auto onPath = [&](const std::string& name, double aim) { ratio(name + path, "Memcpy", aim); };
        onPath("TransparentBlt", 4.0);
        onPath("AlphaBlt", 3.0);
        onPath("ScaleNearest", 3.0);
        onPath("BlendAll", 2.5);
        onPath("Gloss/0", 2.0);
        onPath("Gloss/1", 10.0);
        onPath("BlenderApply/0", 3.0);
        onPath("BlenderApply/1", 3.0);
    }
    // The 8-lane loops run the 16-lane loops' instructions a step on half the pixels: where the
    // ratio of the two is near 2, the 8-lane figure is bound by the vector operations of a step,
    // not by memory, and meets its aim only with fewer of them. Per 8 pixels (objdump -d of the
    // GCC build): AlphaBlt's mixed step 3 loads, 3 multiplies, 5 shifts, 1 unpack, 1 store and 14
    // moves, ands, adds and subtracts; BlendAll's (a mix of level 3, three means of two) 2 loads, 3
    // shifts, 1 store and 12 ands, xors and adds; Gloss/0's step of one value 1 load, 1 store
    // and 8 to 10 ands, minimums, maximums, adds and compares. With four vector operations a
    // cycle and a copy of 16 bytes taking about one, these are at best about 5.8, 3.8 and 2 to
    // 2.5 x Memcpy.
    if (pixelrow::RowLoopsFor(16)) {
        for (const char* effect : {"AlphaBlt", "BlendAll", "Gloss/0", "Gloss/1"}) {
            const std::string narrow = std::string(effect) + "/8", wide = std::string(effect) + "/16";
            const auto n = collected.repeats.find(narrow), w = collected.repeats.find(wide);
            if (n != collected.repeats.end() && w != collected.repeats.end())
                bench::PrintRatio(narrow + ":16", bench::RatioOf(n->second, w->second), "x " + wide, 0);
        }
    }
    bench::PrintScaled(collected, "Caption", 1000, "us", 20);
    return 0;
}
