/*
 * Rebuilds the text without lone surrogates and moves the cursor back past those dropped before
 * it.
 */
#include "window/whole_characters.h"

namespace josephus {

QValidator::State WholeCharacters::validate(QString& input, int& position) const {
  QString whole;
  whole.reserve(input.size());
  int kept = position;
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar unit = input.at(i);
    if (unit.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) {
      whole += unit;
      whole += input.at(++i);
    } else if (!unit.isSurrogate()) {
      whole += unit;
    } else if (i < position) {
      // With the cursor at 3, dropping unit 2 leaves it at 2.
      --kept;
    }
  }
  // Units are only dropped, never replaced, so equal sizes mean unchanged text.
  if (whole.size() != input.size()) {
    input = whole;
    position = kept;
  }
  return Acceptable;
}

}  // namespace josephus
