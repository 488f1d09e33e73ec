# Sourced by the end-to-end scripts that listen to the real orca screen
# reader (Debian's orca, its "screenreader" group in scripts/install-deps)
# while they drive a program. Needs an X server (ravola_session.sh's
# start_xvfb) and a D-Bus session of the test's own (dbus-run-session), in
# which orca enables the accessibility bus. Orca runs with its default
# settings, kept in a temporary folder, except that key echo is off (orca's
# default, on, with ORCA_KEY_ECHO=on in the environment); it
# speaks through a speech server of the test's own (speech-dispatcher, no
# sound) whose output module writes each utterance as one line to a file.
#   orca_test_session "$@"
#                       (first, with the script's own arguments) the start
#                       of a script that listens to orca: ravola_session.sh's
#                       in_dbus_session, WORK and TRANSCRIPT (an empty file
#                       for what the script heard) made, orca stopped and
#                       both removed at the end (the EXIT trap),
#                       accessibility_on orca, then start_desktop; the
#                       program's leak check leaves aside the keys that Qt
#                       drops when orca answers after their window closed
#   late_key_warnings_left
#                       ravola_session.sh's qt_warnings without the two
#                       that Qt logs when orca answers about a key late
#                       (orca is slow on a busy machine): Qt asks the
#                       screen reader about every key, warns when the
#                       answer is late and again when it comes, and then
#                       handles the key itself
#   finish_orca_test HEADING
#                       prints HEADING and TRANSCRIPT, the program's
#                       standard error when a check failed, and ends the
#                       script with finish_checks
#   start_orca          starts the speech server and orca and waits (up to
#                       60 s) for orca's greeting; exits the script with a
#                       message when either does not start. ORCA_PID and
#                       SPEECH_PID are their processes. With ORCA_DEBUG_FILE
#                       set, orca writes its debug log there.
#   say_log             prints what orca has said since the start (or since
#                       the last clear_say_log), one utterance a line
#   clear_say_log       forgets what orca has said so far
#   wait_for_speech TEXT [SECONDS]
#                       waits (20 s unless told) until an utterance holds
#                       TEXT; prints that utterance and succeeds, or prints
#                       nothing and fails
#   wait_for_silence [SECONDS]
#                       waits until orca has said nothing new for SECONDS
#                       (1 unless told), at most 20 s
#   stop_orca           stops orca (which says goodbye) and the speech
#                       server, each within 30 s (killed after that); call
#                       it from the script's EXIT trap too: it does nothing
#                       when they are gone
ORCA_PID=
ORCA_LEAK_RULES=
SPEECH_PID=
ORCA_DIR=
# Found from here even after the script has changed its folder.
ORCA_LAUNCH=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/orca_launch.py

# The speech server's configuration: one output module, speech-dispatcher's
# generic one, whose command appends the text to the say log; sound goes to
# ALSA's null device (the machine may have no sound card).
_orca_write_speech_config() {
    local conf=$ORCA_DIR/speech/conf
    mkdir -p "$conf/modules" "$ORCA_DIR/speech/log" "$ORCA_DIR/home"
    printf 'pcm.!default { type null }\n' >"$ORCA_DIR/home/.asoundrc"
    cat >"$conf/speechd.conf" <<EOF
LogLevel 3
AudioOutputMethod "alsa"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "en"
EOF
    # The text comes in as \$DATA (its quotes escaped by the module); a line
    # break inside an utterance becomes a space, so one line is one
    # utterance. The module cuts a message at each of its delimiters (by
    # default "." and digits among them): the one here is a control
    # character that no text holds, so one message is one command.
    cat >"$conf/modules/capture.conf" <<EOF
GenericExecuteSynth "printf '%s' \'\$DATA\' | tr '\\\\n' ' ' >>'$ORCA_DIR/said.txt'; echo >>'$ORCA_DIR/said.txt'"
GenericMaxChunkLength 100000
GenericDelimiters "$(printf '\001')"
DefaultVoice "voice"
EOF
    local language
    for language in c en en-us en-gb hu; do
        printf 'GenericLanguage "%s" "%s" "utf-8"\nAddVoice "%s" "MALE1" "voice"\n' \
            "$language" "$language" "$language" >>"$conf/modules/capture.conf"
    done
}

orca_test_session() {
    in_dbus_session "$@"
    WORK=$(mktemp -d)
    TRANSCRIPT=$(mktemp)
    trap 'stop_orca; end_session; rm -f "$TRANSCRIPT" "$ORCA_LEAK_RULES"' EXIT
    # Qt's accessibility bridge holds each key until the screen reader has
    # answered about it, and drops it unfreed (a key event and its text)
    # when the answer comes after the key's window has gone: the release of
    # the Escape that closed a dialog, when orca is slow. That code of Qt
    # has no exported name, so the rule names its library; it holds for the
    # program under orca only, whose paths the other tests check for leaks
    # without a screen reader.
    ORCA_LEAK_RULES=$(mktemp)
    cat "$(dirname "$ORCA_LAUNCH")/lsan.supp" >"$ORCA_LEAK_RULES"
    echo "leak:libQt6Gui.so" >>"$ORCA_LEAK_RULES"
    export LSAN_OPTIONS="suppressions=$ORCA_LEAK_RULES:print_suppressions=0"
    accessibility_on orca
    start_desktop
}

late_key_warnings_left() {
    qt_warnings | grep -v -e 'QSpiApplication::keyEventError' \
        -e 'QSpiApplication::notifyKeyboardListenerCallback with no queued key called'
}

finish_orca_test() {
    echo "$1"
    cat "$TRANSCRIPT"
    ((failures > 0)) && cat "$WORK/stderr.txt"
    finish_checks
}

