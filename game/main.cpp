#include <cstdio>

int main(int, char**) {
  std::fputs("Talmeth is not playable yet: the screens are still being built.\n", stderr);
  return 0;
}
