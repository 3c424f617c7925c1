#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopOptions.h"

// stovenic: the kitchen in a window. See DesktopOptions.h for the arguments.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::DesktopOptions::Parse(args, options, error)) {
        std::cerr << "stovenic: " << error << "\n" << desktop::DesktopOptions::Usage();
        return desktop::DesktopApp::kBadInput;
    }
    if (!options.ScreenshotMode()) return desktop::DesktopApp::Play(options);

    std::string script;
    if (options.scriptPath == "-") {
        script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else if (!options.scriptPath.empty()) {
        std::ifstream in(options.scriptPath, std::ios::binary);
        if (!in) {
            std::cerr << "stovenic: cannot read the script " << options.scriptPath << "\n";
            return desktop::DesktopApp::kBadInput;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }
    return desktop::DesktopApp::Screenshot(options, script);
}
