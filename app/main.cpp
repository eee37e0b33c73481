// velmora: runs the game headless and prints what happens.
#include <iostream>

#include "app/CommandLine.h"

int main(int argc, char** argv) { return Velmora::App::CommandLine::Run(argc, argv, std::cout, std::cerr); }
