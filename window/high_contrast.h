#pragma once

namespace josephus {

// Whether the desktop asks programs for high contrast: on Windows the
// system's high-contrast mode; elsewhere a high-contrast GTK theme
// (HighContrast, HighContrastInverse) or GNOME's high-contrast setting, as
// GTK knows them once Qt's GTK platform theme has loaded it.
[[nodiscard]] bool DesktopAsksHighContrast();

}  // namespace josephus
