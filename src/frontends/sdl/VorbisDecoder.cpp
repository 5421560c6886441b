#include "frontends/sdl/VorbisDecoder.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace wb {
namespace {

// The stream is read from memory: the callbacks walk a view of the bytes.
struct MemorySource {
  std::string_view bytes;
  std::size_t at = 0;
};

std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source) {
  auto& s = *static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  std::size_t items = std::min(count, (s.bytes.size() - s.at) / size);
  std::memcpy(into, s.bytes.data() + s.at, items * size);
  s.at += items * size;
  return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& s = *static_cast<MemorySource*>(source);
  ogg_int64_t base = whence == SEEK_CUR   ? static_cast<ogg_int64_t>(s.at)
                     : whence == SEEK_END ? static_cast<ogg_int64_t>(s.bytes.size())
                                          : 0;
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(s.bytes.size())) return -1;
  s.at = static_cast<std::size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->at); }

std::string Reason(long code) {
  switch (code) {
    case OV_ENOTVORBIS: return "not Vorbis";
    case OV_EBADHEADER: return "a damaged header";
    case OV_EVERSION: return "an unknown Vorbis version";
    case OV_EREAD: return "a read error";
    case OV_EBADLINK: return "a damaged stream";
    default: return "decoder error " + std::to_string(code);
  }
}

// The stream's own copy of the file, read by the same callbacks.
template <class S>
std::size_t ReadSource(void* into, std::size_t size, std::size_t count, void* source) {
  auto& s = *static_cast<S*>(source);
  MemorySource view{s.bytes, s.at};
  std::size_t items = ReadMemory(into, size, count, &view);
  s.at = view.at;
  return items;
}
template <class S>
int SeekSource(void* source, ogg_int64_t offset, int whence) {
  auto& s = *static_cast<S*>(source);
  MemorySource view{s.bytes, s.at};
  int result = SeekMemory(&view, offset, whence);
  s.at = view.at;
  return result;
}
template <class S>
long TellSource(void* source) {
  return static_cast<long>(static_cast<S*>(source)->at);
}

}  // namespace

VorbisDecoder::Stream::Stream(const VorbisDecoder& decoder, std::string_view ogg) : decoder_(decoder), source_{ogg} {}

VorbisDecoder::Stream::~Stream() {
  if (open_) decoder_.clear_(&file_);
}

long VorbisDecoder::Stream::Read(char* into, int bytes) {
  const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
  int section = 0;
  for (;;) {
    long got = decoder_.read_(&file_, into, bytes, bigEndian, 2, 1, &section);
    if (got != OV_HOLE) return got;  // a damaged page: the decoder goes on after it
  }
}

bool VorbisDecoder::Stream::Rewind() { return decoder_.pcmSeek_(&file_, 0) == 0; }

std::unique_ptr<VorbisDecoder::Stream> VorbisDecoder::OpenStream(std::string_view ogg, std::string* error) const {
  std::unique_ptr<Stream> stream(new Stream(*this, ogg));
  ov_callbacks callbacks{ReadSource<Stream::Source>, SeekSource<Stream::Source>, nullptr, TellSource<Stream::Source>};
  if (long opened = open_(&stream->source_, &stream->file_, nullptr, 0, callbacks); opened < 0) {
    *error = Reason(opened);
    return nullptr;
  }
  stream->open_ = true;
  const vorbis_info* info = info_(&stream->file_, -1);
  stream->channels_ = info ? info->channels : 0;
  stream->rate_ = info ? static_cast<int>(info->rate) : 0;
  if (stream->channels_ <= 0 || stream->rate_ <= 0) {
    *error = "no channels";
    return nullptr;
  }
  return stream;
}

std::unique_ptr<VorbisDecoder> VorbisDecoder::Open(const std::string& file, std::string* error) {
  std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder(file));
  SharedLibrary& l = decoder->library_;
  if (l.Find(decoder->open_, "ov_open_callbacks") && l.Find(decoder->info_, "ov_info") &&
      l.Find(decoder->pcmTotal_, "ov_pcm_total") && l.Find(decoder->read_, "ov_read") &&
      l.Find(decoder->clear_, "ov_clear") && l.Find(decoder->pcmSeek_, "ov_pcm_seek"))
    return decoder;
  if (error) *error = l.Error();
  return nullptr;
}

bool VorbisDecoder::Decode(std::string_view ogg, const std::atomic<bool>& cancel, Samples* out,
                           std::string* error) const {
  MemorySource source{ogg};
  OggVorbis_File file;
  if (long opened = open_(&source, &file, nullptr, 0, ov_callbacks{ReadMemory, SeekMemory, nullptr, TellMemory});
      opened < 0) {
    *error = Reason(opened);
    return false;
  }
  const vorbis_info* info = info_(&file, -1);
  out->channels = info ? info->channels : 0;
  out->rate = info ? static_cast<int>(info->rate) : 0;
  constexpr int SAMPLE_BYTES = 2;
  constexpr long READ_BYTES = 16384;
  // Room for the whole stream at once: the music is megabytes, and growing by doubling would
  // hold twice that for a moment.
  const ogg_int64_t frames = pcmTotal_(&file, -1);
  if (frames > 0) out->bytes.reserve(static_cast<std::size_t>(frames) * out->channels * SAMPLE_BYTES + READ_BYTES);
  const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
  std::size_t used = 0;
  bool ok = out->channels > 0 && out->rate > 0;
  if (!ok) *error = "no channels";
  while (ok) {
    if (cancel.load(std::memory_order_relaxed)) {
      *error = "cancelled";
      ok = false;
      break;
    }
    out->bytes.resize(used + READ_BYTES);
    int section = 0;
    long got = read_(&file, reinterpret_cast<char*>(out->bytes.data() + used), static_cast<int>(READ_BYTES), bigEndian,
                     SAMPLE_BYTES, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a damaged page: the decoder goes on after it
    if (got < 0) {
      *error = Reason(got);
      ok = false;
      break;
    }
    used += static_cast<std::size_t>(got);
  }
  clear_(&file);
  out->bytes.resize(used);
  if (ok && used == 0) {
    *error = "no sound in it";
    ok = false;
  }
  return ok;
}

}  // namespace wb
