// Damaged copies of the show's data: every file it reads, spoiled in each of the ways a
// download, a full disk or a careless hand spoils files.
#pragma once

#include "show/ShowFacts.h"
#include "support/MessageLog.h"

#include <string>
#include <vector>

enum class Damage {
    Missing,      // the file is not there
    Empty,        // zero bytes
    CutInHeader,  // ends inside its header
    CutInData,    // headers whole, half of the pixels (or of the sound) gone
    Garbage,      // as long as before, every byte random
    HugeSize,     // the header claims 100000 x 100000 pixels (a sound: a tag larger than the file)
};

extern const Damage kAllDamages[6];
const char* damageName(Damage damage);

// One picture the show reads, in the order the scenes load them.
struct ShowPicture {
    std::string name;             // file name in data/, without ".bmp"
    const char* loadFailureText;  // what loadTexture says when the loader gives nothing
};

extern const std::vector<ShowPicture> kShowPictures;  // all sixteen, in load order

// Spoils `path` in place (Missing removes it). Pictures keep their file and DIB headers
// readable as far as each damage allows; anything else is treated as the MP3.
void damageFile(const std::string& path, Damage damage);

// The message boxes a picture so damaged must bring, in order: the loader's (caption
// "Error", owned by the focus window `focus`) then loadTexture's (the picture caption, no owner).
std::vector<ShownMessage> expectedMessages(const ShowPicture& picture, Damage damage, HWND focus);

// While it lives, the working directory is a new folder whose data/ links to every file of
// the build's generated data, except the ones damaged through damage().
class DataCopy {
public:
    DataCopy();
    ~DataCopy();
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    // Replaces the link data/<fileName> by a damaged copy of the build's file.
    void damage(const std::string& fileName, Damage damage);
    const std::string& path() const { return folder_; }

private:
    std::string folder_;
    std::string previous_;
};

// The folder of the data the build generated.
std::string generatedDataDir();
