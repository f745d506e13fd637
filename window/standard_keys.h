#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMenu;

namespace josephus {

// The keyboard as a desktop's standard controls take it, whatever the
// keyboard layout, on the X and Wayland desktops where Qt leaves it out:
// - Ctrl with a letter key is the Latin letter printed on that key when the
//   layout in use has no Latin letter there. Qt looks for a Latin letter
//   only in the keymap's other layouts, so with a Bulgarian layout alone
//   Ctrl+A, Ctrl+C and Ctrl+V are no editing shortcuts at all.
// - Shift+F10 asks the focused control for its context menu, as the Menu
//   key does.
// - A context menu asked for from the keyboard opens on its first item, so
//   a screen reader reads the menu as it opens.
// One filter on the whole application; the window makes it.
class StandardKeys final : public QObject {
  Q_OBJECT

 public:
  explicit StandardKeys(QObject* parent);
  ~StandardKeys() override;
  StandardKeys(const StandardKeys&) = delete;
  StandardKeys& operator=(const StandardKeys&) = delete;
  StandardKeys(StandardKeys&&) = delete;
  StandardKeys& operator=(StandardKeys&&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static bool ShortcutByKeyPosition(QObject* receiver, QKeyEvent* key);
  static bool OpenContextMenu(const QKeyEvent* key);
  static void SelectFirstItem(QMenu* menu);

  bool linuxDesktop_ = false;  // Qt's xcb or Wayland platform
  // The control asked for its context menu from the keyboard, until the
  // menu shows or the request has been answered without one.
  QPointer<QObject> keyboardMenuFor_;
};

}  // namespace josephus
