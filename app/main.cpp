// crowdlock: command line, window or headless, the frame loop driver.
#include <cstdio>

int main(int, char**) {
  std::puts("crowdlock");
  return 0;
}
