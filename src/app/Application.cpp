/*
 * Creates and tears down the window, its pixel format and GL context, sets the fixed GL state,
 * loads the timeline's scenes, and draws frames against a clock started at construction. Both
 * create and toggleFullscreen go through createWindow and then initGl. createWindow registers the
 * class, may switch the display mode, makes the window and then calls setUpContext. Any failure
 * after the window exists goes through failCreation, which calls destroyWindow. destroyWindow
 * releases whatever handles are set, in reverse order, and nulls each one.
 */
#include "app/Application.h"

#include "show/Light.h"
#include "show/Projection.h"
#include "show/ShowFacts.h"
#include "app/WindowProc.h"
#include "platform/gl.h"
#include "platform/hooks.h"
#include "timeline/Timeline.h"

#include <cstring>

// Set by each Application constructor; the default destructor leaves it pointing at the object.
Application* theApplication = nullptr;

namespace {

// The display-mode record's size as the display API has always accepted it.
constexpr WORD kDisplayModeSize = 148;

void showCreationError(const char* text) { MessageBoxA(nullptr, text, show::kErrorCaption, MB_OK | MB_ICONWARNING); }

void showShutdownError(const char* text) {
    MessageBoxA(nullptr, text, show::kShutdownErrorCaption, MB_OK | MB_ICONINFORMATION);
}

// timeGetTime's milliseconds turned into seconds, e.g. 12345 ms gives 12.345 s.
double clockSeconds() { return static_cast<double>(timeGetTime()) * 0.001; }

// Asks for a double-buffered RGBA format with the given colour bits and a 16-bit depth buffer;
// ChoosePixelFormat then returns the closest format the device offers.
PIXELFORMATDESCRIPTOR pixelFormatRequest(int bits) {
    PIXELFORMATDESCRIPTOR request;
    std::memset(&request, 0, sizeof request);
    request.nSize = 40;
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = static_cast<BYTE>(bits);
    request.cDepthBits = 16;
    request.iLayerType = PFD_MAIN_PLANE;
    return request;
}

}  // namespace

// startSeconds is taken here, before the window exists and the textures load, so that time counts
// into the clock until alignTimeline moves the schedule.
Application::Application(bool wantFullscreen) {
    active = FALSE;
    std::memset(keys, 0, sizeof keys);
    window = nullptr;
    glContext = nullptr;
    deviceContext = nullptr;
    fullscreen = FALSE;
    startSeconds = clockSeconds();
    timeline = std::make_unique<Timeline>();
    width = 800;
    height = 600;
    colorBits = 32;
    fullscreen = wantFullscreen ? TRUE : FALSE;
    title = show::kWindowTitle;
    theApplication = this;
}

Application::~Application() = default;

// The step mark spans window creation and initGl, scene loading included, as one timed step;
// initGl's result is not checked because it only returns true.
bool Application::create() {
    hooks::StepMark mark(hooks::Step::Create);
    if (!createWindow(title.c_str(), width, height, colorBits, fullscreen != FALSE)) {
        return false;
    }
    initGl();
    return true;
}

// The frame is drawn in the current context and then presented on the window's device context, so
// it needs setUpContext to have succeeded.
void Application::drawFrame() {
    float seconds = static_cast<float>(clockSeconds() - startSeconds);
    timeline->draw(seconds);
    SwapBuffers(deviceContext);
}

// Needs destroyWindow first: the class is registered again, and RegisterClassA fails for a class
// that is still registered. initGl runs again because the new context has none of the old
// context's state or textures.
bool Application::toggleFullscreen() {
    hooks::StepMark mark(hooks::Step::ToggleFullscreen);
    fullscreen = fullscreen ? FALSE : TRUE;
    if (!createWindow(title.c_str(), width, height, colorBits, fullscreen != FALSE)) {
        return false;
    }
    initGl();
    return true;
}

void Application::alignTimeline() {
    hooks::StepMark mark(hooks::Step::AlignTimeline);
    float seconds = static_cast<float>(clockSeconds() - startSeconds);
    timeline->shift(seconds);
}

