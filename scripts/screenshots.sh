#!/usr/bin/env bash
# Plays the desktop game under a virtual display and writes the docs' screenshots into
# docs/screenshots/: one turn (turn.txt), the menu of a player with some progress (menus.txt, its
# store prepared with yatzy-driver), the daily gift and the themes shop (shop.txt, tables.txt),
# the coin store, a test advert and the leaderboards (services.txt), the records screen and the
# settings (records.txt; on a 16:9 window with the how-to, records-wide.txt), a match resumed
# after the app stopped (resume-setup.txt, resume.txt), the menu, the game and the opponent's turn
# (with the coach on) at 9:16, 9:19.5, square and 16:9 (shapes-menu.txt, shapes-game.txt,
# shapes-opponent.txt), and two whole matches to their end panels (win.txt and loss.txt, in real
# time, about five minutes, side by side). Usage: scripts/screenshots.sh
# [BUILD]
set -euo pipefail
build=${1:-build/release}
cd "$(dirname "$0")/.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { # DATA_DIR SECONDS ARGS... (WINDOW=WxH for another window than 405x720)
    local dir=$1 after=$2
    shift 2
    mkdir -p "$dir"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/main/yatzy" --data-dir "$dir" \
        --window "${WINDOW:-405x720}" --screenshot "$dir/last.png" --after "$after" "$@"
}
run "$data/turn" 11 --seed 21 --scene game --script docs/screenshots/turn.txt
mkdir -p "$data/menu"
printf 'prefs set user_level 3\nprefs set exp 420\nprefs set coins 2350\nprefs set bet 300\nquit\n' |
    "$build/main/yatzy-driver" --store "$data/menu/store.sqlite3" >/dev/null
run "$data/menu" 7 --seed 3 --script docs/screenshots/menus.txt
# The daily gift on the fourth day of its row (due since midnight today), and the themes shop.
mkdir -p "$data/shop"
printf 'prefs set user_level 3\nprefs set exp 420\nprefs set coins 2350\nprefs set gift 3
prefs set year %s\nprefs set month %s\nprefs set day %s\nprefs set hour 0\nprefs set minute 0
prefs set bought_card_2 1\nprefs set bought_card_4 1\nprefs set bought_bg_1 1\nquit\n' \
    "$(date +%Y)" "$((10#$(date +%m)))" "$((10#$(date +%d)))" |
    "$build/main/yatzy-driver" --store "$data/shop/store.sqlite3" >/dev/null
run "$data/shop" 4 --seed 5 --script docs/screenshots/shop.txt
# A dark-face dice theme and the ocean felt in use: the shop near the end of its list, a match.
mkdir -p "$data/tables"
printf 'prefs set coins 6400\nprefs set CardTheme 20\nprefs set bought_card_20 1\nprefs set BgTheme 1
prefs set bought_bg_1 1\nprefs set bought_card_11 1\nquit\n' |
    "$build/main/yatzy-driver" --store "$data/tables/store.sqlite3" >/dev/null
run "$data/tables" 9 --seed 8 --script docs/screenshots/tables.txt
# The coin store, a rewarded test advert and the leaderboards of a player with some matches
# behind; today's gift was given, so the next falls due tomorrow and its panel stays closed.
mkdir -p "$data/services"
printf 'prefs set user_level 3\nprefs set exp 420\nprefs set coins 2350\nprefs set number_of_play 12
prefs set total_yatzy 2\nprefs set gift 1\nprefs set year %s\nprefs set month %s\nprefs set day %s
prefs set hour 0\nprefs set minute 0\nquit\n' \
    "$(date -d tomorrow +%Y)" "$((10#$(date -d tomorrow +%m)))" "$((10#$(date -d tomorrow +%d)))" |
    "$build/main/yatzy-driver" --store "$data/services/store.sqlite3" >/dev/null
