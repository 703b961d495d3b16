#pragma once
// The GL declarations the render and interface modules compile against: libepoxy's loader on
// the desktop and the phone, the GL ES 3 header in the browser (WebGL2 is GL ES 3.0 and its
// functions are linked, not loaded).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
