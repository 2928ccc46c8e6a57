#include "io_watch.h"

#include <SDL2/SDL_image.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

// The program's own definitions of the libc calls that open files, and of the picture loader, are
// found before the libraries' (the executable comes first in the lookup); each counts and hands on
// to the next definition.
namespace {
std::atomic<long> g_opens{0};
std::atomic<long> g_pictures{0};
std::atomic<bool> g_keeping{false};
std::mutex g_namesMutex;
std::vector<std::string>& names() {
  static std::vector<std::string> n;
  return n;
}

void opened(const char* path) {
  // The GL driver's shader cache is read by its own threads whenever it likes: not the game's.
  if (path && std::strstr(path, "mesa_shader_cache")) return;
  g_opens.fetch_add(1, std::memory_order_relaxed);
  if (!g_keeping.load(std::memory_order_relaxed) || !path) return;
  std::lock_guard lock(g_namesMutex);
  if (names().size() < 20) names().emplace_back(path);
}

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  static auto real = next<int (*)(const char*, int, ...)>("open");
  va_list ap;
  va_start(ap, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
  va_end(ap);
  opened(path);
  return real(path, flags, mode);
}
int open64(const char* path, int flags, ...) {
  static auto real = next<int (*)(const char*, int, ...)>("open64");
  va_list ap;
  va_start(ap, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
  va_end(ap);
  opened(path);
  return real(path, flags, mode);
}
int openat(int dir, const char* path, int flags, ...) {
  static auto real = next<int (*)(int, const char*, int, ...)>("openat");
  va_list ap;
  va_start(ap, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
  va_end(ap);
  opened(path);
  return real(dir, path, flags, mode);
}
FILE* fopen(const char* path, const char* mode) {
  static auto real = next<FILE* (*)(const char*, const char*)>("fopen");
  opened(path);
  return real(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
  static auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
  opened(path);
  return real(path, mode);
}
SDL_Surface* IMG_Load(const char* file) {
  static auto real = next<SDL_Surface* (*)(const char*)>("IMG_Load");
  g_pictures.fetch_add(1, std::memory_order_relaxed);
  return real(file);
}

}  // extern "C"

namespace bench {

IoCounts ioCounts() { return {.opens = g_opens.load(), .pictures = g_pictures.load()}; }

void startKeepingNames() {
  std::lock_guard lock(g_namesMutex);
  names().clear();
  g_keeping = true;
}

std::vector<std::string> stopKeepingNames() {
  g_keeping = false;
  std::lock_guard lock(g_namesMutex);
  return names();
}

}  // namespace bench
