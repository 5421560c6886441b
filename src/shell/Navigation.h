#pragma once
// The two moves every screen and popup button makes: to another screen through the fade
// (with the button sound), and opening a popup (which plays its own opening sound).
#include "shell/PopupId.h"
#include "shell/ScreenId.h"

namespace wb::nav {

/// Plays the button sound and fades to that screen, rewound.
void ShowScreen(ScreenId id);
/// Opens a popup with no in-data and nobody to hear its closing.
void ShowPopup(PopupId id);

}  // namespace wb::nav
