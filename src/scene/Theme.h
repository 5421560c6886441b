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

// The soft beige of quiet controls: secondary buttons, slider and time-bar tracks, locked
// stages and the rules between rows.
inline constexpr Color SOFT = Color::Hex(0xEADCCB);
// Inside a white panel: the rows and cards, and the word list's lighter page.
inline constexpr Color PANEL_ROW = Color::Hex(0xFFF3E4);
inline constexpr Color PANEL_PAGE = Color::Hex(0xFFF8EF);
// The play screen: the tray under the board, the small 가로 / 세로 buttons, the enlarged clue.
inline constexpr Color TRAY = Color::Hex(0xF7EBDD);
inline constexpr Color SMALL_BUTTON = Color::Hex(0xFFE7CF);
inline constexpr Color BIG_CLUE = Color(1, 1, 1, 0.97f);
// The easy-mode badge, and the word list's button: calm greens beside the warm accent.
inline constexpr Color EASY_BADGE = Color::Hex(0xDFF2D8);
inline constexpr Color EASY_BADGE_INK = Color::Hex(0x3F7A35);
inline constexpr Color WORD_LIST = Color::Hex(0xE4F4F0);
inline constexpr Color WORD_LIST_INK = Color::Hex(0x2F8F7F);
inline constexpr Color TAG = Color::Hex(0x4CB3A2);
// The light round behind a menu button's icon, clear on any face.
inline constexpr Color ICON_BACK = Color(1, 1, 1, 0.92f);

// Board cells under a dragged block glow in this tint, and in the next where the check mode
// will not take it; a word just finished glows green; the words a misplaced block spoils flash red.
inline constexpr Color HIGHLIGHT = Color::Hex(0xFFE3A3);
inline constexpr Color REFUSED = Color::Hex(0xF3B4AA);
inline constexpr Color FINISHED = Color::Hex(0xB9E8B0);
inline constexpr Color MISPLACED = Color::Hex(0xF09A8C);

// What lies over the game: a popup's dimming, and the darker cover of a full-screen advertisement.
inline constexpr Color BACKDROP = Color(0, 0, 0, 0.35f);
inline constexpr Color AD_BACKDROP = Color(0.08f, 0.06f, 0.05f, 0.72f);
// The tutorial's dark card and what is written on it.
inline constexpr Color CARD_DARK = Color(0.23f, 0.18f, 0.16f, 0.94f);
inline constexpr Color CARD_TITLE = Color::Hex(0xFFC83D);
inline constexpr Color ON_DARK_SOFT = Color(1, 1, 1, 0.6f);
inline constexpr Color ON_DARK_BUTTON = Color(1, 1, 1, 0.15f);

/// `color`, fully transparent: where a fade-in starts.
constexpr Color Invisible(Color color) { return Color(color.r, color.g, color.b, 0); }

// Block colours: warm and easy to tell apart on a small screen.
inline constexpr Color BLOCK_COLORS[] = {Color::Hex(0xFF8A3D), Color::Hex(0x4CB3A2), Color::Hex(0x5B8DEF),
                                         Color::Hex(0xF2B632), Color::Hex(0xE2608A), Color::Hex(0x8C6BD6)};

}  // namespace wb::theme
