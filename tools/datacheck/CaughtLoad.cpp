/*
 * Installs a message-box hook that records each box's text and answers IDOK, runs loadBmp, then
 * sets the hook to null before returning the picture.
 */
#include "datacheck/CaughtLoad.h"

#include "image/BmpLoader.h"
#include "platform/hooks.h"

RgbImage* loadBmpCaught(const std::string& path, std::vector<std::string>& messages) {
    hooks::setMessageBoxHook([&messages](HWND, const std::string& text, const std::string&, UINT) {
        messages.push_back(text);
        return IDOK;
    });
    RgbImage* image = loadBmp(path.c_str());
    hooks::setMessageBoxHook(nullptr);
    return image;
}
