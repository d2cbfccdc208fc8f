// Runs the show's own timeline and scenes over a few thousand frames, with no window and no GL
// context (every GL call then does nothing), and prints the float-sensitive results of each
// frame as the exact bits of their values. Built for Linux and for Windows (run under Wine):
// the two outputs must agree.
//
//   show_floats                  prints the lines
//   show_floats --compare A B    compares two outputs, as below
//
// "F" lines, one per frame, hold what the show works out with its own arithmetic: the
// schedule after it is shifted, the scene that is current, the band count, the cubes' and the
// sphere's spin, the wobble's phase, the card's spin, glow and wrap, the tree's angles, branch
// count, lengths and widths, the overlays' atlas counters. They must be equal bit for bit.
// "N" lines, every 32nd frame, hold what passes through the C library's sine and cosine: the
// wobbling sphere's vertices and normals, every branch's position and directions, the credits'
// ripple. The C libraries of the two targets round those functions differently in the last
// place now and then (glibc; mingw-w64's x87 code), so these must agree to within 1e-12: far
// below what a float's rounding changes (about 1e-7 of a value), far above one last place.
#include "geometry/Cube.h"
#include "geometry/WobbleSphere.h"
#include "scenes/BandRevealScene.h"
#include "scenes/CardScene.h"
#include "scenes/CreditsScene.h"
#include "scenes/GridRipple.h"
#include "scenes/SphereScene.h"
#include "scenes/TreeGrowth.h"
#include "scenes/TreeScene.h"
#include "timeline/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// FNV-1a, 64 bits, over the bits of the floats given to it.
class BitHash {
public:
    void add(float value) { addBytes(&value, sizeof value); }
    uint64_t value() const { return hash_; }

private:
    void addBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;
        }
    }

    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::string bits(float value) {
    uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(word));
    return text;
}

std::string hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string bits(double value) {
    uint64_t word;
    std::memcpy(&word, &value, sizeof word);
    return hex(word);
}

constexpr int kFrames = 4000;
constexpr int kNearEvery = 32;
constexpr double kNearTolerance = 1e-12;

// The values of one "N" line, named after what they hold.
class NearLine {
public:
    explicit NearLine(int frame) : frame_(frame) {}
    void name(const char* what) { name_ = what; }
    void add(double value) { values_ += " " + bits(value); }
    void add(const Vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void print() const {
        if (!values_.empty()) {
            std::printf("N %d %s%s\n", frame_, name_.c_str(), values_.c_str());
        }
    }

private:
    int frame_;
    std::string name_;
    std::string values_;
};

const WobbleSphere& sphereOf(const SphereScene& scene) {
    const WobbleSphere* sphere = nullptr;
    for (const ObjectList* node = scene.objects.get(); node; node = node->getNext()) {
        if (auto* found = dynamic_cast<const WobbleSphere*>(node->object.get())) {
            sphere = found;
        }
    }
    return *sphere;
}

std::string sphereState(const SphereScene& scene, NearLine* values) {
    if (values) {
        values->name("sphere");
        const WobbleSphere& sphere = sphereOf(scene);
        for (unsigned k = 0; k < sphere.vertexCount; ++k) {
            values->add(sphere.vertices[k]);
            values->add(sphere.vertexNormals[k]);
        }
        for (unsigned k = 0; k < sphere.triangleCount; ++k) {
            values->add(sphere.faceNormals[k]);
        }
    }
    return "cubes=" + bits(cubeSpin) + " sphere=" + bits(sphereSpin) + " phase=" + bits(wobblePhase);
}

std::string cardState(const CardScene& scene) {
    return "spin=" + bits(scene.spinAngle) + " glow=" + bits(scene.glow) + " card=" +
           std::to_string(scene.cardIndex) + " banner=" + std::to_string(scene.bannerFrame) +
           " cubes=" + bits(cubeSpin);
}

std::string treeState(const TreeScene& scene, NearLine* values) {
    // The tree is drawn only after its first seconds, but its shape is worked out all along.
    BitHash sizes;
    int branches = 0;
    if (values) {
        values->name("tree");
    }
    auto record = [&](const TreeBranch& branch) {
        sizes.add(branch.length);
        sizes.add(branch.width);
        if (values) {
            values->add(branch.position);
            values->add(branch.direction);
            values->add(branch.reference);
        }
        ++branches;
    };
    TreeGrowth(scene.spread, scene.twist, scene.ratio).walk(TreeScene::trunk(), record);
    return "spread=" + bits(scene.spread) + " twist=" + bits(scene.twist) + " ratio=" + bits(scene.ratio) +
           " frame=" + std::to_string(scene.frame) + " branches=" + std::to_string(branches) + " sizes=" +
           hex(sizes.value());
}

std::string creditsState(const CreditsScene& scene, float t, NearLine* values) {
    if (values) {
        values->name("ripple");
        const GridRipple ripple(t);
        for (int i = 0; i < GridRipple::kColumns; ++i) {
            for (int j = 0; j < GridRipple::kRows; ++j) {
                values->add(ripple.depth[i][j]);
                values->add(ripple.swell[i][j]);
            }
        }
    }
    return "frame=" + std::to_string(scene.frame);
}

std::string sceneState(const Timeline& timeline, float t, NearLine* values) {
    const Scene* scene = timeline.scenes[static_cast<size_t>(timeline.current)].get();
    switch (timeline.current) {
        case 0: return "bands=" + std::to_string(static_cast<const BandRevealScene*>(scene)->bandCount);
        case 1: return sphereState(*static_cast<const SphereScene*>(scene), values);
        case 2: return cardState(*static_cast<const CardScene*>(scene));
        case 3: return treeState(*static_cast<const TreeScene*>(scene), values);
        default: return creditsState(*static_cast<const CreditsScene*>(scene), t, values);
    }
}

void printShow() {
    Timeline timeline;
    // As if the music started 0.731 s after the clock was first read.
    timeline.shift(0.731f);
    for (size_t i = 0; i < timeline.scenes.size(); ++i) {
        const Scene& scene = *timeline.scenes[i];
        std::printf("F scene %zu start=%s end=%s last=%s duration=%s\n", i, bits(scene.start).c_str(),
                    bits(scene.end).c_str(), bits(scene.lastTime).c_str(), bits(scene.duration).c_str());
    }
    // Frames about 60 a second on a millisecond clock, with two stalls: one that the card
    // catches up from a card at a time, one in the tree's wandering phase.
    long long milliseconds = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        milliseconds += frame % 3 == 0 ? 16 : 17;
        if (frame == 1700) {
            milliseconds += 400;
        }
        if (frame == 2500) {
            milliseconds += 1200;
        }
        const auto t = static_cast<float>(static_cast<double>(milliseconds) * 0.001);
        timeline.draw(t);
        NearLine values(frame);
        const bool withNear = frame % kNearEvery == 0;
        const std::string state = sceneState(timeline, t, withNear ? &values : nullptr);
        std::printf("F %d t=%s scene=%d %s\n", frame, bits(t).c_str(), timeline.current, state.c_str());
        if (withNear) {
            values.print();
        }
    }
}

