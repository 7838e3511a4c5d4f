#!/usr/bin/env bash
# End to end, the briefing program through its own main loop and X events:
# with reports for KSBD and KLAX, both airports picked by identifier, the
# altitude raised to 9000 ft, the briefing composed and saved from the File
# menu; "Preflighter.txt" in the working folder holds the four paragraphs.
# Then the arrival changed to MMTJ, whose report gives its wind in metres a
# second, light rain and a cumulonimbus ceiling: the saved briefing gives
# that station's own wind in knots and its own weather words. Then, in the
# same run, the weather file emptied and then a folder in its place: a
# message names it each time and every saved paragraph says it has no
# report. Then a start with neither a weather file nor the simulator's preferences:
# the message, the program running on, status 0 on SIGTERM.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"
e2e_prepare Preflighter

# Interface units are window pixels at 1024 x 768, y up from the bottom.
click_at() {
  xdotool mousemove --window "$E2E_WIN" "$1" $((768 - $2))
  sleep 0.2
  xdotool click 1
  sleep 0.4
}
type_text() {
  xdotool type --delay 120 "$1"
  sleep 0.4
}

printf '%s\n' "KSBD 151750Z 25008G18KT 10SM SCT045 BKN080 24/10 A2990" \
  "METAR KLAX 151753Z 26012G22KT 6SM HZ BKN012 19/14 A2991 RMK AO2" \
  "MMTJ 151746Z 27005MPS 9999 -RA BKN030CB 22/12 Q1015" >"$E2E_APP/metar.rwz"

e2e_log "Preflighter: the briefing composed and saved"
E2E_RUN=$E2E_WORK/briefing
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_accept_language
e2e_wait_menu_bar
xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
click_at 270 437          # the departure list's identifier field
type_text KSBD
click_at 610 437          # the arrival list's identifier field
type_text KLAX
for i in 1 2 3 4; do      # the thousands digit of the altitude, upper half
  click_at 815 610
done
# composed, then saved from the File menu into "Preflighter.txt", kept as $1
compose_and_save() {
  rm -f "$E2E_RUN/Preflighter.txt"
  click_at 830 550          # compose
  click_at 16 760           # File
  click_at 40 730           # Save the briefing
  sleep 0.5
  xdotool key Return        # the notice before the file is written
  for i in $(seq 1 60); do
    [ -s "$E2E_RUN/Preflighter.txt" ] && break
    sleep 0.5
  done
  [ -s "$E2E_RUN/Preflighter.txt" ] || e2e_fail "no \"Preflighter.txt\" in the working folder ($1)"
  sleep 0.5
  cp "$E2E_RUN/Preflighter.txt" "$E2E_WORK/$1"
}
compose_and_save briefing1.txt
click_at 610 437          # the arrival list's identifier field, emptied
type_text MMTJ
compose_and_save briefing2.txt
# The weather file emptied, then a folder in its place: the composition
# names it in a message (answered), the save after it does not again, and
# every paragraph says it has no report, never the last station's weather;
# the program runs on.
no_report_briefing() {
  rm -f "$E2E_RUN/Preflighter.txt"
  # waits for one more line of $2 in "Error.out" than there were, then
  # answers the message it is
  answer_next() {
    local seen=$1
    for i in $(seq 1 40); do
      [ "$(grep -c "$2" "$E2E_RUN/Error.out" || true)" -gt "$seen" ] && break
      kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Preflighter ended over the weather file ($3)"
      sleep 0.5
    done
    [ "$(grep -c "$2" "$E2E_RUN/Error.out" || true)" -gt "$seen" ] || e2e_fail "no message naming the weather file ($3)"
    xdotool key Return
    sleep 0.5
  }
  local seen
  seen=$(grep -c "$2" "$E2E_RUN/Error.out" || true)
  click_at 830 550          # compose: the message comes up
  answer_next "$seen" "$2" "$1"
  click_at 16 760           # File
  click_at 40 730           # Save the briefing
  sleep 0.5
  xdotool key Return        # the notice before the file is written
  # the save composes anew, the weather file as the composition named it:
  # not named again
  for i in $(seq 1 60); do
    [ -s "$E2E_RUN/Preflighter.txt" ] && break
    sleep 0.5
  done
  [ -s "$E2E_RUN/Preflighter.txt" ] || e2e_fail "no \"Preflighter.txt\" ($1)"
  sleep 0.5
  cp "$E2E_RUN/Preflighter.txt" "$E2E_WORK/$1"
}
rm -f "$E2E_APP/metar.rwz"
: >"$E2E_APP/metar.rwz"
no_report_briefing briefing_empty.txt "The weather file holds no weather reports"
rm -f "$E2E_APP/metar.rwz"
mkdir "$E2E_APP/metar.rwz"
no_report_briefing briefing_folder.txt "It is a folder, not a file."
rmdir "$E2E_APP/metar.rwz"
kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Preflighter ended with status $E2E_STATUS on SIGTERM"
e2e_check_clean_log

