#pragma once

namespace josephus {

// Lets screen readers read a QLineEdit whole. Qt 6.4's own interface reports
// every text attribute run as empty, and Orca, which speaks a line run by
// run, then drops the last character ("41" is heard as "4"); it also never
// returns from asking for the word or sentence at the end of the text.
// Text written through the interface goes the way typed text goes, and
// never into a read-only box. Safe to call more than once.
void InstallLineEditAccessibility();

}  // namespace josephus
