#pragma once
// Ogg Vorbis decoded to 16-bit samples by libvorbisfile, which is opened at run time like the
// mixer (the mixer depends on it, so it is there wherever the mixer is). The game decodes its
// clips itself, off the main thread, because the mixer's own loader holds the mixer's lock for
// the whole decode: a quarter of a second for the music, during which neither the frames nor
// the sound that plays could go on.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "frontends/sdl/SharedLibrary.h"

namespace wb {

class VorbisDecoder {
 public:
  static constexpr const char* FILE_NAME = "libvorbisfile.so.3";

  /// The library with the functions the decoder calls; none, with the reason in `error`.
  static std::unique_ptr<VorbisDecoder> Open(const std::string& file, std::string* error);

  struct Samples {
    int channels = 0;
    int rate = 0;
    /// Interleaved signed 16-bit samples in the machine's byte order.
    std::vector<unsigned char> bytes;
  };
  /// Decodes a whole Ogg Vorbis stream held in memory. False, with the reason in `error`, when
  /// it is not one or breaks off, or when `cancel` turns true meanwhile. Any thread may call it.
  bool Decode(std::string_view ogg, const std::atomic<bool>& cancel, Samples* out, std::string* error) const;

  /// An Ogg Vorbis stream read a little at a time (a tune played as it is decoded), from a file
  /// that outlives it (a built-in one); one thread at a time may use it.
  class Stream {
   public:
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    int Channels() const { return channels_; }
    int Rate() const { return rate_; }
    /// Up to `bytes` of interleaved 16-bit samples in the machine's byte order: 0 at the end,
    /// negative on a damaged stream.
    long Read(char* into, int bytes);
    /// Back to the first sample, exactly: a loop goes on without a seam.
    bool Rewind();

   private:
    friend class VorbisDecoder;
    explicit Stream(const VorbisDecoder& decoder, std::string_view ogg);
    struct Source {
      std::string_view bytes;
      std::size_t at = 0;
    };
    const VorbisDecoder& decoder_;
    Source source_;
    OggVorbis_File file_{};
    bool open_ = false;
    int channels_ = 0, rate_ = 0;
  };
  /// The stream of a whole file; none, with the reason in `error`, when it is not Ogg Vorbis.
  std::unique_ptr<Stream> OpenStream(std::string_view ogg, std::string* error) const;

 private:
  explicit VorbisDecoder(const std::string& file) : library_(file) {}

  SharedLibrary library_;
  decltype(&ov_open_callbacks) open_ = nullptr;
  decltype(&ov_info) info_ = nullptr;
  decltype(&ov_pcm_total) pcmTotal_ = nullptr;
  decltype(&ov_read) read_ = nullptr;
  decltype(&ov_clear) clear_ = nullptr;
  decltype(&ov_pcm_seek) pcmSeek_ = nullptr;
};

}  // namespace wb
