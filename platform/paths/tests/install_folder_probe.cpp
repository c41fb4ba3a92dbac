// Writes the install folder it finds from its own location into the file named by its argument.
#include <fstream>

#include "paths.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ofstream out(argv[1]);
    out << platform::install_folder_of_program().string();
    return out ? 0 : 1;
}
