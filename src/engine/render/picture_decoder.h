#pragma once
// Decodes picture files into RGBA pixels on a few threads of its own, so that reading a large
// atlas page does not hold up a frame. Only decoding happens there: the pixels are handed back to
// the main thread, which uploads them.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace eng {

// One picture's decoding, shared by the decoder and the one who asked for it.
class DecodedPicture {
 public:
  explicit DecodedPicture(std::string path) : path_(std::move(path)) {}
  ~DecodedPicture();
  DecodedPicture(const DecodedPicture&) = delete;
  DecodedPicture& operator=(const DecodedPicture&) = delete;
  const std::string& path() const { return path_; }

  // Once the decoding is over (PictureDecoder::done): the RGBA rows, top row first, `pitch` bytes
  // apart; or no pixels and the reason in `error`.
  const uint8_t* pixels() const;
  int width() const;
  int height() const;
  int pitch() const;
  const std::string& error() const { return error_; }
  // Lets go of the pixels once they are uploaded.
  void release();

 private:
  friend class PictureDecoder;
  enum class State { Queued, Decoding, Done };
  std::string path_;
  State state_ = State::Queued;
  SDL_Surface* surface_ = nullptr;
  std::string error_;
};

class PictureDecoder {
 public:
  // `threads` workers; none decodes every picture on the caller's thread, when it is waited for.
  explicit PictureDecoder(int threads);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Queues the file for decoding.
  std::shared_ptr<DecodedPicture> decode(std::string path);
  bool done(const DecodedPicture& picture) const;
  // Returns once the picture is decoded; one still queued is decoded on the calling thread rather
  // than waited for behind the others.
  void wait(DecodedPicture& picture);

  // Decodes a file now, on the calling thread.
  static void decodeNow(DecodedPicture& picture);

 private:
  void work();

  mutable std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<DecodedPicture>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace eng
