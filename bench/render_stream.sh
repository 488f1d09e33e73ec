#!/bin/bash
# ravola-render as a stream filter: throughput of its output modes on a
# 100,000-line chat text, next to `cat` of the same file, and its peak memory
# for many lines and for one huge line.
#
#   bench/render_stream.sh [RAVOLA_RENDER] [RUNS]
#
# RAVOLA_RENDER defaults to build/release/ravola-render (build the Release
# first); each figure is the best of RUNS runs (default 7), output to
# /dev/null. MB/s counts the input (1 MB = 10^6 bytes); "x cat" is the wall
# time relative to `cat` of the same input; "cpu" is the processor time (user
# + system) and the input it gets through per second of it; the last column is
# the peak resident memory.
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

# Best wall time and best processor time (user + system) of RUNS runs of:
# INPUT COMMAND..., in seconds. On a busy machine the processor time is the
# steadier figure.
best_times() {
    local input=$1 best_wall="" best_cpu="" wall user sys cpu
    shift
    local TIMEFORMAT='%3R %3U %3S'
    for ((run = 0; run < RUNS; run++)); do
        read -r wall user sys < <({ time "$@" < "$input" > /dev/null 2>/dev/null; } 2>&1)
        cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')
        if [[ -z "$best_wall" ]] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
            best_wall=$wall
        fi
        if [[ -z "$best_cpu" ]] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then
            best_cpu=$cpu
        fi
    done
    echo "$best_wall $best_cpu"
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
    local bytes wall cpu cat_wall cat_cpu
    bytes=$(size "$input")
    read -r wall cpu < <(best_times "$input" "$@")
    read -r cat_wall cat_cpu < <(best_times "$input" cat)
    awk -v name="$name" -v bytes="$bytes" -v w="$wall" -v c="$cpu" -v cw="$cat_wall" \
        -v kb="$(peak_kb "$input" "$@")" 'BEGIN {
            cpu_rate = c > 0 ? sprintf("%7.1f", bytes / c / 1e6) : "    n/a"
            printf "%-30s %7.1f ms %7.1f MB/s %6.1f x cat | cpu %7.1f ms %s MB/s | %7s kB\n",
                name, w * 1000, bytes / w / 1e6, w / cw, c * 1000, cpu_rate, kb }'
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
