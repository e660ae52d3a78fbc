/*
 * Parses the arguments without the program's name and hands them, with the scene registration, to
 * the host, whose result is the exit code; a parse error exits with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/host/Host.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    by::CommandLine cmd;
    std::string error = cmd.Parse(args);
    if (!error.empty()) {
        std::cerr << "blockyard: " << error << "\n" << by::CommandLine::Usage();
        return 2;
    }
    if (cmd.Has("--help")) {
        std::cout << by::CommandLine::Usage();
        return 0;
    }
    return by::Host::Run(cmd, by::RegisterScenes);
}