std::vector<std::string> readLines(const char* path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> all;
    std::string word;
    while (in >> word) {
        all.push_back(word);
    }
    return all;
}

double fromBits(const std::string& word) {
    const uint64_t value = std::strtoull(word.c_str(), nullptr, 16);
    double number;
    std::memcpy(&number, &value, sizeof number);
    return number;
}

// Compares two "N" lines; counts the values that differ at all and keeps the largest difference.
bool nearlyEqual(const std::string& a, const std::string& b, long& differing, double& largest) {
    const std::vector<std::string> x = words(a);
    const std::vector<std::string> y = words(b);
    if (x.size() != y.size() || x.size() < 3 || x[1] != y[1] || x[2] != y[2]) {
        return false;
    }
    bool within = true;
    for (size_t i = 3; i < x.size(); ++i) {
        if (x[i] != y[i]) {
            const double difference = std::fabs(fromBits(x[i]) - fromBits(y[i]));
            ++differing;
            largest = std::max(largest, difference);
            // Also false for a NaN on either side.
            within = within && difference <= kNearTolerance;
        }
    }
    return within;
}

int compare(const char* pathA, const char* pathB) {
    const std::vector<std::string> a = readLines(pathA);
    const std::vector<std::string> b = readLines(pathB);
    if (a.size() != b.size() || a.empty()) {
        std::printf("%zu lines against %zu\n", a.size(), b.size());
        return 1;
    }
    int failures = 0;
    long exactLines = 0;
    long nearLines = 0;
    long differing = 0;
    double largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool isNear = a[i].rfind("N ", 0) == 0;
        const bool same = isNear ? nearlyEqual(a[i], b[i], differing, largest) : a[i] == b[i];
        (isNear ? nearLines : exactLines) += 1;
        if (!same && ++failures <= 10) {
            std::printf("line %zu differs:\n  %.300s\n  %.300s\n", i + 1, a[i].c_str(), b[i].c_str());
        }
    }
    std::printf("%ld lines compared bit for bit, %ld lines of values through sine and cosine: %ld values "
                "differ, by at most %g\n",
                exactLines, nearLines, differing, largest);
    if (failures) {
        std::printf("%d lines differ\n", failures);
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--compare") {
        return compare(argv[2], argv[3]);
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: show_floats [--compare A B]\n");
        return 2;
    }
    printShow();
    return 0;
}