_orca_fail() {
    echo "orca_session: $1"
    if [[ -s $ORCA_DIR/orca.txt ]]; then
        echo "orca's output:"
        tail -n 20 "$ORCA_DIR/orca.txt"
    fi
    stop_orca
    exit 1
}

start_orca() {
    [[ -n ${DISPLAY:-} ]] || _orca_fail "no DISPLAY (start_xvfb first)"
    [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || _orca_fail "no D-Bus session (run under dbus-run-session)"
    [[ -x /usr/bin/orca ]] || _orca_fail "orca is not installed (scripts/install-deps screenreader)"
    command -v speech-dispatcher >/dev/null ||
        _orca_fail "speech-dispatcher is not installed (scripts/install-deps screenreader)"
    ORCA_DIR=$(mktemp -d)
    _orca_write_speech_config
    : >"$ORCA_DIR/said.txt"
    local socket=$ORCA_DIR/speech/socket
    # -s: in the foreground, as a child of this script; -t 0: stays while
    # orca reconnects.
    HOME=$ORCA_DIR/home speech-dispatcher -s -t 0 -C "$ORCA_DIR/speech/conf" \
        -m /usr/lib/speech-dispatcher-modules -L "$ORCA_DIR/speech/log" \
        -c unix_socket -S "$socket" -P "$ORCA_DIR/speech/pid" \
        >"$ORCA_DIR/speech/output.txt" 2>&1 &
    SPEECH_PID=$!
    for _ in $(seq 200); do
        [[ -S $socket ]] && break
        kill -0 "$SPEECH_PID" 2>/dev/null || break
        sleep 0.1
    done
    [[ -S $socket ]] || _orca_fail "the speech server did not start: $(tail -n 5 \
        "$ORCA_DIR/speech/output.txt" "$ORCA_DIR"/speech/log/*.log 2>/dev/null)"

    # Settings, caches and gsettings of orca's own; English messages, so
    # that what it says does not depend on the machine's language. Orca
    # finds only this speech server (SPEECHD_CMD: starting another fails).
    mkdir -p "$ORCA_DIR"/{prefs,config,data,cache}
    env HOME="$ORCA_DIR/home" XDG_CONFIG_HOME="$ORCA_DIR/config" \
        XDG_DATA_HOME="$ORCA_DIR/data" XDG_CACHE_HOME="$ORCA_DIR/cache" \
        GSETTINGS_BACKEND=memory LANGUAGE=en LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        SPEECHD_ADDRESS="unix_socket:$socket" SPEECHD_CMD=/bin/false \
        /usr/bin/python3 "$ORCA_LAUNCH" \
        "$ORCA_DIR/prefs" ${ORCA_DEBUG_FILE:+"$ORCA_DEBUG_FILE"} \
        >"$ORCA_DIR/orca.txt" 2>&1 &
    ORCA_PID=$!
    local deadline=$((SECONDS + 60))
    until grep -q 'Screen reader on' "$ORCA_DIR/said.txt"; do
        kill -0 "$ORCA_PID" 2>/dev/null || _orca_fail "orca ended at its start"
        ((SECONDS < deadline)) || _orca_fail "orca did not say it started within 60 s"
        sleep 0.1
    done
    clear_say_log
}

say_log() {
    cat "$ORCA_DIR/said.txt"
}

clear_say_log() {
    : >"$ORCA_DIR/said.txt"
}

wait_for_speech() {
    local deadline=$((SECONDS + ${2:-20}))
    while ((SECONDS < deadline)); do
        grep -m 1 -F -- "$1" "$ORCA_DIR/said.txt" && return 0
        sleep 0.1
    done
    grep -m 1 -F -- "$1" "$ORCA_DIR/said.txt"
}

wait_for_silence() {
    # Counted in steps of 0.2 s.
    local quiet=$((${1:-1} * 5)) still=0 size last
    last=$(stat -c %s "$ORCA_DIR/said.txt")
    for _ in $(seq 100); do
        sleep 0.2
        size=$(stat -c %s "$ORCA_DIR/said.txt")
        if [[ $size != "$last" ]]; then
            last=$size
            still=0
        elif ((++still >= quiet)); then
            return 0
        fi
    done
    return 1
}

# _orca_end PID NAME: asks the process to end, kills it after 30 s (a
# loaded machine has seen orca take more than 10 s to say goodbye).
_orca_end() {
    kill -TERM "$1" 2>/dev/null || return 0
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        # Orca tells where it hangs (orca_launch.py); the others ignore it.
        [[ $2 == orca ]] && kill -USR1 "$1" 2>/dev/null && sleep 1 &&
            tail -n 40 "$ORCA_DIR/orca.txt" >&2
        kill -KILL "$1" 2>/dev/null
        echo "orca_session: $2 did not end within 30 s and was killed" >&2
    fi
    # Without the shell's own note on a process that a signal ended (orca
    # ends itself so when its goodbye hangs).
    { wait "$1"; } 2>/dev/null
}

stop_orca() {
    if [[ -n $ORCA_PID ]]; then
        _orca_end "$ORCA_PID" orca
        ORCA_PID=
    fi
    if [[ -n $SPEECH_PID ]]; then
        # The server ends its output module with it; a module left behind
        # (killed server) is ended by its process id.
        local modules pid
        modules=$(pgrep -P "$SPEECH_PID")
        _orca_end "$SPEECH_PID" "the speech server"
        for pid in $modules; do
            _orca_end "$pid" "an output module of the speech server"
        done
        SPEECH_PID=
    fi
    if [[ -n $ORCA_DIR ]]; then
        rm -rf "$ORCA_DIR"
        ORCA_DIR=
    fi
}
