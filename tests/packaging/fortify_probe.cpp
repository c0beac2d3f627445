// Built with the program's flags: with _FORTIFY_SOURCE the compiler turns
// this bounded formatting call into its checked form, __snprintf_chk.
#include <cstdio>

int main(int argc, char **)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", argc);
    return text[0] == '1' ? 0 : 1;
}
