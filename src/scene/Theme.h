#pragma once
// The game's colours and sizes on the 720 x 1280 reference canvas.
#include "platform/Geometry.h"

namespace wb::theme {

inline constexpr Vec2 REFERENCE_SIZE{720, 1280};

inline constexpr Color BACKGROUND = Color::Hex(0xFFF6E9);
inline constexpr Color BACKGROUND_PLAY = Color::Hex(0xEAF4FB);
inline constexpr Color INK = Color::Hex(0x3B2F2A);
inline constexpr Color INK_SOFT = Color::Hex(0x8A7A70);
inline constexpr Color ACCENT = Color::Hex(0xFF8A3D);
inline constexpr Color ACCENT_DARK = Color::Hex(0xE56A1C);
inline constexpr Color PANEL = Color::Hex(0xFFFFFF);
inline constexpr Color SHADOW = Color(0.2f, 0.12f, 0.05f, 0.12f);
inline constexpr Color FADER = Color::Hex(0x1E1A18);

// Block colours: warm and easy to tell apart on a small screen.
inline constexpr Color BLOCK_COLORS[] = {Color::Hex(0xFF8A3D), Color::Hex(0x4CB3A2), Color::Hex(0x5B8DEF),
                                         Color::Hex(0xF2B632), Color::Hex(0xE2608A), Color::Hex(0x8C6BD6)};

}  // namespace wb::theme
