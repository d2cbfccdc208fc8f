// Reads a Windows bitmap file (with or without its file header) into an RgbImage.
#pragma once

#include "image/RgbImage.h"
#include "platform/win32.h"

// The decoded picture, or null after a message box that says why. The caller owns the
// result: it frees `pixels` (delete[]) and then the record (delete).
RgbImage* loadBmp(const char* fileName);

// Number of palette entries that follow a 12- or 40-byte DIB header.
WORD paletteSize(const void* header);
