#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QtGlobal>

#include <memory>

#include "window/accessibility/install.h"
#include "window/main_window.h"

namespace josephus::testing {

// What the window test suites share: the window under test, made by each
// suite's init(), and its controls found by their design names.
class WindowFixture : public QObject {
 protected:
  // A fresh window, shown, active and exposed; false if it never appeared.
  [[nodiscard]] bool openWindow() {
    InstallAccessibility();
    window_ = std::make_unique<MainWindow>();
    window_->show();
    return QTest::qWaitForWindowExposed(window_.get()) && activate();
  }

  // Makes the window the active one through the platform, as a click on it
  // would, and waits until Qt says so; false if it never does.
  [[nodiscard]] bool activate() {
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
  }

  template <typename T>
  T* control(const char* name) const {
    auto* widget = window_->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }
  QPushButton* count() const { return control<QPushButton>("Command1_0"); }
  QPushButton* clear() const { return control<QPushButton>("Command1_1"); }
  QPushButton* enter() const { return control<QPushButton>("Command1_2"); }
  QLineEdit* countBox() const { return control<QLineEdit>("Text2_0"); }
  QPlainTextEdit* description() const { return control<QPlainTextEdit>("Text1_0"); }
  QListView* survivors() const { return control<QListView>("List1_1"); }
  QListView* workingList() const { return control<QListView>("List1_0"); }

  std::unique_ptr<MainWindow> window_;
};

}  // namespace josephus::testing
