// TAVISTREL2. The main window is not built yet: the program says so and ends.
#include <cstdio>

int main(int argc, char** argv)
{
    std::printf("TAVISTREL2: the headless model is built and tested; the program's window is not built yet.\n");
    return 0;
}
