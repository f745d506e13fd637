#include "window/standard_keys.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <array>
#include <string_view>

namespace josephus {
namespace {

// The letter keys of a PC keyboard in the numbering of Linux's input layer,
// which X and Wayland key codes follow plus 8, with the Latin letter the US
// layout prints on each.
Qt::Key LatinLetterOn(quint32 keyCode) {
  struct Row {
    quint32 first;
    std::string_view letters;
  };
  constexpr quint32 kXOffset = 8;
  constexpr std::array kRows{Row{.first = 16 + kXOffset, .letters = "QWERTYUIOP"},
                             Row{.first = 30 + kXOffset, .letters = "ASDFGHJKL"},
                             Row{.first = 44 + kXOffset, .letters = "ZXCVBNM"}};
  for (const Row& row : kRows) {
    if (keyCode >= row.first && keyCode - row.first < row.letters.size())
      return static_cast<Qt::Key>(row.letters[keyCode - row.first]);
  }
  return Qt::Key_unknown;
}

}  // namespace

StandardKeys::StandardKeys(QObject* parent) : QObject(parent) {
  const QString platform = QGuiApplication::platformName();
  linuxDesktop_ = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
  QCoreApplication::instance()->installEventFilter(this);
}

StandardKeys::~StandardKeys() { QCoreApplication::instance()->removeEventFilter(this); }

bool StandardKeys::eventFilter(QObject* watched, QEvent* event) {
  // Key events reach the window before its focused control; only the
  // control's are taken here.
  if (!linuxDesktop_ || !watched->isWidgetType()) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      if (OpenContextMenu(static_cast<QKeyEvent*>(event))) return true;
      [[fallthrough]];
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      return ShortcutByKeyPosition(watched, static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
      if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        keyboardMenuFor_ = watched;
        // A control opens its menu while it takes the request; one that
        // opens none leaves nothing waiting.
        QTimer::singleShot(0, this, [this] { keyboardMenuFor_ = nullptr; });
      } else {
        keyboardMenuFor_ = nullptr;
      }
      return false;
    case QEvent::Show:
      if (auto* menu = qobject_cast<QMenu*>(watched); menu != nullptr && keyboardMenuFor_ != nullptr) {
        keyboardMenuFor_ = nullptr;
        // Once the menu is up: an item chosen while it shows would be
        // announced before the menu is there to read.
        QTimer::singleShot(0, menu, [menu] { SelectFirstItem(menu); });
      }
      return false;
    default:
      return false;
  }
}

bool StandardKeys::ShortcutByKeyPosition(QObject* receiver, QKeyEvent* key) {
  if (!key->modifiers().testFlag(Qt::ControlModifier)) return false;
  // Latin-1 and Qt's named keys (above the characters) are matched already.
  const int code = key->key();
  if (code <= 0xff || code >= Qt::Key_Escape) return false;
  const Qt::Key latin = LatinLetterOn(key->nativeScanCode());
  if (latin == Qt::Key_unknown) return false;
  QKeyEvent byPosition(key->type(), latin, key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                       key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                       static_cast<quint16>(key->count()));
  byPosition.setAccepted(key->isAccepted());
  QCoreApplication::sendEvent(receiver, &byPosition);
  key->setAccepted(byPosition.isAccepted());
  return true;
}

bool StandardKeys::OpenContextMenu(const QKeyEvent* key) {
  if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
    return false;
  QWidget* control = QApplication::focusWidget();
  if (control == nullptr || QApplication::activePopupWidget() != nullptr) return false;
  // Where Qt puts the Menu key's menu: at the text cursor, else mid-control.
  const QRect cursor = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QPoint at = cursor.isValid() ? cursor.center() : control->rect().center();
  QContextMenuEvent request(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at), key->modifiers());
  QCoreApplication::sendEvent(control, &request);
  return request.isAccepted();
}

// The item Down would choose first.
void StandardKeys::SelectFirstItem(QMenu* menu) {
  if (!menu->isVisible() || menu->activeAction() != nullptr) return;
  const bool disabledToo =
      menu->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, menu) != 0;
  for (QAction* action : menu->actions()) {
    if (action->isVisible() && !action->isSeparator() && (action->isEnabled() || disabledToo)) {
      menu->setActiveAction(action);
      return;
    }
  }
}

}  // namespace josephus
