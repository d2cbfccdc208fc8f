// Modal message boxes: what a box type means is decided here, the box itself is the backend's.
// A test's hook answers in place of any box.
#include "platform/standin/Native.h"

#include <cstdio>

namespace {

using namespace standin;

std::vector<BoxButton> buttonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
        case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        default: return {{IDOK, "OK"}};
    }
}

BoxIcon iconFor(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return BoxIcon::Error;
        case MB_ICONQUESTION: return BoxIcon::Question;
        case MB_ICONWARNING: return BoxIcon::Warning;
        case MB_ICONINFORMATION: return BoxIcon::Information;
        default: return BoxIcon::None;
    }
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    StandInState& s = state();
    if (s.messageBoxHook) {
        return s.messageBoxHook(owner, text ? text : "", caption ? caption : "", type);
    }
    BoxRequest box;
    box.owner = find<Window>(owner);
    box.caption = caption ? caption : "";
    box.text = text ? text : "";
    box.buttons = buttonsFor(type);
    box.icon = iconFor(type);
    int answer = 0;
    if (native::showMessageBox(box, answer)) {
        return answer;
    }
    // Nowhere to show it: say it on standard error and take the first button.
    std::fprintf(stderr, "%s: %s\n", box.caption, box.text);
    return box.buttons.front().answer;
}