"$PY" - "$E2E_WORK/briefing1.txt" "$E2E_APP/Resources/Earth nav data/apt.dat" "$E2E_WORK/briefing2.txt" <<'PYEOF' || e2e_fail "the briefing file is not the briefing"
import re, sys
text = open(sys.argv[1]).read()
names = {}
for line in open(sys.argv[2], errors="replace"):
    w = line.split()
    if len(w) >= 6 and w[0] == "1" and w[4] in ("KSBD", "KLAX", "MMTJ"):
        names[w[4]] = " ".join(w[5:])
assert set(names) == {"KSBD", "KLAX", "MMTJ"}, names

# the second briefing: MMTJ's own report, 5 m/s = 9.7 kt
arr2 = open(sys.argv[3]).read()[:-2].split("\n\n")[3]
print(arr2)
assert ("at 1746 zulu, %s is reporting skies 3000 broken, visibility 10 km or more, over 5 nautical miles in light rain. " % names["MMTJ"]) in arr2, arr2
assert "Temperature 22 C, dewpoint 12 C. " in arr2 and "Wind 270 at 9, " in arr2, arr2
assert arr2.endswith("barometric pressure 2997. "), arr2

assert text.endswith("\n\n"), "no two newlines at the end"
paras = text[:-2].split("\n\n")
assert len(paras) == 4, len(paras)
req, dep, enr, arr = paras
print(req); print(dep); print(enr); print(arr)
assert names["KSBD"] in req and names["KLAX"] in req, req
assert "Estimated time of departure will be 1823 zulu, " in req, req
assert "at 9000 feet, and requesting a standard." in req, req
for p, t, name, base, vis, temp, wind, alt in (
        (dep, "1750", names["KSBD"], "4500 scattered, 8000 broken, ", "visibility 10 statute miles or more. ",
         "Temperature 24 C, dewpoint 10 C. ", "Wind 250 at 8 gust 18, ", "barometric pressure 2990. "),
        (arr, "1753", names["KLAX"], "1200 broken, ", "visibility 5 nautical miles in haze. ",
         "Temperature 19 C, dewpoint 14 C. ", "Wind 260 at 12 gust 22, ", "barometric pressure 2991. ")):
    assert ("at %s zulu, %s is reporting skies %s%s" % (t, name, base, vis)) in p, p
    assert temp in p and wind in p and p.endswith(alt), p
PYEOF

"$PY" - "$E2E_WORK/briefing_empty.txt" "$E2E_WORK/briefing_folder.txt" <<'PYEOF' || e2e_fail "a paragraph gave a report without a weather file to give it"
import sys
for f in sys.argv[1:]:
    paras = open(f).read()[:-2].split("\n\n")
    assert len(paras) == 4, (f, len(paras))
    for p in paras[1:]:
        print(p)
        assert "I have no weather report near " in p, (f, p)
        assert "is reporting" not in p and " zulu, " not in p, (f, p)
PYEOF

e2e_log "Preflighter: neither weather source"
rm -f "$E2E_APP/metar.rwz" "$(e2e_prefs_dir)/Skyhold 7 Aviora.prf"
E2E_RUN=$E2E_WORK/no_weather
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
for i in $(seq 1 120); do
  grep -q "I have no weather to give you a briefing with" "$E2E_RUN/Error.out" 2>/dev/null && break
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Preflighter ended without a weather source"
  sleep 0.5
done
grep -q "I could not find an Aviora prefs file or a Metar.rwz weather file!" "$E2E_RUN/Error.out" ||
  e2e_fail "no message in \"Error.out\""
sleep 1
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Preflighter did not run on"
kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Preflighter ended with status $E2E_STATUS on SIGTERM"
e2e_check_clean_log
e2e_log "Preflighter: passed"
