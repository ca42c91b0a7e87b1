// Program entry.

#include "app/program_window.h"

// Hands the arguments to runProgram and returns its result as the exit status.
int main(int argc, char** argv) {
    return lexi::app::runProgram(argc, argv);
}
