// Through a computer-based-training hook: it sees each message box as it is activated,
// reads the text and presses the box's first button.
#include "MessageBoxCatcher.h"

#include "platform/win32.h"

namespace {

std::vector<std::string>* caught = nullptr;
HHOOK hook = nullptr;
// The control that holds a message box's text.
constexpr int kTextControl = 0xFFFF;

LRESULT CALLBACK onWindowEvent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && caught) {
        HWND box = reinterpret_cast<HWND>(wParam);
        char text[1024] = "";
        if (GetDlgItemTextA(box, kTextControl, text, sizeof text) > 0) {
            caught->push_back(text);
            // Every box the loader shows has one button, OK.
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void catchMessageBoxes(std::vector<std::string>& texts) {
    caught = &texts;
    hook = SetWindowsHookExA(WH_CBT, onWindowEvent, nullptr, GetCurrentThreadId());
}
