// Modal message boxes as dialogs on the page, with the same caption, text and buttons.
#include "Page.h"
#include "platform/standin/StandIn.h"

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    standin::StandInState& s = standin::state();
    if (s.messageBoxHook) {
        return s.messageBoxHook(owner, text ? text : "", caption ? caption : "", type);
    }
    return vesko_page_ask(caption ? caption : "", text ? text : "", static_cast<int>(type));
}
