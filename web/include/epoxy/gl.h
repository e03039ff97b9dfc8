#pragma once
// The web build's GL: WebGL2 through emscripten's OpenGL ES 3.0 headers, for the
// engine files that include libepoxy's header on the desktop.
#include <GLES3/gl3.h>
