/*
 * Runs loadBmp under a MessageLog and compares the number of objects and views in standin::state()
 * before and after, so handlesLeft counts what the call left held; the pixels are copied out and
 * freed, leaving the caller only the image struct.
 */
#include "LoaderTestSupport.h"

#include "platform/standin/StandIn.h"

namespace {

size_t heldByStandIn() { return standin::state().objects.size() + standin::state().views.size(); }

}  // namespace

LoadResult loadRecorded(const std::string& path) {
    LoadResult result;
    size_t before = heldByStandIn();
    MessageLog log;
    result.focus = GetFocus();
    RgbImage* image = loadBmp(path.c_str());
    result.messages = log.shown();
    result.handlesLeft = heldByStandIn() - before;
    if (image) {
        if (image->width > 0 && image->height > 0) {
            size_t bytes = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 3;
            result.pixels.assign(image->pixels, image->pixels + bytes);
        }
        delete[] image->pixels;
        image->pixels = nullptr;
        result.image.reset(image);
    }
    return result;
}
