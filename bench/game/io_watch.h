#pragma once
// Watches, from inside the program, every file the process opens and every picture it decodes, so
// that a benchmark can show that a stretch of play touches neither.

#include <string>
#include <vector>

namespace bench {

struct IoCounts {
  long opens = 0;     // files opened for reading or writing, through any libc call
  long pictures = 0;  // pictures decoded
};

IoCounts ioCounts();
// From now on, the names opened are kept as well (at most 20), until stopped.
void startKeepingNames();
std::vector<std::string> stopKeepingNames();

}  // namespace bench
