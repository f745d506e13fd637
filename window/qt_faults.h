#pragma once

#include <QtGlobal>

// The faults of Qt that the window works around, one macro each: 1 where
// the workaround is compiled in. The canary of the same fault in
// tests/window/qt_faults_test.cpp expects the fault exactly where its macro
// is 1, and expects it gone everywhere else, so that a Qt that fixes one,
// or one that brings it back, fails there.
//
// Measured on Qt 6.4.2 and Qt 6.8.2. A fault seen on 6.4.2 and gone on
// 6.8.2 is fenced to 6.4 (before 6.5.0): the versions between were not
// measured, and on any of them the canary tells whether the fault is there.
// A fault seen on both is kept on every Qt: no version is known to fix it,
// and its canary fails on the first Qt that does.

// Qt has no announcement event (it came with 6.8), and the name and
// description changes it sends carry the object rather than the new text:
// the window's words after a press go out as a notification that shows
// itself (announcer_accessible.cpp). Seen on 6.4.2; 6.8.2 has the event.
#define JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT (QT_VERSION < QT_VERSION_CHECK(6, 8, 0))

// Qt's line edit interface reports every text attribute run as empty
// (start and end at the offset asked for). Orca, which speaks a line run by
// run, then drops the last character. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_LINE_EDIT_EMPTY_ATTRIBUTE_RUNS 1

// Asked for the word or the sentence at the end of a line edit's text,
// Qt's general text search never comes back (the boundary finder's -1 past
// the end keeps its loop going). Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_LINE_EDIT_END_OF_TEXT_HANGS 1

// Qt's line edit interface writes assistive technology's text into a
// read-only line edit, past its validator. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_LINE_EDIT_WRITES_READ_ONLY 1

// Qt's plain text edit interface writes assistive technology's text into a
// read-only box. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_TEXT_EDIT_WRITES_READ_ONLY 1

// Qt's AT-SPI bridge uses the cell a table call names without checking that
// there is one, and Qt's list has none outside its rows and column, nor any
// without a model: such a call crashes the program. Seen on 6.4.2; 6.8.2's
// bridge checks.
#define JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS (QT_VERSION < QT_VERSION_CHECK(6, 5, 0))

// Qt's list describes every row and column asked for, inside the list or
// not, by the model's header numbering (row + 1, which overflows at the end
// of the int range). Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_LIST_DESCRIBES_ANY_ROW 1

// Taking the focus, Qt's list view tells assistive technology only of the
// list, not of its current row. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_LIST_FOCUS_IN_TELLS_NO_ROW 1

// Qt's list keeps saying that its current row has the focus after the
// focus has left the list: a row and another control are focused at once,
// and a screen reader that looks for the focus finds the row. Seen on 6.4.2
// and 6.8.2.
#define JOSEPHUS_QT_LIST_ROW_KEEPS_FOCUS 1

// Qt's list answers with its name for every text but its description, its
// help text too: Orca 48 speaks that as the list's usage hint, so an empty
// list was heard as its name twice. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_LIST_HELP_IS_ITS_NAME 1

// Qt has no selection interface for assistive technology before 6.5, so a
// list offers no AT-SPI Selection there. Seen on 6.4.2; 6.8.2 has it.
#define JOSEPHUS_QT_NO_SELECTION_INTERFACE (QT_VERSION < QT_VERSION_CHECK(6, 5, 0))

// Qt has no way to give an object attributes for assistive technology before
// 6.8 (its bridge answers every object with none), so the list cannot tell
// its size or a row its place that way; Orca 48 then counts only the rows
// on screen. Seen on 6.4.2; 6.8.2 has the attributes interface.
#define JOSEPHUS_QT_NO_OBJECT_ATTRIBUTES (QT_VERSION < QT_VERSION_CHECK(6, 8, 0))

// A text box's viewport says it has the focus whenever its box has it (the
// viewport hands its focus on to the box), so two objects are focused at
// once. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_VIEWPORT_SHARES_FOCUS 1

// Qt's list view tells assistive technology that its new current row has
// the focus even when the list has not. Seen on 6.4.2; 6.8.2 checks the
// focus first.
#define JOSEPHUS_QT_LIST_CLAIMS_FOCUS_FOR_ITS_ROW (QT_VERSION < QT_VERSION_CHECK(6, 5, 0))

// The rows of a hidden list view tell assistive technology they are on
// screen. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_HIDDEN_LIST_ROWS_SHOW 1

// Qt's press action on a button is an animated click that lands 100 ms
// later and drops any press meanwhile. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_BUTTON_PRESS_IS_ANIMATED 1

// A button repaints itself released at once, before it emits clicked, so a
// click that changes the button costs two paints. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_BUTTON_PAINTS_BEFORE_CLICKED 1

// A line edit cuts typed or inserted text at its length limit, counted in
// UTF-16 units, even inside a surrogate pair. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_LINE_EDIT_LIMIT_SPLITS_CHARACTERS 1

// Setting a line edit's length limit to what it already is tells assistive
// technology that the text changed. Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_LINE_EDIT_SAME_LIMIT_TELLS_A_CHANGE 1

// Qt's GTK platform theme takes a GTK theme for dark only by a name that
// ends in "dark", so it gives HighContrastInverse (white on black in GTK)
// its light palette. Seen on 6.4.2; 6.8.2 reads GTK's colours.
#define JOSEPHUS_QT_GTK_INVERSE_HIGH_CONTRAST_IS_LIGHT (QT_VERSION < QT_VERSION_CHECK(6, 5, 0))

// On an X screen of fewer than 15 bits (8-bit colour, say) Qt's X11 platform
// opens the window and paints nothing into it: the program says so and
// ends instead (display.cpp). Seen on 6.4.2 and 6.8.2.
#define JOSEPHUS_QT_XCB_PAINTS_NOTHING_BELOW_15_BITS 1

// Whenever its X11 platform cannot start (no display, say), Qt says that
// xcb-cursor0 is needed to load it, even with the library installed: the
// program leaves that hint out of its reason where the library loads
// (display.cpp). Seen on 6.8.2; 6.4.2 gives no such hint.
#define JOSEPHUS_QT_XCB_CURSOR_HINT_WITHOUT_CAUSE (QT_VERSION >= QT_VERSION_CHECK(6, 5, 0))

// The faults of Qt's WebAssembly platform, whose workarounds web_page.cpp
// holds (it is built for the browser only). Seen on 6.8.2. Their canary is
// the page test (tests/web/page_test.py), which runs only in a browser: it
// holds the list's missing rows; the other three have none yet.
//
// The widgets' page elements for screen readers are made only once Qt's own
// hidden button, captioned in English, has been pressed.
#define JOSEPHUS_QT_WASM_MIRROR_WAITS_FOR_A_BUTTON 1
// A line edit's page element carries neither its accessible name nor its text.
#define JOSEPHUS_QT_WASM_LINE_EDIT_UNNAMED 1
// A list's rows get no page elements.
#define JOSEPHUS_QT_WASM_LIST_WITHOUT_ROWS 1
// Announcement events reach no page element: the page has no live region.
#define JOSEPHUS_QT_WASM_NO_ANNOUNCEMENTS 1
