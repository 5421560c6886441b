#pragma once
// The front end without a window: tests, benchmarks and --headless run the game on it. It
// draws into a canvas that only records what was drawn, and steps time exactly.
#include <string>
#include <vector>

#include "frontends/headless/HeadlessAudio.h"
#include "platform/Canvas.h"
#include "platform/Host.h"

namespace wb {

class HeadlessHost : public Host {
 public:
  DeviceKind Kind() const override { return DeviceKind::Phone; }
  std::string SystemLanguage() const override { return language; }
  void OpenLink(const std::string& url) override { openedLinks.push_back(url); }
  void RequestQuit() override { quitRequested = true; }
  AudioOutput& Audio() override { return audio; }
  bool CanQuit() const override { return canQuit; }
  std::string StoreName() const override { return storeName; }
  void Vibrate(const std::vector<int>& pattern) override { vibrations.push_back(pattern); }
  bool CanVibrate() const override { return canVibrate; }

  std::string language = "ko";
  bool canQuit = true;     // false: behave as a browser page
  bool canVibrate = true;  // false: behave as a device without a vibration
  std::string storeName;   // set: behave as a copy installed from that store
  std::vector<std::string> openedLinks;
  bool quitRequested = false;
  std::vector<std::vector<int>> vibrations;
  HeadlessAudio audio;
};

/// A canvas that keeps the texts it was asked to draw and counts the other calls.
class RecordingCanvas : public Canvas {
 public:
  void FillRect(const RectF&, Color, float) override { ++fills; }
  void StrokeRect(const RectF&, Color, float, float) override { ++fills; }
  void DrawPicture(const std::string& name, const RectF&, Color, const PictureCrop&) override {
    pictures.push_back(name);
  }
  void DrawText(std::string_view utf8, Vec2 topLeft, float, FontWeight, Color) override { texts.emplace_back(utf8); }
  void PushClip(const RectF&) override { ++clipDepth; }
  void PopClip() override { --clipDepth; }
  void Clear() {
    fills = clipDepth = 0;
    pictures.clear();
    texts.clear();
  }
  /// Whether some drawn run of text contains the given text.
  bool Drew(const std::string& text) const;

  int fills = 0;
  int clipDepth = 0;
  std::vector<std::string> pictures;
  std::vector<std::string> texts;
};

}  // namespace wb
