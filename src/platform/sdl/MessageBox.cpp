// Modal message boxes: an SDL message box with the same buttons, icon, text and caption.
#include "StandIn.h"

#include <cstdio>
#include <vector>

namespace {

using namespace standin;

struct Button {
    int answer;
    const char* label;
};

std::vector<Button> buttonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
        case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        default: return {{IDOK, "OK"}};
    }
}

Uint32 iconFlags(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
        default: return SDL_MESSAGEBOX_INFORMATION;  // SDL has no question mark; information is closest
    }
}

// Return picks the first button; Escape picks No or Cancel where there is one, else OK.
bool showSdlBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type, int& answer) {
    if (!ensureVideo()) {
        return false;
    }
    std::vector<Button> buttons = buttonsFor(type);
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) {
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        }
        if (i == buttons.size() - 1) {
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        data.push_back({flags, buttons[i].answer, buttons[i].label});
    }
    Window* parent = find<Window>(owner);
    SDL_MessageBoxData box{};
    box.flags = iconFlags(type);
    box.window = parent ? parent->sdl : nullptr;
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0) {
        return false;
    }
    answer = chosen;
    return true;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    StandInState& s = state();
    if (s.messageBoxHook) {
        return s.messageBoxHook(owner, text ? text : "", caption ? caption : "", type);
    }
    int answer = 0;
    if (showSdlBox(owner, text, caption, type, answer)) {
        return answer;
    }
    // Nowhere to show it: say it on standard error and take the first button.
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return buttonsFor(type).front().answer;
}
