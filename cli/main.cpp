#include <iostream>
#include <string>
#include <vector>

#include "cli/kelvanectl.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return dravolin::cli::runKelvanectl(arguments, std::cout, std::cerr);
}
