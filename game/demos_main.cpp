// vandrelok_demos 1|2: runs one of the game's two demonstrations in a window of its own,
// then waits for a key (or the window's close box) before it ends.
#include <graphics.h>

#include <cstdio>
#include <cstring>

#include "exemplos.h"

int main(int argc, char** argv) {
    const bool escolha_valida =
        argc == 2 && (std::strcmp(argv[1], "1") == 0 || std::strcmp(argv[1], "2") == 0);
    if (!escolha_valida) {
        std::fprintf(stderr,
                     "usage: %s 1|2\n  1  the turning pentagon\n  2  blasts against a bar\n",
                     argc > 0 ? argv[0] : "vandrelok_demos");
        return 2;
    }
    if (initwindow(640, 480, "Vandrelok demo") < 0) return 1;
    if (argv[1][0] == '1') {
        exemplo_animacao1();
    } else {
        exemplo_animacao2();
        std::fflush(stdout);
    }
    getch();
    return 0;  // the window goes with the process, as the game's does
}
