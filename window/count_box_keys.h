#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;

namespace josephus {

// Tells when the count box refuses a key: a character past its length limit
// (typed or pasted), or any edit while it is locked. Qt drops both without a
// sound, and a screen reader has already echoed the key. A held key's
// repeats are not told again.
class CountBoxKeys final : public QObject {
  Q_OBJECT

 public:
  explicit CountBoxKeys(QLineEdit& box);

  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void refused();

 private:
  static bool Edits(const QKeyEvent& key);

  QLineEdit& box_;
  bool repeating_ = false;  // the key being handled is a held key's repeat
};

}  // namespace josephus
