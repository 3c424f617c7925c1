// Writes the web app's home-screen icons, drawn by the game's icon painter, into a folder:
//   node stovenic-icons.js FOLDER      -> FOLDER/icon-192.png, FOLDER/icon-512.png
// Built with the web toolchain and run under Node at build time.
#include <cstdio>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "render/AppIcon.h"
#include "stb_image_write.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stovenic-icons FOLDER\n");
        return 2;
    }
    for (int size : {192, 512}) {
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        const auto pixels = render::AppIcon::Paint(size);
        if (!stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "stovenic-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
