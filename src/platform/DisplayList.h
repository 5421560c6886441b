#pragma once
// What one frame draws, recorded as a list of drawing commands, so that a frame can be
// compared with the one before it: a frame that draws the same list draws nothing, and a
// frame that changes a little redraws only the area that changed.
//
// Geometry is snapped to whole pixels and colours to 8-bit channels as they are recorded,
// and the real canvas is handed the snapped values: two lists that compare equal put the
// same pixels on the screen.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace wb {

struct DrawCommand {
  enum class Kind : std::uint8_t { Fill, Stroke, Picture, Text, PushClip, PopClip };
  Kind kind = Kind::Fill;
  FontWeight weight = FontWeight::Regular;
  std::uint32_t rgba = 0;  ///< 8 bits a channel, red in the high byte
  RectF rect;              ///< snapped; for a text, its line box's top-left corner and nothing else
  float radius = 0;        ///< corner radius (fill, stroke) or font size (text)
  float thickness = 0;
  PictureCrop crop;
  std::string name;  ///< the picture's name or the text

  bool operator==(const DrawCommand&) const = default;
  Color GetColor() const;
  /// Every pixel the command may touch (texts measured with the installed font metrics).
  RectF Bounds() const;
};

class DisplayList : public Canvas {
 public:
  void FillRect(const RectF& rect, Color color, float cornerRadius) override;
  void StrokeRect(const RectF& rect, Color color, float cornerRadius, float thickness) override;
  void DrawPicture(const std::string& name, const RectF& rect, Color color, const PictureCrop& crop) override;
  void DrawText(std::string_view utf8, Vec2 topLeft, float size, FontWeight weight, Color color) override;
  void PushClip(const RectF& rect) override;
  void PopClip() override;

  /// Forgets the commands; their storage is kept for the next frame.
  void Clear() { used_ = 0; }
  bool Empty() const { return used_ == 0; }
  std::span<const DrawCommand> Commands() const { return {commands_.data(), used_}; }
  bool operator==(const DisplayList& other) const;

  /// Draws every command onto `canvas`.
  void Replay(Canvas& canvas) const;
  /// Draws the commands that touch `area`, clipped to it.
  void Replay(Canvas& canvas, const RectF& area) const;

  /// The area in which `after` may differ from `before` on the screen, in whole pixels; none
  /// when both draw the same.
  static std::optional<RectF> ChangedArea(const DisplayList& before, const DisplayList& after);

 private:
  DrawCommand& Next(DrawCommand::Kind kind);
  /// The next command with its colour and snapped rectangle set, or none when it would draw
  /// nothing (no alpha, or no whole pixel).
  DrawCommand* NextVisible(DrawCommand::Kind kind, const RectF& rect, Color color);

  std::vector<DrawCommand> commands_;
  std::size_t used_ = 0;
};

/// The rectangle grown to whole pixels on every side.
RectF PixelBounds(const RectF& rect);
/// The smallest rectangle holding both.
RectF Union(const RectF& a, const RectF& b);

}  // namespace wb
