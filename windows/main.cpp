// The game's executable: everything else lives in the windows' library.
#include "windows/Program.h"

int main(int argc, char** argv) { return tarnivel::runProgram(argc, argv); }
