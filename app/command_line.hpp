// The wildscope command line: its options, their checking and the usage text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;
    std::optional<std::filesystem::path> script;  // implies a headless run
    std::optional<std::filesystem::path> data_dir;
    std::optional<glm::ivec2> size;               // pixels
    std::optional<std::uint64_t> seed;
    std::optional<bool> fullscreen;               // the window fills the desktop; none: as the player set it
    bool mute = false;                            // no sound device: the silent audio backend
    std::optional<std::string> scene;             // start in this scene instead of the splash
    std::optional<std::filesystem::path> record;  // write the played game to this script file
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // "--size: expected …, got …": one line naming the option, "" when good
};

// Reads the arguments after the program name. Options take their value as the next argument
// or after '=' ("--size=1280x720"); a later option overrides an earlier one.
ParsedCommandLine parse_command_line(const std::vector<std::string>& args);
// The usage text --help prints, ending in a line break.
std::string usage();

}  // namespace app
