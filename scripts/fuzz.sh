#!/usr/bin/env bash
# Builds the fuzz targets of the readers with clang, pl.dat's, the kept
# game's and the history's, and runs each for a short while from a small
# corpus made here.
#   scripts/fuzz.sh [seconds] [settings|kept|history|all] [libFuzzer options...]
# Seconds: 60 by default, per target. Further options go to libFuzzer, e.g.
# "scripts/fuzz.sh 100000 kept -runs=10000000" for ten million executions.
# Findings are written to the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
which="${2:-all}"
shift $(($# < 2 ? $# : 2))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target settings_fuzz kept_game_fuzz kept_game_seeds history_fuzz
mkdir -p build/fuzz/findings

if [[ "$which" == kept || "$which" == all ]]; then
    work="build/fuzz/kept_game_corpus"
    mkdir -p "$work"
    build/fuzz/fuzz/kept_game_seeds "$work" >/dev/null
    build/fuzz/fuzz/kept_game_fuzz "$work" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -artifact_prefix=build/fuzz/findings/kept- -print_final_stats=1 "$@"
fi
if [[ "$which" == history || "$which" == all ]]; then
    work="build/fuzz/history_corpus"
    mkdir -p "$work"
    head="Κωδικός,Τέλος,Παίκτης,Αντίπαλος,Όριο,Αποτέλεσμα,Πόντοι παίκτη,Πόντοι υπολογιστή,"
    head+="Γύροι,Δευτερόλεπτα,Συμβουλές,Παιχνίδια,Νίκες,Μεγαλύτερο σερί νικών,"
    head+="Μεγαλύτερο σερί ηττών,Τελευταίο σερί,Από"
    {
        printf '\xef\xbb\xbf%s\r\n' "$head"
        printf 'Παλαιότερα,2026-12-01T10:00:00Z,Νίκος,Δυνατός,,,300,200,20,900,2,3,1,1,2,-2,2026-11-01T10:00:00Z\r\n'
        printf '%032x,2027-01-02T10:00:00Z,Νίκος,Κανονικός,100,Νίκη,40,104,5,300,0,,,,,,\r\n' 1
        printf '%032x,2027-01-03T10:00:00Z,"Ά, ""Β""",Δυνατός,50,Ήττα,58,20,3,120,1,,,,,,\r\n' 2
    } >"$work/example"
    build/fuzz/fuzz/history_fuzz "$work" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -artifact_prefix=build/fuzz/findings/history- -print_final_stats=1 "$@"
fi
[[ "$which" == settings || "$which" == all ]] || exit 0

work="build/fuzz/settings_corpus"
seeds="$(mktemp -d)"
trap 'rm -rf "$seeds"' EXIT
mkdir -p "$work"

f=$'\xff'
header="Liorka1.2${f}2${f}32768${f}"
player=$'\xd0\xe1\xdf\xea\xf4\xe7\xf2'
computer=$'\xd5\xf0\xef\xeb\xef\xe3\xe9\xf3\xf4\xde\xf2'
printf '%s' "${header}${player}${f}3${f}1${f}${computer}${f}1${f}3${f}" >"$seeds/example"
printf '%s' "${player}${f}3${f}1${f}${computer}${f}1${f}3${f}" >"$seeds/no_header"
printf '%s' "${header}Ann${f} +7${f}-2147483648${f}" >"$seeds/signs"
printf '%s' "${header}Ann${f}3a${f}1${f}" >"$seeds/bad_number"
printf '%s' "${header}Ann${f}1${f}2${f}"$'\x1a'"rest" >"$seeds/text_end"
printf '%s' "${header}Ann${f}1" >"$seeds/cut_off"
printf '%s' "Liorka1.2${f}13${f}x${f}" >"$seeds/bad_settings"
entries=""
for i in $(seq 1 12); do entries+="P${i}${f}${i}${f}${i}${f}"; done
printf '%s' "${header}${entries}" >"$seeds/twelve"
: >"$seeds/empty"

build/fuzz/fuzz/settings_fuzz "$work" "$seeds" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix=build/fuzz/findings/ -print_final_stats=1 "$@"
