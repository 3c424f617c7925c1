#pragma once

// GL ES 3.0 only: the same calls exist in WebGL 2, so the web build shares this renderer.
#include <GLES3/gl3.h>
