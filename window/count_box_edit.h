#pragma once

#include <QLineEdit>

class QKeyEvent;

namespace josephus {

// The count box: a line edit that tells when it refuses a key, a character
// past its length limit (typed or pasted) or any edit while it is locked.
// Qt drops both without a sign, and a screen reader has already echoed the
// key. A held key's repeats are not told again; what assistive technology
// writes into the box is its own to tell.
class CountBoxEdit final : public QLineEdit {
  Q_OBJECT

 public:
  explicit CountBoxEdit(QWidget* parent = nullptr);

 signals:
  void refused();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static bool Edits(const QKeyEvent& key);

  bool pressing_ = false;  // a key's first press is being handled
};

}  // namespace josephus
