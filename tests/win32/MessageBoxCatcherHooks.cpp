// Through the stand-in's message box hook.
#include "MessageBoxCatcher.h"

#include "platform/hooks.h"

void catchMessageBoxes(std::vector<std::string>& texts) {
    // The lambda captures `texts` by reference, so the vector must outlive every later box. Yes/no
    // boxes are answered Yes, and all others OK.
    hooks::setMessageBoxHook([&texts](HWND, const std::string& text, const std::string&, UINT type) {
        texts.push_back(text);
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
}
