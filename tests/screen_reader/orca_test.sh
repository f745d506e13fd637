#!/usr/bin/env bash
# The built program with the Orca screen reader, played as a blind user
# plays it: keyboard only, on a virtual X display with a window manager, the
# accessibility bus and a speech server that speaks into a null sound card.
# What Orca says is read back from its speech log, one "SPEECH OUTPUT: '…'"
# line per utterance; each key waits for what Orca says about it, however
# long a loaded machine takes, up to a limit per utterance.
# Usage: orca_test.sh PROGRAM [TRANSCRIPT]
#   TRANSCRIPT receives the SPEECH OUTPUT lines.
#   ORCA_TEST_WAIT=S caps the wait for one utterance (default 30 s).
set -euo pipefail

case "${ORCA_TEST_STAGE:-}" in
  "")
    # Orca runs once per user and refuses to start beside another Orca of
    # the same user (the developer's own, say). Private process, mount and
    # network namespaces hide the others from it and give the session a /tmp
    # of its own: its X display cannot collide with another one's socket or
    # lock file, and however the test ends (pass, failure, a kill at its time
    # limit) the kernel ends every process in it and drops that /tmp with
    # everything in it.
    userns=()
    [ "$(id -u)" -eq 0 ] || userns=(--user --map-root-user)
    ORCA_TEST_STAGE=session exec unshare "${userns[@]}" --pid --fork --mount-proc --net --kill-child "$0" "$@"
    ;;
  session)
    program=$(realpath "$1")
    transcript=${2:-}
    [ -z "$transcript" ] || transcript=$(realpath "$transcript")
    self=$(realpath "$0")
    # The checkout may itself live under /tmp, which the private /tmp hides:
    # an open handle on the outer one keeps its paths reachable.
    exec {outer_tmp}</tmp
    outside() { [[ $1 == /tmp/* ]] && echo "/proc/$$/fd/$outer_tmp${1#/tmp}" || echo "$1"; }
    program=$(outside "$program")
    [ -z "$transcript" ] || transcript=$(outside "$transcript")
    self=$(outside "$self")
    mount -t tmpfs -o mode=1777 tmpfs /tmp
    mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix
    dir=$(mktemp -d)
    # A home of its own: the desktop settings, Orca's settings and the speech
    # server's configuration are this test's alone.
    export HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config XDG_DATA_HOME=$dir/home/.local/share
    export XDG_CACHE_HOME=$dir/home/.cache XDG_RUNTIME_DIR=$dir/run
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$dir/orca"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Speech goes to ALSA's null device: a machine without a sound card
    # still runs the whole speech path.
    echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
    # Orca's speech log is written utterance by utterance, without the debug
    # log's cost, which slows a loaded machine. Orca 43 has a Python logger
    # for it ("speech"); Orca 48 has none, and its speech functions are
    # wrapped to write the same lines.
    orca_version=$(orca --version 2>/dev/null | grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1)
    orca_major=${orca_version%%.*}
    [ -n "$orca_major" ] || { echo "FAIL: orca --version gave no version"; exit 1; }
    if [ "$orca_major" -lt 48 ]; then
      cat >"$dir/orca/orca-customizations.py" <<PY
import logging
logging.getLogger("speech").addHandler(logging.FileHandler("$dir/speech.log"))
PY
    else
      cat >"$dir/orca/orca-customizations.py" <<PY
from orca import speech

_log = open("$dir/speech.log", "a", encoding="utf-8", buffering=1)


def _logged(speak):
    def speak_and_log(text, *args, **kwargs):
        _log.write(f"SPEECH OUTPUT: '{text}'\\n")
        return speak(text, *args, **kwargs)

    return speak_and_log


speech._speak = _logged(speech._speak)
speech.speak_character = _logged(speech.speak_character)
PY
    fi
    export GSETTINGS_BACKEND=dconf LANG=C.UTF-8 LC_ALL=C.UTF-8
    export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # The display, the session bus and the accessibility bus, as the other
    # window tests have them.
    session=$(dirname "$self")/../test_session.sh
    "$session" display "$dir/display" || { echo "FAIL: no X display"; exit 1; }
    "$session" bus "$dir/bus" "$dir/display" || { echo "FAIL: no accessibility bus"; exit 1; }
    status=0
    ORCA_TEST_STAGE=run ORCA_TEST_DIR=$dir ORCA_TEST_PROGRAM=$program ORCA_TEST_ORCA_MAJOR=$orca_major \
      "$session" run "$dir/display" "$dir/bus" -- "$self" 2>"$dir/session.err" || status=$?
    [ -z "$transcript" ] || grep -a 'SPEECH OUTPUT' "$dir/speech.log" >"$transcript" || true
    [ "$status" -eq 0 ] || tail -n 20 "$dir/session.err"
    exit "$status"
    ;;
  run) ;;
  *)
    echo "unknown stage $ORCA_TEST_STAGE"
    exit 2
    ;;
esac

dir=$ORCA_TEST_DIR
log=$dir/speech.log
: >"$log"
# Orca, the program and the helpers started below end with the test.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

# Runs "$@" until it succeeds, for at most $timeout seconds, or until Orca
# or the program has ended: then nothing more will be said.
timeout=${ORCA_TEST_WAIT:-30}
speakers=()
until_true() {
  local deadline=$((SECONDS + timeout)) pid
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    for pid in "${speakers[@]}"; do kill -0 "$pid" 2>/dev/null || return 1; done
    sleep 0.1
  done
}

openbox --startup "touch $dir/wm-ready" >"$dir/openbox.out" 2>&1 &
until_true test -e "$dir/wm-ready" || { echo "FAIL: openbox did not start"; exit 1; }
gsettings set org.gnome.desktop.interface toolkit-accessibility true

# What Orca has said from log line $1 on, one utterance a line.
said_from() { tail -n +"$1" "$log" | sed -n "s/^SPEECH OUTPUT: '\(.*\)'\( voice=.*\)\?\$/\1/p"; }
# Whether, from log line $1 on, Orca has said an utterance that matches the
# extended regular expression $2 as a whole.
heard() { said_from "$1" | grep -qxE "$2"; }
next_line() { echo $(($(wc -l <"$log") + 1)); }

orca -u "$dir/orca" >"$dir/orca.out" 2>&1 &
speakers+=($!)
until_true heard 1 'Screen reader on\.' || { echo "FAIL: Orca did not start"; cat "$dir/orca.out"; exit 1; }
# Orca speaks before it has asked for all the events it follows (Orca 48 asks
# for them one by one); a window that opens before then goes unheard. Orca
# is ready once it follows window activation and what it asks for has not
# grown for a second (two ticks of $SECONDS).
registered_events() {
  local address
  address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress | sed -E "s/^\('(.*)',\)\$/\1/") || return 1
  gdbus call --address "$address" --dest org.a11y.atspi.Registry --object-path /org/a11y/atspi/registry \
    --method org.a11y.atspi.Registry.GetRegisteredEvents
}
listening_settled() {
  local events
  events=$(registered_events) || return 1
  grep -qi 'window:activate' <<<"$events" || return 1
  [ "$events" = "${last_events:-}" ] && [ $((SECONDS - ${events_since:-SECONDS})) -ge 2 ] && return 0
  [ "$events" = "${last_events:-}" ] || { last_events=$events events_since=$SECONDS; }
  return 1
}
settled_wait() { until listening_settled; do [ "$SECONDS" -lt "$1" ] || return 1; sleep 0.2; done; }
settled_wait $((SECONDS + timeout)) || { echo "FAIL: Orca did not follow the window's events"; exit 1; }

"$ORCA_TEST_PROGRAM" >"$dir/program.out" 2>&1 &
speakers+=($!)
# The window opens with the focus in the description box.
until_true heard 1 'Броене в кръг - задача на Йосиф Флавий read only text\.' ||
  { echo "FAIL: Orca did not present the window; it said:"; said_from 1; exit 1; }

# shellcheck source=tests/tally.sh
. "$(dirname "$0")/../tally.sh"
# expect WHAT FROM HEARD [NOT_HEARD]: waits for an utterance since log line
# FROM that matches HEARD; none may match NOT_HEARD. A missed utterance ends
# the test: every later step would wait in vain on a window in another state.
expect() {
  local what=$1 from=$2 want=$3 refuse=${4:-}
  if ! until_true heard "$from" "$want"; then
    fail "$what: expected '$want', heard: $(said_from "$from" | paste -sd '|')"
    kill -0 "${speakers[1]}" 2>/dev/null || echo "FAIL: the program ended: $(tail -n 5 "$dir/program.out")"
    echo "$passed passed, $failed failed (the test stops at the first missed utterance)"
    exit 1
  elif [ -n "$refuse" ] && heard "$from" "$refuse"; then
    fail "$what: heard '$refuse' in: $(said_from "$from" | paste -sd '|')"
  else
    pass "$what"
  fi
}
# step WHAT KEY HEARD [NOT_HEARD]: presses KEY, then expects as above. The
# utterance waited for ends what Orca says about the key, so the next key
# comes only after Orca has presented this one, as a listening user waits.
step() {
  local from
  from=$(next_line)
  xdotool key "$2"
  expect "$1" "$from" "${@:3}"
}
# What Orca said next after an utterance matching $2, from log line $1 on.
said_after() { said_from "$1" | grep -xE -m1 -A1 "$2" | sed -n 2p; }
# Whether Orca has said something after an utterance matching $2.
said_something_after() { [ -n "$(said_after "$1" "$2")" ]; }
# The count box is presented by its label, then its value: the whole count,
# never one cut short.
count_box_step() {
  local from value
  from=$(next_line)
  xdotool key Tab
  expect "$1" "$from" "$count_box"
  until_true said_something_after "$from" "$count_box" || true
  value=$(said_after "$from" "$count_box")
  if [[ "$value" =~ ^41( selected)?\.?$ ]]; then
    pass "the count box's value is heard whole: '$value'"
  else
    fail "the count box's value is heard as '$value', not 41"
  fi
}
# Coming into the survivors list, the list is presented, then its current
# row: ROW, or after a press (which rebuilds the list) the top row in view.
list_step() {  # WHAT ROW
  local from
  from=$(next_line)
  xdotool key Tab
  expect "$1" "$from" 'Номер.*'
  expect "the list's current row is heard on coming in" "$from" "$(item "$2")"
}
count_box='Брой участници в кръга: (read only )?text\.'
# The role Orca names a push button by: "push button" in Orca 43, "button"
# in Orca 48.
button='push button'
[ "$ORCA_TEST_ORCA_MAJOR" -lt 48 ] || button=button
description_box='Броене в кръг - задача на Йосиф Флавий read only text\.'
# What Orca says for one of the window's announcements: Orca 43 presents
# the notification that the window shows for it on Qt before 6.8 by role
# and name; Orca 48 speaks the words of the announcement event that Qt 6.8
# sends, and nothing else (for the notification it would say its previous
# name). Orca may end the words with a full stop of its own.
announce_role='notification '
[ "$ORCA_TEST_ORCA_MAJOR" -lt 48 ] || announce_role=
announced() { printf '%s%s\\.?' "$announce_role" "${1//./\\.}"; }
# Any announcement of the window, as Orca says it.
any_announcement="$announce_role(Отпада [0-9]+\\. Остават [0-9]+\\.|В кръга има [0-9]+ участници\\.|Кръгът е празен\\.|Броят трябва да е .+|Най-много [0-9]+ знака\\.|Броят е заключен до Чисти\\.|Останалите номера в кръга са: [0-9]+( [0-9]+)*\\.?)"
# The announcements expected so far, in order, each a regular expression.
announcements=()
# announce_step WHAT KEY WORDS: presses KEY and expects the announcement of
# WORDS.
announce_step() {
  announcements+=("$(announced "$3")")
  step "$1" "$2" "${announcements[-1]}"
}
item() { printf '%s\\.?' "$1"; }
# The list's true size and a row's place in it, as Orca tells them: Orca 48
# counts only the rows on screen unless the rows say their place.
# where_am_i WHAT PLACE: Orca's where-am-I (the keypad's Enter) says PLACE,
# "N of M", for the current row.
where_am_i() {
  step "$1" KP_Enter "$(item "$2")"
}

# After Clear the focus is in the count box: Orca says so, then the words.
clear_returns_to_count_box() {  # WHAT
  local from
  from=$(next_line)
  announce_step "$1" space 'Кръгът е празен.'
  expect "the focus is in the count box after Clear" "$from" "$count_box"
}
# A refused count puts the focus back in the count box, its text selected:
# Orca says the box, then why the count was refused.
refusal_returns_to_count_box() {  # WHAT KEY WORDS
  local from
  from=$(next_line)
  announce_step "$1" "$2" "$3"
  expect "the focus is back in the count box after the refusal" "$from" "$count_box"
}
# Keys the count box refuses are told: past its three characters, once a
# key, and any edit of the locked box.
count_box_refuses_past_its_limit() {
  local from
  from=$(next_line)
  xdotool type 9999
  announcements+=("$(announced 'Най-много 3 знака.')")
  expect "a fourth 9 in the count box is told" "$from" "${announcements[-1]}"
  xdotool key BackSpace BackSpace BackSpace
}
locked_count_box_refuses() {
  announce_step "typing into the locked count box is told" 5 'Броят е заключен до Чисти.'
}

step "Tab reaches Count" Tab "Броилка $button\."
count_box_step "Tab reaches the count box"
step "Tab reaches Clear" Tab "Чисти $button\."
step "Tab reaches Enter" Tab "Въведи $button\."
announce_step "Enter, pressed with Return, tells the size of the circle" Return 'В кръга има 41 участници.'
list_step "Tab reaches the survivors list" 1
# Home puts the current row on the first number, wherever the list left it;
# when it is there already Orca says nothing, so only Down is waited for.
xdotool key Home
step "Down in the list speaks 2" Down "$(item 2)"
step "End in the list speaks 41" End "$(item 41)"
where_am_i "where am I on the last row: 41 of 41" '41 of 41'
step "Tab reaches the description box" Tab "$description_box"
step "Tab comes round to Count" Tab "Броилка $button\."

# The circle of 41 drops out in this order, as published.
order=(3 6 9 12 15 18 21 24 27 30 33 36 39 1 5 10 14 19 23 28 32 37 41 7 13 20 26 34 40 8 17 29 38 11 25 2 22 4 35)
left=41
for number in "${order[@]}"; do
  left=$((left - 1))
  # Each press has its own answer; the next may follow as soon as it is heard.
  # A button takes Return as it takes Space. (The keypad's Enter is Orca's
  # own "where am I" key in its desktop layout, so it never reaches the
  # window while Orca runs; the window tests press it without Orca.)
  key=space
  [ "$number" != 6 ] || key=Return
  announce_step "Count ($key): $number drops out, $left left" "$key" "Отпада $number. Остават $left."
  if [ "$number" = 3 ]; then
    count_box_step "Tab reaches the locked count box"
    locked_count_box_refuses
    step "Tab reaches Clear, Enter being off" Tab "Чисти $button\."
    list_step "Tab reaches the survivors list" '[0-9]+'
    xdotool key Home
    step "Down in the list speaks 2" Down "$(item 2)"
    step "Down passes 3, who is out, to 4" Down "$(item 4)"
    where_am_i "where am I on 4: 3 of 40" '3 of 40'
    step "End in the list speaks 41" End "$(item 41)"
    step "Tab reaches the description box" Tab "$description_box"
    step "Tab comes round to Count" Tab "Броилка $button\."
  fi
done

# The press that writes the report disables Count; the focus goes to the
# report, not on to the count box.
from=$(next_line)
step "the final press (Return) moves the focus to the report" Return "$description_box" "$count_box"
announcements+=("$(announced 'Останалите номера в кръга са: 16 31')")
expect "the report is spoken" "$from" "${announcements[-1]}"
step "Tab passes the disabled Count to the count box" Tab "$count_box"
step "Tab reaches Clear" Tab "Чисти $button\."
clear_returns_to_count_box "Clear tells that the circle is empty, the focus in the count box"
step "Tab reaches Clear again" Tab "Чисти $button\."
clear_returns_to_count_box "and tells it again when pressed again"
count_box_refuses_past_its_limit

# A count the circle cannot take is refused, and the user is told why (at
# once, where Qt sends announcement events), back in the count box.
xdotool type 2
step "Tab reaches Clear" Tab "Чисти $button\."
step "Tab reaches Enter" Tab "Въведи $button\."
refusal_returns_to_count_box "Enter refuses a circle of 2 and tells why" Return 'Броят трябва да е поне 3.'

# A quick game: the survivors list visited and left on a number that drops
# out, then eight presses 150 ms apart, far quicker than Orca speaks. Every
# press's result is heard, in order, and nothing of the list: it does not
# have the focus, whatever happens to its current row.
quick_press_game() {
  local from expected said
  # The refused 2 is selected: 10 types over it, and Return in the box
  # presses Enter.
  xdotool type 10
  announce_step "Return in the count box sets up a circle of 10" Return 'В кръга има 10 участници.'
  step "Tab reaches Clear" Tab "Чисти $button\."
  step "Tab reaches Enter" Tab "Въведи $button\."
  list_step "Tab reaches the survivors list" 1
  # 7 drops out in the fifth press, and 8, the row after it, in the seventh.
  step "7 in the list makes 7 the current row" 7 "$(item 7)"
  step "Tab reaches the description box" Tab "$description_box"
  step "Tab comes round to Count" Tab "Броилка $button\."
  from=$(next_line)
  for _ in 1 2 3 4 5 6 7 8; do
    xdotool key space
    sleep 0.15
  done
  local order=(3 6 9 2 7 1 8 5) left=10 number
  expected=()
  for number in "${order[@]}"; do
    left=$((left - 1))
    expected+=("$(announced "Отпада $number. Остават $left.")")
  done
  announcements+=("${expected[@]}")
  expect "the last of eight quick presses is heard" "$from" "${expected[-1]}"
  said=$(said_from "$from")
  local heard_order=() line
  while IFS= read -r line; do heard_order+=("$line"); done <<<"$said"
  local matched=0 stray=()
  for line in "${heard_order[@]}"; do
    if [ "$matched" -lt 8 ] && [[ "$line" =~ ^${expected[$matched]}$ ]]; then
      matched=$((matched + 1))
    else
      stray+=("$line")
    fi
  done
  if [ "$matched" -eq 8 ]; then
    pass "eight quick presses, eight results in order"
  else
    fail "eight quick presses: $matched results in order, heard: $(paste -sd '|' <<<"$said")"
  fi
  if [ "${#stray[@]}" -eq 0 ]; then
    pass "nothing but the results is heard during the quick presses"
  else
    fail "during the quick presses Orca also said: $(printf '%s|' "${stray[@]}")"
  fi
}
quick_press_game

# Over the whole game, each press's own words once, in the order of the
# presses: none missed, repeated, stale or out of turn.
whole_game_announcements() {
  local heard=() line at=0 wrong=()
  while IFS= read -r line; do heard+=("$line"); done < <(said_from 1 | grep -xE "$any_announcement")
  for line in "${heard[@]}"; do
    [[ $at -lt ${#announcements[@]} && "$line" =~ ^${announcements[$at]}$ ]] || wrong+=("$at: '$line'")
    at=$((at + 1))
  done
  if [ "${#heard[@]}" -eq "${#announcements[@]}" ] && [ "${#wrong[@]}" -eq 0 ]; then
    pass "the whole game: ${#heard[@]} announcements, each press's own, once, in order"
  else
    fail "the whole game: ${#heard[@]} announcements heard, ${#announcements[@]} expected; out of turn: $(printf '%s|' "${wrong[@]}")"
  fi
}
whole_game_announcements

# The count box once more, from Count: its value is heard once, with the
# focus, not first as a new selection; Shift+F10 opens its menu, heard on
# its first item; leaving it says nothing of its selection.
count_box_once_and_menu() {
  local from said values
  from=$(next_line)
  xdotool key Tab
  expect "Tab reaches the count box from Count" "$from" "$count_box"
  until_true said_something_after "$from" "$count_box" || true
  said=$(said_from "$from")
  values=$(grep -cxE '[0-9]+( selected)?\.?' <<<"$said" || true)
  if [ "$values" -eq 1 ] && ! grep -qx 'selected' <<<"$said"; then
    pass "the count box's value is heard once"
  else
    fail "the count box's value is not heard once: $(paste -sd '|' <<<"$said")"
  fi
  step "Shift+F10 opens the count box's menu, heard on its first item" shift+F10 '.*Копиране.*'
  # Orca names the window the focus comes back to, or nothing, as it gets to
  # it: Tab next shows where the focus is.
  xdotool key Escape
  sleep 1
  step "Tab leaves the count box, nothing said of its selection" Tab "Чисти $button\\." '.*unselected.*'
}
count_box_once_and_menu

# Over the whole game, the survivors list is told with its true size on
# each visit: 41, then 40 after the first press, then the circle of 10.
list_sizes_heard() {
  local sizes
  sizes=$(said_from 1 | grep -oE '^(Номер )?List with [0-9]+ items?' | grep -oE '[0-9]+' | paste -sd ' ')
  if [ "$sizes" = "41 40 10" ]; then
    pass "the list is told with its true size on each visit: $sizes"
  else
    fail "the list's sizes heard: '$sizes', expected '41 40 10'"
  fi
}
list_sizes_heard

# Presses Tab until Orca presents what matches $2 (at most $3 times), each
# time waiting for the next control to be presented.
tab_until() {  # WHAT HEARD [TIMES]
  local from control="(Броилка|Чисти|Въведи) $button\\.|$count_box|$description_box" times=${3:-6}
  while [ "$times" -gt 0 ]; do
    times=$((times - 1))
    from=$(next_line)
    xdotool key Tab
    # On a loaded machine Orca 43 now and then lets a focus pass unspoken;
    # the next Tab goes on round the ring.
    until_true heard "$from" "$2|$control" || continue
    if heard "$from" "$2"; then
      pass "$1"
      return 0
    fi
  done
  fail "$1: expected '$2', heard: $(said_from "$from" | paste -sd '|')"
}

# A menu closed by Escape tells where the focus came back to, and
# where-am-I says so too; the emptied list is told as empty.
menu_return_and_empty_list() {
  step "Shift+Tab goes back to the count box" shift+Tab "$count_box"
  step "Shift+F10 opens the count box's menu" shift+F10 '.*Копиране.*'
  step "Escape tells that the focus is back in the count box" Escape "$count_box"
  step "where am I: the count box" KP_Enter "$count_box"
  step "Tab reaches Clear" Tab "Чисти $button\\."
  # Clear's words heard first: a Tab pressed before them could reach the
  # window before the focus has moved to the count box.
  step "Clear empties the circle" space "$(announced 'Кръгът е празен.')"
  tab_until "Tab reaches the emptied list, told as empty" '(Номер )?празен\.?' 10
}
menu_return_and_empty_list

tally