// The outer size is grown by AdjustWindowRectEx so that the client area is exactly windowWidth by
// windowHeight. enterDisplayMode may clear fullscreen, so the style choice below reads the updated
// flag and falls back to windowed borders.
bool Application::createWindow(const char* windowTitle, int windowWidth, int windowHeight, int bits,
                                bool wantFullscreen) {
    RECT client{0, 0, windowWidth, windowHeight};
    fullscreen = wantFullscreen ? TRUE : FALSE;
    moduleInstance = GetModuleHandleA(nullptr);
    if (!registerWindowClass()) {
        // Nothing has been created yet, so there is nothing to undo.
        showCreationError(show::kRegisterClassFailed);
        return false;
    }
    if (fullscreen && !enterDisplayMode(windowWidth, windowHeight, bits)) {
        return false;
    }
    DWORD exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    DWORD style = WS_OVERLAPPEDWINDOW;
    if (fullscreen) {
        exStyle = WS_EX_APPWINDOW;
        style = WS_POPUP;
        ShowCursor(FALSE);
    }
    AdjustWindowRectEx(&client, style, FALSE, exStyle);
    window = CreateWindowExA(exStyle, show::kWindowClass, windowTitle, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                             client.right - client.left, client.bottom - client.top, nullptr, nullptr,
                             moduleInstance, nullptr);
    if (!window) {
        // From here on a window exists, so failures go through failCreation to release it.
        failCreation(show::kWindowCreationFailed);
        return false;
    }
    if (!setUpContext(bits)) {
        return false;
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    // Sets the viewport to the requested client size, not the adjusted outer size.
    resize(windowWidth, windowHeight);
    return true;
}

bool Application::registerWindowClass() {
    WNDCLASSA windowClass;
    std::memset(&windowClass, 0, sizeof windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = windowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = moduleInstance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = show::kWindowClass;
    return RegisterClassA(&windowClass) != 0;
}

// On a refused mode change the user chooses: Yes clears fullscreen so createWindow continues
// windowed, No shows the closing message and fails.
bool Application::enterDisplayMode(int modeWidth, int modeHeight, int bits) {
    DEVMODEA mode;
    std::memset(&mode, 0, sizeof mode);
    mode.dmSize = kDisplayModeSize;
    mode.dmPelsWidth = static_cast<DWORD>(modeWidth);
    mode.dmPelsHeight = static_cast<DWORD>(modeHeight);
    mode.dmBitsPerPel = static_cast<DWORD>(bits);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL) {
        return true;
    }
    if (MessageBoxA(nullptr, show::kFallbackQuestion, show::kFallbackCaption, MB_YESNO | MB_ICONWARNING) == IDYES) {
        fullscreen = FALSE;
        return true;
    }
    MessageBoxA(nullptr, show::kWillClose, show::kErrorCaption, MB_OK | MB_ICONERROR);
    return false;
}

// Teardown comes before the message box, so the half-made window is already gone when the user
// sees the error.
void Application::failCreation(const char* text) {
    destroyWindow();
    showCreationError(text);
}

// Each step needs the one before it. The context must be current before initGl issues GL calls and
// loads textures into it.
bool Application::setUpContext(int bits) {
    deviceContext = GetDC(window);
    if (!deviceContext) {
        failCreation(show::kDeviceContextFailed);
        return false;
    }
    PIXELFORMATDESCRIPTOR request = pixelFormatRequest(bits);
    int format = ChoosePixelFormat(deviceContext, &request);
    if (format == 0) {
        failCreation(show::kNoPixelFormat);
        return false;
    }
    if (!SetPixelFormat(deviceContext, format, &request)) {
        failCreation(show::kSetPixelFormatFailed);
        return false;
    }
    glContext = wglCreateContext(deviceContext);
    if (!glContext) {
        failCreation(show::kRenderingContextFailed);
        return false;
    }
    if (!wglMakeCurrent(deviceContext, glContext)) {
        failCreation(show::kActivateContextFailed);
        return false;
    }
    return true;
}

// Restores the display mode and the cursor only when fullscreen is set. The context is released,
// then deleted, then the device context and the window follow. Each handle is nulled, so a second
// call skips it; unregistering the class is always attempted.
void Application::destroyWindow() {
    hooks::StepMark mark(hooks::Step::DestroyWindow);
    if (fullscreen) {
        ChangeDisplaySettingsA(nullptr, 0);
        ShowCursor(TRUE);
    }
    if (glContext) {
        if (!wglMakeCurrent(nullptr, nullptr)) {
            showShutdownError(show::kReleaseDcAndRcFailed);
        }
        if (!wglDeleteContext(glContext)) {
            showShutdownError(show::kReleaseRcFailed);
        }
        glContext = nullptr;
    }
    if (deviceContext) {
        if (!ReleaseDC(window, deviceContext)) {
            showShutdownError(show::kReleaseDcFailed);
        }
        deviceContext = nullptr;
    }
    if (window) {
        if (!DestroyWindow(window)) {
            showShutdownError(show::kReleaseWindowFailed);
        }
        window = nullptr;
    }
    if (!UnregisterClassA(show::kWindowClass, moduleInstance)) {
        showShutdownError(show::kUnregisterClassFailed);
    }
}

// Additive blending by source alpha and a depth test with LEQUAL are the fixed state every scene
// relies on. Textures load last, into whichever context is current.
bool Application::initGl() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Set while the modelview is still identity: the light shines along the view axis.
    glLightfv(GL_LIGHT0, GL_POSITION, show::kLight.position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, show::kLight.ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, show::kLight.diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, show::kLight.specular);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    timeline->loadAll();
    return true;
}

// A zero height becomes 1, e.g. 800 by 0 gives a viewport of 800 by 1.
void Application::resize(int newWidth, int newHeight) {
    if (newHeight == 0) {
        newHeight = 1;
    }
    glViewport(0, 0, newWidth, newHeight);
    storeViewportSize(newWidth, newHeight);
}
