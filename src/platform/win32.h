// The one header through which the application reaches the operating system.
//
// On Windows it is the real API. Everywhere else it declares the small subset of
// Win32 that the show uses; src/platform/standin/ answers those calls, over SDL2 and
// Mesa (sdl/) or on a web page (web/). Names, constants and structure fields keep
// their documented Win32 meaning so that the application code reads the same on
// every target.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <mmsystem.h>
#else

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

// Fixed-width on purpose: LONG is 32 bits on Windows, and bitmap headers depend on it.
typedef int32_t BOOL;
// The widths are fixed to match Win32's: BYTE is 8 bits, WORD 16 and DWORD 32, so structures such
// as the bitmap headers line up byte for byte with files.
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t UINT;
// WPARAM, LPARAM and LRESULT are pointer-sized, as on 64-bit Windows, so a pointer passed in a
// message fits.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef int16_t SHORT;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
// HANDLE and HGDIOBJ stay void*. Every distinct handle below converts to them implicitly, so a
// call like SelectObject(dc, bitmap) compiles.
typedef void* HANDLE;
typedef void* HGDIOBJ;
typedef void* LPVOID;
typedef const void* LPCVOID;

#define FALSE 0
#define TRUE 1

// Opaque handle types, distinct from each other so that mixing them up does not compile.
#define VESKO_DECLARE_HANDLE(name) \
    struct name##__;               \
    typedef struct name##__* name
// Each handle is a pointer to its own struct, which this header only declares. Handles can be
// stored, compared and passed, but not dereferenced here.
VESKO_DECLARE_HANDLE(HWND);
VESKO_DECLARE_HANDLE(HDC);
VESKO_DECLARE_HANDLE(HGLRC);
VESKO_DECLARE_HANDLE(HINSTANCE);
VESKO_DECLARE_HANDLE(HICON);
VESKO_DECLARE_HANDLE(HBRUSH);
VESKO_DECLARE_HANDLE(HMENU);
VESKO_DECLARE_HANDLE(HBITMAP);
#undef VESKO_DECLARE_HANDLE
// HCURSOR is an HICON and HMODULE is an HINSTANCE, as in the Windows headers, so
// GetModuleHandleA's result can be passed to WinMain directly.
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;

// This is the all-ones pointer value; CreateFileA's failure is compared against it rather than
// against null.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// LOWORD(0x00050003) is 3 and HIWORD(0x00050003) is 5. The value is converted to uintptr_t first,
// so a negative LPARAM is split without sign extension.
#define LOWORD(l) (static_cast<WORD>(static_cast<uintptr_t>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<uintptr_t>(l) >> 16) & 0xffff))
// MAKELONG(3, 5) is 0x00050003. Each half is cut to 16 bits first, so a low part of 0x12345
// contributes 0x2345.
#define MAKELONG(lo, hi) \
    (static_cast<LONG>((static_cast<DWORD>(static_cast<WORD>(lo))) | (static_cast<DWORD>(static_cast<WORD>(hi)) << 16)))
#define MAKEWPARAM(lo, hi) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))))
#define MAKELPARAM(lo, hi) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))))
// The resource id is carried as a small pointer value below 0x10000, which is how IDI_WINLOGO and
// IDC_ARROW are passed as names.
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// The window procedure's signature; DispatchMessageA's result is what this returns.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// ---- Messages ----------------------------------------------------------------------------
#define WM_NULL 0x0000
// Message numbers keep their Win32 values, so code that tests them or offsets from WM_USER reads
// as it does on Windows.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCOMMAND 0x0112
#define WM_USER 0x0400

// WM_ACTIVATE carries one of these in the low word of wParam.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1

// Win32 documents that the low four bits of a WM_SYSCOMMAND wParam are used internally, so these
// codes are compared against wParam & 0xFFF0.
#define SC_SIZE 0xF000
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_SCREENSAVE 0xF140
#define SC_MONITORPOWER 0xF170

// PM_REMOVE takes the message off the queue; PM_NOREMOVE only looks at it.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// ---- Virtual keys ------------------------------------------------------------------------
#define VK_BACK 0x08
// Only the virtual keys the show names are defined here. Letters and digits use their ASCII codes,
// as in Win32.
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_F1 0x70
#define VK_F4 0x73
#define VK_F10 0x79
#define VK_F12 0x7B

// ---- Window classes and styles -----------------------------------------------------------
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_OWNDC 0x0020

// Style bits are combined with |. WS_OVERLAPPED is 0, so WS_OVERLAPPEDWINDOW is the union of the
// others.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_APPWINDOW 0x00040000L

// The show command is passed to ShowWindow and WinMain; main passes SW_SHOW.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9

