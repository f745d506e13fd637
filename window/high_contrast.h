#pragma once

#include <QPalette>

namespace josephus {

// Whether the desktop asks programs for high contrast: on Windows the
// system's high-contrast mode; elsewhere a high-contrast GTK theme
// (HighContrast, HighContrastInverse) or GNOME's high-contrast setting, as
// GTK knows them once Qt's GTK platform theme has loaded it.
[[nodiscard]] bool DesktopAsksHighContrast();

// The colours the window takes when the desktop asks for high contrast: the
// desktop's, which an empty palette leaves the controls to take from Qt, or
// black on white where only GNOME's setting asks and the desktop's colours
// stay the usual ones.
[[nodiscard]] QPalette HighContrastPalette();

}  // namespace josephus
