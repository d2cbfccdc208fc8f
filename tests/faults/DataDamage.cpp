/*
 * Spoils copies of the show's data files and predicts what the program must report for each
 * spoiled picture. damageFile handles Missing and Empty without reading, fills Garbage from a
 * fixed-seed generator, and sends every other damage to a BMP or MP3 editor chosen by the file's
 * extension. DataCopy makes a temporary working folder whose data/ holds symlinks to the generated
 * files. Its damage() swaps one link for a real copy before editing, so the build's own files are
 * never written. expectedMessages maps each damage to the loader's text followed by the picture's
 * own failure text.
 */
#include "DataDamage.h"
#include "show/ShowFacts.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

// Each enumerator appears once, so looping over this array visits every damage; its size matches
// the header's declaration.
const Damage kAllDamages[6] = {Damage::Missing,   Damage::Empty,   Damage::CutInHeader,
                               Damage::CutInData, Damage::Garbage, Damage::HugeSize};

const char* damageName(Damage damage) {
    switch (damage) {
        case Damage::Missing: return "Missing";
        case Damage::Empty: return "Empty";
        case Damage::CutInHeader: return "CutInHeader";
        case Damage::CutInData: return "CutInData";
        case Damage::Garbage: return "Garbage";
        case Damage::HugeSize: return "HugeSize";
    }
    // Reached only for a value outside the enumerators, since every case returns.
    return "?";
}

// The two backdrops say they cannot load in their own words.
const std::vector<ShowPicture> kShowPictures = [] {
    std::vector<ShowPicture> pictures;
    for (const std::string& file : show::pictureFiles()) {
        // Only the two backdrops get the backdrop failure text; every other picture gets the
        // generic image failure text.
        const bool backdrop = file == show::kSphereBackdrop || file == show::kCardBackdrop;
        std::string name = show::dataName(file);
        // Cuts the name at the extension, e.g. "x.bmp" becomes "x", matching ShowPicture::name.
        name.erase(name.rfind(".bmp"));
        pictures.push_back({name, backdrop ? show::kBackdropLoadFailure : show::kImageLoadFailure});
    }
    return pictures;
}();

namespace {

using Bytes = std::vector<uint8_t>;

// The BMP file header: signature, file size, two reserved fields, and the pixel data offset at
// byte 10.
constexpr size_t kFileHeaderBytes = 14;

Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const Bytes& bytes) {
    // Truncating means Empty leaves zero bytes and a shortened file keeps no tail of its old
    // content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Little-endian read; bytes 28 00 00 00 give 40. at() throws rather than reading past the end.
uint32_t u32(const Bytes& bytes, size_t at) {
    return static_cast<uint32_t>(bytes.at(at)) | static_cast<uint32_t>(bytes.at(at + 1)) << 8 |
           static_cast<uint32_t>(bytes.at(at + 2)) << 16 | static_cast<uint32_t>(bytes.at(at + 3)) << 24;
}

// Writes the low `count` bytes of value, least significant first: 65535 with count 2 gives FF FF,
// and 100000 with count 4 gives A0 86 01 00.
void put(Bytes& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
    }
}

// The show's pictures all have a file header; its DIB header follows at byte 14.
Bytes damagePicture(Bytes bytes, Damage damage) {
    // Needs the 'BM' signature and room for the four-byte DIB header size at bytes 14 to 17.
    if (bytes.size() < kFileHeaderBytes + 4 || bytes[0] != 'B' || bytes[1] != 'M') {
        throw std::runtime_error("not a BMP file with a file header");
    }
    const uint32_t headerSize = u32(bytes, kFileHeaderBytes);
    const uint32_t pixelOffset = u32(bytes, 10);
    switch (damage) {
        case Damage::CutInHeader:
            // The header's size field is whole, the fields after it are not.
            bytes.resize(kFileHeaderBytes + headerSize / 2);
            break;
        case Damage::CutInData:
            // Headers and palette up to the pixel offset stay; half of what follows is dropped.
            // With offset 54 in a 1054-byte file, 54 + 500 = 554 bytes remain.
            bytes.resize(pixelOffset + (bytes.size() - pixelOffset) / 2);
            break;
        case Damage::HugeSize:
            if (headerSize == 12) {
                // A core header's sizes are 16-bit: its largest claim is 65535 x 65535.
                put(bytes, kFileHeaderBytes + 4, 65535, 2);
                put(bytes, kFileHeaderBytes + 6, 65535, 2);
            } else {
                // In the longer headers, width sits at byte 18 and height at byte 22, each 32
                // bits.
                put(bytes, kFileHeaderBytes + 4, 100000, 4);
                put(bytes, kFileHeaderBytes + 8, 100000, 4);
            }
            break;
        // Missing, Empty and Garbage never get here; damageFile deals with them first.
        default: break;
    }
    return bytes;
}