#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDC_ARROW MAKEINTRESOURCEA(32512)

// ---- Message boxes -----------------------------------------------------------------------
#define MB_OK 0x00000000L
// The button set sits in the low nibble and the icon in the next one. For example, MB_YESNO |
// MB_ICONQUESTION is 0x24, which MB_TYPEMASK and MB_ICONMASK split into 4 and 0x20.
#define MB_OKCANCEL 0x00000001L
#define MB_YESNO 0x00000004L
#define MB_ICONERROR 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONWARNING 0x00000030L
#define MB_ICONINFORMATION 0x00000040L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L

// These are MessageBoxA's results, telling which button closed the dialog.
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// ---- Display modes -----------------------------------------------------------------------
#define CCHDEVICENAME 32
// Device and form names are fixed 32-byte arrays inside DEVMODEA.
#define CCHFORMNAME 32

// Laid out as the documented structure up to dmPelsHeight; the fields after it are
// not used by the show are kept as plain room, 148 bytes in all.
struct DEVMODEA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    // This block is 16 bytes of plain room that the show does not read.
    BYTE dmPrinterOrDisplayFields[16];
    SHORT dmColor;
    SHORT dmDuplex;
    SHORT dmYResolution;
    SHORT dmTTOption;
    SHORT dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    // dmLogPixels ends at byte 104, so the DWORDs that follow start aligned without padding. They
    // run to 124, and dmReserved brings the total to 148.
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    BYTE dmReserved[24];
};

// In dmFields, these bits mark which of dmBitsPerPel, dmPelsWidth and dmPelsHeight are filled in.
#define DM_BITSPERPEL 0x00040000L
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L

#define CDS_FULLSCREEN 0x00000004

// ChangeDisplaySettingsA's results: 0 on success, negative otherwise.
#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_FAILED (-1)
#define DISP_CHANGE_BADMODE (-2)

// ---- Pixel formats -----------------------------------------------------------------------
struct PIXELFORMATDESCRIPTOR {
    // The fields add up to 40 bytes with no padding: 8 bytes of WORDs and a DWORD, 20 single
    // bytes, then three DWORDs starting at offset 28.
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};

#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_TYPE_RGBA 0
#define PFD_MAIN_PLANE 0

// ---- Bitmaps -----------------------------------------------------------------------------
struct BITMAPCOREHEADER {
    // This header is 12 bytes and BITMAPINFOHEADER is 40, so a bitmap's leading size field tells
    // the two apart.
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // Under the documented meaning, a positive biHeight stores rows bottom-up and a negative one
    // top-down.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

// The order is blue, green, red, matching the bytes of a bitmap palette entry.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Declared with one entry; the palette continues past the struct in memory sized for the real
    // count.
    RGBQUAD bmiColors[1];
};

// These values go in biCompression; BI_RGB means uncompressed pixels.
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3

#define DIB_RGB_COLORS 0

// ---- Files -------------------------------------------------------------------------------
#define GENERIC_READ 0x80000000L
// These are access, sharing and creation flags for CreateFileA, and page protection and view
// access for the mapping calls.
#define FILE_SHARE_READ 0x00000001
#define OPEN_EXISTING 3
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define PAGE_READONLY 0x02
#define FILE_MAP_READ 0x0004

// ---- Calls -------------------------------------------------------------------------------
// USER
BOOL RegisterClassA(const WNDCLASSA* windowClass);  // returns an atom on Windows; non-zero means success
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL SetForegroundWindow(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Returns FALSE when no message is waiting; with PM_REMOVE, a returned message is taken off the
// queue.
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);
int ShowCursor(BOOL show);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);

// GDI
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request);
BOOL SwapBuffers(HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
              UINT colorUse);
BOOL GdiFlush();

// WGL
HGLRC wglCreateContext(HDC dc);
BOOL wglDeleteContext(HGLRC context);
BOOL wglMakeCurrent(HDC dc, HGLRC context);

// Kernel
HMODULE GetModuleHandleA(LPCSTR moduleName);
HANDLE CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, void* security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
HANDLE CreateFileMappingA(HANDLE file, void* security, DWORD protect, DWORD maxSizeHigh, DWORD maxSizeLow,
                          LPCSTR name);
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes);
BOOL UnmapViewOfFile(LPCVOID view);
BOOL CloseHandle(HANDLE object);
// Returns the low 32 bits of the size and stores the high 32 bits through sizeHigh.
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);

// winmm
DWORD timeGetTime();

// The program's entry point: on Windows the C runtime calls it; elsewhere each backend's
// main() does (standin/Native.h).
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

#endif
