// Records every message box the program shows and answers it, in place of a person.
#pragma once

#include "platform/win32.h"

#include <deque>
#include <string>
#include <vector>

struct ShownMessage {
    std::string text;
    std::string caption;
    UINT type = 0;
    HWND owner = nullptr;

    bool operator==(const ShownMessage& other) const {
        return text == other.text && caption == other.caption && type == other.type;
    }
};

class MessageLog {
public:
    // Answers with the queued answers in order, then with `defaultAnswer` (0: the first button).
    explicit MessageLog(int defaultAnswer = 0);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    void queueAnswer(int answer) { answers_.push_back(answer); }
    const std::vector<ShownMessage>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    void clear() { shown_.clear(); }

private:
    int answer(UINT type);

    int defaultAnswer_;
    std::deque<int> answers_;
    std::vector<ShownMessage> shown_;
};

std::ostream& operator<<(std::ostream& out, const ShownMessage& message);