run "$data/services" 12 --seed 4 --script docs/screenshots/services.txt
# The records of a player with 38 matches behind (two left through the pause panel), and the
# settings; today's gift was given, as above.
mkdir -p "$data/records"
{
    printf 'prefs set gift 1\nprefs set year %s\nprefs set month %s\nprefs set day %s\n' \
        "$(date -d tomorrow +%Y)" "$((10#$(date -d tomorrow +%m)))" "$((10#$(date -d tomorrow +%d)))"
    played=0 won=0 finished=0 sum=0 best=0 run_=0 best_run=0 bands=(0 0 0 0 0 0 0) seed=7
    for m in $(seq 0 37); do
        seed=$(((seed * 1103515245 + 12345) % 2147483648))
        my=$((140 + seed % 160)) op=$((150 + (seed / 160) % 130)) left=0
        [ "$m" = 11 ] || [ "$m" = 29 ] && left=1 && my=$((my / 4)) && op=$((op / 4))
        played=$((played + 1))
        if [ $left = 0 ] && [ $my -ge $op ]; then
            won=$((won + 1)) run_=$((run_ + 1))
            [ $run_ -gt $best_run ] && best_run=$run_
        else
            run_=0
        fi
        if [ $left = 0 ]; then
            finished=$((finished + 1)) sum=$((sum + my))
            [ $my -gt $best ] && best=$my
            band=$(((my - 50) / 50))
            [ $my -lt 100 ] && band=0
            [ $band -gt 6 ] && band=6
            bands[$band]=$((bands[band] + 1))
        fi
        printf 'prefs set record_match_%s %s\n' "$m" $((my | op << 12 | left << 24))
    done
    printf 'prefs set records_played %s\nprefs set records_won %s\n' $played $won
    printf 'prefs set records_finished %s\nprefs set records_total_sum %s\n' $finished $sum
    printf 'prefs set records_best %s\nprefs set records_run %s\n' $best $run_
    printf 'prefs set records_best_run %s\nprefs set records_next 38\n' $best_run
    printf 'prefs set records_kept 38\nprefs set total_yatzy 4\n'
    for b in 0 1 2 3 4 5 6; do printf 'prefs set record_band_%s %s\n' $b "${bands[b]}"; done
    printf 'quit\n'
} | "$build/main/yatzy-driver" --store "$data/records/store.sqlite3" >/dev/null
run "$data/records" 4 --seed 6 --script docs/screenshots/records.txt
WINDOW=1600x900 run "$data/records" 5 --seed 6 --script docs/screenshots/records-wide.txt
# A match the app stopped in its third turn (resume-setup.txt, played by yatzy-driver), offered
# by the menu at the next start, and resumed.
mkdir -p "$data/resume"
grep -v '^#' docs/screenshots/resume-setup.txt |
    "$build/main/yatzy-driver" --store "$data/resume/store.sqlite3" >/dev/null
run "$data/resume" 7 --seed 6 --script docs/screenshots/resume.txt
# The menu of a level-3 player, a turn of the game and the opponent's turn at four window shapes.
for shape in 506x900 390x844 1080x1080 1600x900; do
    dir="$data/shape-$shape"
    mkdir -p "$dir"
    printf 'prefs set user_level 3\nprefs set exp 420\nprefs set coins 2350\nprefs set bet 300\nquit\n' |
        "$build/main/yatzy-driver" --store "$dir/store.sqlite3" >/dev/null
    sed "s/SHAPE/$shape/" docs/screenshots/shapes-menu.txt >"$dir/menu.txt"
    sed "s/SHAPE/$shape/" docs/screenshots/shapes-game.txt >"$dir/game.txt"
    sed "s/SHAPE/$shape/" docs/screenshots/shapes-opponent.txt >"$dir/opponent.txt"
    WINDOW=$shape run "$dir" 5 --seed 3 --script "$dir/menu.txt"
    WINDOW=$shape run "$dir" 6 --seed 21 --scene game --script "$dir/game.txt"
    printf 'prefs set coach 1\nquit\n' | "$build/main/yatzy-driver" --store "$dir/store.sqlite3" >/dev/null
    WINDOW=$shape run "$dir" 9 --seed 21 --scene game --script "$dir/opponent.txt"
done
mkdir -p "$data/coach"
printf 'prefs set coach 1\nquit\n' | "$build/main/yatzy-driver" --store "$data/coach/store.sqlite3" >/dev/null
run "$data/coach" 330 --seed 11 --scene game --script docs/screenshots/coach.txt &
run "$data/win" 330 --seed 11 --scene game --script docs/screenshots/win.txt &
run "$data/loss" 330 --seed 1 --scene game --script docs/screenshots/loss.txt &
wait
ls -l docs/screenshots/*.png
