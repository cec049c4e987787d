/*
 * Passes the arguments after the program name to runCli and returns its result as the exit status.
 */
#include "cli/Cli.h"

#include <iostream>

int main(int argc, char** argv)
{
    return runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
