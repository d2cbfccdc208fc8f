// The sixteen pictures of the show: what each looks like and how it is stored.
#pragma once

#include "Canvas.h"
#include "PictureFile.h"
#include "Tools.h"

#include <functional>
#include <string>
#include <vector>

struct PictureJob {
    std::string fileName;  // inside data/
    PictureOptions options;
    std::function<Canvas(const Tools&)> draw;
};

// In the order the scenes load them.
std::vector<PictureJob> showPictures();

// One drawing function per kind of picture; each file has its own source.
Canvas drawTitle(const Tools& tools);               // data/part1.bmp
Canvas drawSpaceBackground(const Tools& tools);     // data/part2back.bmp
Canvas drawCardTableBackground(const Tools& tools); // data/part3back.bmp
Canvas drawCard(const Tools& tools, int index);     // data/vipcard<index>.bmp
Canvas drawBanner(const Tools& tools);              // data/part3revival.bmp
Canvas drawScanOverlay(const Tools& tools);         // data/part4line.bmp
Canvas drawGreetings(const Tools& tools);           // data/part6greets.bmp
Canvas drawCredits(const Tools& tools);             // data/part6credits.bmp

// The program's icon, 256 by 256 pixels, and its PNG file (transparent around the tile).
Canvas drawIcon();
void writeIcon(const Tools& tools, const std::string& path);
