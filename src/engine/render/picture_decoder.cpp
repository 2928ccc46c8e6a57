#include "engine/render/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace eng {

PictureDecoder::PictureDecoder(int threads) {
  // The image library sets up its formats on first use; done here, before any worker uses it.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // A worker is no thread of the library's own: what the library keeps for the thread (its error
  // text, set by a picture that cannot be read) is freed as the worker ends.
  for (int i = 0; i < threads; ++i)
    workers_.emplace_back([this] {
      work();
      SDL_TLSCleanup();
    });
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  queued_.notify_all();
  for (std::thread& t : workers_) t.join();
}

std::shared_ptr<DecodedPicture> PictureDecoder::decode(std::string path) {
  auto picture = std::make_shared<DecodedPicture>(std::move(path));
  if (workers_.empty()) return picture;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(picture);
  }
  queued_.notify_one();
  return picture;
}

bool PictureDecoder::done(const DecodedPicture& picture) const {
  std::lock_guard lock(mutex_);
  return picture.state_ == DecodedPicture::State::Done;
}

void PictureDecoder::wait(DecodedPicture& picture) {
  std::unique_lock lock(mutex_);
  if (picture.state_ == DecodedPicture::State::Queued) {
    std::erase_if(queue_, [&picture](const auto& queued) { return queued.get() == &picture; });
    picture.state_ = DecodedPicture::State::Decoding;
    lock.unlock();
    decodeNow(picture);
    lock.lock();
    picture.state_ = DecodedPicture::State::Done;
    return;
  }
  finished_.wait(lock, [&picture] { return picture.state_ == DecodedPicture::State::Done; });
}

void PictureDecoder::work() {
  for (;;) {
    std::shared_ptr<DecodedPicture> picture;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      picture = std::move(queue_.front());
      queue_.pop_front();
      picture->state_ = DecodedPicture::State::Decoding;
    }
    decodeNow(*picture);
    {
      std::lock_guard lock(mutex_);
      picture->state_ = DecodedPicture::State::Done;
    }
    finished_.notify_all();
  }
}

void PictureDecoder::decodeNow(DecodedPicture& picture) {
  SDL_Surface* loaded = IMG_Load(picture.path().c_str());
  if (!loaded) {
    picture.error_ = std::string("cannot read picture ").append(picture.path()).append(": ").append(IMG_GetError());
    return;
  }
  // Pictures with alpha usually decode as RGBA already and are not converted again.
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  if (!rgba) {
    picture.error_ = std::string("cannot convert picture ").append(picture.path()).append(": ").append(SDL_GetError());
    return;
  }
  // Surfaces of our own decoding hold plain memory: no lock is needed to read them.
  picture.surface_ = rgba;
}

DecodedPicture::~DecodedPicture() { release(); }

void DecodedPicture::release() {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

const uint8_t* DecodedPicture::pixels() const {
  return surface_ ? static_cast<const uint8_t*>(surface_->pixels) : nullptr;
}
int DecodedPicture::width() const { return surface_ ? surface_->w : 0; }
int DecodedPicture::height() const { return surface_ ? surface_->h : 0; }
int DecodedPicture::pitch() const { return surface_ ? surface_->pitch : 0; }

}  // namespace eng
