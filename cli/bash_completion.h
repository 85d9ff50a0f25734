#pragma once

#include <string>
#include <vector>

namespace ventrel::cli {

class Command;

// A bash completion script for ventrel-cli, from the same declarations as the help: the
// commands, each command's options, on and off for the switches, folders for --tools and files
// for the file options and arguments.
std::string BashCompletion(const std::vector<Command>& commands);

}  // namespace ventrel::cli
