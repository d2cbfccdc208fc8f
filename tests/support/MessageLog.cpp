/*
 * Answers message boxes in place of a person. While a MessageLog lives, the platform's message-box
 * hook records each box and returns an answer. Queued answers are used first, then the default,
 * then the first button of the box's type.
 */
#include "support/MessageLog.h"

#include "platform/hooks.h"

#include <ostream>

MessageLog::MessageLog(int defaultAnswer) : defaultAnswer_(defaultAnswer) {
    // The hook captures this, so the log must outlive every box shown while it is set; the
    // destructor removes it.
    hooks::setMessageBoxHook([this](HWND owner, const std::string& text, const std::string& caption, UINT type) {
        shown_.push_back({text, caption, type, owner});
        return answer(type);
    });
}

MessageLog::~MessageLog() { hooks::setMessageBoxHook(nullptr); }

std::vector<std::string> MessageLog::texts() const {
    std::vector<std::string> result;
    for (const ShownMessage& message : shown_) {
        result.push_back(message.text);
    }
    return result;
}

int MessageLog::answer(UINT type) {
    if (!answers_.empty()) {
        // Queued answers are used once each, in the order they were queued.
        int next = answers_.front();
        answers_.pop_front();
        return next;
    }
    if (defaultAnswer_ != 0) {
        return defaultAnswer_;
    }
    // With no default, a Yes/No box gets IDYES and every other type gets IDOK.
    return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

std::ostream& operator<<(std::ostream& out, const ShownMessage& message) {
    return out << "{\"" << message.text << "\", \"" << message.caption << "\", 0x" << std::hex << message.type
               << std::dec << "}";
}
