#include "DrawnMessageBox.h"

#include "platform/sdl/Interrupts.h"

#include <cstring>
#include <utility>

namespace standin {

namespace {

constexpr uint32_t background = 0xF0F0F0;
constexpr uint32_t edge = 0x8C8C8C;  // keeps the box apart from what is behind it where no window manager frames it
constexpr uint32_t ink = 0x000000;
constexpr uint32_t buttonFace = 0xE1E1E1;
constexpr uint32_t buttonPressed = 0xCCE4F7;
constexpr uint32_t buttonBorder = 0xADADAD;
constexpr uint32_t defaultBorder = 0x0078D7;  // marks the button Return presses

// How long a wait for events lasts before signals are looked at again.
constexpr int signalCheckMs = 50;

std::string utf8(const std::u32string& characters) {
    std::string bytes;
    for (char32_t c : characters) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

std::vector<std::u32string> labelsOf(const std::vector<BoxButton>& buttons) {
    std::vector<std::u32string> labels;
    for (const BoxButton& button : buttons) {
        labels.push_back(BoxFont::decode(button.label));
    }
    return labels;
}

}  // namespace

DrawnMessageBox::DrawnMessageBox(const char* caption, const char* text, std::vector<BoxButton> buttons)
    : caption_(utf8(BoxFont::decode(caption))),  // SDL takes window titles in UTF-8
      buttons_(std::move(buttons)),
      labels_(labelsOf(buttons_)),
      layout_(font_, BoxFont::decode(text), labels_),
      canvas_(layout_.width(), layout_.height()) {}

DrawnMessageBox::~DrawnMessageBox() { close(); }

bool DrawnMessageBox::canShow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

bool DrawnMessageBox::run(SDL_Window* owner, int& answer, int& signal) {
    // Where a window surface is drawn through OpenGL (not under X, see open), SDL leaves its own
    // context current: the show's must be current again when the box is gone.
    SDL_Window* glWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext glContext = SDL_GL_GetCurrentContext();
    bool shown = open(owner);
    signal = 0;
    while (shown && chosen_ < 0 && signal == 0) {
        SDL_Event event;
        if ((signal = takeInterrupt()) == 0 && SDL_WaitEventTimeout(&event, signalCheckMs) == 1) {
            handle(event);
        }
    }
    close();
    giveBackOthers();
    if (glContext && SDL_GL_GetCurrentContext() != glContext) {
        SDL_GL_MakeCurrent(glWindow, glContext);
    }
    if (chosen_ >= 0) {
        answer = buttons_[static_cast<size_t>(chosen_)].answer;
    }
    return shown;
}

bool DrawnMessageBox::open(SDL_Window* owner) {
    // SDL drops a click that comes with the focus; a click on a button of a box that was not in
    // front must press it all the same. The show's own window takes no clicks.
    SDL_SetHintWithPriority(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1", SDL_HINT_DEFAULT);
    // Under X, SDL would otherwise draw the window's surface through an OpenGL renderer: it
    // makes the window again with another X id (so it shows twice over) and a context of its
    // own. X's shared memory images are plenty for a box.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    int display = owner ? SDL_GetWindowDisplayIndex(owner) : 0;
    int centre = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display));
    window_ = SDL_CreateWindow(caption_.c_str(), centre, centre, layout_.width(), layout_.height(),
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (!window_) {
        return false;
    }
    windowId_ = SDL_GetWindowID(window_);
    if (owner) {
        SDL_SetWindowModalFor(window_, owner);
    }
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    paint();
    return present();
}

void DrawnMessageBox::close() {
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void DrawnMessageBox::paint() {
    canvas_.fill({0, 0, canvas_.width(), canvas_.height()}, background);
    canvas_.frame({0, 0, canvas_.width(), canvas_.height()}, 1, edge);
    for (size_t line = 0; line < layout_.lines().size(); ++line) {
        canvas_.text(font_, layout_.lines()[line], layout_.textLeft(), layout_.baseline(line), ink);
    }
    for (size_t i = 0; i < labels_.size(); ++i) {
        const BoxRect& button = layout_.buttons()[i];
        canvas_.fill(button, static_cast<int>(i) == pressedButton_ ? buttonPressed : buttonFace);
        canvas_.frame(button, i == 0 ? 2 : 1, i == 0 ? defaultBorder : buttonBorder);
        int x = button.x + (button.width - font_.width(labels_[i])) / 2;
        int baseline = button.y + (button.height - font_.lineHeight()) / 2 + font_.ascent();
        canvas_.text(font_, labels_[i], x, baseline, ink);
    }
}

bool DrawnMessageBox::present() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(canvas_.pixels(), canvas_.width(), canvas_.height(), 32,
                                                             canvas_.width() * 4, SDL_PIXELFORMAT_RGB888);
    bool presented = target && source && SDL_BlitSurface(source, nullptr, target, nullptr) == 0 &&
                     SDL_UpdateWindowSurface(window_) == 0;
    SDL_FreeSurface(source);
    return presented;
}

// Keys with no window are the box's: SDL names none for a moment after a window gains the
// focus, and the box is the window that waits for keys.
bool DrawnMessageBox::ours(const SDL_Event& event) const {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return event.key.windowID == windowId_ || event.key.windowID == 0;
        case SDL_TEXTINPUT:
            return event.text.windowID == windowId_ || event.text.windowID == 0;
        case SDL_WINDOWEVENT:
            return event.window.windowID == windowId_;
        case SDL_MOUSEMOTION:
            return event.motion.windowID == windowId_;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID == windowId_;
        default:
            return false;
    }
}

void DrawnMessageBox::handle(const SDL_Event& event) {
    if (!ours(event)) {
        others_.push_back(event);
    } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        handleKey(event.key);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        handleMouse(event.button);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        present();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        chosen_ = static_cast<int>(buttons_.size()) - 1;
    }
}

// A key answers when it is let go after being pressed here: a key still held from the box
// before, or one held down and repeating, does not answer the next box as well.
void DrawnMessageBox::handleKey(const SDL_KeyboardEvent& key) {
    SDL_Keycode code = key.keysym.sym;
    bool answers = code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_ESCAPE;
    if (key.type == SDL_KEYDOWN && !key.repeat && answers) {
        pressedKey_ = code;
    } else if (key.type == SDL_KEYUP && code == pressedKey_) {
        chosen_ = code == SDLK_ESCAPE ? static_cast<int>(buttons_.size()) - 1 : 0;
    }
}

// As with any button: pressed on it and let go on it.
void DrawnMessageBox::handleMouse(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT) {
        return;
    }
    int under = layout_.buttonAt(button.x, button.y);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        pressedButton_ = under;
    } else {
        chosen_ = under >= 0 && under == pressedButton_ ? under : -1;
        pressedButton_ = -1;
    }
    paint();
    present();
}

// Puts the other windows' events back in front of whatever came since, in their order.
void DrawnMessageBox::giveBackOthers() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        if (!ours(event) || event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
            others_.push_back(event);
        }
    }
    if (!others_.empty()) {
        SDL_PeepEvents(others_.data(), static_cast<int>(others_.size()), SDL_ADDEVENT, SDL_FIRSTEVENT,
                       SDL_LASTEVENT);
    }
    others_.clear();
}

}  // namespace standin
