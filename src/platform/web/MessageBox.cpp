// Modal message boxes as dialogs on the page, with the caption, text, buttons and icon the
// stand-in asks for.
#include "Page.h"
#include "platform/standin/Native.h"

#include <vector>

namespace {

using standin::BoxIcon;

// The dialog's look for each icon (page.js: the class vesko-box-<name>).
const char* iconName(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Error: return "error";
        case BoxIcon::Question: return "question";
        case BoxIcon::Warning: return "warning";
        case BoxIcon::Information: return "information";
        default: return "none";
    }
}

}  // namespace

namespace standin {
namespace native {

bool showMessageBox(const BoxRequest& box, int& answer) {
    std::vector<int> answers;
    std::vector<const char*> labels;
    for (const BoxButton& button : box.buttons) {
        answers.push_back(button.answer);
        labels.push_back(button.label);
    }
    answer = vesko_page_ask(box.caption, box.text, iconName(box.icon), answers.data(), labels.data(),
                            static_cast<int>(box.buttons.size()));
    return true;
}

}  // namespace native
}  // namespace standin
