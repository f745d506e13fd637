#!/usr/bin/env bash
# Every text the window shows comes from model/texts.h: no file of the
# window's sources or of its form holds a Cyrillic letter, written out or
# as an escape (C++'s \u and \x and octal escapes, XML's character references).
# Usage: texts_only_in_model_test.sh WINDOW_SOURCE_FOLDER
set -euo pipefail
folder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"

# Cyrillic and its supplement, U+0400 to U+052F: as UTF-8 bytes, as C++
# escapes of the code point or of its UTF-8 bytes, as XML references.
pattern='[\xD0-\xD3][\x80-\xBF]|\xD4[\x80-\xAF]'
pattern+='|\\u0*(4[0-9a-f]{2}|5[0-2][0-9a-f])'
pattern+='|\\x[d][0-4]("\s*")?\\x[89ab]'
pattern+='|\\32[0-4]("\s*")?\\[23][0-7]{2}'
pattern+='|&#x0*(4[0-9a-f]{2}|5[0-2][0-9a-f]);|&#(10[2-9][0-9]|1[12][0-9]{2}|13[0-2][0-9]);'
# Bytes, not characters: the same in any locale, none set included; files
# with NUL bytes (images) are not sources and are passed over.
cyrillic() { LC_ALL=C grep -rniIP "$pattern" "$@"; }

# The pattern itself, on lines it must find and lines it must pass.
printf '%s\n' 'label->setText("Номер");' 'QString::fromUtf8("\u041d\u043e")' 'u8"\U0000041D"' \
  'QByteArray("\xd0\x9d\xd0\xbe")' '"\xD0" "\x9D"' '"\320\235\320\276"' '<string>&#x41d;&#x43e;</string>' \
  '<string>&#1053;&#1086;</string>' '"Ԁ"' >"$work/planted"
printf '%s\n' 'label->setText(ToQString(texts::kNumberHeading));' '"Times New Roman" \u00e9 \x41 &#233; &#x3a9;' \
  'option.text = QStringLiteral("0");' '\320 alone' >"$work/clean"
planted=$(wc -l <"$work/planted")
found=$(cyrillic "$work/planted" | wc -l)
if [ "$found" -eq "$planted" ]; then
  pass "all $planted planted Cyrillic literals are found"
else
  fail "$found of $planted planted Cyrillic literals found:"
  cyrillic "$work/planted" | sed 's/^/    /' || true
fi
if cyrillic "$work/clean" >"$work/out"; then
  fail "lines without Cyrillic taken for it:"
  sed 's/^/    /' "$work/out"
else
  pass "lines without Cyrillic pass"
fi

# The window's own sources and form.
files=$(find "$folder" -type f | wc -l)
if [ "$files" -lt 10 ]; then
  fail "only $files files in $folder: not the window's sources"
elif cyrillic "$folder" >"$work/out"; then
  fail "Cyrillic in the window's sources, where model/texts.h should give the text:"
  sed 's/^/    /' "$work/out"
else
  pass "no Cyrillic in the $files files of $folder"
fi
tally
