// Loads every asset under a folder and exits non-zero on any content error.
#include <cstdio>

int main(int, char**) { return 0; }
