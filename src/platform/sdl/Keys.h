// Translation of SDL key codes to Windows virtual-key codes.
#pragma once

#include <SDL.h>

namespace standin {

// The virtual-key code of an SDL key, or 0 for keys the show cannot see.
int virtualKeyFromSdl(SDL_Keycode key);

}  // namespace standin
