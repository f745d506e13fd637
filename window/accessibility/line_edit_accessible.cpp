#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

#include "window/accessibility/factories.h"
#include "window/qt_faults.h"

// Any of these faults of Qt's line edit interface (6.4 and 6.8) takes one of
// the window's own in its place.
#define JOSEPHUS_LINE_EDIT_ACCESSIBLE                                                       \
  (JOSEPHUS_QT_LINE_EDIT_EMPTY_ATTRIBUTE_RUNS || JOSEPHUS_QT_LINE_EDIT_END_OF_TEXT_HANGS || \
   JOSEPHUS_QT_LINE_EDIT_WRITES_READ_ONLY)

namespace josephus::accessibility {

#if JOSEPHUS_LINE_EDIT_ACCESSIBLE
namespace {

// Qt's line edit interface reports every text attribute run as empty, and
// Orca, which speaks a line run by run, then drops the last character ("41"
// is heard as "4"); asked for the word or sentence at the end of the text,
// Qt's general search never comes back. This one reads the box whole. Offsets from
// a client are brought inside the text before any arithmetic on them, and
// text written through it goes the way typed text goes, never into a
// read-only box.
class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
 public:
  explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(kind);
  }

  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind == QAccessible::Value) replaceText(0, characterCount(), text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !edit()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  // Text

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
  }
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) edit()->deselect();
  }
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): Qt's signature
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    const int start = clamped(startOffset);
    edit()->setSelection(start, clamped(endOffset) - start);
  }

  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(clamped(position)); }

  QString text(int startOffset, int endOffset) const override {
    const int start = clamped(startOffset);
    return edit()->text().mid(start, std::max(clamped(endOffset) - start, 0));
  }
  int characterCount() const override { return static_cast<int>(edit()->text().size()); }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    if (offset == -2) offset = cursorPosition();
    const int length = characterCount();
    // One line: a sentence, a paragraph and a line are all of it.
    if (boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary) {
      *startOffset = 0;
      *endOffset = length;
      return edit()->text();
    }
    // Qt's general search does not come back from the end of the text.
    if (offset < 0 || offset >= length) {
      *startOffset = *endOffset = std::clamp(offset, 0, length);
      return {};
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
  }

  // No attributes, in one run over the whole text.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): Qt's signature
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  QRect characterRect(int offset) const override {
    const QLineEdit* box = edit();
    const QString content = box->text();
    if (offset < 0 || offset >= content.size()) return {};
    // Where the line edit draws left-aligned text that fits without scrolling,
    // as a count of three characters always does.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect inside = box->style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                             .marginsRemoved(box->textMargins());
    constexpr int kTextMargin = 2;  // QLineEdit's own gap before the text
    const QFontMetrics metrics = box->fontMetrics();
    const int left = inside.left() + kTextMargin + metrics.horizontalAdvance(content.left(offset));
    const int top = inside.top() + (inside.height() - metrics.height()) / 2;
    const QRect local(left, top, metrics.horizontalAdvance(content.at(offset)), metrics.height());
    return {box->mapToGlobal(local.topLeft()), local.size()};
  }

  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = edit()->mapFromGlobal(point);
    return edit()->rect().contains(local) ? edit()->cursorPositionAt(local) : -1;
  }

  // Three characters always fit; there is nothing to scroll to.
  void scrollToSubstring(int, int) override {}

  // Editable text: as if typed, so the length limit holds and the window's
  // state hears of it; a read-only box takes nothing.

  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    QLineEdit* box = edit();
    if (box->isReadOnly()) return;
    const auto [start, end] = std::minmax({clamped(startOffset), clamped(endOffset)});
    if (start == end && text.isEmpty()) return;
    box->setSelection(start, end - start);
    if (text.isEmpty()) {
      box->del();
    } else {
      box->insert(text);
    }
  }

 private:
  [[nodiscard]] QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
  [[nodiscard]] int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

}  // namespace
#endif

QAccessibleInterface* LineEditFactory([[maybe_unused]] const QString& className,
                                      [[maybe_unused]] QObject* object) {
#if JOSEPHUS_LINE_EDIT_ACCESSIBLE
  if (className == QLatin1String(QLineEdit::staticMetaObject.className()) && object != nullptr &&
      object->isWidgetType()) {
    return new LineEditAccessible(static_cast<QLineEdit*>(object));
  }
#endif
  return nullptr;
}

}  // namespace josephus::accessibility
