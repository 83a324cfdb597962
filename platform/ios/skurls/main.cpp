// skurls: the program. Runs the application's start-up as far as it is built.
#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::printf("skurls: engine core ready\n");
    return 0;
}
