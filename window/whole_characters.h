#pragma once

#include <QValidator>

namespace josephus {

// Keeps a line edit's text free of half characters. Qt's QLineEdit (6.4 and
// 6.8) counts its length limit in UTF-16 units and cuts typed or pasted text at
// the limit even inside a surrogate pair; the half it leaves is dropped
// here, so a character that does not fit whole is refused whole.
class WholeCharacters final : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;

  State validate(QString& input, int& position) const override;
};

}  // namespace josephus
