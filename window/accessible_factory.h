#pragma once

#include <QAccessible>

namespace josephus {

// Puts `Factory` among Qt's accessibility factories once per process, however
// many windows ask for it (the tests make a window for each case).
template <QAccessible::InterfaceFactory Factory>
void InstallFactoryOnce() {
  static const bool installed = (QAccessible::installFactory(Factory), true);
  (void)installed;
}

}  // namespace josephus
