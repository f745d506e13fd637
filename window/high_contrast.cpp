#include "window/high_contrast.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <array>

#include "window/qt_faults.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace josephus {

#if defined(Q_OS_WIN)

bool DesktopAsksHighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != 0 &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

QPalette HighContrastPalette() { return {}; }

#elif defined(Q_OS_UNIX)

namespace {

bool IsHighContrastTheme(const QString& name) {
  return name.startsWith(QLatin1String("HighContrast"), Qt::CaseInsensitive);
}

// GTK as the platform theme loaded it; the program itself links no GTK.
class LoadedGtk {
 public:
  LoadedGtk() : handle_(dlopen("libgtk-3.so.0", RTLD_LAZY | RTLD_NOLOAD)) {}
  ~LoadedGtk() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  LoadedGtk(const LoadedGtk&) = delete;
  LoadedGtk& operator=(const LoadedGtk&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }

  // A function of GTK or of the GLib libraries it stands on, or null.
  template <typename Function>
  Function* find(const char* name) const {
    return reinterpret_cast<Function*>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

// The theme GTK draws with: XSETTINGS' (which GNOME turns to HighContrast
// with its high-contrast setting), its Wayland settings' or settings.ini's.
QString GtkThemeName(const LoadedGtk& gtk) {
  auto* settings = gtk.find<void*()>("gtk_settings_get_default");
  auto* get = gtk.find<void(void*, const char*, ...)>("g_object_get");
  auto* release = gtk.find<void(void*)>("g_free");
  if (settings == nullptr || get == nullptr || release == nullptr) return {};
  void* object = settings();
  if (object == nullptr) return {};
  char* name = nullptr;
  get(object, "gtk-theme-name", &name, nullptr);
  QString theme = QString::fromUtf8(name);
  release(name);
  return theme;
}

// GNOME's own setting, which a session without GNOME's settings daemon
// does not turn into a theme.
bool GnomeHighContrast(const LoadedGtk& gtk) {
  auto* sources = gtk.find<void*()>("g_settings_schema_source_get_default");
  auto* lookUp = gtk.find<void*(void*, const char*, int)>("g_settings_schema_source_lookup");
  auto* hasKey = gtk.find<int(void*, const char*)>("g_settings_schema_has_key");
  auto* open = gtk.find<void*(void*, void*, const char*)>("g_settings_new_full");
  auto* boolean = gtk.find<int(void*, const char*)>("g_settings_get_boolean");
  auto* unrefSchema = gtk.find<void(void*)>("g_settings_schema_unref");
  auto* unref = gtk.find<void(void*)>("g_object_unref");
  if (sources == nullptr || lookUp == nullptr || hasKey == nullptr || open == nullptr || boolean == nullptr ||
      unrefSchema == nullptr || unref == nullptr)
    return false;
  void* source = sources();
  if (source == nullptr) return false;
  void* schema = lookUp(source, "org.gnome.desktop.a11y.interface", 1);
  if (schema == nullptr) return false;
  bool high = false;
  if (hasKey(schema, "high-contrast") != 0) {
    void* settings = open(schema, nullptr, nullptr);
    high = boolean(settings, "high-contrast") != 0;
    unref(settings);
  }
  unrefSchema(schema);
  return high;
}

// GTK_THEME=Name[:variant] outranks the theme settings.
QString GtkTheme(const LoadedGtk& gtk) {
  QString forced = qEnvironmentVariable("GTK_THEME").section(QLatin1Char(':'), 0, 0);
  if (!forced.isEmpty()) return forced;
  return gtk ? GtkThemeName(gtk) : QString();
}

#if JOSEPHUS_QT_GTK_INVERSE_HIGH_CONTRAST_IS_LIGHT
// Qt 6.4's GTK platform theme takes a GTK theme for dark only by a name that
// ends in "dark", so it gives HighContrastInverse, white on black in GTK,
// its light palette. The window turns that palette's lightness over, the
// bevels' shades swapped so that what was lighter stays lighter.
QColor Inverted(const QColor& colour) {
  return QColor::fromHslF(colour.hslHueF(), colour.hslSaturationF(), 1.0F - colour.lightnessF(),
                          colour.alphaF());
}

QPalette InvertedLightness(const QPalette& light) {
  QPalette dark = light;
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto colourRole = static_cast<QPalette::ColorRole>(role);
      if (colourRole == QPalette::NoRole) continue;
      dark.setColor(group, colourRole, Inverted(light.color(group, colourRole)));
    }
    constexpr std::array<std::pair<QPalette::ColorRole, QPalette::ColorRole>, 4> shades{
        {{QPalette::Light, QPalette::Shadow},
         {QPalette::Midlight, QPalette::Dark},
         {QPalette::Dark, QPalette::Midlight},
         {QPalette::Shadow, QPalette::Light}}};
    for (const auto& [role, from] : shades) dark.setColor(group, role, Inverted(light.color(group, from)));
  }
  return dark;
}
#endif

// Black on white, as GNOME's HighContrast theme draws: GNOME's setting alone
// (no settings daemon to switch the theme) leaves GTK, and so Qt, on the
// usual light colours.
QPalette BlackOnWhite() {
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  const QColor grey(0x76, 0x76, 0x76);  // 4.5:1 on white, for what is disabled
  QPalette palette(black, white, white, grey, grey, black, white, white, white);
  palette.setColor(QPalette::Shadow, black);
  palette.setColor(QPalette::Highlight, black);
  palette.setColor(QPalette::HighlightedText, white);
  palette.setColor(QPalette::ToolTipBase, white);
  palette.setColor(QPalette::ToolTipText, black);
  palette.setColor(QPalette::PlaceholderText, grey);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, grey);
  return palette;
}

}  // namespace

bool DesktopAsksHighContrast() {
  const LoadedGtk gtk;
  return IsHighContrastTheme(GtkTheme(gtk)) || (gtk && GnomeHighContrast(gtk));
}

QPalette HighContrastPalette() {
  const LoadedGtk gtk;
  const QString theme = GtkTheme(gtk);
#if JOSEPHUS_QT_GTK_INVERSE_HIGH_CONTRAST_IS_LIGHT
  if (theme.compare(QLatin1String("HighContrastInverse"), Qt::CaseInsensitive) == 0)
    return InvertedLightness(QGuiApplication::palette());
#endif
  // A high-contrast theme's colours are Qt's already.
  if (IsHighContrastTheme(theme)) return {};
  return BlackOnWhite();
}

#else

bool DesktopAsksHighContrast() { return false; }

QPalette HighContrastPalette() { return {}; }

#endif

}  // namespace josephus
