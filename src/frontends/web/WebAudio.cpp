#include "frontends/web/WebAudio.h"

#include <emscripten.h>

// The bodies of EM_JS are JavaScript: the C++ formatter stays out of them.
// clang-format off
EM_JS(int, wb_js_audio_add_clip, (const char* name, int music), { return wbAudio.addClip(UTF8ToString(name), !!music); });
// clang-format on
// clang-format off
EM_JS(int, wb_js_audio_open, (), { return wbAudio.openChannel(); });
// clang-format on
// clang-format off
EM_JS(void, wb_js_audio_close, (int c), { wbAudio.closeChannel(c); });
// clang-format on
// clang-format off
EM_JS(void, wb_js_audio_start, (int c, int clip, int loop), { wbAudio.start(c, clip, !!loop); });
// clang-format on
// clang-format off
EM_JS(void, wb_js_audio_set_loop, (int c, int loop), { wbAudio.setLoop(c, !!loop); });
// clang-format on
// clang-format off
EM_JS(void, wb_js_audio_set_level, (int c, float volume, int muted), { wbAudio.setLevel(c, volume, !!muted); });
// clang-format on
// clang-format off
EM_JS(void, wb_js_audio_pause, (int c), { wbAudio.pause(c); });
// clang-format on
// clang-format off
EM_JS(void, wb_js_audio_resume, (int c), { wbAudio.resume(c); });
// clang-format on
// clang-format off
EM_JS(void, wb_js_audio_stop, (int c), { wbAudio.stop(c); });
// clang-format on
// clang-format off
EM_JS(void, wb_js_audio_one_shot, (int c, int clip, float scale, float pitch), { wbAudio.playOneShot(c, clip, scale, pitch); });
// clang-format on

namespace wb {
namespace {
WebAudio*& CurrentSlot() {
  static WebAudio* current = nullptr;
  return current;
}
}  // namespace

WebAudio::WebAudio() { CurrentSlot() = this; }
WebAudio::~WebAudio() {
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}
WebAudio* WebAudio::Current() { return CurrentSlot(); }

void WebAudio::Load(AudioClip& clip) {
  // Tunes are named bgm...: they load last, being by far the largest.
  bool music = clip.name.rfind("bgm", 0) == 0;
  clip.id = wb_js_audio_add_clip(clip.name.c_str(), music ? 1 : 0);
  if (clip.id >= static_cast<int>(clips_.size())) clips_.resize(clip.id + 1, nullptr);
  clips_[clip.id] = &clip;
}

void WebAudio::ClipLoaded(int id, float seconds) {
  if (id >= 0 && id < static_cast<int>(clips_.size()) && clips_[id]) clips_[id]->length = seconds;
}

int WebAudio::OpenChannel(const std::string&) { return wb_js_audio_open(); }
void WebAudio::CloseChannel(int channel) { wb_js_audio_close(channel); }
void WebAudio::Start(int channel, const AudioClip& clip, bool loop) {
  wb_js_audio_start(channel, clip.id, loop ? 1 : 0);
}
void WebAudio::SetLoop(int channel, bool loop) { wb_js_audio_set_loop(channel, loop ? 1 : 0); }
void WebAudio::SetLevel(int channel, float volume, bool muted) {
  wb_js_audio_set_level(channel, volume, muted ? 1 : 0);
}
void WebAudio::Pause(int channel) { wb_js_audio_pause(channel); }
void WebAudio::Resume(int channel) { wb_js_audio_resume(channel); }
void WebAudio::Stop(int channel) { wb_js_audio_stop(channel); }
void WebAudio::PlayOneShot(int channel, const AudioClip& clip, float volumeScale, float pitch) {
  if (clip.id >= 0) wb_js_audio_one_shot(channel, clip.id, volumeScale, pitch);
}

}  // namespace wb

extern "C" EMSCRIPTEN_KEEPALIVE void wb_audio_clip_loaded(int id, float seconds) {
  if (wb::WebAudio* audio = wb::WebAudio::Current()) audio->ClipLoaded(id, seconds);
}
