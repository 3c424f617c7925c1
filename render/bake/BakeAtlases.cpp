// Writes the icon and font atlases a start reads instead of painting and baking them
// (render/BakedAtlases.h), made by the same code as the game's:
//   stovenic-bake-atlases FONT.ttf OUT
// Built with each toolchain the game is built with and run at build time (under Node for the
// web), so the file holds exactly the pixels the program would make.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "render/BakedAtlases.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stovenic-bake-atlases FONT.ttf OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "stovenic-bake-atlases: cannot read the font %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::uint8_t> font{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    const std::vector<std::uint8_t> file = render::BakedAtlases::Make(font);
    if (file.empty()) {
        std::fprintf(stderr, "stovenic-bake-atlases: %s is not a font the atlas can bake\n",
                     argv[1]);
        return 1;
    }
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    if (!engine::AtomicFile::Write(argv[2], bytes, error)) {
        std::fprintf(stderr, "stovenic-bake-atlases: cannot write %s: %s\n", argv[2],
                     error.c_str());
        return 1;
    }
    return 0;
}