Bytes damageSound(Bytes bytes, Damage damage) {
    switch (damage) {
        case Damage::CutInHeader:
            // Two bytes of the first frame header: the sync word and no more.
            bytes.resize(2);
            break;
        // A file of 1,000,000 bytes keeps its first 500,000.
        case Damage::CutInData: bytes.resize(bytes.size() / 2); break;
        case Damage::HugeSize: {
            // An ID3v2 tag header in front claiming the largest tag there is (256 MB).
            const Bytes tag = {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
            // Prepending puts the tag first, so it is what a decoder meets before the real frames.
            bytes.insert(bytes.begin(), tag.begin(), tag.end());
            break;
        }
        default: break;
    }
    return bytes;
}

}  // namespace

void damageFile(const std::string& path, Damage damage) {
    if (damage == Damage::Missing) {
        fs::remove(path);
        return;
    }
    if (damage == Damage::Empty) {
        writeAll(path, {});
        return;
    }
    Bytes bytes = readAll(path);
    if (damage == Damage::Garbage) {
        // The same garbage on every run and every machine.
        std::mt19937 random(0x5EED);
        for (uint8_t& byte : bytes) {
            byte = static_cast<uint8_t>(random() & 0xFF);
        }
    } else if (fs::path(path).extension() == ".bmp") {
        bytes = damagePicture(std::move(bytes), damage);
    } else {
        bytes = damageSound(std::move(bytes), damage);
    }
    writeAll(path, bytes);
}

std::vector<ShownMessage> expectedMessages(const ShowPicture& picture, Damage damage, HWND focus) {
    const std::string file = std::string("data/") + picture.name + ".bmp";
    std::string loaderText;
    switch (damage) {
        // A missing picture brings a single box from the show itself, with no owner and no loader
        // text.
        case Damage::Missing: return {{show::kMissingPicture, show::kPictureCaption, MB_OK, nullptr}};
        // An empty file cannot be mapped.
        case Damage::Empty: loaderText = "Failed to open DIB file " + file + ".\n"; break;
        case Damage::CutInHeader:
        case Damage::Garbage: loaderText = "Unknown DIB file format."; break;
        case Damage::CutInData: loaderText = "Image file conversion error."; break;
        // No section of that size can be had.
        case Damage::HugeSize: loaderText = "Out of memory."; break;
    }
    // Loader's box first, owned by `focus`, then the picture's own text with no owner.
    return {{loaderText, "Error", MB_OK, focus}, {picture.loadFailureText, show::kPictureCaption, MB_OK, nullptr}};
}

std::string generatedDataDir() { return std::string(VESKO_BUILD_DIR) + "/data"; }

DataCopy::DataCopy() {
    // mkdtemp fills in the XXXXXX in place, so the template must be a writable array, not a
    // literal.
    char name[] = "/tmp/vesko-damage-XXXXXX";
    const char* made = mkdtemp(name);
    if (!made) {
        throw std::runtime_error("cannot make a folder in /tmp");
    }
    folder_ = made;
    // Links instead of copies keep setup cheap; a file becomes a real copy only when damage()
    // replaces it.
    fs::create_directory(folder_ + "/data");
    for (const fs::directory_entry& entry : fs::directory_iterator(generatedDataDir())) {
        fs::create_symlink(entry.path(), folder_ + "/data/" + entry.path().filename().string());
    }
    // The working directory is process-wide; saving it lets the destructor put it back.
    previous_ = fs::current_path().string();
    fs::current_path(folder_);
}

DataCopy::~DataCopy() {
    // Leaving the folder before removing it keeps the process out of a deleted directory; the
    // error_code overload keeps the destructor from throwing.
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void DataCopy::damage(const std::string& fileName, Damage damage) {
    const std::string link = folder_ + "/data/" + fileName;
    // The link must go first: copy_file refuses an existing target by default, and writing through
    // the link would spoil the build's file.
    fs::remove(link);
    // For Missing only the removal happens, and damageFile's own remove then finds nothing.
    if (damage != Damage::Missing) {
        fs::copy_file(generatedDataDir() + "/" + fileName, link);
    }
    damageFile(link, damage);
}
