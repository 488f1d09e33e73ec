#!/bin/bash
# ravola-render as a stream filter: throughput of its output modes on a
# 100,000-line chat text, next to `cat` of the same file, and its peak memory
# for many lines and for one huge line.
#
#   bench/render_stream.sh [RAVOLA_RENDER] [RUNS]
#
# RAVOLA_RENDER defaults to build/release/ravola-render (build the Release
# first); each figure is the best of RUNS runs (default 7), output to
# /dev/null. MB/s counts the input (1 MB = 10^6 bytes); "x cat" is the time
# relative to `cat` of the same input.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/release/ravola-render}
RUNS=${2:-7}
[[ -x "$BIN" ]] || { echo "no program at $BIN (build the Release first)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The chat text: 100,000 lines of 3 to 12 random words of 2 to 6 Hungarian
# letters (accented ones and digraphs included), about 4.8 MB. The generator
# is the minimal standard one (x = x * 16807 mod 2^31 - 1), exact in any awk's
# floating point, so every machine makes the same bytes.
make_chat() { # LINES
    awk -v lines="$1" 'BEGIN {
        x = 20261213
        n = split("a á b c d e é f g h i í j k l m n o ó ö ő p r s t u ú ü ű v z sz gy ny ty", L, " ")
        for (line = 0; line < lines; line++) {
            x = (x * 16807) % 2147483647; words = 3 + x % 10
            out = ""
            for (w = 0; w < words; w++) {
                x = (x * 16807) % 2147483647; len = 2 + x % 5
                word = ""
                for (c = 0; c < len; c++) { x = (x * 16807) % 2147483647; word = word L[1 + x % n] }
                out = (w ? out " " : "") word
            }
            print out
        }
    }'
}
make_chat 100000 > "$WORK/chat.txt"
make_chat 10000 > "$WORK/chat10k.txt"
"$BIN" --no-prefs --method 2 --colors red,blue < "$WORK/chat.txt" > "$WORK/coded.txt"
# One line of about 50 MB: the chat text's words joined by spaces, eleven times.
for _ in $(seq 11); do tr '\n' ' ' < "$WORK/chat.txt"; done > "$WORK/huge.txt"
echo >> "$WORK/huge.txt"

size() { stat -c %s "$1"; }

# Best wall time of RUNS runs of: INPUT COMMAND..., in seconds.
best_time() {
    local input=$1 best="" start end elapsed
    shift
    for ((run = 0; run < RUNS; run++)); do
        start=$EPOCHREALTIME
        "$@" < "$input" > /dev/null
        end=$EPOCHREALTIME
        elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
        if [[ -z "$best" ]] || awk -v a="$elapsed" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$elapsed
        fi
    done
    echo "$best"
}

# Peak resident memory in kB of: INPUT COMMAND...
peak_kb() {
    local input=$1
    shift
    if [[ -x /usr/bin/time ]]; then
        /usr/bin/time -f %M "$@" < "$input" 2>&1 > /dev/null | tail -1
    else
        echo "?"
    fi
}

row() { # NAME INPUT COMMAND...
    local name=$1 input=$2
    shift 2
    local bytes seconds cat_seconds
    bytes=$(size "$input")
    seconds=$(best_time "$input" "$@")
    cat_seconds=$(best_time "$input" cat)
    awk -v name="$name" -v bytes="$bytes" -v s="$seconds" -v c="$cat_seconds" -v kb="$(peak_kb "$input" "$@")" \
        'BEGIN { printf "%-34s %8.1f ms %9.1f MB/s %7.1f x cat %8s kB\n", name, s * 1000, bytes / s / 1e6, s / c, kb }'
}

R=("$BIN" --no-prefs)
echo "ravola-render: $(size "$WORK/chat.txt") bytes, 100000 lines (best of $RUNS runs)"
row "cat" "$WORK/chat.txt" cat
row "method 2 (default output)" "$WORK/chat.txt" "${R[@]}" --method 2 --colors red,blue
row "method 1" "$WORK/chat.txt" "${R[@]}" --method 1
row "method 4" "$WORK/chat.txt" "${R[@]}" --method 4 --colors red,green,blue
row "method 5 --seed 1" "$WORK/chat.txt" "${R[@]}" --method 5 --seed 1
row "method 2 --fit" "$WORK/chat.txt" "${R[@]}" --method 2 --colors red,blue --fit
row "method 0" "$WORK/chat.txt" "${R[@]}" --method 0
row "--ansi method 2" "$WORK/chat.txt" "${R[@]}" --ansi --method 2 --colors red,blue
row "--view (the chat text)" "$WORK/chat.txt" "${R[@]}" --view
row "--view (its method 2 output)" "$WORK/coded.txt" "${R[@]}" --view
echo
echo "memory: peak resident set"
row "method 2, 10000 lines" "$WORK/chat10k.txt" "${R[@]}" --method 2
row "method 2, 100000 lines" "$WORK/chat.txt" "${R[@]}" --method 2
echo "one line of $(size "$WORK/huge.txt") bytes:"
RUNS=1
row "method 2" "$WORK/huge.txt" "${R[@]}" --method 2
row "method 1 --ansi" "$WORK/huge.txt" "${R[@]}" --method 1 --ansi
row "method 0 (holds the line)" "$WORK/huge.txt" "${R[@]}" --method 0
