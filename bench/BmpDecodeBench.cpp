// Decoding speed of BMP files: the show's loadBmp against stb_image and SDL_LoadBMP.
//
// Every decoder reads the same file from disk (the page cache, after the first run) and
// ends with tightly packed 8-bit RGB; SDL's surface is converted to RGB24 for that. MB/s
// counts decoded picture bytes (width x height x 3) per second of the process's CPU time
// (page faults included), which a busy machine disturbs less than wall-clock time.
// At the end a table gives loadBmp's speed divided by each other decoder's.
#include "BenchPicture.h"

#include "image/BmpLoader.h"
#include "platform/hooks.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Encoding = BenchPicture::Encoding;

const Encoding kEncodings[] = {Encoding::Rgb24, Encoding::Palette8, Encoding::Rle8, Encoding::Palette4,
                               Encoding::Rgb32};
const int kSides[] = {1024, 4096};

enum class Decoder { LoadBmp, StbImage, SdlLoadBmp };
const char* const kDecoderNames[] = {"loadBmp", "stb_image", "SDL_LoadBMP"};

// Returns the number of decoded bytes, or 0 when the decoder cannot read the file.
size_t decode(Decoder decoder, const std::string& path) {
    switch (decoder) {
        case Decoder::LoadBmp: {
            RgbImage* image = loadBmp(path.c_str());
            if (!image) {
                return 0;
            }
            size_t bytes = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 3;
            benchmark::DoNotOptimize(image->pixels[bytes - 1]);
            freeImage(image);
            return bytes;
        }
        case Decoder::StbImage: {
            int width = 0;
            int height = 0;
            int channels = 0;
            stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
            if (!pixels) {
                return 0;
            }
            size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
            benchmark::DoNotOptimize(pixels[bytes - 1]);
            stbi_image_free(pixels);
            return bytes;
        }
        case Decoder::SdlLoadBmp: {
            SDL_Surface* surface = SDL_LoadBMP(path.c_str());
            if (!surface) {
                return 0;
            }
            SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(surface);
            if (!rgb) {
                return 0;
            }
            size_t bytes = static_cast<size_t>(rgb->w) * static_cast<size_t>(rgb->h) * 3;
            benchmark::DoNotOptimize(static_cast<uint8_t*>(rgb->pixels)[0]);
            SDL_FreeSurface(rgb);
            return bytes;
        }
    }
    return 0;
}

void decodeFile(benchmark::State& state, Decoder decoder, std::string path) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = decode(decoder, path);
        if (bytes == 0) {
            state.SkipWithError("this decoder does not read the file");
            return;
        }
    }
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate);
}

// Prints the usual table, keeps each run's MB/s and adds the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median of the repetitions stands for the picture.
        for (const Run& run : runs) {
            auto counter = run.counters.find("MB/s");
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!run.error_occurred && counter != run.counters.end() && (median || single)) {
                speeds_[run.run_name.function_name] = counter->second.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nloadBmp speed / other decoder's speed (above 1: loadBmp is faster)\n");
        std::printf("%-16s %12s %12s\n", "picture", "stb_image", "SDL_LoadBMP");
        for (Encoding encoding : kEncodings) {
            for (int side : kSides) {
                std::string picture = std::string(BenchPicture::name(encoding)) + "/" + std::to_string(side);
                std::printf("%-16s %12s %12s\n", picture.c_str(), ratio(picture, "stb_image").c_str(),
                            ratio(picture, "SDL_LoadBMP").c_str());
            }
        }
    }

private:
    std::string ratio(const std::string& picture, const std::string& other) const {
        auto ours = speeds_.find("loadBmp/" + picture);
        auto theirs = speeds_.find(other + "/" + picture);
        if (ours == speeds_.end() || theirs == speeds_.end() || theirs->second <= 0) {
            return "-";
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", ours->second / theirs->second);
        return text;
    }

    std::map<std::string, double> speeds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A failing loadBmp would otherwise wait for someone to close its message box.
    hooks::setMessageBoxHook([](HWND, const std::string& text, const std::string&, UINT) {
        std::fprintf(stderr, "loadBmp: %s\n", text.c_str());
        return IDOK;
    });

    char pattern[] = "/tmp/vesko-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = pattern;
    for (int side : kSides) {
        BenchPicture writer(side, side);
        for (Encoding encoding : kEncodings) {
            std::string picture = std::string(BenchPicture::name(encoding)) + "/" + std::to_string(side);
            std::string path = folder + "/" + BenchPicture::name(encoding) + "-" + std::to_string(side) + ".bmp";
            if (!writer.write(path, encoding)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
            for (Decoder decoder : {Decoder::LoadBmp, Decoder::StbImage, Decoder::SdlLoadBmp}) {
                std::string name = std::string(kDecoderNames[static_cast<int>(decoder)]) + "/" + picture;
                benchmark::RegisterBenchmark(name.c_str(), decodeFile, decoder, path)->Unit(benchmark::kMillisecond);
            }
        }
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
