/*
 * Turns the command line into a played game or a screenshot run and returns that run's result as
 * the exit code. Bad arguments or an unreadable script end it with kBadInput before either starts.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopOptions.h"
#include "play/ScriptFile.h"

// stovenic: the kitchen in a window. See DesktopOptions.h for the arguments.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::DesktopOptions::Parse(args, options, error)) {
        std::cerr << "stovenic: " << error << "\n" << desktop::DesktopOptions::Usage();
        return desktop::DesktopApp::kBadInput;
    }
    // Room mode wins over screenshot mode: with both set, no script is read here.
    if (!options.ScreenshotMode() || options.RoomMode()) return desktop::DesktopApp::Play(options);

    std::string script;
    if (!play::ReadScriptFile(options.scriptPath, script, error)) {
        std::cerr << "stovenic: " << error << "\n";
        return desktop::DesktopApp::kBadInput;
    }
    return desktop::DesktopApp::Screenshot(options, script);
}
